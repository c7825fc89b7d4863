// A host without a screen on a virtual clock, fed from script commands: one
// command's input at each wait of the program for input, time passing only
// where the script or a delay of the program says so.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/script.h"
#include "host/stop_signals.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace pc {

class ScriptHost : public Host {
  public:
    // What a wait for input does once the commands have run out.
    enum class WhenDone {
        Quit,   // the program ends, as when its window is closed
        Abort,  // a test waits for input it never queued: say so and abort
        Idle,   // time goes on, one timer tick at each wait
    };

    explicit ScriptHost(WhenDone whenDone = WhenDone::Quit) : whenDone_(whenDone) {}

    void Append(std::vector<ScriptCommand> commands);
    void SetWhenDone(WhenDone whenDone) { whenDone_ = whenDone; }
    bool HasCommands() const { return !commands_.empty() || !group_.empty(); }
    // The script's name in messages; a shot or dump that cannot be written
    // is reported with it and ends the run with status 2.
    void SetName(const std::string& name) { name_ = name; }
    // A scripted run of the program: the stop signals that the caller holds
    // end it at its next wait as the end of the script does.
    void SetStopSignals(const StopSignals* signals) { signals_ = signals; }

    // Runs one command at once on the machine, its interrupts delivered one
    // after the other without the program running between them.
    void RunNow(const ScriptCommand& command, Machine& machine);

    uint64_t Now() override { return now_; }
    bool WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) override;
    bool PollEvent(HostEvent& event) override;
    bool Interactive() const override { return false; }
    bool ChecksInvariants() const override { return true; }

  private:
    HostEvent MouseAt(int16_t x, int16_t y, uint8_t buttons);
    void Output(const ScriptCommand& command);

    WhenDone whenDone_;
    std::string name_ = "script";
    std::deque<ScriptCommand> commands_;
    std::deque<HostEvent> group_;  // what the current wait still delivers
    uint64_t now_ = 0;
    uint32_t ticksLeft_ = 0;  // of a tick command under way
    bool msRunning_ = false;  // an ms command under way, up to msEnd_
    uint64_t msEnd_ = 0;
    uint8_t buttons_ = 0;
    const StopSignals* signals_ = nullptr;
};

// A run of main on a virtual clock with input from the script file; 2 with
// the message on stderr, after the program's name, when it cannot be read or
// parsed. With signals, a stop signal ends it as the end of the script does.
int RunScript(const char* name, const std::string& file, const MachineOptions& machine, int argc,
              char** argv, const ProgramMain& main, const StopSignals* signals);

}  // namespace pc
