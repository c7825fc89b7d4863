/*
 * Serves a run that shows nothing on screen: it reads an optional model, builds a graph window
 * around it, and takes the requested facts and picture from that one window. The eye is placed
 * before either is produced, so both come from the same view. A checked step that fails ends the
 * run through Fail, so later output is not attempted.
 */
#include "orb3d/picture_output.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "app/graphics_startup.h"
#include "gfx/screen_regions.h"
#include "host/png_writer.h"
#include "model/model_file.h"
#include "pc/vga.h"
#include "viewer/graph_window.h"
#include "viewer/picture_export.h"

namespace {

// Only text is lowercased, so tail must be given in lower case: "A.SVG" matches ".svg", but
// nothing matches ".SVG".
bool EndsWith(const std::string& text, const char* tail) {
    const std::string t = tail;
    if (text.size() < t.size()) {
        return false;
    }
    for (size_t i = 0; i < t.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - t.size() + i])) != t[i]) {
            return false;
        }
    }
    return true;
}

// Returns the exit status, so a caller can report and leave in one statement.
int Fail(const std::string& what) {
    std::fprintf(stderr, "orb3d: %s\n", what.c_str());
    return 2;
}

}  // namespace

int RunWithoutWindow(const OutputOptions& options, const std::string& path,
                     const ModelOptions& modelOptions) {
    std::shared_ptr<const Model> model;
    if (!path.empty()) {
        std::string reason;
        model = LoadModel(path, modelOptions, &reason);
        if (model == nullptr) {
            return Fail(EscapedName(path) + ": " + reason);
        }
    }
    // The graphics as the program starts them, on a screen nobody sees, and
    // a desktop large enough for a window whose picture has the size asked.
    StartGraphics();
    // The default 535 x 315 gives 555 and 375 here, room for the 540 x 340 window at (5, 5).
    regions.desktopViewport = ViewportRec{0, 0, static_cast<int16_t>(options.width + 20),
                                          static_cast<int16_t>(options.height + 60), 1};
    // As Graph -> New makes a window: at (5, 5), 540 x 340 for the default
    // picture of 535 x 315.
    GraphWindow window(kGraphWindowId, model != nullptr ? model->name.c_str() : "NONAME00.dat",
                       kWindowRepaintMode, 0, 5, 5, static_cast<int16_t>(options.width + 5),
                       static_cast<int16_t>(options.height + 25), model, modelOptions);
    if (options.eyeGiven) {
        if (!window.PlaceEyeAt(options.eye[0], options.eye[1], options.eye[2])) {
            return Fail(
                "--eye: the eye cannot stand there: its distance from the origin must lie "
                "between 1/1024 and 1e9");
        }
    }
    if (options.info) {
        if (model == nullptr) {
            return Fail("--model-info needs a --model=FILE");
        }
        // Printed before the picture is tried, so the facts are already out if writing it fails.
        std::fputs(window.Facts().ForTerminal().c_str(), stdout);
    }
    if (options.file.empty()) {
        return 0;
    }
    if (EndsWith(options.file, ".svg")) {
        if (!WritePictureSvg(window, options.file)) {
            return Fail(EscapedName(options.file) + ": cannot be written");
        }
        return 0;
    }
    // Any name not ending in .svg gets PNG data, whatever its extension.
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = PicturePixels(window, &width, &height);
    std::string error;
    if (!pc::WritePng(options.file, pixels.data(), width, height, pc::kDefaultPalette, &error)) {
        return Fail(error);
    }
    return 0;
}
