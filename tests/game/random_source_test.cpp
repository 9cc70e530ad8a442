#include "game/random_source.h"

#include <gtest/gtest.h>

#include "console/clock.h"
#include "game/word_list.h"

namespace quirlane::game {
namespace {

TEST(RandomSource, SeedOfOneGivesTheKnownSequence) {
    RandomSource random;
    random.reseed(1.0);
    EXPECT_EQ(random.state(), 1065353216u);
    EXPECT_EQ(random.nextRandom(), 0.240234375);
    EXPECT_EQ(random.state(), 1031798785u);

    random.reseed(1.0);
    EXPECT_EQ(drawIndex(random, 100), 25);
}

TEST(RandomSource, SeedOfZeroDrawsSlotOne) {
    RandomSource random;
    random.reseed(0.0);
    EXPECT_EQ(random.state(), 0u);
    EXPECT_EQ(random.nextRandom(), 0.0);
    EXPECT_EQ(random.state(), 1u);

    random.reseed(0.0);
    EXPECT_EQ(drawIndex(random, 1000), 1);
}

TEST(RandomSource, SeedIsTheSinglePrecisionBitPatternRoundedToNearest) {
    RandomSource random;
    random.reseed(0.1);  // 0.1 lies closer to 0x3DCCCCCD than to 0x3DCCCCCC
    EXPECT_EQ(random.state(), 0x3DCCCCCDu);
    random.reseed(86399.9);
    EXPECT_EQ(random.state(), 0x47A8BFF3u);
}

TEST(RandomSource, DrawIndexCoversOneToTheCountAndNeverMore) {
    RandomSource random;
    std::vector<int> seen(4, 0);
    for (int seed = 0; seed < 2000; ++seed) {
        random.reseed(seed * 0.05492549321979919);
        const int slot = drawIndex(random, 3);
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 3);
        ++seen[static_cast<std::size_t>(slot)];
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);  // the empty slot past the last word is chosen like any other
}

TEST(TimeOfDay, CountsWholeTicksSinceMidnight) {
    const std::uint32_t lastTickOfTheDay = console::Clock::ticksPerDay - 1;
    EXPECT_DOUBLE_EQ(timeOfDay(lastTickOfTheDay), 1573039 * 0.05492549321979919);
    EXPECT_LT(timeOfDay(lastTickOfTheDay), 86400.0);
    EXPECT_EQ(timeOfDay(0), 0.0);
}

}  // namespace
}  // namespace quirlane::game
