/*
 * Checks how TerminalKeys turns bytes read from a descriptor into keys, and how its waits end.
 * Most tests write bytes into a pipe, then alternate waitForKeyOrWake, which may sleep, with
 * takeKey, which returns nullopt when no key is ready. The last two use a pseudo-terminal, because
 * line settings and hang-ups need a real terminal device.
 */
#include "posix/terminal_keys.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "console/program_end.h"
#include "posix/raw_mode.h"
#include "support/key_events.h"

namespace quirlane::posix {
namespace {

using namespace std::chrono_literals;
using testing::typedKey;

// A pipe standing in for the terminal: what is written at one end is typed at the other.
struct Keyboard {
    Keyboard() {
        int ends[2];
        if (pipe(ends) != 0) {
            // Thrown because a fatal gtest assertion cannot be used in a constructor.
            throw std::runtime_error("pipe");
        }
        readEnd = ends[0];
        writeEnd = ends[1];
    }
    ~Keyboard() {
        close(readEnd);
        unplug();
    }
    // Returns void because ASSERT_EQ needs it; a failure leaves this function only, and the
    // calling test runs on.
    void type(std::string_view bytes) const {
        ASSERT_EQ(write(writeEnd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Closing the only write end gives the reader end of input once the bytes left in the pipe are
    // read. Setting writeEnd to -1 lets the destructor call this again without closing a
    // descriptor twice.
    void unplug() {
        if (writeEnd >= 0) {
            close(writeEnd);
            writeEnd = -1;
        }
    }

    int readEnd = -1;
    int writeEnd = -1;
};

class TypedKeys : public ::testing::Test {
protected:
    void type(std::string_view bytes) { keyboard_.type(bytes); }

    // Must stay declared before keys_: members are initialised in declaration order, and keys_
    // takes readEnd from an open pipe.
    Keyboard keyboard_;
    TerminalKeys keys_{keyboard_.readEnd};
};

TEST_F(TypedKeys, ComeInTheOrderTheyWereTyped) {
    EXPECT_EQ(keys_.takeKey(), std::nullopt);
    type("ab\x1b[D\r\xc3\xa9");
    EXPECT_EQ(keys_.takeKey(), typedKey('a'));
    EXPECT_EQ(keys_.takeKey(), typedKey('b'));
    EXPECT_EQ(keys_.takeKey(), testing::leftKey);
    EXPECT_EQ(keys_.takeKey(), console::enterKey);
    // The two UTF-8 bytes of é, c3 a9, arrive as one key holding 0x82, its code page 437 byte.
    EXPECT_EQ(keys_.takeKey(), typedKey('\x82'));
    EXPECT_EQ(keys_.takeKey(), std::nullopt);
}

TEST_F(TypedKeys, AwaitingSleepsUntilAKeyIsTyped) {
    std::thread player([this] {
        std::this_thread::sleep_for(30ms);
        type("x");
    });
    EXPECT_EQ(keys_.waitForKeyOrWake(), TerminalKeys::WaitEnd::keyWaiting);
    player.join();
    EXPECT_EQ(keys_.takeKey(), typedKey('x'));
}

TEST_F(TypedKeys, ALoneEscArrivesOnceItsWaitIsOver) {
    // Taken before the Esc is written, so the measured span can't come out shorter than the
    // decoder's own wait.
    const auto typedAt = std::chrono::steady_clock::now();
    type("\x1b");
    EXPECT_EQ(keys_.waitForKeyOrWake(), TerminalKeys::WaitEnd::keyWaiting);
    EXPECT_GE(std::chrono::steady_clock::now() - typedAt, terminal::KeyDecoder::escapeWait);
    EXPECT_EQ(keys_.takeKey(), console::escapeKey);
}

TEST_F(TypedKeys, ASequenceSplitAcrossReadsIsOneKey) {
    type("\x1b");
    EXPECT_EQ(keys_.takeKey(), std::nullopt);  // the Esc has been read and is held back
    type("[C");
    EXPECT_EQ(keys_.waitForKeyOrWake(), TerminalKeys::WaitEnd::keyWaiting);
    EXPECT_EQ(keys_.takeKey(), testing::rightKey);
    EXPECT_EQ(keys_.takeKey(), std::nullopt);
}

TEST_F(TypedKeys, TheEndOfTheInputEndsTheProgramOnceEveryKeyIsTaken) {
    // The Esc could still begin a sequence, so it is held back after 'a'. With the input ended
    // nothing can follow it, and it counts as a key; only the wait after it throws.
    type("a\x1b");
    keyboard_.unplug();
    EXPECT_EQ(keys_.takeKey(), typedKey('a'));
    EXPECT_EQ(keys_.waitForKeyOrWake(), TerminalKeys::WaitEnd::keyWaiting);
    EXPECT_EQ(keys_.takeKey(), console::escapeKey);
    EXPECT_THROW((void)keys_.waitForKeyOrWake(), console::ProgramEnd);
}

// A signal wakes a wait for a key, so that the terminal can attend to it before it waits again.
TEST(TerminalKeysWithASignalPipe, AWaitEndsWhenASignalComesAndKeysThatCameWithItAreKept) {
    Keyboard keyboard;
    Keyboard signals;
    TerminalKeys keys(keyboard.readEnd);
    std::thread signalling([&] {
        std::this_thread::sleep_for(20ms);
        signals.type("x");
    });
    EXPECT_EQ(keys.waitForKeyOrWake(signals.readEnd), TerminalKeys::WaitEnd::woken);
    signalling.join();
    EXPECT_EQ(keys.takeKey(), std::nullopt);

    keyboard.type("a");
    // The byte from the first wait is still in the signal pipe, as nothing here reads it out, so
    // this wait ends as woken although a key is there too.
    EXPECT_EQ(keys.waitForKeyOrWake(signals.readEnd), TerminalKeys::WaitEnd::woken);
    EXPECT_EQ(keys.takeKey(), typedKey('a'));
}

// Keys typed before raw mode were cooked by the terminal's usual settings, which turn Enter into
// a line feed; they are still Enter. A line feed typed later (Ctrl-J) is the character 10.
TEST(TerminalKeysOnAPseudoTerminal, EnterTypedBeforeRawModeIsStillEnter) {
    int emulatorSide = -1;
    int programSide = -1;
    ASSERT_EQ(openpty(&emulatorSide, &programSide, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(write(emulatorSide, "ab\rc", 4), 4);
    {
        // The inner block ends raw and keys while programSide, which both were given, is still
        // open.
        const RawMode raw(programSide, InterruptKey::isACharacter);
        TerminalKeys keys(programSide, raw.cookedTypeahead());
        EXPECT_EQ(keys.takeKey(), typedKey('a'));
        EXPECT_EQ(keys.takeKey(), typedKey('b'));
        EXPECT_EQ(keys.takeKey(), console::enterKey);
        EXPECT_EQ(keys.takeKey(), typedKey('c'));
        ASSERT_EQ(write(emulatorSide, "\n", 1), 1);
        EXPECT_EQ(keys.waitForKeyOrWake(), TerminalKeys::WaitEnd::keyWaiting);
        EXPECT_EQ(keys.takeKey(), typedKey('\n'));
    }
    close(emulatorSide);
    close(programSide);
}

TEST(TerminalKeysOnAPseudoTerminal, ATerminalThatHangsUpEndsTheProgram) {
    int emulatorSide = -1;
    int programSide = -1;
    ASSERT_EQ(openpty(&emulatorSide, &programSide, nullptr, nullptr, nullptr), 0);
    TerminalKeys keys(programSide);
    // Only the emulator's side is closed: the program's side stays open and sees the hang-up,
    // which must end the wait instead of leaving it asleep.
    close(emulatorSide);
    EXPECT_THROW((void)keys.waitForKeyOrWake(), console::ProgramEnd);
    close(programSide);
}

}  // namespace
}  // namespace quirlane::posix
