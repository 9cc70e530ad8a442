#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_bytes.h"
#include "support/french_locale.h"
#include "support/game_in_terminal.h"
#include "support/game_process.h"
#include "support/shell_command.h"
#include "support/temporary_directory.h"
#include "support/won_game.h"

namespace quirlane {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::quoted;
using testing::runCommand;

const fs::path sourceDir = QUIRLANE_SOURCE_DIR;

// The guides give the command that makes a list of one's own in the sh block right after this
// line; the man pages give the same lines in an example block.
constexpr std::string_view recipeMark = "<!-- own list recipe -->\n```sh\n";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// The recipe's shell text, every line with its line end, as the guide `guide` gives it.
std::string recipeIn(const fs::path& guide) {
    const std::string text = testing::fileBytes(sourceDir / guide);
    const std::size_t mark = text.find(recipeMark);
    if (mark == std::string::npos) {
        ADD_FAILURE() << guide << " has no sh block right after the line \"<!-- own list recipe "
                      << "-->\"";
        return {};
    }
    EXPECT_EQ(text.find(recipeMark, mark + 1), std::string::npos) << guide << " has two recipes";
    const std::size_t start = mark + recipeMark.size();
    const std::size_t end = text.find("\n```", start - 1);
    if (end == std::string::npos) {
        ADD_FAILURE() << "the recipe's block in " << guide << " never ends";
        return {};
    }
    return text.substr(start, end + 1 - start);
}

std::string readmeRecipe() {
    return recipeIn("README.md");
}

// The man page `page` as a terminal shows it: plain text, no bold or underline.
std::string renderedManPage(const fs::path& page) {
    const CommandResult groff =
        runCommand(quoted(QUIRLANE_GROFF) + " -man -Tutf8 -P -cbou " + quoted(sourceDir / page));
    EXPECT_EQ(groff.status, 0) << "groff failed on " << page << ": " << groff.output;
    return groff.output;
}

// Whether the rendered page shows the command's lines one after the other, each indented as the
// first one: a reader copies them from the page as they are.
::testing::AssertionResult showsCommand(const std::string& rendered,
                                        const std::vector<std::string>& command) {
    const std::vector<std::string> page = linesOf(rendered);
    for (std::size_t first = 0; first < page.size(); ++first) {
        const std::size_t indent = page[first].find_first_not_of(' ');
        if (indent == std::string::npos || page[first].substr(indent) != command.front()) {
            continue;
        }
        for (std::size_t line = 1; line < command.size(); ++line) {
            const std::string expected = std::string(indent, ' ') + command[line];
            if (first + line >= page.size() || page[first + line] != expected) {
                return ::testing::AssertionFailure()
                       << "line " << line + 1 << " of the command shows as\n"
                       << (first + line < page.size() ? page[first + line] : "(the page's end)")
                       << "\ninstead of\n"
                       << expected;
            }
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult missing = ::testing::AssertionFailure();
    missing << "no line shows\n" << command.front() << "\nThe lines that look like it:";
    for (const std::string& line : page) {
        if (line.find("mots.txt") != std::string::npos ||
            line.find("LC_ALL") != std::string::npos) {
            missing << '\n' << line;
        }
    }
    return missing;
}

struct RecipeDocument {
    const char* name;
    const char* file;
    bool isManPage;
};

void PrintTo(const RecipeDocument& document, std::ostream* out) {
    *out << document.file;
}

const RecipeDocument recipeDocuments[] = {
    {"Lisezmoi", "LISEZMOI.md", false},
    {"ManPage", "man/quirlane.6", true},
    {"FrenchManPage", "man/fr/quirlane.6", true},
};

class RecipeDocuments : public ::testing::TestWithParam<RecipeDocument> {};

// Readers of either language copy the same command as README's, from whichever document they
// read: the French guide gives the same text, each man page shows the same lines.
TEST_P(RecipeDocuments, GiveReadmesCommand) {
    const std::string recipe = readmeRecipe();
    ASSERT_FALSE(recipe.empty());
    const RecipeDocument& document = GetParam();
    ASSERT_TRUE(fs::is_regular_file(sourceDir / document.file)) << "there is no " << document.file;
    if (document.isManPage) {
        EXPECT_TRUE(showsCommand(renderedManPage(document.file), linesOf(recipe)));
    } else {
        EXPECT_EQ(recipeIn(document.file), recipe);
    }
}

INSTANTIATE_TEST_SUITE_P(GuideAndManPages, RecipeDocuments, ::testing::ValuesIn(recipeDocuments),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct PlayerLocale {
    const char* name;
    // The variables a player's shell sets, in front of a command.
    std::string (*assignments)();
    // What `locale charmap` says under them: the proof that the locale is in force.
    const char* charmap;
};

void PrintTo(const PlayerLocale& locale, std::ostream* out) {
    *out << locale.name;
}

// In a French locale, [a-z] also matches accented letters and sorting follows French rules: the
// recipe must give the same list there as in the C locale.
const PlayerLocale playerLocales[] = {
    {"French",
     [] { return "LOCPATH=" + quoted(testing::frenchLocaleFolder()) + " LC_ALL=fr_FR.UTF-8"; },
     "UTF-8"},
    {"C", [] { return std::string("LC_ALL=C"); }, "ANSI_X3.4-1968"},
};

// French words one a line, with LF line ends, as a word list has them, each with the word the
// recipe makes of it, or nothing when it leaves it out.
struct SourceWord {
    const char* written;
    std::optional<std::string> made;
};

const SourceWord sourceWords[] = {
    {"élever", "elever"},
    {"rêvera", "revera"},
    {"garçon", "garcon"},
    {"naïves", "naives"},
    {"cœurs", "coeurs"},
    {"sœurs", "soeurs"},
    {"tænia", "taenia"},
    {"gâteau", "gateau"},
    {"mèches", "meches"},
    {"poëles", "poeles"},
    {"maître", "maitre"},
    {"hôtels", "hotels"},
    {"goûter", "gouter"},
    // The accents that no common French word of six letters has.
    {"àäöùüÿ", "aaouuy"},
    // Two words that are one once their accents are gone, and a word given twice.
    {"pêcher", "pecher"},
    {"pécher", "pecher"},
    {"maison", "maison"},
    {"maison", "maison"},
    // Names, as a dictionary writes them.
    {"Nantes", std::nullopt},
    {"Élodie", std::nullopt},
    // Too long once transliterated, too short, too long.
    {"château", std::nullopt},
    {"chats", std::nullopt},
    {"maisons", std::nullopt},
    {"ex-roi", std::nullopt},
    {"s'aime", std::nullopt},
    {"aujourd'hui", std::nullopt},
    {"peut-être", std::nullopt},
    // A letter the recipe does not transliterate, and digits.
    {"ñandou", std::nullopt},
    {"abc123", std::nullopt},
};

std::string sourceWordsFile() {
    std::string file;
    for (const SourceWord& word : sourceWords) {
        file += std::string(word.written) + '\n';
    }
    return file;
}

std::set<std::string> wordsMadeOfSourceWords() {
    std::set<std::string> made;
    for (const SourceWord& word : sourceWords) {
        if (word.made) {
            made.insert(*word.made);
        }
    }
    return made;
}

// Distinct words of six letters a to z, in alphabetical order.
std::vector<std::string> generatedWords(int count) {
    std::vector<std::string> words;
    for (int number = 0; number < count; ++number) {
        std::string word(6, 'a');
        int rest = number;
        for (int position = 5; position >= 0; --position, rest /= 26) {
            word[static_cast<std::size_t>(position)] = static_cast<char>('a' + rest % 26);
        }
        words.push_back(word);
    }
    return words;
}

class OwnListRecipeInLocale : public ::testing::TestWithParam<PlayerLocale> {
protected:
    // The list.qrl the README's recipe makes of `words`, run as written by /bin/sh in a folder of
    // its own, in the player's locale.
    std::string madeList(const std::string& words) {
        const testing::TemporaryDirectory folder;
        folder.writeFile("mots.txt", words);
        folder.writeFile("recipe.sh", readmeRecipe());
        const std::string inLocale = GetParam().assignments();
        const CommandResult charmap = runCommand(inLocale + " locale charmap");
        EXPECT_EQ(charmap.output, std::string(GetParam().charmap) + "\n")
            << "the player's locale is not in force";
        const CommandResult run =
            runCommand("cd " + quoted(folder.path()) + " && " + inLocale + " /bin/sh recipe.sh");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "") << "the recipe wrote messages";
        if (!fs::is_regular_file(folder.path() / "list.qrl")) {
            ADD_FAILURE() << "the recipe made no list.qrl";
            return {};
        }
        return testing::fileBytes(folder.path() / "list.qrl");
    }
};

// The words of a list the recipe made, in their order, after checking its every byte: the
// header, then word lines of a space and six letters a to z, at most 1000 of them and each once,
// every line ended with CR LF.
std::vector<std::string> wordsOfMadeList(const std::string& list) {
    std::vector<std::string> words;
    EXPECT_TRUE(list.starts_with(" Ma liste\r\n")) << "the list starts: " << list.substr(0, 20);
    EXPECT_TRUE(list.ends_with("\r\n")) << "the last line has no CR LF";
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
    })) << "the list holds bytes outside ASCII";
    std::size_t start = list.find("\r\n");
    if (start == std::string::npos) {
        return words;
    }
    for (start += 2; start < list.size();) {
        const std::size_t end = list.find("\r\n", start);
        const std::string line = list.substr(start, end - start);
        const bool isAWordLine =
            line.size() == 7 && line[0] == ' ' &&
            std::all_of(line.begin() + 1, line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        EXPECT_TRUE(isAWordLine) << "the word line \"" << line << "\"";
        if (!isAWordLine || end == std::string::npos) {
            break;
        }
        words.push_back(line.substr(1));
        start = end + 2;
    }
    EXPECT_LE(words.size(), 1000u);
    const std::set<std::string> distinct(words.begin(), words.end());
    EXPECT_EQ(distinct.size(), words.size()) << "a word comes twice";
    return words;
}

// Every word that fits is kept, transliterated, once; the others are left out. And the game
// plays the list: the word "give" shows is one of the list's, and guessing it wins.
TEST_P(OwnListRecipeInLocale, MakesOfFrenchWordsAListTheGamePlays) {
    const std::string list = madeList(sourceWordsFile());
    const std::vector<std::string> words = wordsOfMadeList(list);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), wordsMadeOfSourceWords());

    testing::GameInTerminal game;
    game.writeList(list);
    const std::optional<std::string> secretWord =
        testing::playAGameWonWithTheGivenWord(game, testing::builtGame());
    ASSERT_TRUE(secretWord.has_value());
    EXPECT_TRUE(testing::isAWordOf(list, *secretWord)) << *secretWord << " is not in the list";
}

// From more than 1000 words that fit, 1000 are picked at random: not the first 1000 in
// alphabetical order, nor in that order, and another set at each run.
TEST_P(OwnListRecipeInLocale, PicksAThousandWordsAtRandomFromMore) {
    const std::vector<std::string> generated = generatedWords(1500);
    std::string file = sourceWordsFile();
    for (const std::string& word : generated) {
        file += word + '\n';
    }
    std::set<std::string> fitting = wordsMadeOfSourceWords();
    fitting.insert(generated.begin(), generated.end());

    const std::vector<std::string> words = wordsOfMadeList(madeList(file));
    ASSERT_EQ(words.size(), 1000u);
    for (const std::string& word : words) {
        EXPECT_TRUE(fitting.contains(word)) << word << " is not a word of the file";
    }
    const std::set<std::string> picked(words.begin(), words.end());
    const std::set<std::string> firstInOrder(fitting.begin(), std::next(fitting.begin(), 1000));
    EXPECT_NE(picked, firstInOrder) << "the first 1000 words in order were kept";
    EXPECT_FALSE(std::is_sorted(words.begin(), words.end())) << "the words are in order";

    const std::vector<std::string> again = wordsOfMadeList(madeList(file));
    EXPECT_NE(std::set<std::string>(again.begin(), again.end()), picked)
        << "a second run picked the same words";
}

INSTANTIATE_TEST_SUITE_P(PlayerLocales, OwnListRecipeInLocale, ::testing::ValuesIn(playerLocales),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane
