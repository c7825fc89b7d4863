// The importer's own wall-clock limit (child_reader.h, ImportSeconds): the
// time grows with the bytes of the files the reader opens, the model's and
// each companion's, and the importer ends itself (SIGALRM) when it is out.
#pragma once

#include <time.h>

#include <cstdint>

class ImportClock {
  public:
    // Starts now, with nothing granted yet and at most maxSeconds in all.
    explicit ImportClock(int maxSeconds);

    // Counts a file's bytes and sets the alarm for all of them so far.
    void Grant(uint64_t bytes);

  private:
    timespec start_{};
    uint64_t bytes_ = 0;
    int maxSeconds_;
};
