// Text as the fonts draw it: they have glyphs for printable ASCII only.
#pragma once

#include <string>

// The text's printable ASCII and line breaks as they are, and '?' for each
// other character (a UTF-8 sequence, or a byte that begins none), which the
// fonts have no glyph for and would leave blank.
std::string ForTheFont(const std::string& text);
