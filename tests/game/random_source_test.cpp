#include "game/random_source.h"

#include <gtest/gtest.h>

#include "console/clock.h"
#include "game/word_list.h"

namespace quirlane::game {
namespace {

struct SeedCase {
    const char* name;
    double seed;
    std::uint32_t firstBits;   // the game's r is these over 2^31
    std::uint32_t secondBits;  // and then these
};
void PrintTo(const SeedCase& c, std::ostream* out) {
    *out << c.name;
}

class RandomSequence : public ::testing::TestWithParam<SeedCase> {};

// Worked out from the seed's single-precision bit pattern s and the step s' = 134775813 s + 1
// modulo 2^32, whose upper 31 bits are the value.
TEST_P(RandomSequence, FollowsFromTheSeedsSinglePrecisionBits) {
    RandomSource random;
    random.reseed(GetParam().seed);
    EXPECT_EQ(random.nextBits(), GetParam().firstBits);
    EXPECT_EQ(random.nextBits(), GetParam().secondBits);
    // A reseed starts the sequence over: nothing of the steps before it is left.
    random.reseed(GetParam().seed);
    EXPECT_EQ(random.nextBits(), GetParam().firstBits);
}

// clang-format off
const SeedCase seedCases[] = {
    // 1.0 is 0x3F800000; the state goes to 1031798785, r = 0.240234375.
    {"One", 1.0, 515899392, 499401219},
    // State 0, then 1 (r = 0), then 134775814.
    {"Zero", 0.0, 0, 67387907},
    // 0.1 lies closer to 0x3DCCCCCD than to 0x3DCCCCCC, whose values would be 1249679358 and
    // 1724002809.
    {"RoundedToNearest", 0.1, 1317067265, 1358218757},
    // 0x47A8BFF3: the float nearest to 86399.9 (its neighbours give 2087338973 and 74631138).
    {"LateInTheDay", 86399.9, 7243232, 774905184},
    // The sign bit is part of the pattern: 0xBF800000, r = 0.740234375.
    {"Negative", -1.0, 1589641216, 1573143043},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequence, ::testing::ValuesIn(seedCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RandomSource, DrawIndexIsOnePlusRTimesTheCountRoundedDown) {
    RandomSource random;
    random.reseed(1.0);
    EXPECT_EQ(drawIndex(random, 100), 25);  // 1 + floor(0.240234375 * 100)
    random.reseed(0.0);
    EXPECT_EQ(drawIndex(random, 1000), 1);  // r = 0
}

TEST(RandomSource, DrawIndexCoversOneToTheCountAndNeverMore) {
    RandomSource random;
    std::vector<int> seen(4, 0);
    for (std::uint32_t tick = 0; tick < 2000; ++tick) {
        random.reseed(timeOfDay(tick));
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
    // ticks * 65536 / 1193180 seconds, worked out by hand.
    const std::pair<std::uint32_t, double> cases[] = {
        {0, 0.0},
        {1, 0.0549254932},
        {18, 0.9886588780},  // the last tick of the first second
        {65543, 3599.9816021},
        {786520, 43199.9989272},                           // the tick that began just before noon
        {console::Clock::ticksPerDay - 1, 86399.9429290},  // the day's last tick
    };
    for (const auto& [ticks, seconds] : cases) {
        EXPECT_NEAR(timeOfDay(ticks), seconds, 1e-7) << ticks << " ticks";
    }
    EXPECT_LT(timeOfDay(console::Clock::ticksPerDay - 1), 86400.0);
}

}  // namespace
}  // namespace quirlane::game
