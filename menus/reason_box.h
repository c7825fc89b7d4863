// A message box for a text of any length, such as why a file cannot be
// opened: the text is wrapped at blanks to the box's width over as many lines
// as it needs, and the box grows by the lines beyond the two it holds.
#pragma once

#include <cstdint>
#include <string>

#include "menus/message_box.h"

class ReasonBox : public MessageBox {
  public:
    ReasonBox(const char* title, const char* text, uint16_t aFlags);
    ~ReasonBox() override = default;

    // The text broken into lines no wider than width pixels in the current
    // font: at blanks, and a word wider than a line where the line is full;
    // the '\n' of the text are kept.
    static std::string Wrap(const char* text, int width);
};
