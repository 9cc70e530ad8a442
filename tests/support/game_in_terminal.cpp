/*
 * Starts a program in a pseudo-terminal and turns what it shows, and how it ends, into gtest
 * results. Output read from the terminal is fed to screen_, and the waits look only at that
 * screen, so it shows no more than has been read so far. Whatever needs the running program goes
 * through process(), which throws until start has succeeded. The checks on the program's end share
 * endsAs and differ only in the wait status they accept.
 */
#include "support/game_in_terminal.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace quirlane::testing {

namespace {

// Gives the raw status and its meaning: on Linux, exit status 3 reads "wait status 768 (exit
// status 3)".
std::string described(int status) {
    std::string text = "wait status " + std::to_string(status);
    if (WIFEXITED(status)) {
        text += " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    } else if (WIFSIGNALED(status)) {
        text += " (killed by " + std::string(strsignal(WTERMSIG(status))) + ")";
    }
    return text;
}

::testing::AssertionResult stillRunning(std::chrono::milliseconds timeout) {
    return ::testing::AssertionFailure()
           << "the game still runs after " << timeout.count() << " ms";
}

}  // namespace

void GameInTerminal::start(const std::filesystem::path& program, const StartOptions& options) {
    // The screen was made 80x25, the size of most windows here, and may already show a
    // shell's lines.
    if (options.rows != console::TextScreen::rowCount ||
        options.columns != console::TextScreen::columnCount) {
        screen_.resize(options.rows, options.columns);
    }
    // emplace destroys an earlier process before it makes the new one; if the constructor throws,
    // process_ stays empty and process() throws.
    process_.emplace(program, folder(), options);
}

void GameInTerminal::startWithAReaderThatGoes(const std::filesystem::path& program,
                                              StartOptions options) {
    std::array<int, 2> output{};
    // Close-on-exec keeps the program from inheriting the read end, which would leave the pipe
    // with a reader after the test closes its own.
    ASSERT_EQ(pipe2(output.data(), O_CLOEXEC), 0);
    options.outputFd = output[1];
    start(program, options);
    // With the test's copy closed, a program that ends without writing makes the read below return
    // 0 instead of blocking.
    close(output[1]);
    std::array<char, 100> first{};
    // Blocks until the first output comes, so the reader goes away only after the program has
    // begun to write.
    ASSERT_GT(read(output[0], first.data(), first.size()), 0);
    close(output[0]);
}

GameProcess& GameInTerminal::process() {
    if (!process_) {
        throw std::logic_error("the game was never started");
    }
    return *process_;
}

::testing::AssertionResult GameInTerminal::waitUntil(const std::function<bool()>& shown,
                                                     std::chrono::milliseconds timeout) {
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    if (process().readScreenUntil(screen_, shown, timeout)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "not shown after " << timeout.count() << " ms";
}

::testing::AssertionResult GameInTerminal::waitForText(int row, int column,
                                                       std::u32string_view text,
                                                       std::chrono::milliseconds timeout) {
    // Compares exactly as many columns as the text has: "Quitter" from column 1 is held against
    // columns 1 to 7.
    if (process().readScreenUntilText(screen_, row, column, text, timeout)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "row " << row << " never showed \"" << utf8(text) << "\" from column " << column
           << "; it shows \"" << utf8(screen_.rowText(row)) << '"';
}

std::string GameInTerminal::readUntilQuiet(std::chrono::milliseconds quiet) {
    std::string output = terminal().readOutput(quiet);
    screen_.feed(output);
    return output;
}

::testing::AssertionResult GameInTerminal::endsWithStatus(int code,
                                                          std::chrono::milliseconds timeout) {
    // WIFEXITED must be checked first: after a kill by signal 9 the exit status bits are 0, which
    // would pass for code 0.
    return endsAs([code](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == code; },
                  timeout);
}

::testing::AssertionResult GameInTerminal::endsBySignal(int number,
                                                        std::chrono::milliseconds timeout) {
    return endsAs(
        [number](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == number; },
        timeout);
}

::testing::AssertionResult GameInTerminal::settingsHandedBack() {
    // The settings at start include an interrupt key chosen in the options, so that change does
    // not count as a difference.
    const std::string difference =
        settingsDifference(terminal().settings(), process().settingsAtStart());
    if (difference.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the terminal's settings differ from those before the game:\n"
           << difference;
}

::testing::AssertionResult GameInTerminal::endsAs(const std::function<bool(int)>& wanted,
                                                  std::chrono::milliseconds timeout) {
    // waitForExit hands out the status once; a further call for the same game gets nothing and
    // takes the branch below, so check one game's end only once.
    const std::optional<int> status = waitForExit(timeout);
    if (!status) {
        return stillRunning(timeout);
    }
    if (wanted(*status)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << described(*status);
}

}  // namespace quirlane::testing
