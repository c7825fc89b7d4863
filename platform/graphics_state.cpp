/*
 * Sets up the library's starting state by parsing the built-in small font.
 */
#include "platform/graphics_state.h"

#include "platform/font_data.h"

namespace pc {

GraphicsState::GraphicsState() {
    smallFont.Parse(fonts::kSmallFont, fonts::kSmallFontSize);
}

}  // namespace pc
