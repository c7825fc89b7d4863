/*
 * Runs a menu tree: a bar at the root, pull-downs under it and cascades beside them.
 * menus.openMenu is the open level that input acts on, and a level's current is its highlighted
 * item; keys and presses move that highlight, and ChooseCurrent opens the item's box or posts its
 * command. Opening saves the screen under a box and CloseLevel puts it back. While the menu holds
 * the keyboard, events.savedQueue keeps the program's queue and collects the menu's commands until
 * ReleaseKeyboard restores it.
 */
#include "menus/menu_item.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "events/key_codes.h"
#include "gfx/draw.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"

namespace {

int16_t MenuWidth() {
    return regions.shellViewport.x2 - regions.shellViewport.x1;
}

// Commands chosen while the menu has the keyboard wait in events.savedQueue, which
// becomes events.theQueue again when the menu lets go.
void PostCommand(int32_t id, View* object) {
    (menus.menuActive ? events.savedQueue : events.theQueue).Post(id, MSG_COMMAND, object);
}

// Interrupts are delivered only while the program waits, so these whole-record
// copies cannot be cut by a handler posting into events.theQueue.
void TakeKeyboard() {
    // Taking it twice would copy the menu's own queue over the saved one and lose the events and
    // commands waiting there.
    if (menus.menuActive == 0) {
        menus.menuActive = 1;
        events.savedQueue = events.theQueue;
    }
}

// events.currentMessage is left alone: a key or press that closes the menu without
// being the menu's goes on to the active window as if no menu had been open.
void ReleaseKeyboard() {
    // What is left in events.theQueue from the menu's time is dropped here. Without the test, a
    // second release would bring back an old copy of the queue.
    if (menus.menuActive != 0) {
        menus.menuActive = 0;
        events.theQueue = events.savedQueue;
    }
}

bool HotkeyMatches(const MenuItem* item, uint16_t key, bool onBar) {
    if (item->hotkeyIndex == kNoHotkey) {
        return false;
    }
    const char h =
        static_cast<char>(std::toupper(static_cast<unsigned char>(item->label[item->hotkeyIndex])));
    // A key whose low byte is 0 would otherwise match the end of the label.
    if (h == '\0') {
        return false;
    }
    if (h == ' ' && key == KEY_ALT_SPACE) {
        return true;
    }
    // On the bar a letter needs Alt; in an open box the plain letter is enough, in either case, so
    // 'f' and 'F' both match an F.
    if (onBar) {
        return h >= 'A' && h <= 'Z' && key == AltLetterKeyCode(h);
    }
    return h == static_cast<char>(std::toupper(key & 0xFF));
}

// The screen an open box covers: the box, and under the system boxes, which
// are lower than a bar cell, the one row above it that the first row's
// highlight reaches.
Rect CoveredBy(const MenuItem* item) {
    Rect r = item->box;
    if (item->firstChild != nullptr) {
        r.y1 = std::min(r.y1, item->firstChild->bounds.y1);
    }
    return r;
}

}  // namespace

// Lays the item out as it joins the tree, so parents are built before their children and siblings
// in display order. With a title bar height of 16, a bar item at (0,16)-(60,32) gets its pull-down
// box at (0,32)-(60,48) with the first child; the second stretches it to 64. All coordinates are
// relative to the shell viewport.
MenuItem::MenuItem(int16_t aId, const char* text, const char* hintText, MenuItem* parentItem)
    : View(aId, text, 0, 0, 0, 0, 0, 0), hint(hintText), parent(parentItem) {
    const int16_t T = regions.titleBarHeight;
    const int16_t W = MenuWidth();
    // Measured with the '&' still in it.
    const int16_t w = static_cast<int16_t>(textwidth(text) + 5);

    if (parent == nullptr) {
        bounds.Set(0, 0, W, T);
        box.Set(0, T, W, 2 * T);
        return;
    }

    // Only items below the bar grow their parent's box; the root's box is the bar itself and keeps
    // its size.
    if (parent->parent != nullptr) {
        Rect& pbox = parent->box;
        if (parent->firstChild == nullptr) {
            pbox = parent->bounds;
            if (parent->parent->parent == nullptr) {
                pbox.Offset(0, T);  // a pull-down under a bar item
            } else {
                pbox.Offset(parent->bounds.x2 - parent->bounds.x1, 0);  // a cascade
                pbox.y1 -= 2;
            }
        } else {
            pbox.y2 += T;
        }
        if (pbox.x2 - pbox.x1 < w) {
            pbox.x2 = pbox.x1 + w;
        }
        // A wide newcomer has stretched the box, so the rows already there are stretched after it.
        if (parent->firstChild != nullptr) {
            MenuItem* c = parent->firstChild;
            do {
                if (c->bounds.x2 < pbox.x2) {
                    c->bounds.x2 = pbox.x2 - 1;
                }
                c = static_cast<MenuItem*>(c->next);
            } while (c != parent->firstChild);
        }
    }

    MenuItem* last = nullptr;
    parent->childCount++;
    if (parent->firstChild == nullptr) {
        parent->firstChild = this;
    } else {
        // The children form a ring, so the first one's prev is the last.
        last = static_cast<MenuItem*>(parent->firstChild->prev);
        last->InsertAfter(this);
    }

    const Rect& pbox = parent->box;
    // Bar items stand side by side, each starting where the last one ends; box rows fill the
    // bottom strip that was just added.
    if (parent->parent == nullptr) {
        const int16_t p = last != nullptr ? last->bounds.x2 : 0;
        bounds.Set(p, pbox.y1, p + w, pbox.y2);
    } else {
        bounds.Set(pbox.x1 + 2, static_cast<int16_t>(pbox.y2 - T + 1), pbox.x2 - 2, pbox.y2 - 1);
    }
}

// Does no layout and has no parent to join; it becomes the open level at once.
MenuItem::MenuItem(const char* text, const char* hintText)
    : View(0, text, 0, 0, 0, 0, 0, 0), hint(hintText), childCount(1) {
    menus.openMenu = this;
}

// Frees the image of a box that is still open. CloseLevel clears the pointer after its own free,
// so the block is not freed twice.
MenuItem::~MenuItem() {
    FreeBlock(savedImage);
}

void MenuItem::GainFocus() {
    const GraphicsStateSaver saved;
    SetViewport(regions.shellViewport);
    FillRectMode(bounds, menus.menuSelectedFillColour, 0);
    // Set before Draw, which picks the selected text colour by comparing the item with its
    // parent's current. LoseFocus clears it before Draw for the same reason.
    parent->current = this;
    ShowHint(hint);
    Draw();
}

void MenuItem::LoseFocus() {
    const GraphicsStateSaver saved;
    SetViewport(regions.shellViewport);
    FillRectMode(bounds, menus.menuFillColour, 0);
    parent->current = nullptr;
    Draw();
}

void MenuItem::Draw() {
    const GraphicsStateSaver saved;
    SetViewport(regions.shellViewport);
    const int16_t x = bounds.x1 + 5;
    const int16_t y = bounds.y1;
    moveto(x, y);
    CursorHidden hidden;
    if (flags & kViewDisabled) {
        setcolor(menus.menuDisabledTextColour);
        outtext(label);
        return;
    }
    const bool selected = parent != nullptr && parent->current == this;
    setcolor(selected ? menus.menuSelectedTextColour : menus.menuTextColour);
    outtext(label);
    DrawHotkeyUnderline(label, hotkeyIndex, x, y);
}

int16_t MenuItem::HandleKey(uint16_t key) {
    switch (key) {
        case KEY_ESC:
            // With no keyboard to give back, Esc is left to others; otherwise it closes one level
            // at a time.
            if (menus.menuActive == 0) {
                return 0;
            }
            CloseLevel(menus.openMenu);
            return 1;
        case KEY_ENTER:
            if (menus.openMenu->current == nullptr) {
                return 0;
            }
            ChooseCurrent();
            return 1;
        case KEY_UP:
            if (menus.openMenu->parent == nullptr) {
                return 0;
            }
            MoveFocus(menus.openMenu->current, NeighbourOf(0));
            return 1;
        case KEY_DOWN:
            if (menus.openMenu->parent == nullptr) {
                // On the bar, Down does what Enter does and opens the highlighted item; with
                // nothing highlighted the key is not used.
                return HandleKey(KEY_ENTER);
            }
            MoveFocus(menus.openMenu->current, NeighbourOf(1));
            return 1;
        case KEY_LEFT:
            return SwitchTopMenu(this, 0);
        case KEY_RIGHT:
            return SwitchTopMenu(this, 1);
        default: {
            const int16_t matched = MatchKey(this, key);
            if (matched == 0) {
                // A key that means nothing to the menu closes it, and the 0 returned tells the
                // caller that the key was not used.
                CloseAll();
            }
            return matched;
        }
    }
}

int16_t MenuItem::HandleMessage(Message* message) {
    if (message->code == MSG_KEY) {
        return HandleKey(events.lastKey);
    }
    if (message->code != MSG_MOUSE_DOWN) {
        return 0;
    }
    if (input.theMouse != nullptr) {
        input.theMouse->GetPosition();
    }
    int16_t x = input.mouseX;
    int16_t y = input.mouseY;
    if (!regions.shellViewport.AsRect().ToLocal(x, y)) {
        return 0;
    }
    // Open boxes that do not hold the point close on the way up.
    MenuItem* level = menus.openMenu;
    MenuItem* found = nullptr;
    for (;;) {
        // savedImage is set only once a box has been drawn, so a level without one cannot be hit
        // and is closed. CloseLevel moves openMenu up to the parent.
        if (level->savedImage != nullptr && level->box.Contains(x, y)) {
            found = static_cast<MenuItem*>(level->firstChild->FindAtPoint(x, y, true));
        } else {
            CloseLevel(level);
        }
        if (found != nullptr || level->parent == nullptr) {
            break;
        }
        level = level->parent;
    }
    if (found == nullptr) {
        return 0;
    }
    // A press on the highlighted item chooses it; on another it only moves the highlight. Pressing
    // the bar item of an open pull-down closes the box above, then opens it again here.
    if (found == menus.openMenu->current) {
        ChooseCurrent();
    } else {
        MoveFocus(menus.openMenu->current, found);
        TakeKeyboard();
    }
    return 1;
}

void MenuItem::ChooseCurrent() {
    MenuItem* item = menus.openMenu->current;
    if (item == nullptr || (item->flags & kViewDisabled)) {
        return;
    }
    if (!item->HasChildren()) {
        // A bar item without children posts no command: it becomes the open level without a box.
        if (menus.openMenu->parent == nullptr) {
            menus.openMenu = item;
            if (item->current != nullptr) {
                item->current->GainFocus();
            }
            return;
        }
        // Posted while the menu may still hold the keyboard, the command goes to savedQueue, which
        // CloseAll then makes the live queue.
        PostCommand(item->id, item);
        CloseAll();
        return;
    }
    menus.openMenu = item;
    const Rect b = CoveredBy(item);
    item->imageSize = ImageSizeFor(b);
    item->savedImage = AllocOrDie(static_cast<uint32_t>(item->imageSize));
    {
        const GraphicsStateSaver saved;
        SetViewport(regions.shellViewport);
        CursorHidden hidden;
        // The image must be taken before DrawBox paints, or closing would put the box itself back
        // on the screen.
        getimage(b.x1, b.y1, b.x2, b.y2, item->savedImage);
    }
    DrawBox(item);
    MenuItem* c = item->firstChild;
    do {
        if ((c->flags & kViewHidden) == 0) {
            c->Draw();
        }
        c = static_cast<MenuItem*>(c->next);
    } while (c != item->firstChild);
    // A reopened box highlights the row it closed on.
    if (item->current != nullptr) {
        item->current->GainFocus();
    }
}

int16_t MenuItem::CloseLevel(MenuItem* level) {
    // The root does not close: it loses its highlight, shows its own hint and gives the keyboard
    // back. The 0 says that no level was closed.
    if (level->parent == nullptr) {
        if (level->current != nullptr) {
            level->current->LoseFocus();
        }
        ShowHint(level->hint);
        ReleaseKeyboard();
        return 0;
    }
    if (level->savedImage != nullptr) {
        {
            const GraphicsStateSaver saved;
            SetViewport(regions.shellViewport);
            CursorHidden hidden;
            // Worked out as in ChooseCurrent, so the image returns to the corner it was taken
            // from. The level's current stays set for the next opening.
            const Rect covered = CoveredBy(level);
            putimage(covered.x1, covered.y1, level->savedImage, COPY_PUT);
        }
        FreeBlock(level->savedImage);
        level->savedImage = nullptr;
    }
    menus.openMenu = level->parent;
    ShowHint(menus.openMenu->hint);
    return 1;
}

void MenuItem::CloseAll() {
    // Innermost first, because each saved image holds the part of the outer boxes that it lay
    // over.
    while (menus.openMenu->parent != nullptr) {
        CloseLevel(menus.openMenu);
    }
    if (menus.openMenu->current != nullptr) {
        menus.openMenu->current->LoseFocus();
        // The highlight showed its own hint; the bar at rest shows the root's.
        ShowHint(menus.openMenu->hint);
    }
    ReleaseKeyboard();
}

void MenuItem::OpenDownTo(MenuItem* item) {
    std::vector<MenuItem*> path;
    for (MenuItem* level = item; level->parent != nullptr; level = level->parent) {
        path.push_back(level);
    }
    // The open boxes close, but the menu keeps the keyboard: letting it go
    // would put back the queue it took, with this very key in it.
    while (menus.openMenu->parent != nullptr) {
        CloseLevel(menus.openMenu);
    }
    // The path was gathered from the item upwards, so it is walked backwards from the bar. Each
    // ChooseCurrent opens the level in which the next step moves the highlight; a box row without
    // children at the end posts its command and closes the menu.
    for (auto level = path.rbegin(); level != path.rend(); ++level) {
        menus.openMenu->MoveFocus(menus.openMenu->current, *level);
        TakeKeyboard();
        ChooseCurrent();
    }
}

MenuItem* MenuItem::NeighbourOf(int16_t direction) {
    View* start = menus.openMenu->current;
    if (start == nullptr) {
        if (menus.openMenu->firstChild == nullptr) {
            return nullptr;
        }
        // With nothing highlighted the walk starts from the last child, so that a step down lands
        // on the first.
        start = menus.openMenu->firstChild->prev;
    }
    // Disabled items are stepped on; hidden ones (the window box while no
    // window exists) are passed over.
    View* next = start->Step(direction, true);
    // Stops on coming back to the start, or a level whose other items are all hidden would loop
    // for good.
    while ((next->flags & kViewHidden) != 0 && next != start) {
        next = next->Step(direction, true);
    }
    return static_cast<MenuItem*>(next);
}

int16_t MenuItem::SwitchTopMenu(MenuItem* receiver, int16_t direction) {
    if (menus.openMenu->parent != nullptr && menus.openMenu->parent->parent == nullptr) {
        // Closed first, because NeighbourOf works on the open level, which has to be the bar
        // again. The neighbour is then opened too, whereas from a bar with no box open only the
        // highlight moves.
        CloseLevel(menus.openMenu);
        MenuItem* t = NeighbourOf(direction);
        receiver->MoveFocus(menus.openMenu->current, t);
        ChooseCurrent();
        return 1;
    }
    if (menus.openMenu->parent == nullptr && menus.openMenu->current != nullptr) {
        MenuItem* t = NeighbourOf(direction);
        receiver->MoveFocus(menus.openMenu->current, t);
        return 1;
    }
    return 0;
}

int16_t MenuItem::MatchKey(MenuItem* receiver, uint16_t key) {
    MenuItem* first = menus.openMenu->firstChild;
    if (first != nullptr) {
        const bool onBar = menus.openMenu->parent == nullptr;
        // From the second child round to the first: with a shared letter the
        // later child wins over the first one.
        MenuItem* c = static_cast<MenuItem*>(first->next);
        for (;;) {
            if (HotkeyMatches(c, key, onBar)) {
                receiver->MoveFocus(menus.openMenu->current, c);
                if (menus.openMenu->current != nullptr) {
                    // The keyboard is taken before choosing: a command closes the menu and lets
                    // the keyboard go, and taking it afterwards would leave the menu active with
                    // no box open.
                    TakeKeyboard();
                    ChooseCurrent();
                }
                return 1;
            }
            if (c == first) {
                break;
            }
            c = static_cast<MenuItem*>(c->next);
        }
    }
    for (int16_t j = 0; j < menus.acceleratorCount; ++j) {
        if (key == menus.acceleratorKeys[j]) {
            // Any flag on the item, disabled or hidden alike, holds the command back, but the key
            // is still used up and the menu closes.
            if (menus.acceleratorItems[j]->flags == 0) {
                PostCommand(menus.acceleratorIds[j], nullptr);
            }
            CloseAll();
            return 1;
        }
    }
    return 0;
}

void MenuItem::DrawBox(MenuItem* item) {
    const GraphicsStateSaver saved;
    SetViewport(regions.shellViewport);
    FillRect(item->box, menus.menuFillColour);
    setcolor(BLACK);
    // The bar, which has no parent, is filled but gets no frame.
    if (item->parent != nullptr) {
        DrawFrame(item->box);
    }
}

void MenuItem::ShowHint(const char* text) {
    const GraphicsStateSaver saved;
    SetViewport(regions.shellViewport);
    // Clears the whole line first, so that a shorter hint leaves nothing of a longer one behind.
    FillRect(regions.hintRect, menus.hintFillColour);
    moveto(regions.hintRect.x1 + 10, regions.hintRect.y1);
    setcolor(menus.hintTextColour);
    CursorHidden hidden;
    outtext(text);
}

// Positions are not relative to the parent, so the whole subtree has to move along. Call it only
// while the item's boxes are closed: CloseLevel puts a saved image back where the box is now, not
// where it was opened.
void MenuItem::MoveBy(MenuItem* item, int16_t dx, int16_t dy) {
    item->bounds.Offset(dx, dy);
    if (!item->HasChildren()) {
        return;
    }
    item->box.Offset(dx, dy);
    MenuItem* c = item->firstChild;
    do {
        MoveBy(c, dx, dy);
        c = static_cast<MenuItem*>(c->next);
    } while (c != item->firstChild);
}
