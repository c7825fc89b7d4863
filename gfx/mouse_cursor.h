// The mouse driver behind interrupt 33h. The cursor on the screen is the
// driver's own; drawing hides it around each primitive, since the drawing
// goes straight to video memory under it.
#pragma once

#include <cstdint>

class MouseCursor {
  public:
    // Resets the driver, puts the cursor at (0, 0) and shows it.
    MouseCursor();
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;
    // Removes any user event handler and resets the driver.
    virtual ~MouseCursor();

    // True when a driver answers the reset.
    bool Reset();
    // With onlyIfShown, shows only a cursor marked as shown.
    void Show(bool onlyIfShown);
    // With keepShown, the cursor leaves the screen but stays marked as shown.
    void Hide(bool keepShown);
    void HideForDrawing() { Hide(true); }
    void ShowAfterDrawing() { Show(true); }
    // Reads the driver's position into input.mouseX, input.mouseY.
    void GetPosition();
    // Presses and releases of a button (0 = left) since the last call.
    uint16_t GetPressCount(uint16_t button);
    uint16_t GetReleaseCount(uint16_t button);

    // 1 while the cursor is meant to be visible.
    uint8_t shown = 1;
};

// Where the mouse is and where it was last pressed.
struct InputState {
    // The one cursor, or null when there is no mouse; the application owns it.
    MouseCursor* theMouse = nullptr;
    // Screen position last read by GetPosition.
    int16_t mouseX = 0;
    int16_t mouseY = 0;
    // The last left-button press, in the client coordinates of the active
    // window; the window stores it before it routes MSG_MOUSE_DOWN to its
    // client.
    int16_t clickX = 0;
    int16_t clickY = 0;

    // No cursor (the one there was is not destroyed), everything at 0.
    void Reset();
};
extern InputState input;

// Keeps the cursor off the screen for the lifetime of the object, when there
// is a mouse: the bracket around one drawing primitive.
class CursorHidden {
  public:
    CursorHidden();
    ~CursorHidden();
    CursorHidden(const CursorHidden&) = delete;
    CursorHidden& operator=(const CursorHidden&) = delete;

  private:
    MouseCursor* mouse_;
};
