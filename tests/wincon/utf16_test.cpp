/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions. Well-formed text must come
 * through each way unchanged. Malformed input is never refused: it turns into U+FFFD, and the
 * characters next to it survive. The tests leave the number of replacement characters open for bad
 * UTF-8 in general, but fix it for a cut sequence and for lone surrogates.
 */
#include "wincon/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace quirlane::wincon {
namespace {

struct WellFormedCase {
    std::string name;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const WellFormedCase& c, std::ostream* out) {
    *out << c.name;
}

class WellFormedText : public ::testing::TestWithParam<WellFormedCase> {};

TEST_P(WellFormedText, GoesEitherWayUnchanged) {
    EXPECT_EQ(utf16FromUtf8(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(utf8FromUtf16(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WellFormedText,
    ::testing::Values(
        WellFormedCase{"Empty", "", u""},
        WellFormedCase{"Ascii", "C:\\Jeux\\quirlane.exe --aide", u"C:\\Jeux\\quirlane.exe --aide"},
        WellFormedCase{"TwoBytes", "d\xC3\xA9j\xC3\xA0 \xC2\xA0", u"d\u00E9j\u00E0 \u00A0"},
        WellFormedCase{"ThreeBytes", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", u"\u2554\u2550\u2557"},
        WellFormedCase{"BeyondTheBmp", "a\xF0\x9F\x98\x80z", u"a\xD83D\xDE00z"},
        WellFormedCase{"TheLastCharacter", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        WellFormedCase{"JustBelowTheSurrogates", "\xED\x9F\xBF", u"\uD7FF"}),
    [](const ::testing::TestParamInfo<WellFormedCase>& tested) { return tested.param.name; });

// Whatever a bad sequence becomes, it is U+FFFD, and the good text around it comes through.
struct MalformedUtf8Case {
    std::string name;
    std::string bad;
};

void PrintTo(const MalformedUtf8Case& c, std::ostream* out) {
    *out << c.name;
}

class MalformedUtf8 : public ::testing::TestWithParam<MalformedUtf8Case> {};

TEST_P(MalformedUtf8, BecomesReplacementCharactersBetweenTheGoodText) {
    const std::u16string converted = utf16FromUtf8("<" + GetParam().bad + ">");

    // Less than three units would mean that a bracket or every replacement was lost. It must stop
    // the test here, since front and back are undefined on an empty string.
    ASSERT_GE(converted.size(), 3u);
    EXPECT_EQ(converted.front(), u'<');
    EXPECT_EQ(converted.back(), u'>');
    // The first unit after the opening bracket that is no U+FFFD must be the closing one, so
    // nothing else can stand between them.
    EXPECT_EQ(converted.find_first_not_of(u'\uFFFD', 1), converted.size() - 1)
        << "U+" << std::hex << int{converted[converted.find_first_not_of(u'\uFFFD', 1)]};
}

// Some sequences have the right shape but a forbidden value. C0 AF would decode to 0x2F, a slash
// that has a shorter form; ED A0 BD to the surrogate D83D; F4 90 80 80 to 0x110000, one past the
// last character.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MalformedUtf8,
    ::testing::Values(MalformedUtf8Case{"LoneContinuationByte", "\x80"},
                      MalformedUtf8Case{"TwoContinuationBytes", "\xA9\xBF"},
                      MalformedUtf8Case{"TwoByteFormCut", "\xC3"},
                      MalformedUtf8Case{"ThreeByteFormCut", "\xE2\x95"},
                      MalformedUtf8Case{"FourByteFormCut", "\xF0\x9F\x98"},
                      MalformedUtf8Case{"OverlongSlash", "\xC0\xAF"},
                      MalformedUtf8Case{"OverlongThreeByteSlash", "\xE0\x80\xAF"},
                      MalformedUtf8Case{"OverlongFourByteForm", "\xF0\x8F\xBF\xBF"},
                      MalformedUtf8Case{"EncodedHighSurrogate", "\xED\xA0\xBD"},
                      MalformedUtf8Case{"EncodedLowSurrogate", "\xED\xB8\x80"},
                      MalformedUtf8Case{"BeyondU10FFFF", "\xF4\x90\x80\x80"},
                      MalformedUtf8Case{"ByteNeverInUtf8", "\xFF"},
                      MalformedUtf8Case{"FiveByteForm", "\xF8\x88\x80\x80\x80"}),
    [](const ::testing::TestParamInfo<MalformedUtf8Case>& tested) { return tested.param.name; });

// A cut sequence takes no byte of the character after it.
TEST(MalformedUtf8, KeepsTheCharacterThatCutsASequence) {
    // The literal is split because \x95A would be read as one escape. The two bytes of the cut
    // sequence give a single U+FFFD, and the byte that breaks it off is read again as the start of
    // a character: A here, the lead byte C3 in the next check.
    EXPECT_EQ(utf16FromUtf8("\xE2\x95"
                            "A\xC3\xA9"),
              u"\uFFFDA\u00E9");
    EXPECT_EQ(utf16FromUtf8("\xF0\x9F"
                            "\xC3\xA9"),
              u"\uFFFD\u00E9");
}

struct MalformedUtf16Case {
    std::string name;
    std::u16string bad;
    std::string utf8;
};

void PrintTo(const MalformedUtf16Case& c, std::ostream* out) {
    *out << c.name;
}

class MalformedUtf16 : public ::testing::TestWithParam<MalformedUtf16Case> {};

TEST_P(MalformedUtf16, GivesAReplacementCharacterForEachLoneSurrogate) {
    EXPECT_EQ(utf8FromUtf16(GetParam().bad), GetParam().utf8);
}

// EF BF BD is U+FFFD in UTF-8. In the last case the first high surrogate has no partner and is
// replaced, but the second must still pair with the low one after it to give U+1F600.
INSTANTIATE_TEST_SUITE_P(
    Units, MalformedUtf16,
    ::testing::Values(
        MalformedUtf16Case{"HighSurrogateAtTheEnd", u"a\xD83D", "a\xEF\xBF\xBD"},
        MalformedUtf16Case{"HighSurrogateBeforeACharacter", u"\xD83Dz", "\xEF\xBF\xBDz"},
        MalformedUtf16Case{"LowSurrogateAlone", u"\xDE00z", "\xEF\xBF\xBDz"},
        MalformedUtf16Case{"PairTheWrongWayRound", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        MalformedUtf16Case{"TwoHighSurrogatesThenALow", u"\xD83D\xD83D\xDE00",
                           "\xEF\xBF\xBD\xF0\x9F\x98\x80"}),
    [](const ::testing::TestParamInfo<MalformedUtf16Case>& tested) { return tested.param.name; });

}  // namespace
}  // namespace quirlane::wincon
