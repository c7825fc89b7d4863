/*
 * Turns the picture a graph window shows into raw pixels or an SVG document, and saves the latter
 * to disk. Both ways repaint the window into an offscreen picture: the pixels are cut out of it
 * afterwards, while the SVG grows from the drawing calls a log receives during the paint. A
 * model's lines come from a second projection and are fed to the same log. The log subtracts the
 * picture area's corner from each position, so that corner must be set before painting begins.
 */
#include "viewer/picture_export.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

#include "gfx/viewport.h"
#include "pc/machine.h"
#include "pc/offscreen_picture.h"
#include "pc/vga.h"

namespace {

// Where the picture area lies in the picture it is drawn into.
struct Placement {
    int x, y, width, height;
};

// The clip is relative to the client viewport, so the viewport's corner is added. Both corners are
// inclusive: a clip from 10 to 19 is 10 wide.
Placement PictureAreaOf(const GraphWindow& window) {
    const ViewportRec& client = window.clientViewport;
    const Rect clip = window.Area().clip;
    return {client.x1 + clip.x1, client.y1 + clip.y1, clip.x2 - clip.x1 + 1, clip.y2 - clip.y1 + 1};
}

// Draws the window's picture into pixels of its own, telling log.
void DrawOffscreen(const GraphWindow& window, pc::DrawingLog* log, std::vector<uint8_t>* pixels) {
    const ViewportRec& client = window.clientViewport;
    // Reaches from (0, 0) to the viewport's inclusive far corner, so the window's coordinates
    // index it unshifted. It must exist before the paint and outlive the copying below.
    pc::OffscreenPicture picture(client.x2 + 1, client.y2 + 1, log);
    window.PaintPicture();
    const Placement at = PictureAreaOf(window);
    if (pixels != nullptr) {
        // Rows are packed without padding: pixel (x, y) of the area lands at y * width + x.
        pixels->resize(size_t(at.width) * size_t(at.height));
        for (int row = 0; row < at.height; ++row) {
            const uint8_t* from = picture.pixels() + size_t(at.y + row) * size_t(picture.width());
            std::copy(from + at.x, from + at.x + at.width,
                      pixels->begin() + ptrdiff_t(row) * at.width);
        }
    }
}

// At most three decimals, trailing zeros dropped: 12.500 gives 12.5 and 3.000 gives 3. A small
// negative such as -0.0004 shrinks to -0, which is written as 0.
std::string Number(double v) {
    char text[32];
    snprintf(text, sizeof text, "%.3f", v);
    std::string out = text;
    // The decimal point stops this loop, so 100.000 loses only its decimals and not the zeros of
    // 100.
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

std::string Colour(uint8_t index) {
    char text[8];
    // The mask keeps the index within the 16 palette entries; the hash, six digits and terminator
    // fill the buffer exactly.
    snprintf(text, sizeof text, "#%06X", pc::kDefaultPalette[index & 15] & 0xFFFFFFu);
    return text;
}

// Quotes stay as they are, so the result suits element content but not an attribute value. Each
// byte outside printable ASCII becomes its own question mark.
std::string XmlText(const char* text) {
    std::string out;
    for (const char* c = text; *c != '\0'; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if (*c == '&') {
            out += "&amp;";
        } else if (*c == '<') {
            out += "&lt;";
        } else if (*c == '>') {
            out += "&gt;";
        } else if (u >= 0x20 && u < 0x7F) {
            out += *c;
        } else {
            out += '?';
        }
    }
    return out;
}

// The drawing as SVG elements, pixel centres at half-pixel coordinates;
// consecutive lines of one colour make one path.
class SvgLog : public pc::DrawingLog {
  public:
    void Line(double x1, double y1, double x2, double y2, uint8_t colour) override {
        // A path stays open, its d attribute unfinished, until the colour changes or another
        // element begins.
        if (colour != pathColour_) {
            EndPath();
            pathColour_ = colour;
            body_ += "<path fill=\"none\" stroke=\"" + Colour(colour) +
                     "\" stroke-width=\"1\" stroke-linecap=\"square\" d=\"";
        }
        // Appended piece by piece: GCC takes a chain of + from "M" at -O3 for
        // an overlapping copy (a false -Wrestrict).
        body_ += 'M';
        body_ += Number(x1 + 0.5 - origin.x);
        body_ += ' ';
        body_ += Number(y1 + 0.5 - origin.y);
        body_ += 'L';
        body_ += Number(x2 + 0.5 - origin.x);
        body_ += ' ';
        body_ += Number(y2 + 0.5 - origin.y);
    }
    void Fill(int x1, int y1, int x2, int y2, uint8_t colour) override {
        // SVG paints in document order, so the pending lines must be closed first to stay beneath
        // this rectangle.
        EndPath();
        const int left = std::max(x1 - origin.x, 0), top = std::max(y1 - origin.y, 0);
        // The corners are inclusive. With origin.x 10 and width 15, a fill from 5 to 30 becomes 0
        // to 14, hence 15 wide; one wholly outside leaves left > right or top > bottom and is
        // dropped.
        const int right = std::min(x2 - origin.x, origin.width - 1);
        const int bottom = std::min(y2 - origin.y, origin.height - 1);
        if (left <= right && top <= bottom) {
            body_ += "<rect x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" +
                     Number(right - left + 1) + "\" height=\"" + Number(bottom - top + 1) +
                     "\" fill=\"" + Colour(colour) + "\"/>\n";
        }
    }
    void Text(int x, int y, int width, int height, const char* text, uint8_t colour) override {
        EndPath();
        // A sans-serif capital is about 0.72 of its font size; the text keeps
        // the width the picture gives it.
        body_ += "<text x=\"" + Number(x - origin.x) + "\" y=\"" + Number(y + height - origin.y) +
                 "\" font-family=\"sans-serif\" font-size=\"" + Number(height / 0.72) +
                 "\" textLength=\"" + Number(width) +
                 "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + Colour(colour) + "\">" +
                 XmlText(text) + "</text>\n";
    }

    std::string Document() {
        EndPath();
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
               Number(origin.width) + "\" height=\"" + Number(origin.height) + "\" viewBox=\"0 0 " +
               Number(origin.width) + " " + Number(origin.height) + "\">\n" +
               "<rect width=\"100%\" height=\"100%\" fill=\"#000000\"/>\n" + body_ + "</svg>\n";
    }

    // The picture area's place, known before the drawing starts.
    Placement origin{};

  private:
    // Does nothing when no path is open, so callers need not check.
    void EndPath() {
        if (pathColour_ != kNoPath) {
            body_ += "\"/>\n";
            pathColour_ = kNoPath;
        }
    }

    static constexpr int kNoPath = -1;
    // An int, so that -1 differs from every uint8_t colour.
    int pathColour_ = kNoPath;
    std::string body_;
};

}  // namespace

std::vector<uint8_t> PicturePixels(const GraphWindow& window, int* width, int* height) {
    std::vector<uint8_t> pixels;
    DrawOffscreen(window, nullptr, &pixels);
    const Placement at = PictureAreaOf(window);
    *width = at.width;
    *height = at.height;
    return pixels;
}

std::string PictureSvg(const GraphWindow& window) {
    SvgLog log;
    log.origin = PictureAreaOf(window);
    DrawOffscreen(window, &log, nullptr);
    if (window.model != nullptr) {
        // A model's picture is put as an image: its lines come from a
        // projection of the same view that keeps them.
        ModelProjection lines;
        // Must precede Project, which gathers the runs while it draws the edges; otherwise Runs()
        // would be empty.
        lines.KeepRuns(true);
        lines.Project(*window.model, window.view, window.Area(), window.look);
        const ViewportRec& client = window.clientViewport;
        for (const PictureRun& r : lines.Runs()) {
            // Runs are viewport-relative while the log expects the offscreen picture's
            // coordinates. With the viewport at 100 and the clip at 10, the origin is 110, and a
            // run at 12 is written as 12 + 100 + 0.5 - 110 = 2.5.
            log.Line(r.x1 + client.x1, r.y1 + client.y1, r.x2 + client.x1, r.y2 + client.y1,
                     r.colour);
        }
    }
    return log.Document();
}

// Through stdio: the page links no stream library for it.
bool WritePictureSvg(const GraphWindow& window, const std::string& name) {
    const std::string svg = PictureSvg(window);
    FILE* out = std::fopen(name.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(svg.data(), 1, svg.size(), out) == svg.size();
    // Closing comes first in the expression, so the file is closed even after a short write. Its
    // result counts too, since buffered bytes may fail only when flushed.
    return std::fclose(out) == 0 && written;
}

// Returns the name of the file written in the current directory, or an empty string when writing
// fails.
std::string SavePictureSvg(const GraphWindow& window) {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char name[64];
    snprintf(name, sizeof name, "orb3d-%s.svg", stamp);
    struct stat st {};
    // stat returns 0 while the name is taken, so a second save within the same second gets the
    // suffix -2, the next -3.
    for (int n = 2; stat(name, &st) == 0 && n < 100; ++n) {
        snprintf(name, sizeof name, "orb3d-%s-%d.svg", stamp, n);
    }
    if (!WritePictureSvg(window, name)) {
        return std::string();
    }
    // Reached only once the file is completely written and closed.
    pc::TheMachine().Offer(name);
    return name;
}
