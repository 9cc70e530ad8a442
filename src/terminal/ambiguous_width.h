#pragma once

namespace quirlane::terminal {

// Whether terminals may disagree on how many columns the glyph takes: a character of East Asian
// ambiguous width (box drawing, block elements, arrows, Greek letters, some symbols), which a
// terminal in a CJK locale, or set to, draws two columns wide. Latin letters are one column wide
// in every terminal, ambiguous as Unicode counts some of them (é, à, ü), and are never counted
// here; nor is ASCII. Right for every glyph of code page 437.
bool hasAmbiguousWidth(char32_t glyph);

}  // namespace quirlane::terminal
