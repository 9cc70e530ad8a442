#include "console/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quirlane::console {

namespace {

constexpr int significantDigits = 7;

struct Decimal {
    std::string digits;  // significant digits, no trailing zeros, never empty
    int exponent = 0;    // the value is 0.d1d2d3... x 10^(exponent + 1)
};

// The magnitude rounded to seven significant digits.
Decimal toDecimal(float magnitude) {
    // printf rounds the float's exact value, as std::to_chars would; it is used because not
    // every standard library has the float to_chars with a precision (libc++ 13 lacks it).
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1,
                                     static_cast<double>(magnitude));
    const std::string_view text(buffer, static_cast<std::size_t>(length));
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            decimal.digits += c;
        }
    }
    decimal.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

std::string fixedForm(const Decimal& d) {
    const int digitCount = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        return "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    if (digitCount <= d.exponent + 1) {
        return d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - digitCount), '0');
    }
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

std::string exponentForm(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += "." + d.digits.substr(1);
    }
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

}  // namespace

std::string formatNumber(float value) {
    std::string text(1, value < 0 ? '-' : ' ');
    if (value == 0) {
        text += '0';
    } else {
        const Decimal d = toDecimal(std::fabs(value));
        const int digitCount = static_cast<int>(d.digits.size());
        // Fixed notation while it needs no more than seven places after the sign.
        const bool fixed = d.exponent >= 0 ? d.exponent < significantDigits
                                           : -d.exponent - 1 + digitCount <= significantDigits;
        text += fixed ? fixedForm(d) : exponentForm(d);
    }
    return text + ' ';
}

}  // namespace quirlane::console
