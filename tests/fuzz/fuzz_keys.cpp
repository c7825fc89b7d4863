// The key path from host key events through the BIOS keyboard into its
// buffer: the buffer never holds more than it can, and a key the recorder
// names (without Ctrl or Alt held) types the same code when its name is
// read back.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "host/script.h"
#include "pc/bios.h"
#include "pc/bios_keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    pc::BiosKeyboard keyboard;
    keyboard.Reset();
    while (!in.empty()) {
        pc::KeyEvent key;
        const uint8_t flags = in.Byte();
        key.scan = uint8_t(in.Byte() & 0x7F);
        key.extended = flags & 1;
        key.release = flags & 2;
        key.numLock = flags & 4;
        key.capsLock = flags & 8;
        key.text = (flags & 0x30) == 0x10   ? pc::KeyEvent::Text::Given
                   : (flags & 0x30) == 0x20 ? pc::KeyEvent::Text::None
                                            : pc::KeyEvent::Text::FromTable;
        key.character = in.Byte();
        if ((flags & 0xC0) == 0xC0) {
            key.raw = true;
            key.rawCode = in.Word();
        }
        const uint16_t before = keyboard.ShiftState();
        const int countBefore = keyboard.count();
        const bool stored = keyboard.HandleKey(key);
        FUZZ_CHECK(keyboard.count() >= 0 && keyboard.count() <= pc::BiosKeyboard::kCapacity);
        FUZZ_CHECK(keyboard.count() <= countBefore + 1);
        if (!stored) {
            FUZZ_CHECK(countBefore == pc::BiosKeyboard::kCapacity);
        }

        // A make code the recorder names types the same code when the name
        // is read back, with the same shift state.
        const std::string name = pc::KeyNameFor(key, before);
        if (!name.empty() && !key.raw && key.text == pc::KeyEvent::Text::FromTable &&
            (before & (pc::kShiftCtrl | pc::kShiftAlt)) == 0) {
            std::vector<pc::KeyEvent> events;
            std::string error;
            FUZZ_CHECK(pc::KeyEventsFor(name, &events, &error));
            pc::BiosKeyboard replay;
            replay.Reset();
            for (const pc::KeyEvent& e : events) {
                replay.HandleKey(e);
            }
            const int expected = pc::BiosKeyboard::CodeFor(key.scan, key.extended, before);
            uint16_t code = 0;
            if (expected > 0 && replay.Peek(&code)) {
                FUZZ_CHECK(code == uint16_t(expected));
            }
        }
        // Now and then the program takes a key.
        if (in.Byte() & 1) {
            uint16_t code = 0;
            if (keyboard.Take(&code)) {
                FUZZ_CHECK(keyboard.count() < pc::BiosKeyboard::kCapacity);
            }
        }
    }
    return 0;
}
