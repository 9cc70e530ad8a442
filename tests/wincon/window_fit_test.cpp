/*
 * Checks what a ConsolePicture shows in windows near or below the size of the screen. A window
 * that cannot hold the screen gets a notice in the console's own colours, and one that can gets
 * the screen itself. 80 columns are needed, and 24 rows or 25 depending on whether row 25 shows
 * anything. Each test draws a sample board through show into a ConsoleBuffer and hands the buffer
 * to expectScreen or expectNotice. Some go from notice to screen with one picture, which has to
 * replace what it drew before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "terminal/window_notice_lines.h"
#include "wincon/console_buffer.h"
#include "wincon/console_picture.h"

namespace quirlane::wincon {
namespace {

using console::TextScreen;
using terminal::WindowSize;
using testing::ConsoleBuffer;
using testing::padded;

constexpr std::uint16_t playersOwnColours = 0x1F;  // white on blue
constexpr std::int16_t yellowBlinking = 30;
constexpr unsigned char ctrlC = 3;
constexpr WindowSize rows24{24, 80};

void write(TextScreen& screen, int row, int column, std::string_view text) {
    screen.placeCursor(static_cast<std::int16_t>(row), static_cast<std::int16_t>(column));
    screen.writeBytes(text);
}

// A board of the game: text down to row 24, a blinking line, the cursor shown where the player
// types.
TextScreen boardScreen() {
    TextScreen screen;
    screen.clearScreen();
    write(screen, 1, 30, "QUIRLANE");
    write(screen, 24, 1, "Votre mot ?");
    screen.setForeground(yellowBlinking);
    write(screen, 12, 30, "GAGNE !");
    // The cursor is one column past the space after the prompt's text, and the tests expect it at
    // row 23, column 12 counted from 0. This position on row 24 also keeps it from needing row 25.
    screen.placeCursor(24, 13);
    screen.showCursor();
    return screen;
}

void expectScreen(const ConsoleBuffer& console, int rows) {
    EXPECT_TRUE(console.allDrawn());
    EXPECT_EQ(console.rowText(0), padded(std::u16string(29, u' ') + u"QUIRLANE", 80));
    EXPECT_EQ(console.rowText(rows24.rows - 1), padded(u"Votre mot ?", 80));
    for (int row = 1; row < rows; ++row) {
        // Row 11 holds the blinking line and row 23 the prompt compared above; the other rows
        // below the title must be blank.
        if (row != 11 && row != rows24.rows - 1) {
            EXPECT_EQ(console.rowText(row), padded(u"", 80)) << "row " << row;
        }
    }
}

// The notice's lines, cut to the window, in the console's own colours over the whole window;
// no cursor.
void expectNotice(const ConsoleBuffer& console, WindowSize window, int rowsNeeded) {
    // The function takes columns before rows, the reverse of WindowSize.
    const std::vector<std::u32string> lines =
        terminal::windowNoticeLines(window.columns, window.rows, rowsNeeded, ctrlC);
    for (int row = 0; row < window.rows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        // Copies each UTF-32 character into one UTF-16 unit, which is right only while the notice
        // keeps to characters up to U+FFFF. Rows below the last line of the notice are expected
        // blank.
        const std::u16string line =
            at < lines.size() ? std::u16string(lines[at].begin(), lines[at].end()) : u"";
        EXPECT_EQ(console.rowText(row), padded(line, window.columns)) << "row " << row;
        for (int column = 0; column < window.columns; ++column) {
            EXPECT_EQ(console.at(row, column).attributes, playersOwnColours)
                << "row " << row << ", column " << column;
        }
    }
    EXPECT_FALSE(console.cursor().visible);
}

class WindowTooSmall : public ::testing::TestWithParam<WindowSize> {};

TEST_P(WindowTooSmall, ShowsTheNoticeInTheConsolesOwnColours) {
    const WindowSize window = GetParam();
    ConsolePicture picture{playersOwnColours, ctrlC};
    ConsoleBuffer console{window};

    console.apply(picture.show(boardScreen(), window, true));

    // The board leaves row 25 empty, so the notice asks for 24 rows. It covers the board's
    // blinking line, and with nothing left to blink the picture must say so.
    expectNotice(console, window, 24);
    EXPECT_FALSE(picture.blinks());
}

// The first two sizes miss by one column and by one row. 40 rows of 60 columns shows that height
// does not make up for width. The names put columns first, so WindowSize{25, 79} runs as 79x25.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowTooSmall,
                         ::testing::Values(WindowSize{25, 79}, WindowSize{23, 80},
                                           WindowSize{40, 60}, WindowSize{10, 40},
                                           WindowSize{3, 12}, WindowSize{1, 1}),
                         [](const ::testing::TestParamInfo<WindowSize>& tested) {
                             return std::to_string(tested.param.columns) + "x" +
                                    std::to_string(tested.param.rows);
                         });

TEST(WindowLargeEnoughAgain, GetsTheScreenWhole) {
    ConsolePicture picture{playersOwnColours, ctrlC};
    const TextScreen screen = boardScreen();
    picture.show(screen, WindowSize{25, 79}, true);

    // A new buffer stands for the resized console. The notice was drawn for another size, so the
    // picture must send each cell again for expectScreen to find all of them drawn.
    ConsoleBuffer console{WindowSize{25, 80}};
    console.apply(picture.show(screen, WindowSize{25, 80}, true));

    expectScreen(console, 25);
    EXPECT_EQ(console.cursor(), (ConsoleCursor{23, 12, true}));
    EXPECT_TRUE(picture.blinks());
}

// Row 25 is only ever used by guesses written there after a lost game was taken back again and
// again: a window of 24 rows holds the screen until then.
struct LastRowCase {
    std::string name;
    // Applied to a fresh board before it is shown, so a case describes only how it differs from a
    // board that fits.
    std::function<void(TextScreen&)> change;
    bool fits;
};

void PrintTo(const LastRowCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowOf24Rows : public ::testing::TestWithParam<LastRowCase> {};

TEST_P(WindowOf24Rows, HoldsTheScreenWhileRow25ShowsNothing) {
    TextScreen screen = boardScreen();
    GetParam().change(screen);
    ConsolePicture picture{playersOwnColours, ctrlC};
    ConsoleBuffer console{rows24};

    console.apply(picture.show(screen, rows24, true));

    if (GetParam().fits) {
        expectScreen(console, rows24.rows);
        EXPECT_EQ(console.cursor().visible, screen.cursorVisible());
    } else {
        expectNotice(console, rows24, 25);
    }
}

// Row 25 is needed when it holds a glyph or a visible cursor; spaces and a hidden cursor do not
// count. Writing there leaves the cursor behind, and the board shows its cursor, so the cases that
// write move it back to row 24 or hide it. Without that the cursor could decide the result instead
// of the text being tested. "CursorShownOnRow25" moves the cursor and nothing else for the same
// reason.
INSTANTIATE_TEST_SUITE_P(
    LastRow, WindowOf24Rows,
    ::testing::Values(LastRowCase{"CursorOnRow24", [](TextScreen&) {}, true},
                      LastRowCase{"CursorHiddenOnRow25",
                                  [](TextScreen& screen) {
                                      screen.placeCursor(25, 1);
                                      screen.hideCursor();
                                  },
                                  true},
                      LastRowCase{"SpacesWrittenOnRow25",
                                  [](TextScreen& screen) {
                                      write(screen, 25, 1, "      ");
                                      screen.placeCursor(24, 13);
                                  },
                                  true},
                      LastRowCase{"CursorShownOnRow25",
                                  [](TextScreen& screen) { screen.placeCursor(25, 1); }, false},
                      LastRowCase{"AGuessOnRow25",
                                  [](TextScreen& screen) {
                                      write(screen, 25, 40, "MAISON  2");
                                      screen.placeCursor(24, 13);
                                  },
                                  false},
                      LastRowCase{"AGlyphInRow25sLastColumn",
                                  [](TextScreen& screen) {
                                      write(screen, 25, 80, ".");
                                      screen.hideCursor();
                                  },
                                  false}),
    [](const ::testing::TestParamInfo<LastRowCase>& tested) { return tested.param.name; });

// The notice and the screen in one same window: only what differs is written over the notice.
TEST(WindowOf24Rows, GetsTheScreenBackOnceRow25IsBlankAgain) {
    ConsolePicture picture{playersOwnColours, ctrlC};
    ConsoleBuffer console{rows24};
    TextScreen screen = boardScreen();
    write(screen, 25, 40, "MAISON  2");
    screen.placeCursor(24, 13);
    console.apply(picture.show(screen, rows24, true));
    expectNotice(console, rows24, 25);

    // This board has nothing on row 25, so the same 24 rows are enough again. The window has not
    // changed size, and the same buffer is kept, so any cell the picture wrongly takes as already
    // right would still show the notice.
    console.apply(picture.show(boardScreen(), rows24, true));

    expectScreen(console, rows24.rows);
    // On a row where the board is blank, the characters alone could look right. The colours must
    // change too, from the 0x1F of the notice to the screen's 0x07, so a space has to be sent
    // again when only its attributes differ.
    for (int column = 0; column < 80; ++column) {
        EXPECT_EQ(console.at(5, column).attributes, 0x07) << "column " << column;
    }
    EXPECT_EQ(console.cursor(), (ConsoleCursor{23, 12, true}));
}

}  // namespace
}  // namespace quirlane::wincon
