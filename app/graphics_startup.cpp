/*
 * Enters graphics mode and derives the screen regions, both at start-up and again after the DOS
 * shell. It also holds the hook that cleans up on a fatal exit, which StartGraphics itself relies
 * on when no graphics mode can be set.
 */
#include "app/graphics_startup.h"

#include <cstdio>

#include "app/application.h"
#include "app/interrupt_handlers.h"
#include "app/session_state.h"
#include "gfx/mouse_cursor.h"
#include "pc/dos.h"
#include "pc/graphics.h"

namespace {

// Width of the light grey border that stays visible around the white desktop.
constexpr int16_t kShellInset = 5;

}  // namespace

void StartGraphics() {
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    const int result = graphresult();
    if (result != grOk) {
        char text[160];
        std::snprintf(text, sizeof text, "Graphics error: %s\n", grapherrormsg(result));
        pc::DosPrint(text);
        pc::DosPrint("Press any key to halt:");
        pc::DosGetch();
        FatalExit("graphics error exit");
    }
    regions.screenViewport =
        ViewportRec{0, 0, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy()), 1};
    setusercharsize(10, 10, 10, 10);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    // Without the font file the default font stays; that is no error here.
    graphresult();
    SetViewport(regions.screenViewport);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    {
        // The block limits the hiding to this one fill. After the DOS shell a mouse object already
        // exists here.
        CursorHidden hidden;
        bar(0, 0, regions.screenViewport.x2, regions.screenViewport.y2);
    }
    regions.titleBarHeight = 20;
    // A 640 by 480 screen gives 0 to 639 and 0 to 479, and the shell viewport becomes 5 to 634 and
    // 5 to 474.
    regions.shellViewport = regions.screenViewport;
    regions.shellViewport.x1 = static_cast<int16_t>(regions.shellViewport.x1 + kShellInset);
    regions.shellViewport.y1 = static_cast<int16_t>(regions.shellViewport.y1 + kShellInset);
    regions.shellViewport.x2 = static_cast<int16_t>(regions.shellViewport.x2 - kShellInset);
    regions.shellViewport.y2 = static_cast<int16_t>(regions.shellViewport.y2 - kShellInset);
}

void GiveBackForFatalExit() {
    // Done even when there is no application. The destructor unhooks again, which changes nothing,
    // because Unhook skips vectors that are no longer ours.
    UnhookInterrupts();
    if (session.theApp != nullptr) {
        delete session.theApp;
        session.theApp = nullptr;
    }
}
