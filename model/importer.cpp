#include "model/importer.h"

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "model/child_reader.h"

// AddressSanitizer, as GCC and clang each say it is on.
#if defined(__SANITIZE_ADDRESS__)
#define ORB3D_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORB3D_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(ORB3D_COVERAGE)
// Writes a coverage build's counters, which _exit would leave unwritten.
extern "C" void __gcov_dump();
#endif

namespace {

void SetLimit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    setrlimit(resource, &limit);
}

// The number after prefix in arg, into *value; false when arg is not that
// option or the number is not a positive whole number.
bool TakeNumber(const char* arg, const char* prefix, uint64_t* value) {
    const size_t n = std::strlen(prefix);
    if (std::strncmp(arg, prefix, n) != 0 || arg[n] < '0' || arg[n] > '9') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(arg + n, &end, 10);
    if (errno != 0 || *end != '\0' || v == 0) {
        return false;
    }
    *value = v;
    return true;
}

[[noreturn]] void Usage() {
    static const char kUsage[] =
        "usage: orb3d-import [--seconds=N] [--memory=BYTES] [--parent=PID] FILE\n";
    (void)!write(2, kUsage, sizeof kUsage - 1);
    Leave(2);
}

}  // namespace

void Leave(int status) {
#if defined(ORB3D_COVERAGE)
    __gcov_dump();
#endif
    _exit(status);
}

void RunImporter(int argc, char** argv, ChildReader reader) {
    const ChildLimits defaults;
    uint64_t seconds = uint64_t(defaults.seconds);
    uint64_t memory = defaults.memoryBytes;
    uint64_t parent = 0;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (TakeNumber(argv[i], "--seconds=", &seconds) ||
            TakeNumber(argv[i], "--memory=", &memory) ||
            TakeNumber(argv[i], "--parent=", &parent)) {
            continue;
        }
        if (path != nullptr || argv[i][0] == '-') {
            Usage();
        }
        path = argv[i];
    }
    if (path == nullptr || seconds > 3600) {
        Usage();
    }
    // Ended with the program that started it, also when that one is killed;
    // a parent gone before this took effect has left it to another.
    if (parent != 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (uint64_t(getppid()) != parent) {
            Leave(1);
        }
    }
    SetLimit(RLIMIT_CORE, 0, 0);
    // SIGXCPU at the soft limit says "too long" to the program; at a hard
    // limit equal to it the kernel would send a plain SIGKILL instead.
    SetLimit(RLIMIT_CPU, static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1);
    // The wall-clock limit grows with what the reader opens: the file now,
    // its companions as it opens them. SIGALRM's default ends the process.
    ImportClock clock(static_cast<int>(seconds));
    struct stat st {};
    clock.Grant(stat(path, &st) == 0 && st.st_size > 0 ? uint64_t(st.st_size) : 0);
    // AddressSanitizer reserves terabytes of shadow memory up front; its own
    // allocator refuses the huge allocations there.
#if !defined(ORB3D_ADDRESS_SANITIZER)
    SetLimit(RLIMIT_AS, static_cast<rlim_t>(memory), static_cast<rlim_t>(memory));
#endif
    // The library's large buffers come and go while it reads: kept in the
    // heap, their pages are faulted in once and not mapped anew each time.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    std::string list;
    try {
        list = reader(path, clock);
    } catch (...) {
        Leave(1);
    }
    size_t done = 0;
    while (done < list.size()) {
        const ssize_t n = write(1, list.data() + done, list.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            Leave(1);
        }
        done += static_cast<size_t>(n);
    }
    // No destructors and no leak report: the list is all the program takes.
    Leave(0);
}
