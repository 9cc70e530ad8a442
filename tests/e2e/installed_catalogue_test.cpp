#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/installed_game.h"
#include "support/catalogue_words.h"
#include "support/file_bytes.h"
#include "support/shell_command.h"
#include "support/temporary_directory.h"

namespace quirlane {
namespace {

using testing::Answer;
using testing::answerOf;
using testing::countWord;
using testing::englishRefusal;
using testing::englishUsage;
using testing::fileBytes;
using testing::hashOffsetWord;
using testing::hashSizeWord;
using testing::InstalledGame;
using testing::localeEnvironment;
using testing::magicWord;
using testing::originalsWord;
using testing::setWord;
using testing::TemporaryDirectory;
using testing::translationsWord;
using testing::wordAt;
namespace fs = std::filesystem;

constexpr const char* frenchLocale = "fr_FR.UTF-8";

// The French catalogue's place in an installation, and the folder of a language's catalogue.
const fs::path frenchCatalogue = "share/locale/fr/LC_MESSAGES/quirlane.mo";
fs::path catalogueOf(const fs::path& prefix, std::string_view language) {
    return prefix / "share/locale" / language / "LC_MESSAGES/quirlane.mo";
}

// A catalogue made by msgfmt from the entries of a .po file after its header, unchecked, as
// anyone can make one: plain msgfmt takes a translation whose conversions are not its message's.
std::string madeCatalogue(std::string_view entries) {
    const TemporaryDirectory work;
    const fs::path po = work.writeFile(
        "planted.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" +
                          std::string(entries));
    const testing::CommandResult made = testing::runCommand(
        std::string(QUIRLANE_MSGFMT) + " -o " + testing::quoted(work.path() / "planted.mo") + " " +
        testing::quoted(po));
    EXPECT_EQ(made.status, 0) << made.output;
    return made.status == 0 ? fileBytes(work.path() / "planted.mo") : std::string();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

// The installed French catalogue damaged by `damage`.
std::function<void(const fs::path&)> damaged(std::function<void(std::string&)> damage) {
    return [damage](const fs::path& prefix) {
        std::string bytes = fileBytes(prefix / frenchCatalogue);
        damage(bytes);
        writeBytes(prefix / frenchCatalogue, bytes);
    };
}

// The installed French catalogue copied for `language`, which the game has no catalogue for.
std::function<void(const fs::path&)> frenchAs(std::string language) {
    return [language](const fs::path& prefix) {
        writeBytes(catalogueOf(prefix, language), fileBytes(prefix / frenchCatalogue));
    };
}

// A catalogue put in an installed game's place for the messages of a language, by the player in
// a copy of their own, or by anyone where anyone can write: the game, asked for its help and
// given an option it does not know, answers in English, and writes no control byte.
struct PlantedCase {
    const char* name;
    std::function<void(const fs::path& prefix)> plant;
    std::vector<std::string> environment;
    // The game to start, in the prefix; the installed one unless told.
    const char* program = "bin/quirlane";
};

void PrintTo(const PlantedCase& c, std::ostream* out) {
    *out << c.name;
}

class PlantedCatalogue : public InstalledGame, public ::testing::WithParamInterface<PlantedCase> {};

// The bytes of `text` that are controls, but the line feed.
std::string controlBytesOf(std::string_view text) {
    std::string controls;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || (byte >= 0x80 && byte < 0xA0)) {
            controls += c;
        }
    }
    return controls;
}

TEST_P(PlantedCatalogue, LeavesTheMessagesInEnglish) {
    const PlantedCase& c = GetParam();
    changeACopy();
    ASSERT_NO_FATAL_FAILURE(c.plant(prefix));

    const Answer help = answerOf(prefix / c.program, {"--help"}, c.environment);
    EXPECT_EQ(help.status, 0) << help.errors;
    EXPECT_TRUE(help.output.starts_with(englishUsage)) << help.output;
    EXPECT_EQ(controlBytesOf(help.output), "");
    EXPECT_EQ(help.errors, "");

    const Answer refusal = answerOf(prefix / c.program, {"--aide"}, c.environment);
    EXPECT_EQ(refusal.status, 2);
    EXPECT_EQ(refusal.errors, englishRefusal);
}

std::vector<std::string> inFrench() {
    return localeEnvironment("", "", "", frenchLocale);
}

// A French locale, and LANGUAGE set to `languages`.
std::vector<std::string> inFrenchAsking(std::string_view languages) {
    std::vector<std::string> environment = inFrench();
    std::erase(environment, "LANGUAGE=");
    environment.push_back("LANGUAGE=" + std::string(languages));
    return environment;
}

const std::string usage = "msgid \"Usage: quirlane [--help | --version]\\n\"\n";
const std::string unknownOption = "msgid \"unknown option '%s'\"\n";

// The game copied to games/ in `prefix`, never installed, with a share/ beside it that every user
// can write to, where a French catalogue has been put.
void copyBesideAPlantedCatalogue(const fs::path& prefix) {
    const fs::path share = prefix / "shared/share";
    fs::create_directories(prefix / "shared/games");
    fs::copy_file(prefix / "bin/quirlane", prefix / "shared/games/quirlane");
    writeBytes(catalogueOf(share.parent_path(), "fr"), fileBytes(prefix / frenchCatalogue));
    fs::permissions(share, fs::perms(0777));
}

// Gives `path` to another user, nobody on most systems.
void giveToAnotherUser(const fs::path& path) {
    if (chown(path.c_str(), 65534, static_cast<gid_t>(-1)) != 0) {
        ADD_FAILURE() << "chown " << path << ": " << std::strerror(errno);
    }
}

// clang-format off
const PlantedCase plantedCases[] = {
    // Translations the program must not use.
    {"WritesMemoryThroughAFormat",
     [](const fs::path& p) {
         writeBytes(p / frenchCatalogue,
                    madeCatalogue(unknownOption + "msgstr \"%n%n%n%n\"\n\n" + usage +
                                  "msgstr \"Utilisation\\n\"\n"));
     },
     inFrench()},
    {"ReadsTheStackThroughAFormat",
     [](const fs::path& p) {
         writeBytes(p / frenchCatalogue,
                    madeCatalogue(unknownOption + "msgstr \"%x %x %x %p %99$s\"\n"));
     },
     inFrench()},
    {"WritesTheClipboardAndTheTitle",
     [](const fs::path& p) {
         writeBytes(p / frenchCatalogue,
                    madeCatalogue(usage + "msgstr \"\\033]52;c;b3duZWQ=\\007\\033]0;owned\\007"
                                          "Usage: quirlane [--help | --version]\\n\"\n"));
     },
     inFrench()},
    {"SendsACsiOfC1",
     [](const fs::path& p) {
         writeBytes(p / frenchCatalogue,
                    madeCatalogue(usage + "msgstr \"\xc2\x9b" "2JUsage\\r\\b\\n\"\n"));
     },
     inFrench()},
    // Catalogues that would make gettext read past them or search for ever.
    {"CutShort", damaged([](std::string& b) { b.resize(b.size() / 3); }), inFrench()},
    {"HugeCount", damaged([](std::string& b) { setWord(b, countWord, 0x7fffffff); }), inFrench()},
    {"TablesPastTheEnd",
     damaged([](std::string& b) { setWord(b, originalsWord, 0xfffffff0); setWord(b, translationsWord, 0xfffffff0); }),
     inFrench()},
    {"HashTableWithoutAnEmptyEntry",
     damaged([](std::string& b) {
         for (std::size_t i = 0; i < wordAt(b, hashSizeWord); ++i) {
             setWord(b, wordAt(b, hashOffsetWord) + 4 * i, 1);
         }
     }),
     inFrench()},
    {"OtherByteOrdersMagic",
     damaged([](std::string& b) { setWord(b, magicWord, __builtin_bswap32(wordAt(b, magicWord))); }),
     inFrench()},
    {"Empty", damaged([](std::string& b) { b.clear(); }), inFrench()},
    {"Fifo",
     [](const fs::path& p) {
         fs::remove(p / frenchCatalogue);
         ASSERT_EQ(mkfifo((p / frenchCatalogue).c_str(), 0644), 0);
     },
     inFrench()},
    {"LinkToADevice",
     [](const fs::path& p) {
         fs::remove(p / frenchCatalogue);
         fs::create_symlink("/dev/zero", p / frenchCatalogue);
     },
     inFrench()},
    // Languages the game has no catalogue for, a sound catalogue put there all the same.
    // Debian's usual default, which every system has.
    {"CLocaleOfUtf8", frenchAs("C.UTF-8"),
     {"LC_ALL=", "LC_MESSAGES=", "LC_CTYPE=", "LANG=C.UTF-8", "LANGUAGE="}},
    {"LanguageGerman", frenchAs("de"), inFrenchAsking("de")},
    {"LanguageEnglish", frenchAs("en"), inFrenchAsking("en")},
    // Sound catalogues that someone else may have put there.
    {"CatalogueWritableByAll",
     [](const fs::path& p) { fs::permissions(p / frenchCatalogue, fs::perms(0666)); }, inFrench()},
    {"LocaleFolderWritableByAll",
     [](const fs::path& p) { fs::permissions(p / "share/locale", fs::perms(0777)); }, inFrench()},
    {"ShareWritableByAll",
     [](const fs::path& p) { fs::permissions(p / "share", fs::perms(0757)); }, inFrench()},
    {"CopyBesideACatalogueInAFolderWritableByAll", copyBesideAPlantedCatalogue, inFrench(),
     "shared/games/quirlane"},
    {"CatalogueOfAnotherUser",
     [](const fs::path& p) { giveToAnotherUser(p / frenchCatalogue); }, inFrench()},
    {"LanguageFolderOfAnotherUser",
     [](const fs::path& p) { giveToAnotherUser(p / "share/locale/fr"); }, inFrench()},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, PlantedCatalogue, ::testing::ValuesIn(plantedCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane
