#include "terminal/ambiguous_width.h"

#include <algorithm>
#include <array>

namespace quirlane::terminal {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The ranges of East Asian ambiguous width (Unicode 14's EastAsianWidth.txt) that hold a glyph of
// code page 437, less the Latin letters, in order.
constexpr std::array ambiguousRanges = {
    Range{0x00A1, 0x00A1},  // ¡
    Range{0x00A7, 0x00A8},  // §
    Range{0x00B0, 0x00B4},  // ° ± ²
    Range{0x00B6, 0x00B9},  // ¶ ·
    Range{0x00BC, 0x00BF},  // ¼ ½ ¿
    Range{0x00F7, 0x00F7},  // ÷
    Range{0x0391, 0x03A1},  // Γ Θ
    Range{0x03A3, 0x03A9},  // Σ Φ Ω
    Range{0x03B1, 0x03C1},  // α δ ε π
    Range{0x03C3, 0x03C9},  // σ τ φ
    Range{0x2020, 0x2022},  // •
    Range{0x2190, 0x2199},  // the arrows
    Range{0x221A, 0x221A},  // √
    Range{0x221D, 0x2220},  // ∞ ∟
    Range{0x2227, 0x222C},  // ∩
    Range{0x2248, 0x2248},  // ≈
    Range{0x2260, 0x2261},  // ≡
    Range{0x2264, 0x2267},  // ≤ ≥
    Range{0x24EB, 0x254B},  // the single box-drawing lines
    Range{0x2550, 0x2573},  // the double box-drawing lines
    Range{0x2580, 0x258F},  // ▀ ▄ █ ▌
    Range{0x2592, 0x2595},  // ▒ ▓
    Range{0x25A0, 0x25A1},  // ■
    Range{0x25B2, 0x25B3},  // ▲
    Range{0x25BC, 0x25BD},  // ▼
    Range{0x25CB, 0x25CB},  // ○
    Range{0x2640, 0x2640},  // ♀
    Range{0x2642, 0x2642},  // ♂
    Range{0x2660, 0x2661},  // ♠
    Range{0x2663, 0x2665},  // ♣ ♥
    Range{0x2667, 0x266A},  // ♪
};

}  // namespace

bool hasAmbiguousWidth(char32_t glyph) {
    const auto* range = std::lower_bound(
        ambiguousRanges.begin(), ambiguousRanges.end(), glyph,
        [](const Range& candidate, char32_t value) { return candidate.last < value; });
    return range != ambiguousRanges.end() && range->first <= glyph;
}

}  // namespace quirlane::terminal
