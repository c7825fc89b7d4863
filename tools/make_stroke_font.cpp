// Turns a Hershey font in JHF form into the graphics library's stroke font
// file format (stroke_font.h), written as a C++ source that defines
// pc::fonts::kSmallFont, and optionally also as a font file.
//
// The spacing is fitted to the one size the system draws the font at, where
// the capital height is eight pixels: every glyph keeps the last pixel column
// of its advance blank (an edit field's caret stands there) and none is wider
// than "M" (an edit field fits its characters by the width of "M").
//
//   make_stroke_font input.jhf output.cpp [output.stf]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;
constexpr int kPenUp = -128;
// Pixels from the capital line to the baseline at the size the system uses.
constexpr double kCapitalPixels = 8.0;

struct Glyph {
    int left = 0, right = 0;
    std::vector<int> points;  // x, y pairs; kPenUp, kPenUp lifts the pen
};

[[noreturn]] void Fail(const std::string& why) {
    std::cerr << "make_stroke_font: " << why << "\n";
    std::exit(1);
}

// One JHF record: a 5-column number, a 3-column vertex count, then the
// vertices as letter pairs relative to 'R'; the first pair is the left and
// right edge, " R" lifts the pen.
Glyph ParseRecord(const std::string& line) {
    if (line.size() < 10) {
        Fail("short record: " + line);
    }
    const int count = std::atoi(line.substr(5, 3).c_str());
    const std::string data = line.substr(8);
    if (static_cast<int>(data.size()) < count * 2) {
        Fail("truncated record: " + line);
    }
    Glyph g;
    g.left = data[0] - 'R';
    g.right = data[1] - 'R';
    for (int i = 1; i < count; ++i) {
        const char cx = data[size_t(2 * i)], cy = data[size_t(2 * i + 1)];
        if (cx == ' ' && cy == 'R') {
            g.points.push_back(kPenUp);
            g.points.push_back(kPenUp);
        } else {
            g.points.push_back(cx - 'R');
            g.points.push_back(cy - 'R');
        }
    }
    return g;
}

// Vertical extent of a set of glyphs.
void Extent(const std::vector<Glyph>& glyphs, const std::string& chars, int& top, int& bottom) {
    top = 1000;
    bottom = -1000;
    for (char c : chars) {
        const Glyph& g = glyphs[size_t(c - kFirstChar)];
        for (size_t i = 1; i < g.points.size(); i += 2) {
            if (g.points[i] != kPenUp) {
                top = std::min(top, g.points[i]);
                bottom = std::max(bottom, g.points[i]);
            }
        }
    }
}

// The pixel columns a glyph inks and the width it advances by, rounded as
// the graphics library rounds them.
struct Columns {
    int first = 0, last = -1, advance = 0;
};

Columns ColumnsOf(const Glyph& g, double sx) {
    Columns c;
    c.advance = static_cast<int>(std::lround((g.right - g.left) * sx));
    bool any = false;
    for (size_t i = 0; i < g.points.size(); i += 2) {
        if (g.points[i] == kPenUp) {
            continue;
        }
        const int col = static_cast<int>(std::lround((g.points[i] - g.left) * sx));
        c.first = any ? std::min(c.first, col) : col;
        c.last = any ? std::max(c.last, col) : col;
        any = true;
    }
    return c;
}

bool Fits(const Columns& c, int widest) {
    return c.first >= 0 && c.last <= c.advance - 2 && c.advance <= widest;
}

// Moves the glyph's ink within its advance, or widens the advance by as
// little as will do, until the last column is blank. The left bearing is
// given up first, so that most texts keep their width.
void FreeLastColumn(Glyph& g, double sx) {
    const Glyph original = g;
    for (int grow = 0; grow < 16; ++grow) {
        for (int shift = 0; shift < 8; ++shift) {
            g = original;
            g.left = original.left + shift;
            g.right = original.right + shift + grow;
            if (Fits(ColumnsOf(g, sx), 1000)) {
                return;
            }
        }
    }
    Fail("cannot free the last column of a glyph");
}

// Narrows a glyph about its middle until its advance is at most widest.
void Narrow(Glyph& g, double sx, int widest) {
    const Glyph original = g;
    const double middle = (original.left + original.right) / 2.0;
    for (int percent = 100; percent >= 50; --percent) {
        g = original;
        for (size_t i = 0; i < g.points.size(); i += 2) {
            if (g.points[i] != kPenUp) {
                g.points[i] = static_cast<int>(
                    std::lround(middle + (g.points[i] - middle) * percent / 100.0));
            }
        }
        g.left = static_cast<int>(std::lround(middle + (g.left - middle) * percent / 100.0));
        g.right = static_cast<int>(std::lround(middle + (g.right - middle) * percent / 100.0));
        FreeLastColumn(g, sx);
        if (Fits(ColumnsOf(g, sx), widest)) {
            return;
        }
    }
    Fail("cannot narrow a glyph to the width of M");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        Fail("usage: make_stroke_font input.jhf output.cpp [output.stf]");
    }
    std::ifstream in(argv[1]);
    if (!in) {
        Fail(std::string("cannot read ") + argv[1]);
    }
    std::vector<Glyph> glyphs;
    std::string line;
    while (static_cast<int>(glyphs.size()) < kCharCount && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            glyphs.push_back(ParseRecord(line));
        }
    }
    if (static_cast<int>(glyphs.size()) < kCharCount) {
        Fail("fewer than 95 glyphs in the font");
    }

    // The face has an up arrow where ASCII has the caret.
    glyphs['^' - kFirstChar].points = {-4, -7, 0, -12, 4, -7};

    int capTop, baseline, descTop, bottom;
    Extent(glyphs, "EHIT", capTop, baseline);
    Extent(glyphs, "gjpqy", descTop, bottom);
    // A quarter of the capital height above the capitals leaves room for
    // brackets and keeps a text's first row clear of the line above.
    const int top = capTop - ((baseline - capTop) + 2) / 4;

    const double sx = kCapitalPixels / (baseline - capTop);
    for (Glyph& g : glyphs) {
        FreeLastColumn(g, sx);
    }
    const int widest = ColumnsOf(glyphs['M' - kFirstChar], sx).advance;
    for (Glyph& g : glyphs) {
        if (ColumnsOf(g, sx).advance > widest) {
            Narrow(g, sx, widest);
        }
    }

    std::vector<unsigned char> out = {'S', 'T', 'F', '1', kFirstChar, kCharCount};
    for (int v : {top, capTop, baseline, bottom}) {
        out.push_back(static_cast<unsigned char>(v));
    }
    for (const Glyph& g : glyphs) {
        out.push_back(static_cast<unsigned char>(g.left));
        out.push_back(static_cast<unsigned char>(g.right));
        const size_t n = g.points.size() / 2;
        out.push_back(static_cast<unsigned char>(n & 0xFF));
        out.push_back(static_cast<unsigned char>(n >> 8));
        for (int v : g.points) {
            out.push_back(static_cast<unsigned char>(v));
        }
    }

    std::ofstream cpp(argv[2]);
    cpp << "// Generated by make_stroke_font from a Hershey font; do not edit.\n"
        << "#include \"pc/font_data.h\"\n\n"
        << "namespace pc::fonts {\n\nconst unsigned char kSmallFont[] = {";
    for (size_t i = 0; i < out.size(); ++i) {
        cpp << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(out[i]) << ",";
    }
    cpp << "\n};\nconst size_t kSmallFontSize = sizeof kSmallFont;\n\n}  // namespace pc::fonts\n";
    if (!cpp) {
        Fail(std::string("cannot write ") + argv[2]);
    }
    if (argc == 4) {
        std::ofstream stf(argv[3], std::ios::binary);
        stf.write(reinterpret_cast<const char*>(out.data()),
                  static_cast<std::streamsize>(out.size()));
        if (!stf) {
            Fail(std::string("cannot write ") + argv[3]);
        }
    }
    return 0;
}
