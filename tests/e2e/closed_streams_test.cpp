#include <gtest/gtest.h>

#include <string>

#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

using testing::oneWordList;
using testing::StartOptions;
using testing::shown::prompt;

// Standard streams that a shell closed before starting the game ("quirlane <&-"). Whatever the
// game opens must not take their numbers: it would read its own signal pipe, or its own screen
// output, as the keyboard.
struct ClosedStreams {
    const char* name;
    bool inputClosed;
    bool outputClosed;
    std::string keys;  // typed on the terminal, which is still the game's standard error
};

void PrintTo(const ClosedStreams& c, std::ostream* out) {
    *out << c.name;
}

class StartedWithClosedStreams : public ::testing::TestWithParam<ClosedStreams>,
                                 protected testing::GameInTerminal {};

TEST_P(StartedWithClosedStreams, PlaysAsWithAnInputAtItsEndOrAnOutputNobodyReads) {
    writeList(oneWordList);
    StartOptions options;
    options.inputFd = GetParam().inputClosed ? StartOptions::closed : -1;
    options.outputFd = GetParam().outputClosed ? StartOptions::closed : -1;
    start(options);
    if (!GetParam().outputClosed) {
        // The game draws its first screen, and then finds its input at its end.
        ASSERT_TRUE(waitForText(2, 1, prompt));
    }
    type(GetParam().keys);

    ASSERT_TRUE(endsWithStatus(0, 2s));
    const std::string messages = readUntilQuiet(50ms);
    EXPECT_EQ(messages.find("quirlane:"), std::string::npos) << messages;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StartedWithClosedStreams, ::testing::Values(
    ClosedStreams{"Input", true, false, ""},
    ClosedStreams{"InputAndOutput", true, true, ""},
    ClosedStreams{"Output", false, true, "stop\rq"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

}  // namespace
}  // namespace quirlane
