/*
 * Checks EditField by feeding it keys and messages directly and reading back its text, caret,
 * scroll position and pixels. The caret is the index of the character it stands behind, so -1 is
 * before the first and length - 1 is the end. A new field has its text selected and the caret at
 * the end, which is why many tests begin with a key that clears the selection. Tests of pixels
 * call Draw first; refused characters are counted as bells on stdout. State outside the field
 * matters as well: events.lastKey and the queue, blink.caretPhase and menus.menuActive, which the
 * tests set themselves.
 */
#include "controls/edit_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "control_screen.h"
#include "controls/blink_state.h"
#include "controls/control_group.h"
#include "controls/push_button.h"
#include "events/key_codes.h"
#include "events/menu_state.h"
#include "host/script_host.h"
#include "pc/machine.h"

namespace {

// The low byte is zero, so the field has no character to type and answers 0.
constexpr uint16_t kAltX = 0x2D00;

// The key that types ch; only its low byte matters to the field.
uint16_t Char(char ch) {
    // The cast to uint8_t keeps a negative char from spreading sign bits over the scan code.
    // Char('a') is 0x1E61.
    return static_cast<uint16_t>(0x1E00 | static_cast<uint8_t>(ch));
}

class EditFieldTest : public ControlScreenTest {
  protected:
    // A field in the input dialog's shape, wide enough for n characters.
    static EditField Field(const char* text, uint16_t size, int visible = 30) {
        // Six pixels of the width are not for text, so this gives visibleChars == visible exactly:
        // with an M 8 pixels wide, 10 characters need 86.
        const int16_t w = static_cast<int16_t>(6 + visible * textwidth("M"));
        // The field is built directly in the caller's variable, not copied, so its address can be
        // compared with the object of a posted message.
        return EditField(3, "", 20, 40, w, 25, text, size);
    }

    // Types the text and returns how many bells rang meanwhile.
    static int Type(EditField& f, const std::string& text) {
        // The bell is a '\a' on stdout. Google Test allows one capture at a time, so Type must not
        // be called while a test captures by itself.
        testing::internal::CaptureStdout();
        for (char ch : text) {
            // A refused character is answered with 1 too; only the bell tells it from one that was
            // taken.
            EXPECT_EQ(f.HandleKey(Char(ch)), 1) << ch;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        return static_cast<int>(std::count(out.begin(), out.end(), '\a'));
    }

    // The invariants every operation keeps.
    static void ExpectConsistent(const EditField& f) {
        // Called after each operation. The ASSERTs guard the casts to size_t below, where a
        // negative firstVisible would become a huge offset and substr would throw. They leave only
        // this function, not the test that called it.
        const std::string text = f.text;
        const int length = static_cast<int>(text.size());
        ASSERT_GE(f.caret, -1);
        ASSERT_LE(f.caret, length - 1);
        ASSERT_GE(f.firstVisible, 0);
        EXPECT_EQ(std::string(f.visibleText), text.substr(static_cast<size_t>(f.firstVisible),
                                                          static_cast<size_t>(f.visibleChars)));
        // At -1 there is no character behind the caret that would have to be shown.
        if (f.caret >= 0) {
            EXPECT_GE(f.caret, f.firstVisible) << "the caret's character is shown";
            EXPECT_LT(f.caret, f.firstVisible + static_cast<int>(strlen(f.visibleText)));
        }
        // The shown characters up to and including the caret's. With caret -1 and firstVisible 0
        // the count is 0 and caretX is -2.
        const std::string head = text.substr(static_cast<size_t>(f.firstVisible),
                                             static_cast<size_t>(f.caret - f.firstVisible + 1));
        // caretX counts from textX, and the line is drawn at textX + caretX + 1, the last pixel
        // column of the character behind it.
        EXPECT_EQ(f.caretX, textwidth(head.c_str()) - 2);
    }
};

// Size 0, or one too small for the text and its NUL, gives length + 1: "abc" with 3 becomes 4. A
// larger size is kept, as 10 for "ab", up to kMaxEditCapacity.
TEST_F(EditFieldTest, ConstructionSetsCapacityAndPutsTheCaretAtTheEnd) {
    const struct {
        const char* text;
        uint16_t size;
        uint16_t capacity;
    } cases[] = {
        {"", 0, 1},
        {"40.0", 0, 5},
        {"ab", 10, 10},
        {"abc", 4, 4},
        {"abc", 3, 4},
        {"abc", 5, 5},
        {"abc", 1000, kMaxEditCapacity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + std::to_string(c.size));
        EditField f = Field(c.text, c.size);
        EXPECT_EQ(f.capacity, c.capacity);
        EXPECT_STREQ(f.text, c.text);
        EXPECT_STREQ(f.visibleText, c.text);
        // For the empty text this is -1.
        EXPECT_EQ(f.caret, static_cast<int16_t>(strlen(c.text)) - 1);
        EXPECT_EQ(f.firstVisible, 0);
        EXPECT_EQ(f.selectAll, 1);
        EXPECT_EQ(f.style, kEditFieldKind);
        EXPECT_EQ(f.labelX, 20);
        EXPECT_EQ(f.labelY, 40 - 20 - 1);
        EXPECT_EQ(f.textX, 29);
        EXPECT_EQ(f.textY, 40 + (25 - textheight("j")) / 2 - 2) << "centred, two pixels up";
        ExpectConsistent(f);
    }
}

TEST_F(EditFieldTest, TextMayGrowToOneCharacterMoreThanItsCapacity) {
    const struct {
        const char* text;
        std::string typed;
        const char* kept;
    } cases[] = {
        // Empty, size 0: capacity 1, two characters fit.
        {"", "abc", "ab"},
        // n characters, size 0: capacity n + 1, the text may reach n + 2.
        {"40.0", "1234567", "123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EditField f = Field(c.text, 0);
        // The text is selected at first, so the 1 replaces "40.0" and 2 to 6 follow it. Six
        // characters are the limit for capacity 5, and the 7 rings the bell.
        EXPECT_EQ(Type(f, c.typed), 1) << "only the last character is refused";
        EXPECT_STREQ(f.text, c.kept);
        EXPECT_EQ(f.caret, static_cast<int16_t>(strlen(c.kept)) - 1);
        ExpectConsistent(f);
    }
}

// "ab" with size 0 has capacity 3 and so room for four characters. The w replaces "ab" and xyz
// fill it up. GainFocus selects everything again, yet the q is refused because the text is still
// full, and the selection stays.
TEST_F(EditFieldTest, AFullSelectedTextRefusesEvenTheCharacterThatWouldReplaceIt) {
    EditField f = Field("ab", 0);
    EXPECT_EQ(Type(f, "wxyz"), 0);
    f.GainFocus();
    EXPECT_EQ(Type(f, "q"), 1);
    EXPECT_STREQ(f.text, "wxyz");
    EXPECT_EQ(f.selectAll, 1);
}

TEST_F(EditFieldTest, CapacityNeverLetsTheTextOutgrowItsBuffer) {
    const std::string longest(kEditTextSize - 1, 'a');
    // Both limits are exceeded at once: the text is three characters too long for the buffer, and
    // the size is far above the highest capacity.
    EditField f = Field((longest + "cut").c_str(), 60000);
    EXPECT_EQ(std::string(f.text), longest);
    EXPECT_EQ(Type(f, "b"), 1);
    EXPECT_EQ(std::string(f.text), longest);
}

// Each case starts with the whole text selected and the caret on its last character. Only a typed
// character replaces the selection; Backspace and Del work at the caret as if nothing were
// selected. In "Backspace in the middle" three Lefts take the caret from 5 to 2, so the c goes and
// the caret ends at 1.
TEST_F(EditFieldTest, EditingKeys) {
    const struct {
        const char* what;
        const char* text;
        std::vector<uint16_t> keys;
        const char* result;
        int16_t caret;
        // 1 when the field used the key up, even if only to ring the bell; 0 when the dialog or
        // group may still act on it.
        int16_t lastAnswer;
    } cases[] = {
        {"a character replaces the selected text", "abcdef", {Char('x')}, "x", 0, 1},
        {"Left clears the selection only", "abcdef", {KEY_LEFT}, "abcdef", 4, 1},
        {"then a character is inserted", "abcdef", {KEY_LEFT, Char('x')}, "abcdexf", 5, 1},
        {"Right at the end stays", "abcdef", {KEY_RIGHT}, "abcdef", 5, 1},
        {"Left stops before the first",
         "abc",
         {KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_LEFT},
         "abc",
         -1,
         1},
        {"inserting at the start", "abc", {KEY_HOME, Char('z')}, "zabc", 0, 1},
        {"Backspace deletes left of the caret", "abcdef", {KEY_BACKSPACE}, "abcde", 4, 1},
        {"Backspace in the middle",
         "abcdef",
         {KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_BACKSPACE},
         "abdef",
         1,
         1},
        {"Backspace at the start", "abc", {KEY_HOME, KEY_BACKSPACE}, "abc", -1, 1},
        {"Del deletes right of the caret", "abc", {KEY_HOME, KEY_DEL}, "bc", -1, 1},
        {"Del in the middle", "abcdef", {KEY_LEFT, KEY_LEFT, KEY_DEL}, "abcdf", 3, 1},
        {"Del at the end", "abc", {KEY_DEL}, "abc", 2, 1},
        {"End after Home", "abc", {KEY_HOME, KEY_END}, "abc", 2, 1},
        {"Backspace on nothing", "", {KEY_BACKSPACE}, "", -1, 1},
        {"Del on nothing", "", {KEY_DEL}, "", -1, 1},
        {"Esc is left to the dialog", "abc", {KEY_ESC}, "abc", 2, 0},
        {"Alt letters are left to the group", "abc", {kAltX}, "abc", 2, 0},
        {"function keys too", "abc", {KEY_F1}, "abc", 2, 0},
        {"Tab is left to the group", "abc", {KEY_LEFT, KEY_TAB}, "abc", 1, 0},
        {"Ctrl letters are refused", "abc", {KEY_LEFT, 0x1E01}, "abc", 1, 1},
        {"Ctrl+Enter too", "abc", {KEY_LEFT, 0x1C0A}, "abc", 1, 1},
        {"and Ctrl+Backspace", "abc", {KEY_LEFT, 0x0E7F}, "abc", 1, 1},
        {"Del at the start of one character", "a", {KEY_HOME, KEY_DEL}, "", -1, 1},
        {"Right steps on from the start", "abc", {KEY_HOME, KEY_RIGHT}, "abc", 0, 1},
        {"Right stops on the last",
         "abc",
         {KEY_HOME, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},
         "abc",
         2,
         1},
        {"a space is typed", "abc", {KEY_LEFT, 0x3920}, "ab c", 2, 1},
        {"and a tilde", "abc", {KEY_LEFT, 0x297E}, "ab~c", 2, 1},
        {"the character below the space is refused", "abc", {KEY_LEFT, 0x0C1F}, "abc", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditField f = Field(c.text, 0);
        // Neither of the two real answers, so a case without keys could not pass by accident.
        int16_t answer = -1;
        for (uint16_t key : c.keys) {
            answer = f.HandleKey(key);
        }
        EXPECT_EQ(answer, c.lastAnswer);
        EXPECT_STREQ(f.text, c.result);
        EXPECT_EQ(f.caret, c.caret);
        ExpectConsistent(f);
    }
}

TEST_F(EditFieldTest, HomeAndEndScrollALongText) {
    // Fifteen characters with ten shown: at the end the view starts at 15 - 10 = 5.
    EditField f = Field("0123456789ABCDE", 0, 10);
    ASSERT_EQ(f.visibleChars, 10);
    EXPECT_STREQ(f.visibleText, "56789ABCDE");
    EXPECT_EQ(f.caret, 14);
    f.HandleKey(KEY_HOME);
    EXPECT_STREQ(f.visibleText, "0123456789");
    EXPECT_EQ(f.caret, -1);
    EXPECT_EQ(f.caretX, -2) << "one pixel left of textX";
    f.HandleKey(KEY_END);
    EXPECT_STREQ(f.visibleText, "56789ABCDE");
    EXPECT_EQ(f.caret, 14);
    ExpectConsistent(f);
}

TEST_F(EditFieldTest, EveryKeySequenceKeepsTheCaretAmongTheShownCharacters) {
    const uint16_t keys[] = {Char('a'),     Char('b'), KEY_LEFT,  KEY_RIGHT, KEY_HOME, KEY_END,
                             KEY_BACKSPACE, KEY_DEL,   Char('c'), KEY_LEFT,  KEY_LEFT, Char('d')};
    EditField f = Field("0123456789", 40, 4);
    // A fixed seed makes each run press the same keys, so a failing step can be repeated. The
    // multiplication wraps, which is defined for unsigned numbers.
    uint32_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after a short
        // period.
        const uint16_t key = keys[(seed >> 16) % std::size(keys)];
        f.HandleKey(key);
        ASSERT_NO_FATAL_FAILURE(ExpectConsistent(f)) << "step " << i << " key " << key;
        // The macro above returns only on fatal failures. This stops after the first failed EXPECT
        // as well, before the remaining steps repeat it.
        if (HasFailure()) {
            return;
        }
    }
}

TEST_F(EditFieldTest, EnterCommitsAndMovesTheFocusOnAsTab) {
    EditField f = Field("40.0", 0);
    // HandleKey gets the key as an argument, but Enter also rewrites events.lastKey, so it starts
    // here as a real key press would leave it.
    events.lastKey = KEY_ENTER;
    EXPECT_EQ(f.HandleKey(KEY_ENTER), 1);
    const std::vector<Message> posted = Drain();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].id, 3);
    // The commit comes before the key message, so the new value is announced before the Tab can
    // move the focus.
    EXPECT_EQ(posted[0].code, MSG_EDIT_DONE);
    EXPECT_EQ(posted[0].object, &f);
    EXPECT_EQ(posted[1].code, MSG_KEY);
    // The posted MSG_KEY makes its reader take this Tab, and that is how Enter moves on.
    EXPECT_EQ(events.lastKey, KEY_TAB);
    EXPECT_STREQ(f.text, "40.0");
    EXPECT_EQ(f.selectAll, 0);
}

TEST_F(EditFieldTest, InAGroupEnterCommitsTwiceAndTheFocusLeaves) {
    ControlGroup group(0, "", 0, 0, 0, 0);
    auto* button = new PushButton(1, "&OK", 20, 100, 100, 30);
    auto* field = new EditField(3, "", 20, 40, 200, 25, "40.0", 0);
    group.AddChild(button);
    group.AddChild(field);
    // The child added last has the focus, and from there Tab goes round to the button.
    ASSERT_EQ(group.focusedChild, field);
    // Keys reach the group as the window hands them on.
    EXPECT_EQ(group.HandleKey(KEY_ENTER), 1);
    std::vector<uint32_t> codes;
    Message m;
    // Also takes the messages posted while earlier ones are handled. Enter posts MSG_EDIT_DONE and
    // a Tab; the Tab makes the field lose the focus, which posts the second MSG_EDIT_DONE ahead of
    // MSG_FOCUS_MOVED.
    while (events.theQueue.Get(m)) {
        codes.push_back(m.code);
        if (m.code == MSG_KEY) {
            group.HandleKey(events.lastKey);
        } else {
            group.HandleMessage(&m);
        }
    }
    EXPECT_EQ(codes,
              (std::vector<uint32_t>{MSG_EDIT_DONE, MSG_KEY, MSG_EDIT_DONE, MSG_FOCUS_MOVED}));
    EXPECT_EQ(group.focusedChild, button);
    EXPECT_EQ(field->selectAll, 0);
}

TEST_F(EditFieldTest, FocusSelectsTheShownTextAndTheFirstKeyShowsItPlain) {
    EditField f = Field("40.0", 0);
    f.Draw();
    Rect box = f.bounds;
    // Leaves the frame out of the count.
    box.Inflate(-1, -1);
    // selectAll is already 1 here, but without the focus the selection is not shown.
    EXPECT_EQ(CountColour(box, BLUE), 0);
    EXPECT_EQ(getpixel(f.bounds.x1, f.bounds.y1 + 5), BLACK) << "the frame";
    f.GainFocus();
    const Rect selection{f.textX, static_cast<int16_t>(f.textY + 1),
                         static_cast<int16_t>(f.textX + textwidth("40.0")),
                         static_cast<int16_t>(f.textY + textheight("40.0") + 4)};
    // Both corners belong to the rectangle, hence the + 1 on each side.
    const int area = (selection.x2 - selection.x1 + 1) * (selection.y2 - selection.y1 + 1);
    EXPECT_GT(CountColour(selection, BLUE), area / 2);
    EXPECT_GT(CountColour(selection, WHITE), 0) << "the text in white";
    EXPECT_EQ(CountColour(selection, BLACK), 0);

    // The caret is at the end already, so Right changes nothing but the selection.
    f.HandleKey(KEY_RIGHT);
    EXPECT_EQ(CountColour(box, BLUE), 0);
    EXPECT_GT(CountColour(selection, BLACK), 0) << "the text in black";
    EXPECT_EQ(getpixel(f.textX + f.caretX + 1, f.textY + 2), BLACK) << "the caret";
}

TEST_F(EditFieldTest, LoseFocusShowsThePlainTextAndCommits) {
    EditField f = Field("40.0", 0);
    f.Draw();
    f.GainFocus();
    f.LoseFocus();
    Rect box = f.bounds;
    box.Inflate(-1, -1);
    EXPECT_EQ(CountColour(box, BLUE), 0);
    EXPECT_EQ(f.selectAll, 0);
    const std::vector<Message> posted = Drain();
    // One commit comes even though the text was never changed.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, MSG_EDIT_DONE);
    EXPECT_EQ(posted[0].object, &f);
}

TEST_F(EditFieldTest, TicksBlinkTheCaretUnlessTheMenuHasTheKeyboard) {
    EditField f = Field("ab", 0);
    f.Draw();
    const int x = f.textX + f.caretX + 1;
    const int y = f.textY + 2;
    Message tick{0, MSG_TICK, nullptr};
    // Phase 0 means that the next tick shows the caret; the tick after it hides the caret and
    // brings the phase back to 0.
    blink.caretPhase = 0;
    EXPECT_EQ(f.HandleMessage(&tick), 0);
    EXPECT_EQ(getpixel(x, y), BLACK);
    f.HandleMessage(&tick);
    EXPECT_EQ(getpixel(x, y), WHITE);
    menus.menuActive = 1;
    f.HandleMessage(&tick);
    EXPECT_EQ(getpixel(x, y), WHITE);
    // The tick was ignored rather than counted, so blinking resumes where it stopped once the menu
    // lets go.
    EXPECT_EQ(blink.caretPhase, 0);
    menus.menuActive = 0;
    f.HandleMessage(&tick);
    EXPECT_EQ(getpixel(x, y), BLACK);
}

// Control characters ring the bell and leave the text and its selection.
TEST_F(EditFieldTest, ControlCharactersAreRefusedWithTheBell) {
    EditField f = Field("abc", 0);
    testing::internal::CaptureStdout();
    // The low bytes 0x01, 0x0A and 0x7F lie outside 0x20 to 0x7E; the characters at both ends of
    // that range are still typed in EditingKeys.
    for (uint16_t key : {uint16_t{0x1E01}, uint16_t{0x1C0A}, uint16_t{0x0E7F}}) {
        f.HandleKey(key);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 3);
    EXPECT_STREQ(f.text, "abc");
    EXPECT_EQ(f.selectAll, 1);
}

// Blinking the caret and moving it leave every letter as Draw put it.
TEST_F(EditFieldTest, TheCaretNeverTakesInkFromTheText) {
    EditField f = Field("orb3d Mmw@&=+-", 0);
    f.Draw();
    // The area begins one column left of textX, where the caret stands before the first character,
    // and reaches down to the caret's last row.
    const int x1 = f.textX - 1, x2 = f.textX + textwidth(f.text);
    const int y1 = f.textY, y2 = f.textY + textheight("j") + 3;
    auto picture = [&] {
        std::vector<int> p;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                p.push_back(getpixel(x, y));
            }
        }
        return p;
    };
    const std::vector<int> drawn = picture();
    f.HandleKey(KEY_HOME);
    Message tick{0, MSG_TICK, nullptr};
    // There is one more caret place than there are characters, so i = 0 is the place before the
    // first.
    for (size_t i = 0; i <= strlen(f.text); ++i) {
        // A key shows the caret too; setting the phase makes the two ticks an on and an off
        // whatever came before.
        blink.caretPhase = 0;
        f.HandleMessage(&tick);  // on
        f.HandleMessage(&tick);  // off
        EXPECT_EQ(picture(), drawn) << "caret after character " << i;
        f.HandleKey(KEY_RIGHT);
    }
}

// The caret off again is the background it stands on: white left of the
// text, blue inside the selection.
TEST_F(EditFieldTest, CaretGoesOffInTheColourItStandsOn) {
    EditField f = Field("orb3d", 0);
    f.Draw();
    f.GainFocus();
    // With the caret at the end this column is textX + textwidth - 1, still inside the selection
    // bar.
    const int x = f.textX + f.caretX + 1;
    const int y = f.textY + 2;
    Message tick{0, MSG_TICK, nullptr};
    blink.caretPhase = 0;
    f.HandleMessage(&tick);
    EXPECT_EQ(getpixel(x, y), BLACK);
    f.HandleMessage(&tick);
    EXPECT_EQ(getpixel(x, y), BLUE);

    // Home then Enter leaves the caret before the text; losing the focus
    // takes it away.
    f.HandleKey(KEY_HOME);
    f.HandleKey(KEY_ENTER);
    // caretX is -2 here, so the line stands at textX - 2 + 1.
    const int before = f.textX - 1;
    EXPECT_EQ(getpixel(before, y), BLACK);
    f.LoseFocus();
    for (int row = f.textY + 1; row <= f.textY + textheight("j") + 3; ++row) {
        EXPECT_EQ(getpixel(before, row), WHITE) << row;
    }
    Drain();
}

// The selection bar runs from textX to the end of the shown text and from the
// row under textY to four rows under its height.
TEST_F(EditFieldTest, TheSelectionBarsEdges) {
    EditField f = Field("40.0", 0);
    f.Draw();
    f.GainFocus();
    // Blue must touch all four edges of this rectangle and appear nowhere in the lines one pixel
    // outside.
    ExpectEdgesOf(Rect{f.textX, static_cast<int16_t>(f.textY + 1),
                       static_cast<int16_t>(f.textX + textwidth(f.visibleText)),
                       static_cast<int16_t>(f.textY + textheight(f.visibleText) + 4)},
                  BLUE);
}

// MoveCaret scrolls only for a caret beyond the shown characters: the first
// and last shown ones keep the view, one further moves it by one.
TEST_F(EditFieldTest, MoveCaretScrollsOnlyPastTheShownCharacters) {
    const struct {
        uint16_t start;  // KEY_END: 5 to 14 shown; KEY_HOME: 0 to 9
        int16_t pos;
        // scrolled is MoveCaret's answer, 1 if the view moved. From KEY_HOME, position 10 needs a
        // view from 10 - 9 = 1 and position 14 one from 5. Positions outside the text are drawn in
        // to -1 and 14 and do not scroll.
        int16_t scrolled, caret, firstVisible;
    } cases[] = {
        {KEY_END, 5, 0, 5, 5},    {KEY_END, 4, 1, 4, 4},    {KEY_HOME, 9, 0, 9, 0},
        {KEY_HOME, 10, 1, 10, 1}, {KEY_HOME, 14, 1, 14, 5}, {KEY_END, 15, 0, 14, 5},
        {KEY_HOME, -2, 0, -1, 0}, {KEY_HOME, -1, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " then " << c.pos);
        EditField f = Field("0123456789ABCDE", 0, 10);
        f.HandleKey(c.start);
        EXPECT_EQ(f.MoveCaret(c.pos), c.scrolled);
        EXPECT_EQ(f.caret, c.caret);
        EXPECT_EQ(f.firstVisible, c.firstVisible);
    }
}

// A step of the caret within the shown text redraws nothing but the caret:
// the old caret line goes, the new one shows.
TEST_F(EditFieldTest, AStepOfTheCaretErasesTheOldCaret) {
    EditField f = Field("abcdef", 0);
    f.Draw();
    // This first Left also takes the selection off; only the second is a step of the caret alone.
    f.HandleKey(KEY_LEFT);
    const int old = f.textX + f.caretX + 1;
    f.HandleKey(KEY_LEFT);
    const int now = f.textX + f.caretX + 1;
    // On one and the same column the two expectations below would contradict each other.
    ASSERT_NE(old, now);
    for (int row = f.textY + 1; row <= f.textY + textheight("j") + 3; ++row) {
        EXPECT_EQ(getpixel(old, row), WHITE) << row;
        EXPECT_EQ(getpixel(now, row), BLACK) << row;
    }
    EXPECT_EQ(getpixel(now, f.textY), WHITE) << "above the caret";
    EXPECT_EQ(getpixel(now, f.textY + textheight("j") + 4), WHITE) << "below it";
}

// Every key that changes the text or scrolls it leaves the box as a fresh
// Draw shows it, but for the caret.
TEST_F(EditFieldTest, EveryEditShowsTheTextAsDrawWould) {
    EditField f = Field("0123456789ABCDE", 0, 10);
    f.Draw();
    const auto picture = [&f] {
        const int caretX = f.textX + f.caretX + 1;
        std::vector<int> p;
        for (int y = f.bounds.y1; y <= f.bounds.y2; ++y) {
            for (int x = f.bounds.x1; x <= f.bounds.x2; ++x) {
                // The caret's column is masked, since a key leaves the caret showing and a plain
                // Draw need not.
                p.push_back(x == caretX ? -1 : getpixel(x, y));
            }
        }
        return p;
    };
    // The steps build on each other. Left comes first, or the x would replace the selected text.
    // The x and y bring 15 characters to 17, the most that capacity 16 allows, and the later Left
    // puts the caret before the x that Del removes.
    const struct {
        const char* what;
        uint16_t key;
    } steps[] = {
        {"first key", KEY_LEFT},    {"typed", Char('x')},
        {"typed again", Char('y')}, {"backspace", KEY_BACKSPACE},
        {"left", KEY_LEFT},         {"delete", KEY_DEL},
        {"home", KEY_HOME},         {"right", KEY_RIGHT},
        {"end", KEY_END},           {"typed at the end", Char('z')},
    };
    for (const auto& step : steps) {
        f.HandleKey(step.key);
        // Must be taken before Draw paints over it. That Draw also gives the next step a correct
        // picture to start from, so a mistake shows at its own step.
        const std::vector<int> shown = picture();
        f.Draw();
        EXPECT_EQ(shown, picture()) << step.what;
    }
}

// The box shows as many whole characters as fit in its width less six.
TEST_F(EditFieldTest, TheBoxShowsTheWholeCharactersThatFit) {
    const int m = textwidth("M");
    const struct {
        int w;
        int16_t visible;
    } cases[] = {{6 + 4 * m, 4}, {5 + 4 * m, 3}, {6 + 4 * m + m - 1, 4}, {6, 0}};
    // The count is (w - 6) / m rounded down: one pixel less than four characters need gives 3, and
    // m - 1 spare pixels add none.
    for (const auto& c : cases) {
        EditField f(3, "", 20, 40, static_cast<int16_t>(c.w), 25, "", 0);
        EXPECT_EQ(f.visibleChars, c.visible) << c.w;
    }
}

// Typing scrolls the view only once the caret stands on its last place.
TEST_F(EditFieldTest, TypingScrollsOnlyOnceTheViewIsFull) {
    EditField f = Field("abc", 10, 4);
    // Clears the selection, so that the x is added to "abc" instead of replacing it.
    f.HandleKey(KEY_RIGHT);
    Type(f, "x");
    EXPECT_STREQ(f.visibleText, "abcx");
    EXPECT_EQ(f.firstVisible, 0);
    // The x filled the fourth and last place, so the y pushes the view on by one character.
    Type(f, "y");
    EXPECT_STREQ(f.visibleText, "bcxy");
    EXPECT_EQ(f.firstVisible, 1);
    ExpectConsistent(f);
}

// The longest text fills the buffer but for its NUL.
TEST_F(EditFieldTest, TheLongestTextFillsTheBuffer) {
    EditField f = Field("", 60000);
    // Six characters more than the buffer can hold; these are refused with the bell.
    Type(f, std::string(kEditTextSize + 5, 'a'));
    EXPECT_EQ(strlen(f.text), static_cast<size_t>(kEditTextSize - 1));
}

// With the selection shown, a caret before the first character goes off in
// the white it stands on, not in the selection's blue.
TEST_F(EditFieldTest, ACaretLeftOfTheSelectionGoesOffWhite) {
    EditField f = Field("orb3d", 0);
    f.Draw();
    // Home goes before GainFocus, which selects the text but leaves the caret at -1, one column
    // left of the blue.
    f.HandleKey(KEY_HOME);
    f.GainFocus();
    Message tick{0, MSG_TICK, nullptr};
    blink.caretPhase = 0;
    f.HandleMessage(&tick);
    EXPECT_EQ(getpixel(f.textX - 1, f.textY + 2), BLACK);
    f.HandleMessage(&tick);
    EXPECT_EQ(getpixel(f.textX - 1, f.textY + 2), WHITE);
}

// A host that notes what it hears of typed text.
class TextHost : public pc::ScriptHost {
  public:
    TextHost() : ScriptHost(WhenDone::Abort) {}
    void WantText(bool wanted) override { heard.push_back(wanted); }
    std::vector<bool> heard;
};

TEST_F(EditFieldTest, TheHostHearsThatTextIsWantedWhileTheFieldHasTheFocus) {
    TextHost host;
    // The host is only told while the machine runs on it, so the start comes before the first
    // GainFocus.
    pc::TheMachine().Start(host, {});
    {
        // The block ends the field's life while it still has the focus, and that gives the last
        // false.
        EditField f = Field("1.0", 6);
        f.GainFocus();
        f.LoseFocus();
        f.GainFocus();
        // Gone with the focus, as a dialog's field goes when it closes.
    }
    // Making a field without giving it the focus must add nothing to what the host heard.
    EditField unfocused = Field("2.0", 6);
    pc::TheMachine().Stop();
    EXPECT_EQ(host.heard, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
