/*
 * Keeps child controls in a ring and moves the focus among them by Tab, arrows, hotkeys or mouse.
 * Each focus move takes the frame off the old child, draws it on the new one, calls SetValue and
 * only then changes focusedChild. value moves along the ring by as many steps as the focus does,
 * wrapping at maxValue, which AddChild raises together with childCount. Hidden children can hold
 * the focus, but no focus is drawn for them.
 */
#include "controls/control_group.h"

#include "events/key_codes.h"

namespace {

bool IsBackwardKey(uint16_t key) {
    return key == KEY_UP || key == KEY_PAD_8 || key == KEY_LEFT || key == KEY_PAD_4 ||
           key == KEY_CTRL_F7;
}

bool IsForwardKey(uint16_t key) {
    return key == KEY_RIGHT || key == KEY_PAD_6 || key == KEY_DOWN || key == KEY_PAD_2 ||
           key == KEY_CTRL_F8;
}

bool IsHidden(const View* v) {
    return (v->flags & kViewHidden) != 0;
}
bool IsDisabled(const View* v) {
    return (v->flags & kViewDisabled) != 0;
}

Control* NextOf(const Control* c) {
    return static_cast<Control*>(c->next);
}
Control* PrevOf(const Control* c) {
    return static_cast<Control*>(c->prev);
}

}  // namespace

ControlGroup::ControlGroup(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w,
                           int16_t h)
    : Control(aId, aLabel, 0, kControlGroupKind, x, y, w, h, 0, 0, 0) {}

ControlGroup::~ControlGroup() {
    DestroyChildren();
}

// The group has no frame of its own; the call is handed down, through nested groups too, to the
// focused child.
void ControlGroup::GainFocus() {
    if (focusedChild != nullptr && !IsHidden(focusedChild)) {
        focusedChild->GainFocus();
    }
}

void ControlGroup::LoseFocus() {
    if (focusedChild != nullptr && !IsHidden(focusedChild)) {
        focusedChild->LoseFocus();
    }
}

void ControlGroup::Draw() {
    if (IsHidden(this)) {
        return;
    }
    Control::Draw();
    Control* c = firstChild;
    // Counted by childCount because the ring has no null end: after the last child NextOf leads
    // back to the first.
    for (int i = 0; i < childCount; ++i, c = NextOf(c)) {
        c->Draw();
        // Draw alone need not show the value, so it is set again to itself. For a nested group
        // this also posts MSG_FOCUS_MOVED.
        c->SetValue(c->value);
        // A group draws the focus of its own focused child; where the group
        // itself is not focused here, that focus must not show.
        if (c != focusedChild && c->style == kControlGroupKind && !IsHidden(c)) {
            c->LoseFocus();
        }
    }
    // A hidden child may hold the focus, but its focus is never drawn.
    if (focusedChild != nullptr && !IsHidden(focusedChild)) {
        focusedChild->GainFocus();
    }
}

int16_t ControlGroup::HandleKey(uint16_t key) {
    if (firstChild == nullptr) {
        return 0;
    }
    // Taken before any child sees the key, so Tab moves the focus in this group and does not reach
    // a nested one through here.
    if (key == KEY_TAB || key == KEY_SHIFT_TAB) {
        return CycleFocus(key);
    }

    // The focused child's own hotkey is never matched; hidden children are.
    Control* c = focusedChild != nullptr ? NextOf(focusedChild) : firstChild;
    // The walk starts after the focused child, so one candidate fewer keeps it from coming round
    // to that child.
    const int candidates = focusedChild != nullptr ? childCount - 1 : childCount;
    for (int n = 1; n <= candidates; ++n, c = NextOf(c)) {
        if (IsDisabled(c) || !c->MatchesHotkey(key)) {
            continue;
        }
        if (focusedChild != nullptr && !IsHidden(focusedChild)) {
            focusedChild->LoseFocus();
        }
        if (!IsHidden(c)) {
            c->GainFocus();
        }
        // n is the distance walked from the focused child: with maxValue 4 and value 3, a match at
        // n = 2 gives value 1. maxValue is not 0 here, since adding the first child raised it.
        SetValue(static_cast<int16_t>((value + n) % maxValue));
        focusedChild = c;
        return 1;
    }

    // The focused child gets the key before it counts as an arrow, so a nested group can move its
    // own focus first.
    if (focusedChild != nullptr && focusedChild->HandleKey(key) != 0) {
        return 1;
    }
    if (IsBackwardKey(key)) {
        return CycleFocus(KEY_SHIFT_TAB);
    }
    if (IsForwardKey(key)) {
        return CycleFocus(KEY_TAB);
    }
    return 0;
}

int16_t ControlGroup::CycleFocus(uint16_t key) {
    if (firstChild == nullptr) {
        return 0;
    }
    const bool forward = key == KEY_TAB;
    if (focusedChild == nullptr) {
        // So that a forward move lands on firstChild.
        focusedChild = PrevOf(firstChild);
    }
    if (!IsHidden(focusedChild)) {
        focusedChild->LoseFocus();
    }
    const int16_t last = static_cast<int16_t>(maxValue - 1);
    // Moves k as the ring pointer moves. With last = 3, forward from 3 gives 4 and wraps to 0;
    // backward from 0 gives -1 and wraps to 3.
    auto step = [&](int16_t k) -> int16_t {
        k = static_cast<int16_t>(forward ? k + 1 : k - 1);
        if (k < 0) {
            k = last;
        }
        if (k > last) {
            k = 0;
        }
        return k;
    };
    int16_t k = step(value);
    Control* c = forward ? NextOf(focusedChild) : PrevOf(focusedChild);
    // Only disabled children are passed over. If all the others are disabled, the walk comes back
    // to focusedChild and stops there, which keeps the loop finite.
    while (IsDisabled(c) && c != focusedChild) {
        k = step(k);
        c = forward ? NextOf(c) : PrevOf(c);
    }
    if (!IsHidden(c)) {
        c->GainFocus();
    }
    // Before focusedChild changes: RadioGroup unmarks the old choice here.
    SetValue(k);
    focusedChild = c;
    return 1;
}

int16_t ControlGroup::HandleMessage(Message* message) {
    if (message->code == MSG_MOUSE_DOWN) {
        if (firstChild == nullptr) {
            return 0;
        }
        Control* start = focusedChild != nullptr ? focusedChild : firstChild;
        auto* hit = static_cast<Control*>(start->FindAtPoint(input.clickX, input.clickY, false));
        // The search may return a child that does not contain the point, so the hit is confirmed
        // before any focus changes.
        if (!hit->bounds.Contains(input.clickX, input.clickY)) {
            return 0;
        }
        if (hit != focusedChild) {
            int16_t k = static_cast<int16_t>(value + start->stepCount);
            if (focusedChild != nullptr && !IsHidden(focusedChild)) {
                focusedChild->LoseFocus();
            }
            if (!IsHidden(hit)) {
                hit->GainFocus();
            }
            // One subtraction is enough while the step count is below maxValue: with maxValue 5,
            // value 4 and 3 steps, k is 7 and becomes 2.
            if (k >= maxValue) {
                k = static_cast<int16_t>(k - maxValue);
            }
            SetValue(k);
            focusedChild = hit;
            // A press on an unfocused child only focuses it.
            return 1;
        }
    }
    // A press on the focused child arrives here as well. With a focused child even MSG_KEY goes
    // straight to it; this group's HandleKey is reached from here only when there is none.
    if (focusedChild != nullptr) {
        return focusedChild->HandleMessage(message);
    }
    return Control::HandleMessage(message);
}

// Returns 1 whether i was refused or stored, so the result does not tell them apart. An accepted
// value is posted even when it is unchanged.
int16_t ControlGroup::SetValue(int16_t i) {
    if (Control::SetValue(i) != 0) {
        return 1;
    }
    value = i;
    events.theQueue.Post(id, MSG_FOCUS_MOVED, this);
    return 1;
}

// Replaces the base sequence: the group neither erases its own bounds nor draws its caption. The
// focus is drawn last because each child's Repaint may have wiped it.
void ControlGroup::Repaint() {
    if (IsHidden(this)) {
        return;
    }
    Control* c = firstChild;
    for (int i = 0; i < childCount; ++i, c = NextOf(c)) {
        c->Repaint();
    }
    GainFocus();
}

void ControlGroup::Layout() {
    Control* c = firstChild;
    for (int i = 0; i < childCount; ++i, c = NextOf(c)) {
        c->Layout();
    }
}

void ControlGroup::AddChild(Control* child) {
    // The group owns what it is given. A child that finds the group full is deleted at once, so
    // the caller must not use the pointer afterwards without knowing it was taken.
    if (childCount == kMaxGroupChildren) {
        delete child;
        return;
    }
    ++childCount;
    ++maxValue;
    if (firstChild == nullptr) {
        // The first child does not take the focus.
        firstChild = child;
        return;
    }
    firstChild->InsertAfter(child);
    // Each later child that is not skipped takes the focus from the one before; nothing is drawn
    // and value stays as it was.
    if (!child->IsSkipped()) {
        focusedChild = child;
    }
}

void ControlGroup::DestroyChildren() {
    // Plain View pointers: the last one read points at a deleted child.
    View* v = firstChild;
    for (int i = 0; i < childCount; ++i) {
        // Read before the delete, since the link lies inside the child.
        View* following = v->next;
        delete v;
        v = following;
    }
    childCount = 0;
    firstChild = nullptr;
    focusedChild = nullptr;
}
