// A soak: a long seeded random script (keys from the whole key set, presses
// and drags anywhere, ticks, many windows, dialogs) run against both
// programs. Every run must end with status 0 and report nothing on
// standard error; with the sanitizer build that is the sanitizers' verdict.
//
// ORB3D_SOAK_SEED picks the seed (default a fixed one), ORB3D_SOAK_EVENTS
// the number of script lines (default 100000). A run that quits early (the
// random keys find Quit in a menu now and then) is followed by a fresh one
// from the next checkpoint on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kDefaultSeed = 20261225;
constexpr long kDefaultEvents = 100000;
// A checkpoint every so many lines: a tiny screenshot the runner looks for.
constexpr int kCheckpointEvery = 400;

uint32_t Seed() {
    const char* s = std::getenv("ORB3D_SOAK_SEED");
    return s != nullptr && *s != '\0' ? uint32_t(std::strtoul(s, nullptr, 10)) : kDefaultSeed;
}

long Events() {
    const char* s = std::getenv("ORB3D_SOAK_EVENTS");
    return s != nullptr && *s != '\0' ? std::strtol(s, nullptr, 10) : kDefaultEvents;
}

// The program's own sequences that open windows and dialogs, and the one
// that runs the DOS shell.
struct Program {
    const char* name;
    std::vector<std::vector<std::string>> sequences;
    std::vector<std::string> shell;
};

const Program kOrb3d = {
    "orb3d",
    {
        {"key Alt+G", "key N", "tick 1", "key Enter", "tick 1"},  // a new graph window
        {"key Alt+G", "key N", "tick 1", "key Enter", "tick 1"},
        {"key Alt+G", "key C"},            // close it
        {"key Alt+H", "key A", "tick 1"},  // About
        {"key Alt+R", "key I", "key X"},   // a typed coordinate
        {"key Alt+R", "key I", "key Y", "type 12.5", "key Enter"},
        {"key Alt+R", "key I", "key Z", "type -1e9", "key Enter"},
        {"key F4"},
        {"key Ctrl+F5", "key Right", "key Down", "key Enter"},  // keyboard move
        {"key Alt+Space", "key Down"},
    },
    {"key Alt+G", "key D", "tick 1"},  // COMSPEC is /bin/true
};

const Program kGallery = {
    "orb3d-gallery",
    {
        {"key Alt+G", "key C", "tick 1"},  // the gallery dialog again
        {"key Tab", "key Tab", "type 12345678901234567890", "key Home", "key Del"},
        {"key Shift+Tab", "key Space", "key Down", "key PgDn"},
    },
    {"key Alt+G", "key D", "tick 1"},
};

// The whole key set; Alt+X and Break, which end the program at once, are
// left out where the names are put together.
std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (char c = 33; c < 127; ++c) {
        names.emplace_back(1, c);
    }
    for (const char* n :
         {"Space",  "Enter",    "Esc",      "Tab",       "Backspace", "Ins",      "Del",
          "Home",   "End",      "PgUp",     "PgDn",      "Up",        "Down",     "Left",
          "Right",  "GreyIns",  "GreyDel",  "GreyHome",  "GreyEnd",   "GreyPgUp", "GreyPgDn",
          "GreyUp", "GreyDown", "GreyLeft", "GreyRight", "KP0",       "KP1",      "KP2",
          "KP3",    "KP4",      "KP5",      "KP6",       "KP7",       "KP8",      "KP9",
          "KP.",    "KP*",      "KP-",      "KP+",       "KP/",       "KPEnter",  "F1",
          "F2",     "F3",       "F4",       "F5",        "F6",        "F7",       "F8",
          "F9",     "F10",      "F11",      "F12",       "Key102"}) {
        names.emplace_back(n);
    }
    return names;
}

class Generator {
  public:
    Generator(uint32_t seed, const Program& program) : random_(seed), program_(program) {}

    std::vector<std::string> Script(long events) {
        std::vector<std::string> out;
        while (long(out.size()) < events) {
            Next(out);
        }
        return out;
    }

  private:
    int Pick(int n) { return int(random_() % uint32_t(n)); }

    std::string Key() {
        static const std::vector<std::string> names = KeyNames();
        const int kind = Pick(40);
        if (kind == 0) {
            return "AltKP:" + std::to_string(Pick(256));
        }
        if (kind == 1) {
            // Any code straight into the BIOS buffer but Alt+X and 0, which
            // is Ctrl-Break.
            uint16_t code;
            do {
                code = uint16_t(random_());
            } while (code == 0 || code == 0x2D00);
            char text[8];
            std::snprintf(text, sizeof text, "0x%04X", code);
            return text;
        }
        std::string name = names[size_t(Pick(int(names.size())))];
        std::string prefix;
        const int mods = Pick(8);
        if (mods == 1) {
            prefix = "Shift+";
        } else if (mods == 2) {
            prefix = "Ctrl+";
        } else if (mods == 3 && name != "x" && name != "X") {
            prefix = "Alt+";
        } else if (mods == 4) {
            prefix = "Ctrl+Shift+";
        }
        return prefix + name;
    }

    // Anywhere on the screen but the desktop's system box, whose Close item
    // would end the program.
    void Point(int* x, int* y) {
        do {
            *x = Pick(640);
            *y = Pick(480);
        } while (*x < 30 && *y < 30);
    }

    void Next(std::vector<std::string>& out) {
        const int what = Pick(100);
        if (what < 35) {
            std::string line = "key";
            for (int n = Pick(3) + 1; n > 0; --n) {
                line += " " + Key();
            }
            out.push_back(line);
        } else if (what < 45) {
            std::string text;
            for (int n = Pick(12) + 1; n > 0; --n) {
                text += char(32 + Pick(95));
            }
            out.push_back("type " + text);
        } else if (what < 60) {
            int x, y;
            Point(&x, &y);
            out.push_back("click " + std::to_string(x) + " " + std::to_string(y));
        } else if (what < 68) {
            // A drag: press, a few moves, release.
            int x, y;
            Point(&x, &y);
            out.push_back("move " + std::to_string(x) + " " + std::to_string(y));
            out.push_back("press");
            for (int n = Pick(4) + 1; n > 0; --n) {
                Point(&x, &y);
                out.push_back("move " + std::to_string(x) + " " + std::to_string(y));
                out.push_back("tick 1");
            }
            out.push_back("release");
        } else if (what < 80) {
            out.push_back(Pick(2) == 0 ? "tick " + std::to_string(Pick(5) + 1)
                                       : "ms " + std::to_string(Pick(300)));
        } else if (what < 88) {
            // Window keys: close, move, cycle.
            static const char* const keys[] = {"Ctrl+F4", "Ctrl+F5", "Ctrl+F6", "Esc", "Enter"};
            out.push_back(std::string("key ") + keys[Pick(5)]);
        } else {
            // The DOS shell is rare: it saves the whole screen and starts a process.
            const auto& seqs = program_.sequences;
            const std::vector<std::string>& seq =
                Pick(20) == 0 ? program_.shell : seqs[size_t(Pick(int(seqs.size())))];
            out.insert(out.end(), seq.begin(), seq.end());
        }
    }

    std::mt19937 random_;
    const Program& program_;
};

struct RunResult {
    int status;
    std::string out;  // without the bells
    std::string err;
    bool ranToTheEnd;
    long reached;  // the line after the last checkpoint passed
};

// Runs lines [from, end) in a fresh program, with a checkpoint (a small
// screenshot) after every kCheckpointEvery lines and one at the end.
RunResult RunFrom(const fs::path& dir, const fs::path& program,
                  const std::vector<std::string>& script, long from) {
    {
        std::ofstream out(dir / "soak.script");
        for (long i = from; i < long(script.size()); ++i) {
            out << script[size_t(i)] << '\n';
            if ((i + 1) % kCheckpointEvery == 0) {
                out << "shot cp-" << (i + 1) << ".png\n";
            }
        }
        out << "shot end.png\n";
    }
    const pid_t pid = child::Start(dir.string(), {program.string(), "--script=soak.script"},
                                   {"COMSPEC=/bin/true", "DISPLAY", "WAYLAND_DISPLAY"});
    const int status = child::Wait(pid);
    std::string out = child::Read((dir / "out.txt").string());
    out.erase(std::remove(out.begin(), out.end(), '\a'), out.end());
    RunResult r{status, out, child::Read((dir / "err.txt").string()), fs::exists(dir / "end.png"),
                from};
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("cp-", 0) == 0) {
            r.reached = std::max(r.reached, std::atol(name.c_str() + 3));
        }
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") {
            fs::remove(entry.path());
        }
    }
    return r;
}

void Soak(const Program& program) {
    const uint32_t seed = Seed();
    const std::vector<std::string> script = Generator(seed, program).Script(Events());
    char pattern[] = "/tmp/orb3d-soak-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path binary = fs::path(ORB3D_BINARY_DIR) / program.name;
    long from = 0;
    int runs = 0;
    while (from < long(script.size())) {
        const RunResult r = RunFrom(dir, binary, script, from);
        ++runs;
        if (r.status != 0 || !r.err.empty()) {
            ADD_FAILURE() << program.name << " with ORB3D_SOAK_SEED=" << seed << ": status "
                          << r.status << " in the run from line " << from + 1
                          << "; its script is kept as " << (dir / "soak.script").string() << "\n"
                          << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0) << "\n"
                          << r.err.substr(0, 4000);
            return;
        }
        if (r.ranToTheEnd) {
            break;
        }
        // It quit on the way: a fresh run from the next checkpoint on.
        from = r.reached + kCheckpointEvery;
    }
    std::printf("%s: seed %u, %zu lines in %d runs\n", program.name, seed, script.size(), runs);
    fs::remove_all(dir);
}

TEST(Soak, Orb3d) {
    Soak(kOrb3d);
}

TEST(Soak, Gallery) {
    Soak(kGallery);
}

}  // namespace
