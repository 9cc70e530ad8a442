// What the page and its tests must know of the module, written from the game's own constants so
// that each is said once: the one line of script that heads the module's script (quirlane.js),
//     export const facts=Object.freeze({...});
// The build compiles this program with the module's compiler and runs it under node:
//     node quirlane_module_facts.js <file to write> <player's folder>
// The texts are the game's code page 437 bytes as the page shows them, in Unicode.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/fatal_report.h"
#include "console/text_file_reader.h"
#include "console/text_screen.h"
#include "console/word_list_file.h"
#include "game/shown_texts.h"
#include "game/word_list.h"
#include "terminal/console_palette.h"
#include "terminal/cp437.h"
#include "version.h"

namespace {

using namespace quirlane;

// A script string of Unicode characters: printable ASCII as it is, every other character as an
// escape, so that the line reads the same whatever the script's encoding is taken to be.
std::string scriptString(std::u32string_view text) {
    std::string quoted = "'";
    const auto escape = [&quoted](unsigned unit) {
        char digits[7];
        std::snprintf(digits, sizeof digits, "\\u%04X", unit);
        quoted += digits;
    };
    for (const char32_t character : text) {
        if (character == U'\'' || character == U'\\') {
            quoted += '\\';
            quoted += static_cast<char>(character);
        } else if (character >= 0x20 && character < 0x7F) {
            quoted += static_cast<char>(character);
        } else if (character > 0xFFFF) {
            const auto beyond = static_cast<unsigned>(character - 0x10000);
            escape(0xD800 + (beyond >> 10));
            escape(0xDC00 + (beyond & 0x3FF));
        } else {
            escape(static_cast<unsigned>(character));
        }
    }
    return quoted + "'";
}

// A text of the game's, code page 437 bytes, as the page shows it.
std::string shownText(std::string_view bytes) {
    std::u32string text;
    for (const char byte : bytes) {
        text += terminal::cp437::toUnicode(static_cast<std::uint8_t>(byte));
    }
    return scriptString(text);
}

// A text that is ASCII already: the build's own names.
std::string asciiText(std::string_view text) {
    return scriptString(std::u32string(text.begin(), text.end()));
}

// Frozen, as the facts are the module's and nobody else's to change.
std::string array(const std::vector<std::string>& values) {
    std::string literal = "Object.freeze([";
    for (std::size_t i = 0; i < values.size(); ++i) {
        literal += (i > 0 ? "," : "") + values[i];
    }
    return literal + "])";
}

std::string object(std::initializer_list<std::pair<std::string_view, std::string>> entries) {
    std::string literal = "Object.freeze({";
    bool first = true;
    for (const auto& [name, value] : entries) {
        literal += (first ? "" : ",") + std::string(name) + ":" + value;
        first = false;
    }
    return literal + "})";
}

std::string number(long value) {
    return std::to_string(value);
}

std::string colour(std::uint32_t rgb) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "0x%06X", static_cast<unsigned>(rgb));
    return digits;
}

// A menu: its labels, each taken by its first letter, and its whole line.
std::string menu(const game::MenuText& text) {
    std::vector<std::string> labels;
    for (const std::string_view label : text.labels) {
        labels.push_back(shownText(label));
    }
    return object({{"labels", array(labels)}, {"line", shownText(game::menuLine(text))}});
}

std::string facts(std::string_view playerFolder) {
    std::vector<std::string> palette;
    for (const std::uint32_t rgb : terminal::consolePalette) {
        palette.push_back(colour(rgb));
    }
    std::vector<std::string> infoScreenLines;
    for (const std::string_view line : game::infoScreenLines) {
        infoScreenLines.push_back(shownText(line));
    }
    return object({
        // The console's palette as 0xRRGGBB by colour number, which the page draws the cells in.
        {"consolePalette", array(palette)},
        // The folder the module reads the player's list from, and the list's name.
        {"playerFolder", asciiText(playerFolder)},
        {"wordListFileName", asciiText(console::wordListFileName)},
        // The console's screen.
        {"rowCount", number(console::TextScreen::rowCount)},
        {"columnCount", number(console::TextScreen::columnCount)},
        // A list's limits: the bytes of its longest line, and its words, one line each after
        // the first, which holds none.
        {"longestLine", number(static_cast<long>(console::TextFileReader::longestText))},
        {"mostWords", number(game::WordList::slotCount - 1)},
        // The game's texts, each whole, with the blanks at its end.
        {"title", shownText(std::string(game::titleStart) + std::string(version))},
        {"prompt", shownText(game::prompt)},
        {"winMessage", shownText(game::winMessage)},
        {"lossMessage", shownText(game::lossMessage)},
        {"infoScreenLines", array(infoScreenLines)},
        {"menuRow", number(game::menuRow)},
        {"quitLabel", shownText(game::quitLabel)},
        {"newGameLabel", shownText(game::newGameLabel)},
        {"infoScreenLabel", shownText(game::infoScreenLabel)},
        {"cancelLabel", shownText(game::cancelLabel)},
        {"endMenu", menu(game::endMenuText)},
        {"winMenu", menu(game::winMenuText)},
        {"infoScreenMenu", menu(game::infoScreenMenuText)},
        // A report is reportStart, its number, and when it gives a step, reportStepStart and
        // the step.
        {"reportStart", shownText(console::reportStart)},
        {"reportStepStart", shownText(console::reportStepStart)},
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: module_facts <file to write> <player's folder>\n");
        return 2;
    }
    const std::string line = "export const facts=" + facts(argv[2]) + ";\n";
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
