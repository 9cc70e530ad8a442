/*
 * Feeds raw bytes to TerminalKeys through a descriptor and checks which KeyEvents come out.
 * pollKey returns the next key, or nothing when none is ready; awaitKey blocks until there is one
 * to take, and throws ProgramEnd once the input is over and every key has been taken. The fixture
 * types through a pipe, the last test hangs up a pseudo-terminal.
 */
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "console/program_end.h"
#include "support/key_event_printer.h"

namespace quirlane::platform {
namespace {

using namespace std::chrono_literals;
using console::KeyEvent;

// A pipe standing in for the terminal: what is written at one end is typed at the other.
struct Keyboard {
    Keyboard() {
        int ends[2];
        if (pipe(ends) != 0) {
            throw std::runtime_error("pipe");
        }
        readEnd = ends[0];
        writeEnd = ends[1];
    }
    ~Keyboard() {
        close(readEnd);
        unplug();
    }
    void type(std::string_view bytes) const {
        ASSERT_EQ(write(writeEnd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void unplug() {
        // A test may unplug before the destructor does; the -1 keeps the descriptor from being
        // closed twice.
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

    // Must stay declared before keys_, which is built from its readEnd and is destroyed before the
    // pipe closes.
    Keyboard keyboard_;
    TerminalKeys keys_{keyboard_.readEnd};
};

TEST_F(TypedKeys, ComeInTheOrderTheyWereTyped) {
    EXPECT_EQ(keys_.pollKey(), std::nullopt);
    // Several bytes can make one key: the three of \x1b[D give {0, 75}, the two of \xc3\xa9 give
    // {0x82, 0}.
    type("ab\x1b[D\r\xc3\xa9");
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{'a', 0}));
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{'b', 0}));
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{0, 75}));
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{13, 28}));
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{0x82, 0}));
    EXPECT_EQ(keys_.pollKey(), std::nullopt);
}

TEST_F(TypedKeys, AwaitingSleepsUntilAKeyIsTyped) {
    std::thread player([this] {
        std::this_thread::sleep_for(30ms);
        type("x");
    });
    keys_.awaitKey();
    player.join();
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{'x', 0}));
}

TEST_F(TypedKeys, ALoneEscArrivesOnceItsWaitIsOver) {
    type("\x1b");
    keys_.awaitKey();
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{27, 1}));
}

TEST_F(TypedKeys, ASequenceSplitAcrossReadsIsOneKey) {
    type("\x1b");
    EXPECT_EQ(keys_.pollKey(), std::nullopt);  // the Esc has been read and is held back
    // Has to follow before the wait of the held Esc runs out, or the Esc would count as a key of
    // its own.
    type("[C");
    keys_.awaitKey();
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{0, 77}));
    EXPECT_EQ(keys_.pollKey(), std::nullopt);
}

TEST_F(TypedKeys, TheEndOfTheInputEndsTheProgramOnceEveryKeyIsTaken) {
    type("a\x1b");
    keyboard_.unplug();
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{'a', 0}));
    // Returns rather than throws, because the Esc typed before the end is still to be taken.
    keys_.awaitKey();
    EXPECT_EQ(keys_.pollKey(), (KeyEvent{27, 1}));
    EXPECT_THROW(keys_.awaitKey(), console::ProgramEnd);
}

TEST(TerminalKeysOnAPseudoTerminal, ATerminalThatHangsUpEndsTheProgram) {
    int emulatorSide = -1;
    int programSide = -1;
    ASSERT_EQ(openpty(&emulatorSide, &programSide, nullptr, nullptr, nullptr), 0);
    TerminalKeys keys(programSide);
    // On Linux, reads on the program's side now fail with EIO, where an unplugged pipe reports an
    // end of file.
    close(emulatorSide);
    EXPECT_THROW(keys.awaitKey(), console::ProgramEnd);
    close(programSide);
}

}  // namespace
}  // namespace quirlane::platform
