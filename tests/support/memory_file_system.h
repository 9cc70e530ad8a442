#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "console/error_number.h"
#include "console/file_system.h"

namespace quirlane::testing {

// A file system holding one file in memory, which can misbehave as real ones do: reads that
// stop short, a medium that fails from some offset on, a file system that throws.
class MemoryFileSystem final : public console::FileSystem {
public:
    MemoryFileSystem(std::string fileName, std::string fileContents)
        : name(std::move(fileName)), contents(std::move(fileContents)) {}

    std::variant<std::unique_ptr<console::InputFile>, console::ErrorNumber> openForReading(
        const std::string& openedName) override {
        if (throwOnOpen) {
            throw std::runtime_error("the file system gave way");
        }
        if (openedName != name) {
            return console::ErrorNumber::fileNotFound;
        }
        return std::make_unique<File>(*this);
    }

    std::string name;
    std::string contents;
    // The most bytes one read gives: the reader must not take a short read for the end, nor
    // lose a line end split across two reads.
    std::size_t readLimit = std::numeric_limits<std::size_t>::max();
    // Reads from this offset on fail as a damaged medium does, or with another number the file
    // system maps its failure to.
    std::uint64_t failFrom = std::numeric_limits<std::uint64_t>::max();
    console::ErrorNumber readFailure = console::ErrorNumber::mediumError;
    bool throwOnOpen = false;

private:
    class File final : public console::InputFile {
    public:
        explicit File(const MemoryFileSystem& files) : files_(files) {}

        std::variant<std::size_t, console::ErrorNumber> readAt(
            std::uint64_t offset, std::span<std::uint8_t> into) override {
            if (offset >= files_.failFrom) {
                return files_.readFailure;
            }
            const std::string& bytes = files_.contents;
            if (offset >= bytes.size()) {
                return std::size_t{0};
            }
            const std::size_t count = std::min(
                {into.size(), files_.readLimit, bytes.size() - static_cast<std::size_t>(offset)});
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, into.begin());
            return count;
        }

    private:
        const MemoryFileSystem& files_;
    };
};

}  // namespace quirlane::testing
