#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include "support/file_bytes.h"

namespace quirlane {
namespace {

namespace fs = std::filesystem;

const fs::path sourceDir = QUIRLANE_SOURCE_DIR;

// Every whole number in `text`.
std::set<int> numbersIn(const std::string& text) {
    static const std::regex number(R"(\b\d+\b)");
    std::set<int> numbers;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), number);
         match != std::sregex_iterator(); ++match) {
        numbers.insert(std::stoi(match->str()));
    }
    return numbers;
}

// The numbers the program gives its steps, as the error report shows them after "at pgm-ctr:".
std::set<int> errorPositions() {
    const std::string header = testing::fileBytes(sourceDir / "src/console/error_position.h");
    static const std::regex enumerator(R"(\b[a-z]\w* = (\d+),)");
    std::set<int> positions;
    for (auto match = std::sregex_iterator(header.begin(), header.end(), enumerator);
         match != std::sregex_iterator(); ++match) {
        positions.insert(std::stoi((*match)[1].str()));
    }
    return positions;
}

// The text from the line that starts with `heading` up to the next line that starts with one of
// `nextHeadings`.
std::string section(const std::string& text, const std::string& heading,
                    const std::regex& nextHeading) {
    const std::size_t start = text.find("\n" + heading);
    if (start == std::string::npos) {
        ADD_FAILURE() << "no section " << heading;
        return {};
    }
    const std::size_t body = text.find('\n', start + 1);
    std::smatch next;
    const std::string rest = text.substr(body);
    return std::regex_search(rest, next, nextHeading) ? rest.substr(0, next.position()) : rest;
}

struct Documentation {
    const char* file;
    const char* heading;
    const char* nextHeading;
};

void PrintTo(const Documentation& documentation, std::ostream* out) {
    *out << documentation.file;
}

class DocumentedErrorPositions : public ::testing::TestWithParam<Documentation> {};

// A player looks the step of an error report up there: every step is listed, and no number that
// the program does not give.
TEST_P(DocumentedErrorPositions, AreExactlyTheProgramsSteps) {
    const Documentation& documentation = GetParam();
    const std::string text = testing::fileBytes(sourceDir / documentation.file);
    const std::string steps =
        section(text, documentation.heading, std::regex(documentation.nextHeading));
    EXPECT_EQ(numbersIn(steps), errorPositions());
}

INSTANTIATE_TEST_SUITE_P(
    ReadmeAndManPage, DocumentedErrorPositions,
    ::testing::Values(Documentation{"README.md", "### The step numbers", "\n#"},
                      Documentation{"man/quirlane.6", ".SS Steps", "\n\\.S[HS] "}),
    [](const ::testing::TestParamInfo<Documentation>& info) {
        return info.index == 0 ? std::string("Readme") : std::string("ManPage");
    });

}  // namespace
}  // namespace quirlane
