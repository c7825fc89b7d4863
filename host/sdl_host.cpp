#include "host/sdl_host.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/display_env.h"
#include "host/key_map.h"
#include "host/png_writer.h"
#include "host/recorder.h"
#include "host/x11_connection.h"
#include "pc/vga.h"

namespace pc {

namespace {

// At most 60 frames a second over time; after a quiet spell the next three
// go out at once, so that a key typed soon after a frame is not held back.
constexpr uint64_t kFrameInterval = 1'000'000 / 60;
constexpr int kFrameBurst = 3;
constexpr int kBeepHz = 880;
constexpr int kBeepMs = 150;
constexpr int kAudioRate = 22050;
// How long a window manager may take to show the window.
constexpr int kShowSeconds = 5;

uint64_t MonotonicUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1'000'000 + uint64_t(ts.tv_nsec) / 1000;
}

// The first code point of a UTF-8 text.
uint32_t FirstCodePoint(const char* text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (s[0] < 0x80) {
        return s[0];
    }
    int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : 1;
    uint32_t cp = s[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            return 0;
        }
        cp = cp << 6 | (s[i] & 0x3F);
    }
    return cp;
}

// SDL falls back on drivers that show nothing when the display cannot be
// reached; they count only when SDL_VIDEODRIVER asks for them.
bool RealVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    if (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0) {
        return true;
    }
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && SDL_strcasecmp(asked, driver) == 0;
}

// Opening audio where there is none makes the sound libraries complain on
// stderr, so a beep is only tried where a sound server or card shows.
bool AudioLikely() {
    struct stat st {};
    if (stat("/dev/snd", &st) == 0) {
        return true;
    }
    for (const char* name : {"PULSE_SERVER", "SDL_AUDIODRIVER"}) {
        const char* value = SDL_getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr) {
        return false;
    }
    for (const char* socket : {"/pulse/native", "/pipewire-0"}) {
        if (stat((std::string(runtime) + socket).c_str(), &st) == 0) {
            return true;
        }
    }
    return false;
}

uint8_t ButtonBit(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

std::string NotShown() {
    char text[80];
    std::snprintf(text, sizeof text, "the window manager did not map it within %d seconds",
                  kShowSeconds);
    return text;
}

}  // namespace

SdlHost::SdlHost(const SdlHostOptions& options)
    : options_(options), frames_(MonotonicUs, kFrameBurst, kFrameInterval) {
    // The stop signals are the program's own from its start (StopSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Init(SDL_INIT_EVENTS);
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<Recorder>(*options_.machine);
        std::string error;
        if (!recorder_->Open(options_.record, &error)) {
            recordError_ = error;
            recorder_.reset();
        }
    }
}

SdlHost::~SdlHost() {
    Shutdown();
}

bool SdlHost::Ready(std::string* error) const {
    if (!recordError_.empty()) {
        *error = recordError_;
        return false;
    }
    return true;
}

bool SdlHost::ReachDisplay(std::string* whyNot) {
    if (videoUp_) {
        return true;
    }
    // Without a display SDL would fall back on drivers that show nothing,
    // which count only when SDL_VIDEODRIVER asks for them.
    const bool driverAsked = EnvironmentSet("SDL_VIDEODRIVER");
    if (!DisplayNamed() && !driverAsked) {
        *whyNot = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // With only an X display named, Wayland's library is not tried after
    // X fails: it would only add a complaint of its own.
    if (!EnvironmentSet("WAYLAND_DISPLAY") && !driverAsked) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !RealVideoDriver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (DisplayNamed()) {
            const char* name =
                SDL_getenv(EnvironmentSet("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY");
            *whyNot = std::string("no display for the window: the display '") + name +
                      "' cannot be reached";
        } else {
            *whyNot = std::string("no display for the window: the video driver '") +
                      SDL_getenv("SDL_VIDEODRIVER") + "' cannot be started";
        }
        return false;
    }
    videoUp_ = true;
    return true;
}

bool SdlHost::OpenScreen(std::string& whyNot) {
    if (!ReachDisplay(&whyNot)) {
        return false;
    }
    if (window_ == nullptr) {
        int scale = options_.scale;
        if (scale <= 0) {
            SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
            SDL_GetDisplayUsableBounds(0, &usable);
            // Leave room for the window's title bar.
            scale = std::max(1, std::min(usable.w / kScreenWidth, (usable.h - 40) / kScreenHeight));
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        const uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
        window_ =
            SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, flags);
        if (window_ == nullptr) {
            whyNot = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
        xFd_ = X11ConnectionFd(window_);
        if (options_.fullscreen) {
            SetFullscreen(true);
        }
        // On X11 the window's own framebuffer takes changed rectangles at a
        // fraction of the cost of a renderer's texture (see bench/); other
        // systems keep what SDL picks for them.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        surface_ = SDL_GetWindowSurface(window_);
        if (surface_ == nullptr) {
            whyNot = std::string("cannot draw into the window: ") + SDL_GetError();
            return false;
        }
    }
    if (!X11MapWithin(window_, kShowSeconds * 1000)) {
        whyNot = "the window was not shown: " + NotShown();
        return false;
    }
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    shown_ = true;
    dirty_ = true;
    whole_ = true;
    Render();
    return true;
}

// Text mode has no picture: the window goes away until graphics come back.
void SdlHost::CloseScreen() {
    if (window_ != nullptr) {
        SDL_HideWindow(window_);
    }
    shown_ = false;
}

void SdlHost::Present(const Frame& frame) {
    if (frame.changed != nullptr) {
        pending_.Add(*frame.changed);
    } else if (frame.generation != frame_.generation || frame.pixels != frame_.pixels) {
        pending_.MarkAll();
    }
    frame_ = frame;
    if (!pending_.empty()) {
        dirty_ = true;
    }
    ShowPointer(frame);
    RenderIfDue();
}

// The cursor moves with the host's pointer at no cost; the program only
// decides whether it shows, and where it jumps when it places it itself.
void SdlHost::ShowPointer(const Frame& frame) {
    const bool moved = frame.pointerX != pointerX_ || frame.pointerY != pointerY_;
    const bool placed = moved && (frame.pointerX != movedX_ || frame.pointerY != movedY_);
    pointerX_ = frame.pointerX;
    pointerY_ = frame.pointerY;
    if (cursor_ == nullptr) {
        // The drawn arrow: a frame when it shows, hides or moves while shown.
        if (frame.pointerShown != drawnArrow_.drawn() || (frame.pointerShown && moved)) {
            dirty_ = true;
        }
        return;
    }
    if (frame.pointerShown != cursorShown_) {
        cursorShown_ = frame.pointerShown;
        SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    if (!placed || !cursorShown_ || window_ == nullptr || surface_ == nullptr) {
        return;
    }
    // Only a pointer over the window is taken along; SDL may not know it is
    // there before it first moves.
    int ww = 0, wh = 0, wx = 0, wy = 0, gx = 0, gy = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowPosition(window_, &wx, &wy);
    SDL_GetGlobalMouseState(&gx, &gy);
    if (SDL_GetMouseFocus() == window_ || (gx >= wx && gx < wx + ww && gy >= wy && gy < wy + wh)) {
        int64_t px = 0, py = 0;
        view_.ToOutput(frame.pointerX, frame.pointerY, &px, &py);
        SDL_WarpMouseInWindow(window_, int(px * ww / std::max(surface_->w, 1)),
                              int(py * wh / std::max(surface_->h, 1)));
    }
}

// The arrow in whole blocks about the size of the picture's pixels.
int SdlHost::ArrowScale() const {
    return view_.smooth() ? std::max(1, (view_.width + kScreenWidth / 2) / kScreenWidth)
                          : view_.scale;
}

void SdlHost::RenderIfDue() {
    if (dirty_ && frames_.Ready()) {
        Render();
    }
}

void SdlHost::MakeCursor(int scale) {
    cursorScale_ = scale;
    const auto s = size_t(scale);
    std::vector<uint32_t> image(size_t(kArrowWidth) * kArrowHeight * s * s);
    ArrowImage(scale, image.data());
    SDL_Surface* arrow =
        SDL_CreateRGBSurfaceWithFormatFrom(image.data(), kArrowWidth * scale, kArrowHeight * scale,
                                           32, kArrowWidth * scale * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = arrow != nullptr ? SDL_CreateColorCursor(arrow, 0, 0) : nullptr;
    SDL_FreeSurface(arrow);
    if (cursor != nullptr) {
        SDL_SetCursor(cursor);
        if (cursor_ != nullptr) {
            SDL_FreeCursor(cursor_);
        }
        cursor_ = cursor;
        SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    } else if (cursor_ == nullptr) {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

// The window's rectangle that shows the screen's r.
SDL_Rect SdlHost::OutputRect(const DirtyRect& r) const {
    if (view_.smooth()) {
        const DirtyRect o = fit_.Reach(r);
        return SDL_Rect{view_.x + o.x1, view_.y + o.y1, o.x2 - o.x1 + 1, o.y2 - o.y1 + 1};
    }
    return SDL_Rect{view_.x + r.x1 * view_.scale, view_.y + r.y1 * view_.scale,
                    (r.x2 - r.x1 + 1) * view_.scale, (r.y2 - r.y1 + 1) * view_.scale};
}

void SdlHost::ConvertInto(const DirtyRect& r) {
    const int scale = view_.scale;
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    const ptrdiff_t pitch = surface_->pitch;
    if (view_.smooth()) {
        const DirtyRect o = fit_.Reach(r);
        const int bytes = surface_->format->BytesPerPixel;
        uint8_t* at = base + ptrdiff_t(view_.y + o.y1) * pitch + ptrdiff_t(view_.x + o.x1) * bytes;
        if (bytes == 4) {
            fit_.Convert(frame_.pixels, o, table_.single, at, pitch);
            return;
        }
        const int w = o.x2 - o.x1 + 1, h = o.y2 - o.y1 + 1;
        staging_.resize(size_t(w) * size_t(h));
        fit_.Convert(frame_.pixels, o, table_.single, reinterpret_cast<uint8_t*>(staging_.data()),
                     w * 4);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, staging_.data(), w * 4,
                          surface_->format->format, at, int(pitch));
        return;
    }
    uint8_t* at = base + ptrdiff_t(view_.y + r.y1 * scale) * pitch +
                  ptrdiff_t(view_.x + r.x1 * scale) * surface_->format->BytesPerPixel;
    if (surface_->format->BytesPerPixel == 4) {
        ConvertRect(frame_.pixels, r, scale, table_, at, pitch);
        return;
    }
    const int w = (r.x2 - r.x1 + 1) * scale, h = (r.y2 - r.y1 + 1) * scale;
    staging_.resize(size_t(w) * size_t(h));
    ConvertRect(frame_.pixels, r, scale, table_, reinterpret_cast<uint8_t*>(staging_.data()),
                w * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, staging_.data(), w * 4,
                      surface_->format->format, at, int(pitch));
}

// Only where no cursor can be had: the arrow as blocks of the scale, cut to
// the screen's place in the window.
void SdlHost::DrawArrow() {
    uint32_t image[kArrowWidth * kArrowHeight];
    ArrowImage(1, image);
    const int scale = ArrowScale();
    const SDL_Rect screen{view_.x, view_.y, view_.width, view_.height};
    const int left = view_.x + int(int64_t(frame_.pointerX) * view_.width / kScreenWidth);
    const int top = view_.y + int(int64_t(frame_.pointerY) * view_.height / kScreenHeight);
    SDL_SetClipRect(surface_, &screen);
    const uint32_t black = SDL_MapRGB(surface_->format, 0, 0, 0);
    const uint32_t white = SDL_MapRGB(surface_->format, 255, 255, 255);
    for (int row = 0; row < kArrowHeight; ++row) {
        for (int col = 0; col < kArrowWidth; ++col) {
            const uint32_t c = image[row * kArrowWidth + col];
            if (c >> 24 == 0) {
                continue;
            }
            SDL_Rect block{left + col * scale, top + row * scale, scale, scale};
            SDL_FillRect(surface_, &block, c == 0xFF000000u ? black : white);
        }
    }
    SDL_SetClipRect(surface_, nullptr);
}

void SdlHost::Render() {
    if (!shown_ || window_ == nullptr) {
        return;
    }
    if (whole_ || surface_ == nullptr) {
        // A resized window has a new surface.
        surface_ = SDL_GetWindowSurface(window_);
        if (surface_ == nullptr) {
            dirty_ = false;
            return;
        }
        whole_ = true;
    }
    view_ = options_.integerScale ? Letterbox::Fit(surface_->w, surface_->h)
                                  : Letterbox::FitSmooth(surface_->w, surface_->h);
    if (view_.smooth()) {
        fit_.Prepare(view_);
    }
    if (ArrowScale() != cursorScale_) {
        MakeCursor(ArrowScale());
    }
    const uint32_t format = surface_->format->BytesPerPixel == 4
                                ? surface_->format->format
                                : uint32_t(SDL_PIXELFORMAT_ARGB8888);
    if (format != tableFormat_) {
        SDL_PixelFormat* pf = SDL_AllocFormat(format);
        uint32_t colours[16];
        for (int i = 0; i < 16; ++i) {
            const uint32_t c = kDefaultPalette[i];
            colours[i] = SDL_MapRGB(pf, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
        }
        SDL_FreeFormat(pf);
        MakePaletteTable(colours, &table_);
        tableFormat_ = format;
    }

    rects_.clear();
    const bool drawArrow = cursor_ == nullptr && frame_.pointerShown;
    if (frame_.pixels != nullptr) {
        if (whole_) {
            onScreen_.assign(frame_.pixels, frame_.pixels + size_t(kScreenWidth) * kScreenHeight);
            rects_.push_back(DirtyRect{0, 0, kScreenWidth - 1, kScreenHeight - 1});
        } else {
            if (onScreen_.empty()) {
                onScreen_.assign(size_t(kScreenWidth) * kScreenHeight, 0);
            }
            TakeChanges(frame_.pixels, onScreen_.data(), pending_, &rects_);
        }
        // Under the drawn arrow, where it was and where it goes, the screen
        // is put back before the arrow is drawn again on top.
        drawnArrow_.Place(drawArrow, frame_.pointerX, frame_.pointerY, whole_, rects_);
    }
    pending_.Clear();
    dirty_ = false;
    if (rects_.empty() && !whole_) {
        // Nothing that shows has changed: no frame.
        return;
    }
    frames_.Spend();

    if (SDL_MUSTLOCK(surface_)) {
        SDL_LockSurface(surface_);
    }
    if (whole_) {
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    }
    for (const DirtyRect& r : rects_) {
        ConvertInto(r);
    }
    if (SDL_MUSTLOCK(surface_)) {
        SDL_UnlockSurface(surface_);
    }
    if (drawArrow) {
        DrawArrow();
    }
    if (whole_) {
        SDL_UpdateWindowSurface(window_);
    } else {
        std::vector<SDL_Rect> out;
        out.reserve(rects_.size());
        for (const DirtyRect& r : rects_) {
            out.push_back(OutputRect(r));
        }
        SDL_UpdateWindowSurfaceRects(window_, out.data(), int(out.size()));
    }
    whole_ = false;
}

uint64_t SdlHost::Now() {
    return MonotonicUs();
}

bool SdlHost::Take(HostEvent& event) {
    if (queue_.empty()) {
        return false;
    }
    event = queue_.front();
    queue_.pop_front();
    if (recorder_ != nullptr) {
        if (event.kind == HostEvent::Kind::Key) {
            recorder_->Key(event.key);
        } else if (event.kind == HostEvent::Kind::Mouse) {
            recorder_->Mouse(event.mouse);
        }
    }
    return true;
}

bool SdlHost::PollEvent(HostEvent& event) {
    // One key press per wait, as keys come at human speed: a key message
    // names no key, so two presses before the program runs would both read
    // as the second. What follows a press waits for the next wait.
    if (keyPressGiven_) {
        return false;
    }
    if (!Take(event)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Translate(e);
        }
        if (!Take(event)) {
            return false;
        }
    }
    keyPressGiven_ = event.kind == HostEvent::Kind::Key && !event.key.release;
    return true;
}

bool SdlHost::WaitEvent(HostEvent& event, uint64_t deadline, WaitKind) {
    keyPressGiven_ = false;
    for (;;) {
        if (options_.stopRequested()) {
            event.kind = HostEvent::Kind::Quit;
            return true;
        }
        if (PollEvent(event)) {
            return true;
        }
        RenderIfDue();
        const uint64_t now = MonotonicUs();
        if (now >= deadline) {
            return false;
        }
        uint64_t wake = deadline;
        if (dirty_) {
            wake = std::min(wake, frames_.NextTime());
        }
        const uint64_t waitUs = wake > now ? wake - now : 0;
        const int waitMs = int((waitUs + 999) / 1000);
        if (xFd_ >= 0) {
            // Drawing may have read events into Xlib's queue, so the pump
            // comes right before the wait on the connection.
            SDL_PumpEvents();
            SDL_Event e;
            if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
                Translate(e);
            } else {
                pollfd connection{xFd_, POLLIN, 0};
                poll(&connection, 1, waitMs);
            }
        } else if (videoUp_) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, waitMs)) {
                Translate(e);
            }
        } else {
            // Without video SDL would poll; a signal cuts this sleep short.
            timespec ts{time_t(waitUs / 1'000'000), long(waitUs % 1'000'000) * 1000};
            nanosleep(&ts, nullptr);
        }
    }
}

void SdlHost::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: {
            HostEvent quit;
            quit.kind = HostEvent::Kind::Quit;
            queue_.push_back(quit);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: {
                    HostEvent quit;
                    quit.kind = HostEvent::Kind::Quit;
                    queue_.push_back(quit);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseHeldKeys();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    dirty_ = true;
                    whole_ = true;
                    Render();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(e);
            break;
        case SDL_TEXTINPUT: {
            // Text without a key right before it (a finished dead-key sequence,
            // an input method); text that comes with Alt or Ctrl held is not typing.
            if (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) {
                break;
            }
            const uint8_t ch = Cp437ForCodePoint(FirstCodePoint(e.text.text));
            if (ch != 0) {
                HostEvent key;
                key.kind = HostEvent::Kind::Key;
                key.key.raw = true;
                key.key.rawCode = ch;
                queue_.push_back(key);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            QueueMouse(e.motion.x, e.motion.y, buttons_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const uint8_t bit = ButtonBit(e.button.button);
            const uint8_t buttons =
                e.type == SDL_MOUSEBUTTONDOWN ? uint8_t(buttons_ | bit) : uint8_t(buttons_ & ~bit);
            QueueMouse(e.button.x, e.button.y, buttons);
            break;
        }
        case SDL_DROPFILE: {
            HostEvent drop;
            drop.kind = HostEvent::Kind::Drop;
            drop.path = e.drop.file != nullptr ? e.drop.file : "";
            SDL_free(e.drop.file);
            if (!drop.path.empty()) {
                queue_.push_back(drop);
            }
            break;
        }
        default:
            break;
    }
}

void SdlHost::TranslateKey(const SDL_Event& e) {
    const SDL_Keysym& k = e.key.keysym;
    const bool down = e.type == SDL_KEYDOWN;
    if (k.scancode == SDL_SCANCODE_RETURN && (down ? (k.mod & KMOD_ALT) : swallowEnter_)) {
        if (down && !e.key.repeat) {
            ToggleFullscreen();
        }
        swallowEnter_ = down;
        return;
    }
    // Desktops often keep PrintScreen for their own screenshot tool; F12,
    // which they leave alone, takes one as well.
    if (k.scancode == SDL_SCANCODE_PRINTSCREEN || k.scancode == SDL_SCANCODE_F12) {
        if (down && !e.key.repeat) {
            Screenshot();
        }
        return;
    }
    // AltGr on layouts that have it is a shift for characters, not Alt.
    if (k.scancode == SDL_SCANCODE_RALT && k.sym == SDLK_MODE) {
        altGr_ = down;
        return;
    }
    PcKey key;
    if (!PcKeyForSdlScancode(k.scancode, &key)) {
        return;
    }
    HostEvent event;
    event.kind = HostEvent::Kind::Key;
    event.key.scan = key.scan;
    event.key.extended = key.extended;
    event.key.release = !down;
    event.key.numLock = k.mod & KMOD_NUM;
    event.key.capsLock = k.mod & KMOD_CAPS;
    // A key's text, when it has any, is the event right behind it; only the
    // layout keys without Ctrl or Alt type it, the BIOS's table does the rest.
    SDL_Event next;
    SDL_PumpEvents();
    if (down && SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
        next.type == SDL_TEXTINPUT) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        const uint16_t altMask = altGr_ ? KMOD_LALT : KMOD_ALT;
        if (TypesLayoutCharacter(key) && !(k.mod & (KMOD_CTRL | altMask))) {
            const uint8_t ch = Cp437ForCodePoint(FirstCodePoint(next.text.text));
            event.key.text = ch != 0 ? KeyEvent::Text::Given : KeyEvent::Text::None;
            event.key.character = ch;
        }
    }
    const auto held = std::make_pair(key.scan, key.extended);
    const auto at = std::find(held_.begin(), held_.end(), held);
    if (down && at == held_.end()) {
        held_.push_back(held);
    } else if (!down && at != held_.end()) {
        held_.erase(at);
    }
    queue_.push_back(event);
}

void SdlHost::QueueMouse(int windowX, int windowY, uint8_t buttons) {
    buttons_ = buttons;
    // Window coordinates to the drawable's (they differ on high-density
    // displays), then out of the letterbox and down by the scale.
    int ww = kScreenWidth, wh = kScreenHeight, dw = kScreenWidth, dh = kScreenHeight;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &ww, &wh);
    }
    if (surface_ != nullptr) {
        dw = surface_->w;
        dh = surface_->h;
    }
    const int64_t px = ww > 0 ? int64_t(windowX) * dw / ww : windowX;
    const int64_t py = wh > 0 ? int64_t(windowY) * dh / wh : windowY;
    HostEvent event;
    event.kind = HostEvent::Kind::Mouse;
    view_.ToScreen(px, py, &event.mouse.x, &event.mouse.y);
    movedX_ = event.mouse.x;
    movedY_ = event.mouse.y;
    event.mouse.buttons = buttons;
    queue_.push_back(event);
}

// Keys that went down in the window come up when it loses them, or the BIOS
// would hold Alt forever after an Alt+Tab away.
void SdlHost::ReleaseHeldKeys() {
    const uint16_t mod = SDL_GetModState();
    for (const auto& [scan, extended] : held_) {
        HostEvent event;
        event.kind = HostEvent::Kind::Key;
        event.key.scan = scan;
        event.key.extended = extended;
        event.key.release = true;
        event.key.numLock = mod & KMOD_NUM;
        event.key.capsLock = mod & KMOD_CAPS;
        queue_.push_back(event);
    }
    held_.clear();
    altGr_ = false;
    swallowEnter_ = false;
}

void SdlHost::ToggleFullscreen() {
    if (window_ != nullptr) {
        SetFullscreen(!fullscreen_);
    }
}

void SdlHost::SetFullscreen(bool on) {
    // Without a window manager that knows fullscreen, SDL's request goes
    // unanswered while SDL takes the window for as large as the display.
    // There a window has no frame, so covering the display is fullscreen.
    if (X11WithoutFullscreenManager(window_)) {
        if (on) {
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            SDL_Rect bounds{};
            if (SDL_GetDisplayBounds(display, &bounds) != 0) {
                return;
            }
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        } else {
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
        SDL_RaiseWindow(window_);
    } else if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        return;
    }
    fullscreen_ = on;
    dirty_ = true;
    whole_ = true;
}

void SdlHost::Screenshot() {
    if (frame_.pixels == nullptr) {
        return;
    }
    char name[64];
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::snprintf(name, sizeof name, "orb3d-%s.png", stamp);
    struct stat st {};
    for (int n = 2; stat(name, &st) == 0 && n < 100; ++n) {
        std::snprintf(name, sizeof name, "orb3d-%s-%d.png", stamp, n);
    }
    std::string error;
    if (WritePng(name, frame_.pixels, kScreenWidth, kScreenHeight, kDefaultPalette, &error)) {
        std::fprintf(stderr, "orb3d: screenshot %s\n", name);
    } else {
        std::fprintf(stderr, "orb3d: %s\n", error.c_str());
    }
}

void SdlHost::Beep() {
    if (options_.mute) {
        return;
    }
    if (!audioTried_) {
        audioTried_ = true;
        if (AudioLikely() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = kAudioRate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 512;
            audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            if (audio_ != 0) {
                SDL_PauseAudioDevice(audio_, 0);
            }
        }
    }
    // A beep already sounding is not lengthened by more bells.
    if (audio_ == 0 || SDL_GetQueuedAudioSize(audio_) > 0) {
        return;
    }
    std::vector<int16_t> wave(size_t(kAudioRate) * kBeepMs / 1000);
    const int half = kAudioRate / kBeepHz / 2;
    for (size_t i = 0; i < wave.size(); ++i) {
        wave[i] = (int(i) / half) % 2 == 0 ? 4000 : -4000;
    }
    SDL_QueueAudio(audio_, wave.data(), uint32_t(wave.size() * sizeof(int16_t)));
}

void SdlHost::Suspend() {
    ReleaseHeldKeys();
    if (window_ != nullptr) {
        SDL_HideWindow(window_);
    }
}

void SdlHost::Resume() {
    // What was typed meanwhile was for the shell.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    if (window_ != nullptr && shown_) {
        if (!X11MapWithin(window_, kShowSeconds * 1000)) {
            // Nobody could see or close it: the end, as when it is closed.
            std::fprintf(stderr, "%s: the window was not shown again: %s\n", options_.title.c_str(),
                         NotShown().c_str());
            HostEvent quit;
            quit.kind = HostEvent::Kind::Quit;
            queue_.push_back(quit);
            return;
        }
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        dirty_ = true;
        whole_ = true;
    }
}

void SdlHost::Shutdown() {
    if (recorder_ != nullptr) {
        recorder_->Close();
        recorder_.reset();
    }
    if (audio_ != 0) {
        SDL_CloseAudioDevice(audio_);
        audio_ = 0;
    }
    if (cursor_ != nullptr) {
        SDL_FreeCursor(cursor_);
        cursor_ = nullptr;
        cursorScale_ = 0;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        xFd_ = -1;
        surface_ = nullptr;
    }
    if (SDL_WasInit(0) != 0) {
        SDL_Quit();
    }
    videoUp_ = false;
    shown_ = false;
}

}  // namespace pc
