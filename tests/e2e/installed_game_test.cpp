#include "e2e/installed_game.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/fatal_report.h"
#include "support/file_bytes.h"
#include "support/french_locale.h"
#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/pipe_bytes.h"
#include "support/temporary_directory.h"
#include "support/virtual_terminal.h"
#include "support/won_game.h"

namespace quirlane {
namespace {

using testing::Answer;
using testing::answerOf;
using testing::englishNoInstalledList;
using testing::englishRefusal;
using testing::englishUsage;
using testing::fileBytes;
using testing::frenchUsage;
using testing::inEnglish;
using testing::inFrench;
using testing::InstalledGame;
using testing::isAWordOf;
using testing::localeEnvironment;
using testing::readAll;
using testing::TemporaryDirectory;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path shippedList = fs::path(QUIRLANE_SOURCE_DIR) / "data/list.qrl";

// The lines of `text` that are wider than 79 columns, every character taking one.
std::vector<std::string> linesWiderThan79Columns(const std::string& text) {
    std::vector<std::string> wide;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::size_t columns = 0;
        for (const char c : line) {
            // A character's UTF-8 bytes after its first are no columns of their own.
            columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        if (columns > 79) {
            wide.push_back(line);
        }
    }
    return wide;
}

const std::string frenchRefusal =
    "quirlane\u00a0: option inconnue «\u00a0--aide\u00a0»\n"
    "Essayez «\u00a0quirlane --help\u00a0» pour plus d'informations.\n";
// The same in ASCII, the C locale's character set, as gettext writes it there: its no-break
// spaces as spaces.
const std::string frenchUsageInAscii = "Utilisation : quirlane [--help | --version]\n";
const std::string frenchRefusalInAscii =
    "quirlane : option inconnue << --aide >>\n"
    "Essayez << quirlane --help >> pour plus d'informations.\n";

TEST_F(InstalledGame, PlaysAWholeGameFromAFolderHoldingACopyOfTheInstalledList) {
    EXPECT_EQ(fileBytes(installedList()), fileBytes(shippedList));
    EXPECT_EQ(fileBytes(prefix / "share/man/man6/quirlane.6"),
              fileBytes(fs::path(QUIRLANE_SOURCE_DIR) / "man/quirlane.6"));
    // Where man finds the French page: `man -L fr`, or a French locale.
    EXPECT_EQ(fileBytes(prefix / "share/man/fr/man6/quirlane.6"),
              fileBytes(fs::path(QUIRLANE_SOURCE_DIR) / "man/fr/quirlane.6"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/doc/quirlane/LICENSE"));
    EXPECT_EQ(fileBytes(prefix / "share/doc/quirlane/LISEZMOI.md"),
              fileBytes(fs::path(QUIRLANE_SOURCE_DIR) / "LISEZMOI.md"));
    EXPECT_EQ(fileBytes(prefix / "share/icons/hicolor/scalable/apps/quirlane.svg"),
              fileBytes(fs::path(QUIRLANE_SOURCE_DIR) / "data/quirlane.svg"));

    fs::copy_file(installedList(), listPath());
    const std::optional<std::string> secretWord =
        testing::playAGameWonWithTheGivenWord(*this, binary());
    ASSERT_TRUE(secretWord.has_value());
    EXPECT_TRUE(isAWordOf(fileBytes(installedList()), *secretWord))
        << *secretWord << " is not a word of the list";
}

// Started anywhere, the installed game finds the list installed with it.
TEST_F(InstalledGame, PlaysFromAnEmptyFolderWithTheInstalledList) {
    const std::optional<std::string> secretWord =
        testing::playAGameWonWithTheGivenWord(*this, binary());
    ASSERT_TRUE(secretWord.has_value());
    EXPECT_TRUE(isAWordOf(fileBytes(shippedList), *secretWord))
        << *secretWord << " is not a word of the installed list";
}

// The help names the file the installed game falls back on, wherever it was installed, and says
// so when it is gone, in either language; every line fits 80 columns with the path of Debian's
// package.
struct HelpCase {
    const char* name;
    bool french;
    bool listInstalled;
    const char* listLine;   // with %s for the installed list's path
    const char* otherLine;  // the line that must not be there
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

class InstalledGameHelp : public InstalledGame, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(InstalledGameHelp, TellsWhereTheListIsLookedFor) {
    const HelpCase& c = GetParam();
    // In a temporary folder: the help shows the bytes of a path outside printable ASCII as \xHH,
    // and the build folder's path may hold some.
    changeACopy();
    if (!c.listInstalled) {
        fs::remove(installedList());
    }
    const Answer answer = answerOf(binary(), {"--help"}, c.french ? inFrench() : inEnglish());
    EXPECT_EQ(answer.status, 0) << answer.errors;
    EXPECT_EQ(answer.errors, "");
    const std::string& help = answer.output;
    EXPECT_TRUE(help.starts_with(c.french ? frenchUsage : englishUsage)) << help;

    std::string listLine = c.listLine;
    const std::size_t path = listLine.find("%s");
    if (path != std::string::npos) {
        listLine.replace(path, 2, installedList().string());
    }
    EXPECT_NE(help.find(listLine), std::string::npos) << help;
    EXPECT_EQ(help.find(c.otherLine), std::string::npos) << help;

    std::string asPackaged = help;
    if (const std::size_t at = asPackaged.find(installedList().string()); at != std::string::npos) {
        asPackaged.replace(at, installedList().string().size(),
                           "/usr/share/games/quirlane/list.qrl");
    }
    EXPECT_EQ(linesWiderThan79Columns(asPackaged), std::vector<std::string>{}) << help;
}

// clang-format off
const HelpCase helpCases[] = {
    {"EnglishNamesTheInstalledList", false, true,
     "  LIST.QRL in the current folder\n  %s, the list installed with the game\n",
     "No list is installed"},
    {"EnglishSaysThatNoListIsInstalled", false, false, englishNoInstalledList.c_str(),
     "the list installed with the game"},
    {"FrenchNamesTheInstalledList", true, true,
     "  LIST.QRL dans le dossier courant\n  %s, la liste installée avec le jeu\n",
     "Aucune liste"},
    {"FrenchSaysThatNoListIsInstalled", true, false,
     "  LIST.QRL dans le dossier courant\n"
     "Aucune liste n'est installée avec ce jeu\u00a0: mettez-en une, nommée list.qrl, dans\n"
     "le dossier où vous lancez le jeu.\n",
     "la liste installée avec le jeu"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, InstalledGameHelp, ::testing::ValuesIn(helpCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The installed game answers in French when the locale's messages are French, however the
// locale says it: LC_ALL over LC_MESSAGES over LANG, as every program of the system reads them.
// The French is written in the character set of the locale's LC_CTYPE, chosen the same way.
enum class Language { english, french, frenchInAscii };

struct LanguageCase {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lcCtype;
    const char* lang;
    Language answer;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

class InstalledGameLanguage : public InstalledGame,
                              public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(InstalledGameLanguage, AnswersTheHelpAndARefusalInTheLocalesLanguage) {
    const LanguageCase& c = GetParam();
    const std::vector<std::string> environment =
        localeEnvironment(c.lcAll, c.lcMessages, c.lcCtype, c.lang);

    const Answer help = answerOf(binary(), {"--help"}, environment);
    EXPECT_EQ(help.status, 0) << help.errors;
    EXPECT_TRUE(help.output.starts_with(c.answer == Language::english  ? englishUsage
                                        : c.answer == Language::french ? frenchUsage
                                                                       : frenchUsageInAscii))
        << help.output;

    const Answer refusal = answerOf(binary(), {"--aide"}, environment);
    EXPECT_EQ(refusal.status, 2);
    EXPECT_EQ(refusal.output, "");
    EXPECT_EQ(refusal.errors, c.answer == Language::english  ? englishRefusal
                              : c.answer == Language::french ? frenchRefusal
                                                             : frenchRefusalInAscii);
}

using enum Language;

constexpr const char* fr = "fr_FR.UTF-8";
// No locale of the tests': an English locale the machine may lack, which leaves the C locale.
constexpr const char* en = "en_US.UTF-8";

// clang-format off
const LanguageCase languageCases[] = {
    // name                                    LC_ALL LC_MESSAGES LC_CTYPE LANG  answer
    {"LangFrench",                              "",    "",         "",      fr,   french},
    {"LcMessagesFrenchOverLang",                "",    fr,         "",      "C",  frenchInAscii},
    {"LcMessagesFrenchOverLangWithLcCtypeUtf8", "",    fr,         fr,      en,   french},
    {"LcAllFrenchOverLang",                     fr,    "",         "",      "C",  french},
    {"LcAllFrenchOverLcMessages",               fr,    "C",        "C",     "C",  french},
    {"LcMessagesCOverLang",                     "",    "C",        "",      fr,   english},
    {"LcAllCOverLang",                          "C",   "",         "",      fr,   english},
    {"LcAllCOverLcMessages",                    "C",   fr,         fr,      fr,   english},
    {"LangC",                                   "",    "",         "",      "C",  english},
    {"LangEnglish",                             "",    "",         "",      en,   english},
    {"NoLocaleAtAll",                           "",    "",         "",      "",   english},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, InstalledGameLanguage, ::testing::ValuesIn(languageCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A failure is told in French too, both the help's that cannot be written and the game's own,
// from the system's errors: what failed is the game's to say, the system's reason the
// C library's.
TEST_F(InstalledGame, TellsAFailureInFrench) {
    const Answer help = answerOf(binary(), {"--help"}, inFrench(), true);
    EXPECT_EQ(help.status, 1);
    EXPECT_TRUE(help.errors.starts_with(
        "quirlane\u00a0: impossible d'écrire sur la sortie standard\u00a0: "))
        << help.errors;
    EXPECT_TRUE(help.errors.ends_with("\n")) << help.errors;

    // The game's reader goes away after its first screen ("quirlane | head -c 100").
    testing::StartOptions options;
    options.environment = inFrench();
    ASSERT_NO_FATAL_FAILURE(startWithAReaderThatGoes(binary(), options));
    type("m");
    EXPECT_TRUE(endsWithStatus(1));
    const std::string messages = readUntilQuiet(50ms);
    EXPECT_NE(messages.find("quirlane\u00a0: impossible d'écrire sur le terminal\u00a0: "),
              std::string::npos)
        << messages;
}

// A list in the folder the game is started in is played rather than the installed one, under
// either spelling of its name.
class InstalledGameBesideALocalList : public InstalledGame,
                                      public ::testing::WithParamInterface<const char*> {};

TEST_P(InstalledGameBesideALocalList, PlaysTheLocalList) {
    // "zquirl" is no word of the shipped list: only the local list gives it.
    ASSERT_FALSE(isAWordOf(fileBytes(shippedList), "zquirl"));
    writeList(" header\r\n zquirl\r\n", GetParam());
    EXPECT_EQ(testing::playAGameWonWithTheGivenWord(*this, binary()), "zquirl");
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
    // The report's number and step.
    int reportNumber;
    int reportStep;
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
        changeACopy();
        fs::remove(installedList());
    }
    if (c.installed == ReportCase::Installed::replacedByAFolder) {
        fs::create_directory(installedList());
    }

    start(binary());
    ASSERT_TRUE(endsWithStatus(0));
    readUntilQuiet();
    // The report comes below the row the cursor started on, as under a shell's command line.
    const std::u32string report = testing::shown::report(c.reportNumber, c.reportStep);
    EXPECT_EQ(screen().rowText(2, 1, static_cast<int>(report.size())), report);
}

using Installed = ReportCase::Installed;

const ReportCase reportCases[] = {
    {"LocalListWithLfLineEnds", "list.qrl", " header\n maison\n mouton\n", Installed::kept, 62, 43},
    {"LocalListEmpty", "list.qrl", "", Installed::kept, 62, 25},
    {"LocalListIsAFolder", "list.qrl", std::nullopt, Installed::kept, 75, 14},
    {"LocalListInCapitalsIsAFolder", "LIST.QRL", std::nullopt, Installed::kept, 75, 14},
    {"NoListAnywhere", nullptr, std::nullopt, Installed::removed, 53, 14},
    {"InstalledListIsAFolder", nullptr, std::nullopt, Installed::replacedByAFolder, 75, 15},
};

INSTANTIATE_TEST_SUITE_P(Cases, InstalledGameReport, ::testing::ValuesIn(reportCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The installed list is played only when nobody but root and the player can have put it there or
// changed it: the list and its folder each belong to one of them and neither is writable by every
// user. Any other is no list at all, in the game as in its help. Each case makes one change to a
// copy of the game the build installed, or starts a copy of the game put where anyone can write
// beside it. A case that gives a file to another user, which takes root, has a name that ends in
// OfAnotherUser (tests/CMakeLists.txt).
struct TrustCase {
    const char* name;
    // Makes the change in the installed game's `prefix`, and gives the program to start.
    std::function<fs::path(const fs::path& prefix)> change;
    bool played;  // the installed list is played; otherwise there is none
};

void PrintTo(const TrustCase& c, std::ostream* out) {
    *out << c.name;
}

class InstalledGameTrust : public InstalledGame, public ::testing::WithParamInterface<TrustCase> {};

TEST_P(InstalledGameTrust, PlaysOnlyAListThatNobodyElseCanHavePutThere) {
    const TrustCase& c = GetParam();
    changeACopy();
    const fs::path program = c.change(prefix);

    const Answer help = answerOf(program, {"--help"}, {"LC_ALL=C", "LANGUAGE="});
    EXPECT_EQ(help.status, 0) << help.errors;
    const std::string named =
        "  " + installedList().string() + ", the list installed with the game\n";
    EXPECT_NE(help.output.find(c.played ? named : englishNoInstalledList), std::string::npos)
        << help.output;

    if (c.played) {
        const std::optional<std::string> secretWord =
            testing::playAGameWonWithTheGivenWord(*this, program);
        ASSERT_TRUE(secretWord.has_value());
        EXPECT_TRUE(isAWordOf(fileBytes(shippedList), *secretWord)) << *secretWord;
    } else {
        start(program);
        ASSERT_TRUE(endsWithStatus(0));
        readUntilQuiet();
        const std::u32string report = testing::shown::report(53, 14);
        EXPECT_EQ(screen().rowText(2, 1, static_cast<int>(report.size())), report);
    }
}

// Changes the mode of `path` to `mode` and gives the installed game of `prefix`.
fs::path withMode(const fs::path& prefix, const fs::path& path, fs::perms mode) {
    fs::permissions(path, mode);
    return prefix / "bin/quirlane";
}

// Gives `path` to another user, nobody on most systems, and gives the installed game of `prefix`.
fs::path ofAnotherUser(const fs::path& prefix, const fs::path& path) {
    if (chown(path.c_str(), 65534, static_cast<gid_t>(-1)) != 0) {
        ADD_FAILURE() << "chown " << path << ": " << std::strerror(errno);
    }
    return prefix / "bin/quirlane";
}

// The game copied to games/ in `prefix`, never installed, with a share/ beside it that every user
// can write to, where a share/quirlane/list.qrl has been put: a list of the built game's, `mode`,
// in a folder of 0755, both given to another user when `ofOther`.
fs::path copyBesideAPlantedList(const fs::path& prefix, fs::perms mode, bool ofOther) {
    const fs::path games = prefix / "shared/games";
    const fs::path share = prefix / "shared/share";
    fs::create_directories(games);
    fs::copy_file(testing::builtGame(), games / "quirlane");
    fs::create_directories(share / "quirlane");
    fs::permissions(share, fs::perms(0777));
    fs::permissions(share / "quirlane", fs::perms(0755));
    fs::copy_file(shippedList, share / "quirlane/list.qrl");
    fs::permissions(share / "quirlane/list.qrl", mode);
    if (ofOther) {
        ofAnotherUser(prefix, share / "quirlane/list.qrl");
        ofAnotherUser(prefix, share / "quirlane");
    }
    return games / "quirlane";
}

const fs::path folder = "share/quirlane";
const fs::path list = "share/quirlane/list.qrl";

// clang-format off
const TrustCase trustCases[] = {
    {"FolderWritableByAll",
     [](const fs::path& p) { return withMode(p, p / folder, fs::perms(0757)); }, false},
    {"ShareWritableByAll",
     [](const fs::path& p) { return withMode(p, p / "share", fs::perms(0757)); }, false},
    {"ListWritableByAll",
     [](const fs::path& p) { return withMode(p, p / list, fs::perms(0646)); }, false},
    // As a user-private group's umask leaves them.
    {"FolderWritableByItsGroup",
     [](const fs::path& p) { return withMode(p, p / folder, fs::perms(0775)); }, true},
    {"ListWritableByItsGroup",
     [](const fs::path& p) { return withMode(p, p / list, fs::perms(0664)); }, true},
    {"FolderOfAnotherUser", [](const fs::path& p) { return ofAnotherUser(p, p / folder); }, false},
    {"ListOfAnotherUser", [](const fs::path& p) { return ofAnotherUser(p, p / list); }, false},
    {"CopyBesideAListOfAnotherUser",
     [](const fs::path& p) { return copyBesideAPlantedList(p, fs::perms(0644), true); }, false},
    {"CopyBesideAListWritableByAll",
     [](const fs::path& p) { return copyBesideAPlantedList(p, fs::perms(0666), false); }, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, InstalledGameTrust, ::testing::ValuesIn(trustCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// An install folder's name is shown in the help as a refused argument is, its bytes outside
// printable ASCII as \xHH: a name can hold escape sequences, which would set the terminal's title
// (OSC 0) or clear its screen (ED), or a byte that is no UTF-8.
TEST_F(InstalledGame, ShowsTheInstalledListsPathWithoutItsControlBytes) {
    changeACopy();
    const fs::path hostile = prefix / "\x1b]0;pwned\x07\x1b[2J\xff";
    fs::create_directory(hostile);
    fs::rename(prefix / "bin", hostile / "bin");
    fs::rename(prefix / "share", hostile / "share");

    const Answer help = answerOf(hostile / "bin/quirlane", {"--help"}, {"LC_ALL=C", "LANGUAGE="});
    EXPECT_EQ(help.status, 0) << help.errors;
    const std::string shown = "  " + prefix.string() +
                              "/\\x1b]0;pwned\\x07\\x1b[2J\\xff/share/quirlane/list.qrl, the list "
                              "installed with the game\n";
    EXPECT_NE(help.output.find(shown), std::string::npos) << help.output;
    for (const char raw : {'\x1b', '\x07', '\xff'}) {
        EXPECT_EQ(help.output.find(raw), std::string::npos)
            << "byte " << static_cast<int>(static_cast<unsigned char>(raw));
    }
}

// The game's screens and its reports are its own, in no locale's language: under a French locale
// the installed game writes the same bytes to its terminal as under the C locale.
TEST_F(InstalledGame, WritesItsReportByteForByteTheSameInEveryLocale) {
    changeACopy();
    fs::remove(installedList());
    std::vector<std::string> outputs;
    for (const std::vector<std::string>& environment : {inEnglish(), inFrench()}) {
        testing::StartOptions options;
        options.environment = environment;
        start(binary(), options);
        ASSERT_TRUE(endsWithStatus(0));
        outputs.push_back(readUntilQuiet());
    }
    EXPECT_NE(outputs[0].find(console::reportText(53, 14)), std::string::npos) << outputs[0];
    EXPECT_EQ(outputs[1], outputs[0]);
}

// A game that was never installed has no catalogue to translate its messages with: under a
// French locale it answers in English, the C library's reasons included, and its help says that
// no list is installed with it.
TEST(UninstalledGame, AnswersInEnglishUnderAFrenchLocale) {
    const TemporaryDirectory elsewhere;
    const fs::path copy = elsewhere.path() / "quirlane";
    fs::copy_file(testing::builtGame(), copy);
    for (const fs::path& binary : {testing::builtGame(), copy}) {
        const Answer help = answerOf(binary, {"--help"}, inFrench());
        EXPECT_EQ(help.status, 0) << binary;
        EXPECT_TRUE(help.output.starts_with(englishUsage)) << binary << "\n" << help.output;
        EXPECT_NE(help.output.find(englishNoInstalledList), std::string::npos) << binary << "\n"
                                                                               << help.output;
        EXPECT_EQ(help.output.find("the list installed with the game"), std::string::npos)
            << binary << "\n"
            << help.output;

        const Answer refusal = answerOf(binary, {"--aide"}, inFrench());
        EXPECT_EQ(refusal.status, 2) << binary;
        EXPECT_EQ(refusal.errors, englishRefusal) << binary;

        const Answer failure = answerOf(binary, {"--help"}, inFrench(), true);
        EXPECT_EQ(failure.status, 1) << binary;
        EXPECT_EQ(failure.errors,
                  "quirlane: cannot write to standard output: Bad file descriptor\n")
            << binary;
    }
}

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
        const std::u32string report = testing::shown::report(53, 14);
        EXPECT_EQ(game.screen().rowText(2, 1, static_cast<int>(report.size())), report) << binary;
    }
}

}  // namespace
}  // namespace quirlane
