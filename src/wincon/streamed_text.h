#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/text_screen.h"

namespace quirlane::wincon {

// One piece of what was written before the screen was first cleared, as the console writes it at
// its own cursor: a run of text in one colour, the end of a line, or a step back.
struct StreamPiece {
    enum class Kind : std::uint8_t {
        text,            // `text` in `attributes`, at the cursor
        newLine,         // to the start of the next row, scrolling at the bottom
        back,            // one column left
        backToRowAbove,  // from the first column to the 80th of the row above
    };
    Kind kind = Kind::text;
    std::u16string text;
    std::uint16_t attributes = 0x07;

    friend bool operator==(const StreamPiece&, const StreamPiece&) = default;
};

// What is written before the screen is first cleared, taken as pieces to write at the console's
// own cursor, so that text written at start (an error report) appears below the shell's prompt
// whatever the window's size.
class StreamedText {
public:
    // The pieces of the screen's stream not taken yet, each run of glyphs in one colour joined.
    std::vector<StreamPiece> newPieces(const console::TextScreen& screen);

private:
    std::size_t takenSteps_ = 0;
};

}  // namespace quirlane::wincon
