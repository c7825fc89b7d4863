// A program started in the background for tests that signal it: started
// with its output in files, awaited until it has its signal handlers, and
// waited for at the end.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace child {

// In a forked child: becomes argv, which a minute's alarm ends should it
// hang; status 127 where it cannot be run.
[[noreturn]] inline void Exec(std::vector<std::string>& argv) {
    std::vector<char*> raw;
    for (std::string& a : argv) {
        raw.push_back(a.data());
    }
    raw.push_back(nullptr);
    alarm(60);
    execv(raw[0], raw.data());
    _exit(127);
}

// Starts argv in dir with stdin from /dev/null and stdout and stderr into
// dir/out.txt and dir/err.txt; env entries are "NAME=VALUE", or "NAME" to
// remove it.
inline pid_t Start(const std::string& dir, std::vector<std::string> argv,
                   const std::vector<std::string>& env = {}) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    if (chdir(dir.c_str()) != 0) {
        _exit(127);
    }
    const int in = open("/dev/null", O_RDONLY);
    const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (const std::string& e : env) {
        if (e.find('=') == std::string::npos) {
            unsetenv(e.c_str());
        } else {
            putenv(const_cast<char*>(e.c_str()));
        }
    }
    Exec(argv);
}

// True once the process catches the signal (its SigCgt mask in /proc has
// the bit), false when it has ended or a minute has passed. Looked at every
// pauseNs; with 0 without a pause, to signal it at the first moment it can
// catch the signal.
inline bool WaitUntilCatching(pid_t pid, int signal, long pauseNs = 10'000'000) {
    const unsigned long long bit = 1ull << (signal - 1);
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        std::ifstream status(path);
        if (!status) {
            return false;
        }
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos) {
                return false;
            }
            if (line.rfind("SigCgt:", 0) == 0 &&
                (std::strtoull(line.c_str() + 7, nullptr, 16) & bit) != 0) {
                return true;
            }
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec >= 60) {
            return false;
        }
        if (pauseNs > 0) {
            const timespec pause{0, pauseNs};
            nanosleep(&pause, nullptr);
        }
    }
}

// The exit status, or 128 + the signal that ended it.
inline int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// As Wait, for a process that must end of itself within seconds: -1, with
// the process killed, when it has not.
inline int WaitWithin(pid_t pid, int seconds) {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec >= seconds) {
            kill(pid, SIGKILL);
            Wait(pid);
            return -1;
        }
        const timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
    }
}

// The processes a process has started, from /proc.
inline std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                     "/children");
    std::vector<pid_t> children;
    for (pid_t p; in >> p;) {
        children.push_back(p);
    }
    return children;
}

// True when the process has ended (or is a zombie, ended but not waited for).
inline bool Gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) {
        return true;
    }
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

// True once the process is gone, false after a minute.
inline bool WaitUntilGone(pid_t pid) {
    for (int i = 0; i < 6000; ++i) {
        if (Gone(pid)) {
            return true;
        }
        const timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
    }
    return false;
}

inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace child
