// What the program does while the importer reads a model: the screen stays
// drawn and the pointer moves, the timer runs, Esc gives the read up, a
// stop signal or the window's closing ends the program once the importer is
// ended, and Ctrl-Break is fatal as anywhere. "Reading NAME..." stands in
// the hint field meanwhile. Other input is dropped; the queue the program
// had before the read is put back after it.
#pragma once

#include <string>

#include "events/message_queue.h"

class ReadWatcher {
  public:
    // With a screen the hint shows the (already escaped) name; without one,
    // as at the program's start, only the stop is watched and the queue is
    // left alone.
    ReadWatcher(const std::string& name, bool onScreen);
    ~ReadWatcher();
    ReadWatcher(const ReadWatcher&) = delete;
    ReadWatcher& operator=(const ReadWatcher&) = delete;

    // One turn of the wait; false once the read is to be given up.
    bool operator()();
    // The read was given up because the program is to end.
    bool quit() const { return quit_; }

  private:
    bool onScreen_;
    bool quit_ = false;
    bool cancelled_ = false;
    MessageQueue savedQueue_;
    Message savedMessage_;
};
