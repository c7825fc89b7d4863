// An emulated PC inside a test: a scripted host on a virtual clock, brought
// up on construction and taken away on destruction, so a test can hook
// vectors, draw, and feed the program keys, mouse events and timer ticks.
//
//     pc::TestMachine machine;
//     machine.Run("key Alt+X");     // delivered now, one interrupt per event
//     machine.Queue("tick 3\nkey Enter");  // delivered at the program's waits
//
// Input is written as in a --script file. A wait for input with nothing
// queued aborts the test with a message unless WhenIdle says otherwise.
#pragma once

#include <string>

#include "host/script_host.h"
#include "pc/machine.h"

namespace pc {

class TestMachine {
  public:
    explicit TestMachine(const MachineOptions& options = {});
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    // Delivers the script's interrupts at once, without the program running
    // between them (except where its own handlers run).
    void Run(const std::string& script);
    // Queues the script for the program's next waits, one line at each.
    void Queue(const std::string& script);
    // Quit ends the program at the next wait (exit routines, std::exit(0)).
    void WhenIdle(ScriptHost::WhenDone whenDone) { host_.SetWhenDone(whenDone); }

    ScriptHost& host() { return host_; }
    Machine& machine() { return TheMachine(); }

  private:
    ScriptHost host_{ScriptHost::WhenDone::Abort};
};

}  // namespace pc
