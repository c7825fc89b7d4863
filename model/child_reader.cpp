#include "model/child_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "model/mesh_wire.h"

// AddressSanitizer, as GCC and clang each say it is on.
#if defined(__SANITIZE_ADDRESS__)
#define ORB3D_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORB3D_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// The largest list a model within the limits can give.
constexpr uint64_t kMaxListBytes = 1 + 12 + uint64_t(kMaxModelVertices) * sizeof(Point3) +
                                   (uint64_t(kMaxModelFaces) + kMaxModelCorners) * 4;

uint64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1'000'000;
}

void SetLimit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

[[noreturn]] void RunChild(int out, const std::string& path, ChildReader reader,
                           const ChildLimits& limits) {
    SetLimit(RLIMIT_CORE, 0);
    SetLimit(RLIMIT_CPU, static_cast<rlim_t>(limits.seconds));
    // AddressSanitizer reserves terabytes of shadow memory up front; its own
    // allocator refuses the huge allocations there.
#if !defined(ORB3D_ADDRESS_SANITIZER)
    SetLimit(RLIMIT_AS, static_cast<rlim_t>(limits.memoryBytes));
#endif
    // Nothing thrown may leave the child: it would run on as the program.
    std::string list;
    try {
        list = reader(path);
    } catch (...) {
        _exit(1);
    }
    size_t done = 0;
    while (done < list.size()) {
        const ssize_t n = write(out, list.data() + done, list.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            _exit(1);
        }
        done += static_cast<size_t>(n);
    }
    _exit(0);
}

}  // namespace

bool ReadInChild(const std::string& path, ChildReader reader, const ChildLimits& limits, Mesh* mesh,
                 std::string* reason) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *reason = "cannot read it: no pipe for the importer";
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        *reason = "cannot read it: the importer could not be started";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        RunChild(fds[1], path, reader, limits);
    }
    close(fds[1]);
    // A larger pipe hands a big list over in fewer wake-ups.
    fcntl(fds[0], F_SETPIPE_SZ, 1 << 20);

    std::vector<uint8_t> list;
    const uint64_t deadline = NowMs() + uint64_t(limits.seconds) * 1000;
    bool timedOut = false;
    bool tooLong = false;
    std::vector<uint8_t> buffer(1 << 20);
    for (;;) {
        const uint64_t now = NowMs();
        if (now >= deadline) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(deadline - now));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = read(fds[0], buffer.data(), buffer.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        if (list.size() + static_cast<size_t>(n) > kMaxListBytes) {
            tooLong = true;
            break;
        }
        list.insert(list.end(), buffer.data(), buffer.data() + n);
    }
    close(fds[0]);
    if (timedOut || tooLong) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)) {
        *reason = "cannot read it: the importer took too long";
        return false;
    }
    if (tooLong) {
        *reason = "too large (more than 5 million faces)";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *reason = "cannot read it: the importer failed on it";
        return false;
    }
    return DecodeMesh(list.data(), list.size(), mesh, reason);
}
