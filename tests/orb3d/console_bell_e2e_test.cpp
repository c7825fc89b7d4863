// The console's bell under --mute: kept from a terminal, still written into
// a pipe or a file, where scripts count them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "child_process.h"
#include "scripted_run.h"

namespace {

using scripted::Bells;

const std::vector<std::string> kNewGraphThenQuit = {"key Alt+G", "key N",  "tick 1",
                                                    "key Enter", "tick 1", "key Alt+X"};

// Runs orb3d on the script with its stdout and stderr on a terminal; what the
// terminal received.
std::string OnATerminal(const std::vector<std::string>& args) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orb3d-bell-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "run.script");
        for (const std::string& line : kNewGraphThenQuit) {
            out << line << '\n';
        }
    }
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        return "no terminal";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        close(master);
        if (chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        std::vector<std::string> argv = {scripted::ProgramPath().string(), "--script=run.script"};
        argv.insert(argv.end(), args.begin(), args.end());
        child::Exec(argv);
    }
    close(slave);
    std::string seen;
    char buffer[4096];
    // The end of the program shows as EIO once the last writer has gone.
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, size_t(n));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(dir);
    return seen;
}

TEST(ConsoleBell, MuteKeepsTheBellFromATerminalOnly) {
    const std::string loud = OnATerminal({});
    EXPECT_EQ(Bells(loud), 1) << loud;
    const std::string muted = OnATerminal({"--mute"});
    EXPECT_EQ(Bells(muted), 0) << muted;
    EXPECT_NE(muted.find("OK, Exited"), std::string::npos) << muted;

    const scripted::Result piped = scripted::Run(kNewGraphThenQuit, {"--mute"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(Bells(piped.out), 1) << "a pipe still gets every bell";
}

}  // namespace
