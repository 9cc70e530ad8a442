/*
 * Checks line input with echo, single-key polling and the extraction of the first item from a
 * typed line. A test first queues bursts of keys on a scripted terminal, then calls the input,
 * which writes its echo to the shared TextScreen. The terminal keeps the screen as it was before
 * each burst, so a test can look at intermediate states as well as the final one. Bursts count
 * from 0 in the order they were queued, which makes `before(n)` the effect of the bursts ahead of
 * burst n. firstTextItem is tested on plain strings, without a screen or terminal.
 */
#include "console/keyboard_input.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_texts.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace quirlane::console {
namespace {

using testing::blankRow;
using testing::leftKey;
using testing::prompt;
using testing::rowText;

// `input` is built from `screen` and `terminal`, so it must stay declared after them.
class ReadPromptedText : public ::testing::Test {
protected:
    // The prompt written from row 2, column 1, as the guessing writes it, and the line typed.
    std::string readLine() {
        screen.placeCursor(2, 1);
        return input.readPromptedText(prompt);
    }
    // The screen the player saw before the script's burst `burst` (counted from 0).
    const TextScreen& before(std::size_t burst) const { return terminal.screensShown().at(burst); }

    TextScreen screen;
    testing::ScriptedTerminal terminal;
    KeyboardInput input{screen, terminal};
};

// The prompt is 66 characters long, so typing starts at column 67, and the six letters of "maison"
// move the cursor to column 73.
TEST_F(ReadPromptedText, EchoesBehindThePromptAndEndsTheLineOnEnter) {
    terminal.thenType("maison").then({enterKey});
    EXPECT_EQ(readLine(), "maison");

    EXPECT_EQ(rowText(before(0), 2), blankRow(prompt));
    EXPECT_EQ(before(0).cursor(), (ScreenPosition{2, 67}));
    EXPECT_TRUE(before(0).cursorVisible());
    EXPECT_EQ(rowText(before(1), 2), blankRow(prompt + "maison"));
    EXPECT_EQ(before(1).cursor(), (ScreenPosition{2, 73}));
    // Enter is not echoed; the line ends, and the cursor mark is hidden again.
    EXPECT_EQ(rowText(screen, 2), blankRow(prompt + "maison"));
    EXPECT_EQ(screen.cursor(), (ScreenPosition{3, 1}));
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_TRUE(terminal.scriptDone());
}

// From column 20 there is room for 61 characters up to column 80. The last 5 of the prompt's 66 go
// on row 3, and the typed "a" follows them there.
TEST_F(ReadPromptedText, ThePromptIsWrittenWhereTheCursorStandsAndOnlyWraps) {
    terminal.thenType("a").then({enterKey});
    screen.placeCursor(2, 20);
    EXPECT_EQ(input.readPromptedText(prompt), "a");
    EXPECT_EQ(rowText(screen, 2), std::string(19, ' ') + prompt.substr(0, 61));
    EXPECT_EQ(rowText(screen, 3), blankRow(prompt.substr(61) + "a"));
}

// Each of the erasing keys comes before anything was typed. None may eat into the prompt or leave
// a byte in the line, so the "ab" typed next is the whole result.
TEST_F(ReadPromptedText, ErasingOnAnEmptyLineLeavesThePrompt) {
    terminal.then({backspaceKey, leftKey, escapeKey}).thenType("ab").then({enterKey});
    EXPECT_EQ(readLine(), "ab");
    EXPECT_EQ(rowText(before(1), 2), blankRow(prompt));
    EXPECT_EQ(before(1).cursor(), (ScreenPosition{2, 67}));
}

// Four letters less two erasures leave "ab", with the cursor at 67 + 2 = 69.
TEST_F(ReadPromptedText, BackspaceAndLeftArrowEachEraseTheLastByte) {
    terminal.thenType("abcd").then({backspaceKey, leftKey}).then({enterKey});
    EXPECT_EQ(readLine(), "ab");
    EXPECT_EQ(rowText(before(2), 2), blankRow(prompt + "ab"));
    EXPECT_EQ(before(2).cursor(), (ScreenPosition{2, 69}));
}

// The line ran on to the next row; Esc erases it there too, back to the prompt's row.
TEST_F(ReadPromptedText, EscErasesTheWholeLineBackToWhereTypingBegan) {
    // Columns 67 to 80 hold the first 14 of the 16 letters, and "op" goes on row 3. After Esc both
    // rows must be clear of them, and "de" starts a new line from nothing.
    terminal.thenType("abcdefghijklmnop").then({escapeKey}).thenType("de").then({enterKey});
    EXPECT_EQ(readLine(), "de");
    EXPECT_EQ(rowText(before(2), 2), blankRow(prompt));
    EXPECT_EQ(rowText(before(2), 3), blankRow());
    EXPECT_EQ(before(2).cursor(), (ScreenPosition{2, 67}));
}

// The 14th character fills column 80, so the cursor is already on the next row; erasing it
// goes back up to column 80.
TEST_F(ReadPromptedText, ALineRunsOnToTheNextRowAndBackspaceComesBackUp) {
    terminal.thenType("abcdefghijklmn").then({backspaceKey}).thenType("no").then({enterKey});
    EXPECT_EQ(readLine(), "abcdefghijklmno");

    EXPECT_EQ(before(1).cursor(), (ScreenPosition{3, 1}));
    EXPECT_EQ(before(1).cell(2, 80).glyph, 'n');
    EXPECT_EQ(before(2).cursor(), (ScreenPosition{2, 80}));
    EXPECT_EQ(before(2).cell(2, 80).glyph, ' ');
    EXPECT_EQ(rowText(before(3), 2), prompt + "abcdefghijklmn");
    EXPECT_EQ(rowText(before(3), 3), blankRow("o"));
    // The "o" stands on row 3, so Enter ends the line on row 4, not on the row below the prompt.
    EXPECT_EQ(screen.cursor(), (ScreenPosition{4, 1}));
}

// 255 bytes after the prompt end at row 6, column 1: 14 on the prompt's row, then 80 a row.
TEST_F(ReadPromptedText, AFullLineDropsFurtherKeysButStillErases) {
    // 14 + 3 x 80 = 254 bytes fill rows 2 to 5, and the 255th is alone on row 6. The "y" changes
    // neither the row nor the cursor, and the backspace then removes the last x rather than a
    // dropped key, which leaves 254.
    terminal.thenType(std::string(255, 'x')).thenType("y").then({backspaceKey}).then({enterKey});
    EXPECT_EQ(readLine(), std::string(254, 'x'));

    EXPECT_EQ(rowText(before(1), 6), blankRow("x"));
    EXPECT_EQ(before(1).cursor(), (ScreenPosition{6, 2}));
    EXPECT_EQ(rowText(before(2), 6), blankRow("x"));
    EXPECT_EQ(before(2).cursor(), (ScreenPosition{6, 2}));
    EXPECT_EQ(rowText(before(3), 6), blankRow());
    EXPECT_EQ(before(3).cursor(), (ScreenPosition{6, 1}));
}

// Control characters are typed as their glyphs; extended keys other than the Left arrow type
// an invisible zero byte.
TEST_F(ReadPromptedText, OtherKeysTypeTheirCharacterCode) {
    terminal.thenType("abcde")
        .then({testing::rightKey, tabKey, testing::typedKey(3), testing::f1Key,
               testing::ctrlBreakKey})
        .then({enterKey});
    // The length 10 is given because the text holds zero bytes, at which a plain literal would be
    // cut short. The five letters take columns 67 to 71 and the five special keys columns 72 to
    // 76, so even the invisible ones move the cursor, to 77.
    EXPECT_EQ(readLine(), std::string("abcde\0\t\x03\0\0", 10));
    EXPECT_EQ(before(2).cell(2, 72).glyph, 0);
    EXPECT_EQ(before(2).cell(2, 73).glyph, 9);
    EXPECT_EQ(before(2).cell(2, 74).glyph, 3);
    EXPECT_EQ(before(2).cursor(), (ScreenPosition{2, 77}));
}

TEST_F(ReadPromptedText, EchoIsInTheCurrentColours) {
    screen.setForeground(30);
    terminal.thenType("ab").then({backspaceKey}).then({enterKey});
    EXPECT_EQ(readLine(), "a");
    // Foreground 30 is 16 + 14: colour 14 with blinking on.
    const CellColours blinkingYellow{14, 0, true};
    EXPECT_EQ(screen.cell(2, 67).colours, blinkingYellow);
    EXPECT_EQ(screen.cell(2, 68).colours, blinkingYellow);  // the blank that erased "b"
}

// An alias of the fixture, so that the polling tests are reported under their own suite name.
class PollKey : public ReadPromptedText {};

// A poll takes only keys that have already arrived, and showScreenAndWaitForKey is what lets the
// next burst in. The poll after "n" is therefore empty although two more keys are scripted. An
// extended key comes as two bytes, a zero and then its code: 0x3b for F1, and a second zero for
// Ctrl-Break.
TEST_F(PollKey, GivesEachKeyAsTextWithoutEchoOrWaiting) {
    EXPECT_EQ(input.pollKey(), "");
    terminal.thenType("n").then({testing::f1Key, testing::ctrlBreakKey});
    input.showScreenAndWaitForKey();
    EXPECT_EQ(input.pollKey(), "n");
    EXPECT_EQ(input.pollKey(), "");
    input.showScreenAndWaitForKey();
    EXPECT_EQ(input.pollKey(), std::string("\0\x3b", 2));
    EXPECT_EQ(input.pollKey(), std::string("\0\0", 2));
    EXPECT_EQ(input.pollKey(), "");
    EXPECT_EQ(screen.cursor(), (ScreenPosition{1, 1}));
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(rowText(screen, 1), blankRow());
}

// One burst brings "xab" and the poll takes only "x". The other two keys must stay queued for
// readPromptedText, which reads them before the Enter of the next burst.
TEST_F(PollKey, KeysLeftByAMenuAreTheFirstKeysOfTheNextLine) {
    terminal.thenType("xab").then({enterKey});
    input.showScreenAndWaitForKey();
    EXPECT_EQ(input.pollKey(), "x");
    EXPECT_EQ(readLine(), "ab");
}

struct ItemCase {
    const char* name;
    std::string line;
    std::string item;
};

void PrintTo(const ItemCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstTextItem : public ::testing::TestWithParam<ItemCase> {};

TEST_P(FirstTextItem, IsTakenFromTheLine) {
    EXPECT_EQ(firstTextItem(GetParam().line), GetParam().item);
}

// Spaces, tabs and line feeds are skipped first. If a quote comes next, the item runs to the
// closing quote or the end of the line, and what follows is dropped: ` "a, b" c` gives `a, b`.
// Otherwise it runs to the first comma and keeps its inner and trailing blanks.
const ItemCase itemCases[] = {
    {"EmptyLine", "", ""},
    {"BlanksOnly", "  \t\n ", ""},
    {"LeadingBlanksSkipped", "  maison", "maison"},
    {"TrailingBlanksKept", "maison  ", "maison  "},
    {"InnerBlanksKept", "un\tdeux trois", "un\tdeux trois"},
    {"UpToTheFirstComma", "ab,cd,ef", "ab"},
    {"CommaFirst", ",maison", ""},
    {"QuotedCommand", "\"stop\"", "stop"},
    {"QuotedTextHoldsCommasAndBlanks", " \"a, b\" c", "a, b"},
    {"UnclosedQuoteRunsToTheEnd", "\"give, all", "give, all"},
    {"QuoteInsideIsAnOrdinaryByte", "ab\"cd", "ab\"cd"},
    {"ZeroBytesAreNotBlanks", std::string("\0ab", 3), std::string("\0ab", 3)},
    {"CarriageReturnIsNotABlank", "\rab", "\rab"},
};

// The case names become parts of test names, so they may hold only letters, digits and underscores
// and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, FirstTextItem, ::testing::ValuesIn(itemCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::console
