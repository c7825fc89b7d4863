// Standard output sent to /dev/null while the object lives: the bells that
// graph windows ring on every paint stay off the benchmark's report.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

class QuietConsole {
  public:
    QuietConsole() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietConsole() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

  private:
    int saved_;
};
