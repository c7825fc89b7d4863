// The keyboard from host key to BIOS code: SDL's physical keys through the
// key map, the BIOS's handler at vector 9 and its buffer.
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <vector>

#include "host/key_map.h"
#include "host/test_machine.h"
#include "pc/bios.h"

namespace {

// Bit flags, so a table row can ask for several at once: kAlt | kShift is 6 & 7 in no other sense
// than both bits set, and PressHostKey tests each bit by itself. They belong to this test and are
// not the pc::kShift... bits that BiosShiftState returns.
enum Mods { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// Builds the event for one physical key going down or up. An unknown scancode fails the test
// without ending this function, as gtest's fatal checks cannot be used in a function that returns
// a value. numLock is the state of the lock that the host reports with every event, not a key
// press.
pc::HostEvent KeyOf(SDL_Scancode sdl, bool release, bool numLock) {
    pc::PcKey key;
    EXPECT_TRUE(pc::PcKeyForSdlScancode(sdl, &key)) << "no PC key for SDL scancode " << sdl;
    pc::HostEvent e;
    e.kind = pc::HostEvent::Kind::Key;
    e.key.scan = key.scan;
    e.key.extended = key.extended;
    e.key.release = release;
    e.key.numLock = numLock;
    return e;
}

// Presses and releases a host key with modifiers held around it.
void PressHostKey(pc::Machine& m, SDL_Scancode sdl, int mods, bool numLock) {
    // Filled in the order Ctrl, Alt, Shift. Every modifier goes down before the key and comes up
    // after it, so both of the key's own events see the full set.
    std::vector<SDL_Scancode> held;
    if (mods & kCtrl)
        held.push_back(SDL_SCANCODE_LCTRL);
    if (mods & kAlt)
        held.push_back(SDL_SCANCODE_LALT);
    if (mods & kShift)
        held.push_back(SDL_SCANCODE_LSHIFT);
    for (SDL_Scancode h : held)
        m.Deliver(KeyOf(h, false, numLock));
    m.Deliver(KeyOf(sdl, false, numLock));
    m.Deliver(KeyOf(sdl, true, numLock));
    // Released in reverse order. None may stay down, because the next table row is played on the
    // same machine and would be read with the leftover modifier.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        m.Deliver(KeyOf(*it, true, numLock));
}

// One row of the table: what is pressed, and the single code that must come out of the BIOS buffer
// for it. The text in what serves the failure messages only.
struct HostKeyCase {
    const char* what;
    SDL_Scancode key;
    int mods;
    bool numLock;
    // The high byte is normally the scan code and the low byte the character: 0x1E61 is scan code
    // 1Eh with 'a', 61h. Keys without a character have 0 or, for the grey keys, E0h in the low
    // byte.
    uint16_t code;
};

// Rows that look alike differ on purpose. A grey arrow gives E0h in its low byte whatever NumLock
// says, while the keypad's 8 gives 0x4800 without NumLock, 0x4838 with it, and 0x4800 again when
// Shift is held against it. With Alt, a grey arrow's low byte is 0. Some combinations have a high
// byte of their own instead of the key's scan code, such as Alt+1 with 78h where plain 1 has 02h.
const HostKeyCase kHostKeys[] = {
    {"a", SDL_SCANCODE_A, kNone, false, 0x1E61},
    {"Shift+a", SDL_SCANCODE_A, kShift, false, 0x1E41},
    {"Ctrl+a", SDL_SCANCODE_A, kCtrl, false, 0x1E01},
    {"Alt+X", SDL_SCANCODE_X, kAlt, false, 0x2D00},
    {"Alt+Shift+X", SDL_SCANCODE_X, kAlt | kShift, false, 0x2D00},
    {"1", SDL_SCANCODE_1, kNone, false, 0x0231},
    {"Shift+1", SDL_SCANCODE_1, kShift, false, 0x0221},
    {"Alt+1", SDL_SCANCODE_1, kAlt, false, 0x7800},
    {"Alt+0", SDL_SCANCODE_0, kAlt, false, 0x8100},
    {"Ctrl+2", SDL_SCANCODE_2, kCtrl, false, 0x0300},
    {"Ctrl+6", SDL_SCANCODE_6, kCtrl, false, 0x071E},
    {"-", SDL_SCANCODE_MINUS, kNone, false, 0x0C2D},
    {"Shift+-", SDL_SCANCODE_MINUS, kShift, false, 0x0C5F},
    {"Ctrl+-", SDL_SCANCODE_MINUS, kCtrl, false, 0x0C1F},
    {"Shift+;", SDL_SCANCODE_SEMICOLON, kShift, false, 0x273A},
    {"/", SDL_SCANCODE_SLASH, kNone, false, 0x352F},
    {"Ctrl+[", SDL_SCANCODE_LEFTBRACKET, kCtrl, false, 0x1A1B},
    {"F1", SDL_SCANCODE_F1, kNone, false, 0x3B00},
    {"F10", SDL_SCANCODE_F10, kNone, false, 0x4400},
    {"Shift+F1", SDL_SCANCODE_F1, kShift, false, 0x5400},
    {"Ctrl+F4", SDL_SCANCODE_F4, kCtrl, false, 0x6100},
    {"Ctrl+F5", SDL_SCANCODE_F5, kCtrl, false, 0x6200},
    {"Ctrl+F6", SDL_SCANCODE_F6, kCtrl, false, 0x6300},
    {"Ctrl+F7", SDL_SCANCODE_F7, kCtrl, false, 0x6400},
    {"Ctrl+F8", SDL_SCANCODE_F8, kCtrl, false, 0x6500},
    {"Alt+F4", SDL_SCANCODE_F4, kAlt, false, 0x6B00},
    {"Alt+F10", SDL_SCANCODE_F10, kAlt, false, 0x7100},
    {"F11", SDL_SCANCODE_F11, kNone, false, 0x8500},
    {"Shift+F12", SDL_SCANCODE_F12, kShift, false, 0x8800},
    {"Ctrl+F12", SDL_SCANCODE_F12, kCtrl, false, 0x8A00},
    {"Alt+F12", SDL_SCANCODE_F12, kAlt, false, 0x8C00},
    {"Enter", SDL_SCANCODE_RETURN, kNone, false, 0x1C0D},
    {"Ctrl+Enter", SDL_SCANCODE_RETURN, kCtrl, false, 0x1C0A},
    {"Esc", SDL_SCANCODE_ESCAPE, kNone, false, 0x011B},
    {"Tab", SDL_SCANCODE_TAB, kNone, false, 0x0F09},
    {"Shift+Tab", SDL_SCANCODE_TAB, kShift, false, 0x0F00},
    {"Backspace", SDL_SCANCODE_BACKSPACE, kNone, false, 0x0E08},
    {"Ctrl+Backspace", SDL_SCANCODE_BACKSPACE, kCtrl, false, 0x0E7F},
    {"Space", SDL_SCANCODE_SPACE, kNone, false, 0x3920},
    {"Alt+Space", SDL_SCANCODE_SPACE, kAlt, false, 0x3920},
    {"grey Up", SDL_SCANCODE_UP, kNone, false, 0x48E0},
    {"grey Up, NumLock on", SDL_SCANCODE_UP, kNone, true, 0x48E0},
    {"grey Home", SDL_SCANCODE_HOME, kNone, false, 0x47E0},
    {"grey Del", SDL_SCANCODE_DELETE, kNone, false, 0x53E0},
    {"grey Ctrl+Left", SDL_SCANCODE_LEFT, kCtrl, false, 0x73E0},
    {"grey Ctrl+Right", SDL_SCANCODE_RIGHT, kCtrl, false, 0x74E0},
    {"grey Ctrl+Up", SDL_SCANCODE_UP, kCtrl, false, 0x8DE0},
    {"grey Ctrl+Down", SDL_SCANCODE_DOWN, kCtrl, false, 0x91E0},
    {"grey Alt+Left", SDL_SCANCODE_LEFT, kAlt, false, 0x9B00},
    {"grey Ctrl+Alt+Right", SDL_SCANCODE_RIGHT, kCtrl | kAlt, false, 0x9D00},
    {"keypad 8", SDL_SCANCODE_KP_8, kNone, false, 0x4800},
    {"keypad 4", SDL_SCANCODE_KP_4, kNone, false, 0x4B00},
    {"keypad 5", SDL_SCANCODE_KP_5, kNone, false, 0x4C00},
    {"keypad 0", SDL_SCANCODE_KP_0, kNone, false, 0x5200},
    {"keypad .", SDL_SCANCODE_KP_PERIOD, kNone, false, 0x5300},
    {"keypad Ctrl+4", SDL_SCANCODE_KP_4, kCtrl, false, 0x7300},
    {"keypad 8, NumLock", SDL_SCANCODE_KP_8, kNone, true, 0x4838},
    {"keypad 4, NumLock", SDL_SCANCODE_KP_4, kNone, true, 0x4B34},
    {"keypad 0, NumLock", SDL_SCANCODE_KP_0, kNone, true, 0x5230},
    {"keypad ., NumLock", SDL_SCANCODE_KP_PERIOD, kNone, true, 0x532E},
    {"keypad Shift+8, NumLock", SDL_SCANCODE_KP_8, kShift, true, 0x4800},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, kNone, false, 0xE00D},
    {"keypad /", SDL_SCANCODE_KP_DIVIDE, kNone, false, 0xE02F},
    {"keypad *", SDL_SCANCODE_KP_MULTIPLY, kNone, false, 0x372A},
    {"keypad -", SDL_SCANCODE_KP_MINUS, kNone, false, 0x4A2D},
    {"keypad +", SDL_SCANCODE_KP_PLUS, kNone, false, 0x4E2B},
    {"Ctrl+Break", SDL_SCANCODE_PAUSE, kCtrl, false, 0x0000},
};

// Plays all rows on one machine, so each must leave the buffer empty and the modifiers up for the
// next one.
TEST(HostKeyMap, EveryHostKeyGivesItsBiosCode) {
    pc::TestMachine machine;
    for (const HostKeyCase& c : kHostKeys) {
        PressHostKey(machine.machine(), c.key, c.mods, c.numLock);
        uint16_t code = 0xDEAD;
        // Fatal, since the read below needs a stored key. Peeking leaves the key in the buffer, so
        // the read still gets it.
        ASSERT_TRUE(pc::BiosPeekKey(&code)) << c.what << " stored nothing";
        EXPECT_EQ(pc::BiosReadKey(), c.code) << c.what;
        // Catches a key stored by a release or by a modifier as well as a doubled press.
        EXPECT_FALSE(pc::BiosPeekKey(&code)) << c.what << " stored more than one key";
    }
}

TEST(HostKeyMap, ModifierAndLockKeysAloneStoreNothingButSetTheShiftState) {
    pc::TestMachine machine;
    pc::Machine& m = machine.machine();
    // The right Ctrl and the left Alt are taken, and the state is then checked through the bits
    // that do not name a side.
    m.Deliver(KeyOf(SDL_SCANCODE_RCTRL, false, true));
    m.Deliver(KeyOf(SDL_SCANCODE_LALT, false, true));
    m.Deliver(KeyOf(SDL_SCANCODE_NUMLOCKCLEAR, false, true));
    uint16_t code = 0;
    EXPECT_FALSE(pc::BiosPeekKey(&code));
    const uint16_t state = pc::BiosShiftState();
    EXPECT_TRUE(state & pc::kShiftCtrl);
    EXPECT_TRUE(state & pc::kShiftAlt);
    EXPECT_TRUE(state & pc::kShiftNumLock);
    // No NumLock key event comes here; only the flag on the releases has changed to false. The
    // lock bit must therefore follow the state the host reports and not just toggle on the key.
    m.Deliver(KeyOf(SDL_SCANCODE_RCTRL, true, false));
    m.Deliver(KeyOf(SDL_SCANCODE_LALT, true, false));
    EXPECT_EQ(pc::BiosShiftState() & (pc::kShiftCtrl | pc::kShiftAlt | pc::kShiftNumLock), 0);
}

// Digits typed on the keypad under Alt build a decimal number, which becomes one key with scan
// code 0 when Alt is released.
TEST(HostKeyMap, AltWithKeypadDigitsComposesTheCodeWhenAltGoesUp) {
    pc::TestMachine machine;
    pc::Machine& m = machine.machine();
    m.Deliver(KeyOf(SDL_SCANCODE_LALT, false, true));
    // 2, 5, 5 makes 255, hence 0x00FF below. The digits themselves must store nothing.
    for (SDL_Scancode d : {SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_5}) {
        m.Deliver(KeyOf(d, false, true));
        m.Deliver(KeyOf(d, true, true));
    }
    uint16_t code = 0;
    EXPECT_FALSE(pc::BiosPeekKey(&code)) << "nothing before Alt is released";
    m.Deliver(KeyOf(SDL_SCANCODE_LALT, true, true));
    EXPECT_EQ(pc::BiosReadKey(), 0x00FF);
    // The number is taken modulo 256 and a new one starts after each release.
    machine.Run("key AltKP:300 AltKP:55");
    // 300 - 256 = 44, which is 2Ch. The following 55 is 37h, which it would not be if the digits
    // of 300 were still counted in.
    EXPECT_EQ(pc::BiosReadKey(), 0x002C);
    EXPECT_EQ(pc::BiosReadKey(), 0x0037);
    // A composed 0 gives no key; code 0 in the buffer would be Ctrl-Break.
    machine.Run("key AltKP:0 AltKP:256");
    // Both 0 and 256 reduce to 0, so neither may leave a key behind.
    EXPECT_FALSE(pc::BiosPeekKey(&code));
    // However many digits are typed.
    m.Deliver(KeyOf(SDL_SCANCODE_LALT, false, true));
    // Forty nines exceed what a 64-bit integer holds, so the expected value depends on the number
    // being reduced correctly along the way. 256 divides 10^40, which leaves -1, or 255.
    for (int i = 0; i < 40; ++i) {
        m.Deliver(KeyOf(SDL_SCANCODE_KP_9, false, true));
        m.Deliver(KeyOf(SDL_SCANCODE_KP_9, true, true));
    }
    m.Deliver(KeyOf(SDL_SCANCODE_LALT, true, true));
    EXPECT_EQ(pc::BiosReadKey(), 0x00FF) << "10^40 - 1 is 255 modulo 256";
}

// When the host supplies a character, it replaces the one the key would give on its own, but the
// scan code stays that of the physical key.
TEST(HostKeyMap, LayoutCharacterComesWithThePhysicalKeysScanCode) {
    pc::TestMachine machine;
    pc::HostEvent e = KeyOf(SDL_SCANCODE_APOSTROPHE, false, false);
    e.key.text = pc::KeyEvent::Text::Given;
    e.key.character = pc::Cp437ForCodePoint(0x00E4);  // a German layout's a-umlaut
    machine.machine().Deliver(e);
    // 28h is the scan code of the apostrophe key and 84h is the a-umlaut in code page 437.
    EXPECT_EQ(pc::BiosReadKey(), 0x2884);
    // A dead key types nothing by itself.
    e.key.text = pc::KeyEvent::Text::None;
    // The same press again, now marked as giving no text: the key must not fall back to its own
    // apostrophe.
    machine.machine().Deliver(e);
    uint16_t code = 0;
    EXPECT_FALSE(pc::BiosPeekKey(&code));
}

// Seventeen letters are typed and nothing is read until the script is done. The first fifteen, a
// to o, must survive in order; a full buffer refuses new keys and does not overwrite old ones.
TEST(BiosKeyBuffer, HoldsFifteenKeysInOrderAndDropsWhatComesWhenFull) {
    pc::TestMachine machine;
    machine.Run("type abcdefghijklmnopq");
    uint16_t code = 0;
    for (char c = 'a'; c <= 'o'; ++c) {
        ASSERT_TRUE(pc::BiosPeekKey(&code));
        // The mask drops the scan code in the high byte, leaving the character.
        EXPECT_EQ(pc::BiosReadKey() & 0xFF, c);
    }
    EXPECT_FALSE(pc::BiosPeekKey(&code)) << "p and q found the buffer full";
}

// The buffer keeps the grey key's E0h; the older service only hides it in its answer. Two keys are
// queued, so there is one for each call.
TEST(BiosKeyBuffer, OldServicesTurnGreyKeysIntoKeypadCodes) {
    pc::TestMachine machine;
    machine.Run("key GreyUp GreyUp");
    pc::Registers regs;
    // The service number goes in AH: 01h is the old peek, and 10h further down is the enhanced
    // read.
    regs.ax = 0x0100;
    pc::Interrupt(pc::kBiosKeyboardVector, regs);
    // A clear zero flag means that a key is waiting.
    EXPECT_FALSE(regs.flags & pc::kZeroFlag);
    EXPECT_EQ(regs.ax, 0x4800);
    regs.ax = 0x1000;
    pc::Interrupt(pc::kBiosKeyboardVector, regs);
    EXPECT_EQ(regs.ax, 0x48E0);
}

}  // namespace
