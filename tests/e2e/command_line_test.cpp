#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "support/game_in_terminal.h"
#include "support/pipe_bytes.h"
#include "version.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;
using testing::readAll;

const std::string helpHint = "Try 'quirlane --help' for more information.\n";

// What the game is started with, and what it answers without playing.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string output;  // on standard output; for the help, only how it begins
    std::string errors;  // on standard error
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) {
    *out << c.name;
}

class Arguments : public ::testing::TestWithParam<ArgumentsCase>,
                  protected testing::GameInTerminal {};

// Standard output and error are pipes of the test's, and the game's terminal must see nothing at
// all: no screen drawn, no escape sequence, its settings untouched.
TEST_P(Arguments, AreAnsweredWithoutTouchingTheTerminal) {
    const ArgumentsCase& c = GetParam();
    std::array<int, 2> output{};
    std::array<int, 2> errors{};
    ASSERT_EQ(pipe2(output.data(), O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(errors.data(), O_CLOEXEC), 0);
    testing::StartOptions options;
    options.arguments = c.arguments;
    options.outputFd = output[1];
    options.errorFd = errors[1];
    start(options);
    close(output[1]);
    close(errors[1]);
    EXPECT_TRUE(endsWithStatus(c.status));
    const std::string written = readAll(output[0]);
    const std::string complaints = readAll(errors[0]);
    close(output[0]);
    close(errors[0]);

    if (c.output.empty()) {
        EXPECT_EQ(written, "");
    } else {
        EXPECT_EQ(written.substr(0, c.output.size()), c.output) << written;
    }
    EXPECT_EQ(complaints, c.errors);
    EXPECT_EQ(terminal().readOutput(20ms), "");
    EXPECT_TRUE(settingsHandedBack());
}

const std::string usage = "Usage: quirlane [--help | --version]\n";
const std::string versionLine = "quirlane " + std::string(version) + "\n";

// clang-format off
const ArgumentsCase argumentsCases[] = {
    {"Help", {"--help"}, 0, usage, ""},
    {"HelpShort", {"-h"}, 0, usage, ""},
    {"Version", {"--version"}, 0, versionLine, ""},
    {"VersionShort", {"-V"}, 0, versionLine, ""},
    {"TheFirstOptionDecides", {"--version", "--help", "--bogus"}, 0, versionLine, ""},
    {"UnknownOption", {"--frobnicate"}, 2, "",
     "quirlane: unknown option '--frobnicate'\n" + helpHint},
    {"UnknownOptionBeforeHelp", {"-x", "--help"}, 2, "", "quirlane: unknown option '-x'\n" + helpHint},
    {"AWordIsNoArgument", {"maison"}, 2, "", "quirlane: unexpected argument 'maison'\n" + helpHint},
    {"ALoneDashIsNoOption", {"-"}, 2, "", "quirlane: unexpected argument '-'\n" + helpHint},
    {"AnEmptyArgument", {""}, 2, "", "quirlane: unexpected argument ''\n" + helpHint},
    // Shown escaped: the message must not send the terminal an escape sequence of its own.
    {"ControlCharactersAreShownEscaped", {"--\x1b]0;pwned\x07\xc3\xa9"}, 2, "",
     "quirlane: unknown option '--\\x1b]0;pwned\\x07\\xc3\\xa9'\n" + helpHint},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Arguments, ::testing::ValuesIn(argumentsCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The help tells what a player needs to start: what the game is and the window it needs, how to
// leave it, where the list is looked for and where the manual is. The game of the build folder
// was never installed: no list was installed with it, and the help says where one goes instead.
TEST(Help, SaysHowToLeaveWhereTheListIsLookedForAndWhereTheManualIs) {
    testing::GameInTerminal game;
    testing::StartOptions options;
    options.arguments = {"--help"};
    game.start(options);
    ASSERT_TRUE(game.endsWithStatus(0));
    const std::string help = game.readUntilQuiet(50ms);
    for (const char* part :
         {"six letters", "a terminal of 80 x 24 or more\r\n(80 x 25 when a lost game is taken back",
          "type \"stop\", then Q; or press Ctrl-C",
          "  list.qrl in the current folder\r\n  LIST.QRL in the current folder\r\n"
          "No list is installed with this game: put one, named list.qrl, in the folder\r\n"
          "you start the game in.\r\n",
          "man 6 quirlane"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part << " is not in\n" << help;
    }
    EXPECT_EQ(help.find("the list installed with the game"), std::string::npos) << help;
    EXPECT_EQ(help.find('\x1b'), std::string::npos);
}

// The help, written where nothing can be written, fails as a failed write does.
TEST(Help, ThatCannotBeWrittenEndsWithStatusOneAndAMessage) {
    testing::GameInTerminal game;
    testing::StartOptions options;
    options.arguments = {"--help"};
    options.outputFd = testing::StartOptions::closed;
    game.start(options);
    EXPECT_TRUE(game.endsWithStatus(1));
    const std::string message = game.readUntilQuiet(50ms);
    EXPECT_NE(message.find("quirlane: cannot write to standard output: "), std::string::npos)
        << message;
}

// Written to a pipe whose reader has gone (`quirlane --version | true`), the answer fails as any
// failed write does: SIGPIPE does not kill the program.
class AnswerToAPipeWithoutReader : public ::testing::TestWithParam<const char*>,
                                   protected testing::GameInTerminal {};

TEST_P(AnswerToAPipeWithoutReader, EndsWithStatusOneAndAMessage) {
    std::array<int, 2> output{};
    std::array<int, 2> errors{};
    ASSERT_EQ(pipe2(output.data(), O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(errors.data(), O_CLOEXEC), 0);
    close(output[0]);
    testing::StartOptions options;
    options.arguments = {GetParam()};
    options.outputFd = output[1];
    options.errorFd = errors[1];
    // The game starts with SIGPIPE's default action, as from a shell, whatever the tests' own.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGPIPE, &byDefault, &before), 0);
    start(options);
    sigaction(SIGPIPE, &before, nullptr);
    close(output[1]);
    close(errors[1]);
    EXPECT_TRUE(endsWithStatus(1));
    EXPECT_EQ(readAll(errors[0]), "quirlane: cannot write to standard output: Broken pipe\n");
    close(errors[0]);
}

INSTANTIATE_TEST_SUITE_P(Requests, AnswerToAPipeWithoutReader,
                         ::testing::Values("--version", "--help"), [](const auto& testInfo) {
                             return std::string(testInfo.param).substr(2);
                         });

}  // namespace
}  // namespace quirlane
