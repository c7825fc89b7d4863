/*
 * Checks menu layout and menu behaviour by building small item trees and comparing rectangles,
 * state, queued messages and screen pixels. The first fixture makes items and looks at their
 * geometry; the second derives from it, adds a bar that is already open, and feeds keys and
 * presses to whatever menus.openMenu points at. That pointer moves as boxes open and close, so the
 * meaning of a key depends on the keys sent before it. The state sits in the globals menus,
 * events, input and regions. Some looks are checked by drawing the expected picture over the same
 * place and comparing the pixels.
 */
#include "menus/menu_item.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "events/key_codes.h"
#include "fresh_toolkit.h"
#include "gfx/mouse_cursor.h"
#include "gfx/program_screen.h"
#include "gfx/viewport.h"
#include "menus/popup_menu.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "queue_drain.h"

namespace {

// Row height the expected rectangles are built on: the title takes y 0 to 20, the bar 20 to 40,
// and a pull-down starts at 40.
constexpr int16_t T = 20;

// Expected cell width: the label measured as written, ampersand included, plus five pixels. The
// graphics screen must be up, because textwidth measures in the current font.
int16_t Width(const char* text) {
    return static_cast<int16_t>(textwidth(text) + 5);
}

// Returns a copy, so that the picture can still be compared after later drawing has changed the
// buffer.
std::vector<uint8_t> Screen() {
    const uint8_t* p = pc::TheVga().Pixels();
    return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
}

// Pixels of a colour inside a regions.shellViewport-relative rectangle.
int CountIn(const Rect& r, uint8_t colour) {
    const uint8_t* p = pc::TheVga().Pixels();
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            // The comparison gives 0 or 1, so a match adds one. Both edges of the rectangle belong
            // to it: {1, 1, 19, 19} covers 19 x 19 = 361 pixels.
            n += p[(y + regions.shellViewport.y1) * pc::kScreenWidth + x +
                   regions.shellViewport.x1] == colour;
        }
    }
    return n;
}

// Owns the items, while the tree links them by raw pointers. They are held through unique_ptr, so
// a pointer returned by Make stays good when the vector grows.
class MenuLayout : public FreshToolkit {
  protected:
    // The screen comes up before an item is made, since the layout depends on measured label
    // widths.
    void SetUp() override { StartProgramScreen(); }
    void TearDown() override { closegraph(); }

    // Siblings are laid out in the order of the calls, so a parent has to be made before its
    // children. A null parent makes a root.
    MenuItem* Make(int16_t id, const char* label, MenuItem* parent) {
        items.push_back(std::make_unique<MenuItem>(id, label, "", parent));
        return items.back().get();
    }

    std::vector<std::unique_ptr<MenuItem>> items;
};

TEST_F(MenuLayout, BarCellsFollowEachOtherMeasuredWithTheirAmpersand) {
    MenuItem* root = Make(0, "TITLE", nullptr);
    // A difference of inclusive edges, so one less than the number of columns; a rectangle from 0
    // to W still spans the whole viewport.
    const int16_t W = regions.shellViewport.x2 - regions.shellViewport.x1;
    EXPECT_EQ(root->bounds, (Rect{0, 0, W, T}));
    EXPECT_EQ(root->box, (Rect{0, T, W, 2 * T}));

    MenuItem* graph = Make(3, "&Graph", root);
    MenuItem* rotate = Make(4, "&Rotate", root);
    MenuItem* helps = Make(5, "&Helps", root);
    // Neighbouring cells share an edge: Graph ends at x = g, where Rotate begins. With widths of
    // 50 and 60, Helps would start at 110.
    const int16_t g = Width("&Graph");
    const int16_t r = g + Width("&Rotate");
    // Makes sure the ampersand has a width of its own in this font; otherwise the rectangles could
    // not show which way the label was measured.
    EXPECT_GT(Width("&Graph"), Width("Graph"));
    EXPECT_EQ(graph->bounds, (Rect{0, T, g, 2 * T}));
    EXPECT_EQ(rotate->bounds, (Rect{g, T, r, 2 * T}));
    EXPECT_EQ(helps->bounds, (Rect{r, T, static_cast<int16_t>(r + Width("&Helps")), 2 * T}));

    // The children form a ring: the last one's next is the first, and the first one's prev is the
    // last. A walk over them has to stop on coming round to its start, because it meets no null.
    EXPECT_EQ(root->childCount, 3);
    EXPECT_EQ(root->firstChild, graph);
    EXPECT_EQ(graph->next, rotate);
    EXPECT_EQ(helps->next, graph);
    EXPECT_EQ(graph->prev, helps);
    EXPECT_EQ(rotate->parent, root);
}

TEST_F(MenuLayout, PullDownGrowsDownAndWidensAndEarlierRowsFollow) {
    MenuItem* root = Make(0, "TITLE", nullptr);
    MenuItem* top = Make(3, "&G", root);
    const Rect cell = top->bounds;
    // The wide label comes second, so the first row is placed while the box is still narrow and
    // has to be widened afterwards.
    const char* labels[] = {"&a", "&A much wider row than the cell", "&b", "&c"};
    std::vector<MenuItem*> rows;
    for (const char* label : labels) {
        rows.push_back(Make(10, label, top));
    }
    const int16_t wide = Width(labels[1]);
    ASSERT_GT(wide, cell.x2 - cell.x1);
    EXPECT_EQ(top->box,
              (Rect{cell.x1, 2 * T, static_cast<int16_t>(cell.x1 + wide), 2 * T + 4 * T}));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Row 0 covers y 41 to 59 and row 3 covers 101 to 119, in a box from 40 to 120. The newest
        // row stops two pixels short of the box's right edge, the earlier ones one pixel short.
        const int16_t y2 = static_cast<int16_t>(3 * T + i * T);
        const auto x2 = static_cast<int16_t>(top->box.x2 - (i + 1 < rows.size() ? 1 : 2));
        EXPECT_EQ(rows[i]->bounds,
                  (Rect{static_cast<int16_t>(cell.x1 + 2), static_cast<int16_t>(y2 - T + 1), x2,
                        static_cast<int16_t>(y2 - 1)}));
    }
}

TEST_F(MenuLayout, CascadeOpensRightOfItsRowTwoPixelsHigher) {
    MenuItem* root = Make(0, "TITLE", nullptr);
    MenuItem* top = Make(3, "&G", root);
    Make(10, "&First row of the box", top);
    MenuItem* row = Make(11, "&View", top);
    const Rect r = row->bounds;
    // This label is narrower than the row it hangs on, so the cascade keeps the row's width and
    // starts at its right edge. The row covers y 61 to 79, which gives a box from 59 to 79 and a
    // child row from 60 to 78.
    MenuItem* c1 = Make(20, "&x", row);
    const int16_t w = r.x2 - r.x1;
    EXPECT_EQ(row->box, (Rect{static_cast<int16_t>(r.x1 + w), static_cast<int16_t>(r.y1 - 2),
                              static_cast<int16_t>(r.x2 + w), r.y2}));
    EXPECT_EQ(
        c1->bounds,
        (Rect{static_cast<int16_t>(row->box.x1 + 2), static_cast<int16_t>(row->box.y2 - T + 1),
              static_cast<int16_t>(row->box.x2 - 2), static_cast<int16_t>(row->box.y2 - 1)}));
}

TEST_F(MenuLayout, MoveByCarriesTheBoxAndEveryDescendant) {
    MenuItem* root = Make(0, "TITLE", nullptr);
    MenuItem* top = Make(3, "&G", root);
    MenuItem* row = Make(11, "&View", top);
    MenuItem* leaf = Make(20, "&x", row);
    // Copied first, because MoveBy changes the rectangles in place. The leaf lies two levels below
    // the moved item and must shift by the same amount, once.
    const Rect top0 = top->bounds, box0 = top->box, row0 = row->bounds, rowBox0 = row->box,
               leaf0 = leaf->bounds;
    MenuItem::MoveBy(top, 7, -3);
    for (auto [now, before] :
         {std::pair{top->bounds, top0}, std::pair{top->box, box0}, std::pair{row->bounds, row0},
          std::pair{row->box, rowBox0}, std::pair{leaf->bounds, leaf0}}) {
        Rect expected = before;
        expected.Offset(7, -3);
        EXPECT_EQ(now, expected);
    }
    // A leaf has no box to carry, so this rectangle keeps its default value instead of taking the
    // offset.
    EXPECT_EQ(leaf->box, (Rect{}));
}

// A small desktop menu: the system box, "&File" (Open, Save disabled, Quit)
// and "&Edit" (Undo, Find with a cascade holding Next), with the bar row open
// as the desktop leaves it.
class MenuBehaviour : public MenuLayout {
  protected:
    void SetUp() override {
        MenuLayout::SetUp();
        regions.hintRect.Set(6, 445, 244, 463);

        bar = std::make_unique<MenuItem>("INIT", "");
        root = Make(0, "TITLE", nullptr);
        items.push_back(std::make_unique<PopupMenu>(101, "& ", "ALT_SPACE", root));
        sys = items.back().get();
        // A fixed square in the title row, not a cell of the bar's row. The item is still root's
        // first child, so it takes part in the ring that the arrows and presses go round.
        sys->bounds.Set(1, 1, 19, 19);
        Make(1000, "&Restore", sys);
        file = Make(3, "&File", root);
        open = Make(11, "&Open", file);
        save = Make(12, "&Save", file);
        save->flags = kViewDisabled;
        quit = Make(13, "&Quit", file);
        edit = Make(4, "&Edit", root);
        Make(21, "&Undo", edit);
        find = Make(22, "&Find", edit);
        next = Make(31, "&Next", find);

        // The bar item is only a holder above root. Making root its current item and choosing that
        // leaves root as the open menu, the one Key and Press send to.
        bar->firstChild = root;
        bar->current = root;
        MenuItem::ChooseCurrent();
        MenuItem::ShowHint(root->hint);
        ASSERT_EQ(menus.openMenu, root);
    }

    void TearDown() override {
        // The global outlives the fixture, while the items it may point to are freed with it.
        menus.openMenu = nullptr;
        MenuLayout::TearDown();
    }

    // The key code travels in events.lastKey, not in the message. The receiver is whichever menu
    // is open at the moment of the call. The result is 1 when the menu used the key and 0 when it
    // is left to others; a messageId lets a test recognise the message afterwards.
    int16_t Key(uint16_t key, int32_t messageId = 0) {
        events.lastKey = key;
        events.currentMessage = Message{messageId, MSG_KEY, nullptr};
        return menus.openMenu->HandleMessage(&events.currentMessage);
    }

    // A press at a regions.shellViewport-relative point; there is no mouse object,
    // so the position stands as set.
    int16_t Press(int16_t x, int16_t y) {
        // Mouse positions are screen coordinates, so the viewport's origin is added to the
        // relative point.
        input.mouseX = static_cast<int16_t>(x + regions.shellViewport.x1);
        input.mouseY = static_cast<int16_t>(y + regions.shellViewport.y1);
        events.currentMessage = Message{0, MSG_MOUSE_DOWN, nullptr};
        return menus.openMenu->HandleMessage(&events.currentMessage);
    }

    std::unique_ptr<MenuItem> bar;
    MenuItem* root = nullptr;
    MenuItem* sys = nullptr;
    MenuItem* file = nullptr;
    MenuItem* open = nullptr;
    MenuItem* save = nullptr;
    MenuItem* quit = nullptr;
    MenuItem* edit = nullptr;
    MenuItem* find = nullptr;
    MenuItem* next = nullptr;
};

// An Alt combination has its scan code in the high byte and zero in the low byte, so it carries no
// character. Plain letters are passed to Key as their character.
constexpr uint16_t kAltF = 0x2100;
constexpr uint16_t kAltE = 0x1200;
constexpr uint16_t kAltQ = 0x1000;

TEST_F(MenuBehaviour, HotkeyOpensTheBoxAndChoosingPostsIntoTheQueueSetAside) {
    // Opening the menu sets aside the queue that already holds 0x7001. The command is added behind
    // it there, so after the restore 0x7001 comes first and the command second.
    events.theQueue.Post(0, 0x7001, nullptr);
    EXPECT_EQ(Key(kAltF, 5), 1);
    EXPECT_EQ(menus.menuActive, 1);
    EXPECT_EQ(menus.openMenu, file);
    EXPECT_NE(file->savedImage, nullptr);
    // Arrives while the menu has the keyboard and is dropped with the restore.
    events.theQueue.Post(0, 0x7002, nullptr);

    EXPECT_EQ(Key('o', 6), 1);
    EXPECT_EQ(menus.menuActive, 0);
    EXPECT_EQ(menus.openMenu, root);
    EXPECT_EQ(root->current, nullptr);
    // savedImage is set while a box is on the screen and null once it is closed, so it serves here
    // as the sign of an open box.
    EXPECT_EQ(file->savedImage, nullptr);
    EXPECT_EQ(events.currentMessage.id, 6) << "the message that closed the menu stays current";
    const std::vector<Message> pending = Drain();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].code, 0x7001u);
    EXPECT_EQ(pending[1].code, MSG_COMMAND);
    EXPECT_EQ(pending[1].id, 11);
    EXPECT_EQ(pending[1].object, open);
}

TEST_F(MenuBehaviour, OpeningAndClosingPutsBackExactlyWhatWasCovered) {
    const std::vector<uint8_t> before = Screen();
    Key(kAltE);
    Key('f');  // opens the cascade as well
    EXPECT_EQ(menus.openMenu, find);
    EXPECT_GT(CountIn(find->box, WHITE), 0);
    EXPECT_NE(Screen(), before);
    // Two boxes are open, so leaving takes three Escs: one for the cascade, one for the pull-down
    // and one for the bar, which keeps its highlight until then. A fourth finds nothing to close
    // and returns 0.
    EXPECT_EQ(Key(KEY_ESC), 1);
    EXPECT_EQ(Key(KEY_ESC), 1);
    EXPECT_EQ(menus.openMenu, root);
    EXPECT_EQ(root->current, edit);
    EXPECT_EQ(menus.menuActive, 1);
    EXPECT_EQ(Key(KEY_ESC), 1);
    EXPECT_EQ(menus.menuActive, 0);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(Key(KEY_ESC), 0);
}

TEST_F(MenuBehaviour, ArrowsInAPullDown) {
    struct Case {
        std::vector<uint16_t> keys;
        int highlighted;  // row of the File box
    };
    // The results are those of a start on the last row when nothing is highlighted: from Quit,
    // next in the ring is Open and previous is Save. A disabled row is not skipped. Four Downs go
    // 0, 1, 2 and round to 0.
    const Case cases[] = {
        {{KEY_DOWN}, 0},
        {{KEY_UP}, 1},  // the last row but one
        {{KEY_DOWN, KEY_UP}, 2},
        {{KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN}, 0},
    };
    MenuItem* const rows[] = {open, save, quit};
    for (const Case& c : cases) {
        Key(kAltF);
        for (uint16_t key : c.keys) {
            EXPECT_EQ(Key(key), 1);
        }
        EXPECT_EQ(file->current, rows[c.highlighted]);
        // Each case must begin without a highlight, and a box can keep its current row after it
        // closes.
        MenuItem::CloseAll();
        file->current = nullptr;
    }
}

TEST_F(MenuBehaviour, ReopenedBoxHighlightsItsLastRow) {
    Key(kAltF);
    // From no highlight two Downs reach row 1, Save. The two Escs then close the box and leave the
    // bar, and file->current has to survive both.
    Key(KEY_DOWN);
    Key(KEY_DOWN);
    Key(KEY_ESC);
    Key(KEY_ESC);
    ASSERT_EQ(menus.menuActive, 0);
    Key(kAltF);
    EXPECT_EQ(file->current, save);
    EXPECT_GT(CountIn(save->bounds, menus.menuSelectedFillColour), 0);
}

TEST_F(MenuBehaviour, ChoosingADisabledRowDoesNothing) {
    Key(kAltF);
    // The hotkey of a disabled row counts as used and moves the highlight, but the box stays open.
    EXPECT_EQ(Key('s'), 1);
    EXPECT_EQ(file->current, save);
    EXPECT_EQ(menus.openMenu, file);
    EXPECT_EQ(Key(KEY_ENTER), 1);
    EXPECT_EQ(menus.openMenu, file);
    // While a menu has the keyboard a chosen command goes to the queue set aside, so this is where
    // one would show up.
    EXPECT_TRUE(events.savedQueue.IsEmpty());
}

TEST_F(MenuBehaviour, LeftAndRightSwitchTopMenusButNotFromACascade) {
    Key(kAltF);
    EXPECT_EQ(Key(KEY_RIGHT), 1);
    EXPECT_EQ(menus.openMenu, edit);
    EXPECT_EQ(file->savedImage, nullptr);
    EXPECT_NE(edit->savedImage, nullptr);
    Key('f');
    ASSERT_EQ(menus.openMenu, find);
    EXPECT_EQ(Key(KEY_LEFT), 0);
    EXPECT_EQ(menus.openMenu, find);
    // The first Esc closes the cascade and the second closes Edit's box, with Edit still
    // highlighted on the bar.
    Key(KEY_ESC);
    Key(KEY_ESC);
    // On the bar after Esc the highlight moves; the next Esc ends the menu.
    EXPECT_EQ(Key(KEY_LEFT), 1);
    EXPECT_EQ(root->current, file);
    EXPECT_EQ(menus.openMenu, root);
    EXPECT_EQ(Key(KEY_ESC), 1);
    EXPECT_EQ(menus.menuActive, 0);
    // At rest the arrows are left to the active window.
    for (uint16_t key : {KEY_LEFT, KEY_RIGHT, KEY_UP}) {
        EXPECT_EQ(Key(key), 0);
    }
}

TEST_F(MenuBehaviour, SameHotkeyLetterIsSearchedFromTheSecondChild) {
    struct Case {
        const char* labels[3];
        int winner;
    };
    // The search runs from child 1 round to child 0. In the first case Paste fails and Cut matches
    // before Copy is looked at; in the third neither Paste nor Delete matches, so Copy is reached
    // at the end.
    const Case cases[] = {
        {{"&Copy", "&Paste", "&Cut"}, 2},  // the first child is reached last
        {{"&Paste", "&Copy", "&Cut"}, 1},
        {{"&Copy", "&Paste", "&Delete"}, 0},
    };
    for (const Case& c : cases) {
        MenuItem* top = Make(6, "&Misc", root);
        for (int i = 0; i < 3; ++i) {
            Make(static_cast<int16_t>(60 + i), c.labels[i], top);
        }
        // Set by hand because MatchKey is called directly here, without a key having opened this
        // menu's box.
        menus.openMenu = top;
        EXPECT_EQ(MenuItem::MatchKey(top, 'c'), 1);
        const std::vector<Message> pending = Drain();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].id, 60 + c.winner)
            << c.labels[0] << " " << c.labels[1] << " " << c.labels[2];
    }
}

// The bar's hotkeys run from Alt+A to Alt+Z, both ends included.
TEST_F(MenuBehaviour, BarHotkeysTakeTheFirstAndTheLastLetter) {
    MenuItem* about = Make(7, "&About", root);
    Make(70, "&Version", about);
    MenuItem* zoom = Make(8, "&Zoom", root);
    Make(80, "&In", zoom);
    const struct {
        uint16_t key;
        // Scan codes follow the keyboard's rows, not the alphabet: A is 0x1E and Z is 0x2C, but Q
        // is 0x10. A letter therefore cannot be found by subtracting from the code of A.
        MenuItem* opens;
    } cases[] = {{0x1E00, about}, {0x2C00, zoom}};
    for (const auto& c : cases) {
        EXPECT_EQ(Key(c.key), 1) << c.opens->label;
        EXPECT_EQ(menus.openMenu, c.opens);
        MenuItem::CloseAll();
    }
}

TEST_F(MenuBehaviour, KeysThatMatchNothingEndTheMenu) {
    // Alt+letter in a pull-down compares a zero character and matches no row.
    Key(kAltF);
    // File has a row with the hotkey Q, so this also shows that Alt+Q is not taken for a plain q.
    // The menu closes, yet the key is reported as unused.
    EXPECT_EQ(Key(kAltQ), 0);
    EXPECT_EQ(menus.menuActive, 0);
    EXPECT_EQ(menus.openMenu, root);
    EXPECT_TRUE(events.theQueue.IsEmpty());
    // F1 on the bar takes the highlight off it.
    Key(kAltF);
    Key(KEY_ESC);
    ASSERT_EQ(root->current, file);
    EXPECT_EQ(Key(KEY_F1), 0);
    EXPECT_EQ(root->current, nullptr);
    EXPECT_EQ(menus.menuActive, 0);
}

TEST_F(MenuBehaviour, AcceleratorPostsOnlyWhileItsItemIsUsableAndClosesTheMenus) {
    // The item belongs to File while the boxes opened below are Edit and its cascade, so the
    // accelerator has to work whichever box is open.
    ASSERT_TRUE(menus.AddAccelerator(0x2D00, 13, quit));
    for (uint8_t flags : {uint8_t{0}, kViewDisabled, kViewHidden}) {
        quit->flags = flags;
        Key(kAltE);
        Key('f');
        // The key counts as used even when the item is disabled or hidden, and the boxes close all
        // the same; only the command is held back.
        EXPECT_EQ(Key(0x2D00), 1);
        EXPECT_EQ(menus.menuActive, 0);
        EXPECT_EQ(menus.openMenu, root);
        const std::vector<Message> pending = Drain();
        if (flags == 0) {
            ASSERT_EQ(pending.size(), 1u);
            EXPECT_EQ(pending[0].code, MSG_COMMAND);
            EXPECT_EQ(pending[0].id, 13);
            // An accelerator's command carries no object, whereas a chosen row sends itself. A
            // receiver has to go by the id.
            EXPECT_EQ(pending[0].object, nullptr);
        } else {
            EXPECT_TRUE(pending.empty()) << int{flags};
        }
    }
}

TEST_F(MenuBehaviour, AltSpaceOpensTheSystemBoxInItsOwnColours) {
    const Rect face = sys->bounds;
    EXPECT_EQ(Key(KEY_ALT_SPACE), 1);
    EXPECT_EQ(menus.openMenu, sys);
    // Dark grey occurs in both states, as the mark at rest and behind the white mark when
    // highlighted, so it cannot tell them apart. White and light grey do.
    EXPECT_GT(CountIn(face, DARKGRAY), 0);
    EXPECT_GT(CountIn(face, WHITE), 0);
    EXPECT_EQ(CountIn(face, LIGHTGRAY), 0);
    Key(KEY_ESC);
    Key(KEY_ESC);
    EXPECT_GT(CountIn(face, LIGHTGRAY), 0);
    EXPECT_GT(CountIn(face, DARKGRAY), 0);
    EXPECT_EQ(CountIn(face, WHITE), 0);
}

TEST_F(MenuBehaviour, PressesHighlightThenChoose) {
    const std::vector<uint8_t> before = Screen();
    const int16_t fx = file->bounds.x1 + 3;
    EXPECT_EQ(Press(fx, 30), 1);
    EXPECT_EQ(root->current, file);
    EXPECT_EQ(menus.menuActive, 1);
    // The first press only highlights the item and makes the menu active; the second press on the
    // same item opens its box.
    EXPECT_EQ(file->savedImage, nullptr);
    EXPECT_EQ(Press(fx, 30), 1);
    EXPECT_EQ(menus.openMenu, file);
    // On no row of an open box: its first row.
    EXPECT_EQ(Press(file->box.x1 + 1, file->box.y1), 1);
    EXPECT_EQ(file->current, open);
    EXPECT_EQ(Press(quit->bounds.x1 + 1, quit->bounds.y1 + 1), 1);
    EXPECT_EQ(file->current, quit);
    EXPECT_EQ(Press(quit->bounds.x1 + 1, quit->bounds.y1 + 1), 1);
    EXPECT_EQ(menus.menuActive, 0);
    const std::vector<Message> pending = Drain();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 13);
    EXPECT_EQ(Screen(), before);
}

TEST_F(MenuBehaviour, PressOutsideEveryBoxClosesThemAll) {
    const std::vector<uint8_t> before = Screen();
    Key(kAltE);
    Key('f');
    ASSERT_EQ(menus.openMenu, find);
    // The press closes both boxes and the bar, but is still returned as unused.
    EXPECT_EQ(Press(300, 300), 0);
    EXPECT_EQ(menus.openMenu, root);
    EXPECT_EQ(menus.menuActive, 0);
    EXPECT_EQ(root->current, nullptr);
    EXPECT_EQ(Screen(), before);
    // Outside the shell's viewport the press is nobody's.
    EXPECT_EQ(Press(-3, -3), 0);
}

TEST_F(MenuBehaviour, PressRightOfTheLastMenuActsOnTheFirstChild) {
    // y 30 is in the bar's row, and x 600 is beyond its last cell. With no child under the point
    // the press falls to the first one, and the rule of highlighting first and opening second
    // still holds.
    EXPECT_EQ(Press(600, 30), 1);
    EXPECT_EQ(root->current, sys);
    EXPECT_EQ(Press(600, 30), 1);
    EXPECT_EQ(menus.openMenu, sys);
}

// Pixels of a regions.shellViewport-relative rectangle.
std::vector<uint8_t> PixelsIn(const Rect& r) {
    const uint8_t* p = pc::TheVga().Pixels();
    std::vector<uint8_t> out;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            out.push_back(p[(y + regions.shellViewport.y1) * pc::kScreenWidth + x +
                            regions.shellViewport.x1]);
        }
    }
    return out;
}

// After every move the hint field shows the hint of what the move left
// highlighted, or the root's when it left a box or the bar, written ten
// pixels into the cleared field.
TEST_F(MenuBehaviour, TheHintFieldFollowsEveryMove) {
    root->hint = "Ready";
    file->hint = "Files";
    open->hint = "Open a model";
    save->hint = "Save it";
    edit->hint = "Edit";
    find->hint = "Find";
    // The steps are one session, each starting where the one before ended, so they cannot be
    // reordered. Closing File's box leaves File highlighted, hence Right goes to Edit; the later
    // Right goes from Edit round the ring to the system box.
    const struct {
        const char* what;
        uint16_t key;
        const char* hint;
    } steps[] = {
        {"a bar hotkey", kAltF, "Files"},           {"a row", KEY_DOWN, "Open a model"},
        {"a disabled row", KEY_DOWN, "Save it"},    {"the box closed", KEY_ESC, "Ready"},
        {"the next bar item", KEY_RIGHT, "Edit"},   {"a key that ends the menu", kAltQ, "Ready"},
        {"another bar hotkey", kAltE, "Edit"},      {"a row with a cascade", 'f', "Find"},
        {"the cascade closed", KEY_ESC, "Edit"},    {"its box closed", KEY_ESC, "Ready"},
        {"the system box", KEY_RIGHT, "ALT_SPACE"}, {"the bar left", KEY_ESC, "Ready"},
    };
    for (const auto& step : steps) {
        Key(step.key);
        // Read before the expected picture is drawn over the same field. The rectangle is relative
        // to the shell's viewport, so that is selected before drawing.
        const std::vector<uint8_t> shown = PixelsIn(regions.hintRect);
        SetViewport(regions.shellViewport);
        FillRect(regions.hintRect, menus.hintFillColour);
        setcolor(menus.hintTextColour);
        outtextxy(regions.hintRect.x1 + 10, regions.hintRect.y1, step.hint);
        EXPECT_EQ(shown, PixelsIn(regions.hintRect)) << step.what;
    }
    Drain();
}

// An open box has its black frame on its first and last rows and columns;
// each row draws its label, underlines its hotkey and shows a disabled row
// in its own colour and a highlighted one in white on blue.
TEST_F(MenuBehaviour, AnOpenBoxDrawsItsFrameAndRows) {
    Key(kAltF);
    const Rect b = file->box;
    for (const Rect& edge : {Rect{b.x1, b.y1, b.x2, b.y1}, Rect{b.x1, b.y2, b.x2, b.y2},
                             Rect{b.x1, b.y1, b.x1, b.y2}, Rect{b.x2, b.y1, b.x2, b.y2}}) {
        // One of the two factors is 1, so the area is the edge's length in pixels. Equality with
        // the count means the line has no gap.
        const int length = (edge.x2 - edge.x1 + 1) * (edge.y2 - edge.y1 + 1);
        EXPECT_EQ(CountIn(edge, BLACK), length);
    }
    const int16_t x = static_cast<int16_t>(open->bounds.x1 + 5);
    // The first count stops one row above this line, so that letters and underline are proved
    // separately.
    const int16_t underline = static_cast<int16_t>(open->bounds.y1 + textheight("U") + 2);
    EXPECT_GT(CountIn(Rect{x, open->bounds.y1, static_cast<int16_t>(x + textwidth("Open")),
                           static_cast<int16_t>(underline - 1)},
                      menus.menuTextColour),
              0);
    EXPECT_GT(CountIn(Rect{x, underline, static_cast<int16_t>(x + textwidth("O")), underline},
                      menus.menuTextColour),
              0);
    EXPECT_GT(CountIn(save->bounds, menus.menuDisabledTextColour), 0);
    EXPECT_EQ(CountIn(save->bounds, menus.menuTextColour), 0);
    // The label five pixels into its row.
    const std::vector<uint8_t> row = PixelsIn(open->bounds);
    SetViewport(regions.shellViewport);
    FillRect(open->bounds, menus.menuFillColour);
    setcolor(menus.menuTextColour);
    outtextxy(x, open->bounds.y1, "Open");
    DrawHotkeyUnderline("Open", 0, x, open->bounds.y1);
    EXPECT_EQ(row, PixelsIn(open->bounds));
    // A box opened for the first time has no highlighted row, so Down lands on Open.
    Key(KEY_DOWN);
    EXPECT_GT(CountIn(open->bounds, menus.menuSelectedTextColour), 0);
    EXPECT_GT(CountIn(open->bounds, menus.menuSelectedFillColour), 0);
    EXPECT_EQ(CountIn(open->bounds, menus.menuTextColour), 0);
}

// The accelerator table is searched to its last entry and no further: with
// all entries in use the last one fires, and a key equal to the first id,
// which a read one past the keys would meet, matches nothing.
TEST_F(MenuBehaviour, AFullAcceleratorTableEndsAtItsLastEntry) {
    constexpr uint16_t kAltS = 0x1F00;
    // The keys are 0x100 apart and so distinct. Entry 0 has kAltS as its id, the others 41, 42 and
    // so on, which lets the id of the posted command name the entry that fired.
    for (int i = 0; i < kMaxAccelerators; ++i) {
        ASSERT_TRUE(menus.AddAccelerator(static_cast<uint16_t>(0x3B00 + 0x100 * i),
                                         static_cast<uint16_t>(i == 0 ? kAltS : 40 + i), quit));
    }
    EXPECT_EQ(Key(static_cast<uint16_t>(0x3B00 + 0x100 * (kMaxAccelerators - 1))), 1);
    const std::vector<Message> pending = Drain();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 40 + kMaxAccelerators - 1);
    // No item on the bar has S as its hotkey, so a result of 1 could only come from the table.
    EXPECT_EQ(Key(kAltS), 0);
    EXPECT_TRUE(Drain().empty());
}

// The system box's mark is a "-" written five pixels into its bounds, grey
// at rest and white highlighted: writing it there again changes nothing.
TEST_F(MenuBehaviour, TheSystemBoxMarkStandsFivePixelsIn) {
    // The grey mark has to be checked first, while the menu is at rest; Alt+Space then highlights
    // the box for the second round.
    for (int colour : {DARKGRAY, WHITE}) {
        if (colour == WHITE) {
            Key(KEY_ALT_SPACE);
        }
        const std::vector<uint8_t> drawn = PixelsIn(sys->bounds);
        EXPECT_GT(CountIn(sys->bounds, static_cast<uint8_t>(colour)), 0);
        SetViewport(regions.shellViewport);
        setcolor(colour);
        outtextxy(sys->bounds.x1 + 5, sys->bounds.y1, "-");
        EXPECT_EQ(drawn, PixelsIn(sys->bounds)) << colour;
    }
}

}  // namespace
