// Scripted input: the command lines of a --script file, checked as a whole
// before anything runs, and the key names shared with the recorder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/host.h"

namespace pc {

struct ScriptCommand {
    enum class Kind { Keys, Move, Press, Release, Click, Tick, Ms, Shot, Dump, Drop };
    Kind kind = Kind::Keys;
    int line = 0;
    std::vector<KeyEvent> keys;  // Keys: every press and release of the line, in order
    int16_t x = 0;               // Move, Click
    int16_t y = 0;
    uint32_t count = 0;  // Tick: ticks; Ms: milliseconds
    std::string file;    // Shot, Dump, Drop
};

// A script is at most this long; anything longer is no script.
constexpr size_t kMaxScriptBytes = size_t(64) << 20;

// Reads a whole script file, which must be a readable regular file of at
// most kMaxScriptBytes. Otherwise false with *error set to "NAME: message".
bool ReadScriptFile(const std::string& name, std::string* text, std::string* error);

// Parses a whole script. On the first bad line returns false with *error set
// to "NAME:LINE: message".
bool ParseScript(const std::string& text, const std::string& name,
                 std::vector<ScriptCommand>* commands, std::string* error);

// The presses and releases of one key name of a `key` line (modifiers held
// around the key), or false with *error saying what is wrong with it.
bool KeyEventsFor(const std::string& name, std::vector<KeyEvent>* events, std::string* error);
// The keys that type text on the US layout.
bool TypeEventsFor(const std::string& text, std::vector<KeyEvent>* events, std::string* error);

// The name a `key` line uses for a make code pressed with this BIOS shift
// state, modifier prefixes included; empty for a key a script cannot name
// (a modifier or lock key alone).
std::string KeyNameFor(const KeyEvent& make, uint16_t shiftState);

}  // namespace pc
