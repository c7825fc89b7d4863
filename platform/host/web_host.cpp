/*
 * Connects the program to a browser page through small JavaScript calls. Present converts a
 * changed frame and hands it over; input comes back as an array of integers that TakeEvent turns
 * into a HostEvent. WaitEvent polls that queue and sleeps between polls, and it shares with
 * PollEvent the flag that holds events back after a key.
 */
#include "platform/host/web_host.h"

#include <emscripten.h>
#include <spawn.h>

#include <cerrno>

#include "platform/host/frame_convert.h"
#include "platform/vga.h"

// The page's side lives in the glue script (Module.orb3dHost); these are the
// few calls across.
EM_JS(void, WebShowScreen, (int shown), { Module.orb3dHost.showScreen(shown ? true : false); });
EM_JS(void, WebPutFrame, (const void* rgba, const uint8_t* indices, int width, int height),
      { Module.orb3dHost.putFrame(rgba, indices, width, height); });
// The shift turns a byte address into an index of 32-bit elements, as a JavaScript view of the
// heap counts them.
EM_JS(int, WebNextEvent, (int32_t * out), { return Module.orb3dHost.nextEvent(out >> 2); });
EM_JS(void, WebSetWaiting, (int forInput),
      { Module.orb3dHost.setWaiting(forInput ? true : false); });
// The asynchronous form suspends the C++ caller until the page's promise settles, so the browser
// can run in the meantime.
EM_ASYNC_JS(void, WebSleep, (double ms), { await Module.orb3dHost.sleep(ms); });
EM_JS(void, WebBeep, (), { Module.orb3dHost.beep(); });
EM_JS(void, WebShutdown, (), { Module.orb3dHost.shutdown(); });
EM_JS(int, WebTakeDropped, (char* out, int size),
      { return Module.orb3dHost.takeDropped(out, size); });

// A page starts no other programs: the DOS shell finds no command.com.
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    // posix_spawnp reports failure through its return value, not through errno.
    return ENOSYS;
}

namespace pc {

namespace {

// The palette with red and blue swapped, so that the converted words are
// the canvas's R, G, B, A bytes in memory.
uint32_t CanvasColour(uint32_t rgb) {
    // 0x112233 becomes 0x332211; once ConvertFrame adds alpha, the little-endian bytes are 11 22
    // 33 FF.
    return (rgb & 0x00FF00u) | (rgb & 0xFFu) << 16 | (rgb >> 16 & 0xFFu);
}

// The fields of one event as the glue writes them.
enum Field {
    // The order is a contract with the glue script: each value is an index into the array it
    // fills, and kFieldCount sizes that array.
    kKind,
    kScan,
    kExtended,
    kRelease,
    kText,
    kCharacter,
    kNumLock,
    kCapsLock,
    kX,
    kY,
    kButtons,
    kFieldCount
};
enum EventKind { kKey = 1, kMouse = 2, kDrop = 3 };
constexpr int kMaxDroppedPath = 512;

}  // namespace

bool WebHost::OpenScreen(std::string&) {
    WebShowScreen(1);
    // Makes the next Present draw even if its frame matches the last one shown.
    shownOnce_ = false;
    return true;
}

void WebHost::CloseScreen() {
    WebShowScreen(0);
}

void WebHost::Present(const Frame& frame) {
    // The pointer's position counts only while it is shown; a hidden pointer that moves causes no
    // redraw.
    if (shownOnce_ && frame.generation == shownGeneration_ && frame.pointerShown == shownPointer_ &&
        (!frame.pointerShown || (frame.pointerX == shownX_ && frame.pointerY == shownY_))) {
        return;
    }
    uint32_t palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i] = CanvasColour(kDefaultPalette[i]);
    }
    rgba_.resize(size_t(kScreenWidth) * kScreenHeight);
    ConvertFrame(frame.pixels, rgba_.data(), rgba_.size(), palette);
    if (frame.pointerShown) {
        DrawPointer(rgba_.data(), kScreenWidth, kScreenHeight, frame.pointerX, frame.pointerY);
    }
    // The page gets the palette indices too; the arrow is in the converted pixels only.
    WebPutFrame(rgba_.data(), frame.pixels, kScreenWidth, kScreenHeight);
    shownOnce_ = true;
    shownGeneration_ = frame.generation;
    shownPointer_ = frame.pointerShown;
    shownX_ = frame.pointerX;
    shownY_ = frame.pointerY;
}

uint64_t WebHost::Now() {
    // Milliseconds to microseconds, the unit deadlines are compared in.
    return uint64_t(emscripten_get_now() * 1000.0);
}

bool WebHost::TakeEvent(HostEvent& event) {
    // Once a key is handed out, nothing more is taken until WaitEvent clears the flag; mouse and
    // drop events do not set it.
    if (keyHanded_) {
        return false;
    }
    int32_t f[kFieldCount] = {};
    if (WebNextEvent(f) == 0) {
        return false;
    }
    event = HostEvent{};
    if (f[kKind] == kKey) {
        event.kind = HostEvent::Kind::Key;
        event.key.scan = uint8_t(f[kScan]);
        event.key.extended = f[kExtended] != 0;
        event.key.release = f[kRelease] != 0;
        event.key.text = KeyEvent::Text(f[kText]);
        event.key.character = uint8_t(f[kCharacter]);
        event.key.numLock = f[kNumLock] != 0;
        event.key.capsLock = f[kCapsLock] != 0;
        keyHanded_ = true;
    } else if (f[kKind] == kDrop) {
        char path[kMaxDroppedPath];
        WebTakeDropped(path, sizeof path);
        event.kind = HostEvent::Kind::Drop;
        // Copied up to the first zero byte, so the glue has to end the path within the buffer.
        event.path = path;
    } else {
        // Any kind other than a key or a drop is read as a mouse event.
        event.kind = HostEvent::Kind::Mouse;
        event.mouse.x = int16_t(f[kX]);
        event.mouse.y = int16_t(f[kY]);
        event.mouse.buttons = uint8_t(f[kButtons]);
    }
    return true;
}

bool WebHost::WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) {
    keyHanded_ = false;
    for (;;) {
        // Events are tried before the clock, so one already queued is delivered even when the
        // deadline has passed.
        if (TakeEvent(event)) {
            return true;
        }
        const uint64_t now = Now();
        if (now >= deadline) {
            return false;
        }
        WebSetWaiting(why == WaitKind::Input ? 1 : 0);
        // The sleep may end early or without an event; the loop then looks again and sleeps for
        // what is left, 2500 microseconds being 2.5 ms.
        WebSleep(double(deadline - now) / 1000.0);
        WebSetWaiting(0);
    }
}

bool WebHost::PollEvent(HostEvent& event) {
    // Leaves the key flag alone, so polling after a key finds nothing until the next wait.
    return TakeEvent(event);
}

void WebHost::Beep() {
    if (!mute_) {
        WebBeep();
    }
}

void WebHost::Shutdown() {
    WebShutdown();
}

}  // namespace pc
