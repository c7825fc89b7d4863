// Keyboard codes as the BIOS delivers them: scan code in the high byte,
// character in the low byte (zero for Alt and function keys).
#pragma once

#include <cstdint>

constexpr uint16_t KEY_ESC = 0x011B;
constexpr uint16_t KEY_BACKSPACE = 0x0E08;
constexpr uint16_t KEY_TAB = 0x0F09;
constexpr uint16_t KEY_SHIFT_TAB = 0x0F00;
constexpr uint16_t KEY_ENTER = 0x1C0D;
constexpr uint16_t KEY_SPACE = 0x3920;
constexpr uint16_t KEY_ALT_X = 0x2D00;
constexpr uint16_t KEY_F1 = 0x3B00;
constexpr uint16_t KEY_F2 = 0x3C00;
constexpr uint16_t KEY_F4 = 0x3E00;
constexpr uint16_t KEY_HOME = 0x4700;
constexpr uint16_t KEY_UP = 0x4800;
constexpr uint16_t KEY_PGUP = 0x4900;
constexpr uint16_t KEY_LEFT = 0x4B00;
constexpr uint16_t KEY_RIGHT = 0x4D00;
constexpr uint16_t KEY_END = 0x4F00;
constexpr uint16_t KEY_DOWN = 0x5000;
constexpr uint16_t KEY_PGDN = 0x5100;
constexpr uint16_t KEY_DEL = 0x5300;
constexpr uint16_t KEY_CTRL_F4 = 0x6100;
constexpr uint16_t KEY_CTRL_F5 = 0x6200;
constexpr uint16_t KEY_CTRL_F6 = 0x6300;
constexpr uint16_t KEY_CTRL_F7 = 0x6400;
constexpr uint16_t KEY_CTRL_F8 = 0x6500;
constexpr uint16_t KEY_ALT_F4 = 0x6B00;
constexpr uint16_t KEY_ALT_LEFT = 0x9B00;
constexpr uint16_t KEY_ALT_RIGHT = 0x9D00;

// Keypad digits as they come with Num Lock on.
constexpr uint16_t KEY_PAD_1 = 0x4F31;
constexpr uint16_t KEY_PAD_2 = 0x5032;
constexpr uint16_t KEY_PAD_3 = 0x5133;
constexpr uint16_t KEY_PAD_4 = 0x4B34;
constexpr uint16_t KEY_PAD_6 = 0x4D36;
constexpr uint16_t KEY_PAD_7 = 0x4737;
constexpr uint16_t KEY_PAD_8 = 0x4838;
constexpr uint16_t KEY_PAD_9 = 0x4939;

// Codes the keyboard handler makes that no BIOS key has.
constexpr uint16_t KEY_ALT_SPACE = 0x05FF;
constexpr uint16_t KEY_CTRL_ALT_LEFT = 0xF001;
constexpr uint16_t KEY_CTRL_ALT_RIGHT = 0xF002;
