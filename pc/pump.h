// The one place where the emulated PC waits and delivers interrupts. Every
// wait of the program (for input, in a delay, for a key) goes through here,
// so a host that must yield to its surroundings has a single place to do it.
#pragma once

namespace pc {

// Blocks until at least one interrupt (timer tick, key, mouse event) has been
// delivered, then returns. Presents the screen first. Never spins.
void WaitForInterrupt();

}  // namespace pc
