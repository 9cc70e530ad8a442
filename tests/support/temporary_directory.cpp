#include "support/temporary_directory.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace quirlane::testing {

namespace {

// A name no other test is likely to take at the same time: the folder is made only where none
// stands, so that a name already taken is drawn again.
std::string drawnName(std::mt19937_64& draw) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<std::size_t> digit(0, sizeof digits - 2);
    std::string name = "quirlane-test-";
    for (int i = 0; i < 12; ++i) {
        name.push_back(digits[digit(draw)]);
    }
    return name;
}

}  // namespace

TemporaryDirectory::TemporaryDirectory() {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    std::mt19937_64 draw{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = temporary / drawnName(draw);
        if (std::filesystem::create_directory(candidate)) {
            // Only its owner may look in, as with mkdtemp.
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace);
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no free name for a temporary folder in " + temporary.string());
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;  // a test must not fail for a left-over temporary file
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryDirectory::writeFile(std::string_view name,
                                                    std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // This catches a failed open as well, since writing to an unopened stream puts it in a failed
    // state.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

}  // namespace quirlane::testing
