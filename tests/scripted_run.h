// Runs the real program on a script (--script=FILE) in a directory of its
// own and collects its exit status, its console output and its dumps.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"

namespace scripted {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr size_t kDumpBytes = kWidth * kHeight;

// A dump: one palette index a pixel, row by row from the top left.
struct Screen {
    std::vector<uint8_t> pixels;

    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y * kWidth + x)]; }
    bool operator==(const Screen&) const = default;
    // Number of pixels of the colour inside the inclusive rectangle.
    int Count(int x1, int y1, int x2, int y2, uint8_t colour) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                n += At(x, y) == colour;
            }
        }
        return n;
    }
};

// Removes the run's directory with the last Result that refers to it.
struct DirGuard {
    explicit DirGuard(std::filesystem::path d) : dir(std::move(d)) {}
    DirGuard(const DirGuard&) = delete;
    DirGuard& operator=(const DirGuard&) = delete;
    ~DirGuard() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
};

struct Result {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
    std::filesystem::path dir;
    std::shared_ptr<DirGuard> guard;

    // The dump the script wrote under that name; none when the program had
    // ended before the script got there.
    std::optional<Screen> Dump(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        Screen s;
        s.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (s.pixels.size() != kDumpBytes) {
            return std::nullopt;
        }
        return s;
    }
};

// The bells the program rang: each is a BEL on its console.
inline int Bells(const std::string& out) {
    return static_cast<int>(std::count(out.begin(), out.end(), '\a'));
}

// The parts' lines one after another.
inline std::vector<std::string> Script(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> script;
    for (const auto& part : parts) {
        script.insert(script.end(), part.begin(), part.end());
    }
    return script;
}

inline std::string Click(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y);
}

// The number of pixels in which the two screens differ.
inline int Mismatches(const Screen& a, const Screen& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        n += a.pixels[i] != b.pixels[i];
    }
    return n;
}

inline std::filesystem::path ProgramPath() {
    return std::filesystem::path(ORB3D_BINARY_DIR) / "orb3d";
}

// Writes the script, runs "orb3d --script=run.script ARGS..." in a fresh
// directory with stdin from /dev/null, and waits for it (at most a minute).
// env entries are "NAME=VALUE" pairs added to the program's environment;
// program replaces orb3d by another program on the toolkit.
inline Result Run(const std::vector<std::string>& script, const std::vector<std::string>& args = {},
                  const std::vector<std::string>& env = {},
                  const std::filesystem::path& program = ProgramPath()) {
    Result r;
    char pattern[] = "orb3d-run-XXXXXX";
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string templ = (base / pattern).string();
    if (mkdtemp(templ.data()) == nullptr) {
        return r;
    }
    r.dir = templ;
    // Built in place: a temporary guard would remove the directory at once.
    r.guard = std::make_shared<DirGuard>(r.dir);
    {
        std::ofstream out(r.dir / "run.script");
        for (const std::string& line : script) {
            out << line << '\n';
        }
    }
    std::vector<std::string> argv = {program.string(), "--script=run.script"};
    argv.insert(argv.end(), args.begin(), args.end());

    r.status = child::Wait(child::Start(r.dir.string(), argv, env));
    r.out = child::Read(r.dir / "out.txt");
    r.err = child::Read(r.dir / "err.txt");
    return r;
}

}  // namespace scripted
