// The importer library's file access for one model: the file the user named
// and, for the companions a format names (a glTF's buffers, a scene's
// meshes), regular files in that file's folder or below it, and nothing
// else. A path out of the folder ("..", an absolute path elsewhere, a
// symbolic link that leads out) is refused, and so is anything that is not
// a regular file, at once, so that a FIFO or a device never holds the read.
// Nothing is ever written, made or removed.
#pragma once

#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <set>
#include <string>

#include "model/import_clock.h"

class ContainedIOSystem : public Assimp::IOSystem {
  public:
    // path is the model as the user named it; each companion's bytes are
    // granted to clock when it is first opened.
    ContainedIOSystem(const std::string& path, ImportClock& clock);

    bool Exists(const char* file) const override;
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;
    void Close(Assimp::IOStream* stream) override;
    bool CreateDirectory(const std::string& path) override;
    bool ChangeDirectory(const std::string& path) override;
    bool DeleteFile(const std::string& file) override;

    // Why the first companion was refused, for the reason of a read that
    // failed on it; empty when none was.
    const std::string& refusal() const { return refusal_; }

  private:
    // The real path of a file the reader may open, or empty with *why set.
    std::string Allowed(const char* file, std::string* why) const;

    std::string named_;   // as given
    std::string real_;    // its real path, empty when it has none
    std::string folder_;  // the real path of its folder, with a final '/'
    ImportClock& clock_;
    std::set<std::string> granted_;
    std::string refusal_;
};
