#pragma once

#include <sys/types.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace quirlane::testing {

// What /proc/<pid>/stat says of a process: its state (T when stopped, Z once it has ended and
// waits for its parent to take its status) and its parent's number.
struct ProcessStatus {
    char state = 0;
    pid_t parent = 0;
};

// The status of process `pid`; nothing once it is gone. The fields are read after the
// parenthesised command name, which may hold spaces and parentheses of its own.
inline std::optional<ProcessStatus> processStatus(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    ProcessStatus status;
    long parent = 0;
    if (std::sscanf(stat.c_str() + nameEnd + 1, " %c %ld", &status.state, &parent) != 2) {
        return std::nullopt;
    }
    status.parent = static_cast<pid_t>(parent);
    return status;
}

}  // namespace quirlane::testing
