#pragma once

#include <string>

namespace quirlane::console {

// A number as the screen writes it: a space (or "-" when negative), the value rounded to seven
// significant digits, and one trailing space. Whole numbers of up to seven digits are written in
// full (" 6 ", "-12 "); fractions drop the leading zero (" .5 ") and values that need more than
// seven places take an exponent (" 1.234568E+07 ").
std::string formatNumber(float value);

}  // namespace quirlane::console
