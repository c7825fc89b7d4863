// A page has no program files of its own to find: it reads every model in its
// reader worker, and has no window module.
#include "host/program_files.h"

namespace pc {

std::string FindHelperProgram(const std::string& name) {
    (void)name;
    return {};
}

}  // namespace pc
