#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include "platform/posix_file.h"
#include "support/file_bytes.h"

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

// A document's table of error reports, and its sentence that lists the numbers never reported.
struct Document {
    const char* name;
    const char* file;
    const char* tableRow;       // group 1: the error number of a row
    const char* neverReported;  // group 1: the numbers the sentence lists
};

void PrintTo(const Document& document, std::ostream* out) {
    *out << document.file;
}

class DocumentedErrorNumbers : public ::testing::TestWithParam<Document> {
protected:
    const std::string text = testing::fileBytes(sourceDir / GetParam().file);
    const std::set<int> inTable = numbersMatched(text, std::regex(GetParam().tableRow));

    std::set<int> neverReported() const {
        std::smatch sentence;
        if (!std::regex_search(text, sentence, std::regex(GetParam().neverReported))) {
            ADD_FAILURE() << GetParam().file << " has no sentence of the numbers never reported";
            return {};
        }
        return numbersMatched(sentence[1].str(), std::regex(R"((\d+))"));
    }
};

// A failure of stat, open, fstat or pread on the list, as the system can give it for a regular
// file or the way to it, is told as a report the player can look up.
TEST_P(DocumentedErrorNumbers, EveryNumberAFailingListGivesHasARow) {
    const std::set<int> never = neverReported();
    for (const int errnoValue : {ENOENT, ENOTDIR, ELOOP, ENAMETOOLONG, EACCES, EPERM, EISDIR,
                                 EMFILE, ENFILE, ENOMEM, EIO, EOVERFLOW, EFBIG, EAGAIN, ESTALE}) {
        const int number = static_cast<int>(platform::errorNumberFor(errnoValue));
        EXPECT_TRUE(inTable.contains(number)) << GetParam().file << " has no row for error "
                                              << number << " (errno " << errnoValue << ")";
        EXPECT_FALSE(never.contains(number)) << GetParam().file << " says that error " << number
                                             << " (errno " << errnoValue << ") is never reported";
    }
}

// Every error number of the program is either in the table or said never to be reported, not
// both, and the document names no other.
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

// clang-format off
const Document documents[] = {
    {"Readme", "README.md", R"(\n\| `Error (\d+) at pgm-ctr)",
     R"(The other error numbers \(([^)]*)\) are\s+never\s+reported)"},
    {"FrenchGuide", "LISEZMOI.md", R"(\n\| `Error (\d+) at pgm-ctr)",
     R"(Les autres numéros d'erreur \(([^)]*)\) ne\s+sont\s+jamais\s+signalés)"},
    {"ManPage", "man/quirlane.6", R"(\n\.TP\n\.B "Error (\d+) at pgm\\-ctr)",
     R"(Error numbers ([\d, and]+) are\s+never\s+reported)"},
    {"FrenchManPage", "man/fr/quirlane.6", R"(\n\.TP\n\.B "Error (\d+) at pgm\\-ctr)",
     R"(Les num\\\['e\]ros d'erreur ([\d, et]+) ne\s+sont\s+jamais)"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(GuidesAndManPages, DocumentedErrorNumbers, ::testing::ValuesIn(documents),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane
