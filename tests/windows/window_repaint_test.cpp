// The window manager against a plain implementation, in this file, of the
// same operations as they are specified, which paints each step at once and
// repaints below a window by drawing every marked window whole in passes
// over the window list: a random session of up to 40 windows must give the
// same screen after every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "window_fixture.h"
#include "windows/window.h"

namespace {

// Lines from the client's first row and column, which the title bar's lower
// edge and the frame share: redrawing the decor alone cuts into them, so the
// screen is not what Draw would paint there, as with the graph window's
// picture.
class PictureWindow : public Window {
  public:
    PictureWindow(int16_t aId, uint8_t aStyle, const Rect& r)
        : Window(aId, "Picture", aStyle, 0, r.x1, r.y1, static_cast<int16_t>(r.x2 - r.x1),
                 static_cast<int16_t>(r.y2 - r.y1)) {}

    void PaintClient() override {
        Window::PaintClient();
        const int w = clientViewport.x2 - clientViewport.x1;
        const int h = clientViewport.y2 - clientViewport.y1 - regions.titleBarHeight;
        setcolor(id % 14 + 1);
        line(0, 0, w, 0);
        line(0, 0, 0, h);
        line(0, 0, w, h);
        line(w / 3, 0, w / 2, h);
    }
};

// The operations as specified, painting at once.
namespace plain {

bool OnScreen(const Window* q) {
    return q->showState == kWindowShown;
}

bool Holds(WindowNodeRange list, const Window* w) {
    for (Window* q : list) {
        if (q == w) {
            return true;
        }
    }
    return false;
}

void Deactivate() {
    if (desktop.activeWindow != nullptr) {
        Window* previous = desktop.activeWindow;
        desktop.activeWindow = nullptr;
        previous->DrawDecor();
    }
}

void PutImage(const Rect& at, void*& image) {
    SetViewport(regions.desktopViewport);
    {
        CursorHidden hidden;
        putimage(at.x1, at.y1, image, COPY_PUT);
    }
    FreeBlock(image);
    image = nullptr;
}

// Marks the windows on the screen that w lay on and every window on the
// screen above a marked one, then draws the marked ones whole, in passes over
// the list, each once every marked window below it is drawn.
void RepaintBelow(Window* w) {
    std::set<const Window*> marked;
    for (bool grew = true; grew;) {
        grew = false;
        for (Window* q : OpenWindows()) {
            if (q == w || !OnScreen(q) || marked.count(q) != 0) {
                continue;
            }
            bool reached = Holds(CoveredBy(q), w);
            for (Window* b : Covers(q)) {
                reached = reached || marked.count(b) != 0;
            }
            if (reached) {
                marked.insert(q);
                grew = true;
            }
        }
    }
    std::set<const Window*> drawn;
    // Whether every marked window below q, through covers, is drawn.
    auto belowDrawn = [&](const Window* q) {
        std::set<const Window*> seen;
        std::function<bool(const Window*)> walk = [&](const Window* a) {
            for (Window* b : Covers(a)) {
                if (seen.insert(b).second &&
                    ((marked.count(b) != 0 && drawn.count(b) == 0) || !walk(b))) {
                    return false;
                }
            }
            return true;
        };
        return walk(q);
    };
    for (bool drew = true; drew;) {
        drew = false;
        for (Window* q : OpenWindows()) {
            if (marked.count(q) != 0 && drawn.count(q) == 0 && belowDrawn(q)) {
                q->Draw();
                drawn.insert(q);
                drew = true;
            }
        }
    }
}

void RestoreUnder(Window* w) {
    SetViewport(regions.desktopViewport);
    if (w->IsRepaintMode() && w->covers != nullptr) {
        FillRect(w->bounds, WHITE);
        RepaintBelow(w);
    } else if (w->savedUnder != nullptr) {
        PutImage(w->bounds, w->savedUnder);
    } else {
        FillRect(w->bounds, WHITE);
    }
}

void RestoreSelf(Window* w) {
    if (w->IsRepaintMode()) {
        w->Draw();
    } else if (w->savedSelf != nullptr) {
        PutImage(w->bounds, w->savedSelf);
    }
}

void TakeOff(Window* w) {
    if (w->showState != kWindowShown) {
        return;
    }
    for (Window* a : CoveredBy(w)) {
        TakeOff(a);
    }
    w->SaveSelf();
    RestoreUnder(w);
    w->showState = kWindowTakenOff;
}

void PutBack(Window* w) {
    if (w->showState != kWindowTakenOff) {
        return;
    }
    if (w->covers != nullptr) {
        w->SaveUnder();
    }
    RestoreSelf(w);
    w->showState = kWindowShown;
    for (Window* a : CoveredBy(w)) {
        PutBack(a);
    }
}

void Open(Window* w) {
    Deactivate();
    Window** tail = &desktop.windowList;
    while (*tail != nullptr) {
        tail = &(*tail)->nextWindow;
    }
    *tail = w;
    if (ImageSizeFor(w->bounds) == kImageTooBig) {
        w->style |= kWindowRepaintMode;
    }
    w->ComputeCovering();
    if (w->covers != nullptr) {
        w->SaveUnder();
    }
    w->showState = kWindowShown;
    desktop.activeWindow = w;
    w->Draw();
}

void Activate(Window* w) {
    if (w == desktop.activeWindow) {
        return;
    }
    Deactivate();
    desktop.activeWindow = w;
    if (w->coveredBy != nullptr) {
        TakeOff(w);
        for (Window* a : CoveredBy(w)) {
            PutBack(a);
        }
        w->SaveUnder();
        RestoreSelf(w);
        w->Forget();
        w->ComputeCovering();
    }
    w->showState = kWindowShown;
    w->DrawDecor();
}

void Close(Window* w) {
    if (w->coveredBy == nullptr) {
        RestoreUnder(w);
    } else {
        TakeOff(w);
        for (Window* a : CoveredBy(w)) {
            PutBack(a);
        }
        w->showState = kWindowRemoved;
    }
    w->Forget();
    Window** link = &desktop.windowList;
    while (*link != w) {
        link = &(*link)->nextWindow;
    }
    *link = w->nextWindow;
    w->nextWindow = nullptr;
    for (void** image : {&w->savedUnder, &w->savedSelf}) {
        if (*image != nullptr) {
            FreeBlock(*image);
            *image = nullptr;
        }
    }
    Window* successor = desktop.windowList;
    while (successor != nullptr && successor->coveredBy != nullptr &&
           successor->nextWindow != nullptr) {
        successor = successor->nextWindow;
    }
    desktop.activeWindow = nullptr;
    if (successor != nullptr && successor->coveredBy == nullptr) {
        desktop.activeWindow = successor;
        successor->showState = kWindowShown;
        successor->DrawDecor();
    }
}

}  // namespace plain

class WindowRepaintTest : public WindowTest {
  protected:
    // The screen after each step of a random session, hashed, through the
    // window manager or through the plain operations.
    std::vector<size_t> Session(unsigned seed, bool plainly, std::vector<std::string>& steps) {
        std::mt19937 random(seed);
        auto pick = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };
        // Corners on a grid of 20 pixels, so that windows often share an edge.
        auto place = [&]() {
            if (pick(8) == 0) {
                return R(10, 10, kDw - 10, kDh - 10);
            }
            const auto x = static_cast<int16_t>(20 * pick(28));
            const auto y = static_cast<int16_t>(20 * pick(17));
            return R(x, y, static_cast<int16_t>(x + 100 + 20 * pick(15)),
                     static_cast<int16_t>(y + 80 + 20 * pick(10)));
        };
        std::vector<Window*> open;
        std::vector<size_t> screens;
        steps.clear();
        int16_t nextId = 1;
        for (int step = 0; step < 250; ++step) {
            const int choice = pick(10);
            std::string what;
            if (open.size() < 3 || (choice < 3 && open.size() < 40)) {
                // A third save their images, the rest repaint.
                const uint8_t style = pick(3) == 0 ? 0 : kWindowRepaintMode;
                auto* w = new PictureWindow(nextId++, style, place());
                what = "open " + std::to_string(w->id);
                plainly ? plain::Open(w) : w->Open();
                open.push_back(w);
            } else if (choice < 6) {
                Window* w = open[size_t(pick(int(open.size())))];
                what = "activate " + std::to_string(w->id);
                plainly ? plain::Activate(w) : w->Activate();
            } else if (choice < 8) {
                const size_t i = size_t(pick(int(open.size())));
                Window* w = open[i];
                what = "close " + std::to_string(w->id);
                if (plainly) {
                    plain::Activate(w);
                    plain::Close(w);
                } else {
                    w->Activate();
                }
                delete w;
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                // A move or a size: the window closed, given its new place,
                // opened again.
                Window* w = open[size_t(pick(int(open.size())))];
                what = "move " + std::to_string(w->id);
                plainly ? plain::Activate(w) : w->Activate();
                plainly ? plain::Close(w) : w->Close();
                w->bounds = place();
                w->Layout();
                plainly ? plain::Open(w) : w->Open();
            }
            events.theQueue.Clear();
            steps.push_back(what);
            screens.push_back(Hash(Screen()));
        }
        return screens;
    }

    static size_t Hash(const std::vector<uint8_t>& pixels) {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size()));
    }
};

TEST_F(WindowRepaintTest, ARandomSessionShowsTheScreensOfThePlainOperations) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::vector<std::string> steps;
        const std::vector<size_t> managed = Session(seed, false, steps);
        Restart();
        const std::vector<size_t> plainly = Session(seed, true, steps);
        Restart();
        for (size_t i = 0; i < managed.size(); ++i) {
            if (managed[i] != plainly[i]) {
                ADD_FAILURE() << "seed " << seed << ": the screens part at step " << i << ", "
                              << steps[i];
                break;
            }
        }
    }
}

}  // namespace
