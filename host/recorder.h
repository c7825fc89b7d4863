// --record: the input of a live session written as a script, with tick lines
// for the timer interrupts delivered between events, so that replaying the
// file with --script gives the program the same input at the same ticks.
#pragma once

#include <cstdio>
#include <string>

#include "pc/bios_keyboard.h"
#include "pc/host.h"

namespace pc {

class Machine;

class Recorder {
  public:
    // The ticks are read from machine, the one the session runs on.
    explicit Recorder(const Machine& machine) : machine_(&machine) {}
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool Open(const std::string& path, std::string* error);
    // Every key and mouse event as the host hands it to the machine.
    void Key(const KeyEvent& key);
    void Mouse(const MouseEvent& mouse);
    void Close();

  private:
    void Line(const char* text);

    const Machine* machine_;
    FILE* file_ = nullptr;
    BiosKeyboard shadow_;  // the shift state the BIOS is in, for naming keys
    uint32_t lastTicks_ = 0;
    std::string compose_;  // Alt+keypad digits typed so far
    MouseEvent mouse_;
};

}  // namespace pc
