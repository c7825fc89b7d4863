// The script parser: any text is either a list of commands within the
// ranges the host relies on, or one "NAME:LINE: message" error.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<pc::ScriptCommand> commands;
    std::string error;
    if (!pc::ParseScript(text, "fuzz", &commands, &error)) {
        FUZZ_CHECK(error.rfind("fuzz:", 0) == 0);
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    int lastLine = 0;
    for (const pc::ScriptCommand& c : commands) {
        // One command a line, but a typed text is one key command a character.
        FUZZ_CHECK(c.line > lastLine ||
                   (c.line == lastLine && c.kind == pc::ScriptCommand::Kind::Keys));
        lastLine = c.line;
        switch (c.kind) {
            case pc::ScriptCommand::Kind::Move:
            case pc::ScriptCommand::Kind::Click:
                FUZZ_CHECK(c.x >= 0 && c.x < 640 && c.y >= 0 && c.y < 480);
                break;
            case pc::ScriptCommand::Kind::Keys:
                FUZZ_CHECK(!c.keys.empty());
                break;
            case pc::ScriptCommand::Kind::Shot:
            case pc::ScriptCommand::Kind::Dump:
            case pc::ScriptCommand::Kind::Drop:
                FUZZ_CHECK(!c.file.empty());
                break;
            default:
                break;
        }
    }
    // Parsing is a function of the text alone.
    std::vector<pc::ScriptCommand> again;
    FUZZ_CHECK(pc::ParseScript(text, "fuzz", &again, &error));
    FUZZ_CHECK(again.size() == commands.size());
    return 0;
}
