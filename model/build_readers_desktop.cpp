/*
 * Reads models for the desktop: files go to the importer in a child process under default limits,
 * while OBJ text is parsed in this process.
 */
#include <utility>

#include "model/build_readers.h"
#include "model/child_reader.h"
#include "model/model_file.h"
#include "model/obj_reader.h"

bool ReadWithBuildReaders(const ModelFormat&, const std::string& path, const std::string& importer,
                          uint64_t, Mesh* mesh, std::string* reason, const ReadWatch& watch) {
    // The importer chooses the reader by the same table.
    return ReadInChild(importer, path, ChildLimits{}, mesh, reason, watch);
}

std::shared_ptr<const Model> ModelFromObjText(const std::string& text, const ModelOptions& options,
                                              const std::string& name, std::string* reason) {
    Mesh mesh;
    if (!ReadObj(text, &mesh, reason)) {
        return nullptr;
    }
    // A bare extension is enough to look up the format's name; the table must keep a row for it.
    return PlacedModel(std::move(mesh), options, name, FormatOfPath(".obj")->name, reason);
}
