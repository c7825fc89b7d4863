/*
 * Ties a scripted host to the one global machine for the length of a test; Run and Queue share a
 * parser that aborts on a bad script.
 */
#include "host/test_machine.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pc {

namespace {

std::vector<ScriptCommand> ParseOrAbort(const std::string& script) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseScript(script, "test script", &commands, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return commands;
}

}  // namespace

TestMachine::TestMachine(const MachineOptions& options) {
    ForgetExitRoutines();
    TheMachine().Start(host_, options);
}

TestMachine::~TestMachine() {
    // Stopped while host_ still exists, as members are destroyed after this body.
    TheMachine().Stop();
    ForgetExitRoutines();
}

void TestMachine::Run(const std::string& script) {
    // The whole script is parsed first, so a bad line aborts before any command runs.
    for (const ScriptCommand& command : ParseOrAbort(script)) {
        host_.RunNow(command, TheMachine());
    }
}

void TestMachine::Queue(const std::string& script) {
    host_.Append(ParseOrAbort(script));
}

}  // namespace pc
