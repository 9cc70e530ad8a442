/*
 * Builds the help as one string, paragraph by paragraph: each message goes through translated() by
 * itself, and the blank lines between paragraphs are added outside the messages. The caller's two
 * arguments decide how the list of files ends and which manual the last line names.
 */
#include "platform/help_text.h"

#include <optional>
#include <string>

#include "platform/message_format.h"
#include "platform/translated.h"

namespace quirlane::platform {

std::string helpText(const std::optional<std::string>& installedList, Manual manual) {
    std::string text = translated("Usage: quirlane [--help | --version]\n");
    text += '\n';
    // Adjacent literals join into one message, so a translation replaces the paragraph whole, its
    // line breaks included.
    text += translated(
        "Quirlane is a word-guessing game in French for a terminal of 80 x 24 or more\n"
        "(80 x 25 when a lost game is taken back with A again and again): find the\n"
        "secret word of six letters. Each guess is written on the board with the number\n"
        "of its letters that stand in the right place. Type \"give\" to see the word.\n");
    text += '\n';
    text += translated("To leave the game, type \"stop\", then Q; or press Ctrl-C.\n");
    text += '\n';
    text += translated(
        "The word list is read at start from the first of these files that exists:\n"
        "  list.qrl in the current folder\n"
        "  LIST.QRL in the current folder\n");
    // No blank line is added before this, so either branch continues the list of files above. The
    // path is an argument of the pattern, never part of it: a % in a folder's name stays plain
    // text, and a byte 0x1B shows as \x1b.
    if (installedList) {
        // TRANSLATORS: the last of the files the word list is read from, after "list.qrl in the
        // current folder" and "LIST.QRL in the current folder".
        text += formatted(translated("  %s, the list installed with the game\n"),
                          escapedForTerminal(*installedList).c_str());
    } else {
        text += translated(
            "No list is installed with this game: put one, named list.qrl, in the folder\n"
            "you start the game in.\n");
    }
    text += '\n';
    text += translated(
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the version and exit\n");
    text += '\n';
    text += manual == Manual::manPage
                ? translated("The manual tells the whole game: man 6 quirlane\n")
                : translated("README.md and LISEZMOI.md, beside the game, tell the whole game.\n");
    return text;
}

}  // namespace quirlane::platform
