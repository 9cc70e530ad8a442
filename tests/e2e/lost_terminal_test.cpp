#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "e2e/known_draw.h"
#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

using testing::oneWordList;
using testing::shown::endMenuLine;
using testing::shown::prompt;

// Where the game waits when its terminal goes away.
struct Waiting {
    const char* name;
    std::string keys;
    int row;
    std::u32string text;
};
void PrintTo(const Waiting& waiting, std::ostream* out) {
    *out << waiting.name;
}

// clang-format off
const Waiting waitingPlaces[] = {
    {"AtThePrompt", "", 2, prompt},
    {"InALineBeingTyped", "mai", 2, testing::shownForm(testing::prompt + "mai")},
    {"InTheEndMenu", "stop\r", testing::menuRow, endMenuLine},
};
// clang-format on

class TerminalGoneAway : public ::testing::TestWithParam<Waiting>,
                         protected testing::GameInTerminal {
protected:
    void startAndWait(const testing::StartOptions& options = {}) {
        writeList(oneWordList);
        start(options);
        type(GetParam().keys);
        ASSERT_TRUE(waitForText(GetParam().row, 1, GetParam().text));
    }
    // Closing the window: the game must not wait, or spin, on a terminal that is gone.
    void hangUp() { terminal().hangUp(); }
};

TEST_P(TerminalGoneAway, EndsTheGameByTheHangUpSignalAtOnce) {
    startAndWait();
    hangUp();
    const std::optional<int> status = waitForExit(1s);
    ASSERT_TRUE(status.has_value()) << "the game is still running a second later";
    // The system ends the game's wait for a key before it sends the hang-up signal: the game
    // may see the end of its input first and end as quitting does, if the signal comes only
    // after the game is gone.
    EXPECT_TRUE((WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) ||
                (WIFEXITED(*status) && WEXITSTATUS(*status) == 0))
        << "wait status " << *status;
}

// Under nohup the hang-up signal is ignored, and the game learns of the loss from its input. It
// runs as a shell's job, as nohup's programs do: only a session's leader, here the shell, gets
// the system's own hang-up signal, and SIGCONT with it.
TEST_P(TerminalGoneAway, WithTheHangUpSignalIgnoredEndsTheGameAsQuittingDoes) {
    testing::StartOptions underNohup;
    underNohup.asShellJob = true;
    underNohup.ignoredSignals = {SIGHUP};  // by the shell and the game both
    startAndWait(underNohup);

    // The shell passes the hang-up on to its jobs as it goes.
    kill(process().pid(), SIGHUP);
    hangUp();
    EXPECT_TRUE(endsWithStatus(0, 1s));
}

// Started as `trap '' HUP; exec quirlane` or under setsid, the game leads its session: the
// system sends it SIGCONT with the hang-up, and the terminal it would take again is gone.
TEST_P(TerminalGoneAway, LeadingItsSessionWithTheHangUpSignalIgnoredEndsTheGameAsQuittingDoes) {
    testing::StartOptions options;
    options.ignoredSignals = {SIGHUP};
    startAndWait(options);
    hangUp();
    EXPECT_TRUE(endsWithStatus(0, 1s));
}

INSTANTIATE_TEST_SUITE_P(Places, TerminalGoneAway, ::testing::ValuesIn(waitingPlaces),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A list with few words among many lines can keep the draw of the secret word waiting for
// minutes: a terminal that goes meanwhile must not leave the game running that long.
class TerminalGoneDuringTheDraw : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void TearDown() override {
        if (started_) {
            testing::endAndClearUp(process());
        }
    }

    // Starts the game with its clock set at `start`, and sees that its draw waits.
    void startWaitingForTheDraw(testing::StartOptions options,
                                std::string_view clockStart = testing::drawWaitingLong) {
        writeList(testing::sparseList());
        testing::startClockAt(options, clockStart);
        GameInTerminal::start(options);
        started_ = true;
        readUntilQuiet(300ms);
        ASSERT_NE(screen().rowText(2, 1, static_cast<int>(prompt.size())), prompt)
            << "the draw did not wait";
    }
    // The same with keys from a pipe, which gets `keys` during the draw and then comes to its
    // end.
    void startWithKeysFromAPipeThatEnds(std::string_view keys,
                                        std::string_view clockStart = testing::drawWaitingLong) {
        int keyboard[2];
        ASSERT_EQ(pipe2(keyboard, O_CLOEXEC), 0);
        testing::StartOptions options;
        options.inputFd = keyboard[0];
        startWaitingForTheDraw(options, clockStart);
        close(keyboard[0]);
        ASSERT_EQ(write(keyboard[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        close(keyboard[1]);
    }

private:
    bool started_ = false;
};

// Under nohup, with the hang-up signal ignored and the game not leading its session, only its
// input tells it that the terminal is gone.
TEST_F(TerminalGoneDuringTheDraw, WithTheHangUpSignalIgnoredEndsTheGameAsQuittingDoes) {
    testing::StartOptions underNohup;
    underNohup.asShellJob = true;
    underNohup.ignoredSignals = {SIGHUP};
    ASSERT_NO_FATAL_FAILURE(startWaitingForTheDraw(underNohup));
    kill(process().pid(), SIGHUP);
    terminal().hangUp();
    EXPECT_TRUE(endsWithStatus(0, 1s)) << "the game waits for the draw";
}

// Keys from a pipe come to their end during the draw, with none left to play.
TEST_F(TerminalGoneDuringTheDraw, KeysFromAPipeThatEndEndTheGameAsQuittingDoes) {
    ASSERT_NO_FATAL_FAILURE(startWithKeysFromAPipeThatEnds(""));
    EXPECT_TRUE(endsWithStatus(0, 1s)) << "the game waits for the draw";
}

// Keys typed ahead of the draw's end are still played once it ends, even if their pipe has
// ended meanwhile: "give" shows the secret word, and then the keys' end ends the game.
TEST_F(TerminalGoneDuringTheDraw, KeysLeftInAPipeThatEndedAreStillPlayed) {
    ASSERT_NO_FATAL_FAILURE(startWithKeysFromAPipeThatEnds("give\r", testing::drawEndingSoon));
    // Not ended by the pipe's end: the draw goes on, and then the keys are played.
    EXPECT_FALSE(waitForExit(500ms).has_value()) << "the keys left in the pipe were lost";
    EXPECT_TRUE(waitForText(10, 30, U"maison", testing::drawEndingSoonAfter + 5s));
    EXPECT_TRUE(endsWithStatus(0));
}

// Keys that come from a pipe or a file rather than the terminal, which then come to an end.
class KeysFromAPipe : public ::testing::TestWithParam<Waiting>,
                      protected testing::GameInTerminal {};

TEST_P(KeysFromAPipe, EndOfTheKeysEndsTheGameAsQuittingDoes) {
    writeList(oneWordList);
    int keyboard[2];
    ASSERT_EQ(pipe2(keyboard, O_CLOEXEC), 0);
    testing::StartOptions options;
    options.inputFd = keyboard[0];
    start(options);
    close(keyboard[0]);
    const std::string& keys = GetParam().keys;
    ASSERT_EQ(write(keyboard[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    // Ended once the game waits there: while the word is drawn, an input that has ended ends
    // the game before the prompt is shown.
    ASSERT_TRUE(waitForText(GetParam().row, 1, GetParam().text));
    close(keyboard[1]);

    ASSERT_TRUE(endsWithStatus(0, 1s));
    readUntilQuiet();
    const std::u32string& text = GetParam().text;
    EXPECT_EQ(screen().rowText(GetParam().row, 1, static_cast<int>(text.size())), text);
    EXPECT_TRUE(screen().cursorVisible());
    EXPECT_TRUE(screen().penIsReset());
}

INSTANTIATE_TEST_SUITE_P(Places, KeysFromAPipe, ::testing::ValuesIn(waitingPlaces),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane
