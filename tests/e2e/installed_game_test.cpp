#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "support/file_bytes.h"
#include "support/game_in_terminal.h"
#include "support/shell_command.h"
#include "support/temporary_directory.h"
#include "support/virtual_terminal.h"
#include "support/won_game.h"

namespace quirlane {
namespace {

using testing::fileBytes;
using testing::isAWordOf;
using testing::quoted;
using testing::runCommand;
using testing::TemporaryDirectory;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path shippedList = fs::path(QUIRLANE_SOURCE_DIR) / "data/list.qrl";

// What a player does after building: README's `cmake --install` into a prefix of their own. The
// game starts in a folder of its own.
class InstalledGame : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void SetUp() override {
        const testing::CommandResult install =
            runCommand(quoted(QUIRLANE_CMAKE) + " --install " + quoted(QUIRLANE_BUILD_DIR) +
                       " --prefix " + quoted(prefix.path()) + " --strip");
        ASSERT_EQ(install.status, 0) << install.output;
    }

    TemporaryDirectory prefix;
    const fs::path binary = prefix.path() / "bin/quirlane";
    const fs::path installedList = prefix.path() / "share/quirlane/list.qrl";
};

TEST_F(InstalledGame, PlaysAWholeGameFromAFolderHoldingACopyOfTheInstalledList) {
    EXPECT_EQ(fileBytes(installedList), fileBytes(shippedList));
    EXPECT_EQ(fileBytes(prefix.path() / "share/man/man6/quirlane.6"),
              fileBytes(fs::path(QUIRLANE_SOURCE_DIR) / "man/quirlane.6"));
    EXPECT_TRUE(fs::is_regular_file(prefix.path() / "share/doc/quirlane/LICENSE"));
    EXPECT_EQ(fileBytes(prefix.path() / "share/icons/hicolor/scalable/apps/quirlane.svg"),
              fileBytes(fs::path(QUIRLANE_SOURCE_DIR) / "data/quirlane.svg"));

    fs::copy_file(installedList, listPath());
    const std::optional<std::string> secretWord =
        testing::playAGameWonWithTheGivenWord(*this, binary);
    ASSERT_TRUE(secretWord.has_value());
    EXPECT_TRUE(isAWordOf(fileBytes(installedList), *secretWord))
        << *secretWord << " is not a word of the list";
}

// Started anywhere, the installed game finds the list installed with it.
TEST_F(InstalledGame, PlaysFromAnEmptyFolderWithTheInstalledList) {
    const std::optional<std::string> secretWord =
        testing::playAGameWonWithTheGivenWord(*this, binary);
    ASSERT_TRUE(secretWord.has_value());
    EXPECT_TRUE(isAWordOf(fileBytes(shippedList), *secretWord))
        << *secretWord << " is not a word of the installed list";
}

// The help names the file the installed game falls back on, wherever it was installed.
TEST_F(InstalledGame, HelpNamesTheInstalledList) {
    testing::StartOptions options;
    options.arguments = {"--help"};
    start(binary, options);
    ASSERT_TRUE(endsWithStatus(0));
    const std::string help = readUntilQuiet(50ms);
    const std::string line = "  " + installedList.string() + ", the list installed with the game";
    EXPECT_NE(help.find(line), std::string::npos) << help;
}

// A list in the folder the game is started in is played rather than the installed one, under
// either spelling of its name.
class InstalledGameBesideALocalList : public InstalledGame,
                                      public ::testing::WithParamInterface<const char*> {};

TEST_P(InstalledGameBesideALocalList, PlaysTheLocalList) {
    // "zquirl" is no word of the shipped list: only the local list gives it.
    ASSERT_FALSE(isAWordOf(fileBytes(shippedList), "zquirl"));
    writeList(" header\r\n zquirl\r\n", GetParam());
    EXPECT_EQ(testing::playAGameWonWithTheGivenWord(*this, binary), "zquirl");
}

INSTANTIATE_TEST_SUITE_P(Spellings, InstalledGameBesideALocalList,
                         ::testing::Values("list.qrl", "LIST.QRL"), [](const auto& testInfo) {
                             return std::string(testInfo.param) == "list.qrl" ? "LowerCase"
                                                                              : "Capitals";
                         });

// What the folder the game starts in holds, and what becomes of the installed list.
struct ReportCase {
    const char* name;
    const char* localName;                 // nullptr: the folder is empty
    std::optional<std::string> localList;  // nothing: a folder of that name
    enum class Installed { kept, removed, replacedByAFolder } installed;
    const char* report;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

class InstalledGameReport : public InstalledGame,
                            public ::testing::WithParamInterface<ReportCase> {};

// A local list that exists keeps its own report, however broken it is, even a folder that cannot
// be read at all: the installed list is only for a folder that has none.
TEST_P(InstalledGameReport, EndsWithTheReportOfTheListItFound) {
    const ReportCase& c = GetParam();
    if (c.localName != nullptr) {
        if (c.localList) {
            writeList(*c.localList, c.localName);
        } else {
            fs::create_directory(listPath(c.localName));
        }
    }
    if (c.installed != ReportCase::Installed::kept) {
        fs::remove(installedList);
    }
    if (c.installed == ReportCase::Installed::replacedByAFolder) {
        fs::create_directory(installedList);
    }

    start(binary);
    ASSERT_TRUE(endsWithStatus(0));
    readUntilQuiet();
    // The report comes below the row the cursor started on, as under a shell's command line.
    const std::u32string report = testing::utf32(c.report);
    EXPECT_EQ(screen().rowText(2, 1, static_cast<int>(report.size())), report);
}

using Installed = ReportCase::Installed;

const ReportCase reportCases[] = {
    {"LocalListWithLfLineEnds", "list.qrl", " header\n maison\n mouton\n", Installed::kept,
     "Error 62 at pgm-ctr: 43"},
    {"LocalListEmpty", "list.qrl", "", Installed::kept, "Error 62 at pgm-ctr: 25"},
    {"LocalListIsAFolder", "list.qrl", std::nullopt, Installed::kept, "Error 75 at pgm-ctr: 14"},
    {"LocalListInCapitalsIsAFolder", "LIST.QRL", std::nullopt, Installed::kept,
     "Error 75 at pgm-ctr: 14"},
    {"NoListAnywhere", nullptr, std::nullopt, Installed::removed, "Error 53 at pgm-ctr: 14"},
    {"InstalledListIsAFolder", nullptr, std::nullopt, Installed::replacedByAFolder,
     "Error 75 at pgm-ctr: 15"},
};

INSTANTIATE_TEST_SUITE_P(Cases, InstalledGameReport, ::testing::ValuesIn(reportCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A game that was never installed, in the build folder or copied anywhere, has no installed list
// to fall back on.
TEST(UninstalledGame, StartedFromAnEmptyFolderReportsThatThereIsNoList) {
    const TemporaryDirectory elsewhere;
    const fs::path copy = elsewhere.path() / "quirlane";
    fs::copy_file(testing::builtGame(), copy);
    for (const fs::path& binary : {testing::builtGame(), copy}) {
        testing::GameInTerminal game;
        game.start(binary);
        ASSERT_TRUE(game.waitForExit().has_value()) << binary << " did not end";
        game.readUntilQuiet();
        EXPECT_EQ(game.screen().rowText(2, 1, 23), U"Error 53 at pgm-ctr: 14") << binary;
    }
}

}  // namespace
}  // namespace quirlane
