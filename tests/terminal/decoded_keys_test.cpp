/*
 * Checks that bytes arriving at given times come out as the right keys, above all when an Esc byte
 * may be a key or the start of a sequence. The tests hand bytes and a time to `arrived`, then ask
 * `takeKey`, `keyWaiting` or `settlesWithin` at the same time or a later one. The answers turn on
 * the gap between those times, so a test must not let them run backwards.
 */
#include "terminal/decoded_keys.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/key_events.h"

namespace quirlane::terminal {
namespace {

using namespace std::chrono_literals;
using testing::typedKey;

// The times are made up: the keys read no clock, so the lone-Esc rule is tried without sleeping.
class KeysAtTimes : public ::testing::Test {
protected:
    DecodedKeys::TimePoint at(std::chrono::milliseconds sinceStart) const {
        return start_ + sinceStart;
    }

    DecodedKeys keys;

private:
    // Read once for each test's fixture, so the times in a test share one origin and only their
    // distances matter.
    DecodedKeys::TimePoint start_ = std::chrono::steady_clock::now();
};

TEST_F(KeysAtTimes, ComeOutInTheOrderTheirBytesArrived) {
    EXPECT_FALSE(keys.keyWaiting(at(0ms)));
    keys.arrived("a\x1b[D", at(0ms));
    keys.arrived("\r\xc3\xa9", at(1ms));
    EXPECT_EQ(keys.takeKey(at(1ms)), typedKey('a'));
    EXPECT_EQ(keys.takeKey(at(1ms)), testing::leftKey);
    EXPECT_EQ(keys.takeKey(at(1ms)), console::enterKey);
    // The two bytes \xc3\xa9 are one UTF-8 character, é, and come out as its single code page 437
    // byte, 0x82.
    EXPECT_EQ(keys.takeKey(at(1ms)), typedKey('\x82'));
    EXPECT_EQ(keys.takeKey(at(1ms)), std::nullopt);
    EXPECT_EQ(keys.settlesWithin(at(1ms)), std::nullopt);
}

TEST_F(KeysAtTimes, ALoneEscIsTheEscKeyOnceTheInputHasBeenQuietLongEnough) {
    keys.arrived("\x1b", at(10ms));
    EXPECT_EQ(keys.settlesWithin(at(10ms)), KeyDecoder::escapeWait);
    // From 10 ms to 30 ms, 20 ms of the wait have passed, so that much less remains.
    EXPECT_EQ(keys.settlesWithin(at(30ms)), KeyDecoder::escapeWait - 20ms);
    EXPECT_FALSE(keys.keyWaiting(at(10ms) + KeyDecoder::escapeWait - 1ms));
    EXPECT_EQ(keys.takeKey(at(10ms) + KeyDecoder::escapeWait), console::escapeKey);
    EXPECT_EQ(keys.settlesWithin(at(10ms) + KeyDecoder::escapeWait), std::nullopt);
}

TEST_F(KeysAtTimes, AWaitThatOverranTheEscsTimeIsToldToEndAtOnce) {
    keys.arrived("\x1b", at(0ms));
    // Two whole waits too late, the time left is given as zero, not as a negative duration.
    EXPECT_EQ(keys.settlesWithin(at(0ms) + 3 * KeyDecoder::escapeWait), 0ms);
}

TEST_F(KeysAtTimes, TheRestOfASequenceWithinTheWaitCompletesOneKey) {
    keys.arrived("\x1b", at(0ms));
    keys.arrived("[C", at(KeyDecoder::escapeWait - 1ms));
    // Asking over a second later changes nothing: what counts is that "[C" arrived 1 ms before the
    // wait ran out.
    EXPECT_EQ(keys.takeKey(at(KeyDecoder::escapeWait + 1s)), testing::rightKey);
    EXPECT_EQ(keys.takeKey(at(KeyDecoder::escapeWait + 1s)), std::nullopt);
}

// Nobody asked for a key while the Esc waited; a key typed long after is still a key of its own.
TEST_F(KeysAtTimes, AHeldBackEscNeverJoinsAKeyTypedLater) {
    keys.arrived("\x1b", at(0ms));
    keys.arrived("[C", at(2 * KeyDecoder::escapeWait));
    EXPECT_EQ(keys.takeKey(at(2 * KeyDecoder::escapeWait)), console::escapeKey);
    EXPECT_EQ(keys.takeKey(at(2 * KeyDecoder::escapeWait)), typedKey('['));
    EXPECT_EQ(keys.takeKey(at(2 * KeyDecoder::escapeWait)), typedKey('C'));
}

TEST_F(KeysAtTimes, TheInputsEndSettlesAKeyHeldBack) {
    keys.arrived("x\x1b", at(0ms));
    keys.ended();
    EXPECT_EQ(keys.takeKey(at(0ms)), typedKey('x'));
    // No time has passed since the Esc arrived, so it is `ended` that settled it.
    EXPECT_EQ(keys.takeKey(at(0ms)), console::escapeKey);
    EXPECT_EQ(keys.settlesWithin(at(0ms)), std::nullopt);
}

}  // namespace
}  // namespace quirlane::terminal
