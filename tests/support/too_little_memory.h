#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/game_in_terminal.h"
#include "support/limited_run.h"

namespace quirlane::testing {

// How a game was linked, which decides what the system does when it cannot start it.
enum class Linking {
    // The kernel maps the program and the dynamic loader, which maps the libraries and exits
    // with status 127 when it cannot. The game's own code makes the first allocation: some
    // limits let it start and leave it too little, and it fails with its message.
    dynamic,
    // The kernel maps the program alone, and kills it with SIGSEGV when it cannot. glibc's
    // start-up then makes the first allocation, before main, and exits with status 127 or dies
    // of SIGSEGV, with nothing written, when that fails. Once it has its heap, all the game needs
    // fits in it.
    statically,
};

// How a program of wait status `status` ended, in words.
inline std::string howItEnded(int status) {
    if (WIFEXITED(status)) {
        return "exit status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "killed by " + std::string(strsignal(WTERMSIG(status)));
    }
    return "wait status " + std::to_string(status);
}

// Runs `program` under address-space limits from 1 MiB to 16 MiB, 16 KiB apart, which take in the
// least memory either a dynamically or a statically linked game starts in. With too little, the
// system refuses to start it, as `linking` says it does; with enough, the game plays, or fails
// with a "quirlane: " message and status 1; it never aborts or dies of a signal. Every refusal
// comes below every limit the game's own code ran under.
inline void expectTooLittleMemoryNeverAborts(GameInTerminal& game,
                                             const std::filesystem::path& program,
                                             Linking linking) {
    bool refused = false;
    bool failed = false;
    bool played = false;
    for (rlim_t limit = 1 << 20; limit <= 16 << 20; limit += 16 << 10) {
        const LimitedRun run = runUnderLimit(game, program, RLIMIT_AS, limit);
        const std::string told =
            "limit " + std::to_string(limit) + ": " + howItEnded(run.status) + "\n" + run.output;
        if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) {
            played = true;
            continue;
        }
        if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) {
            ASSERT_TRUE(run.output.starts_with("quirlane: ")) << told;
            failed = true;
            continue;
        }
        ASSERT_FALSE(failed || played) << "the game's own code ran under less memory\n" << told;
        if (WIFEXITED(run.status)) {
            ASSERT_EQ(WEXITSTATUS(run.status), 127) << told;
        } else {
            ASSERT_TRUE(linking == Linking::statically && WIFSIGNALED(run.status) &&
                        WTERMSIG(run.status) == SIGSEGV && run.output.empty())
                << told;
        }
        refused = true;
    }
    EXPECT_TRUE(refused) << "every limit let the program start: the bounds miss the least memory "
                            "it starts in";
    EXPECT_TRUE(played) << "no limit let the game play";
    if (linking == Linking::dynamic) {
        EXPECT_TRUE(failed) << "no limit made the game fail: the bounds miss the interesting range";
    }
}

}  // namespace quirlane::testing
