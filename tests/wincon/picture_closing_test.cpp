/*
 * Checks what a ConsolePicture leaves on the console when the game ends: the runs still to be
 * written, where the cursor goes, and whether its line must be ended. closing works from the last
 * show, so each test shows a screen first. Several screens are temporaries that are gone by then,
 * so the picture has to keep what it needs by itself. The tests cover a normal end, a game cut
 * short, and a screen hidden behind the notice or by the blink.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/text_screen.h"
#include "wincon/console_buffer.h"
#include "wincon/console_picture.h"

namespace quirlane::wincon {
namespace {

using console::TextScreen;
using terminal::ClosingCursor;
using terminal::WindowSize;
using testing::ConsoleBuffer;
using testing::padded;

constexpr WindowSize fullWindow{TextScreen::rowCount, TextScreen::columnCount};
constexpr std::uint16_t playersOwnColours = 0x1F;
constexpr unsigned char ctrlC = 3;

void write(TextScreen& screen, int row, int column, std::string_view text) {
    screen.placeCursor(static_cast<std::int16_t>(row), static_cast<std::int16_t>(column));
    screen.writeBytes(text);
}

// A report written on the cleared screen, the cursor at its end or on the line below it.
TextScreen reportScreen(bool lineEnded) {
    TextScreen screen;
    screen.clearScreen();
    write(screen, 5, 1, "Erreur 5");
    write(screen, 12, 1, "Pas de liste");
    if (lineEnded) {
        screen.endLine();
    }
    return screen;
}

TEST(PictureClosing, LeavesTheCursorWhereTheScreenHasItAndEndsItsLine) {
    ConsolePicture picture{playersOwnColours, ctrlC};
    picture.show(reportScreen(false), fullWindow, true);

    const PictureClosing closing = picture.closing(ClosingCursor::whereTheScreenHasIt);

    // The window already shows the whole text, so nothing is left to write. "Pas de liste" fills
    // columns 0 to 11 and leaves the cursor at 12, in the middle of a line, hence the line end.
    // The cursor is made visible although the screen never showed it.
    EXPECT_TRUE(closing.runs.empty());
    EXPECT_EQ(closing.cursor, (ConsoleCursor{11, 12, true}));
    EXPECT_TRUE(closing.endLine);
}

TEST(PictureClosing, EndsNoLineForACursorInTheFirstColumn) {
    ConsolePicture picture{playersOwnColours, ctrlC};
    picture.show(reportScreen(true), fullWindow, true);

    const PictureClosing closing = picture.closing(ClosingCursor::whereTheScreenHasIt);

    EXPECT_EQ(closing.cursor, (ConsoleCursor{12, 0, true}));
    EXPECT_FALSE(closing.endLine);
}

TEST(PictureClosing, PutsTheCursorBelowTheTextForAGameCutShort) {
    TextScreen screen = reportScreen(false);
    // Moves the cursor away from the text, so that a closing which used the screen's cursor would
    // give another place. The last text is on row 11 counted from 0, so the expected row is 12.
    screen.placeCursor(2, 40);
    ConsolePicture picture{playersOwnColours, ctrlC};
    picture.show(screen, fullWindow, true);

    const PictureClosing closing = picture.closing(ClosingCursor::belowTheText);

    EXPECT_EQ(closing.cursor, (ConsoleCursor{12, 0, true}));
    EXPECT_FALSE(closing.endLine);
}

TEST(PictureClosing, PutsTheCursorAtTheTopOfAnEmptyScreenForAGameCutShort) {
    TextScreen screen;
    screen.clearScreen();
    screen.placeCursor(10, 10);
    ConsolePicture picture{playersOwnColours, ctrlC};
    picture.show(screen, fullWindow, true);

    // With no text there is no row to go below, so the cursor goes to the top and the screen's own
    // position is ignored.
    EXPECT_EQ(picture.closing(ClosingCursor::belowTheText).cursor, (ConsoleCursor{0, 0, true}));
}

// The notice would be all the player saw of the game's last screen.
TEST(PictureClosing, PutsTheScreensTextInPlaceOfTheNotice) {
    ConsolePicture picture{playersOwnColours, ctrlC};
    // This window is too small for the screen, so the notice is what was drawn. The picture must
    // keep the screen's text all the same.
    picture.show(reportScreen(false), WindowSize{20, 60}, true);

    const PictureClosing closing = picture.closing(ClosingCursor::whereTheScreenHasIt);
    ConsoleBuffer console{fullWindow};
    console.write(closing.runs);

    // The buffer started with no cell drawn, so the runs must cover all 25 rows of 80 columns,
    // blanks included, and not just the 20 by 60 of the last window.
    EXPECT_TRUE(console.allDrawn());
    EXPECT_EQ(console.rowText(4), padded(u"Erreur 5", 80));
    EXPECT_EQ(console.rowText(11), padded(u"Pas de liste", 80));
    EXPECT_EQ(console.at(4, 0).attributes, 0x07);
    EXPECT_EQ(closing.cursor, (ConsoleCursor{11, 12, true}));
    EXPECT_TRUE(closing.endLine);
}

// The game won, then quit from the menu below the blinking message: the message stays.
TEST(PictureClosing, ShowsBlinkingTextHiddenAsTheGameEnds) {
    TextScreen screen;
    screen.clearScreen();
    screen.setForeground(30);
    write(screen, 12, 30, "GAGNE !");
    screen.setForeground(7);
    write(screen, 20, 1, "Q pour quitter");
    ConsolePicture picture{playersOwnColours, ctrlC};
    ConsoleBuffer console{fullWindow};
    // The last show is in the hidden phase of the blink, so the message is missing from the
    // console until the closing runs put it back in its steady yellow, 0x0E.
    console.apply(picture.show(screen, fullWindow, false));

    console.write(picture.closing(ClosingCursor::whereTheScreenHasIt).runs);

    EXPECT_EQ(console.rowText(11), padded(std::u16string(29, u' ') + u"GAGNE !", 80));
    EXPECT_EQ(console.at(11, 29).attributes, 0x0E);
    EXPECT_EQ(console.rowText(19), padded(u"Q pour quitter", 80));
}

}  // namespace
}  // namespace quirlane::wincon
