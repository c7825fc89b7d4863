/*
 * Parses the built-in small font on construction; other members keep their in-class defaults.
 */
#include "pc/graphics_state.h"

#include "pc/font_data.h"

namespace pc {

GraphicsState::GraphicsState() {
    smallFont.Parse(fonts::kSmallFont, fonts::kSmallFontSize);
}

}  // namespace pc
