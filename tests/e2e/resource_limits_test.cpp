#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "console/fatal_report.h"
#include "support/game_in_terminal.h"
#include "support/sanitizers.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

struct Outcome {
    int status = 0;
    std::string output;  // standard output and standard error together
};

class LimitedResources : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void SetUp() override { writeList(testing::oneWordList); }

    // The game started with a resource limit, its input at its end at once and its output in a
    // pipe, as a shell started it after `ulimit`.
    Outcome runWithLimit(int resource, rlim_t limit) {
        std::array<int, 2> output{};
        if (pipe2(output.data(), O_CLOEXEC) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe2");
        }
        const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
        testing::StartOptions options;
        options.inputFd = nothing;
        options.outputFd = output[1];
        options.errorFd = output[1];
        options.limits = {{resource, limit}};
        start(options);
        close(nothing);
        close(output[1]);
        Outcome outcome;
        std::array<char, 4096> bytes;
        for (ssize_t got; (got = read(output[0], bytes.data(), bytes.size())) != 0;) {
            if (got > 0) {
                outcome.output.append(bytes.data(), static_cast<std::size_t>(got));
            } else if (errno != EINTR) {
                break;
            }
        }
        close(output[0]);
        // The game has closed its output: it has ended, or is just ending.
        outcome.status = waitForExit().value_or(-1);
        return outcome;
    }
};

// With too little memory the system's loader may refuse to start the program (status 127), the
// game may fail before it starts, or play; it never aborts or dies of a signal. The bounds lie
// round the least memory the game starts in.
TEST_F(LimitedResources, TooLittleMemoryIsAFailureWithAMessageNeverAnAbort) {
    if (testing::underAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves far more address space than any such limit";
    }
    bool failed = false;
    bool played = false;
    for (rlim_t limit = 3 << 20; limit <= 16 << 20; limit += 16 << 10) {
        const Outcome outcome = runWithLimit(RLIMIT_AS, limit);
        ASSERT_TRUE(WIFEXITED(outcome.status))
            << "limit " << limit << ": wait status " << outcome.status << "\n"
            << outcome.output;
        const int status = WEXITSTATUS(outcome.status);
        if (status == 1) {
            ASSERT_TRUE(outcome.output.starts_with("quirlane: "))
                << "limit " << limit << ": " << outcome.output;
            failed = true;
        } else if (status == 0) {
            played = true;
        } else {
            ASSERT_EQ(status, 127) << "limit " << limit << ": " << outcome.output;
        }
    }
    EXPECT_TRUE(failed) << "no limit made the game fail: the bounds miss the interesting range";
    EXPECT_TRUE(played) << "no limit let the game play";
}

TEST_F(LimitedResources, TooFewFilesFailBeforeTheGameOrReportTheListUnopened) {
    if (testing::underAddressSanitizer) {
        GTEST_SKIP() << "the sanitizers' runtimes need files of their own";
    }
    const struct {
        rlim_t files;
        int status;
        std::string output;
    } cases[] = {
        // Standard input, output and error leave no room for the signal pipe.
        {4, 1, "quirlane: cannot create the signal pipe: Too many open files\n"},
        // The pipe takes the last two: the list cannot be opened.
        {5, 0, console::reportText(67, 14)},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runWithLimit(RLIMIT_NOFILE, c.files);
        ASSERT_TRUE(WIFEXITED(outcome.status)) << "wait status " << outcome.status;
        EXPECT_EQ(WEXITSTATUS(outcome.status), c.status) << c.files << " files";
        EXPECT_NE(outcome.output.find(c.output), std::string::npos)
            << c.files << " files: " << outcome.output;
    }
}

}  // namespace
}  // namespace quirlane
