// Opening a model file: the checks on the file itself, the reader for its
// format (build_readers.h), the check of what the reader gives, and the
// placement.
#pragma once

#include <memory>
#include <string>

#include "model/model.h"

// The model of the file at path, or null with *reason set to a short text
// saying why the file cannot be shown.
std::shared_ptr<const Model> LoadModel(const std::string& path, const ModelOptions& options,
                                       std::string* reason);

// The same for OBJ text already in memory (the desktop build, which reads
// OBJ in the program).
std::shared_ptr<const Model> ModelFromObjText(const std::string& text, const ModelOptions& options,
                                              const std::string& name, std::string* reason);

// The last part of a path, for titles and messages.
std::string FileNameOf(const std::string& path);
