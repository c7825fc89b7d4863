// The facts of the model a graph window shows, as its I key shows them in a
// message box and orb3d --model-info prints them.
#pragma once

#include <cstddef>
#include <string>

#include "model/model.h"

struct ModelFacts {
    std::string name;
    std::string format;
    size_t vertices = 0, faces = 0, lines = 0;
    size_t edges = 0;            // distinct edges of the model
    size_t edgesDrawn = 0;       // of them drawn at the window's present view
    Point3 size{};               // of the bounding box along the file's x, y, z, in its units
    UpAxis up = UpAxis::kPlusY;  // the window's up axis

    // Five lines of at most 44 characters, a message box's width.
    std::string ForBox() const;
    // One "fact: value" line each.
    std::string ForTerminal() const;
};
