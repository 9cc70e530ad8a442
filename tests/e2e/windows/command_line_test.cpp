#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "e2e/windows/windows_game.h"
#include "support/pipe_bytes.h"
#include "support/virtual_terminal.h"
#include "version.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

// What the game is started with, and what it answers without playing, as
// e2e/command_line_test.cpp has the Linux game answer; the lines end with CR LF, as Windows'
// text files do.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string output;  // on standard output; for the help, only how it begins
    std::string errors;  // on standard error
    // On top of wine's: LC_ALL=fr_FR.UTF-8 makes wine tell the game that the user's interface
    // language is French (GetUserDefaultUILanguage gives 0x040C), even with no such locale here.
    std::vector<std::string> environment = {};
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowsArguments : public ::testing::TestWithParam<ArgumentsCase>,
                         protected testing::WindowsGameInTerminal {};

// Standard output and error are pipes of the test's, and the terminal must see nothing at all:
// the console host, started all the same, draws nothing on it.
TEST_P(WindowsArguments, AreAnsweredWithoutTouchingTheTerminal) {
    const ArgumentsCase& c = GetParam();
    std::array<int, 2> output{};
    std::array<int, 2> errors{};
    ASSERT_EQ(pipe2(output.data(), O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(errors.data(), O_CLOEXEC), 0);
    testing::StartOptions options;
    options.arguments = c.arguments;
    options.environment = c.environment;
    options.outputFd = output[1];
    options.errorFd = errors[1];
    startUnderWine(options);
    close(output[1]);
    close(errors[1]);
    EXPECT_TRUE(endsWithStatus(c.status));
    const std::string written = testing::readAll(output[0]);
    const std::string complaints = testing::readAll(errors[0]);
    close(output[0]);
    close(errors[0]);

    if (c.output.empty()) {
        EXPECT_EQ(written, "");
    } else {
        EXPECT_EQ(written.substr(0, c.output.size()), c.output) << written;
    }
    EXPECT_EQ(complaints, c.errors);
    EXPECT_TRUE(settingsHandedBackOnceTheHostEnds());
    EXPECT_EQ(terminal().readOutput(20ms), "");
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(screen().rowText(row), std::u32string(80, U' ')) << "row " << row;
    }
}

const std::string helpHint = "Try 'quirlane --help' for more information.\r\n";
const std::string usage = "Usage: quirlane [--help | --version]\r\n";
const std::string versionLine = "quirlane " + std::string(version) + "\r\n";

// clang-format off
const ArgumentsCase argumentsCases[] = {
    {"Help", {"--help"}, 0, usage, ""},
    {"HelpShort", {"-h"}, 0, usage, ""},
    {"Version", {"--version"}, 0, versionLine, ""},
    {"VersionShort", {"-V"}, 0, versionLine, ""},
    {"UnknownOption", {"--frobnicate"}, 2, "",
     "quirlane: unknown option '--frobnicate'\r\n" + helpHint},
    {"AWordIsNoArgument", {"maison"}, 2, "", "quirlane: unexpected argument 'maison'\r\n" + helpHint},
    {"HelpInFrench", {"--help"}, 0, "Utilisation\u00a0: quirlane [--help | --version]\r\n", "",
     {"LC_ALL=fr_FR.UTF-8"}},
    {"UnknownOptionInFrench", {"--frobnicate"}, 2, "",
     "quirlane\u00a0: option inconnue \u00ab\u00a0--frobnicate\u00a0\u00bb\r\n"
     "Essayez \u00ab\u00a0quirlane --help\u00a0\u00bb pour plus d'informations.\r\n",
     {"LC_ALL=fr_FR.UTF-8"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, WindowsArguments, ::testing::ValuesIn(argumentsCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class WindowsHelp : public ::testing::Test, protected testing::WindowsGameInTerminal {};

// Asked for its help in the console, the game writes it where the shell's cursor stands, line
// after line as the player reads them, and leaves the cursor at the start of the line below. The
// game of the build folder has no list beside it, and the help says where one goes instead.
TEST_F(WindowsHelp, IsWrittenInTheConsoleBelowTheShellsLine) {
    const std::u32string shellLine = U"$ quirlane.exe --help";
    screen().feed(testing::utf8(shellLine) + "\r\n");
    testing::StartOptions options;
    options.arguments = {"--help"};
    startUnderWine(options);
    ASSERT_TRUE(endsWithStatus(0));
    EXPECT_TRUE(settingsHandedBackOnceTheHostEnds());

    EXPECT_EQ(screen().rowText(1, 1, static_cast<int>(shellLine.size())), shellLine);
    const std::u32string usageLine = U"Usage: quirlane [--help | --version]";
    EXPECT_EQ(screen().rowText(2), usageLine + std::u32string(80 - usageLine.size(), U' '));
    // Each of these lines stands at the start of a row below the one before.
    int row = 2;
    for (const std::u32string& line :
         {std::u32string(U"Quirlane is a word-guessing game in French for a terminal of 80 x 24"),
          std::u32string(U"To leave the game, type \"stop\", then Q; or press Ctrl-C."),
          std::u32string(U"  list.qrl in the current folder"),
          std::u32string(U"  LIST.QRL in the current folder"),
          std::u32string(U"No list is installed with this game: put one, named list.qrl, in the"),
          std::u32string(U"  -h, --help     show this help and exit")}) {
        const int last = static_cast<int>(line.size());
        while (row < 25 && screen().rowText(row, 1, last) != line) {
            ++row;
        }
        EXPECT_EQ(screen().rowText(row, 1, last), line) << "not found below row " << row;
    }
    int lastText = 25;
    while (lastText > 1 && screen().rowText(lastText) == std::u32string(80, U' ')) {
        --lastText;
    }
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{lastText + 1, 1}));
    EXPECT_TRUE(screen().cursorVisible());
}

}  // namespace
}  // namespace quirlane
