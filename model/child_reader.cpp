#include "model/child_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "model/mesh_wire.h"

namespace {

// The size a list says it has, within the largest one; only a size to
// reserve: DecodeMesh checks the list.
size_t ReserveBytes(const uint8_t* data, size_t size) {
    mesh_list::Header header;
    if (!mesh_list::ReadHeader(data, size, &header)) {
        return size;
    }
    return static_cast<size_t>(std::min(mesh_list::ListBytes(header), mesh_list::MaxListBytes()));
}

// How long one wait on the importer's pipe lasts before the watch is asked.
constexpr int kWatchMs = 10;

uint64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1'000'000;
}

// Starts the importer on the file with its standard output on out, its
// input and errors on /dev/null, no other descriptor of the program, an
// empty environment and every signal at its default; -1 when it cannot.
pid_t StartImporter(const std::string& importer, const std::string& path, const ChildLimits& limits,
                    int out) {
    char seconds[32];
    char memory[48];
    char parent[32];
    snprintf(seconds, sizeof seconds, "--seconds=%d", limits.seconds);
    snprintf(memory, sizeof memory, "--memory=%llu",
             static_cast<unsigned long long>(limits.memoryBytes));
    snprintf(parent, sizeof parent, "--parent=%lld", static_cast<long long>(getpid()));
    std::string file = path;
    std::string program = importer;
    // A name that starts with '-' is not taken for an option.
    if (!file.empty() && file[0] == '-') {
        file = "./" + file;
    }
    char* argv[] = {program.data(), seconds, memory, parent, file.data(), nullptr};
    char* envp[] = {nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, &attr, argv, envp) != 0) {
        pid = -1;
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Why the importer ended as it did; empty when it ended well.
std::string EndOf(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU || signal == SIGALRM) {
            return "cannot read it: the importer took too long";
        }
        const char* described = sigdescr_np(signal);
        std::string name = described != nullptr ? described : "a signal";
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return "cannot read it: the importer crashed on it (" + name + ")";
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "cannot read it: the importer failed on it";
    }
    return {};
}

}  // namespace

int ImportSeconds(uint64_t bytes, int maxSeconds) {
    const uint64_t seconds = 2 + (bytes + (4u << 20) - 1) / (4u << 20);
    return static_cast<int>(std::min<uint64_t>(seconds, uint64_t(std::max(maxSeconds, 1))));
}

bool ReadInChild(const std::string& importer, const std::string& path, const ChildLimits& limits,
                 Mesh* mesh, std::string* reason, const ReadWatch& watch) {
    if (importer.empty()) {
        *reason = "cannot read it: the importer orb3d-import is not installed";
        return false;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *reason = "cannot read it: no pipe for the importer";
        return false;
    }
    const pid_t pid = StartImporter(importer, path, limits, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        *reason = "cannot read it: the importer could not be started";
        return false;
    }
    // A larger pipe hands a big list over in fewer wake-ups.
    fcntl(fds[0], F_SETPIPE_SZ, 1 << 20);

    std::vector<uint8_t> list;
    const uint64_t maxBytes = mesh_list::MaxListBytes();
    // The importer ends itself within its own limit; this is for one that
    // cannot.
    const uint64_t deadline = NowMs() + uint64_t(limits.seconds) * 1000 + 1000;
    bool timedOut = false;
    bool tooLong = false;
    bool givenUp = false;
    bool noMemory = false;
    try {
        bool reserved = false;
        uint64_t watched = NowMs();
        std::vector<uint8_t> buffer(1 << 20);
        for (;;) {
            const uint64_t now = NowMs();
            if (now >= deadline) {
                timedOut = true;
                break;
            }
            pollfd p{fds[0], POLLIN, 0};
            const int ready =
                poll(&p, 1, static_cast<int>(std::min<uint64_t>(deadline - now, kWatchMs)));
            // Asked at every turn without data, a signal that interrupts the
            // wait among them, and while a long list comes in.
            if (watch != nullptr && (ready <= 0 || NowMs() >= watched + kWatchMs)) {
                watched = NowMs();
                if (!watch()) {
                    givenUp = true;
                    break;
                }
            }
            if (ready <= 0) {
                continue;
            }
            const ssize_t n = read(fds[0], buffer.data(), buffer.size());
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            if (list.size() + static_cast<size_t>(n) > maxBytes) {
                tooLong = true;
                break;
            }
            list.insert(list.end(), buffer.data(), buffer.data() + n);
            // Once the counts are in, the whole list has its room at once.
            if (!reserved && list.size() >= mesh_list::kHeaderBytes) {
                reserved = true;
                list.reserve(ReserveBytes(list.data(), list.size()));
            }
        }
    } catch (const std::bad_alloc&) {
        noMemory = true;
        std::vector<uint8_t>().swap(list);
    }
    close(fds[0]);
    if (timedOut || tooLong || givenUp || noMemory) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (givenUp) {
        *reason = kReadCancelled;
        return false;
    }
    if (noMemory) {
        *reason = "not enough memory to show it";
        return false;
    }
    if (timedOut) {
        *reason = "cannot read it: the importer took too long";
        return false;
    }
    if (tooLong) {
        *reason =
            "too large (the importer's list is over the largest a model within the limits "
            "gives)";
        return false;
    }
    if (const std::string end = EndOf(status); !end.empty()) {
        *reason = end;
        return false;
    }
    return DecodeMesh(list.data(), list.size(), mesh, reason);
}
