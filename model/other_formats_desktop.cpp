#include "model/child_reader.h"
#include "model/helper_program.h"
#include "model/other_formats.h"

bool ReadFormat(const ModelFormat&, const std::string& path, uint64_t, Mesh* mesh,
                std::string* reason, const ReadWatch& watch) {
    // The importer chooses the reader by the same table.
    return ReadInChild(FindHelperProgram("orb3d-import"), path, ChildLimits{}, mesh, reason, watch);
}
