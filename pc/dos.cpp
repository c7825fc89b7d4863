#include "pc/dos.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "pc/bios.h"
#include "pc/interrupts.h"
#include "pc/machine.h"

extern char** environ;

namespace pc {

namespace {

// The stop signal that came while the shell ran, or 0. Its signal handler
// writes it, so it is a flag of its own rather than a part of the machine.
volatile sig_atomic_t shellTerminated = 0;

void NoteShellTerminated(int signal) {
    shellTerminated = signal;
}

// Critical-error codes of DOS (the low byte of DI for vector 24h).
constexpr uint8_t kWriteProtected = 0x00;
constexpr uint8_t kUnknownUnit = 0x01;
constexpr uint8_t kDriveNotReady = 0x02;
constexpr uint8_t kWriteFault = 0x0A;
constexpr uint8_t kReadFault = 0x0B;
// Actions the handler returns in AL.
constexpr uint8_t kIgnore = 0;
constexpr uint8_t kRetry = 1;
constexpr int kMaxRetries = 8;
// The drive files live on, as DOS numbers them (C:).
constexpr uint8_t kDriveC = 2;

// -1 when errno is no device or disk error but an ordinary failure.
int CriticalCode(int error, bool writing) {
    switch (error) {
        case EROFS:
            return kWriteProtected;
        case ENXIO:
        case ENODEV:
            return kUnknownUnit;
        case ENOMEDIUM:
            return kDriveNotReady;
        case EIO:
            return writing ? kWriteFault : kReadFault;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kWriteFault;
        default:
            return -1;
    }
}

enum class Outcome { Fail, Retry, Ignore };

// Raises vector 24h for a device or disk error, as DOS does before a call fails.
Outcome CriticalError(int error, bool writing) {
    const int code = CriticalCode(error, writing);
    if (code < 0) {
        return Outcome::Fail;
    }
    Registers regs;
    // AH: write flag, data area, and fail, retry and ignore allowed; bit 7
    // clear says it is a disk error.
    regs.ax = uint16_t(((writing ? 0x01 : 0x00) | 0x06 | 0x38) << 8 | kDriveC);
    regs.di = uint16_t(code);
    Interrupt(kCriticalErrorVector, regs);
    switch (regs.al()) {
        case kIgnore:
            return Outcome::Ignore;
        case kRetry:
            return Outcome::Retry;
        default:
            return Outcome::Fail;  // abort fails the call too: DOS never ends the program
    }
}

// Repeats op while the critical-error handler asks for a retry.
template <typename Op>
long WithCriticalErrors(bool writing, long ignoredResult, Op op) {
    for (int attempt = 0;; ++attempt) {
        const long result = op();
        if (result >= 0) {
            return result;
        }
        const Outcome outcome = CriticalError(errno, writing);
        if (outcome == Outcome::Ignore) {
            return ignoredResult;
        }
        if (outcome == Outcome::Fail || attempt >= kMaxRetries) {
            return -1;
        }
    }
}

void PutByte(char c) {
    if (c == '\a') {
        TheMachine().Beep();
        if (TheMachine().running() && TheMachine().options().mute && isatty(STDOUT_FILENO)) {
            return;
        }
    } else if (!TheMachine().graphics().open) {
        std::string& screen = TheMachine().dos().textScreen;
        if (screen.size() == kTextScreenBytes) {
            screen.erase(0, 1);
        }
        screen += c;
    }
    std::fputc(c, stdout);
}

// The terminal in single-key mode for as long as a key wait lasts.
class RawTerminal {
  public:
    RawTerminal() {
        if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0) {
            termios raw = saved_;
            raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
        }
    }
    ~RawTerminal() {
        if (active_) {
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        }
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

  private:
    termios saved_{};
    bool active_ = false;
};

constexpr int kNoByte = -2;

// A byte from standard input if one is there within timeoutMs; -1 at end of
// input or when there is no input at all.
int ReadStdinByte(int timeoutMs) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready == 0) {
        return kNoByte;
    }
    if (ready < 0) {
        return errno == EINTR ? kNoByte : -1;
    }
    if (p.revents & POLLNVAL) {
        return -1;
    }
    unsigned char c = 0;
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) {
        return c;
    }
    return (n < 0 && errno == EINTR) ? kNoByte : -1;
}

int GetchCode(uint16_t code) {
    const uint8_t ch = static_cast<uint8_t>(code & 0xFF);
    if (ch == 0 || ch == 0xE0) {
        TheMachine().dos().pendingScan = code >> 8;
        return 0;
    }
    return ch;
}

}  // namespace

DosDate DosGetDate() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return DosDate{uint16_t(tm.tm_year + 1900), uint8_t(tm.tm_mon + 1), uint8_t(tm.tm_mday)};
}

DosTime DosGetTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    return DosTime{uint8_t(tm.tm_hour), uint8_t(tm.tm_min), uint8_t(tm.tm_sec),
                   uint8_t(ts.tv_nsec / 10'000'000)};
}

namespace {

// Only regular files are files here: reading anything else may never end.
// A regular file opened without blocking is made blocking again; anything
// else is closed.
bool KeepRegularFile(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

}  // namespace

FileHandle DosCreate(const char* name) {
    const long fd = WithCriticalErrors(true, -1, [&] {
        return long(open(name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    });
    if (fd < 0) {
        return kNoFile;
    }
    if (!KeepRegularFile(int(fd))) {
        return kNoFile;
    }
    if (WithCriticalErrors(true, 0, [&] { return long(ftruncate(int(fd), 0)); }) < 0) {
        close(int(fd));
        return kNoFile;
    }
    return FileHandle(fd);
}

FileHandle DosOpen(const char* name, OpenMode mode) {
    // Without blocking: opening a FIFO or a device could wait for ever. A
    // symbolic link is refused, as when creating: it may point anywhere.
    const int flags =
        (mode == OpenMode::Read ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const long fd =
        WithCriticalErrors(mode != OpenMode::Read, -1, [&] { return long(open(name, flags)); });
    if (fd < 0) {
        return kNoFile;
    }
    if (!KeepRegularFile(int(fd))) {
        return kNoFile;
    }
    return FileHandle(fd);
}

long DosRead(FileHandle file, void* buffer, size_t count) {
    return WithCriticalErrors(false, long(count), [&]() -> long {
        size_t done = 0;
        while (done < count) {
            const ssize_t n = read(file, static_cast<char*>(buffer) + done, count - done);
            if (n == 0) {
                break;
            }
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return -1;
            }
            done += size_t(n);
        }
        return long(done);
    });
}

long DosWrite(FileHandle file, const void* buffer, size_t count) {
    return WithCriticalErrors(true, long(count), [&]() -> long {
        size_t done = 0;
        while (done < count) {
            const ssize_t n = write(file, static_cast<const char*>(buffer) + done, count - done);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return -1;
            }
            done += size_t(n);
        }
        return long(done);
    });
}

bool DosSeek(FileHandle file, long offset) {
    return offset >= 0 && lseek(file, off_t(offset), SEEK_SET) == off_t(offset);
}

bool DosClose(FileHandle file) {
    if (file < 0) {
        return false;
    }
    // The descriptor is gone whatever close says, so a retry cannot help.
    if (close(file) == 0) {
        return true;
    }
    return CriticalError(errno, true) == Outcome::Ignore;
}

bool DosDelete(const char* name) {
    return WithCriticalErrors(true, 0, [&] { return long(unlink(name)); }) >= 0;
}

bool DosRunShell() {
    const char* comspec = std::getenv("COMSPEC");
    const bool standIn = comspec != nullptr && *comspec != '\0';
    const char* shell = standIn ? comspec : std::getenv("SHELL");
    if (shell == nullptr || *shell == '\0') {
        shell = "/bin/sh";
    }
    Machine& machine = TheMachine();
    // Without a terminal to type into (started from a desktop menu) the
    // shell gets a terminal window of the desktop's, where there is one,
    // which first shows what the text screen showed.
    const std::string textScreen = machine.dos().textScreen;
    std::vector<char*> argv = {const_cast<char*>(shell)};
    if (!standIn && !isatty(STDIN_FILENO)) {
        if (!machine.running() || !machine.host().OnDesktop()) {
            return false;
        }
        argv = {const_cast<char*>("x-terminal-emulator"),
                const_cast<char*>("-e"),
                const_cast<char*>("/bin/sh"),
                const_cast<char*>("-c"),
                const_cast<char*>("printf '%s' \"$1\"; exec \"$0\""),
                const_cast<char*>(shell),
                const_cast<char*>(textScreen.c_str())};
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    if (machine.running()) {
        machine.host().Suspend();
    }
    // As system() does: the shell gets the terminal's signals, not us.
    struct sigaction ignore {};
    struct sigaction oldInt {};
    struct sigaction oldQuit {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    // SIGTERM or SIGHUP meanwhile is passed on to the shell and, once it has
    // ended, to whoever had it before: the screen and the swap file are put
    // right first.
    shellTerminated = 0;
    struct sigaction noteTerm {};
    struct sigaction oldTerm {};
    struct sigaction oldHup {};
    noteTerm.sa_handler = NoteShellTerminated;
    sigemptyset(&noteTerm.sa_mask);
    sigaddset(&noteTerm.sa_mask, SIGTERM);
    sigaddset(&noteTerm.sa_mask, SIGHUP);
    sigaction(SIGTERM, &noteTerm, &oldTerm);
    sigaction(SIGHUP, nullptr, &oldHup);
    if (oldHup.sa_handler != SIG_IGN) {
        sigaction(SIGHUP, &noteTerm, nullptr);
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    // Ignored by the program so that a closed console does not end it; the
    // shell's pipelines want the usual end.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attr);
    if (started) {
        int status = 0;
        bool passedOn = false;
        for (;;) {
            if (shellTerminated && !passedOn) {
                kill(pid, int(shellTerminated));
                passedOn = true;
            }
            if (waitpid(pid, &status, 0) >= 0 || errno != EINTR) {
                break;
            }
        }
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGHUP, &oldHup, nullptr);
    if (shellTerminated) {
        raise(int(shellTerminated));
    }
    if (machine.running()) {
        machine.host().Resume();
    }
    return started;
}

void DosPrint(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        PutByte(*p);
    }
    std::fflush(stdout);
}

void DosPutChar(char c) {
    PutByte(c);
    std::fflush(stdout);
}

void DosDelay(unsigned ms) {
    Machine& machine = TheMachine();
    if (!machine.running()) {
        usleep(useconds_t(ms) * 1000);
        return;
    }
    const uint64_t end = machine.host().Now() + uint64_t(ms) * 1000;
    for (;;) {
        machine.Present();
        if (machine.host().Now() >= end) {
            return;
        }
        const uint64_t next = machine.NextTickTime();
        if (machine.WaitOnce(next < end ? next : end, WaitKind::Delay) == Machine::Waited::Quit) {
            DosExit(0);
        }
    }
}

int DosGetch() {
    Machine& machine = TheMachine();
    if (int& pendingScan = machine.dos().pendingScan; pendingScan >= 0) {
        const int scan = pendingScan;
        pendingScan = -1;
        return scan;
    }
    RawTerminal terminal;
    if (!machine.running()) {
        return ReadStdinByte(-1);
    }
    const bool readTerminal = machine.host().Interactive();
    for (;;) {
        uint16_t code = 0;
        if (BiosPeekKey(&code)) {
            return GetchCode(BiosReadKey());
        }
        if (readTerminal) {
            const int c = ReadStdinByte(0);
            if (c != kNoByte) {
                return c;
            }
        }
        machine.Present();
        if (machine.WaitOnce(machine.NextTickTime(), WaitKind::Key) == Machine::Waited::Quit) {
            return -1;
        }
    }
}

bool DosKeyWaiting() {
    uint16_t code = 0;
    return BiosPeekKey(&code);
}

void DosAtExit(ExitRoutine routine) {
    TheMachine().dos().exitRoutines.push_back(routine);
}

void RunExitRoutines() {
    std::vector<ExitRoutine>& exitRoutines = TheMachine().dos().exitRoutines;
    while (!exitRoutines.empty()) {
        const ExitRoutine routine = exitRoutines.back();
        exitRoutines.pop_back();
        routine();
    }
}

void ForgetExitRoutines() {
    TheMachine().dos().exitRoutines.clear();
}

void DosExit(int status) {
    RunExitRoutines();
    std::fflush(stdout);
    std::fflush(stderr);
    TheMachine().Stop();
    std::exit(status);
}

}  // namespace pc
