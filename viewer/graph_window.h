// The window in which the user looks at the house: a repaint-mode window
// whose client area shows the picture in green on black with the status
// line, and whose view moves with the view keys and the Rotate menu's
// commands. Every graph window has a view of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "gfx/rect.h"
#include "model/model.h"
#include "viewer/model_facts.h"
#include "viewer/model_projection.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"
#include "windows/window.h"

// Command ids of the Rotate menu and of the three eye coordinates: the
// program's menus post them and the active graph window acts on them.
constexpr int32_t kCmdRotateLeft = 22;
constexpr int32_t kCmdRotateRight = 23;
constexpr int32_t kCmdRotateUp = 24;
constexpr int32_t kCmdRotateDown = 25;
constexpr int32_t kCmdNear = 26;
constexpr int32_t kCmdFar = 27;
constexpr int32_t kCmdXValue = 31;
constexpr int32_t kCmdYValue = 32;
constexpr int32_t kCmdZValue = 33;

constexpr int16_t kGraphWindowId = 1;
constexpr int16_t kGraphWindowWidth = 540;
constexpr int16_t kGraphWindowHeight = 340;
constexpr size_t kCoordinateTextSize = 30;

// The keys of a model's window besides the view keys (either case).
constexpr char kKeyLines = 'l';    // the next lines mode
constexpr char kKeyColours = 'c';  // the file's colours or green
constexpr char kKeyUp = 'u';       // the next up axis, the eye kept
// Home: back to the start view.

// How much of the smaller side of a new window's picture a model's
// bounding sphere spans at the start view.
constexpr double kModelStartShare = 0.8;
// The start view of a model's window.
ViewState ModelStartView();

// Bounds for the next new graph window: (5, 5) with no active window, 25
// pixels right of and below the active one, or back at (5, 5), 550 wide,
// when that one reaches x2 + 25 >= 600 or y2 + 25 >= 400.
Rect NewGraphWindowBounds(const Window* active);

// A typed coordinate: the leading decimal number of the text (optional sign,
// digits with an optional point, an optional exponent) as a 32-bit float; 0
// when the text does not begin with one, an infinity beyond the float range.
// *end, when given, is where the number ends (text when there is none).
float ReadCoordinate(const char* text, const char** end = nullptr);

class GraphWindow : public Window {
  public:
    // The Window arguments; the program passes style kWindowRepaintMode and
    // hotkeyIndex 0. Starts at the initial view, projected for the bounds.
    // Shows the house, or shown when one is given, at the model's start view
    // with the options' lines and colours and the model's up axis.
    GraphWindow(int16_t id, const char* title, uint8_t style, uint8_t hotkeyIndex, int16_t x,
                int16_t y, int16_t w, int16_t h, std::shared_ptr<const Model> shown = nullptr,
                const ModelOptions& options = {});
    ~GraphWindow() override = default;

    // Window keys first; S writes the picture as an SVG file (the bell when
    // it cannot), I in a model's window shows the model's facts; any other key
    // erases the picture, changes the view (a refused step rings the bell)
    // or, in a model's window, the look or the start view, and draws it
    // again. Always 0.
    int16_t HandleKey(uint16_t key) override;
    // The Rotate menu's commands act as their keys; the value commands ask
    // for one coordinate of the eye. 1 for every MSG_COMMAND.
    int16_t HandleMessage(Message* message) override;
    // The window layout, then the picture area and the projection for it.
    void Layout() override;
    // Black background, the bell, the picture.
    void PaintClient() override;
    // The picture area black and the picture in it, into the client viewport
    // of the picture the library draws into.
    void PaintPicture() const;
    // What the I key shows; for a model's window.
    ModelFacts Facts() const;

    // The picture centre, the clip rectangle and the status line's place
    // for the present bounds, client-viewport relative.
    PictureArea Area() const;
    // Runs the input dialog for one coordinate; OK places the eye there and
    // repaints, an entry that cannot be placed rings the bell.
    void EnterCoordinate(Axis axis);
    // Places the eye at (x, y, z), a model's exactly there, and projects the
    // picture for it; false, with nothing changed, where the view refuses it.
    bool PlaceEyeAt(float x, float y, float z);

    ViewState view;
    Projection picture;
    // A model from a file in place of the house; null for the house.
    std::shared_ptr<const Model> model;
    // How the model is shown; its lines are kAuto until the first
    // projection chooses.
    ModelLook look;
    ModelProjection modelPicture;

  private:
    // The projection and the drawing of whichever object the window shows.
    void Project();
    void DrawPicture(int16_t colour) const;
    void ShowFacts() const;
    // A model window's own keys; false for any other.
    bool ApplyModelKey(uint16_t key);

    // The area, view and look the model's picture was last made for.
    PictureArea projectedArea_;
    ViewState projectedView_;
    ModelLook projectedLook_;
    bool projected_ = false;
};
