/*
 * Checks how a StreamedText turns what was written on a TextScreen into pieces for a console that
 * is written to in sequence: text of one colour, line ends and steps back. newPieces gives the
 * steps made since its last call, and the first call gives those made before the stream existed.
 * The screens here are never cleared, and their writes are replayed in order instead of being
 * compared as cells.
 */
#include "wincon/streamed_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/text_screen.h"

namespace quirlane::wincon {

// Stays outside the unnamed namespace, because StreamPiece does and argument-dependent lookup
// would not find it inside. It prints the length of the text, since a UTF-16 string cannot go to a
// narrow stream, and sets the stream back to decimal after the attributes.
void PrintTo(const StreamPiece& piece, std::ostream* out) {
    switch (piece.kind) {
        case StreamPiece::Kind::text:
            *out << "{text of " << piece.text.size() << " in 0x" << std::hex << piece.attributes
                 << std::dec << '}';
            break;
        case StreamPiece::Kind::newLine:
            *out << "{new line}";
            break;
        case StreamPiece::Kind::back:
            *out << "{back}";
            break;
        case StreamPiece::Kind::backToRowAbove:
            *out << "{back to the row above}";
            break;
    }
}

namespace {

using console::TextScreen;
using Kind = StreamPiece::Kind;

StreamPiece text(std::u16string characters, std::uint16_t attributes) {
    return StreamPiece{Kind::text, std::move(characters), attributes};
}
const StreamPiece newLine{Kind::newLine, {}, 0x07};
const StreamPiece back{Kind::back, {}, 0x07};
const StreamPiece backToRowAbove{Kind::backToRowAbove, {}, 0x07};

// A report written at start, before any clear: its runs of one colour joined, whatever writes
// made them.
TEST(StreamedText, JoinsTheGlyphsOfOneColourAndKeepsLineEndsApart) {
    TextScreen screen{{3, 1}};
    screen.setForeground(12);
    screen.writeBytes("Err");
    screen.writeText("eur");
    screen.setForeground(7);
    screen.writeText(" 5 : d\x82j\x85 ");
    // Byte 0 comes out as a space, the second of the two before the ╔ in the expected piece. The
    // explicit length keeps the zero byte from ending the text.
    screen.writeBytes(std::string_view("\0\xC9", 2));
    screen.endLine();
    screen.writeText("Fin");
    StreamedText stream;

    EXPECT_EQ(stream.newPieces(screen),
              (std::vector<StreamPiece>{text(u"Erreur", 0x0C), text(u" 5 : déjà  ╔", 0x07), newLine,
                                        text(u"Fin", 0x07)}));
}

TEST(StreamedText, GivesTheStepsBackAsPiecesOfTheirOwn) {
    TextScreen screen{{3, 1}};
    screen.writeText("AB");
    screen.stepBack();
    screen.writeText("C");
    // The line end puts the cursor in the first column, so the step back after it has to go to the
    // row above and is a different piece from the one made within "AB". The stepped-over B stays
    // in its piece and is not edited out.
    screen.endLine();
    screen.stepBack();
    StreamedText stream;

    EXPECT_EQ(stream.newPieces(screen),
              (std::vector<StreamPiece>{text(u"AB", 0x07), back, text(u"C", 0x07), newLine,
                                        backToRowAbove}));
}

TEST(StreamedText, GivesOnlyTheStepsNotTakenBefore) {
    TextScreen screen{{3, 1}};
    screen.writeText("Quirlane");
    StreamedText stream;
    EXPECT_EQ(stream.newPieces(screen).size(), 1u);

    screen.writeText(" 1.0");
    screen.endLine();
    // The new text has the colour of the text taken before but is not joined to it, as joining
    // happens within one call only.
    EXPECT_EQ(stream.newPieces(screen), (std::vector<StreamPiece>{text(u" 1.0", 0x07), newLine}));
    EXPECT_TRUE(stream.newPieces(screen).empty());
}

}  // namespace
}  // namespace quirlane::wincon
