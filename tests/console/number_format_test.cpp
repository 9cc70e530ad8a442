/*
 * Checks the text formatNumber gives for single-precision values, from zero through whole numbers
 * and fractions to values that need an exponent.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

namespace quirlane::console {
namespace {

struct NumberCase {
    float value;
    const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.value;
}

class NumberFormatTest : public ::testing::TestWithParam<NumberCase> {};

// The first character is the sign's place, a space unless the value is below zero, and a space
// always closes the text in these cases.
TEST_P(NumberFormatTest, WritesSignDigitsAndTrailingSpace) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

// Negative zero prints like zero. 9999999 is the largest value here written out in full; 1e7 needs
// eight digits and so becomes 1E+07.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberFormatTest,
    ::testing::Values(NumberCase{0.0f, " 0 "}, NumberCase{-0.0f, " 0 "}, NumberCase{6.0f, " 6 "},
                      NumberCase{-3.0f, "-3 "}, NumberCase{10.0f, " 10 "},
                      NumberCase{1234567.0f, " 1234567 "}, NumberCase{9999999.0f, " 9999999 "},
                      // Beyond seven digits the value is rounded and takes an exponent.
                      NumberCase{12345678.0f, " 1.234568E+07 "}, NumberCase{1e7f, " 1E+07 "},
                      NumberCase{-2.5e12f, "-2.5E+12 "},
                      // Fractions drop the leading zero.
                      NumberCase{0.5f, " .5 "}, NumberCase{-0.25f, "-.25 "},
                      NumberCase{1.5f, " 1.5 "}, NumberCase{0.001f, " .001 "},
                      NumberCase{1.0f / 3.0f, " .3333333 "}, NumberCase{1e-8f, " 1E-08 "}));

}  // namespace
}  // namespace quirlane::console
