#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "support/file_bytes.h"
#include "support/french_locale.h"
#include "support/game_in_terminal.h"
#include "support/preset_build.h"
#include "support/shell_command.h"
#include "support/temporary_directory.h"
#include "support/too_little_memory.h"
#include "support/won_game.h"
#include "support/word_lists.h"
#include "version.h"

namespace quirlane {
namespace {

using testing::CommandResult;
using testing::fileBytes;
using testing::quoted;
using testing::runCommand;
using testing::succeeded;
namespace fs = std::filesystem;

const fs::path sourceDir = QUIRLANE_SOURCE_DIR;

// The first line a command wrote.
std::string firstLine(const std::string& output) {
    return output.substr(0, output.find('\n'));
}

// What the game in the unpacked folder `top` answers to --help under the locale `locale`, the
// tests' French locale reachable.
std::string helpOf(const fs::path& top, const std::string& locale) {
    return runCommand("env LC_ALL= LC_MESSAGES= LC_CTYPE= LANGUAGE= LANG=" + locale +
                      " LOCPATH=" + quoted(testing::frenchLocaleFolder()) + " " +
                      quoted(top / "bin/quirlane") + " --help")
        .output;
}

// The archive, made once for every test below as README says, in a folder of the build tree
// emptied first: the portable preset configures it, and it is built, packed and unpacked.
class PortableArchive : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path build = QUIRLANE_PORTABLE_BUILD;
        fs::remove_all(build);
        const testing::PresetBuild made =
            testing::buildAndPack(QUIRLANE_CMAKE, QUIRLANE_CPACK, sourceDir, "portable", build);
        buildOutput = made.output;
        if (!made.failure.empty()) {
            buildFailure = made.failure;
            return;
        }
        folderName = "quirlane-" + std::string(version) + "-linux-" +
                     firstLine(runCommand("uname -m").output);
        for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
            if (entry.path().string().ends_with(".tar.gz")) {
                archives.insert(entry.path().filename().string());
            }
        }
        archive = build / (folderName + ".tar.gz");
        work = std::make_unique<testing::TemporaryDirectory>();
        unpacked = work->path() / "unpacked";
        fs::create_directory(unpacked);
        buildFailure = unpackInto(unpacked);
    }

    static void TearDownTestSuite() { work.reset(); }

    void SetUp() override { ASSERT_TRUE(buildFailure.empty()) << buildFailure; }

    // Unpacks the archive into `folder` as a player does; what tar said when it failed.
    static std::string unpackInto(const fs::path& folder) {
        const CommandResult result = runCommand("cd " + quoted(folder) + " && " +
                                                quoted(QUIRLANE_TAR) + " xzf " + quoted(archive));
        return succeeded(result) ? "" : "tar xzf\n" + result.output;
    }

    static inline std::unique_ptr<testing::TemporaryDirectory> work;
    static inline std::string buildFailure;
    static inline std::string buildOutput;         // what the configure, the build and CPack said
    static inline std::string folderName;          // the archive's one folder, and its name
    static inline std::set<std::string> archives;  // the names of the archives made
    static inline fs::path archive;
    static inline fs::path unpacked;  // where the archive was unpacked
};

TEST_F(PortableArchive, IsNamedAfterTheGameItsVersionAndTheMachine) {
    EXPECT_EQ(archives, std::set<std::string>{folderName + ".tar.gz"});
}

// Linking the C library statically, glibc warns of every function that would need the system's
// own libraries at run time (getpwnam and the like, through NSS); the game calls none.
TEST_F(PortableArchive, BuildsWithoutAWarning) {
    EXPECT_EQ(buildOutput.find("warning"), std::string::npos) << buildOutput;
    EXPECT_EQ(buildOutput.find("Warning"), std::string::npos) << buildOutput;
}

// One folder, with the game, the installation's share/ and the guides at its top, and nothing
// else: no icon, which no menu entry names.
TEST_F(PortableArchive, HoldsOneFolderWithTheGameItsDataAndItsGuides) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(unpacked)) {
        if (!entry.is_directory()) {
            files.insert(fs::relative(entry.path(), unpacked).string());
        }
    }
    const std::set<std::string> shipped = {
        "bin/quirlane",
        "share/quirlane/list.qrl",
        "share/man/man6/quirlane.6",
        "share/man/fr/man6/quirlane.6",
        "share/locale/fr/LC_MESSAGES/quirlane.mo",
        "README.md",
        "LISEZMOI.md",
        "LICENSE",
    };
    std::set<std::string> expected;
    for (const std::string& file : shipped) {
        expected.insert(folderName + "/" + file);
    }
    EXPECT_EQ(files, expected);

    const fs::path top = unpacked / folderName;
    const struct {
        const char* unpacked;
        fs::path original;
    } copies[] = {
        {"share/quirlane/list.qrl", sourceDir / "data/list.qrl"},
        {"share/man/man6/quirlane.6", sourceDir / "man/quirlane.6"},
        {"share/man/fr/man6/quirlane.6", sourceDir / "man/fr/quirlane.6"},
        {"share/locale/fr/LC_MESSAGES/quirlane.mo",
         fs::path(QUIRLANE_PORTABLE_BUILD) / "po/fr/LC_MESSAGES/quirlane.mo"},
        {"README.md", sourceDir / "README.md"},
        {"LISEZMOI.md", sourceDir / "LISEZMOI.md"},
        {"LICENSE", sourceDir / "LICENSE"},
    };
    for (const auto& copy : copies) {
        EXPECT_EQ(fileBytes(top / copy.unpacked), fileBytes(copy.original)) << copy.unpacked;
    }
    EXPECT_EQ(fs::status(top / "bin/quirlane").permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec);
}

// It needs nothing of the system it is unpacked on: no loader, no library, and no symbols.
TEST_F(PortableArchive, ShipsAStrippedStaticProgram) {
    const fs::path program = unpacked / folderName / "bin/quirlane";
    const struct {
        const char* option;
        const char* present;  // what shows that readelf read the program
        const char* absent;
    } cases[] = {
        {"-l", " LOAD ", " INTERP "},
        {"-d", "There is no dynamic section", "(NEEDED)"},
        {"-S", " .text ", " .symtab "},
        {"-S", " .text ", " .debug_"},
    };
    for (const auto& c : cases) {
        const CommandResult read =
            runCommand(quoted(QUIRLANE_READELF) + " -W " + c.option + " " + quoted(program));
        ASSERT_TRUE(succeeded(read)) << read.output;
        EXPECT_NE(read.output.find(c.present), std::string::npos) << c.option << read.output;
        EXPECT_EQ(read.output.find(c.absent), std::string::npos) << c.option << read.output;
    }
}

// Started from a folder with no list of its own, the game in the unpacked folder `top` plays the
// list unpacked with it, ../share/quirlane/list.qrl from its own folder, and names it in its help.
void playsItsOwnList(const fs::path& top) {
    SCOPED_TRACE(top.string());
    testing::GameInTerminal game;
    const std::optional<std::string> secretWord =
        testing::playAGameWonWithTheGivenWord(game, top / "bin/quirlane");
    ASSERT_TRUE(secretWord.has_value());
    EXPECT_TRUE(testing::isAWordOf(fileBytes(sourceDir / "data/list.qrl"), *secretWord))
        << *secretWord << " is not a word of the list";
    const std::string help = helpOf(top, "C");
    EXPECT_NE(help.find("\n  " + (fs::canonical(top) / "share/quirlane/list.qrl").string() +
                        ", the list installed with the game\n"),
              std::string::npos)
        << help;
}

// Where the archive was unpacked, and again once its folder has been moved elsewhere.
TEST_F(PortableArchive, PlaysItsOwnListWhereverItsFolderIsMoved) {
    const testing::TemporaryDirectory first;
    const testing::TemporaryDirectory second;
    ASSERT_EQ(unpackInto(first.path()), "");
    playsItsOwnList(first.path() / folderName);
    const fs::path moved = second.path() / "games" / "quirlane moved";
    fs::create_directories(moved.parent_path());
    fs::rename(first.path() / folderName, moved);
    playsItsOwnList(moved);
}

TEST_F(PortableArchive, HelpsInFrenchUnderAFrenchLocale) {
    const fs::path top = unpacked / folderName;
    const std::string help = helpOf(top, "fr_FR.UTF-8");
    EXPECT_TRUE(help.starts_with("Utilisation\u00a0: quirlane [--help | --version]\n")) << help;
    EXPECT_NE(help.find("\n  " + (fs::canonical(top) / "share/quirlane/list.qrl").string() +
                        ", la liste installée avec le jeu\n"),
              std::string::npos)
        << help;
}

// tests/e2e/resource_limits_test.cpp runs the same check on the build's dynamically linked game.
TEST_F(PortableArchive, TooLittleMemoryIsAFailureWithAMessageNeverAnAbort) {
    testing::GameInTerminal game;
    game.writeList(testing::oneWordList);
    testing::expectTooLittleMemoryNeverAborts(game, unpacked / folderName / "bin/quirlane",
                                              testing::Linking::statically);
}

}  // namespace
}  // namespace quirlane
