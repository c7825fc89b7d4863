// Opening a model file: the checks on the file itself, the reader for its
// format, the check of what the reader gives, and the placement. OBJ goes
// through tinyobjloader in every build; other formats through the importer
// library where the build has one (the desktop), in a child process.
#pragma once

#include <memory>
#include <string>

#include "model/model.h"

// The model of the file at path, or null with *reason set to a short text
// saying why the file cannot be shown.
std::shared_ptr<const Model> LoadModel(const std::string& path, const ModelOptions& options,
                                       std::string* reason);

// The same for a file's bytes already in memory; name decides the format by
// its extension.
std::shared_ptr<const Model> ModelFromObjText(const std::string& text, const ModelOptions& options,
                                              const std::string& name, std::string* reason);

// The last part of a path, for titles and messages.
std::string FileNameOf(const std::string& path);
