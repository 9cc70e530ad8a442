/*
 * Runs a text screen of 25 rows by 80 columns through writes, placements, line ends and scrolls,
 * then compares its cells, cursor, wrap flag and colours with expected values. Most movement cases
 * start from a screen whose rows carry different letters, so a scroll shows up as letters in the
 * wrong row. A table pairs an action with the state it must leave, and one parameterised test runs
 * the whole table. Separate tests cover raised errors and the state that must survive them,
 * colours, the starting cursor and the record of streamed steps.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console/program_error.h"
#include "support/raised_error.h"
#include "support/screen_text.h"

namespace quirlane::console {
namespace {

using std::nullopt;
using testing::blankRow;
using testing::coloursOfTheNextWrite;
using testing::raisedBy;
using testing::rowText;

// Row r of a marked screen is filled with the letter 'A' + r - 1, so every row shows where it
// came from after a scroll.
char markOf(int row) {
    // Row 1 gives 'A', row 24 'X' and row 25 'Y', so the marks stay within the capital letters.
    return static_cast<char>('A' + row - 1);
}

TextScreen markedScreen() {
    TextScreen screen;
    screen.clearScreen();
    for (int row = 1; row <= TextScreen::rowCount; ++row) {
        // Each row is placed explicitly because filling row 24 or 25 leaves a scroll held. A
        // placement that gives a position drops that scroll without carrying it out, so the marks
        // stay in their rows.
        screen.placeCursor(static_cast<std::int16_t>(row), 1);
        screen.writeBytes(std::string(80, markOf(row)));
    }
    // Without this placement the screen would be returned with the cursor at row 24, column 80 and
    // a scroll still held from filling row 25.
    screen.placeCursor(1, 1);
    return screen;
}

// A row of the marked screen with `text` written over it from `column`.
std::string marked(int row, const std::string& text = "", int column = 1) {
    std::string line(80, markOf(row));
    // Columns count from 1 and string offsets from 0. The text must end by column 80, or the
    // expected line grows longer than a row: "012345" from column 75 just fits, at offsets 74 to
    // 79.
    line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return line;
}

// Must stay above screenCases, whose entries read it while the globals of this file are being
// initialised from top to bottom.
const std::string digits = "0123456789";

// One action on a freshly marked screen and the state it must leave. An empty `rows` means that
// only the cursor and the wrap flag are checked.
struct ScreenCase {
    const char* name;
    std::function<void(TextScreen&)> act;
    ScreenPosition cursor;
    bool wrapPending;
    std::vector<std::pair<int, std::string>> rows;  // rows to check, with their whole text
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class TextScreenRules : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TextScreenRules, LeaveCellsAndCursorAsLaidDown) {
    const ScreenCase& c = GetParam();
    TextScreen screen = markedScreen();
    c.act(screen);
    EXPECT_EQ(screen.cursor(), c.cursor);
    EXPECT_EQ(screen.wrapPending(), c.wrapPending);
    for (const auto& [row, text] : c.rows) {
        EXPECT_EQ(rowText(screen, row), text) << "row " << row;
    }
}

// Ten digits from column 71 end exactly in column 80 (71 + 10 - 1), so they fit without moving to
// a new row. This is the shared way into the held scroll: cursor at row 24, column 80, with the
// wrap pending.
void write24To80(TextScreen& s) {
    s.placeCursor(24, 71);
    s.writeText(digits);
}

const std::vector<ScreenCase> screenCases = {
    {"EightySpacesFillTheRowAndMoveToTheNext",
     [](TextScreen& s) {
         s.placeCursor(2, 1);
         s.writeText(std::string(80, ' '));
     },
     {3, 1},
     false,
     {{2, blankRow()}, {3, marked(3)}}},
    {"EightySpacesThenEndLineSkipAnUntouchedRow",
     [](TextScreen& s) {
         // Above row 24 a full row moves the cursor on at once, with nothing held. The line end
         // therefore counts from row 3 and goes to row 4, leaving the marks of row 3 in place.
         s.placeCursor(2, 1);
         s.writeText(std::string(80, ' '));
         s.endLine();
     },
     {4, 1},
     false,
     {{2, blankRow()}, {3, marked(3)}, {4, marked(4)}}},
    {"TextThatWouldPassColumn80StartsOnTheNextRow",
     [](TextScreen& s) {
         // Ten characters from column 75 would end in column 84, so the whole text goes to row 6.
         // The cells left over in row 5 keep their marks instead of being blanked.
         s.placeCursor(5, 75);
         s.writeText(digits);
     },
     {6, 11},
     false,
     {{5, marked(5)}, {6, marked(6, digits)}}},
    {"BytesAreNeverMovedToANewRowFirst",
     [](TextScreen& s) {
         // The same place and digits as in the case before, but bytes are split at the edge: six
         // fill columns 75 to 80 and four go on in row 6, which leaves the cursor in column 5.
         s.placeCursor(5, 75);
         s.writeBytes(digits);
     },
     {6, 5},
     false,
     {{5, marked(5, "012345", 75)}, {6, marked(6, "6789")}}},
    {"TextLongerThanARowStartsWhereTheCursorIs",
     [](TextScreen& s) {
         // No row can hold 100 characters, so the text simply runs on: 80 in row 5, then 20 in row
         // 6.
         s.placeCursor(5, 1);
         s.writeText(std::string(100, 'x'));
     },
     {6, 21},
     false,
     {{5, std::string(80, 'x')}, {6, marked(6, std::string(20, 'x'))}}},
    {"TextEndingInColumn80OfRow24HoldsTheScroll",
     write24To80,
     {24, 80},
     true,
     {{1, marked(1)}, {24, marked(24, digits, 71)}, {25, marked(25)}}},
    {"HeldScrollHappensOnTheNextCharacter",
     [](TextScreen& s) {
         // The held scroll comes before the character is laid down: the digits rise to row 23, and
         // "z" takes column 1 of the new blank row 24.
         write24To80(s);
         s.writeText("z");
     },
     {24, 2},
     false,
     {{1, marked(2)}, {23, marked(24, digits, 71)}, {24, blankRow("z")}, {25, marked(25)}}},
    {"HeldScrollThenEndLineScrollsTwice",
     [](TextScreen& s) {
         // The held scroll and the line end's own scroll both count, so the digits rise two rows,
         // to row 22, and row 1 shows what began in row 3.
         write24To80(s);
         s.endLine();
     },
     {24, 1},
     false,
     {{1, marked(3)},
      {22, marked(24, digits, 71)},
      {23, blankRow()},
      {24, blankRow()},
      {25, marked(25)}}},
    {"EightyOneCharactersDuringAHeldScrollAreNotMovedFirst",
     [](TextScreen& s) {
         // The first "q" releases the held scroll and 80 of them fill row 24, which holds a scroll
         // again. The 81st releases that one, so the digits end two rows up and a single "q"
         // stands in row 24.
         write24To80(s);
         s.writeText(std::string(81, 'q'));
     },
     {24, 2},
     false,
     {{22, marked(24, digits, 71)},
      {23, std::string(80, 'q')},
      {24, blankRow("q")},
      {25, marked(25)}}},
    {"ShortTextDuringAHeldScrollStartsAfterOneScroll",
     [](TextScreen& s) {
         // Two characters after column 80 would also pass the edge, but the move to a new row must
         // not be added to the held scroll. A second scroll would put the digits in row 22 instead
         // of 23.
         write24To80(s);
         s.writeText("ab");
     },
     {24, 3},
     false,
     {{1, marked(2)}, {23, marked(24, digits, 71)}, {24, blankRow("ab")}}},
    {"PlacementThatGivesNothingKeepsTheHeldScroll",
     [](TextScreen& s) {
         write24To80(s);
         s.placeCursor(nullopt, nullopt);
     },
     {24, 80},
     true,
     {{24, marked(24, digits, 71)}}},
    {"EightyCharactersFromColumn2StartOnTheNextRow",
     [](TextScreen& s) {
         // 80 characters fit a row only from column 1. From column 2 they would end in column 81,
         // so they move to row 6, fill it and leave the cursor at the start of row 7.
         s.placeCursor(5, 2);
         s.writeText(std::string(80, 'x'));
     },
     {7, 1},
     false,
     {{5, marked(5)}, {6, std::string(80, 'x')}, {7, marked(7)}}},
    {"EndLineOnRow23DoesNotScroll",
     [](TextScreen& s) {
         s.placeCursor(23, 1);
         s.writeText("Quitter");
         s.endLine();
     },
     {24, 1},
     false,
     {{1, marked(1)}, {23, marked(23, "Quitter")}, {24, marked(24)}}},
    {"FullRow23MovesToRow24WithoutScrolling",
     [](TextScreen& s) {
         s.placeCursor(23, 1);
         s.writeBytes(std::string(80, 'x'));
     },
     {24, 1},
     false,
     {{1, marked(1)}, {23, std::string(80, 'x')}, {24, marked(24)}}},
    {"EndLineOnRow24ScrollsRows1To24Only",
     [](TextScreen& s) {
         // Row 25 lies outside the scrolled area: rows 2 to 24 move up by one, row 24 becomes
         // blank and row 25 keeps its mark.
         s.placeCursor(24, 5);
         s.endLine();
     },
     {24, 1},
     false,
     {{1, marked(2)}, {23, marked(24)}, {24, blankRow()}, {25, marked(25)}}},
    {"EndLineOnRow25ScrollsAndLandsOnRow24",
     [](TextScreen& s) {
         s.placeCursor(25, 5);
         s.endLine();
     },
     {24, 1},
     false,
     {{23, marked(24)}, {24, blankRow()}, {25, marked(25)}}},
    {"TextEndingInColumn80OfRow25HoldsTheScrollOnRow24",
     [](TextScreen& s) {
         // The six bytes fill row 25 to its edge, yet the cursor is then reported on row 24. Row
         // 24 still has its mark because the scroll is only held.
         s.placeCursor(25, 75);
         s.writeBytes("abcdef");
     },
     {24, 80},
     true,
     {{24, marked(24)}, {25, marked(25, "abcdef", 75)}}},
    {"BytesRunningPastRow25GoOnAtRow24",
     [](TextScreen& s) {
         // "abc" fills columns 78 to 80 of row 25. "d" then releases the scroll of rows 1 to 24,
         // and "de" starts the blank row 24.
         s.placeCursor(25, 78);
         s.writeBytes("abcde");
     },
     {24, 3},
     false,
     {{23, marked(24)}, {24, blankRow("de")}, {25, marked(25, "abc", 78)}}},
    {"PlaceCursorWithRowOnlyKeepsTheColumn",
     [](TextScreen& s) {
         s.placeCursor(5, 30);
         s.placeCursor(12, nullopt);
     },
     {12, 30},
     false,
     {}},
    {"PlaceCursorWithColumnOnlyKeepsTheRow",
     [](TextScreen& s) {
         s.placeCursor(5, 30);
         s.placeCursor(nullopt, 7);
     },
     {5, 7},
     false,
     {}},
    {"Row23WithColumnOmittedAfterEndLineIsColumn1",
     [](TextScreen& s) {
         // The line end has already set the column to 1, so the omitted column keeps that value
         // and not the earlier 10.
         s.placeCursor(23, 10);
         s.endLine();
         s.placeCursor(23, nullopt);
     },
     {23, 1},
     false,
     {}},
    {"BottomRightCornerIsAPlace",
     [](TextScreen& s) { s.placeCursor(25, 80); },
     {25, 80},
     false,
     {}},
    {"NumberZeroTakesThreeCells",
     [](TextScreen& s) {
         // The digit is written with a space on each side, so the cursor goes from column 13 to
         // 16.
         s.placeCursor(3, 13);
         s.writeNumber(0);
     },
     {3, 16},
     false,
     {{3, marked(3, " 0 ", 13)}}},
    {"NumberSixInTheSecondColumn",
     [](TextScreen& s) {
         s.placeCursor(3, 40);
         s.writeNumber(6);
     },
     {3, 43},
     false,
     {{3, marked(3, " 6 ", 40)}}},
    {"NumberAtColumn79MovesToTheNextRowFirst",
     [](TextScreen& s) {
         // The three cells of " 5 " would end in column 81, so the number moves as a whole, as
         // text does.
         s.placeCursor(3, 79);
         s.writeNumber(5);
     },
     {4, 4},
     false,
     {{3, marked(3)}, {4, marked(4, " 5 ")}}},
    {"EmptyTextAtColumn80LeavesTheCursor",
     [](TextScreen& s) {
         s.placeCursor(7, 80);
         s.writeText("");
         s.writeBytes("");
     },
     {7, 80},
     false,
     {{7, marked(7)}}},
    {"ControlBytesTakeOneCellAndDoNotMoveTheCursor",
     [](TextScreen& s) {
         // Carriage return and line feed are stored as ordinary cells: five bytes put the cursor
         // in column 6 of the same row.
         s.placeCursor(9, 1);
         s.writeText("a\rb\nc");
     },
     {9, 6},
     false,
     {{9, marked(9, "a\rb\nc")}, {10, marked(10)}}},
    {"StepBackAtTheTopLeftStays", [](TextScreen& s) { s.stepBack(); }, {1, 1}, false, {}},
    {"StepBackFromColumn1GoesToColumn80OfTheRowAbove",
     [](TextScreen& s) {
         s.placeCursor(5, 1);
         s.stepBack();
     },
     {4, 80},
     false,
     {{4, marked(4)}}},
    {"StepBackMovesOneColumnLeft",
     [](TextScreen& s) {
         s.placeCursor(5, 10);
         s.stepBack();
     },
     {5, 9},
     false,
     {{5, marked(5)}}},
    {"StepBackDuringAHeldScrollScrollsFirst",
     [](TextScreen& s) {
         // The held scroll is carried out first, which puts the cursor at row 24, column 1. The
         // step back from there leads to column 80 of row 23, where the digits now stand.
         write24To80(s);
         s.stepBack();
     },
     {23, 80},
     false,
     {{23, marked(24, digits, 71)}, {24, blankRow()}}},
    {"ClearScreenBlanksEverythingAndHomesTheCursor",
     [](TextScreen& s) {
         // Clearing also drops the held scroll; otherwise the next character would scroll the
         // blank screen.
         write24To80(s);
         s.clearScreen();
     },
     {1, 1},
     false,
     {{1, blankRow()}, {24, blankRow()}, {25, blankRow()}}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextScreenRules, ::testing::ValuesIn(screenCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TextScreenErrors, PlacementOffTheScreenRaises5AndLeavesTheCursor) {
    // Several pairs have one valid half, such as {0, 5} and {3, 81}, to show that a refused
    // placement does not apply the other half.
    const std::vector<std::pair<std::optional<std::int16_t>, std::optional<std::int16_t>>> places =
        {{26, 1}, {0, 5}, {3, 81}, {3, 0}, {26, nullopt}, {nullopt, 81}, {-1, -1}};
    for (const auto& [row, column] : places) {
        TextScreen screen = markedScreen();
        screen.placeCursor(24, 71);
        screen.writeText(digits);  // leaves a pending wrap, which must survive too
        EXPECT_EQ(raisedBy([&] { screen.placeCursor(row, column); }).number,
                  ErrorNumber::valueOutOfRange);
        EXPECT_EQ(screen.cursor(), (ScreenPosition{24, 80}));
        EXPECT_TRUE(screen.wrapPending());
    }
}

TEST(TextScreenErrors, ForegroundOutOfRangeRaises5AndKeepsTheColours) {
    const std::int16_t outOfRange[] = {32, -1, 255};
    for (const std::int16_t colour : outOfRange) {
        TextScreen screen;
        // Colour 30 differs from the starting colours in both foreground and blink, so a refused
        // call that reset either one would be noticed.
        screen.setForeground(30);
        EXPECT_EQ(raisedBy([&] { screen.setForeground(colour); }).number,
                  ErrorNumber::valueOutOfRange);
        EXPECT_EQ(coloursOfTheNextWrite(screen), (CellColours{14, 0, true}));
    }
}

TEST(TextScreenErrors, NumberThatIsNotFiniteRaises6AndWritesNothing) {
    for (float value :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        // The value must be refused before a cell is written or the cursor moves, hence the checks
        // of both the position and the row.
        TextScreen screen = markedScreen();
        screen.placeCursor(3, 13);
        EXPECT_EQ(raisedBy([&] { screen.writeNumber(value); }).number, ErrorNumber::notFinite);
        EXPECT_EQ(screen.cursor(), (ScreenPosition{3, 13}));
        EXPECT_EQ(rowText(screen, 3), marked(3));
    }
}

// Both calls raise the same error number, so only the position tells which operation failed.
TEST(TextScreenErrors, RaisedErrorsCarryTheirOwnPositions) {
    TextScreen screen;
    EXPECT_EQ(raisedBy([&] { screen.placeCursor(26, 1); }).position, ErrorPosition::placeCursor);
    EXPECT_EQ(raisedBy([&] { screen.setForeground(32); }).position, ErrorPosition::setForeground);
}

// Colours 0 to 15 are used as they are. Colours 16 to 31 give the colour less 16 and turn blinking
// on: 30 becomes 14, blinking.
struct ForegroundCase {
    std::int16_t colour;
    CellColours colours;
};

void PrintTo(const ForegroundCase& c, std::ostream* out) {
    *out << "colour " << c.colour;
}

class TextScreenForeground : public ::testing::TestWithParam<ForegroundCase> {};

TEST_P(TextScreenForeground, SetsColourAndBlinkAndKeepsTheBackground) {
    TextScreen screen;
    screen.setForeground(GetParam().colour);
    screen.writeBytes("x");
    EXPECT_EQ(screen.cell(1, 1).colours, GetParam().colours);
}

// 15 and 16 stand on either side of the point where blinking starts, while 0 and 31 are the ends
// of the accepted range.
INSTANTIATE_TEST_SUITE_P(
    Colours, TextScreenForeground,
    ::testing::Values(ForegroundCase{0, {0, 0, false}}, ForegroundCase{1, {1, 0, false}},
                      ForegroundCase{15, {15, 0, false}}, ForegroundCase{16, {0, 0, true}},
                      ForegroundCase{30, {14, 0, true}}, ForegroundCase{31, {15, 0, true}}));

TEST(TextScreenColours, StartLightGreyOnBlack) {
    TextScreen screen;
    screen.writeBytes("x");
    EXPECT_EQ(screen.cell(1, 1).colours, (CellColours{7, 0, false}));
}

// A colour change affects later writes only: "a" keeps blinking after the foreground has changed
// for "b".
TEST(TextScreenColours, YellowAfterBlinkingYellowStopsBlinking) {
    TextScreen screen;
    screen.setForeground(30);
    screen.writeBytes("a");
    screen.setForeground(14);
    screen.writeBytes("b");
    EXPECT_EQ(screen.cell(1, 1).colours, (CellColours{14, 0, true}));
    EXPECT_EQ(screen.cell(1, 2).colours, (CellColours{14, 0, false}));
}

TEST(TextScreenColours, ClearScreenUsesTheCurrentColoursAndKeepsThem) {
    TextScreen screen = markedScreen();
    screen.setForeground(30);
    screen.clearScreen();
    for (int row = 1; row <= TextScreen::rowCount; ++row) {
        for (int column = 1; column <= TextScreen::columnCount; ++column) {
            // An ASSERT stops at the first wrong cell, where an EXPECT could report up to 2000 of
            // them.
            ASSERT_EQ(screen.cell(row, column), (Cell{' ', {14, 0, true}}));
        }
    }
    screen.writeBytes("x");
    EXPECT_EQ(screen.cell(1, 1).colours, (CellColours{14, 0, true}));
}

TEST(TextScreenColours, ScrollBlanksRow24InTheCurrentColours) {
    TextScreen screen = markedScreen();
    screen.setForeground(30);
    screen.placeCursor(24, 1);
    screen.endLine();
    EXPECT_EQ(screen.cell(24, 40), (Cell{' ', {14, 0, true}}));
    // Row 25 keeps both its letter, 'Y', and the colours it was written in, since neither the
    // scroll nor the new foreground touches it.
    EXPECT_EQ(screen.cell(25, 40), (Cell{'Y', {7, 0, false}}));
}

TEST(TextScreenStart, StartsWhereTheConsoleCursorStood) {
    EXPECT_EQ(TextScreen({3, 7}).cursor(), (ScreenPosition{3, 7}));
    EXPECT_FALSE(TextScreen().cursorVisible());
}

TEST(TextScreenStart, StartBeyondTheScreenIsTheNearestCell) {
    // Row and column are limited separately: column 130 becomes 80 while row 12 stays.
    EXPECT_EQ(TextScreen({12, 130}).cursor(), (ScreenPosition{12, 80}));
    EXPECT_EQ(TextScreen({40, 3}).cursor(), (ScreenPosition{24, 1}));  // row 25, then a line feed
}

TEST(TextScreenStart, StartOnTheBottomRowLineFeedsIntoRow24) {
    const TextScreen screen({25, 10});
    EXPECT_EQ(screen.cursor(), (ScreenPosition{24, 1}));
    // The starting line feed is complete at once, so the first character written does not cause
    // another scroll.
    EXPECT_FALSE(screen.wrapPending());
}

TEST(TextScreenCursorMark, ShowAndHide) {
    TextScreen screen;
    screen.showCursor();
    EXPECT_TRUE(screen.cursorVisible());
    screen.hideCursor();
    EXPECT_FALSE(screen.cursorVisible());
}

TEST(TextScreenStream, RecordsWhatIsWrittenUntilTheFirstClear) {
    using Kind = StreamStep::Kind;
    TextScreen screen;
    screen.endLine();
    screen.writeBytes("E");
    screen.stepBack();
    // The cursor already stands in column 1 here, and this placement adds no step to the record.
    // It makes the next step back start from column 1, which is recorded as going to the row
    // above.
    screen.placeCursor(nullopt, 1);
    screen.stepBack();
    const Cell e{'E', {7, 0, false}};
    EXPECT_EQ(
        screen.streamedSteps(),
        (std::vector<StreamStep>{
            {Kind::newLine, {}}, {Kind::glyph, e}, {Kind::back, {}}, {Kind::backToRowAbove, {}}}));
    // Clearing empties the record and ends it, so the text written afterwards adds no steps.
    screen.clearScreen();
    screen.writeBytes("after");
    EXPECT_TRUE(screen.streamedSteps().empty());
}

}  // namespace
}  // namespace quirlane::console
