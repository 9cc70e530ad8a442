/*
 * Turns the steps a text screen has streamed into pieces for the console to write at its own
 * cursor, going on from where the last call stopped.
 */
#include "wincon/streamed_text.h"

#include "terminal/cell_look.h"
#include "wincon/console_picture.h"

namespace quirlane::wincon {

using console::StreamStep;

std::vector<StreamPiece> StreamedText::newPieces(const console::TextScreen& screen) {
    std::vector<StreamPiece> pieces;
    const std::vector<StreamStep>& steps = screen.streamedSteps();
    // The count outlives the call and is never reset here, so it relies on being given the same
    // screen each time, with a stream that only grows.
    for (; takenSteps_ < steps.size(); ++takenSteps_) {
        const StreamStep& step = steps[takenSteps_];
        switch (step.kind) {
            case StreamStep::Kind::glyph: {
                const std::uint16_t attributes = attributesOf(step.cell.colours);
                const char32_t glyph =
                    terminal::cp437::toUnicode(terminal::lookOf(step.cell).glyph);
                const auto character = static_cast<char16_t>(glyph == 0 ? U' ' : glyph);
                // Only neighbouring glyphs of equal attributes share a piece: two of one colour
                // with a new line between them make three pieces. As the list starts empty, a run
                // never joins one from an earlier call.
                if (pieces.empty() || pieces.back().kind != StreamPiece::Kind::text ||
                    pieces.back().attributes != attributes) {
                    pieces.push_back(StreamPiece{StreamPiece::Kind::text, {}, attributes});
                }
                pieces.back().text.push_back(character);
                break;
            }
            case StreamStep::Kind::newLine:
                pieces.push_back(StreamPiece{StreamPiece::Kind::newLine, {}, 0x07});
                break;
            case StreamStep::Kind::back:
                pieces.push_back(StreamPiece{StreamPiece::Kind::back, {}, 0x07});
                break;
            case StreamStep::Kind::backToRowAbove:
                pieces.push_back(StreamPiece{StreamPiece::Kind::backToRowAbove, {}, 0x07});
                break;
        }
    }
    return pieces;
}

}  // namespace quirlane::wincon
