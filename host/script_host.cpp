/*
 * Turns a queue of script commands into the events, clock steps and picture files that a running
 * program sees. Append fills the queue, and WaitEvent works through it, staying in one call until
 * a command yields an event or lets time reach the deadline. RunNow bypasses the queue and
 * delivers to a machine directly, but shares the clock and the button state with it. RunScript
 * ties this together for a whole file, parsing it completely before the host exists.
 */
#include "host/script_host.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "host/png_writer.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "pc/vga.h"

namespace pc {

namespace {

HostEvent KeyHostEvent(const KeyEvent& key) {
    HostEvent e;
    e.kind = HostEvent::Kind::Key;
    e.key = key;
    return e;
}

}  // namespace

// The three steps of a click keep its line and coordinates, but WaitEvent uses the coordinates for
// the move alone. Commands run in the order they were appended.
void ScriptHost::Append(std::vector<ScriptCommand> commands) {
    for (ScriptCommand& c : commands) {
        if (c.kind != ScriptCommand::Kind::Click) {
            commands_.push_back(std::move(c));
            continue;
        }
        // A click is three waits: the program runs after the move and the press.
        ScriptCommand step = c;
        step.kind = ScriptCommand::Kind::Move;
        commands_.push_back(step);
        step.kind = ScriptCommand::Kind::Press;
        commands_.push_back(step);
        step.kind = ScriptCommand::Kind::Release;
        commands_.push_back(step);
    }
}

HostEvent ScriptHost::MouseAt(int16_t x, int16_t y, uint8_t buttons) {
    HostEvent e;
    e.kind = HostEvent::Kind::Mouse;
    e.mouse.x = x;
    e.mouse.y = y;
    e.mouse.buttons = buttons;
    return e;
}

// Writes the picture as it stands at this moment: a shot goes through the palette, a dump gets the
// pixels without one.
void ScriptHost::Output(const ScriptCommand& command) {
    const uint8_t* pixels = TheVga().Pixels();
    std::string error;
    const bool ok =
        command.kind == ScriptCommand::Kind::Shot
            ? WritePng(command.file, pixels, kScreenWidth, kScreenHeight, kDefaultPalette, &error)
            : WriteDump(command.file, pixels, kScreenWidth, kScreenHeight, &error);
    if (!ok) {
        std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), command.line, error.c_str());
        DosExit(2);
    }
}

// Hands out only what is left of a key line already begun. It takes no new command, so a program
// that polls without waiting does not advance the script.
bool ScriptHost::PollEvent(HostEvent& event) {
    if (group_.empty()) {
        return false;
    }
    event = group_.front();
    group_.pop_front();
    return true;
}

// True means event is filled in; false means the clock has moved instead. The stop request is
// tested first, so it wins over keys still pending.
bool ScriptHost::WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) {
    if (signals_ != nullptr && StopSignals::Requested()) {
        event.kind = HostEvent::Kind::Quit;
        return true;
    }
    if (PollEvent(event)) {
        return true;
    }
    // A delay uses up no command: the clock goes straight to the deadline, or stays if already
    // past it.
    if (why == WaitKind::Delay) {
        now_ = deadline > now_ ? deadline : now_;
        return false;
    }
    const MouseDriver& mouse = TheMachine().mouse();
    for (;;) {
        // Each tick ends one wait, so a count of 3 makes three waits return false, starting with
        // the one that took the command. A count of 0 goes straight on to the next command.
        if (ticksLeft_ > 0) {
            --ticksLeft_;
            now_ = deadline > now_ ? deadline : now_;
            return false;
        }
        // With msEnd_ at 100000, a wait until 60000 times out there. The next, until 120000, stops
        // the clock at 100000 and takes the following command in the same call.
        if (msRunning_) {
            if (deadline <= msEnd_) {
                now_ = deadline;
                return false;
            }
            now_ = msEnd_;
            msRunning_ = false;
        }
        // Reached only after a final tick or ms command has run its course, so time at the end of
        // a script still passes before whenDone_ applies.
        if (commands_.empty()) {
            switch (whenDone_) {
                case WhenDone::Quit:
                    event.kind = HostEvent::Kind::Quit;
                    return true;
                case WhenDone::Abort:
                    std::fputs(
                        "test machine: the program waits for input and none is queued "
                        "(queue more, or let it idle)\n",
                        stderr);
                    std::abort();
                case WhenDone::Idle:
                    now_ = deadline > now_ ? deadline : now_;
                    return false;
            }
        }
        const ScriptCommand command = std::move(commands_.front());
        commands_.pop_front();
        switch (command.kind) {
            case ScriptCommand::Kind::Keys:
                for (const KeyEvent& k : command.keys) {
                    group_.push_back(KeyHostEvent(k));
                }
                // The first key event answers this wait and the rest stay in group_ for later
                // calls. A command without keys falls through to the next one.
                if (PollEvent(event)) {
                    return true;
                }
                break;
            case ScriptCommand::Kind::Move:
            case ScriptCommand::Kind::Click:
                event = MouseAt(command.x, command.y, buttons_);
                return true;
            case ScriptCommand::Kind::Press:
                buttons_ |= 1;
                // The position comes from the mouse driver, not the command, so the button acts
                // wherever the pointer is now.
                event = MouseAt(mouse.x(), mouse.y(), buttons_);
                return true;
            case ScriptCommand::Kind::Release:
                buttons_ &= uint8_t(~1);
                event = MouseAt(mouse.x(), mouse.y(), buttons_);
                return true;
            case ScriptCommand::Kind::Tick:
                ticksLeft_ = command.count;
                break;
            case ScriptCommand::Kind::Ms:
                // Widened before multiplying: a count of 5000000 gives 5000000000, which does not
                // fit in 32 bits.
                msEnd_ = now_ + uint64_t(command.count) * 1000;
                msRunning_ = true;
                break;
            case ScriptCommand::Kind::Shot:
            case ScriptCommand::Kind::Dump:
                // Writing a picture does not end the wait; the loop goes on to the next command
                // before the program runs again.
                Output(command);
                break;
            case ScriptCommand::Kind::Drop:
                event.kind = HostEvent::Kind::Drop;
                event.path = command.file;
                return true;
        }
    }
}

void ScriptHost::RunNow(const ScriptCommand& command, Machine& machine) {
    switch (command.kind) {
        case ScriptCommand::Kind::Keys:
            for (const KeyEvent& k : command.keys) {
                machine.Deliver(KeyHostEvent(k));
            }
            break;
        case ScriptCommand::Kind::Move:
            machine.Deliver(MouseAt(command.x, command.y, buttons_));
            break;
        // Clicks arrive here whole, as Append's splitting is not involved.
        case ScriptCommand::Kind::Click:
            machine.Deliver(MouseAt(command.x, command.y, buttons_));
            buttons_ |= 1;
            machine.Deliver(MouseAt(command.x, command.y, buttons_));
            buttons_ &= uint8_t(~1);
            machine.Deliver(MouseAt(command.x, command.y, buttons_));
            break;
        case ScriptCommand::Kind::Press:
        case ScriptCommand::Kind::Release:
            if (command.kind == ScriptCommand::Kind::Press) {
                buttons_ |= 1;
            } else {
                buttons_ &= uint8_t(~1);
            }
            machine.Deliver(MouseAt(machine.mouse().x(), machine.mouse().y(), buttons_));
            break;
        case ScriptCommand::Kind::Tick:
            for (uint32_t i = 0; i < command.count; ++i) {
                // The clock is set before the delivery, so Now() already gives the tick's time
                // while it is handled.
                now_ = machine.NextTickTime();
                machine.DeliverTick();
            }
            break;
        case ScriptCommand::Kind::Ms: {
            const uint64_t end = now_ + uint64_t(command.count) * 1000;
            // A tick due exactly at end is still delivered. Afterwards the clock is set to end,
            // even if no tick falls there.
            while (machine.NextTickTime() <= end) {
                now_ = machine.NextTickTime();
                machine.DeliverTick();
            }
            now_ = end;
            break;
        }
        case ScriptCommand::Kind::Shot:
        case ScriptCommand::Kind::Dump:
            Output(command);
            break;
        case ScriptCommand::Kind::Drop: {
            HostEvent drop;
            drop.kind = HostEvent::Kind::Drop;
            drop.path = command.file;
            machine.Deliver(drop);
            break;
        }
    }
}

int RunScript(const char* name, const std::string& file, const MachineOptions& machine, int argc,
              char** argv, const ProgramMain& main, const StopSignals* signals) {
    std::string text, error;
    std::vector<ScriptCommand> commands;
    if (!ReadScriptFile(file, &text, &error) || !ParseScript(text, file, &commands, &error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 2;
    }
    // Assigning a new string gives up the buffer before the run, where clear() would usually keep
    // it.
    text = std::string();
    ScriptHost host(ScriptHost::WhenDone::Quit);
    host.SetName(file);
    host.SetStopSignals(signals);
    host.Append(std::move(commands));
    return RunOnMachine(host, machine, argc, argv, main);
}

}  // namespace pc
