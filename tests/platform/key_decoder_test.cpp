/*
 * Feeds bytes to a KeyDecoder and compares the keys it gives with the expected ones. One table of
 * cases runs twice, with the bytes in one read and then cut in two at each possible place. The
 * KeyDecoderWait tests cover what bytes alone cannot settle: an Esc or an unfinished sequence is
 * held until idle() is told of a long enough pause. That time is an argument, so no test sleeps. A
 * decoder keeps state between calls, so each case starts with a new one.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/key_event_printer.h"

namespace quirlane::platform {
namespace {

using namespace std::chrono_literals;
using console::KeyEvent;
using Keys = std::vector<KeyEvent>;

// The cast matters where char is signed: '\x82' would be -126 there, and must become 130.
KeyEvent typed(char byte) {
    return {static_cast<std::uint8_t>(byte), 0};
}
// Character 0 marks a key known by its scan code alone. Enter and Esc below carry both.
KeyEvent extended(std::uint8_t scanCode) {
    return {0, scanCode};
}
const KeyEvent enter{13, 28};
const KeyEvent esc{27, 1};
const KeyEvent up = extended(72), down = extended(80), left = extended(75), right = extended(77);
const KeyEvent home = extended(71), end = extended(79), insert = extended(82), del = extended(83);
const KeyEvent pageUp = extended(73), pageDown = extended(81);
KeyEvent f(int number) {
    // The scan codes are not in one run: F1 to F10 are 59 to 68, but F11 and F12 are 133 and 134.
    return extended(static_cast<std::uint8_t>(number <= 10 ? 58 + number : 122 + number));
}

// The bytes are a std::string because a case may hold a NUL, as CtrlSpace does, which would end a
// C string.
struct DecodeCase {
    const char* name;
    std::string bytes;
    Keys keys;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoding, GivesTheKeys) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed(GetParam().bytes), GetParam().keys);
    // A case must end in a finished key, since nothing here calls idle(). Input that ends in a
    // lone Esc belongs to the wait tests.
    EXPECT_FALSE(decoder.holdsIncompleteKey());
}

// However the bytes are cut into reads, the keys are the same.
TEST_P(KeyDecoding, GivesTheSameKeysWhenTheBytesArriveInTwoReads) {
    const std::string& bytes = GetParam().bytes;
    // Neither read is empty: three bytes are cut after 1 and after 2, and a case of one byte has
    // no cut to try.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        KeyDecoder decoder;
        // The first read may already give keys, so those of the second are added after them: "aZ-"
        // cut after 1 gives 'a', then 'Z' and '-'.
        Keys keys = decoder.feed(bytes.substr(0, cut));
        const Keys rest = decoder.feed(bytes.substr(cut));
        keys.insert(keys.end(), rest.begin(), rest.end());
        EXPECT_EQ(keys, GetParam().keys) << "cut after byte " << cut;
    }
}

// Literals are split, as in "\x1b" "a", where the next letter is a hex digit that the escape would
// otherwise take in; "\x1bm" needs no split. The modifier parameter is 1 plus Shift 1, Alt 2, Ctrl
// 4 and Meta 8, so 6 is Ctrl with Shift and 9 is Meta. The table copies enter, esc and the arrows
// when it is initialised, so it must stay below them.
const DecodeCase decodeCases[] = {
    // Bytes that are keys of their own.
    {"Enter", "\r", {enter}},
    {"BackspaceAsDelete", "\x7f", {{8, 14}}},
    {"BackspaceAsCtrlH", "\b", {{8, 14}}},
    {"Tab", "\t", {{9, 15}}},
    {"CtrlCIsACharacter", "\x03", {typed(3)}},
    {"LineFeedIsACharacter", "\n", {typed(10)}},
    {"CtrlSpace", std::string(1, '\0'), {extended(3)}},
    {"Letters", "aZ-", {typed('a'), typed('Z'), typed('-')}},
    // Arrows and editing keys in each of their forms.
    {"ArrowsCsi", "\x1b[A\x1b[B\x1b[C\x1b[D", {up, down, right, left}},
    {"ArrowsSs3", "\x1bOA\x1bOB\x1bOC\x1bOD", {up, down, right, left}},
    {"HomeAndEndCsi", "\x1b[H\x1b[F", {home, end}},
    {"HomeAndEndSs3", "\x1bOH\x1bOF", {home, end}},
    {"HomeAndEndVt220", "\x1b[1~\x1b[4~", {home, end}},
    {"HomeAndEndRxvt", "\x1b[7~\x1b[8~", {home, end}},
    {"InsDelPgUpPgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {insert, del, pageUp, pageDown}},
    // Function keys.
    {"F1ToF4Ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {f(1), f(2), f(3), f(4)}},
    {"F1ToF4Vt220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {f(1), f(2), f(3), f(4)}},
    {"F1ToF5LinuxConsole", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {f(1), f(2), f(3), f(4), f(5)}},
    {"F5ToF12", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
     {f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12)}},
    // Modifiers give the PC's scan codes of those combinations.
    {"ShiftArrowIsTheArrow", "\x1b[1;2D", {left}},
    {"CtrlRight", "\x1b[1;5C", {extended(116)}},
    {"CtrlShiftLeftIsCtrlLeft", "\x1b[1;6D", {extended(115)}},
    {"AltUp", "\x1b[1;3A", {extended(152)}},
    {"MetaDownIsAltDown", "\x1b[1;9B", {extended(160)}},
    {"CtrlDel", "\x1b[3;5~", {extended(147)}},
    {"ShiftF1", "\x1b[1;2P", {extended(84)}},
    {"CtrlF5", "\x1b[15;5~", {extended(98)}},
    {"AltF12", "\x1b[24;3~", {extended(140)}},
    {"CtrlRightSs3", "\x1bO5C", {extended(116)}},
    {"ShiftTab", "\x1b[Z", {extended(15)}},
    {"KeypadEnter", "\x1bOM", {enter}},
    // Esc before a key is Alt with that key.
    {"AltA", "\x1b" "a", {extended(30)}},
    {"AltShiftA", "\x1b" "A", {extended(30)}},
    {"AltM", "\x1bm", {extended(50)}},
    {"Alt1", "\x1b" "1", {extended(120)}},
    {"AltEnter", "\x1b\r", {extended(28)}},
    {"EscBeforeAKeyWithNoAltCode", "\x1b\x03", {esc, typed(3)}},
    {"EscEsc", "\x1b\x1b[D", {esc, left}},
    // UTF-8 becomes code page 437.
    {"EAcute", "\xc3\xa9", {typed('\x82')}},
    {"UCircumflex", "\xc3\xbb", {typed('\x96')}},
    {"CCedillaCapital", "\xc3\x87", {typed('\x80')}},
    {"ThreeByteCharacter", "\xe2\x96\x91", {typed('\xb0')}},
    {"NoBreakSpace", "\xc2\xa0", {typed('\xff')}},
    {"EuroIsNotInTheCodePage", "\xe2\x82\xac" "a", {typed('a')}},
    {"EmojiIsNotInTheCodePage", "\xf0\x9f\x98\x80" "a", {typed('a')}},
    {"ControlGlyphIsNotTyped", "\xe2\x99\xaa" "a", {typed('a')}},
    // Invalid UTF-8 is dropped; what follows it is kept.
    {"LeadByteThenLetter", "\xc3" "a", {typed('a')}},
    {"ThreeByteCharacterCutShort", "\xe2\x82" "a", {typed('a')}},
    {"StrayContinuationByte", "\x80" "a", {typed('a')}},
    {"OverlongSlash", "\xc0\xaf" "a", {typed('a')}},
    {"Surrogate", "\xed\xa0\x80" "a", {typed('a')}},
    {"PastU10FFFF", "\xf4\x90\x80\x80" "a", {typed('a')}},
    {"ByteFF", "\xff" "a", {typed('a')}},
    {"LeadByteThenArrow", "\xc3\x1b[D", {left}},
    // Sequences that name no key are dropped whole.
    {"UnknownFinal", "\x1b[1;5X" "a", {typed('a')}},
    {"UnknownNumber", "\x1b[99~" "a", {typed('a')}},
    {"ModifierOutOfRange", "\x1b[1;99C" "a", {typed('a')}},
    {"DeviceAttributesReply", "\x1b[?1;2c" "a", {typed('a')}},
    {"PasteMarker", "\x1b[200~" "a", {typed('a')}},
    {"MouseReport", "\x1b[<0;12;5M" "a", {typed('a')}},
    {"KeypadSs3", "\x1bOx" "a", {typed('a')}},
    {"OverlongSequence", "\x1b[" + std::string(100, '1') + "A" + "a", {typed('a')}},
    {"HugeParameter", "\x1b[99999999999999~a", {typed('a')}},
    // A sequence broken off by a byte that cannot continue it.
    {"SequenceBrokenByEnter", "\x1b[1;\r", {enter}},
    {"CsiIntroducerBeforeEnterIsAltBracket", "\x1b[\r", {extended(26), enter}},
};

// GoogleTest needs these names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, KeyDecoding, ::testing::ValuesIn(decodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoderWait, ALoneEscIsEscOnceTheWaitIsOver) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed("\x1b"), Keys{});
    EXPECT_TRUE(decoder.holdsIncompleteKey());
    // A pause of 49 ms gives nothing and leaves the Esc held; the call with 50 ms then gives it up
    // as a key.
    EXPECT_EQ(decoder.idle(49ms), Keys{});
    EXPECT_EQ(decoder.idle(50ms), Keys{esc});
    EXPECT_FALSE(decoder.holdsIncompleteKey());
}

TEST(KeyDecoderWait, EscFollowedInTimeBeginsASequence) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed("\x1b"), Keys{});
    // The Esc must outlast this short pause. Given up here, it would leave "[D" to be read as two
    // typed characters.
    EXPECT_EQ(decoder.idle(10ms), Keys{});
    EXPECT_EQ(decoder.feed("[D"), Keys{left});
}

TEST(KeyDecoderWait, SettledIncompleteKeys) {
    // An introducer alone can still be Alt with that character. Once more of a sequence has
    // followed, no such reading is left and the bytes are dropped, as is a character cut short.
    const std::pair<std::string, Keys> cases[] = {
        {"\x1b[", {extended(26)}},  // Alt+[
        {"\x1bO", {extended(24)}},  // Alt+O
        {"\x1b[1;5", {}},
        {"\x1b[[", {}},
        {"\xc3", {}},
        {"\xf0\x9f\x98", {}},
    };
    for (const auto& [bytes, keys] : cases) {
        KeyDecoder decoder;
        EXPECT_EQ(decoder.feed(bytes), Keys{});
        EXPECT_EQ(decoder.idle(KeyDecoder::escapeWait), keys) << bytes;
        // The 'a' shows that nothing is left over: after a kept "\x1b[1;5" it would be taken as
        // the end of the sequence.
        EXPECT_EQ(decoder.feed("a"), Keys{typed('a')}) << bytes;
    }
}

// Whatever came before, a pause leaves the decoder ready for the next key.
TEST(KeyDecoderWait, NoBytesKeepTheKeysAfterAPause) {
    // The fixed seed repeats the same rounds on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 40);
    for (int round = 0; round < 2000; ++round) {
        std::string garbage;
        for (int count = length(random); count > 0; --count) {
            // Plenty of Esc and '[' so that sequences begin often.
            const int value = byte(random);
            // Values 0 to 31 become Esc, one byte in eight, and 32 to 47 become '['. The others
            // stand as drawn, bytes of broken UTF-8 among them.
            garbage += static_cast<char>(value < 32 ? 0x1b : value < 48 ? '[' : value);
        }
        KeyDecoder decoder;
        // The keys from the garbage are ignored, as they cannot be foretold; only the state left
        // after the pause is tested.
        decoder.feed(garbage);
        decoder.idle(KeyDecoder::escapeWait);
        EXPECT_EQ(decoder.feed("q"), Keys{typed('q')}) << ::testing::PrintToString(garbage);
    }
}

}  // namespace
}  // namespace quirlane::platform
