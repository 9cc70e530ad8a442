#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>

#include "console/fatal_report.h"
#include "support/game_in_terminal.h"
#include "support/limited_run.h"
#include "support/sanitizers.h"
#include "support/too_little_memory.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

class LimitedResources : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void SetUp() override { writeList(testing::oneWordList); }

    testing::LimitedRun runWithLimit(int resource, rlim_t limit) {
        return testing::runUnderLimit(*this, testing::builtGame(), resource, limit);
    }
};

// The built game is linked dynamically; tests/package/portable_archive_test.cpp runs the same
// check on the statically linked game of the portable archive.
TEST_F(LimitedResources, TooLittleMemoryIsAFailureWithAMessageNeverAnAbort) {
    if (testing::underAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves far more address space than any such limit";
    }
    testing::expectTooLittleMemoryNeverAborts(*this, testing::builtGame(),
                                              testing::Linking::dynamic);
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
        const testing::LimitedRun outcome = runWithLimit(RLIMIT_NOFILE, c.files);
        ASSERT_TRUE(WIFEXITED(outcome.status)) << "wait status " << outcome.status;
        EXPECT_EQ(WEXITSTATUS(outcome.status), c.status) << c.files << " files";
        EXPECT_NE(outcome.output.find(c.output), std::string::npos)
            << c.files << " files: " << outcome.output;
    }
}

}  // namespace
}  // namespace quirlane
