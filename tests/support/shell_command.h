#pragma once

#include <stdio.h>

#include <filesystem>
#include <string>

namespace quirlane::testing {

struct CommandResult {
    int status = -1;     // the wait status, -1 when the command could not be started
    std::string output;  // standard output and standard error together
};

// Runs `command` in the shell and gathers what it writes.
inline CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    result.status = pclose(pipe);
    return result;
}

// Whether the command ran and ended with status 0.
inline bool succeeded(const CommandResult& result) {
    return result.status == 0;
}

// A path as one word of a shell command; the tests' paths hold no single quote.
inline std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace quirlane::testing
