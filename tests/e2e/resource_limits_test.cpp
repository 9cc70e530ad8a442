#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "support/sanitizers.h"
#include "support/shown_texts.h"
#include "support/temporary_directory.h"

namespace quirlane {
namespace {

struct Outcome {
    int status = 0;
    std::string output;  // standard output and standard error together
};

// The game started in `folder` with a resource limit, its input at its end at once, as a shell
// started it after `ulimit`.
Outcome runWithLimit(const std::filesystem::path& folder, int resource, rlim_t limit) {
    std::array<int, 2> output{};
    if (pipe2(output.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    const std::string directory = folder.string();
    const pid_t child = fork();
    if (child < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        // Only the three standard streams count against a limit on open files, whatever the
        // test runner left open.
        close_range(STDERR_FILENO + 1, ~0U, 0);
        const rlimit bound{limit, limit};
        if (chdir(directory.c_str()) == 0 && setrlimit(resource, &bound) == 0) {
            execl(QUIRLANE_BINARY, QUIRLANE_BINARY, static_cast<char*>(nullptr));
        }
        _exit(126);
    }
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
    while (waitpid(child, &outcome.status, 0) < 0 && errno == EINTR) {
    }
    return outcome;
}

class LimitedResources : public ::testing::Test {
protected:
    void SetUp() override { folder_.writeFile("list.qrl", testing::oneWordList); }

    testing::TemporaryDirectory folder_;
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
        const Outcome outcome = runWithLimit(folder_.path(), RLIMIT_AS, limit);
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
        {5, 0, "Error 67 at pgm-ctr: 14"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runWithLimit(folder_.path(), RLIMIT_NOFILE, c.files);
        ASSERT_TRUE(WIFEXITED(outcome.status)) << "wait status " << outcome.status;
        EXPECT_EQ(WEXITSTATUS(outcome.status), c.status) << c.files << " files";
        EXPECT_NE(outcome.output.find(c.output), std::string::npos)
            << c.files << " files: " << outcome.output;
    }
}

}  // namespace
}  // namespace quirlane
