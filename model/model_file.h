// Opening a model file: the checks on the file itself, its format by the
// table of formats (model_format.h), the build's reader for it
// (build_readers.h), the check of what the reader gives, and the placement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/model.h"
#include "model/read_watch.h"

// The model of the file at path, or null with *reason set to a short text
// saying why the file cannot be shown. watch, when given, is asked while the
// file is read.
std::shared_ptr<const Model> LoadModel(const std::string& path, const ModelOptions& options,
                                       std::string* reason, const ReadWatch& watch = nullptr);

// The same for OBJ text already in memory, read in this process (the desktop
// build, for its tests and the fuzzer; the program has the importer read it).
// Named name, its format OBJ.
std::shared_ptr<const Model> ModelFromObjText(const std::string& text, const ModelOptions& options,
                                              const std::string& name, std::string* reason);

// A reader's mesh checked and placed, or null with *reason set.
std::shared_ptr<const Model> PlacedModel(Mesh mesh, const ModelOptions& options,
                                         const std::string& name, const std::string& format,
                                         std::string* reason);

// The file opened for reading, found to be a regular, non-empty file of at
// most kMaxModelFileBytes; its size in *size. Opened without blocking, so
// that a FIFO or a device never stalls the caller. -1 with *reason set
// otherwise.
int OpenRegularFile(const std::string& path, uint64_t* size, std::string* reason);
// The whole of a file that OpenRegularFile opened.
bool ReadWholeFile(int fd, uint64_t size, std::string* text, std::string* reason);

// The last part of a path, for titles and messages.
std::string FileNameOf(const std::string& path);

// The text with every control character written as an escape (\n, \t, \e,
// \xHH) and every backslash as \\, so that a name never reaches a terminal
// or a box as raw control codes.
std::string EscapedName(const std::string& text);
