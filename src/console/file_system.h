#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>

#include "console/error_number.h"

namespace quirlane::console {

// A file open for reading. A failure comes back as the error number the file system's failure
// maps to, so that the reader raises it at its own step.
class InputFile {
public:
    virtual ~InputFile() = default;

    // Reads up to `into.size()` bytes from `offset`: the number of bytes read, 0 at the end.
    virtual std::variant<std::size_t, ErrorNumber> readAt(std::uint64_t offset,
                                                          std::span<std::uint8_t> into) = 0;
};

// The file system, as far as the program uses it: regular files opened for reading by a name
// relative to the file system's folder, the current directory or, for the files installed with
// the program, the folder they were installed in. The file closes when its object goes.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual std::variant<std::unique_ptr<InputFile>, ErrorNumber> openForReading(
        const std::string& name) = 0;
};

}  // namespace quirlane::console
