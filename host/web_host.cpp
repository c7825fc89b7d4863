#include "host/web_host.h"

#include <emscripten.h>
#include <spawn.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "pc/vga.h"

// The page's side lives in the glue script (Module.orb3dHost); these are the
// few calls across.
EM_JS(void, WebShowScreen, (int shown), { Module.orb3dHost.showScreen(shown ? true : false); });
EM_JS(void, WebSetArrow, (const uint32_t* argb, int width, int height),
      { Module.orb3dHost.setArrow(argb, width, height); });
EM_JS(void, WebSetPalette, (const uint32_t* rgba), { Module.orb3dHost.setPalette(rgba >> 2); });
EM_JS(int, WebCanvasScale, (), { return Module.orb3dHost.canvasScale(); });
EM_JS(int, WebCursorUsable, (), { return Module.orb3dHost.cursorUsable() ? 1 : 0; });
EM_JS(void, WebShowCursor, (int shown), { Module.orb3dHost.showCursor(shown ? true : false); });
EM_JS(int, WebTakeRefresh, (), { return Module.orb3dHost.takeRefresh() ? 1 : 0; });
EM_JS(int, WebAskFrame, (), { return Module.orb3dHost.askFrame() ? 1 : 0; });
EM_JS(int, WebTakeFrame, (), { return Module.orb3dHost.takeFrame() ? 1 : 0; });
EM_JS(void, WebSetPixels, (const uint8_t* indices), { Module.orb3dHost.setPixels(indices); });
EM_JS(void, WebPutRects,
      (const void* rgba, int scale, const uint8_t* indices, const pc::DirtyRect* rects, int count,
       int converted),
      { Module.orb3dHost.putRects(rgba, scale, indices, rects >> 1, count, converted); });
EM_JS(int, WebNextEvent, (int32_t * out), { return Module.orb3dHost.nextEvent(out >> 2); });
EM_JS(void, WebSetWaiting, (int forInput),
      { Module.orb3dHost.setWaiting(forInput ? true : false); });
// The wait's one sleep: the stack unwinds to the browser, and the event,
// frame or timer that ends the sleep rewinds it at once, inside its own
// handler.
EM_JS(void, WebSleep, (double ms),
      { return Asyncify.handleSleep(function(wakeUp) { Module.orb3dHost.sleep(ms, wakeUp); }); });
EM_JS(void, WebBeep, (), { Module.orb3dHost.beep(); });
EM_JS(void, WebWantText, (int wanted), { Module.orb3dHost.wantText(wanted ? true : false); });
EM_JS(void, WebShutdown, (), { Module.orb3dHost.shutdown(); });
EM_JS(int, WebTakeDropped, (char* out, int size),
      { return Module.orb3dHost.takeDropped(out, size); });
EM_JS(void, WebOffer, (const char* path), { Module.orb3dHost.offer(UTF8ToString(path)); });

// A page starts no other programs: the DOS shell finds no command.com.
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}

namespace pc {

namespace {

// The palette with red and blue swapped, so that the converted words are
// the canvas's R, G, B, A bytes in memory.
uint32_t CanvasColour(uint32_t rgb) {
    return (rgb & 0x00FF00u) | (rgb & 0xFFu) << 16 | (rgb >> 16 & 0xFFu);
}

// The glue reads the rectangles as four 16-bit words each.
static_assert(sizeof(DirtyRect) == 8);

// The fields of one event as the glue writes them.
enum Field {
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
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i] = 0xFF000000u | CanvasColour(kDefaultPalette[i]);
    }
    MakePaletteTable(colours, &table_);
    // The screen's picture on PrintScreen or F12 is the page's to make.
    WebSetPalette(colours);
    // Black, white and clear only: the same bytes read as ARGB or as RGBA.
    uint32_t arrow[kArrowWidth * kArrowHeight];
    ArrowImage(1, arrow);
    WebSetArrow(arrow, kArrowWidth, kArrowHeight);
    WebShowScreen(1);
    whole_ = true;
    return true;
}

void WebHost::CloseScreen() {
    ShowDue();
    WebShowScreen(0);
}

// Frames are shown once an animation frame: until the page's next one only
// what changed is noted, and the wait that the frame wakes shows it.
void WebHost::Present(const Frame& frame) {
    if (frame.pixels == nullptr) {
        return;
    }
    if (frame.pixels != due_.pixels) {
        WebSetPixels(frame.pixels);
    }
    if (frame.changed != nullptr) {
        dueChanges_.Add(*frame.changed);
    } else if (frame.generation != due_.generation) {
        dueChanges_.MarkAll();
    }
    // The browser's cursor comes and goes at once, as a drawn arrow cannot.
    if (frame.pointerShown != cursorShown_) {
        WebShowCursor(frame.pointerShown ? 1 : 0);
        cursorShown_ = frame.pointerShown;
    }
    // The pointer alone moves nothing on the canvas where the browser shows it.
    const bool pointerMoved = frame.pointerX != due_.pointerX || frame.pointerY != due_.pointerY;
    const bool shown = whole_ || frame.pixels != due_.pixels || !dueChanges_.empty() ||
                       frame.pointerShown != due_.pointerShown ||
                       (pointerMoved && (drawnArrow_.drawn() || WebCursorUsable() == 0));
    due_ = frame;
    due_.changed = nullptr;
    if (shown && !frameDue_) {
        frameDue_ = true;
        if (WebAskFrame() == 0) {
            ShowDue();
        }
    }
}

void WebHost::ShowDue() {
    if (!frameDue_) {
        return;
    }
    frameDue_ = false;
    due_.changed = &dueChanges_;
    Show(due_);
    due_.changed = nullptr;
    dueChanges_.Clear();
}

void WebHost::Show(const Frame& frame) {
    rects_.clear();
    // The canvas has a whole number of pixels for each of the screen's.
    const int scale = WebCanvasScale();
    const bool whole = whole_ || frame.pixels != frame_.pixels || scale != scale_;
    if (whole) {
        onScreen_.assign(frame.pixels, frame.pixels + size_t(kScreenWidth) * kScreenHeight);
        rgba_.resize(onScreen_.size() * size_t(scale) * size_t(scale));
        scale_ = scale;
        rects_.push_back(DirtyRect{0, 0, kScreenWidth - 1, kScreenHeight - 1});
    } else if (frame.changed != nullptr) {
        TakeChanges(frame.pixels, onScreen_.data(), *frame.changed, &rects_);
    } else if (frame.generation != frame_.generation) {
        DirtyMap all;
        all.MarkAll();
        TakeChanges(frame.pixels, onScreen_.data(), all, &rects_);
    }
    // Under a drawn arrow, where it was and where it goes, the screen is
    // converted again before the arrow is drawn on top.
    const bool drawArrow = frame.pointerShown && WebCursorUsable() == 0;
    drawnArrow_.Place(drawArrow, frame.pointerX, frame.pointerY, whole, rects_);
    int converted = 0;
    const size_t width = size_t(kScreenWidth) * size_t(scale);
    for (const DirtyRect& r : rects_) {
        ConvertRect(frame.pixels, r, scale, table_,
                    reinterpret_cast<uint8_t*>(rgba_.data() + size_t(r.y1 * scale) * width +
                                               size_t(r.x1 * scale)),
                    ptrdiff_t(width * 4));
        converted += (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
    }
    if (drawArrow) {
        DrawArrow(frame.pointerX, frame.pointerY);
    }
    if (whole || frame.pointerShown != cursorShown_) {
        WebShowCursor(frame.pointerShown ? 1 : 0);
        cursorShown_ = frame.pointerShown;
    }
    if (!rects_.empty()) {
        WebPutRects(rgba_.data(), scale, frame.pixels, rects_.data(), int(rects_.size()),
                    converted);
    }
    whole_ = false;
    frame_ = frame;
    frame_.changed = nullptr;
}

// The arrow as blocks of the canvas's scale, cut to the screen.
void WebHost::DrawArrow(int x, int y) {
    const int scale = scale_;
    const int w = kArrowWidth * scale, h = kArrowHeight * scale;
    if (arrowScale_ != scale) {
        arrow_.resize(size_t(w) * size_t(h));
        ArrowImage(scale, arrow_.data());
        arrowScale_ = scale;
    }
    const int width = kScreenWidth * scale, height = kScreenHeight * scale;
    for (int row = 0; row < h && y * scale + row < height; ++row) {
        uint32_t* out = rgba_.data() + size_t(y * scale + row) * size_t(width) + size_t(x * scale);
        const uint32_t* in = arrow_.data() + size_t(row) * size_t(w);
        for (int col = 0; col < w && x * scale + col < width; ++col) {
            if (in[col] >> 24 != 0) {
                out[col] = in[col];
            }
        }
    }
}

uint64_t WebHost::Now() {
    return uint64_t(emscripten_get_now() * 1000.0);
}

bool WebHost::TakeEvent(HostEvent& event) {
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
        event.path = path;
    } else {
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
        if (WebTakeFrame() != 0) {
            ShowDue();
        }
        if (TakeEvent(event)) {
            return true;
        }
        const uint64_t now = Now();
        if (now >= deadline) {
            return false;
        }
        // The page's layout changed whether the browser shows the cursor.
        if (WebTakeRefresh() != 0) {
            ShowDue();
            Show(frame_);
        }
        WebSetWaiting(why == WaitKind::Input ? 1 : 0);
        WebSleep(double(deadline - now) / 1000.0);
        WebSetWaiting(0);
    }
}

bool WebHost::PollEvent(HostEvent& event) {
    return TakeEvent(event);
}

void WebHost::Beep() {
    if (!mute_) {
        WebBeep();
    }
}

void WebHost::WantText(bool wanted) {
    WebWantText(wanted ? 1 : 0);
}

void WebHost::Offer(const std::string& path) {
    WebOffer(path.c_str());
}

void WebHost::Shutdown() {
    WebShutdown();
}

}  // namespace pc
