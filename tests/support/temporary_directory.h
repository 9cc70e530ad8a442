#pragma once

#include <filesystem>
#include <string_view>

namespace quirlane::testing {

// A fresh, empty directory that is removed with everything in it when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file of exactly these bytes in the directory and returns its path.
    std::filesystem::path writeFile(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace quirlane::testing
