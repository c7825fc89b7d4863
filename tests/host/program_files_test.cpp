// The program's own files are looked for beside it, then in the installed
// tree's folder of their kind.
#include "host/program_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ProgramFiles, AreLookedForBesideTheProgramThenBelowItsPrefix) {
    using pc::ProgramFile;
    // The order of the places matters: beside the program first, then the installed folder, which
    // is lib/orb3d for a Helper and its modules folder for a Module. A program name without a
    // slash counts as being in the current directory, and the ".." is left in the path unresolved.
    const struct {
        const char* exe;
        ProgramFile kind;
        const char* name;
        std::vector<std::string> places;
    } cases[] = {
        {"/usr/bin/orb3d",
         ProgramFile::Helper,
         "orb3d-import",
         {"/usr/bin/orb3d-import", "/usr/bin/../lib/orb3d/orb3d-import"}},
        {"/home/u/build/orb3d-gallery",
         ProgramFile::Module,
         "orb3d-sdl.so",
         {"/home/u/build/orb3d-sdl.so", "/home/u/build/../lib/orb3d/modules/orb3d-sdl.so"}},
        {"orb3d",
         ProgramFile::Helper,
         "orb3d-import",
         {"./orb3d-import", "./../lib/orb3d/orb3d-import"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pc::ProgramFilePlaces(c.exe, c.name, c.kind), c.places) << c.exe;
    }
}

}  // namespace
