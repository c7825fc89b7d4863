// orb3d-import: one model file through the Open Asset Import Library, its
// plain list on standard output. The program starts it for every format but
// OBJ, so that the library's faults on a hostile file end this process only.
#include "model/assimp_reader.h"
#include "model/importer.h"

int main(int argc, char** argv) {
    RunImporter(argc, argv, ReadWithAssimp);
}
