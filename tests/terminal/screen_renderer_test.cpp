#include "terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console/fatal_report.h"
#include "support/game_texts.h"
#include "support/plain_text.h"
#include "support/virtual_terminal.h"
#include "terminal/ambiguous_width.h"
#include "terminal/cp437.h"
#include "terminal/escape_sequences.h"

namespace quirlane::terminal {
namespace {

using console::Cell;
using console::ScreenPosition;
using console::TextScreen;
using testing::plainText;
using testing::utf32;
using testing::utf8;
using testing::VirtualTerminal;

// Checks every cell the way a player sees it: the glyph and background of each cell, and the
// foreground and blinking of each cell that shows a glyph (an empty cell shows neither).
void expectTerminalShows(const VirtualTerminal& terminal, const TextScreen& screen,
                         int rows = TextScreen::rowCount) {
    int mismatches = 0;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= TextScreen::columnCount; ++column) {
            const Cell& wanted = screen.cell(row, column);
            const VirtualTerminal::CellView seen = terminal.cell(row, column);
            const bool blank = cp437::isBlank(wanted.glyph);
            bool same = seen.glyph == (blank ? U' ' : cp437::toUnicode(wanted.glyph)) &&
                        !seen.defaultBackground &&
                        seen.background == VirtualTerminal::consoleRgb(wanted.colours.background);
            if (!blank) {
                same = same && !seen.defaultForeground &&
                       seen.foreground == VirtualTerminal::consoleRgb(wanted.colours.foreground) &&
                       seen.blink == wanted.colours.blink;
            }
            if (!same && ++mismatches <= 5) {
                ADD_FAILURE() << "cell (" << row << ", " << column << "): wanted byte "
                              << int(wanted.glyph) << " fg " << int(wanted.colours.foreground)
                              << " bg " << int(wanted.colours.background) << " blink "
                              << wanted.colours.blink << ", terminal shows U+" << std::hex
                              << int(seen.glyph) << " fg " << seen.foreground << " bg "
                              << seen.background << " blink " << seen.blink;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(terminal.cursorVisible(), screen.cursorVisible());
    if (screen.cursorVisible()) {
        EXPECT_EQ(terminal.cursor(), screen.cursor());
    }
}

// A screen with what the game shows, and more: every colour, blinking and not, the glyphs of the
// control bytes, the accented letters, full rows and the bottom-right cell.
TextScreen busyScreen() {
    TextScreen s;
    s.clearScreen();
    s.placeCursor(1, 15);
    s.setForeground(1);
    s.writeText(testing::title);
    s.endLine();
    s.setForeground(15);
    s.writeBytes(testing::prompt + "maison");
    s.placeCursor(3, 3);
    s.writeText("maison");
    s.placeCursor(3, 13);
    s.writeNumber(2);
    s.placeCursor(4, 1);
    s.writeBytes(std::string(80, '\xCD'));
    for (int byte = 0; byte < 32; ++byte) {
        s.writeBytes(std::string(1, static_cast<char>(byte)));
    }
    s.writeBytes("\x7F\x82\x96\xB0\xDB\xE1\xFF!");
    s.placeCursor(7, 1);
    for (std::int16_t colour = 0; colour < 32; ++colour) {
        s.setForeground(colour);
        s.writeBytes(colour < 16 ? "C" : "B");
    }
    s.setForeground(30);
    s.placeCursor(22, 17);
    s.writeText(testing::winMessage);
    s.setForeground(14);
    s.placeCursor(21, 17);
    s.writeText("Le mot \x82tait s\x96r");
    s.placeCursor(25, 80);
    s.writeBytes("Z");
    s.setForeground(15);
    s.placeCursor(2, 73);
    s.showCursor();
    return s;
}

// `text` as a row `width` columns wide shows it: cut to fit, or with blanks after it.
std::u32string inWidth(std::u32string text, std::size_t width) {
    text.resize(width, U' ');
    return text;
}

// The game's first screen: its title and prompt, in their colours.
TextScreen firstScreen() {
    TextScreen screen;
    screen.clearScreen();
    screen.placeCursor(1, 15);
    screen.setForeground(1);
    screen.writeText(testing::title);
    screen.endLine();
    screen.setForeground(15);
    screen.writeBytes(testing::prompt);
    screen.showCursor();
    return screen;
}

// A guess written on the board's first row with its count, and the prompt written anew.
void guessOnTheBoard(TextScreen& screen, int count) {
    screen.placeCursor(3, 3);
    screen.writeBytes("maison");
    screen.placeCursor(3, 13);
    screen.writeNumber(static_cast<std::int16_t>(count));
    screen.placeCursor(2, 67);
}

}  // namespace

void PrintTo(ColourMode mode, std::ostream* out) {
    *out << (mode == ColourMode::trueColour ? "true colour" : "sixteen colours");
}

namespace {

class ScreenRendererColours : public ::testing::TestWithParam<ColourMode> {};

TEST_P(ScreenRendererColours, TerminalShowsTheScreenCellForCell) {
    ScreenRenderer renderer(GetParam());
    VirtualTerminal terminal;
    const TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    expectTerminalShows(terminal, screen);
    EXPECT_EQ(terminal.rowText(21, 17, 32), utf32("Le mot était sûr"));
    EXPECT_EQ(terminal.rowText(5, 1, 8), utf32(" ☺☻♥♦♣♠•"));
}

TEST_P(ScreenRendererColours, ScrolledScreenIsShownAfterTheFirst) {
    ScreenRenderer renderer(GetParam());
    VirtualTerminal terminal;
    TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    screen.hideCursor();
    screen.placeCursor(24, 1);
    for (const char* text : {"first", "second", "third"}) {
        screen.writeText(text);
        screen.endLine();
    }
    screen.placeCursor(25, 1);
    screen.writeBytes("row 25 stays");
    terminal.feed(renderer.render(screen));
    expectTerminalShows(terminal, screen);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenRendererColours,
                         ::testing::Values(ColourMode::sixteenColours, ColourMode::trueColour),
                         [](const auto& testInfo) {
                             return testInfo.param == ColourMode::trueColour ? "TrueColour"
                                                                             : "SixteenColours";
                         });

TEST(ScreenRenderer, SendsOnlyWhatChanged) {
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal;
    TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    EXPECT_EQ(renderer.render(screen), "");

    screen.hideCursor();
    screen.placeCursor(10, 40);
    screen.writeBytes("x");
    const std::string bytes = renderer.render(screen);
    // Hiding the cursor, one move, one colour and the glyph: nowhere near a redraw.
    EXPECT_LE(bytes.size(), 24u) << bytes;
    terminal.feed(bytes);
    expectTerminalShows(terminal, screen);
}

TEST(ScreenRenderer, EchoOfATypedCharacterIsOneByte) {
    ScreenRenderer renderer(ColourMode::trueColour);
    TextScreen screen = busyScreen();
    renderer.render(screen);
    // The prompt is written anew before each guess, and typing starts behind it.
    screen.placeCursor(2, 1);
    screen.writeBytes(std::string(66, '.'));
    renderer.render(screen);
    screen.writeBytes("a");
    // The bytes are the point: an echo that stands where the cursor is sends the glyph alone,
    // with no move and no colour, so that typing keeps up over a slow line.
    EXPECT_EQ(renderer.render(screen), "a");
}

// A few random changes close to each other, as the game makes them: short gaps between changed
// cells, rows ending in blanks, accented and graphic glyphs, blinking, and the cursor shown a row
// or two away or hidden.
void makeNearbyChanges(TextScreen& screen, std::mt19937& random) {
    const auto between = [&random](int low, int high) {
        return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
    };
    const std::string glyphs =
        std::string("ab  \x82\x96\xCD\x01\x7F\xFF", 10) + std::string(1, '\0');
    const std::int16_t row = between(1, 25);
    const std::int16_t column = between(1, 80);
    const std::int16_t colour = between(0, 31);
    for (int change = between(1, 4); change > 0; --change) {
        screen.placeCursor(std::clamp<std::int16_t>(row + between(-1, 1), 1, 25),
                           std::min<std::int16_t>(column + between(0, 12), 80));
        screen.setForeground(between(0, 3) == 0 ? between(0, 31) : colour);
        if (between(0, 3) == 0) {
            screen.writeBytes(
                std::string(static_cast<std::size_t>(80 - screen.cursor().column + 1), ' '));
        } else {
            std::string text;
            for (int length = between(1, 6); length > 0; --length) {
                text += glyphs[static_cast<std::size_t>(
                    between(0, static_cast<int>(glyphs.size()) - 1))];
            }
            screen.writeBytes(text);
        }
    }
    if (between(0, 1) == 0) {
        screen.placeCursor(std::clamp<std::int16_t>(row + between(-2, 2), 1, 25), between(1, 80));
        screen.showCursor();
    } else {
        screen.hideCursor();
    }
}

struct WindowCase {
    const char* name;
    int rows;
    int columns;
    bool sizeKnown;
    ColourMode mode;
};

void PrintTo(const WindowCase& window, std::ostream* out) {
    *out << window.name;
}

class ScreenRendererWindows : public ::testing::TestWithParam<WindowCase> {};

// Whichever way the renderer takes from one screen to the next, the terminal must show the
// screen as it is, and nothing beyond it. Now and then the game is stopped, another program
// leaves its scrolling region, colours and text behind, and the game resumes.
TEST_P(ScreenRendererWindows, EveryChangeShowsAsTheScreenHasIt) {
    const WindowCase& window = GetParam();
    const std::optional<WindowSize> size =
        window.sizeKnown ? std::optional(WindowSize{window.rows, window.columns}) : std::nullopt;
    ScreenRenderer renderer(window.mode, size);
    VirtualTerminal terminal(window.rows, window.columns);
    TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    std::mt19937 random(20261222);
    for (int step = 0; step < 1000; ++step) {
        if (step % 150 == 149) {
            terminal.feed(renderer.closing());
            terminal.feed("\x1b[5;20r\x1b[31;44m\x1b[28;90Hjunk\r\n");
            terminal.feed(renderer.redrawWindow(size));
        }
        makeNearbyChanges(screen, random);
        terminal.feed(renderer.render(screen));
        expectTerminalShows(terminal, screen);
        for (int r = 1; r <= window.rows; ++r) {
            for (int c = 1; c <= window.columns; ++c) {
                const VirtualTerminal::CellView cell = terminal.cell(r, c);
                // Some terminals show blinking as a bright background, which would turn a blank
                // into a block.
                EXPECT_FALSE(cell.glyph == U' ' && cell.blink)
                    << "blank cell (" << r << ", " << c << ") blinks";
                if (r > TextScreen::rowCount || c > TextScreen::columnCount) {
                    EXPECT_TRUE(cell.glyph == U' ' && !cell.defaultBackground &&
                                cell.background == 0x000000)
                        << "cell (" << r << ", " << c << ") beyond the grid is not black";
                }
            }
        }
        if (::testing::Test::HasFailure()) {
            FAIL() << "after step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenRendererWindows,
    ::testing::Values(WindowCase{"Exact", 25, 80, true, ColourMode::sixteenColours},
                      WindowCase{"OfUnknownSize", 25, 80, false, ColourMode::sixteenColours},
                      WindowCase{"OneColumnWider", 25, 81, true, ColourMode::trueColour},
                      WindowCase{"Larger", 30, 100, true, ColourMode::sixteenColours}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A terminal that moves its cursor two columns on for every glyph of ambiguous width but Latin
// letters (box drawing, blocks, Greek letters, symbols), as one set to draw ambiguous-width
// characters wide does with a font that has them wide, which libvterm cannot show. It keeps the
// glyph each cell was given, not what covers it, and knows just the sequences the renderer may send
// into a positioned grid with autowrap off: any other byte that moves the cursor is a failure.
class WideGlyphTerminal {
public:
    void feed(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                std::size_t end = i + 2;
                while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) {
                    ++end;
                }
                sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
            } else if (byte < 0x20 || byte == 0x7f) {
                ADD_FAILURE() << "control byte " << int(byte) << " sent into the grid";
                ++i;
            } else {
                const std::size_t length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
                const std::u32string glyph = utf32(bytes.substr(i, length));
                put(glyph.front());
                i += length;
            }
        }
    }
    char32_t at(int row, int column) const { return cellsOf(row)[index(column)]; }
    ScreenPosition cursor() const { return {row_, column_}; }

private:
    static std::size_t index(int rowOrColumn) { return static_cast<std::size_t>(rowOrColumn - 1); }
    std::array<char32_t, 80>& cellsOf(int row) { return cells_[index(row)]; }
    const std::array<char32_t, 80>& cellsOf(int row) const { return cells_[index(row)]; }

    void put(char32_t glyph) {
        cellsOf(row_)[index(column_)] = glyph;
        column_ = std::min(column_ + (hasAmbiguousWidth(glyph) ? 2 : 1), TextScreen::columnCount);
    }
    void sequence(std::string_view parameters, char final) {
        if (parameters.starts_with('?')) {
            return;
        }
        std::vector<int> numbers;
        for (std::size_t start = 0; start <= parameters.size();) {
            const std::size_t end = std::min(parameters.find(';', start), parameters.size());
            const std::string_view number = parameters.substr(start, end - start);
            numbers.push_back(number.empty() ? 0 : std::stoi(std::string(number)));
            start = end + 1;
        }
        const int count = std::max(1, numbers[0]);
        switch (final) {
            case 'H':
                row_ = count;
                column_ = numbers.size() > 1 ? std::max(1, numbers[1]) : 1;
                break;
            case 'C':
                column_ = std::min(column_ + count, TextScreen::columnCount);
                break;
            case 'J':
                for (auto& cells : cells_) {
                    cells.fill(U' ');
                }
                break;
            case 'K':
                std::fill(cellsOf(row_).begin() + column_ - 1, cellsOf(row_).end(), U' ');
                break;
            case 'm':
                break;  // colours
            default:
                ADD_FAILURE() << "sequence ending in " << final << " sent into the grid";
        }
    }

    std::array<std::array<char32_t, TextScreen::columnCount>, TextScreen::rowCount> cells_{};
    int row_ = 1;
    int column_ = 1;
};

// In such a terminal a graphic glyph covers the next column too, but every cell is
// still drawn in its own column, and the cursor ends where the screen has it.
TEST(ScreenRenderer, GlyphsDrawnTwoColumnsWideShiftNothing) {
    ScreenRenderer renderer(ColourMode::sixteenColours, WindowSize{25, 80});
    WideGlyphTerminal terminal;
    TextScreen screen = busyScreen();
    std::mt19937 random(20261223);
    for (int step = 0; step < 300; ++step) {
        makeNearbyChanges(screen, random);
        terminal.feed(renderer.render(screen));
        for (int row = 1; row <= TextScreen::rowCount; ++row) {
            for (int column = 1; column <= TextScreen::columnCount; ++column) {
                const std::uint8_t byte = screen.cell(row, column).glyph;
                const char32_t wanted = cp437::isBlank(byte) ? U' ' : cp437::toUnicode(byte);
                EXPECT_EQ(terminal.at(row, column), wanted)
                    << "cell (" << row << ", " << column << ")";
            }
        }
        if (screen.cursorVisible()) {
            EXPECT_EQ(terminal.cursor(), screen.cursor());
        }
        if (::testing::Test::HasFailure()) {
            FAIL() << "after step " << step;
        }
    }
}

// What the game changes most often, against what each change shows: a change may cost a cursor
// move or a colour more than its glyphs, never a redraw of what did not change.
TEST(ScreenRenderer, CommonChangesCostLittleMoreThanWhatTheyShow) {
    struct Case {
        const char* what;
        std::function<void(TextScreen&)> before;
        std::function<void(TextScreen&)> change;
        // What the change costs is the bytes sent, so the bound is bytes: those of a cheap way
        // to show it, written out. What the terminal shows is checked against the screen.
        std::size_t mostBytes;
    };
    const auto typeAtPrompt = [](TextScreen& screen) {
        screen.placeCursor(2, 67);
        screen.writeBytes("maison");
        screen.showCursor();
    };
    const std::vector<Case> cases = {
        {"a guess: the typed word erased, written on the board with its count", typeAtPrompt,
         [](TextScreen& screen) {
             screen.placeCursor(2, 1);
             screen.writeBytes(std::string(80, ' '));
             screen.placeCursor(2, 1);
             screen.writeBytes(testing::prompt);
             guessOnTheBoard(screen, 3);
         },
         // the erase of what was typed, a move to the board, the word, the blanks before the
         // count and the count, and a move back to the prompt
         std::string("\x1b[2;67H\x1b[K\x1b[3;3Hmaison     3\x1b[2;67H").size()},
        {"a menu line erased",
         [](TextScreen& screen) {
             screen.hideCursor();
             screen.placeCursor(testing::menuRow, 1);
             screen.writeBytes(testing::endMenuLine);
         },
         [](TextScreen& screen) {
             screen.placeCursor(testing::menuRow, 1);
             screen.writeBytes(std::string(80, ' '));
         },
         ("\x1b[" + std::to_string(testing::menuRow) + "H\x1b[K").size()},
        {"a word with an accent", [](TextScreen& screen) { screen.hideCursor(); },
         [](TextScreen& screen) {
             screen.placeCursor(12, 10);
             screen.writeBytes("d\x82j\x82 vu");
         },
         // the cursor placed again after each accented letter
         std::string("\x1b[12;10Hd\xc3\xa9\x1b[12;12Hj\xc3\xa9\x1b[12;14H vu").size()},
        {"two words far apart on a row", [](TextScreen& screen) { screen.hideCursor(); },
         [](TextScreen& screen) {
             screen.placeCursor(12, 10);
             screen.writeBytes("abc");
             screen.placeCursor(12, 40);
             screen.writeBytes("def");
         },
         // the long gap between them moved over
         std::string("\x1b[12;10Habc\x1b[27Cdef").size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenRenderer renderer(ColourMode::sixteenColours, WindowSize{25, 80});
        VirtualTerminal terminal;
        TextScreen screen = firstScreen();
        screen.hideCursor();
        c.before(screen);
        terminal.feed(renderer.render(screen));
        c.change(screen);
        const std::string bytes = renderer.render(screen);
        EXPECT_LE(bytes.size(), c.mostBytes) << ::testing::PrintToString(bytes);
        terminal.feed(bytes);
        expectTerminalShows(terminal, screen);
    }
}

// A renderer and the terminal it draws in, which is fed every byte it sends.
struct RenderedWindow {
    ScreenRenderer renderer{ColourMode::sixteenColours, WindowSize{25, 80}};
    VirtualTerminal terminal;
    TextScreen screen = firstScreen();

    std::string render() { return fed(renderer.render(screen)); }
    std::string redraw() { return fed(renderer.redrawWindow(WindowSize{25, 80})); }
    std::string fed(std::string bytes) {
        terminal.feed(bytes);
        return bytes;
    }
};

// Whoever reads the bytes as text, without their escape sequences (a screen reader announcing
// what is printed, a terminal log), reads the screen's words with the blanks between them.
TEST(ScreenRenderer, BytesReadAsTextKeepTheBlanksBetweenWords) {
    struct Case {
        const char* what;
        // The bytes to read, from a window that shows nothing yet and the first screen.
        std::function<std::string(RenderedWindow&)> bytes;
        std::vector<std::string> read;
    };
    const std::vector<Case> cases = {
        {"the first screen",
         [](RenderedWindow& window) { return window.render(); },
         {utf8(testing::shown::title), utf8(testing::shown::prompt)}},
        {"a guess and its count on the board",
         [](RenderedWindow& window) {
             window.render();
             window.screen.writeBytes("maison");
             window.render();
             window.screen.placeCursor(2, 67);
             window.screen.writeBytes("      ");
             guessOnTheBoard(window.screen, 6);
             return window.render();
         },
         {"maison     6"}},
        {"the win message, with a blank after an accented letter",
         [](RenderedWindow& window) {
             window.render();
             window.screen.hideCursor();
             window.screen.setForeground(30);
             window.screen.placeCursor(22, 17);
             window.screen.writeText(testing::winMessage);
             return window.render();
         },
         {utf8(testing::shown::winMessage)}},
        {"the window drawn again after a resize",
         [](RenderedWindow& window) {
             guessOnTheBoard(window.screen, 6);
             window.render();
             window.terminal.feed("\x1b[0m\x1b[2J");
             return window.redraw();
         },
         {utf8(testing::shown::title), "maison     6", utf8(testing::shown::prompt)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderedWindow window;
        const std::string text = plainText(c.bytes(window));
        for (const std::string& words : c.read) {
            EXPECT_NE(text.find(words), std::string::npos)
                << '"' << words << "\" not in \"" << text << '"';
        }
        expectTerminalShows(window.terminal, window.screen);
    }
}

TEST(ScreenRenderer, CursorFollowsLineEditingAcrossColumn80) {
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal;
    TextScreen screen = busyScreen();
    screen.placeCursor(5, 75);
    const auto show = [&] {
        terminal.feed(renderer.render(screen));
        expectTerminalShows(terminal, screen);
    };
    for (char key : std::string("abcdef")) {
        screen.writeBytes(std::string(1, key));
        show();
    }
    ASSERT_EQ(screen.cursor(), (ScreenPosition{6, 1}));
    for (int backspace = 0; backspace < 6; ++backspace) {
        screen.stepBack();
        screen.writeBytes(" ");
        screen.stepBack();
        show();
    }
    EXPECT_EQ(terminal.cursor(), (ScreenPosition{5, 75}));
}

TEST(ScreenRenderer, EmptyCellsNeverBlink) {
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal;
    TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    ASSERT_TRUE(terminal.cell(22, 17).blink);
    // The blinking message blanked in its own colour: a terminal that shows blinking as a bright
    // background must not turn the blanks into blocks.
    screen.setForeground(30);
    screen.placeCursor(22, 17);
    screen.writeText(std::string(39, ' '));
    terminal.feed(renderer.render(screen));
    expectTerminalShows(terminal, screen);
    for (int column = 17; column <= 55; ++column) {
        EXPECT_FALSE(terminal.cell(22, column).blink) << "column " << column;
    }
}

TEST(ScreenRenderer, DrawingAgainAfterClosingTurnsAutowrapOffAgain) {
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal;
    const TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    terminal.feed(renderer.closing());  // the player stops the game and later resumes it
    terminal.feed(renderer.redrawWindow(std::nullopt));
    expectTerminalShows(terminal, screen);
    terminal.feed("\x1b[10;80Hyz");
    EXPECT_EQ(terminal.cell(10, 80).glyph, U'z');
    EXPECT_EQ(terminal.cell(11, 1).glyph, U' ');
}

TEST(ScreenRenderer, FirstClearErasesTheWholeWindowInBlack) {
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal(30, 100);
    for (int row = 0; row < 30; ++row) {
        terminal.feed("\x1b[" + std::to_string(row + 1) + "H\x1b[44m" + std::string(100, '#'));
    }
    const TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    expectTerminalShows(terminal, screen);
    for (const ScreenPosition outside : {ScreenPosition{28, 95}, ScreenPosition{3, 90}}) {
        const auto cell = terminal.cell(outside.row, outside.column);
        EXPECT_EQ(cell.glyph, U' ');
        EXPECT_FALSE(cell.defaultBackground);
        EXPECT_EQ(cell.background, 0x000000u);
    }
}

// Nothing the renderer sends into the grid moves the cursor a row down or up on its own, so a
// scrolling region another program left scrolls none of it.
TEST(ScreenRenderer, ScrollingRegionLeftByAnotherProgramScrollsNothing) {
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal;
    terminal.feed("\x1b[3;10r");
    TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    // A row down from row 10 or up from row 3 would scroll inside such a region.
    for (const auto& [from, to] : {std::pair{10, 11}, std::pair{3, 2}}) {
        screen.placeCursor(from, 20);
        screen.writeBytes("x");
        screen.placeCursor(to, 20);
        screen.showCursor();
        terminal.feed(renderer.render(screen));
        screen.writeBytes("y");
        screen.hideCursor();
        terminal.feed(renderer.render(screen));
        expectTerminalShows(terminal, screen);
    }
}

TEST(ScreenRenderer, RedrawnWindowShowsTheLastScreenWhateverTheTerminalShowedMeanwhile) {
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal;
    const TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    terminal.feed("\x1b[0m\x1b[2J\x1b[5;5H\x1b[31mgarbage\x1b[?25l");
    terminal.feed(renderer.redrawWindow(WindowSize{25, 80}));
    expectTerminalShows(terminal, screen);
    EXPECT_EQ(renderer.render(screen), "");
}

TEST(ScreenRenderer, NoticeInANarrowWindowIsCutAndMakesWayForTheReportWhenTheGameEnds) {
    ScreenRenderer renderer(ColourMode::sixteenColours, WindowSize{10, 20}, '\x03');
    VirtualTerminal terminal(10, 20);
    TextScreen screen = busyScreen();
    terminal.feed(renderer.render(screen));
    const auto notice = testing::shown::windowNotice(20, 10, TextScreen::rowCount);
    for (std::size_t line = 0; line < notice.size(); ++line) {
        EXPECT_EQ(terminal.rowText(static_cast<int>(line) + 1, 1, 20), inWidth(notice[line], 20))
            << "line " << line;
    }
    EXPECT_EQ(terminal.rowText(4, 1, 20), std::u32string(20, U' '));
    EXPECT_FALSE(terminal.cursorVisible());

    // A report written after a clear, as a list without a word to draw gives, while the notice
    // stands: left on the screen, the notice would hide it and ask for a larger window after
    // the game has ended. The report runs on into the next row of the narrow window.
    screen.clearScreen();
    screen.setForeground(7);
    screen.endLine();
    screen.writeBytes(console::reportText(62, 43));
    const std::u32string report = testing::shown::report(62, 43);
    ASSERT_GT(report.size(), 20u);
    terminal.feed(renderer.render(screen));
    terminal.feed(renderer.closing());
    EXPECT_EQ(terminal.rowText(1, 1, 20), std::u32string(20, U' '));
    EXPECT_EQ(terminal.rowText(2, 1, 20), report.substr(0, 20));
    EXPECT_EQ(terminal.rowText(3, 1, 20), inWidth(report.substr(20), 20));
    EXPECT_EQ(terminal.cell(2, 1).foreground, VirtualTerminal::consoleRgb(7));
    // Its line ended, for the shell's prompt to start a line of its own.
    EXPECT_EQ(terminal.cursor(), (ScreenPosition{4, 1}));
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_TRUE(terminal.penIsReset());
}

struct LastRowCase {
    const char* name;
    void (*use)(TextScreen&);
    bool needsTheLastRow;
};

void PrintTo(const LastRowCase& lastRow, std::ostream* out) {
    *out << lastRow.name;
}

class WindowOfTwentyFourRows : public ::testing::TestWithParam<LastRowCase> {};

// A window of 24 rows shows the grid for as long as its missing row 25 shows nothing: no glyph,
// and no cursor waiting for a line there. Otherwise the notice asks for the one more row, and
// once row 25 is blank again the grid comes back, drawn whole.
TEST_P(WindowOfTwentyFourRows, ShowsTheGridUnlessRow25IsUsed) {
    ScreenRenderer renderer(ColourMode::sixteenColours, WindowSize{24, 80}, '\x03');
    VirtualTerminal terminal(24, 80);
    TextScreen screen = firstScreen();
    screen.placeCursor(22, 17);
    screen.writeText(testing::winMessage);
    screen.placeCursor(testing::menuRow, 1);
    screen.writeText(testing::winMenuLine);
    screen.hideCursor();
    terminal.feed(renderer.render(screen));
    expectTerminalShows(terminal, screen, 24);

    GetParam().use(screen);
    terminal.feed(renderer.render(screen));
    if (GetParam().needsTheLastRow) {
        const auto notice = testing::shown::windowNotice(80, 24, 25);
        EXPECT_EQ(terminal.rowText(1), inWidth(notice[0], 80));
        EXPECT_EQ(terminal.rowText(2), inWidth(notice[1], 80));
        EXPECT_FALSE(terminal.cursorVisible());
    } else {
        expectTerminalShows(terminal, screen, 24);
    }

    screen.hideCursor();
    screen.placeCursor(25, 1);
    screen.writeBytes(std::string(80, ' '));
    screen.placeCursor(4, 3);
    screen.writeText("maison");
    terminal.feed(renderer.render(screen));
    expectTerminalShows(terminal, screen, 24);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowOfTwentyFourRows,
                         ::testing::Values(LastRowCase{"CursorShownAbove",
                                                       [](TextScreen& screen) {
                                                           screen.placeCursor(24, 1);
                                                           screen.showCursor();
                                                       },
                                                       false},
                                           LastRowCase{"CursorHiddenOnRow25",
                                                       [](TextScreen& screen) {
                                                           screen.placeCursor(25, 1);
                                                           screen.hideCursor();
                                                       },
                                                       false},
                                           LastRowCase{"CursorShownOnRow25",
                                                       [](TextScreen& screen) {
                                                           screen.placeCursor(25, 1);
                                                           screen.showCursor();
                                                       },
                                                       true},
                                           LastRowCase{"GuessOnRow25",
                                                       [](TextScreen& screen) {
                                                           screen.placeCursor(25, 30);
                                                           screen.writeText("abcdef");
                                                       },
                                                       true},
                                           LastRowCase{"GlyphInTheLastCell",
                                                       [](TextScreen& screen) {
                                                           screen.placeCursor(25, 80);
                                                           screen.writeBytes("\x01");
                                                       },
                                                       true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The notice's lines as the window shows them, in full. Only when row 25 is all the window lacks
// does the game come back by itself on a new game, which the notice then says.
TEST(ScreenRenderer, NoticeSaysHowToGetTheGameBackOnlyWhenRow25IsAllTheWindowLacks) {
    struct Case {
        const char* what;
        WindowSize window;
        bool usesRow25;
        std::optional<unsigned char> interruptKey;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {"row 25 missing",
         {24, 80},
         true,
         '\x03',
         {U"Fen\u00eatre trop petite (80 x 24)", U"Il faut 80 x 25 au moins.",
          U"N au menu pour un nouveau jeu.", U"Ctrl-C pour quitter."}},
        {"row 25 missing, no interrupt key",
         {24, 100},
         true,
         std::nullopt,
         {U"Fen\u00eatre trop petite (100 x 24)", U"Il faut 80 x 25 au moins.",
          U"N au menu pour un nouveau jeu.", U"stop puis Q pour quitter."}},
        {"row 24 missing",
         {23, 80},
         false,
         '\x03',
         {U"Fen\u00eatre trop petite (80 x 23)", U"Il faut 80 x 24 au moins.",
          U"Ctrl-C pour quitter."}},
        {"row 25 and a column missing",
         {24, 79},
         true,
         '\x03',
         {U"Fen\u00eatre trop petite (79 x 24)", U"Il faut 80 x 25 au moins.",
          U"Ctrl-C pour quitter."}},
        {"rows 24 and 25 missing",
         {23, 80},
         true,
         '\x03',
         {U"Fen\u00eatre trop petite (80 x 23)", U"Il faut 80 x 25 au moins.",
          U"Ctrl-C pour quitter."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenRenderer renderer(ColourMode::sixteenColours, c.window, c.interruptKey);
        VirtualTerminal terminal(c.window.rows, c.window.columns);
        TextScreen screen = firstScreen();
        if (c.usesRow25) {
            screen.placeCursor(25, 30);
            screen.writeText("abcdef");
        }
        terminal.feed(renderer.render(screen));
        const auto width = static_cast<std::size_t>(c.window.columns);
        for (int row = 1; row <= c.window.rows; ++row) {
            const auto line = static_cast<std::size_t>(row - 1);
            EXPECT_EQ(terminal.rowText(row, 1, c.window.columns),
                      inWidth(line < c.lines.size() ? c.lines[line] : U"", width))
                << "row " << row;
        }
    }
}

TEST(ScreenRenderer, GameEndedBehindTheNoticeLeavesItsRowsDownToTheCursor) {
    ScreenRenderer renderer(ColourMode::sixteenColours, WindowSize{24, 80});
    VirtualTerminal terminal(24, 80);
    TextScreen screen = busyScreen();
    screen.hideCursor();
    screen.placeCursor(24, 1);
    terminal.feed(renderer.render(screen));
    terminal.feed(renderer.closing());
    for (int row = 1; row <= 23; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const Cell& wanted = screen.cell(row, column);
            const auto seen = terminal.cell(row, column);
            ASSERT_EQ(seen.glyph,
                      cp437::isBlank(wanted.glyph) ? U' ' : cp437::toUnicode(wanted.glyph))
                << "cell (" << row << ", " << column << ")";
            if (!cp437::isBlank(wanted.glyph)) {
                ASSERT_EQ(seen.foreground, VirtualTerminal::consoleRgb(wanted.colours.foreground))
                    << "cell (" << row << ", " << column << ")";
            }
        }
    }
    EXPECT_EQ(terminal.rowText(24), std::u32string(80, U' '));
    EXPECT_EQ(terminal.cursor(), (ScreenPosition{24, 1}));
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_TRUE(terminal.penIsReset());
}

TEST(ScreenRenderer, OutputBeforeTheFirstClearIsStreamedAtTheTerminalsCursor) {
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal(25, 100);
    terminal.feed("$ quirlane");
    TextScreen screen;
    screen.endLine();
    screen.writeBytes(console::reportText(53, 7));
    terminal.feed(renderer.render(screen));
    EXPECT_EQ(terminal.rowText(1, 1, 10), utf32("$ quirlane"));
    EXPECT_EQ(terminal.rowText(2, 1, 30), inWidth(testing::shown::report(53, 7), 30));
    EXPECT_EQ(terminal.cell(2, 1).foreground, VirtualTerminal::consoleRgb(7));
    EXPECT_FALSE(terminal.cursorVisible());

    // A stream wraps where the screen wraps, at column 80, even in a wider window.
    screen.endLine();
    screen.writeBytes(std::string(85, '\x82'));
    terminal.feed(renderer.render(screen));
    EXPECT_EQ(terminal.rowText(3, 80, 81), utf32("é "));
    EXPECT_EQ(terminal.rowText(4, 1, 6), utf32("ééééé "));

    // Stepping back in a stream, also from column 1 to the row above.
    screen.stepBack();
    screen.writeBytes("e");
    screen.endLine();
    screen.writeBytes("x");
    screen.stepBack();
    screen.stepBack();
    screen.writeBytes("y");
    terminal.feed(renderer.render(screen));
    EXPECT_EQ(terminal.rowText(4, 1, 6), utf32("éééée "));
    EXPECT_EQ(terminal.cell(4, 80).glyph, U'y');
    EXPECT_EQ(terminal.cell(5, 1).glyph, U'x');

    terminal.feed(renderer.closing());
    EXPECT_EQ(terminal.cursor(), (ScreenPosition{5, 1}));
    EXPECT_TRUE(terminal.cursorVisible());
}

TEST(ScreenRenderer, ClosingHandsBackTheCursorResetColoursAndAutowrap) {
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal;
    TextScreen screen = busyScreen();
    screen.hideCursor();
    screen.setForeground(12);
    screen.placeCursor(23, 1);
    screen.writeText(game::quitLabel);
    screen.endLine();
    terminal.feed(renderer.render(screen));
    ASSERT_FALSE(terminal.cursorVisible());

    terminal.feed(renderer.closing());
    EXPECT_EQ(terminal.cursor(), (ScreenPosition{24, 1}));
    EXPECT_TRUE(terminal.cursorVisible());
    terminal.feed("x");
    EXPECT_TRUE(terminal.cell(24, 1).defaultForeground);
    EXPECT_TRUE(terminal.cell(24, 1).defaultBackground);
    terminal.feed("\x1b[10;80Hyz");
    EXPECT_EQ(terminal.cell(11, 1).glyph, U'z');
}

// Whether what is written at the end of a row runs on into the next one, as in a terminal the
// shell has; it writes in the window's row 10 and 11.
bool wrapsAtTheRowsEnd(VirtualTerminal& terminal) {
    terminal.feed("\x1b[10;80Hyz");
    return terminal.cell(11, 1).glyph == U'z';
}

// Each mode the writer can set the terminal to is undone by the hand-back, the one sent at the
// end and the one a crash sends after output cut short inside an escape sequence alike, so that
// the shell gets its terminal back as it gave it.
TEST(HandBack, UndoesEveryModeTheWriterSets) {
    using Check = bool (*)(VirtualTerminal&);
    const Check cursorShown = [](VirtualTerminal& t) { return t.cursorVisible(); };
    const Check ownColours = [](VirtualTerminal& t) { return t.penIsReset(); };
    struct ModeCase {
        const char* name;
        ColourMode colours;
        void (*set)(TerminalWriter&);
        Check isTheTerminalsOwn;
    };
    const ModeCase cases[] = {
        {"the cursor hidden", ColourMode::sixteenColours, [](auto& w) { w.showCursor(false); },
         cursorShown},
        {"a colour of the 16", ColourMode::sixteenColours,
         [](auto& w) {
             w.put(Cell{'x', {12, 0, false}});
         },
         ownColours},
        {"a 24-bit background", ColourMode::trueColour,
         [](auto& w) {
             w.put(Cell{' ', {7, 3, false}});
         },
         ownColours},
        {"blinking", ColourMode::sixteenColours,
         [](auto& w) {
             w.put(Cell{'x', {7, 0, true}});
         },
         ownColours},
        {"a row's end erased after a cell", ColourMode::sixteenColours,
         [](auto& w) {
             w.eraseWindow();
             w.put(Cell{'x', {12, 1, true}});
             w.eraseRowEnd();
         },
         ownColours},
        {"autowrap off", ColourMode::sixteenColours, [](auto& w) { w.turnAutowrapOff(); },
         wrapsAtTheRowsEnd},
    };
    const struct {
        const char* name;
        std::string_view cutShort;  // what was sent of the sequence a crash cut short
        std::string_view handBack;
    } endings[] = {
        {"at the end", "", escape::handBack},
        {"after a colour cut short", "\x1b[5;3", escape::handBackAfterCut},
        {"after a mode cut short", "\x1b[?2", escape::handBackAfterCut},
        {"after a lone ESC", "\x1b", escape::handBackAfterCut},
    };
    for (const ModeCase& c : cases) {
        const auto setBy = [&c](VirtualTerminal& terminal) {
            TerminalWriter writer(c.colours);
            c.set(writer);
            terminal.feed(writer.take());
        };
        VirtualTerminal fresh;
        EXPECT_TRUE(c.isTheTerminalsOwn(fresh)) << c.name;
        VirtualTerminal set;
        setBy(set);
        EXPECT_FALSE(c.isTheTerminalsOwn(set)) << c.name;
        for (const auto& ending : endings) {
            VirtualTerminal handedBack;
            setBy(handedBack);
            handedBack.feed(ending.cutShort);
            handedBack.feed(ending.handBack);
            EXPECT_TRUE(c.isTheTerminalsOwn(handedBack))
                << c.name << ", handed back " << ending.name;
        }
    }
}

// After its hand-back the writer counts every mode as undone: a mode set again is sent again.
TEST(HandBack, ModesSetAfterTheWritersHandBackAreSentAgain) {
    const auto setEveryMode = [](TerminalWriter& writer) {
        writer.showCursor(false);
        writer.turnAutowrapOff();
        writer.put(Cell{'x', {12, 1, true}});
    };
    TerminalWriter writer(ColourMode::sixteenColours);
    setEveryMode(writer);
    writer.handBack();
    setEveryMode(writer);
    VirtualTerminal terminal;
    terminal.feed(writer.take());
    EXPECT_FALSE(terminal.cursorVisible());
    EXPECT_FALSE(terminal.penIsReset());
    EXPECT_FALSE(wrapsAtTheRowsEnd(terminal));
}

// Terminals number their 8 colours red-green-blue (1 red, 2 green, 4 blue), the console
// blue-green-red, so a console colour must take the terminal colour that shows it in any
// terminal's palette, whatever RGB values that palette gives.
TEST(ScreenRenderer, SixteenColoursAreTheTerminalsOwnNumbersForEachConsoleColour) {
    const std::vector<std::pair<std::int16_t, int>> terminalNumberOf = {
        {0, 0}, {1, 4},  {2, 2},   {3, 6},   {4, 1},  {5, 5},   {6, 3},   {7, 7},
        {8, 8}, {9, 12}, {10, 10}, {11, 14}, {12, 9}, {13, 13}, {14, 11}, {15, 15},
    };
    TextScreen screen;
    screen.clearScreen();
    for (const auto& [console, number] : terminalNumberOf) {
        screen.setForeground(console);
        screen.writeBytes("x");
    }
    ScreenRenderer renderer(ColourMode::sixteenColours);
    VirtualTerminal terminal;
    terminal.feed(renderer.render(screen));
    for (std::size_t i = 0; i < terminalNumberOf.size(); ++i) {
        const auto& [console, number] = terminalNumberOf[i];
        EXPECT_EQ(terminal.cell(1, static_cast<int>(i) + 1).foregroundNumber, number)
            << "console colour " << console;
    }
}

// The console's colours as the terminal is sent them in 24-bit colour, written out here rather
// than taken from the palette the renderer and the test terminal share, so that a wrong value in
// it shows.
TEST(ScreenRenderer, TrueColourIsTheConsolesOwnPalette) {
    const std::uint32_t consoleRgb[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    TextScreen screen;
    screen.clearScreen();
    for (std::int16_t colour = 0; colour < 16; ++colour) {
        screen.setForeground(colour);
        screen.writeBytes("x");
    }
    ScreenRenderer renderer(ColourMode::trueColour);
    VirtualTerminal terminal;
    terminal.feed(renderer.render(screen));
    for (int colour = 0; colour < 16; ++colour) {
        const VirtualTerminal::CellView cell = terminal.cell(1, colour + 1);
        EXPECT_EQ(cell.foreground, consoleRgb[colour]) << "console colour " << colour;
        EXPECT_EQ(cell.foregroundNumber, std::nullopt) << "console colour " << colour;
    }
}

TEST(ColourMode, TrueColourOnlyWhenTheTerminalSaysSo) {
    EXPECT_EQ(colourModeFor("truecolor"), ColourMode::trueColour);
    EXPECT_EQ(colourModeFor("24bit"), ColourMode::trueColour);
    EXPECT_EQ(colourModeFor(""), ColourMode::sixteenColours);
    EXPECT_EQ(colourModeFor("yes"), ColourMode::sixteenColours);
    EXPECT_EQ(colourModeFor(nullptr), ColourMode::sixteenColours);
}

}  // namespace
}  // namespace quirlane::terminal
