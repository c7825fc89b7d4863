/*
 * Formats a model's facts as text, in a short form for a message box and a longer one for the
 * terminal.
 */
#include "viewer/model_facts.h"

#include <cstdio>

// Name and format are cut at 44 characters each, which keeps them from crowding the counts out of
// the fixed buffer.
std::string ModelFacts::ForBox() const {
    char text[256];
    snprintf(text, sizeof text,
             "%.44s\n%.44s\n%zu vertices, %zu faces, %zu lines\n%zu of %zu edges drawn now\n"
             "Size %.4g x %.4g x %.4g, %s up",
             name.c_str(), format.c_str(), vertices, faces, lines, edgesDrawn, edges, size.x,
             size.y, size.z, UpAxisName(up));
    return text;
}

std::string ModelFacts::ForTerminal() const {
    char text[400];
    snprintf(text, sizeof text,
             "vertices: %zu\nfaces: %zu\nlines: %zu\nedges: %zu\nedges drawn now: %zu\n"
             "size: %.6g x %.6g x %.6g (along the file's x, y and z, in its units)\nup: %s\n",
             vertices, faces, lines, edges, edgesDrawn, size.x, size.y, size.z, UpAxisName(up));
    // Joined outside the buffer, so a name or format of any length appears whole.
    return "file: " + name + "\nformat: " + format + "\n" + text;
}
