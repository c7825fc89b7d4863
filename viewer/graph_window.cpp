/*
 * Runs a window that shows either the house or a model: a key, a menu command or a typed
 * coordinate changes the view or the look, the object is projected again and the result is drawn
 * in the client viewport. Drawing uses what the last Project left, so a change to view or look
 * shows only once Project has run. Rotate and distance commands are turned into key codes, while
 * the coordinate commands go through a dialog to PlaceEyeAt. For a model the area, view and look
 * last projected are kept, which lets Layout skip work that would give the same picture.
 */
#include "viewer/graph_window.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "app/application.h"
#include "app/session_state.h"
#include "gfx/draw.h"
#include "gfx/font_text.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "menus/input_dialog.h"
#include "menus/reason_box.h"
#include "pc/dos.h"
#include "pc/graphics.h"
#include "viewer/picture_export.h"

namespace {

// Where the coordinate dialog opens, desktop-relative.
constexpr int16_t kInputX = 150;
constexpr int16_t kInputY = 100;
constexpr int16_t kInputWidth = 300;
constexpr int16_t kInputHeight = 200;

void RingBell() {
    pc::DosPutChar('\a');
}

const char* InputTitle(Axis axis) {
    switch (axis) {
        case Axis::kX:
            return "INPUT X VALUE";
        case Axis::kY:
            return "INPUT Y VALUE";
        case Axis::kZ:
            break;
    }
    return "INPUT Z VALUE";
}

}  // namespace

// Finds the extent of the number by hand and converts only that piece. In "-12.5e2x" the scan
// passes the sign, three digits and the exponent, stops at the x and gives -1250.
float ReadCoordinate(const char* text, const char** end) {
    // Only the decimal form is taken to the conversion: hexadecimal numbers,
    // "inf" and "nan" end at their first digit or before it.
    const char* p = text;
    // The cast matters: a negative char is outside what isspace and isdigit accept.
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    const char* const start = p;
    if (*p == '+' || *p == '-') {
        ++p;
    }
    auto digits = [&p] {
        const char* from = p;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
        }
        return p - from;
    };
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers and a
    // lone "." is not.
    auto count = digits();
    if (*p == '.') {
        ++p;
        count += digits();
    }
    // Set first to the start of the text, so the return for no digits leaves it before any blanks
    // or sign already passed.
    if (end != nullptr) {
        *end = text;
    }
    if (count == 0) {
        return 0.0f;
    }
    // An exponent mark counts only with a digit after it: "2e+" goes back to the mark and reads as
    // 2.
    if (*p == 'e' || *p == 'E') {
        const char* const mark = p;
        ++p;
        if (*p == '+' || *p == '-') {
            ++p;
        }
        if (digits() == 0) {
            p = mark;
        }
    }
    if (end != nullptr) {
        *end = p;
    }
    // The copy ends where the scan did, so strtod cannot read on: "0x10" reaches it as "0".
    const std::string number(start, p);
    // A value beyond the float range reads as an infinity, which the view
    // refuses.
    const double typed = std::strtod(number.c_str(), nullptr);
    // Tested before the cast, since converting a double beyond the float range is undefined.
    // "-1e39" fails here and gives minus infinity.
    if (std::fabs(typed) <= FLT_MAX) {
        return static_cast<float>(typed);
    }
    return std::signbit(typed) ? -INFINITY : INFINITY;
}

// With windows of the default size the first takes (5, 5) to (545, 345), the next starts at (30,
// 30) and the third at (55, 55), ending at (595, 395). As 595 + 25 is not below 600, the fourth is
// back at (5, 5) and 550 wide.
Rect NewGraphWindowBounds(const Window* active) {
    int16_t x = 5;
    int16_t y = 5;
    int16_t width = kGraphWindowWidth;
    if (active != nullptr) {
        if (active->bounds.x2 + 25 >= 600 || active->bounds.y2 + 25 >= 400) {
            width = 550;
        } else {
            x = static_cast<int16_t>(active->bounds.x1 + 25);
            y = static_cast<int16_t>(active->bounds.y1 + 25);
        }
    }
    Rect r;
    r.Set(x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + kGraphWindowHeight));
    return r;
}

// Built from constants alone, so the Home key gives the view a new window starts with, whatever
// size the window has now.
ViewState ModelStartView() {
    // A new window's picture is 25 pixels shorter than the window.
    return ViewState::Framing(kHouseRadius, kModelStartShare, kGraphWindowHeight - 25);
}

GraphWindow::GraphWindow(int16_t aId, const char* title, uint8_t aStyle, uint8_t aHotkeyIndex,
                         int16_t x, int16_t y, int16_t w, int16_t h,
                         std::shared_ptr<const Model> shown, const ModelOptions& options)
    : Window(aId, title, aStyle, aHotkeyIndex, x, y, w, h), model(std::move(shown)) {
    // shown has been moved from, so the body reads model. The view and look must be set before
    // Layout, which projects with them.
    if (model != nullptr) {
        view = ModelStartView();
        look = {options.lines, options.colours, model->up};
    }
    // The Window constructor laid out only the window itself.
    Layout();
}

PictureArea GraphWindow::Area() const {
    const int16_t width = static_cast<int16_t>(bounds.x2 - bounds.x1);
    const int16_t height = static_cast<int16_t>(bounds.y2 - bounds.y1);
    PictureArea area;
    // The centre of the window less 25 pixels each way: 540 by 340 gives (257, 157).
    area.centreX = static_cast<int16_t>((width - 25) / 2);
    area.centreY = static_cast<int16_t>((height - 25) / 2);
    // The client viewport's lowest regions.titleBarHeight rows lie below the window.
    area.clip.Set(
        0, 0, static_cast<int16_t>(clientViewport.x2 - clientViewport.x1),
        static_cast<int16_t>(clientViewport.y2 - clientViewport.y1 - regions.titleBarHeight));
    // A fixed place in the client area, near its bottom-left corner.
    area.statusX = 15;
    area.statusY = static_cast<int16_t>(height - 45);
    return area;
}

void GraphWindow::Project() {
    if (model == nullptr) {
        picture.ProjectHouse(view, Area());
        return;
    }
    projectedArea_ = Area();
    projectedView_ = view;
    projected_ = true;
    // A mode already set is projected once. The choice below replaces kAuto, so later calls come
    // this way and the mode does not flip as the view turns.
    if (look.lines != LineMode::kAuto) {
        modelPicture.Project(*model, view, projectedArea_, look);
        projectedLook_ = look;
        return;
    }
    // Hidden lines removed where they leave a picture that reads: the
    // visible edges on at most a third of the model's box, else the outline.
    look.lines = LineMode::kVisible;
    modelPicture.Project(*model, view, projectedArea_, look);
    const Rect box = modelPicture.Box();
    // The box includes both its corners, hence the + 1; x2 < x1 means an empty box.
    const size_t boxPixels =
        box.x2 < box.x1 ? 0 : size_t(box.x2 - box.x1 + 1) * size_t(box.y2 - box.y1 + 1);
    // In a box of 300 by 200 pixels, 20000 lit ones keep the visible edges and 20001 switch to the
    // outline.
    if (3 * modelPicture.litPixels > boxPixels) {
        look.lines = LineMode::kOutline;
        modelPicture.Project(*model, view, projectedArea_, look);
    }
    projectedLook_ = look;
}

// The colour applies to the house alone; a model's picture is drawn without it, which is why
// HandleKey wipes a model with Erase instead of drawing it in black.
void GraphWindow::DrawPicture(int16_t colour) const {
    if (model != nullptr) {
        modelPicture.Draw();
    } else {
        picture.DrawHouse(colour);
    }
}

void GraphWindow::Layout() {
    Window::Layout();
    // A model's picture stays what it was for the same area, view and look:
    // a window moved or repainted puts it back as it is.
    if (model != nullptr && projected_) {
        const PictureArea area = Area();
        const PictureArea& was = projectedArea_;
        const ViewState& seen = projectedView_;
        // Each field is compared, so a new one that affects the projection must be added here, or
        // a stale picture would be kept. The house is projected at every layout.
        if (area.centreX == was.centreX && area.centreY == was.centreY &&
            area.clip.x1 == was.clip.x1 && area.clip.y1 == was.clip.y1 &&
            area.clip.x2 == was.clip.x2 && area.clip.y2 == was.clip.y2 &&
            area.statusX == was.statusX && area.statusY == was.statusY && view.rho == seen.rho &&
            view.theta == seen.theta && view.phi == seen.phi &&
            view.screenDistance == seen.screenDistance && view.viewX == seen.viewX &&
            view.viewY == seen.viewY && view.viewZ == seen.viewZ &&
            look.lines == projectedLook_.lines && look.colours == projectedLook_.colours &&
            look.up == projectedLook_.up) {
            return;
        }
    }
    Project();
}

bool GraphWindow::ApplyModelKey(uint16_t key) {
    if (key == KEY_HOME) {
        view = ModelStartView();
        return true;
    }
    const char c = static_cast<char>(std::tolower(key & 0xFF));
    // The three letters count only with a nonzero high byte in the key; any other key returns
    // false and is left to the view.
    if ((key >> 8) == 0 || (c != kKeyLines && c != kKeyColours && c != kKeyUp)) {
        return false;
    }
    // No step leads to kAuto, so Project keeps the mode the user picked.
    if (c == kKeyLines) {
        switch (look.lines) {
            case LineMode::kVisible:
                look.lines = LineMode::kOutline;
                break;
            case LineMode::kOutline:
                look.lines = LineMode::kFront;
                break;
            case LineMode::kFront:
                look.lines = LineMode::kAll;
                break;
            case LineMode::kAll:
            case LineMode::kAuto:
                look.lines = LineMode::kVisible;
                break;
        }
    } else if (c == kKeyColours) {
        look.colours = look.colours == ColourMode::kFile ? ColourMode::kGreen : ColourMode::kFile;
    } else {
        // +y, +z, +x, -y, -z, -x and round again.
        constexpr UpAxis kOrder[] = {UpAxis::kPlusY,  UpAxis::kPlusZ,  UpAxis::kPlusX,
                                     UpAxis::kMinusY, UpAxis::kMinusZ, UpAxis::kMinusX};
        size_t at = 0;
        while (at < std::size(kOrder) && kOrder[at] != look.up) {
            ++at;
        }
        // The remainder takes -x, at index 5, back to +y at 0. An axis not found would leave at as
        // 6 and give index 1, still inside the table.
        look.up = kOrder[(at + 1) % std::size(kOrder)];
    }
    return true;
}

// The bell stays out of PaintPicture, so the picture can also be painted without a sound.
void GraphWindow::PaintClient() {
    RingBell();
    PaintPicture();
}

void GraphWindow::PaintPicture() const {
    const GraphicsStateSaver saved;
    // Selected before the fill, because the clip rectangle and the picture are relative to the
    // client viewport.
    SetViewport(clientViewport);
    FillRect(Area().clip, BLACK);
    DrawPicture(GREEN);
}

// Reads model without a test, so it needs a model's window; HandleKey checks for one before
// ShowFacts. The count of edges drawn comes from the last projection and can change with the view.
ModelFacts GraphWindow::Facts() const {
    ModelFacts facts;
    facts.name = model->name;
    facts.format = model->format;
    facts.vertices = model->vertices.size();
    facts.faces = model->FaceCount();
    facts.lines =
        static_cast<size_t>(std::count_if(model->edgeFlags.begin(), model->edgeFlags.end(),
                                          [](uint8_t edge) { return (edge & kEdgeLine) != 0; }));
    facts.edges = model->edges.size();
    facts.edgesDrawn = modelPicture.edgesDrawn;
    facts.size = model->extent;
    facts.up = look.up;
    return facts;
}

void GraphWindow::ShowFacts() const {
    // The text goes through "%s" so that a percent sign in a model's name is not taken as a
    // format, and it is cut to fit the buffer.
    snprintf(session.messageText, sizeof session.messageText, "%s",
             ForTheFont(Facts().ForBox()).c_str());
    // The box grows by the lines beyond the two a message box holds.
    session.theApp->RunModal(new ReasonBox("Model", session.messageText, kMessageBoxSingleButton));
}

int16_t GraphWindow::HandleKey(uint16_t key) {
    const int16_t result = Window::HandleKey(key);
    if (result != 0) {
        return result;
    }
    const int letter = std::tolower(key & 0xFF);
    if (letter == 's') {
        if (SavePictureSvg(*this).empty()) {
            RingBell();
        }
        return 0;
    }
    if (letter == 'i' && model != nullptr) {
        ShowFacts();
        return 0;
    }
    // The menu and the window code may have left another viewport selected.
    const GraphicsStateSaver saved;
    SetViewport(clientViewport);
    // The old picture has to be wiped before Project replaces the coordinates it was drawn from.
    if (model != nullptr) {
        modelPicture.Erase();
    } else {
        picture.DrawHouse(BLACK);
    }
    // A model's own keys come first, and one that is taken never reaches the view. Only a refused
    // step rings; whatever the outcome, the picture is drawn again because it has been erased.
    if ((model == nullptr || !ApplyModelKey(key)) && view.ApplyKey(key) == ViewChange::kRefused) {
        RingBell();
    }
    Project();
    DrawPicture(GREEN);
    return 0;
}

int16_t GraphWindow::HandleMessage(Message* message) {
    if (Window::HandleMessage(message) != 0) {
        return 1;
    }
    if (message->code != MSG_COMMAND) {
        return 0;
    }
    // Passing key codes to HandleKey gives the menu the same erasing, bell and redrawing as the
    // keyboard.
    switch (message->id) {
        case kCmdRotateLeft:
            HandleKey(KEY_TURN_LEFT);
            break;
        case kCmdRotateRight:
            HandleKey(KEY_TURN_RIGHT);
            break;
        case kCmdRotateUp:
            HandleKey(KEY_TURN_UP);
            break;
        case kCmdRotateDown:
            HandleKey(KEY_TURN_DOWN);
            break;
        case kCmdNear:
            HandleKey(KEY_NEAR);
            break;
        case kCmdFar:
            HandleKey(KEY_FAR);
            break;
        case kCmdXValue:
            EnterCoordinate(Axis::kX);
            break;
        case kCmdYValue:
            EnterCoordinate(Axis::kY);
            break;
        case kCmdZValue:
            EnterCoordinate(Axis::kZ);
            break;
        default:
            break;
    }
    return 1;
}

void GraphWindow::EnterCoordinate(Axis axis) {
    char text[kCoordinateTextSize];
    // A short value is padded in front, as in " 5.0"; ReadCoordinate skips the blank.
    snprintf(text, sizeof text, "%4.1f", static_cast<double>(view.Coordinate(axis)));
    InputDialog* dialog = new InputDialog(0, InputTitle(axis), kInputX, kInputY, kInputWidth,
                                          kInputHeight, text, sizeof text);
    if (session.theApp->RunModal(dialog) != kRunDialogOk) {
        return;
    }
    const float typed = ReadCoordinate(text);
    // The two other coordinates are handed back as they are: 12 typed for y at (30, 4, 9) asks for
    // (30, 12, 9). Text without a number asks for 0.
    if (!PlaceEyeAt(axis == Axis::kX ? typed : view.viewX, axis == Axis::kY ? typed : view.viewY,
                    axis == Axis::kZ ? typed : view.viewZ)) {
        RingBell();
        return;
    }
    PaintClient();
}

bool GraphWindow::PlaceEyeAt(float x, float y, float z) {
    if (!view.PlaceEyeAt(x, y, z)) {
        return false;
    }
    // A model's eye stands exactly where it was placed.
    if (model != nullptr) {
        // Written after the view has accepted the place, over whatever it stored there, and before
        // Project reads the view.
        view.viewX = x;
        view.viewY = y;
        view.viewZ = z;
    }
    Project();
    return true;
}
