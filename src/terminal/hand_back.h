#pragma once

#include "console/text_screen.h"
#include "terminal/grid_diff.h"
#include "terminal/terminal_writer.h"

namespace quirlane::terminal {

// The ways the screen is left for the shell when the terminal is handed back, besides the
// cursor simply placed where the screen has it.

// In a window too small for the grid, the screen written out as lines of text from the window's
// top down to `end`: each row above `end`'s up to its last glyph, then `end`'s own row up to
// `end`. An error report, or the board of a game just quit, stays there to be read, and the
// shell's prompt comes at `end`, below the text.
void writeScreenAsLines(const Grid& shown, console::ScreenPosition end, TerminalWriter& terminal);

// The line ended when the cursor, at `cursor`, stands in the middle of one (after a report,
// streamed or written on the grid), so that the shell's prompt comes on the next line, as after
// any command.
void endLineAt(console::ScreenPosition cursor, TerminalWriter& terminal);

// The cursor at the start of the line below the grid's text, for the shell to write its own
// lines there after a game cut short or stopped.
void placeCursorBelowText(const Grid& shown, TerminalWriter& terminal);

}  // namespace quirlane::terminal
