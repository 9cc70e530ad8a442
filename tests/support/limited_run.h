#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/game_in_terminal.h"

namespace quirlane::testing {

// How a run under a resource limit ended.
struct LimitedRun {
    int status = 0;      // the wait status, -1 when the program did not end in time
    std::string output;  // standard output and standard error together
};

// Runs `program` in the folder of `game` under one resource limit, its input at its end at once
// and its output in a pipe, as a shell starts it after `ulimit`.
inline LimitedRun runUnderLimit(GameInTerminal& game, const std::filesystem::path& program,
                                int resource, rlim_t limit) {
    std::array<int, 2> output{};
    if (pipe2(output.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    StartOptions options;
    options.inputFd = nothing;
    options.outputFd = output[1];
    options.errorFd = output[1];
    options.limits = {{resource, limit}};
    game.start(program, options);
    close(nothing);
    close(output[1]);
    LimitedRun run;
    std::array<char, 4096> bytes;
    for (ssize_t got; (got = read(output[0], bytes.data(), bytes.size())) != 0;) {
        if (got > 0) {
            run.output.append(bytes.data(), static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(output[0]);
    // The program has closed its output: it has ended, or is just ending.
    run.status = game.waitForExit().value_or(-1);
    return run;
}

}  // namespace quirlane::testing
