#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/process_status.h"
#include "support/shell_command.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

// The state of process `pid`: T when stopped, Z once it has ended and waits for its parent to
// take its status; nothing once gone.
std::optional<char> processState(pid_t pid) {
    const std::optional<testing::ProcessStatus> status = testing::processStatus(pid);
    return status ? std::optional<char>(status->state) : std::nullopt;
}

// The processes whose parent is `parent`.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    DIR* processes = opendir("/proc");
    if (processes == nullptr) {
        return children;
    }
    while (const dirent* entry = readdir(processes)) {
        const std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const auto pid = static_cast<pid_t>(std::stol(name));
        if (const std::optional<testing::ProcessStatus> status = testing::processStatus(pid);
            status && status->parent == parent) {
            children.push_back(pid);
        }
    }
    closedir(processes);
    return children;
}

// A shell that a player types at, with job control: interactive on its terminal, which it leads.
struct Shell {
    const char* path;
    std::vector<std::string> arguments;
};
// Without line editing, which would set the terminal's modes at each prompt.
const Shell bash{"/bin/bash", {"--norc", "--noprofile", "--noediting", "-i"}};
const Shell dash{"/bin/dash", {"-i"}};

constexpr std::string_view shellPrompt = "sh$ ";

// How the game comes to be stopped.
enum class Stopped {
    atTheStart,  // started with `quirlane &`: it stops before it touches the terminal
    byTstp,      // played in the foreground, then stopped by `kill -TSTP`
    byTstpThenSentToTheBackground,  // the same, then `bg`
};

// The game as a job of a real shell, on the shell's terminal, stopped in the background of it.
class ShellJob : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void TearDown() override {
        if (game_ > 0 && processState(game_) != std::nullopt) {
            kill(game_, SIGKILL);
        }
    }

    // Starts `shell` in the folder, where the game's list is, and has it start the game and
    // stop it as `stopped` says. From `shellsOnly_` on, the output is the shell's alone.
    void stopTheGame(const Shell& shell, Stopped stopped) {
        writeList(testing::oneWordList);
        testing::StartOptions options;
        options.arguments = shell.arguments;
        options.environment = {"PS1=" + std::string(shellPrompt), "HISTFILE=", "ENV="};
        start(shell.path, options);
        ASSERT_TRUE(waitForPrompt());
        settingsBefore_ = terminal().settings();
        shellsOnly_ = output_.size();
        const std::string game = testing::quoted(testing::builtGame());
        if (stopped == Stopped::atTheStart) {
            ASSERT_TRUE(enter(game + " &"));
            ASSERT_TRUE(findTheGame());
            ASSERT_TRUE(stops());
            return;
        }
        type(game + "\n");
        ASSERT_TRUE(findTheGame());
        ASSERT_TRUE(waitForText(2, 1, testing::shown::prompt));
        const std::size_t stopAt = output_.size();
        kill(game_, SIGTSTP);
        ASSERT_TRUE(stops());
        // The game's hand-back comes before the shell's line about the stopped job.
        ASSERT_TRUE(waitForPrompt(stopAt));
        shellsOnly_ = output_.size();
        if (stopped == Stopped::byTstpThenSentToTheBackground) {
            // Going on in the background, the game waits for the foreground, stopped again.
            ASSERT_TRUE(enter("bg"));
            ASSERT_TRUE(stops());
        }
    }

    // Types `line` at the shell and reads what comes until the shell prompts again.
    ::testing::AssertionResult enter(std::string_view line) {
        const std::size_t from = output_.size();
        type(std::string(line) + "\n");
        return waitForPrompt(from);
    }
    // Reads until the shell has prompted since `from` in its output.
    ::testing::AssertionResult waitForPrompt(std::size_t from = 0) {
        if (readUntil([&] { return output_.find(shellPrompt, from) != std::string::npos; })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the shell never prompted; it wrote:\n"
                                             << output_.substr(from);
    }
    // Reads the terminal's output until `seen` holds.
    bool readUntil(const std::function<bool()>& seen, std::chrono::milliseconds timeout = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!seen()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            const std::string more = terminal().readOutput(20ms);
            screen().feed(more);
            output_ += more;
        }
        return true;
    }
    // The game the shell started, once it has.
    ::testing::AssertionResult findTheGame() {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        for (;;) {
            if (const std::vector<pid_t> children = childrenOf(process().pid());
                children.size() == 1) {
                game_ = children.front();
                return ::testing::AssertionSuccess();
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return ::testing::AssertionFailure() << "the shell started no game";
            }
            std::this_thread::sleep_for(5ms);
        }
    }
    // Whether the game reaches a state that `wanted` accepts within 5 s, reading the terminal's
    // output meanwhile.
    ::testing::AssertionResult reaches(const std::function<bool(std::optional<char>)>& wanted,
                                       std::string_view what) {
        std::optional<char> state;
        if (readUntil([&] {
                state = processState(game_);
                return wanted(state);
            })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the game is not " << what << " after 5 s: its state is "
               << (state ? std::string(1, *state) : std::string("gone"));
    }
    ::testing::AssertionResult stops() {
        return reaches([](std::optional<char> state) { return state == 'T'; }, "stopped");
    }
    ::testing::AssertionResult ends() {
        return reaches([](std::optional<char> state) { return !state || state == 'Z'; }, "ended");
    }

    // Whether the terminal has the settings it had at the shell's first prompt.
    ::testing::AssertionResult settingsAsBefore() {
        const std::string difference =
            testing::settingsDifference(terminal().settings(), settingsBefore_);
        if (difference.empty()) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << difference;
    }

    pid_t game_ = -1;
    std::string output_;  // everything the terminal showed
    std::size_t shellsOnly_ = 0;
    termios settingsBefore_{};
};

struct KilledJob {
    const char* name;
    const Shell* shell;
    Stopped stopped;
    std::string killLine;  // what the player types to end it
};
void PrintTo(const KilledJob& job, std::ostream* out) {
    *out << job.name;
}

// Ended by the shell's `kill`: bash's continues a stopped job it sends SIGTERM to, dash's leaves
// that to `kill -CONT`. An ending signal comes before anything else: the game ends as it goes
// on, without taking the terminal again, which stays as the shell has it.
class KilledShellJob : public ShellJob, public ::testing::WithParamInterface<KilledJob> {};

TEST_P(KilledShellJob, EndsLeavingTheTerminalAsTheShellHasIt) {
    const KilledJob& job = GetParam();
    ASSERT_NO_FATAL_FAILURE(stopTheGame(*job.shell, job.stopped));
    ASSERT_TRUE(enter(job.killLine));
    EXPECT_TRUE(ends());
    // The shell tells how its job ended, by now or once asked.
    ASSERT_TRUE(enter("jobs"));
    EXPECT_NE(output_.find("Terminated", shellsOnly_), std::string::npos)
        << "the shell did not see the game end by SIGTERM:\n"
        << output_.substr(shellsOnly_);
    EXPECT_EQ(output_.find('\x1b', shellsOnly_), std::string::npos)
        << "the game drew on a terminal that was not its own:\n"
        << output_.substr(shellsOnly_);
    EXPECT_TRUE(settingsAsBefore());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, KilledShellJob, ::testing::Values(
    KilledJob{"BashStartedInTheBackground", &bash, Stopped::atTheStart, "kill %1"},
    KilledJob{"BashStartedInTheBackgroundThenContinued", &bash, Stopped::atTheStart,
              "kill %1; kill -CONT %1"},
    KilledJob{"BashStoppedByTstp", &bash, Stopped::byTstp, "kill %1"},
    KilledJob{"BashStoppedByTstpThenContinued", &bash, Stopped::byTstp,
              "kill %1; kill -CONT %1"},
    KilledJob{"BashSentToTheBackground", &bash, Stopped::byTstpThenSentToTheBackground,
              "kill %1"},
    KilledJob{"DashStartedInTheBackground", &dash, Stopped::atTheStart,
              "kill %1; kill -CONT %1"},
    KilledJob{"DashStoppedByTstp", &dash, Stopped::byTstp, "kill %1; kill -CONT %1"},
    KilledJob{"DashSentToTheBackground", &dash, Stopped::byTstpThenSentToTheBackground,
              "kill %1; kill -CONT %1"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

struct StoppedJob {
    const char* name;
    const Shell* shell;
    Stopped stopped;
};
void PrintTo(const StoppedJob& job, std::ostream* out) {
    *out << job.name;
}

// Brought to the foreground by `fg`, the game takes the terminal, plays, and hands it back as
// the shell gave it.
class ShellJobBroughtToTheForeground : public ShellJob,
                                       public ::testing::WithParamInterface<StoppedJob> {};

TEST_P(ShellJobBroughtToTheForeground, PlaysAndHandsTheTerminalBack) {
    const StoppedJob& job = GetParam();
    ASSERT_NO_FATAL_FAILURE(stopTheGame(*job.shell, job.stopped));
    std::size_t broughtBack = output_.size();
    type("fg\n");
    // The game draws its whole screen on a terminal that may show anything: here, one that
    // shows nothing before.
    testing::VirtualTerminal drawn;
    ASSERT_TRUE(readUntil([&] {
        drawn.feed(output_.substr(broughtBack));
        const bool shown = drawn.rowText(2, 1, static_cast<int>(testing::shown::prompt.size())) ==
                           testing::shown::prompt;
        broughtBack = output_.size();
        return shown && (terminal().settings().c_lflag & ICANON) == 0;
    })) << "the game did not take the terminal";
    const std::size_t quit = output_.size();
    type("maison\rq");
    ASSERT_TRUE(waitForPrompt(quit));
    EXPECT_TRUE(ends());
    EXPECT_TRUE(settingsAsBefore());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ShellJobBroughtToTheForeground, ::testing::Values(
    StoppedJob{"BashStartedInTheBackground", &bash, Stopped::atTheStart},
    StoppedJob{"BashStoppedByTstp", &bash, Stopped::byTstp},
    StoppedJob{"BashSentToTheBackground", &bash, Stopped::byTstpThenSentToTheBackground},
    StoppedJob{"DashStartedInTheBackground", &dash, Stopped::atTheStart},
    StoppedJob{"DashStoppedByTstp", &dash, Stopped::byTstp},
    StoppedJob{"DashSentToTheBackground", &dash, Stopped::byTstpThenSentToTheBackground}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

}  // namespace
}  // namespace quirlane
