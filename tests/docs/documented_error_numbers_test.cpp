#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include "posix/posix_file.h"
#include "support/file_bytes.h"
#include "wincon/windows_errors.h"

namespace quirlane {
namespace {

namespace fs = std::filesystem;

const fs::path sourceDir = QUIRLANE_SOURCE_DIR;

// Every number that group 1 of `pattern` matches in `text`.
std::set<int> numbersMatched(const std::string& text, const std::regex& pattern) {
    std::set<int> numbers;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
         match != std::sregex_iterator(); ++match) {
        numbers.insert(std::stoi((*match)[1].str()));
    }
    return numbers;
}

// The error numbers the program has.
std::set<int> errorNumbers() {
    static const std::regex enumerator(R"(\b[a-z]\w* = (\d+),)");
    return numbersMatched(testing::fileBytes(sourceDir / "src/console/error_number.h"), enumerator);
}

// The error numbers that CONTRIBUTING.md says are never reported: the one list of them, which
// every document's table of reports leaves out.
std::set<int> neverReported() {
    static const std::regex sentence(
        R"(The other error numbers \(([^)]*)\) are\s+never\s+reported)");
    const std::string text = testing::fileBytes(sourceDir / "CONTRIBUTING.md");
    std::smatch found;
    if (!std::regex_search(text, found, sentence)) {
        ADD_FAILURE() << "CONTRIBUTING.md has no sentence of the numbers never reported";
        return {};
    }
    return numbersMatched(found[1].str(), std::regex(R"((\d+))"));
}

// A document with a table of error reports.
struct Document {
    const char* name;
    const char* file;
    const char* tableRow;  // group 1: the error number of a row
};

void PrintTo(const Document& document, std::ostream* out) {
    *out << document.file;
}

class DocumentedErrorNumbers : public ::testing::TestWithParam<Document> {
protected:
    const std::string text = testing::fileBytes(sourceDir / GetParam().file);
    const std::set<int> inTable = numbersMatched(text, std::regex(GetParam().tableRow));
};

// A failure of stat, open, fstat or pread on the list, as the system can give it for a regular
// file or the way to it, is told as a report the player can look up.
TEST_P(DocumentedErrorNumbers, EveryNumberAFailingListGivesHasARow) {
    const std::set<int> never = neverReported();
    for (const int errnoValue : {ENOENT, ENOTDIR, ELOOP, ENAMETOOLONG, EACCES, EPERM, EISDIR,
                                 EMFILE, ENFILE, ENOMEM, EIO, EOVERFLOW, EFBIG, EAGAIN, ESTALE}) {
        const int number = static_cast<int>(posix::errorNumberFor(errnoValue));
        EXPECT_TRUE(inTable.contains(number)) << GetParam().file << " has no row for error "
                                              << number << " (errno " << errnoValue << ")";
        EXPECT_FALSE(never.contains(number)) << "CONTRIBUTING.md says that error " << number
                                             << " (errno " << errnoValue << ") is never reported";
    }
}

// The same on Windows, from its error codes for a failing CreateFileW or ReadFile on the list: a
// file locked by another program is a report of its own there.
TEST_P(DocumentedErrorNumbers, EveryNumberAFailingListGivesOnWindowsHasARow) {
    namespace error = wincon::windowsError;
    const std::set<int> never = neverReported();
    for (const std::uint32_t code :
         {error::fileNotFound, error::pathNotFound, error::tooManyOpenFiles, error::accessDenied,
          error::notEnoughMemory, error::outOfMemory, error::notReady, error::crc, error::readFault,
          error::sharingViolation, error::lockViolation, error::badNetPath, error::filenameTooLong,
          error::notADirectory}) {
        const int number = static_cast<int>(wincon::errorNumberForWindowsError(code));
        EXPECT_TRUE(inTable.contains(number)) << GetParam().file << " has no row for error "
                                              << number << " (Windows error " << code << ")";
        EXPECT_FALSE(never.contains(number)) << "CONTRIBUTING.md says that error " << number
                                             << " (Windows error " << code << ") is never reported";
    }
}

// Every error number of the program is either in the document's table or in CONTRIBUTING.md's
// list of those never reported, not both, and neither names another.
TEST_P(DocumentedErrorNumbers, EveryOtherNumberIsSaidNeverToBeReported) {
    const std::set<int> never = neverReported();
    std::set<int> documented = inTable;
    for (const int number : never) {
        EXPECT_FALSE(inTable.contains(number))
            << GetParam().file << " has a row for error " << number << ", never reported";
        documented.insert(number);
    }
    EXPECT_EQ(documented, errorNumbers()) << GetParam().file;
}

const Document documents[] = {
    {"Readme", "README.md", R"(\n\| `Error (\d+) at pgm-ctr)"},
    {"FrenchGuide", "LISEZMOI.md", R"(\n\| `Error (\d+) at pgm-ctr)"},
    {"ManPage", "man/quirlane.6", R"(\n\.TP\n\.B "Error (\d+) at pgm\\-ctr)"},
    {"FrenchManPage", "man/fr/quirlane.6", R"(\n\.TP\n\.B "Error (\d+) at pgm\\-ctr)"},
};

INSTANTIATE_TEST_SUITE_P(GuidesAndManPages, DocumentedErrorNumbers, ::testing::ValuesIn(documents),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane
