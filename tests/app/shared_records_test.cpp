// Every shared record's Reset gives every field its start value: each field
// is dirtied, and after Reset the record reads as a newly made one.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/interrupt_handlers.h"
#include "app/session_state.h"
#include "controls/blink_state.h"
#include "events/menu_state.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "pc/graphics.h"
#include "windows/window.h"

namespace {

using Fields = std::vector<intptr_t>;

// A pointer no field holds at its start; it is never followed.
template <typename T>
T* Fake() {
    // Static storage gives an address that is never null and stays the same for each T, so a
    // dirtied pointer always differs from a null one.
    static unsigned char place[64];
    return reinterpret_cast<T*>(place);
}

// Takes the plain numbers of every width, widened to intptr_t. The overloads below build on it and
// on each other, so each must stand after the ones it calls.
void Add(Fields& out, intptr_t value) {
    out.push_back(value);
}
// Compares addresses only; what the pointer leads to is not looked at.
template <typename T>
void Add(Fields& out, T* pointer) {
    out.push_back(reinterpret_cast<intptr_t>(pointer));
}
// Function pointers only as set or not.
template <typename R, typename... A>
void Add(Fields& out, R (*function)(A...)) {
    // For a function pointer this overload wins over the T* one as the more specialised. Since the
    // entry is just 0 or 1, a hook counts as dirtied only if its start value is null.
    out.push_back(function != nullptr ? 1 : 0);
}
void Add(Fields& out, const Message& m) {
    Add(out, m.id);
    Add(out, m.code);
    Add(out, m.object);
}
// Walks the slots as they lie in the array, not from head to tail, so a message left behind in a
// slot outside the pending range counts as a difference too.
void Add(Fields& out, const MessageQueue& q) {
    for (const Message& m : q.slots) {
        Add(out, m);
    }
    Add(out, q.newest);
    Add(out, q.head);
    Add(out, q.tail);
}
void Add(Fields& out, const ViewportRec& v) {
    // A braced list in a range-for needs elements of a single type, so a field of another type
    // takes a list or an Add of its own.
    for (intptr_t x : {v.x1, v.y1, v.x2, v.y2, v.clip}) {
        Add(out, x);
    }
}
void Add(Fields& out, const Rect& r) {
    for (intptr_t x : {r.x1, r.y1, r.x2, r.y2}) {
        Add(out, x);
    }
}

void Dirty(Message& m) {
    m = Message{7, 77, Fake<View>()};
}
void Dirty(MessageQueue& q) {
    for (Message& m : q.slots) {
        Dirty(m);
    }
    // These need only differ from the start values. They do not describe a usable queue, and
    // nothing may be posted or fetched before Reset.
    q.newest = 5;
    q.head = 6;
    q.tail = 7;
}
void Dirty(ViewportRec& v) {
    v = ViewportRec{1, 2, 3, 4, 5};
}
void Dirty(Rect& r) {
    r = Rect{1, 2, 3, 4};
}

// None of these five functions is called here; they give the hook and vector fields a non-null
// address with the right signature.
void Hook() {}
void ShowHint(const char*) {}
const char* MenuHint() {
    return "";
}
void PlaceBox(const Window*) {}
void Handler(pc::Registers&) {}

// Each record has an Of that lists its fields and a Dirty that changes them. A new field belongs
// in both: listed only in Of, it fails as not dirtied; left out of Of, it goes unchecked whatever
// Dirty does.
Fields Of(const EventState& s) {
    Fields f;
    Add(f, s.theQueue);
    Add(f, s.savedQueue);
    Add(f, s.currentMessage);
    Add(f, s.lastKey);
    Add(f, s.fatalExitHook);
    return f;
}
void Dirty(EventState& s) {
    Dirty(s.theQueue);
    Dirty(s.savedQueue);
    Dirty(s.currentMessage);
    s.lastKey = 0x1C0D;
    s.fatalExitHook = Hook;
}

Fields Of(const MenuState& s) {
    Fields f;
    Add(f, s.openMenu);
    Add(f, s.menuActive);
    for (int i = 0; i < kMaxAccelerators; ++i) {
        Add(f, s.acceleratorKeys[i]);
        Add(f, s.acceleratorIds[i]);
        Add(f, s.acceleratorItems[i]);
    }
    Add(f, s.acceleratorCount);
    for (intptr_t c :
         {s.menuTextColour, s.menuSelectedTextColour, s.menuDisabledTextColour,
          s.menuSelectedFillColour, s.menuFillColour, s.hintFillColour, s.hintTextColour}) {
        Add(f, c);
    }
    return f;
}
void Dirty(MenuState& s) {
    s.openMenu = Fake<MenuItem>();
    s.menuActive = 1;
    for (int i = 0; i < kMaxAccelerators; ++i) {
        s.acceleratorKeys[i] = 1;
        s.acceleratorIds[i] = 1;
        s.acceleratorItems[i] = Fake<MenuItem>();
    }
    s.acceleratorCount = 3;
    // The list holds addresses, because a loop over the values would colour copies. YELLOW serves
    // only as long as none of these fields starts with it.
    for (uint8_t* c :
         {&s.menuTextColour, &s.menuSelectedTextColour, &s.menuDisabledTextColour,
          &s.menuSelectedFillColour, &s.menuFillColour, &s.hintFillColour, &s.hintTextColour}) {
        *c = YELLOW;
    }
}

// The position in the list is what a failure reports. Three viewports of five entries fill 0 to
// 14, so field 15 is titleBarHeight and 16 to 19 are hintRect.
Fields Of(const ScreenRegions& s) {
    Fields f;
    Add(f, s.screenViewport);
    Add(f, s.shellViewport);
    Add(f, s.desktopViewport);
    Add(f, s.titleBarHeight);
    Add(f, s.hintRect);
    return f;
}
void Dirty(ScreenRegions& s) {
    Dirty(s.screenViewport);
    Dirty(s.shellViewport);
    Dirty(s.desktopViewport);
    s.titleBarHeight = 9;
    Dirty(s.hintRect);
}

Fields Of(const InputState& s) {
    Fields f;
    Add(f, s.theMouse);
    for (intptr_t v : {s.mouseX, s.mouseY, s.clickX, s.clickY}) {
        Add(f, v);
    }
    return f;
}
void Dirty(InputState& s) {
    s.theMouse = Fake<MouseCursor>();
    s.mouseX = s.mouseY = s.clickX = s.clickY = 3;
}

Fields Of(const DesktopState& s) {
    Fields f;
    Add(f, s.windowList);
    Add(f, s.activeWindow);
    Add(f, s.cycleWindow);
    for (intptr_t v : {s.dragMode, s.activeTitleFillColour, s.inactiveTitleFillColour,
                       s.activeTitleTextColour, s.inactiveTitleTextColour}) {
        Add(f, v);
    }
    Add(f, s.dragAnchorX);
    Add(f, s.dragAnchorY);
    Add(f, s.hooks.showHint);
    Add(f, s.hooks.menuHint);
    Add(f, s.hooks.placeSystemBox);
    // The pending paints are seen only through Idle(), as one entry.
    Add(f, s.paints.Idle());
    return f;
}
void Dirty(DesktopState& s) {
    s.windowList = s.activeWindow = s.cycleWindow = Fake<Window>();
    s.dragMode = kDragSizing;
    s.activeTitleFillColour = s.inactiveTitleFillColour = YELLOW;
    s.activeTitleTextColour = s.inactiveTitleTextColour = YELLOW;
    s.dragAnchorX = s.dragAnchorY = 3;
    s.hooks = WindowHooks{ShowHint, MenuHint, PlaceBox};
    // Begin and one desktop rectangle are there to make Idle() answer otherwise than in a new
    // record.
    s.paints.Begin();
    s.paints.Desktop(Rect{1, 2, 3, 4});
}

Fields Of(const InterruptState& s) {
    Fields f;
    for (intptr_t v : {s.noMouse, s.timerBusy, s.keyboardBusy, s.mouseBusy, s.criticalBusy}) {
        Add(f, v);
    }
    for (intptr_t v : {s.mouseIrqVector, s.tickCount, s.slowTickCount, s.tickLimit, s.slowTickLimit,
                       s.lastCriticalError}) {
        Add(f, v);
    }
    for (pc::InterruptHandler h :
         {s.savedTimerVector, s.savedKeyboardVector, s.savedMouseVector, s.savedCriticalVector}) {
        Add(f, h);
    }
    return f;
}
void Dirty(InterruptState& s) {
    s.noMouse = s.timerBusy = s.keyboardBusy = s.mouseBusy = s.criticalBusy = 1;
    s.mouseIrqVector = pc::kCom1Vector;
    s.tickCount = s.slowTickCount = s.tickLimit = s.slowTickLimit = s.lastCriticalError = 3;
    s.savedTimerVector = s.savedKeyboardVector = s.savedMouseVector = s.savedCriticalVector =
        Handler;
}

Fields Of(const SessionState& s) {
    Fields f;
    Add(f, s.theApp);
    // Every char is an entry, not the text as a string, so leftovers behind the first NUL count as
    // well.
    for (char c : s.messageText) {
        Add(f, c);
    }
    Add(f, s.desktopMenuBox);
    Add(f, s.windowMenuBox);
    for (int i = 0; i < kSystemMenuSize; ++i) {
        Add(f, s.desktopMenuItems[i]);
        Add(f, s.windowMenuItems[i]);
    }
    return f;
}
void Dirty(SessionState& s) {
    s.theApp = Fake<Application>();
    // Fills the array to its end without a NUL; until Reset it must not be read as a string.
    for (char& c : s.messageText) {
        c = 'x';
    }
    s.desktopMenuBox = s.windowMenuBox = Fake<PopupMenu>();
    for (int i = 0; i < kSystemMenuSize; ++i) {
        s.desktopMenuItems[i] = s.windowMenuItems[i] = Fake<MenuItem>();
    }
}

Fields Of(const BlinkState& s) {
    // With braces these are two entries; parentheses would mean a count and a value.
    return Fields{s.caretPhase, s.thumbMarkPhase};
}
void Dirty(BlinkState& s) {
    s.caretPhase = s.thumbMarkPhase = 1;
}

// Hides the record's type behind functions, so that records of different types fit in one array
// and one loop tests them all.
struct Row {
    std::string name;
    Fields start;  // of a newly made record
    std::function<void()> dirty;
    std::function<void()> reset;
    std::function<Fields()> now;
};

template <typename R>
Row RowFor(const char* name, R& record) {
    // The start values come from a fresh R(), not from the shared record, so it does not matter
    // what ran before. The lambdas hold the record by reference, and it must outlive the Row.
    return Row{name, Of(R()), [&record] { Dirty(record); }, [&record] { record.Reset(); },
               [&record] { return Of(record); }};
}

class SharedRecords : public FreshToolkit {};

TEST_F(SharedRecords, ResetGivesEveryFieldItsStartValue) {
    // A new shared record needs its Of, its Dirty and a line here.
    const Row rows[] = {
        RowFor("events", events),   RowFor("menus", menus),     RowFor("regions", regions),
        RowFor("input", input),     RowFor("desktop", desktop), RowFor("interrupts", interrupts),
        RowFor("session", session), RowFor("blink", blink),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.dirty();
        const Fields dirty = row.now();
        // Stops before the loop, which indexes both lists with one i.
        ASSERT_EQ(dirty.size(), row.start.size());
        for (size_t i = 0; i < dirty.size(); ++i) {
            // Without this check, a field that Dirty missed would let a Reset that forgets it pass
            // unnoticed.
            EXPECT_NE(dirty[i], row.start[i]) << "field " << i << " is not dirtied";
        }
        row.reset();
        EXPECT_EQ(row.now(), row.start);
    }
}

}  // namespace
