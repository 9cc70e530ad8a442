#include "game/error_trap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/fatal_report.h"
#include "console/keyboard_input.h"
#include "console/program_end.h"
#include "console/text_file_reader.h"
#include "console/text_screen.h"
#include "game/game_flow.h"
#include "support/fake_clock.h"
#include "support/game_texts.h"
#include "support/memory_file_system.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace quirlane::game {
namespace {

using console::ErrorNumber;
using testing::blankRow;
using testing::rowText;

// The first read takes the file's first 128 bytes: a file system failing from there on fails in
// the middle of the word list, long after its first line.
constexpr std::uint64_t secondBlock = 128;

// A header, `word` and then short lines, none of them drawable, past the first 128 bytes.
std::string listWith(const std::string& word) {
    std::string list = "x header\r\nx" + word + "\r\n";
    while (list.size() < 2 * secondBlock) {
        list += "xab\r\n";
    }
    return list;
}

// The whole game on a word list in memory whose reads fail where the test says.
class GameWithAFailingList : public ::testing::Test {
protected:
    void play() {
        GameFlow flow(screen, input, reader, clock);
        EXPECT_THROW(flow.run(), console::ProgramEnd);
        EXPECT_TRUE(terminal.scriptDone()) << "the game ended before the script";
    }
    void expectFatalReport(const std::string& report) {
        EXPECT_EQ(rowText(screen, screen.cursor().row), blankRow(report));
        EXPECT_EQ(screen.cursor().column, static_cast<int>(report.size()) + 1);
    }

    testing::MemoryFileSystem files{"list.qrl", listWith("maison")};
    console::TextScreen screen;
    testing::ScriptedTerminal terminal;
    console::KeyboardInput input{screen, terminal};
    console::TextFileReader reader{files};
    testing::FakeClock clock;
};

class FailureTakenByTheTrap : public GameWithAFailingList,
                              public ::testing::WithParamInterface<ErrorNumber> {};

// Once the first line is read, a failure ends the loading and the first game starts with the
// words stored so far; it is played as any other.
TEST_P(FailureTakenByTheTrap, StartsTheGameWithTheWordsReadBeforeIt) {
    files.failFrom = secondBlock;
    files.readFailure = GetParam();
    terminal.thenType("maison\r");
    terminal.thenType("q");
    play();
    EXPECT_EQ(screen.clearCount(), 1u);
    EXPECT_EQ(rowText(screen, 3).substr(2, 13), "maison     6 ");
    EXPECT_EQ(rowText(screen, 22), blankRow(std::string(16, ' ') + testing::winMessage));
}

// The medium's own failure, and the last number the program asks no machinery of its own for.
INSTANTIATE_TEST_SUITE_P(Numbers, FailureTakenByTheTrap,
                         ::testing::Values(ErrorNumber::mediumError,
                                           static_cast<ErrorNumber>(console::firstMachineryError -
                                                                    1)),
                         [](const auto& testInfo) {
                             return "Error" + std::to_string(static_cast<int>(testInfo.param));
                         });

struct FatalCase {
    const char* name;
    std::string list;
    std::uint64_t failFrom;
    int readFailure;
    std::uint64_t clears;  // how many games began before the report
    // The report's number and step (0 for none).
    int reportNumber;
    int reportStep;
};
void PrintTo(const FatalCase& c, std::ostream* out) {
    *out << c.name;
}

class FailureTheTrapLeaves : public GameWithAFailingList,
                             public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FailureTheTrapLeaves, EndsTheProgramWithTheReport) {
    const FatalCase& c = GetParam();
    files.contents = c.list;
    files.failFrom = c.failFrom;
    files.readFailure = static_cast<ErrorNumber>(c.readFailure);
    play();
    EXPECT_EQ(screen.clearCount(), c.clears);
    expectFatalReport(console::reportText(c.reportNumber, c.reportStep));
}

const std::uint64_t never = UINT64_MAX;

// clang-format off
const FatalCase fatalCases[] = {
    // Before the first line has been read, nothing is taken.
    {"TheFirstReadFails", listWith("maison"), 0, 72, 0, 72, 22},
    {"TheListHoldsNoLine", "", never, 72, 0, 62, 25},
    // The program's own machinery's failures are never taken, and report no step.
    {"TheFirstMachineryNumber", listWith("maison"), secondBlock, console::firstMachineryError, 0,
     console::firstMachineryError, 0},
    {"TheLastMachineryNumber", listWith("maison"), secondBlock, 255, 0, 255, 0},
    // One failure is taken in a run, no more: the game it starts finds no word to draw.
    {"ASecondFailure", listWith("abc"), secondBlock, 72, 1, 62, 43},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, FailureTheTrapLeaves, ::testing::ValuesIn(fatalCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::game
