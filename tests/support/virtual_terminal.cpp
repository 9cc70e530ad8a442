/*
 * Feeds a program's output to libvterm and reads back the cells, cursor and pen that result. The
 * constructor loads the console palette into the terminal's 16 colours, registers a callback that
 * tracks cursor visibility, and resets the screen; after that, feed changes the state that the
 * reading methods query. Rows and columns count from 1 here and from 0 in libvterm, so the
 * conversion happens where a position crosses over. The free functions compare two such screens
 * and convert text between UTF-8 and UTF-32.
 */
#include "support/virtual_terminal.h"

#include <vterm.h>

#include <stdexcept>

#include "terminal/console_palette.h"

namespace quirlane::testing {

namespace {

// Takes the colour by value because libvterm converts it in place, so the caller's copy keeps its
// default or indexed kind. Red 0xAA, green 0x55 and blue 0 pack to 0xAA5500.
std::uint32_t rgbOf(const VTermScreen* screen, VTermColor colour) {
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return static_cast<std::uint32_t>(colour.rgb.red << 16 | colour.rgb.green << 8 |
                                      colour.rgb.blue);
}

}  // namespace

VirtualTerminal::VirtualTerminal(int rows, int columns)
    : vterm_(vterm_new(rows, columns)), screen_(nullptr) {
    if (vterm_ == nullptr) {
        throw std::runtime_error("libvterm could not make a terminal");
    }
    vterm_set_utf8(vterm_, 1);
    VTermState* state = vterm_obtain_state(vterm_);
    // The palette numbers both ways the same, so the console colour of terminal colour n is
    // terminalColourOf[n] too.
    for (int terminalColour = 0; terminalColour < 16; ++terminalColour) {
        // The table covers the eight dark colours, and a bright one is its dark partner plus 8:
        // terminal colour 9 takes terminalColourOf[1] + 8.
        const int console =
            terminal::terminalColourOf[static_cast<std::size_t>(terminalColour % 8)] +
            (terminalColour >= 8 ? 8 : 0);
        const std::uint32_t rgb = terminal::consolePalette[static_cast<std::size_t>(console)];
        VTermColor colour;
        vterm_color_rgb(&colour, static_cast<std::uint8_t>(rgb >> 16),
                        static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
        vterm_state_set_palette_color(state, terminalColour, &colour);
    }
    screen_ = vterm_obtain_screen(vterm_);
    // Static because libvterm keeps the pointer rather than a copy, so the table must outlive
    // every terminal. The inner lambda captures nothing, which lets it convert to a C function
    // pointer.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.settermprop = [](VTermProp prop, VTermValue* value, void* self) {
            return onTermProp(prop, value, self);
        };
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // libvterm needs a reset before the screen is used. It comes after the callbacks are set, so
    // the properties it initialises are reported too.
    vterm_screen_reset(screen_, 1);
}

VirtualTerminal::~VirtualTerminal() {
    vterm_free(vterm_);
}

// Static, since a C callback has no object: `self` is the `this` given at registration. Returning
// 1 tells libvterm that the property was accepted, including those ignored here.
int VirtualTerminal::onTermProp(int prop, void* value, void* self) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
        static_cast<VirtualTerminal*>(self)->cursorVisible_ =
            static_cast<VTermValue*>(value)->boolean != 0;
    }
    return 1;
}

void VirtualTerminal::feed(std::string_view bytes) {
    vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void VirtualTerminal::resize(int rows, int columns) {
    vterm_set_size(vterm_, rows, columns);
}

// Asks the state layer, not the screen, because the pen applies to text still to be written and no
// cell shows it yet.
bool VirtualTerminal::penIsReset() const {
    const VTermState* state = vterm_obtain_state(vterm_);
    VTermValue foreground{};
    VTermValue background{};
    VTermValue blink{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
    vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
    return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) &&
           VTERM_COLOR_IS_DEFAULT_BG(&background.color) && blink.boolean == 0;
}

VirtualTerminal::CellView VirtualTerminal::cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    CellView view;
    view.glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    view.defaultForeground = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
    view.defaultBackground = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
    // The default flag is tested first: a default colour is not one the program chose, whatever
    // value it carries.
    if (!view.defaultForeground && VTERM_COLOR_IS_INDEXED(&cell.fg)) {
        view.foregroundNumber = cell.fg.indexed.idx;
    }
    view.foreground = rgbOf(screen_, cell.fg);
    view.background = rgbOf(screen_, cell.bg);
    view.blink = cell.attrs.blink != 0;
    return view;
}

// Both ends are included, so columns 30 to 35 give six characters; empty cells come out as spaces.
std::u32string VirtualTerminal::rowText(int row, int firstColumn, int lastColumn) const {
    std::u32string text;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        text += cell(row, column).glyph;
    }
    return text;
}

console::ScreenPosition VirtualTerminal::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return {position.row + 1, position.col + 1};
}

// at() throws std::out_of_range for a number outside the palette; a negative one becomes a huge
// index and throws as well.
std::uint32_t VirtualTerminal::consoleRgb(int colour) {
    return terminal::consolePalette.at(static_cast<std::size_t>(colour));
}

std::string screenDifference(const VirtualTerminal& seen, const VirtualTerminal& expected,
                             int rows) {
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= console::TextScreen::columnCount; ++column) {
            const VirtualTerminal::CellView a = seen.cell(row, column);
            const VirtualTerminal::CellView b = expected.cell(row, column);
            bool same = a.glyph == b.glyph && a.background == b.background &&
                        a.defaultBackground == b.defaultBackground;
            // A space shows no foreground, so its colour and blinking do not count. Testing only
            // the expected glyph is enough, as `same` already requires equal glyphs. Foregrounds
            // compare by RGB, so a numbered colour equals the same colour sent in 24 bits.
            if (b.glyph != U' ') {
                same = same && a.foreground == b.foreground && a.blink == b.blink;
            }
            if (!same) {
                return "cell (" + std::to_string(row) + ", " + std::to_string(column) +
                       ") differs; the row shows \"" + utf8(seen.rowText(row)) +
                       "\" instead of \"" + utf8(expected.rowText(row)) + '"';
            }
        }
    }
    return {};
}

// The input must be well-formed UTF-8: the lead byte alone decides how many bytes are read, and
// continuation bytes are not checked.
std::u32string utf32(std::string_view utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte. For é, C3 A9, length is 2, 0xC3 & 0x1F
        // is 3, and 3 << 6 | 0x29 gives U+00E9.
        char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            point = point << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        text += point;
        i += length;
    }
    return text;
}

std::string utf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t point : text) {
        if (point < 0x80) {
            bytes += static_cast<char>(point);
            continue;
        }
        const int length = point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
        const char32_t lead = length == 2 ? 0xC0 : length == 3 ? 0xE0 : 0xF0;
        // The lead byte takes the bits above the 6-bit groups. U+2302 has length 3: 0xE0 | 2 is
        // E2, then the groups 0x0C and 0x02 give 8C and 82.
        bytes += static_cast<char>(lead | (point >> (6 * (length - 1))));
        for (int k = length - 2; k >= 0; --k) {
            bytes += static_cast<char>(0x80 | ((point >> (6 * k)) & 0x3F));
        }
    }
    return bytes;
}

}  // namespace quirlane::testing
