// The runs without a window: the facts of a model (--model-info) and the
// picture a new graph window would show, written as a PNG or an SVG file
// (--output), at the start view or another eye, of the default picture size
// or another. Nothing starts: no desktop, no window, no exit routine.
#pragma once

#include <string>

#include "model/model.h"

// The picture area of a new graph window of the default size, its status
// line included.
constexpr int kOutputWidth = 535;
constexpr int kOutputHeight = 315;
// The largest picture --output-size takes, either way.
constexpr int kMaxOutputSide = 4096;

struct OutputOptions {
    std::string file;   // --output=FILE.png or FILE.svg
    bool info = false;  // --model-info
    int width = kOutputWidth, height = kOutputHeight;
    bool eyeGiven = false;
    float eye[3] = {};

    bool Wanted() const { return info || !file.empty(); }
};

// Reads the model at path (the house when it is empty), then prints its
// facts and writes the picture as the options say. The exit status: 0, or 2
// after an orb3d: message on standard error.
int RunWithoutWindow(const OutputOptions& options, const std::string& path,
                     const ModelOptions& modelOptions);
