/*
 * Checks how terminal input bytes become key events, through a table of byte strings and the keys
 * expected from them. `feed` returns the keys its bytes complete and keeps an unfinished one for
 * the next call, while `idle` settles what is held once the input has been quiet long enough. The
 * table is run twice, with the bytes in one read and then cut in two at every place. The tests
 * after it cover the pause, ending with random bytes that must not spoil the key typed after them.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/key_events.h"

namespace quirlane::terminal {
namespace {

using namespace std::chrono_literals;
using console::KeyEvent;
using Keys = std::vector<KeyEvent>;

using testing::downKey;
using testing::extendedKey;
using testing::leftKey;
using testing::rightKey;
using testing::typedKey;
using testing::upKey;
const KeyEvent enter = console::enterKey;
const KeyEvent esc = console::escapeKey;
// The numbers are the PC's extended scan codes, the second byte a DOS program reads for a key that
// has no character.
const KeyEvent home = extendedKey(71), end = extendedKey(79);
const KeyEvent insert = extendedKey(82), del = extendedKey(83);
const KeyEvent pageUp = extendedKey(73), pageDown = extendedKey(81);
const KeyEvent f1 = extendedKey(59), f2 = extendedKey(60), f3 = extendedKey(61);
const KeyEvent f4 = extendedKey(62), f5 = extendedKey(63), f6 = extendedKey(64);
const KeyEvent f7 = extendedKey(65), f8 = extendedKey(66), f9 = extendedKey(67);
// F1 to F10 run from 59 to 68 without a gap, but F11 and F12 do not follow on from them: they are
// 133 and 134.
const KeyEvent f10 = extendedKey(68), f11 = extendedKey(133), f12 = extendedKey(134);

// A row of the table. Its bytes must end with a finished key or a sequence that is dropped whole,
// since the first test wants nothing held afterwards; unfinished input belongs in
// SettledIncompleteKeys. Where bytes are to be dropped, a key follows them, so that the row also
// shows where decoding resumes. In modifier rows the sequence's number is 1 plus 1 for Shift, 2
// for Alt, 4 for Ctrl and 8 for Meta: "\x1b[1;6D" has 6 = 1 + 1 + 4, Ctrl and Shift with the left
// arrow.
struct DecodeCase {
    const char* name;
    // A std::string keeps a zero byte as input, but one made from a bare literal would end at it,
    // so the CtrlSpace row gives the length.
    std::string bytes;
    Keys keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoding, GivesTheKeys) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed(GetParam().bytes), GetParam().keys);
    EXPECT_FALSE(decoder.holdsIncompleteKey());
}

// However the bytes are cut into reads, the keys are the same.
TEST_P(KeyDecoding, GivesTheSameKeysWhenTheBytesArriveInTwoReads) {
    const std::string& bytes = GetParam().bytes;
    // Both reads get at least one byte: "\x1b[D" is cut after byte 1 and after byte 2. A row of a
    // single byte has no cut, so the loop checks nothing for it.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        KeyDecoder decoder;
        // No `idle` comes between the reads, so an Esc at the cut is still held when the rest
        // arrives and is not reported as a key.
        Keys keys = decoder.feed(bytes.substr(0, cut));
        const Keys rest = decoder.feed(bytes.substr(cut));
        keys.insert(keys.end(), rest.begin(), rest.end());
        EXPECT_EQ(keys, GetParam().keys) << "cut after byte " << cut;
    }
}

// One case a row; string pieces split where a hex escape would swallow the letter after it.
// clang-format off
const DecodeCase decodeCases[] = {
    // Bytes that are keys of their own.
    {"Enter", "\r", {enter}},
    {"BackspaceAsDelete", "\x7f", {{8, 14}}},
    {"BackspaceAsCtrlH", "\b", {{8, 14}}},
    {"Tab", "\t", {{9, 15}}},
    {"CtrlCIsACharacter", "\x03", {typedKey(3)}},
    {"LineFeedIsACharacter", "\n", {typedKey(10)}},
    {"CtrlSpace", std::string(1, '\0'), {extendedKey(3)}},
    {"Letters", "aZ-", {typedKey('a'), typedKey('Z'), typedKey('-')}},
    // Arrows and editing keys in each of their forms.
    {"ArrowsCsi", "\x1b[A\x1b[B\x1b[C\x1b[D", {upKey, downKey, rightKey, leftKey}},
    {"ArrowsSs3", "\x1bOA\x1bOB\x1bOC\x1bOD", {upKey, downKey, rightKey, leftKey}},
    {"HomeAndEndCsi", "\x1b[H\x1b[F", {home, end}},
    {"HomeAndEndSs3", "\x1bOH\x1bOF", {home, end}},
    {"HomeAndEndVt220", "\x1b[1~\x1b[4~", {home, end}},
    {"HomeAndEndRxvt", "\x1b[7~\x1b[8~", {home, end}},
    {"InsDelPgUpPgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {insert, del, pageUp, pageDown}},
    {"RxvtShiftAndCtrlForms", "\x1b[2$\x1b[3^\x1b[5@a",
     {insert, extendedKey(147), extendedKey(132), typedKey('a')}},
    // Function keys.
    {"F1ToF4Ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {f1, f2, f3, f4}},
    {"F1ToF4Vt220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {f1, f2, f3, f4}},
    {"F1ToF5LinuxConsole", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {f1, f2, f3, f4, f5}},
    {"F5ToF12", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
     {f5, f6, f7, f8, f9, f10, f11, f12}},
    // Modifiers give the PC's scan codes of those combinations.
    {"ShiftArrowIsTheArrow", "\x1b[1;2D", {leftKey}},
    {"CtrlRight", "\x1b[1;5C", {extendedKey(116)}},
    {"CtrlShiftLeftIsCtrlLeft", "\x1b[1;6D", {extendedKey(115)}},
    {"AltUp", "\x1b[1;3A", {extendedKey(152)}},
    {"MetaDownIsAltDown", "\x1b[1;9B", {extendedKey(160)}},
    {"CtrlDel", "\x1b[3;5~", {extendedKey(147)}},
    {"ShiftF1", "\x1b[1;2P", {extendedKey(84)}},
    {"CtrlF5", "\x1b[15;5~", {extendedKey(98)}},
    {"AltF12", "\x1b[24;3~", {extendedKey(140)}},
    {"CtrlRightSs3", "\x1bO5C", {extendedKey(116)}},
    {"ShiftTab", "\x1b[Z", {extendedKey(15)}},
    {"KeypadEnter", "\x1bOM", {enter}},
    // Esc before a key is Alt with that key.
    {"AltA", "\x1b" "a", {extendedKey(30)}},
    {"AltShiftA", "\x1b" "A", {extendedKey(30)}},
    {"AltM", "\x1bm", {extendedKey(50)}},
    {"Alt1", "\x1b" "1", {extendedKey(120)}},
    {"EscThenEnter", "\x1b\r", {esc, enter}},
    {"EscThenBackspace", "\x1b\x7f", {esc, {8, 14}}},
    {"EscBeforeAKeyWithNoAltCode", "\x1b\x03", {esc, typedKey(3)}},
    {"EscEsc", "\x1b\x1b[D", {esc, leftKey}},
    // UTF-8 becomes code page 437.
    {"EAcute", "\xc3\xa9", {typedKey('\x82')}},
    {"UCircumflex", "\xc3\xbb", {typedKey('\x96')}},
    {"CCedillaCapital", "\xc3\x87", {typedKey('\x80')}},
    {"ThreeByteCharacter", "\xe2\x96\x91", {typedKey('\xb0')}},
    {"NoBreakSpace", "\xc2\xa0", {typedKey('\xff')}},
    {"EuroIsNotInTheCodePage", "\xe2\x82\xac" "a", {typedKey('a')}},
    {"EmojiIsNotInTheCodePage", "\xf0\x9f\x98\x80" "a", {typedKey('a')}},
    {"ControlGlyphIsNotTyped", "\xe2\x99\xaa" "a", {typedKey('a')}},
    // Invalid UTF-8 is dropped; what follows it is kept.
    {"LeadByteThenLetter", "\xc3" "a", {typedKey('a')}},
    {"ThreeByteCharacterCutShort", "\xe2\x82" "a", {typedKey('a')}},
    {"StrayContinuationByte", "\x80" "a", {typedKey('a')}},
    {"OverlongSlash", "\xc0\xaf" "a", {typedKey('a')}},
    {"Surrogate", "\xed\xa0\x80" "a", {typedKey('a')}},
    {"PastU10FFFF", "\xf4\x90\x80\x80" "a", {typedKey('a')}},
    {"ByteFF", "\xff" "a", {typedKey('a')}},
    {"LeadByteThenArrow", "\xc3\x1b[D", {leftKey}},
    // Sequences that name no key are dropped whole.
    {"UnknownFinal", "\x1b[1;5X" "a", {typedKey('a')}},
    {"UnknownNumber", "\x1b[99~" "a", {typedKey('a')}},
    {"ModifierOutOfRange", "\x1b[1;99C" "a", {typedKey('a')}},
    {"DeviceAttributesReply", "\x1b[?1;2c" "a", {typedKey('a')}},
    {"ModeReportReply", "\x1b[?1;2$y" "a", {typedKey('a')}},
    {"PasteMarker", "\x1b[200~" "a", {typedKey('a')}},
    {"MouseReport", "\x1b[<0;12;5M" "a", {typedKey('a')}},
    {"KeypadSs3", "\x1bOx" "a", {typedKey('a')}},
    {"OverlongSequence", "\x1b[" + std::string(100, '1') + "A" + "a", {typedKey('a')}},
    {"HugeParameter", "\x1b[99999999999999~a", {typedKey('a')}},
    // A sequence broken off by a byte that cannot continue it.
    {"SequenceBrokenByEnter", "\x1b[1;\r", {enter}},
    {"CsiIntroducerBeforeEnterIsAltBracket", "\x1b[\r", {extendedKey(26), enter}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, KeyDecoding, ::testing::ValuesIn(decodeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(KeyDecoderWait, ALoneEscIsEscOnceTheWaitIsOver) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed("\x1b"), Keys{});
    EXPECT_TRUE(decoder.holdsIncompleteKey());
    // The times are plain numbers here, not KeyDecoder::escapeWait, so a decoder that gave up on
    // the Esc after 49 ms or less would fail.
    EXPECT_EQ(decoder.idle(49ms), Keys{});
    EXPECT_EQ(decoder.idle(50ms), Keys{esc});
    EXPECT_FALSE(decoder.holdsIncompleteKey());
}

TEST(KeyDecoderWait, EscFollowedInTimeBeginsASequence) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed("\x1b"), Keys{});
    EXPECT_EQ(decoder.idle(10ms), Keys{});
    EXPECT_EQ(decoder.feed("[D"), Keys{leftKey});
}

TEST(KeyDecoderWait, SettledIncompleteKeys) {
    // Esc with "[" or "O" is also what Alt with that key sends, so after the wait it counts as
    // that key. The longer beginnings and the cut UTF-8 characters stand for no key and give
    // nothing.
    const std::pair<std::string, Keys> cases[] = {
        {"\x1b[", {extendedKey(26)}},  // Alt+[
        {"\x1bO", {extendedKey(24)}},  // Alt+O
        {"\x1b[1;5", {}},
        {"\x1b[[", {}},
        {"\xc3", {}},
        {"\xf0\x9f\x98", {}},
    };
    for (const auto& [bytes, keys] : cases) {
        KeyDecoder decoder;
        EXPECT_EQ(decoder.feed(bytes), Keys{});
        EXPECT_EQ(decoder.idle(KeyDecoder::escapeWait), keys) << bytes;
        // Shows that the settled bytes are really gone: had "\x1b[1;5" been kept, this letter
        // would end the sequence and be lost with it.
        EXPECT_EQ(decoder.feed("a"), Keys{typedKey('a')}) << bytes;
    }
}

// Whatever came before, a pause leaves the decoder ready for the next key.
TEST(KeyDecoderWait, AfterAnyBytesAndAPauseTheNextKeyIsDecoded) {
    // The fixed seed makes a failure repeatable with the same standard library; another library's
    // distributions may turn it into other bytes.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 40);
    for (int round = 0; round < 2000; ++round) {
        std::string garbage;
        for (int count = length(random); count > 0; --count) {
            // Plenty of Esc and '[' so that sequences begin often.
            const int value = byte(random);
            // Of the 256 values, 32 become Esc and 16 become '[': 20 gives Esc, 40 gives '[' and
            // 65 stays 'A'. Digits and ';' start at 48, so they still occur and can fill a
            // sequence with parameters.
            garbage += static_cast<char>(value < 32 ? 0x1b : value < 48 ? '[' : value);
        }
        KeyDecoder decoder;
        decoder.feed(garbage);
        // Without this pause, garbage ending in Esc would join the next letter and make it an Alt
        // key.
        decoder.idle(KeyDecoder::escapeWait);
        EXPECT_EQ(decoder.feed("q"), Keys{typedKey('q')}) << ::testing::PrintToString(garbage);
    }
}

}  // namespace
}  // namespace quirlane::terminal
