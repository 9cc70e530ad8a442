#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <variant>

#include "support/file_bytes.h"
#include "support/game_texts.h"
#include "support/virtual_terminal.h"
#include "terminal/cp437.h"

namespace quirlane {
namespace {

namespace fs = std::filesystem;

const fs::path pageTexts = fs::path(QUIRLANE_SOURCE_DIR) / "web/tests/support/game_page.mjs";

using Entries = std::map<std::string, std::string>;

// The texts the page's tests wait for, each with the game's line it must equal.
const std::map<std::string, std::u32string> gameLineOf = {
    {"title", testing::shown::title},           {"prompt", testing::shown::prompt},
    {"winMessage", testing::shown::winMessage}, {"endMenu", testing::shown::endMenuLine},
    {"winMenu", testing::shown::winMenuLine},   {"infoMenu", testing::shown::infoMenuLine},
};

// The UTF-8 of a JavaScript string literal's body: its characters, with the escapes \\, \', \"
// and \uXXXX; nothing for any other escape, which this test would need to learn.
std::optional<std::string> unescaped(const std::string& body) {
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            text += body[i];
            continue;
        }
        if (++i == body.size()) {
            return std::nullopt;
        }
        const char escaped = body[i];
        if (escaped == '\\' || escaped == '\'' || escaped == '"') {
            text += escaped;
        } else if (escaped == 'u' && i + 4 < body.size() &&
                   std::regex_match(body.substr(i + 1, 4), std::regex("[0-9A-Fa-f]{4}"))) {
            terminal::cp437::appendUtf8(
                text, static_cast<char32_t>(std::stoul(body.substr(i + 1, 4), nullptr, 16)));
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return text;
}

// The entries of the object literal `export const shown = {...}`: each a name and a string in
// single or double quotes, laid out in any way, separated by commas with an optional last one.
// Anything else in it, or no such object, is an error message instead.
std::variant<Entries, std::string> shownEntries(const std::string& source) {
    std::smatch object;
    if (!std::regex_search(source, object,
                           std::regex(R"(export\s+const\s+shown\s*=\s*\{([^{}]*)\})"))) {
        return "no `export const shown = { ... }` object";
    }
    const std::regex entry(
        R"entry(\s*(\w+|'\w+'|"\w+")\s*:\s*(?:'((?:[^'\\\n]|\\.)*)'|"((?:[^"\\\n]|\\.)*)")\s*(,?))entry");
    const std::string body = object[1];
    Entries entries;
    auto at = body.cbegin();
    bool commaBefore = true;
    std::smatch found;
    while (
        std::regex_search(at, body.cend(), found, entry, std::regex_constants::match_continuous)) {
        if (!commaBefore) {
            return "no comma before the entry " + found[1].str();
        }
        std::string name = found[1];
        if (name.front() == '\'' || name.front() == '"') {
            name = name.substr(1, name.size() - 2);
        }
        const std::optional<std::string> text = unescaped(found[2].matched ? found[2] : found[3]);
        if (!text) {
            return "an escape this test does not know in the entry " + name;
        }
        if (!entries.emplace(name, *text).second) {
            return "the entry " + name + " twice";
        }
        commaBefore = found[4].length() > 0;
        at = found[0].second;
    }
    if (!std::regex_match(at, body.cend(), std::regex(R"(\s*)"))) {
        return "what is not a name and a string in the object: \"" + std::string(at, body.cend()) +
               '"';
    }
    return entries;
}

TEST(PageTexts, AreTheGamesLinesAsTheTerminalShowsThem) {
    const auto parsed = shownEntries(testing::fileBytes(pageTexts));
    ASSERT_TRUE(std::holds_alternative<Entries>(parsed))
        << pageTexts.string() << ": " << std::get<std::string>(parsed);
    const auto& entries = std::get<Entries>(parsed);
    for (const auto& [name, line] : gameLineOf) {
        const auto entry = entries.find(name);
        if (entry == entries.end()) {
            ADD_FAILURE() << "shown." << name << " is missing from " << pageTexts.string();
            continue;
        }
        EXPECT_EQ(entry->second, testing::utf8(line)) << "shown." << name;
    }
    for (const auto& [name, text] : entries) {
        EXPECT_TRUE(gameLineOf.contains(name))
            << "shown." << name << " (\"" << text << "\") is no line this test knows of the game's";
    }
}

// The reading itself, on the layouts the page's formatter may give the object.
TEST(PageTexts, AreReadFromEveryLayoutOfTheObject) {
    const std::pair<const char*, Entries> layouts[] = {
        {"export const shown = { title: 'a', prompt: \"b\" };", {{"title", "a"}, {"prompt", "b"}}},
        {"export const shown = {\n  title:\n    'a b',\n  'prompt': 'it\\'s \\u00e9',\n};\n",
         {{"title", "a b"}, {"prompt", "it's \xc3\xa9"}}},
        {"export  const shown={}", {}},
    };
    for (const auto& [source, expected] : layouts) {
        const auto parsed = shownEntries(source);
        ASSERT_TRUE(std::holds_alternative<Entries>(parsed))
            << source << ": " << std::get<std::string>(parsed);
        EXPECT_EQ(std::get<Entries>(parsed), expected) << source;
    }
    const char* refused[] = {
        "const shown = { title: 'a' };",                     // not the exported object
        "export const shown = { title: 'a' prompt: 'b' };",  // no comma
        "export const shown = { title: 'a', title: 'b' };",  // twice
        "export const shown = { title: `a` };",              // a template, which may hold anything
        "export const shown = { title: 'a' + 'b' };",        // an expression
        "export const shown = { title: 'a\\n' };",           // an escape not read here
    };
    for (const char* source : refused) {
        EXPECT_TRUE(std::holds_alternative<std::string>(shownEntries(source))) << source;
    }
}

}  // namespace
}  // namespace quirlane
