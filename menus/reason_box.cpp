#include "menus/reason_box.h"

#include <algorithm>
#include <cstring>

#include "gfx/screen_regions.h"
#include "pc/graphics.h"

namespace {

// The message's width inside the box: the static text's, less its margins.
constexpr int kTextWidth = kMessageBoxWidth - 6 - 6;
// Lines that the box shows without growing.
constexpr int kLinesInTheBox = 2;

int LineCount(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The height of a box of that many lines, no taller than the desktop.
int16_t HeightFor(int lines) {
    const int grown =
        kMessageBoxHeight + std::max(0, lines - kLinesInTheBox) * regions.titleBarHeight;
    return static_cast<int16_t>(std::min(grown, int{DesktopHeight()}));
}

bool Fits(const std::string& line, int width) {
    return textwidth(line.c_str()) <= width;
}

}  // namespace

std::string ReasonBox::Wrap(const char* text, int width) {
    std::string wrapped;
    std::string line;
    const auto endLine = [&] {
        wrapped += line;
        wrapped += '\n';
        line.clear();
    };
    for (const char* p = text; *p != '\0';) {
        if (*p == '\n') {
            endLine();
            ++p;
            continue;
        }
        if (*p == ' ') {
            if (!line.empty()) {
                line += ' ';
            }
            ++p;
            continue;
        }
        const size_t length = std::strcspn(p, " \n");
        std::string word(p, length);
        p += length;
        if (!line.empty() && !Fits(line + word, width)) {
            line.pop_back();  // the blank before the word
            endLine();
        }
        // A word wider than a whole line fills lines of its own.
        while (!Fits(line + word, width) && word.size() > 1) {
            size_t n = 1;
            while (n < word.size() && Fits(line + word.substr(0, n + 1), width)) {
                ++n;
            }
            line += word.substr(0, n);
            word.erase(0, n);
            endLine();
        }
        line += word;
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    wrapped += line;
    return wrapped;
}

ReasonBox::ReasonBox(const char* title, const char* text, uint16_t aFlags)
    : MessageBox(title, Wrap(text, kTextWidth).c_str(), aFlags,
                 HeightFor(LineCount(Wrap(text, kTextWidth)))) {
    // The white box under every line.
    const int lines = LineCount(messageLine->text);
    messageLine->bounds.y2 =
        static_cast<int16_t>(messageLine->bounds.y1 + std::max(1, lines) * regions.titleBarHeight);
}
