#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "support/shell_command.h"

namespace quirlane::testing {

// What configuring, building and packing one of the project's presets gave.
struct PresetBuild {
    std::string failure;  // the command that failed and what it said; empty when all succeeded
    std::string output;   // what the configure, the build and CPack said
};

// Configures the sources of `source` with `preset` in the folder `build`, builds them on every
// processor and packs them with CPack, as README says, with the given `cmake` and `cpack`.
inline PresetBuild buildAndPack(const std::filesystem::path& cmake,
                                const std::filesystem::path& cpack,
                                const std::filesystem::path& source, const std::string& preset,
                                const std::filesystem::path& build) {
    const std::string jobs = std::to_string(std::max(1u, std::thread::hardware_concurrency()));
    PresetBuild made;
    for (const std::string& command : {
             quoted(cmake) + " -S " + quoted(source) + " --preset " + preset + " -B " +
                 quoted(build),
             quoted(cmake) + " --build " + quoted(build) + " -j " + jobs,
             "cd " + quoted(build) + " && " + quoted(cpack) + " --config CPackConfig.cmake",
         }) {
        const CommandResult result = runCommand(command);
        if (!succeeded(result)) {
            made.failure = command + "\n" + result.output;
            break;
        }
        made.output += result.output;
    }
    return made;
}

}  // namespace quirlane::testing
