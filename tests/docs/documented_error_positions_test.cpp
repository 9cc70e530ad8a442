#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include "support/file_bytes.h"

namespace quirlane {
namespace {

namespace fs = std::filesystem;

const fs::path sourceDir = QUIRLANE_SOURCE_DIR;

// The steps no error report ever names, each with the reason. A player never sees them, so the
// documents leave them out; a new step goes either here or into CONTRIBUTING.md's table.
const std::map<int, const char*> stepsNoReportNames = {
    {0, "no step is known: the report ends after the error number"},
    {1, "every colour the game sets is one of its own, in range"},
    {2, "every place the game puts the cursor is on the screen"},
    {3, "the only number written, a count of letters, is always finite"},
    {11, "the list's name is the game's own, with no wildcard"},
    {12, "the list is the only file opened, once"},
    {21, "a line is read only from the open list"},
    {31, "the end is tested only on the open list"},
    {32, "the end test comes after a line has been read: its failure starts a new game"},
    {41, "storing line 1002 fails after lines have been read: it starts a new game"},
    {42, "the draw fetches only slots it has checked"},
    {44, "the six letters of the secret word always fit their table"},
    {45, "the count of letters in place fetches only the six letters"},
};

// The number that group `group` of `pattern` matches, at every match in `text`.
std::multiset<int> numbersMatched(const std::string& text, const std::regex& pattern,
                                  std::size_t group) {
    std::multiset<int> numbers;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
         match != std::sregex_iterator(); ++match) {
        numbers.insert(std::stoi((*match)[group].str()));
    }
    return numbers;
}

// The numbers the program gives its steps, each as often as it is given.
std::multiset<int> errorPositions() {
    static const std::regex enumerator(R"(\b[a-z]\w* = (\d+),)");
    return numbersMatched(testing::fileBytes(sourceDir / "src/console/error_position.h"),
                          enumerator, 1);
}

// The steps an error report can name after "at pgm-ctr:".
std::set<int> reportableSteps() {
    std::set<int> steps;
    for (const int position : errorPositions()) {
        if (!stepsNoReportNames.contains(position)) {
            steps.insert(position);
        }
    }
    return steps;
}

// The text after the line `heading` up to the next heading of any level.
std::string section(const std::string& text, const std::string& heading) {
    const std::size_t start = text.find("\n" + heading + "\n");
    if (start == std::string::npos) {
        ADD_FAILURE() << "no section " << heading;
        return {};
    }
    const std::size_t body = start + heading.size() + 2;
    const std::size_t next = text.find("\n#", body);
    return text.substr(body, next == std::string::npos ? std::string::npos : next - body);
}

// The first cell of every row of the Markdown tables in `text` that starts with a number.
std::multiset<int> numbersInFirstColumn(const std::string& text) {
    static const std::regex row(R"((^|\n)\| *(\d+) *\|)");
    return numbersMatched(text, row, 2);
}

TEST(DocumentedErrorPositions, EveryStepHasANumberOfItsOwn) {
    const std::multiset<int> positions = errorPositions();
    ASSERT_FALSE(positions.empty()) << "no step found in error_position.h";
    for (const int position : positions) {
        EXPECT_EQ(positions.count(position), 1u) << "steps share the number " << position;
    }
}

TEST(DocumentedErrorPositions, StepsLeftOutAreTheProgramsSteps) {
    const std::multiset<int> positions = errorPositions();
    for (const auto& [step, reason] : stepsNoReportNames) {
        EXPECT_TRUE(positions.contains(step))
            << "step " << step << " (" << reason << ") is no longer one of the program's steps";
    }
}

// Whoever reads a report's step looks it up in CONTRIBUTING.md's table: each step a report can
// name stands there once, and nothing else.
TEST(DocumentedErrorPositions, StepTableListsExactlyTheReportableSteps) {
    const std::multiset<int> listed = numbersInFirstColumn(
        section(testing::fileBytes(sourceDir / "CONTRIBUTING.md"), "## The step numbers"));
    const std::set<int> reportable = reportableSteps();
    EXPECT_EQ(listed, std::multiset<int>(reportable.begin(), reportable.end()));
}

struct Document {
    const char* name;
    const char* file;
    // How the document writes a report's "pgm-ctr:" (groff escapes its hyphen).
    const char* counter;
};

void PrintTo(const Document& document, std::ostream* out) {
    *out << document.file;
}

class QuotedReports : public ::testing::TestWithParam<Document> {};

// Every report a document quotes is one the game can write: its step is a reportable one.
TEST_P(QuotedReports, NameOnlyReportableSteps) {
    const Document& document = GetParam();
    const std::string text = testing::fileBytes(sourceDir / document.file);
    const std::regex report(std::string(R"(Error \d+ at )") + document.counter + R"(: (\d+))");
    const std::set<int> reportable = reportableSteps();
    int quoted = 0;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), report);
         match != std::sregex_iterator(); ++match, ++quoted) {
        EXPECT_TRUE(reportable.contains(std::stoi((*match)[1].str())))
            << document.file << " quotes \"" << match->str() << "\", a step no report names";
    }
    EXPECT_GT(quoted, 0) << document.file << " quotes no error report";
}

const Document guidesAndManPages[] = {
    {"Readme", "README.md", "pgm-ctr"},
    {"FrenchGuide", "LISEZMOI.md", "pgm-ctr"},
    {"ManPage", "man/quirlane.6", R"(pgm\\-ctr)"},
    {"FrenchManPage", "man/fr/quirlane.6", R"(pgm\\-ctr)"},
};

INSTANTIATE_TEST_SUITE_P(GuidesAndManPages, QuotedReports, ::testing::ValuesIn(guidesAndManPages),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane
