/*
 * Turns script text into a list of commands, and translates between key names and key events in
 * both directions. ParseScript splits the text into lines and looks up each command word in a
 * table; ParseCommand then reads the operands in the form the table names, using KeyEventsFor and
 * TypeEventsFor to make key events. KeyNameFor goes the other way, from a key press and a shift
 * state to a name. Failures come back as false with a message, to which ParseScript adds the
 * script's name and the line number.
 */
#include "host/script.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc/bios.h"
#include "pc/bios_keyboard.h"
#include "pc/vga.h"

namespace pc {

namespace {

constexpr uint8_t kCtrlScan = 0x1D;
constexpr uint8_t kAltScan = 0x38;
constexpr uint8_t kShiftScan = 0x2A;
constexpr uint8_t kBreakScan = 0x46;  // with E0: Pause with Ctrl held

struct NamedKey {
    const char* name;
    uint8_t scan;
    bool extended;
    // The Num Lock state the events carry; it tells KP7 from Home, which share scan 0x47.
    bool numLock;
};

// Both directions use this table: KeyEventsFor looks up the name without regard to case,
// KeyNameFor the scan, the E0 flag and, for the keypad digits and point, Num Lock. The first match
// wins.
const NamedKey kNamedKeys[] = {
    {"Space", 0x39, false, false},
    {"Enter", 0x1C, false, false},
    {"Esc", 0x01, false, false},
    {"Tab", 0x0F, false, false},
    {"Backspace", 0x0E, false, false},
    {"Ins", 0x52, false, false},
    {"Del", 0x53, false, false},
    {"Home", 0x47, false, false},
    {"End", 0x4F, false, false},
    {"PgUp", 0x49, false, false},
    {"PgDn", 0x51, false, false},
    {"Up", 0x48, false, false},
    {"Down", 0x50, false, false},
    {"Left", 0x4B, false, false},
    {"Right", 0x4D, false, false},
    {"GreyIns", 0x52, true, false},
    {"GreyDel", 0x53, true, false},
    {"GreyHome", 0x47, true, false},
    {"GreyEnd", 0x4F, true, false},
    {"GreyPgUp", 0x49, true, false},
    {"GreyPgDn", 0x51, true, false},
    {"GreyUp", 0x48, true, false},
    {"GreyDown", 0x50, true, false},
    {"GreyLeft", 0x4B, true, false},
    {"GreyRight", 0x4D, true, false},
    {"KP0", 0x52, false, true},
    {"KP1", 0x4F, false, true},
    {"KP2", 0x50, false, true},
    {"KP3", 0x51, false, true},
    {"KP4", 0x4B, false, true},
    {"KP5", 0x4C, false, true},
    {"KP6", 0x4D, false, true},
    {"KP7", 0x47, false, true},
    {"KP8", 0x48, false, true},
    {"KP9", 0x49, false, true},
    {"KP.", 0x53, false, true},
    {"KP*", 0x37, false, false},
    {"KP-", 0x4A, false, false},
    {"KP+", 0x4E, false, false},
    {"KP/", 0x35, true, false},
    {"KPEnter", 0x1C, true, false},
    {"F1", 0x3B, false, false},
    {"F2", 0x3C, false, false},
    {"F3", 0x3D, false, false},
    {"F4", 0x3E, false, false},
    {"F5", 0x3F, false, false},
    {"F6", 0x40, false, false},
    {"F7", 0x41, false, false},
    {"F8", 0x42, false, false},
    {"F9", 0x43, false, false},
    {"F10", 0x44, false, false},
    {"F11", 0x57, false, false},
    {"F12", 0x58, false, false},
    // The 102nd key, beside the left Shift: the BIOS types a backslash
    // with it, but it is another key.
    {"Key102", 0x56, false, false},
};

// The main-block key and shift that type a printable ASCII character on the
// US layout, read back from the BIOS's own table.
bool UsKeyFor(char c, uint8_t* scan, bool* shift) {
    // Going upwards finds '*' as Shift with the 8 key (0x09) before the keypad's 0x37 is reached.
    // Trying each key without Shift first keeps Shift out of a character that needs none, such as
    // the space.
    for (int s = 0x02; s <= 0x39; ++s) {
        for (const bool withShift : {false, true}) {
            const int code = BiosKeyboard::CodeFor(uint8_t(s), false, withShift ? kShiftLeft : 0);
            if (code >= 0 && (code & 0xFF) == uint8_t(c)) {
                *scan = uint8_t(s);
                *shift = withShift;
                return true;
            }
        }
    }
    return false;
}

KeyEvent Make(uint8_t scan, bool extended, bool numLock, bool release) {
    KeyEvent e;
    e.scan = scan;
    e.extended = extended;
    e.release = release;
    e.numLock = numLock;
    return e;
}

// One key with modifiers held around it.
void Stroke(std::vector<KeyEvent>* out, uint8_t scan, bool extended, bool numLock, bool ctrl,
            bool alt, bool shift) {
    // Modifiers go down as Ctrl, Alt, Shift and come up in the opposite order, so the key's own
    // press and release both happen with all of them held. Each event carries the same Num Lock
    // state.
    if (ctrl)
        out->push_back(Make(kCtrlScan, false, numLock, false));
    if (alt)
        out->push_back(Make(kAltScan, false, numLock, false));
    if (shift)
        out->push_back(Make(kShiftScan, false, numLock, false));
    out->push_back(Make(scan, extended, numLock, false));
    out->push_back(Make(scan, extended, numLock, true));
    if (shift)
        out->push_back(Make(kShiftScan, false, numLock, true));
    if (alt)
        out->push_back(Make(kAltScan, false, numLock, true));
    if (ctrl)
        out->push_back(Make(kCtrlScan, false, numLock, true));
}

bool StartsWithNoCase(const std::string& s, size_t at, const char* prefix) {
    const size_t n = std::char_traits<char>::length(prefix);
    // Something must follow the prefix: Ctrl++ is Ctrl with the plus key, but Ctrl+ alone is no
    // prefix and ends as an unknown name. The caller keeps at within the string, so the
    // subtraction cannot wrap.
    return s.size() - at > n && strncasecmp(s.c_str() + at, prefix, n) == 0;
}

bool ParseHex(const std::string& s, uint16_t* value) {
    // One to four digits after 0x, so the value fits 16 bits. 0x1C0D goes through 1, 28 and 448 to
    // 7181.
    if (s.size() < 3 || s.size() > 6 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) {
        return false;
    }
    unsigned v = 0;
    for (size_t i = 2; i < s.size(); ++i) {
        if (!std::isxdigit(uint8_t(s[i]))) {
            return false;
        }
        v = v * 16 + unsigned(std::isdigit(uint8_t(s[i])) ? s[i] - '0'
                                                          : std::tolower(uint8_t(s[i])) - 'a' + 10);
    }
    *value = uint16_t(v);
    return true;
}

bool ParseDecimal(const std::string& s, uint32_t limit, uint32_t* value) {
    // Ten digits hold any 32-bit number and cannot overflow the 64-bit sum, so the limit is
    // checked on the true value before it is narrowed. Leading zeros count towards the ten.
    if (s.empty() || s.size() > 10) {
        return false;
    }
    uint64_t v = 0;
    for (const char c : s) {
        if (!std::isdigit(uint8_t(c))) {
            return false;
        }
        v = v * 10 + uint64_t(c - '0');
    }
    if (v > limit) {
        return false;
    }
    *value = uint32_t(v);
    return true;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        // Blanks at the end of the text leave nothing between start and i, and no empty word is
        // added.
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
    return words;
}

}  // namespace

// Appends the events of one key name: modifier prefixes first, then a single character, a name
// from the table, Break, AltKP: or a hexadecimal code, tried in that order. Nothing is appended
// when it fails.
bool KeyEventsFor(const std::string& name, std::vector<KeyEvent>* events, std::string* error) {
    bool ctrl = false, alt = false, shift = false;
    size_t at = 0;
    // The prefixes may come in any order, and a repeated one changes nothing.
    for (;;) {
        if (StartsWithNoCase(name, at, "Ctrl+")) {
            ctrl = true;
            at += 5;
        } else if (StartsWithNoCase(name, at, "Alt+")) {
            alt = true;
            at += 4;
        } else if (StartsWithNoCase(name, at, "Shift+")) {
            shift = true;
            at += 6;
        } else {
            break;
        }
    }
    const std::string key = name.substr(at);
    const bool combination = at > 0;
    // A single character means the main-block key, so 7 is the one in the top row and the keypad's
    // needs KP7.
    if (key.size() == 1 && key[0] > ' ' && key[0] < 0x7F) {
        uint8_t scan = 0;
        bool impliedShift = false;
        UsKeyFor(key[0], &scan, &impliedShift);
        // In a combination a letter names its key: Alt+X holds no Shift.
        if (combination && std::isalpha(uint8_t(key[0]))) {
            impliedShift = false;
        }
        // A alone holds Shift and Ctrl+A does not, while Alt+! still does, because the exclamation
        // mark is no letter and needs Shift to be typed.
        Stroke(events, scan, false, false, ctrl, alt, shift || impliedShift);
        return true;
    }
    for (const NamedKey& k : kNamedKeys) {
        if (strcasecmp(k.name, key.c_str()) == 0) {
            Stroke(events, k.scan, k.extended, k.numLock, ctrl, alt, shift);
            return true;
        }
    }
    // Break brings its own Ctrl around the E0 key, so it is taken without prefixes; Ctrl+Break is
    // an unknown name.
    if (!combination && strcasecmp(key.c_str(), "Break") == 0) {
        Stroke(events, kBreakScan, true, false, true, false, false);
        return true;
    }
    if (!combination && StartsWithNoCase(key, 0, "AltKP:")) {
        uint32_t code = 0;
        const std::string digits = key.substr(6);
        // The number is parsed just to check the digits; the digits themselves are played below.
        // AltKP: with nothing after it never gets here, since StartsWithNoCase wants more than the
        // prefix.
        if (digits.size() > 3 || !ParseDecimal(digits, 999, &code)) {
            *error = "AltKP: needs one to three decimal digits, not '" + digits + "'";
            return false;
        }
        static const uint8_t kDigitScan[] = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                             0x4C, 0x4D, 0x47, 0x48, 0x49};
        // Alt stays down across all the digits, with Num Lock on: AltKP:65 gives six events, Alt
        // down, 6 down and up, 5 down and up, Alt up.
        events->push_back(Make(kAltScan, false, true, false));
        for (const char d : digits) {
            events->push_back(Make(kDigitScan[d - '0'], false, true, false));
            events->push_back(Make(kDigitScan[d - '0'], false, true, true));
        }
        events->push_back(Make(kAltScan, false, true, true));
        return true;
    }
    uint16_t raw = 0;
    // A code is passed on as one raw event, with no scan code, modifiers or release. The recorder
    // writes this form for characters that the US table does not give.
    if (!combination && ParseHex(key, &raw)) {
        KeyEvent e;
        e.raw = true;
        e.rawCode = raw;
        events->push_back(e);
        return true;
    }
    *error =
        key.empty() ? "key name '" + name + "' names no key" : "unknown key name '" + name + "'";
    return false;
}

// Each character is a full stroke, with Shift where the US layout needs it. The events of
// characters before a refused one stay in the list, so a caller must drop it on failure.
bool TypeEventsFor(const std::string& text, std::vector<KeyEvent>* events, std::string* error) {
    for (const char c : text) {
        uint8_t scan = 0;
        bool shift = false;
        // The cast comes first because char may be signed, and a byte such as 0xE9 would then
        // compare as negative. A tab is refused here as well, being below the space.
        if (uint8_t(c) < ' ' || uint8_t(c) >= 0x7F || !UsKeyFor(c, &scan, &shift)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "cannot type the character 0x%02X", uint8_t(c));
            *error = buf;
            return false;
        }
        Stroke(events, scan, false, false, false, false, shift);
    }
    return true;
}

// The name of a key press under the given shift state, which is the state before the key itself is
// handled. An empty result means that no name fits, and the recorder then falls back on the key's
// code if it has one.
std::string KeyNameFor(const KeyEvent& make, uint16_t shiftState) {
    if (make.raw || make.release) {
        return {};
    }
    const bool ctrl = shiftState & kShiftCtrl;
    const bool alt = shiftState & kShiftAlt;
    const bool shift = shiftState & (kShiftLeft | kShiftRight);
    // The table has no entry for this key, so it is settled here; without Ctrl it has no name.
    if (make.extended && make.scan == kBreakScan) {
        return ctrl ? "Break" : "";
    }
    std::string prefix;
    if (ctrl)
        prefix += "Ctrl+";
    if (alt)
        prefix += "Alt+";
    const bool numLock = shiftState & kShiftNumLock;
    for (const NamedKey& k : kNamedKeys) {
        const bool keypadDigit =
            !k.extended && k.scan >= 0x47 && k.scan <= 0x53 && k.scan != 0x4A && k.scan != 0x4E;
        // Num Lock decides just for the keypad digits and the point: scan 0x47 is KP7 with it and
        // Home without. For F1 or the grey Home it is ignored, so those keep their names in either
        // state.
        if (k.scan == make.scan && k.extended == make.extended &&
            (!keypadDigit || k.numLock == numLock)) {
            return prefix + (shift ? "Shift+" : "") + k.name;
        }
    }
    if (make.extended) {
        return {};
    }
    // The unshifted character names the key. Keys that give none, or a control character or space,
    // have no name beyond the table's.
    const int plain = BiosKeyboard::CodeFor(make.scan, false, 0);
    if (plain < 0 || (plain & 0xFF) <= ' ' || (plain & 0xFF) >= 0x7F) {
        return {};
    }
    const char base = char(plain & 0xFF);
    // With Ctrl or Alt the name is the key, not the character: Ctrl with Shift and the 1 key is
    // Ctrl+Shift+1. Shift is written out because KeyEventsFor adds none for a letter in a
    // combination.
    if (ctrl || alt) {
        const char named = std::isalpha(uint8_t(base)) ? char(std::toupper(uint8_t(base))) : base;
        return prefix + (shift ? "Shift+" : "") + std::string(1, named);
    }
    const bool caps = shiftState & kShiftCapsLock;
    // Without Ctrl or Alt the name is the character typed, so Caps Lock is folded in: the A key
    // under Caps Lock is named A, and KeyEventsFor replays that with Shift held.
    const int typed = BiosKeyboard::CodeFor(
        make.scan, false, uint16_t((shift ? kShiftLeft : 0) | (caps ? kShiftCapsLock : 0)));
    return typed < 0 ? std::string() : std::string(1, char(typed & 0xFF));
}

// Reads the whole file into text, up to kMaxScriptBytes. When a read fails or the limit is passed
// midway, text is left holding the part read so far.
bool ReadScriptFile(const std::string& name, std::string* text, std::string* error) {
    auto fail = [&](const std::string& message) {
        *error = name + ": " + message;
        return false;
    };
    // Without blocking: a FIFO with no writer would keep the open waiting.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return fail(std::strerror(errno));
    }
    struct stat st {};
    // Checked on the open descriptor, so it is the same file that is read below. This also turns
    // away the FIFO that the open let through.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return fail("not a regular file");
    }
    // An oversized file is refused before any of it is read.
    if (uint64_t(st.st_size) > kMaxScriptBytes) {
        close(fd);
        return fail("longer than 64 MB");
    }
    text->clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        // A signal that interrupts the read is no failure; the same chunk is asked for again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved first, since close may change errno.
            const int why = errno;
            close(fd);
            return fail(std::strerror(why));
        }
        if (n == 0) {
            break;
        }
        // The file may grow while it is read.
        if (text->size() + size_t(n) > kMaxScriptBytes) {
            close(fd);
            return fail("longer than 64 MB");
        }
        text->append(chunk, size_t(n));
    }
    close(fd);
    return true;
}

namespace {

// What follows a command's word on its line.
enum class Operands { KeyNames, Text, Point, None, Count, FileName };

// One row per command word. key and type share the kind Keys and differ in their operands alone,
// so whoever runs the commands sees no difference between them.
struct CommandSyntax {
    const char* word;
    ScriptCommand::Kind kind;
    Operands operands;
    const char* unit;  // Count: what the number counts
};

const CommandSyntax kCommandSyntax[] = {
    {"key", ScriptCommand::Kind::Keys, Operands::KeyNames, nullptr},
    {"type", ScriptCommand::Kind::Keys, Operands::Text, nullptr},
    {"move", ScriptCommand::Kind::Move, Operands::Point, nullptr},
    {"click", ScriptCommand::Kind::Click, Operands::Point, nullptr},
    {"press", ScriptCommand::Kind::Press, Operands::None, nullptr},
    {"release", ScriptCommand::Kind::Release, Operands::None, nullptr},
    {"tick", ScriptCommand::Kind::Tick, Operands::Count, "ticks"},
    {"ms", ScriptCommand::Kind::Ms, Operands::Count, "milliseconds"},
    {"shot", ScriptCommand::Kind::Shot, Operands::FileName, nullptr},
    {"dump", ScriptCommand::Kind::Dump, Operands::FileName, nullptr},
    {"drop", ScriptCommand::Kind::Drop, Operands::FileName, nullptr},
};

bool Number(const std::string& s, uint32_t limit, const char* what, uint32_t* value,
            std::string* why) {
    // Puts the operand and its range into the message: with a 640-wide screen, move 640 10 is told
    // that X goes from 0 to 639.
    if (ParseDecimal(s, limit, value)) {
        return true;
    }
    *why = "malformed number '" + s + "' for " + what + " (0 to " + std::to_string(limit) + ")";
    return false;
}

// One command line's operands; false with *why set. A `type` line gives one
// command per character: a typist, the program reads each character before
// the next one comes.
bool ParseCommand(const CommandSyntax& syntax, const std::string& rest, int line,
                  std::vector<ScriptCommand>* commands, std::string* why) {
    const std::string word = syntax.word;
    const std::vector<std::string> args = Words(rest);
    // Each case fills in its own fields and breaks to the push at the end; type pushes its own
    // commands and returns.
    ScriptCommand cmd;
    cmd.kind = syntax.kind;
    cmd.line = line;
    switch (syntax.operands) {
        case Operands::KeyNames:
            if (args.empty()) {
                *why = "'" + word + "' needs at least one key name";
                return false;
            }
            // All names on the line add to the same command, so key A B is one command with the
            // events of both.
            for (const std::string& k : args) {
                if (!KeyEventsFor(k, &cmd.keys, why)) {
                    return false;
                }
            }
            break;
        case Operands::Text:
            if (rest.empty()) {
                *why = "'" + word + "' needs a text";
                return false;
            }
            // Goes through rest and not args, so blanks within the text and at its end are typed
            // too.
            for (const char c : rest) {
                // A copy of the still keyless cmd, so that each character starts with no events
                // but has the kind and line number.
                ScriptCommand stroke = cmd;
                if (!TypeEventsFor(std::string(1, c), &stroke.keys, why)) {
                    return false;
                }
                commands->push_back(std::move(stroke));
            }
            return true;
        case Operands::Point: {
            if (args.size() != 2) {
                *why = "'" + word + "' needs X and Y";
                return false;
            }
            uint32_t x = 0, y = 0;
            if (!Number(args[0], kScreenWidth - 1, "X", &x, why) ||
                !Number(args[1], kScreenHeight - 1, "Y", &y, why)) {
                return false;
            }
            // Number has held both to the screen's size, so they fit 16 bits.
            cmd.x = int16_t(x);
            cmd.y = int16_t(y);
            break;
        }
        case Operands::None:
            if (!args.empty()) {
                *why = "'" + word + "' takes no arguments";
                return false;
            }
            break;
        case Operands::Count:
            if (args.size() != 1) {
                *why = "'" + word + "' needs one count";
                return false;
            }
            if (!Number(args[0], 100'000'000, syntax.unit, &cmd.count, why)) {
                return false;
            }
            break;
        case Operands::FileName:
            if (args.size() != 1) {
                *why = "'" + word + "' needs one file name";
                return false;
            }
            // The operands were split at blanks, so a file name cannot contain one.
            cmd.file = args[0];
            break;
    }
    commands->push_back(std::move(cmd));
    return true;
}

}  // namespace

// Appends to commands without clearing it and stops at the first bad line; the commands of the
// lines before it stay in the list.
bool ParseScript(const std::string& text, const std::string& name,
                 std::vector<ScriptCommand>* commands, std::string* error) {
    int lineNumber = 0;
    size_t pos = 0;
    // With <= the text after the last newline is a line too, even when empty, and is then skipped
    // as blank. At the end pos becomes size + 1, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Lines ending in CR LF are accepted; otherwise the CR would end up in a type text or a
        // file name.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        auto fail = [&](const std::string& message) {
            *error = name + ":" + std::to_string(lineNumber) + ": " + message;
            return false;
        };
        size_t first = line.find_first_not_of(" \t");
        // A # starts a comment just as the first non-blank of a line; further along it belongs to
        // the operands, so type #1 types both characters.
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        size_t wordEnd = line.find_first_of(" \t", first);
        const std::string word =
            line.substr(first, wordEnd == std::string::npos ? std::string::npos : wordEnd - first);
        // Drops exactly one blank after the word. With two blanks before its text, type therefore
        // types the second.
        const std::string rest = wordEnd == std::string::npos ? "" : line.substr(wordEnd + 1);
        const CommandSyntax* syntax = nullptr;
        for (const CommandSyntax& c : kCommandSyntax) {
            // Command words must match in case, unlike key names.
            if (word == c.word) {
                syntax = &c;
            }
        }
        if (syntax == nullptr) {
            return fail("unknown command '" + word + "'");
        }
        std::string why;
        if (!ParseCommand(*syntax, rest, lineNumber, commands, &why)) {
            return fail(why);
        }
    }
    return true;
}

}  // namespace pc
