#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "support/file_bytes.h"
#include "support/game_in_terminal.h"
#include "support/preset_build.h"
#include "support/shell_command.h"
#include "support/temporary_directory.h"
#include "support/won_game.h"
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

// The package, built once for every test below as README says, but in a folder of its own: the
// package preset configures it, and it is built, packed and unpacked.
class DebianPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        work = std::make_unique<testing::TemporaryDirectory>();
        const fs::path build = work->path() / "build";
        buildFailure =
            testing::buildAndPack(QUIRLANE_CMAKE, QUIRLANE_CPACK, sourceDir, "package", build)
                .failure;
        if (!buildFailure.empty()) {
            return;
        }
        const std::string architecture =
            runCommand(quoted(QUIRLANE_DPKG) + " --print-architecture").output;
        expectedName = "quirlane_" + std::string(version) + "_" +
                       architecture.substr(0, architecture.find('\n')) + ".deb";
        for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
            if (entry.path().extension() == ".deb") {
                packages.insert(entry.path().filename().string());
            }
        }
        package = build / expectedName;
        root = work->path() / "root";
        const CommandResult unpacked =
            runCommand(quoted(QUIRLANE_DPKG_DEB) + " -x " + quoted(package) + " " + quoted(root));
        if (!succeeded(unpacked)) {
            buildFailure = "dpkg-deb -x\n" + unpacked.output;
        }
    }

    // The pointer is static, so without this the temporary folder's object would live until the
    // program ends.
    static void TearDownTestSuite() { work.reset(); }

    void SetUp() override { ASSERT_TRUE(buildFailure.empty()) << buildFailure; }

    // A field of the package's control file.
    static std::string field(const std::string& name) {
        std::string value =
            runCommand(quoted(QUIRLANE_DPKG_DEB) + " -f " + quoted(package) + " " + name).output;
        // Cuts the line feeds at the end. For "games\n" the last other character is at index 4, so
        // five characters stay. If there is no other character, npos + 1 wraps round to 0 and the
        // result is empty.
        return value.substr(0, value.find_last_not_of('\n') + 1);
    }

    // These are static because SetUpTestSuite runs before a fixture object exists, and GoogleTest
    // makes a new object for each test.
    static inline std::unique_ptr<testing::TemporaryDirectory> work;
    // Empty as long as the steps worked; otherwise the step that failed, followed by its output.
    static inline std::string buildFailure;
    static inline std::string expectedName;
    static inline std::set<std::string> packages;  // the names of the .deb files made
    static inline fs::path package;
    static inline fs::path root;  // where the package was unpacked
};

TEST_F(DebianPackage, IsNamedAfterTheGameItsVersionAndItsArchitecture) {
    // Comparing whole sets fails for a second package as well as for a wrong name.
    EXPECT_EQ(packages, std::set<std::string>{expectedName});
}

TEST_F(DebianPackage, DeclaresAGameAndTheLibrariesItsProgramNeeds) {
    EXPECT_EQ(field("Package"), "quirlane");
    EXPECT_EQ(field("Version"), version);
    EXPECT_EQ(field("Section"), "games");
    // Worked out from the program by dpkg-shlibdeps: versioned, and the C++ library among them.
    const std::string depends = field("Depends");
    // The search stops in front of the version number, which depends on the libraries the package
    // was built against.
    EXPECT_NE(depends.find("libc6 (>= "), std::string::npos) << depends;
    EXPECT_NE(depends.find("libstdc++6 (>= "), std::string::npos) << depends;
}

// Debian's layout for games, and nothing else: no licence beside the copyright file, no manual
// page that is not compressed.
TEST_F(DebianPackage, HoldsExactlyTheFilesOfDebiansLayoutForGames) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Folders are left out, so an empty one in the package would not be noticed here.
        if (!entry.is_directory()) {
            files.insert(fs::relative(entry.path(), root).string());
        }
    }
    EXPECT_EQ(files, (std::set<std::string>{
                         "usr/games/quirlane",
                         "usr/share/applications/quirlane.desktop",
                         "usr/share/doc/quirlane/LISEZMOI.md",
                         "usr/share/doc/quirlane/README.md",
                         "usr/share/doc/quirlane/changelog.gz",
                         "usr/share/doc/quirlane/copyright",
                         "usr/share/games/quirlane/list.qrl",
                         "usr/share/icons/hicolor/scalable/apps/quirlane.svg",
                         "usr/share/locale/fr/LC_MESSAGES/quirlane.mo",
                         "usr/share/man/fr/man6/quirlane.6.gz",
                         "usr/share/man/man6/quirlane.6.gz",
                     }));
    // Compared byte for byte, so even a converted line end counts as a difference.
    EXPECT_EQ(fileBytes(root / "usr/share/games/quirlane/list.qrl"),
              fileBytes(sourceDir / "data/list.qrl"));
    EXPECT_EQ(fileBytes(root / "usr/share/icons/hicolor/scalable/apps/quirlane.svg"),
              fileBytes(sourceDir / "data/quirlane.svg"));
    // This is mode 0755: 0700 for the owner, 0050 for the group and 0005 for others. The
    // comparison is exact, so a set-group-ID bit would fail it too.
    EXPECT_EQ(fs::status(root / "usr/games/quirlane").permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec);
}

TEST_F(DebianPackage, ShipsAStrippedProgram) {
    // -W keeps each section on one line and its name whole, which the searches below rely on.
    const CommandResult sections =
        runCommand(quoted(QUIRLANE_READELF) + " -S -W " + quoted(root / "usr/games/quirlane"));
    ASSERT_TRUE(succeeded(sections)) << sections.output;
    // Finding .text shows that the sections were listed in the form searched for. Without it, the
    // two absences below would prove nothing.
    EXPECT_NE(sections.output.find(" .text "), std::string::npos) << sections.output;
    EXPECT_EQ(sections.output.find(" .symtab "), std::string::npos) << sections.output;
    // No space follows here, because this is the start of several names, such as .debug_info and
    // .debug_line.
    EXPECT_EQ(sections.output.find(" .debug_"), std::string::npos) << sections.output;
}

// As lintian asks: the most compression, and neither the file's name nor a time in the header,
// so that the same sources give the same bytes. The two man pages share a name: each language's
// folder holds its own.
TEST_F(DebianPackage, CompressesTheManualPagesAndTheChangelogWithoutNameOrTime) {
    const struct {
        const char* file;
        // The source file that unpacking must give back; the changelog has none here and is
        // checked by its first line instead.
        std::optional<fs::path> original;
    } cases[] = {
        {"usr/share/man/man6/quirlane.6.gz", sourceDir / "man/quirlane.6"},
        {"usr/share/man/fr/man6/quirlane.6.gz", sourceDir / "man/fr/quirlane.6"},
        {"usr/share/doc/quirlane/changelog.gz", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string bytes = fileBytes(root / c.file);
        // The fixed part of a gzip header is ten bytes long. A shorter file ends the test here,
        // before the bytes at 3 to 8 are looked at.
        ASSERT_GE(bytes.size(), 10u) << c.file;
        EXPECT_EQ(bytes.substr(0, 3), "\x1f\x8b\x08") << c.file;
        // Byte 3 holds the header's flags, and 0x08 says that a file name follows. Bytes 4 to 7
        // are the modification time, where 0 means none, and byte 8 is 2 for the strongest
        // compression.
        EXPECT_EQ(bytes[3] & 0x08, 0) << c.file << " names its original file";
        EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << c.file << " holds a time";
        EXPECT_EQ(bytes[8], 2) << c.file << " is not compressed with -9";
        const CommandResult unpacked =
            runCommand(quoted(QUIRLANE_GZIP) + " -dc " + quoted(root / c.file));
        ASSERT_TRUE(succeeded(unpacked)) << unpacked.output;
        if (c.original) {
            EXPECT_EQ(unpacked.output, fileBytes(*c.original)) << c.file;
        } else {
            EXPECT_TRUE(unpacked.output.starts_with("quirlane (" + std::string(version) +
                                                    ") unstable; urgency=medium\n"))
                << unpacked.output;
        }
    }
}

// The machine-readable copyright format, with the licence's whole text from LICENSE.
TEST_F(DebianPackage, GivesTheCopyrightAndTheLicenceInDebiansFormat) {
    const std::string copyright = fileBytes(root / "usr/share/doc/quirlane/copyright");
    EXPECT_TRUE(copyright.starts_with(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    // Both texts begin with a line feed, so they match at the start of a line and not in the
    // middle of one.
    for (const char* paragraph : {"\nFiles: *\nCopyright: 2026 The Quirlane developers\n"
                                  "License: Expat\n",
                                  "\nFiles: data/list.qrl\n"}) {
        EXPECT_NE(copyright.find(paragraph), std::string::npos) << paragraph;
    }
    // The text from its first sentence on, each line indented by a space, a blank line as " .".
    const std::string licence = fileBytes(sourceDir / "LICENSE");
    // What stands in front of this sentence in LICENSE is left out of the comparison. If the
    // sentence is not found, substr throws for npos and the test fails.
    std::istringstream lines(licence.substr(licence.find("Permission is hereby granted")));
    std::string licenceText;
    for (std::string line; std::getline(lines, line);) {
        // The dot is needed because an empty line would end the paragraph in this format.
        licenceText += line.empty() ? " .\n" : " " + line + "\n";
    }
    // The added line feed asks for an empty line after the text, so the paragraph must end where
    // the licence does.
    EXPECT_NE(copyright.find("\nLicense: Expat\n" + licenceText + "\n"), std::string::npos)
        << copyright;
}

TEST_F(DebianPackage, HasADesktopEntryThatStartsTheGameInATerminal) {
    const fs::path entry = root / "usr/share/applications/quirlane.desktop";
    const CommandResult validation =
        runCommand(quoted(QUIRLANE_DESKTOP_FILE_VALIDATE) + " " + quoted(entry));
    EXPECT_TRUE(succeeded(validation)) << validation.output;
    // The validator can print warnings and still exit with 0, so its output has to be empty as
    // well.
    EXPECT_EQ(validation.output, "");
    const std::string text = fileBytes(entry);
    // The line feeds on both sides make these matches of whole lines: a longer Exec line with
    // arguments would not pass.
    for (const char* line : {"\nExec=/usr/games/quirlane\n", "\nIcon=quirlane\n",
                             "\nTerminal=true\n", "\nCategories=Game;LogicGame;\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " is not in\n" << text;
    }
}

// Its informational tags shown too (-I), lintian finds the desktop entry's icon.
TEST_F(DebianPackage, LintianFindsNoError) {
    // Informational tags do not change the exit status under --fail-on error, so the icon's tag
    // has to be searched for in the output.
    const CommandResult lint =
        runCommand(quoted(QUIRLANE_LINTIAN) + " -I --fail-on error " + quoted(package));
    EXPECT_TRUE(succeeded(lint)) << lint.output;
    EXPECT_EQ(lint.output.find("desktop-entry-lacks-icon-entry"), std::string::npos) << lint.output;
}

// The unpacked game finds the list unpacked with it: ../share/games/quirlane/list.qrl from its
// folder, wherever the package's files stand.
TEST_F(DebianPackage, UnpackedGamePlaysFromAnEmptyFolder) {
    testing::GameInTerminal game;
    const std::optional<std::string> secretWord =
        testing::playAGameWonWithTheGivenWord(game, root / "usr/games/quirlane");
    ASSERT_TRUE(secretWord.has_value());
    // The word is looked up in the source's list, which the layout test compares with the unpacked
    // copy.
    EXPECT_TRUE(testing::isAWordOf(fileBytes(sourceDir / "data/list.qrl"), *secretWord))
        << *secretWord << " is not a word of the list";
}

}  // namespace
}  // namespace quirlane
