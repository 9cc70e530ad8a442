/*
 * Checks that a ConsolePicture turns a TextScreen into the cell runs and cursor a console needs.
 * Each call of show compares the screen with what the picture last showed and returns the
 * difference, which the tests apply to a ConsoleBuffer standing for the console. The result
 * therefore depends on the calls made before, and forgetShown or a new window size brings a full
 * redraw. TextScreen counts rows and columns from 1, the console's cells count from 0, so expected
 * positions are one less than those written.
 */
#include "wincon/console_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "console/text_screen.h"
#include "wincon/console_buffer.h"

namespace quirlane::wincon {
namespace {

using console::CellColours;
using console::TextScreen;
using terminal::WindowSize;
using testing::ConsoleBuffer;
using testing::padded;

constexpr WindowSize fullWindow{TextScreen::rowCount, TextScreen::columnCount};
constexpr std::uint16_t lightGreyOnBlack = 0x07;
constexpr std::uint16_t yellowOnBlack = 0x0E;
// Colours 16 to 31 are the blinking forms of 0 to 15, so 30 is blinking 14, yellow.
constexpr std::int16_t yellowBlinking = 30;
constexpr unsigned char ctrlC = 3;

TextScreen clearedScreen() {
    TextScreen screen;
    screen.clearScreen();
    return screen;
}

// Leaves the cursor just after the text, which the cursor test relies on. The text takes whatever
// foreground the screen has at that moment, so the colour must be set before the call.
void write(TextScreen& screen, int row, int column, std::string_view text) {
    screen.placeCursor(static_cast<std::int16_t>(row), static_cast<std::int16_t>(column));
    screen.writeBytes(text);
}

TEST(ConsolePicture, ShowsAClearedScreenAsTheConsolesCells) {
    TextScreen screen = clearedScreen();
    screen.setForeground(14);
    // BéTE ╔═╗ ☺, in code page 437; then bytes 0 and 255, which show empty.
    write(screen, 3, 5, "B\x82TE \xC9\xCD\xBB \x01");
    // The length is given because the string holds a zero byte, at which a plain literal would end
    // after the first x.
    write(screen, 4, 1, std::string_view("x\0\xFFx", 4));
    ConsolePicture picture{lightGreyOnBlack, ctrlC};
    ConsoleBuffer console{fullWindow};

    console.apply(picture.show(screen, fullWindow, true));

    EXPECT_TRUE(console.allDrawn());
    EXPECT_EQ(console.rowText(2), padded(u"    BéTE ╔═╗ ☺", 80));
    EXPECT_EQ(console.rowText(3), padded(u"x  x", 80));
    // The ten characters take columns 4 to 13, and the spaces between the words are yellow like
    // the glyphs. The cell at column 3 was never written and keeps the colours of the cleared
    // screen.
    for (int column = 4; column < 14; ++column) {
        EXPECT_EQ(console.at(2, column).attributes, yellowOnBlack) << "column " << column;
    }
    EXPECT_EQ(console.at(2, 3), (ConsoleCell{u' ', lightGreyOnBlack}));
    EXPECT_EQ(console.at(24, 79), (ConsoleCell{u' ', lightGreyOnBlack}));
}

// The console numbers its colours as the game does: blue 1, green 2, red 4, bright 8.
TEST(ConsolePicture, GivesEachOfTheGamesColoursItsOwnNumber) {
    TextScreen screen = clearedScreen();
    // Each colour has a row of its own, steady in the first column and blinking in the second.
    // Both must end with the same attributes, since blinking is done by redrawing and not by an
    // attribute bit: 14 and 30 both give 0x0E.
    for (std::int16_t colour = 0; colour < 16; ++colour) {
        screen.setForeground(colour);
        write(screen, colour + 1, 1, "#");
        screen.setForeground(static_cast<std::int16_t>(colour + 16));
        write(screen, colour + 1, 2, "#");
    }
    ConsolePicture picture{lightGreyOnBlack, ctrlC};
    ConsoleBuffer console{fullWindow};

    console.apply(picture.show(screen, fullWindow, true));

    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(console.at(colour, 0), (ConsoleCell{u'#', static_cast<std::uint16_t>(colour)}));
        EXPECT_EQ(console.at(colour, 1), (ConsoleCell{u'#', static_cast<std::uint16_t>(colour)}))
            << "blinking colour " << colour + 16;
    }
}

// The attribute is the background times 16 plus the foreground: foreground 14 on background 4
// gives 4 * 16 + 14 = 0x4E. The blink flag must not add 0x80, which in a console attribute is the
// bright background bit.
TEST(ConsoleAttributes, PutTheBackgroundAboveTheForegroundAndLeaveBlinkingOut) {
    EXPECT_EQ(attributesOf(CellColours{7, 0, false}), 0x07);
    EXPECT_EQ(attributesOf(CellColours{15, 1, false}), 0x1F);
    EXPECT_EQ(attributesOf(CellColours{0, 7, false}), 0x70);
    EXPECT_EQ(attributesOf(CellColours{14, 4, true}), 0x4E);
}

TEST(ConsolePicture, SendsOnlyTheChangedCellsOneRunARow) {
    TextScreen screen = clearedScreen();
    write(screen, 2, 1, "MAISON  1");
    write(screen, 5, 1, "JARDIN  3");
    ConsolePicture picture{lightGreyOnBlack, ctrlC};
    ConsoleBuffer console{fullWindow};
    console.apply(picture.show(screen, fullWindow, true));

    write(screen, 2, 3, "R");   // MARSON
    write(screen, 2, 9, "2");   // the count, six columns on
    write(screen, 5, 80, "!");  // the row's last cell
    const PictureChanges changes = picture.show(screen, fullWindow, true);
    console.apply(changes);

    // Two changes in one row become a single run from the first changed cell to the last. Here
    // that is columns 2 to 8, 7 cells, including the unchanged "SON" and the two spaces between.
    // Runs come from the top row down.
    ASSERT_EQ(changes.runs.size(), 2u);
    EXPECT_EQ(changes.runs[0].row, 1);
    EXPECT_EQ(changes.runs[0].column, 2);
    EXPECT_EQ(changes.runs[0].cells.size(), 7u);
    EXPECT_EQ(changes.runs[1], (CellRun{4, 79, {ConsoleCell{u'!', lightGreyOnBlack}}}));
    EXPECT_EQ(console.rowText(1), padded(u"MARSON  2", 80));
    EXPECT_EQ(console.rowText(4), padded(u"JARDIN  3", 79) + u"!");
    // show takes its own changes as drawn, so a second call for the same screen has nothing to
    // send. A caller that does not apply the changes would leave the console behind.
    EXPECT_TRUE(picture.show(screen, fullWindow, true).runs.empty());
}

TEST(ConsolePicture, HidesBlinkingTextAsTheBlinkTurnsAndShowsItAgain) {
    TextScreen screen = clearedScreen();
    write(screen, 3, 1, "ESSAI");
    screen.setForeground(yellowBlinking);
    write(screen, 10, 30, "GAGNE !");
    ConsolePicture picture{lightGreyOnBlack, ctrlC};
    ConsoleBuffer console{fullWindow};

    console.apply(picture.show(screen, fullWindow, true));
    EXPECT_TRUE(picture.blinks());
    EXPECT_EQ(console.rowText(9), padded(std::u16string(29, u' ') + u"GAGNE !", 80));

    // With the blink off, the glyphs become spaces but keep their yellow attribute, and steady
    // text is left alone. blinks() stays true, as it tells whether there is something to blink and
    // not whether it is visible now.
    const PictureChanges hidden = picture.show(screen, fullWindow, false);
    console.apply(hidden);
    ASSERT_EQ(hidden.runs.size(), 1u);
    EXPECT_EQ(hidden.runs[0].row, 9);
    EXPECT_EQ(console.rowText(9), padded(u"", 80));
    EXPECT_EQ(console.at(9, 29).attributes, yellowOnBlack);
    EXPECT_EQ(console.rowText(2), padded(u"ESSAI", 80));
    EXPECT_TRUE(picture.blinks());

    console.apply(picture.show(screen, fullWindow, true));
    EXPECT_EQ(console.rowText(9), padded(std::u16string(29, u' ') + u"GAGNE !", 80));
}

// Spaces in a blinking colour show nothing that could blink.
TEST(ConsolePicture, SaysItBlinksOnlyWhileAGlyphBlinks) {
    TextScreen screen = clearedScreen();
    write(screen, 3, 1, "ESSAI");
    screen.setForeground(yellowBlinking);
    write(screen, 10, 30, "     ");
    ConsolePicture picture{lightGreyOnBlack, ctrlC};

    picture.show(screen, fullWindow, true);
    EXPECT_FALSE(picture.blinks());

    write(screen, 10, 30, "*");
    // The star is hidden in this phase and still counts as blinking. If it did not, the blink
    // would stop for good with the text invisible.
    picture.show(screen, fullWindow, false);
    EXPECT_TRUE(picture.blinks());

    screen.clearScreen();
    picture.show(screen, fullWindow, true);
    EXPECT_FALSE(picture.blinks());
}

TEST(ConsolePicture, PlacesTheCursorWhereTheScreenHasIt) {
    TextScreen screen = clearedScreen();
    write(screen, 7, 12, "MOT");
    ConsolePicture picture{lightGreyOnBlack, ctrlC};

    // MOT starts at column 12 and leaves the cursor at column 15, which is 14 counted from 0. The
    // position is given even while the cursor is hidden.
    EXPECT_EQ(picture.show(screen, fullWindow, true).cursor, (ConsoleCursor{6, 14, false}));

    screen.showCursor();
    EXPECT_EQ(picture.show(screen, fullWindow, true).cursor, (ConsoleCursor{6, 14, true}));

    screen.placeCursor(1, 1);
    const PictureChanges moved = picture.show(screen, fullWindow, true);
    EXPECT_EQ(moved.cursor, (ConsoleCursor{0, 0, true}));
    EXPECT_TRUE(moved.runs.empty());
}

TEST(ConsolePicture, DrawsEverythingAgainOnceItForgetsWhatIsShown) {
    TextScreen screen = clearedScreen();
    write(screen, 12, 20, "PAGE");
    ConsolePicture picture{lightGreyOnBlack, ctrlC};
    picture.show(screen, fullWindow, true);

    picture.forgetShown();
    // A fresh buffer has no cell drawn, so allDrawn holds only if the picture sends blank cells
    // too. That makes one run for each of the 25 rows.
    ConsoleBuffer console{fullWindow};
    const PictureChanges changes = picture.show(screen, fullWindow, true);
    console.apply(changes);

    EXPECT_EQ(changes.runs.size(), 25u);
    EXPECT_TRUE(console.allDrawn());
    EXPECT_EQ(console.rowText(11), padded(std::u16string(19, u' ') + u"PAGE", 80));
}

// A window larger than the screen: the screen from its top-left corner, black around it.
TEST(ConsolePicture, DrawsAWindowOfAnotherSizeWholeAndBlackBeyondTheScreen) {
    TextScreen screen = clearedScreen();
    screen.setForeground(10);
    write(screen, 25, 80, "Z");
    // The console's own colours differ from light grey on black here, so the test can tell that
    // the margin around the screen does not take them.
    ConsolePicture picture{0x1F, ctrlC};
    picture.show(screen, fullWindow, true);

    const WindowSize larger{30, 100};
    ConsoleBuffer console{larger};
    // The size differs from that of the last show, which alone must bring a full redraw;
    // forgetShown is not called.
    console.apply(picture.show(screen, larger, true));

    EXPECT_TRUE(console.allDrawn());
    EXPECT_EQ(console.at(24, 79), (ConsoleCell{u'Z', 0x0A}));
    EXPECT_EQ(console.at(24, 80), (ConsoleCell{u' ', lightGreyOnBlack}));
    EXPECT_EQ(console.at(29, 99), (ConsoleCell{u' ', lightGreyOnBlack}));
}

}  // namespace
}  // namespace quirlane::wincon
