// The whole program from exec to exit: start-up, the desktop drawn, Alt+X,
// the exit routines, as a scripted run (headless, so no window is timed).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

void BM_ProcessStartToExit(benchmark::State& state) {
    // mkstemp writes the final name over the six X's in place, so this must be a writable array,
    // and the option string can be built only after the call.
    char script[] = "/tmp/orb3d-bench-XXXXXX";
    const int fd = mkstemp(script);
    if (fd < 0) {
        state.SkipWithError("cannot write the script");
        return;
    }
    const char text[] = "key Alt+X\n";
    // sizeof counts the terminating null, so 1 comes off and 10 bytes are written. After a failed
    // write the loop below runs no iteration, but the file is still closed and removed.
    if (write(fd, text, sizeof text - 1) != ssize_t(sizeof text - 1)) {
        state.SkipWithError("cannot write the script");
    }
    close(fd);
    const std::string program = std::string(ORB3D_BINARY_DIR) + "/orb3d";
    const std::string option = std::string("--script=") + script;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Applied in the child only, so the benchmark's own report keeps its standard output.
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()),
                        nullptr};
        pid_t pid = 0;
        int status = 0;
        // Tested left to right: pid is waited for only after a successful spawn, and the exit code
        // is read only once the child is known to have exited normally.
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not run to a clean exit");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::remove(script);
}
BENCHMARK(BM_ProcessStartToExit)->Unit(benchmark::kMillisecond);

}  // namespace
