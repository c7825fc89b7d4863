// What a read that runs in another process asks while it waits: the caller
// keeps the screen drawn and answers its user there, and may give the read
// up.
#pragma once

#include <functional>

// Called about every 10 ms while the reader works; false gives the read up,
// and it then fails with kReadCancelled.
using ReadWatch = std::function<bool()>;

constexpr const char* kReadCancelled = "the read was given up";
