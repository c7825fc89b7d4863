/*
 * Replaces what the fonts cannot draw, in one pass over the bytes.
 */
#include "gfx/font_text.h"

std::string ForTheFont(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i++]);
        if (byte == '\n' || (byte >= 0x20 && byte < 0x7F)) {
            shown += static_cast<char>(byte);
            continue;
        }
        shown += '?';
        // A lead byte takes its continuation bytes with it, so C3 A9 gives one '?'.
        if (byte >= 0xC0) {
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
                ++i;
            }
        }
    }
    return shown;
}
