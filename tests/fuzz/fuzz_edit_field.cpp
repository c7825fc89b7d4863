// The edit field with random sizes, texts and keys: the caret, the shown
// part and the text stay consistent, the text never outgrows the buffer,
// and nothing is drawn outside the field's viewport.
#include <cstring>

#include "app/graphics_startup.h"
#include "controls/edit_field.h"
#include "events/message_queue.h"
#include "fuzz_input.h"
#include "gfx/mouse_cursor.h"
#include "menus/menu.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "tests/reset_toolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    ResetToolkit();
    StartGraphics();
    setviewport(100, 100, 500, 300, 1);
    // Width runs from -10 to 409 and height from -10 to 109, so empty and inverted boxes are tried
    // too.
    const int16_t w = int16_t(in.Below(420) - 10);
    const int16_t h = int16_t(in.Below(120) - 10);
    // At most 299, while the text may have 300 bytes, so it can start out longer than the
    // capacity.
    const uint16_t capacity = uint16_t(in.Below(300));
    const std::string text = in.Text(300);
    {
        EditField field(3, "", int16_t(in.Below(60) - 20), int16_t(in.Below(60) - 20), w, h,
                        text.c_str(), capacity);
        field.Draw();
        if (in.Byte() & 1) {
            field.GainFocus();
        }
        while (!in.empty()) {
            const uint8_t kind = in.Byte();
            // Of 256 kinds, 16 tick, 8 drop and regain the focus, and the rest send any 16-bit key
            // code.
            if (kind < 16) {
                Message tick{0, MSG_TICK, nullptr};
                field.HandleMessage(&tick);
            } else if (kind < 24) {
                field.LoseFocus();
                field.GainFocus();
            } else {
                field.HandleKey(in.Word());
            }
            // Nothing here reads the messages, so they are dropped before they pile up.
            events.theQueue.Clear();
            const size_t length = std::strlen(field.text);
            FUZZ_CHECK(length < sizeof field.text);
            // With "abc" the caret may be -1 to 2; with an empty text only -1 is left.
            FUZZ_CHECK(field.caret >= -1 && field.caret < int(length));
            FUZZ_CHECK(std::strlen(field.visibleText) < sizeof field.visibleText);
            FUZZ_CHECK(field.firstVisible >= 0);
        }
    }
    const uint8_t* pixels = pc::TheVga().Pixels();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The viewport includes its right and bottom edges, so 500 and 300 still count as
            // inside.
            if (x < 100 || x > 500 || y < 100 || y > 300) {
                FUZZ_CHECK(pixels[y * 640 + x] == LIGHTGRAY);
            }
        }
    }
    closegraph();
    return 0;
}
