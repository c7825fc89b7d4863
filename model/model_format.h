// The model formats orb3d reads, one row each: the one list that chooses the
// reader of a file, gives the menu entry its MIME types and the page its
// picker, and that orb3d --list-formats, the manual page and the README show.
// A new format is a new row.
#pragma once

#include <cstdint>
#include <string>

#include "model/mesh.h"

enum class ModelReader : uint8_t {
    kTinyObj,  // tinyobjloader: in the importer on the desktop, in the page's reader module
    kAssimp,   // the Open Asset Import Library, in the importer
};

struct ModelFormat {
    const char* name;
    // Lower case, without the dot, separated by single spaces.
    const char* extensions;
    // The shared MIME database's type; empty where the format has none.
    const char* mimeType;
    ModelReader reader;
    // The page reads it too (the desktop build reads every row): its picker
    // offers it, and a file of a drop or pick of another format is a
    // companion of the models beside it.
    bool page;
    // The axis the format's world stands on as the importer library hands
    // it over, where the format fixes one (the library itself turns Collada,
    // IFC and 3DS to +y; FBX says its own in each file); else none.
    UpAxis up = UpAxis::kNone;
};

// In the order orb3d --list-formats shows them.
inline constexpr ModelFormat kModelFormats[] = {
    {"Wavefront OBJ", "obj", "model/obj", ModelReader::kTinyObj, true},
    {"STL", "stl", "model/stl", ModelReader::kAssimp, true},
    {"Stanford PLY", "ply", "", ModelReader::kAssimp, true},
    {"OFF", "off", "", ModelReader::kAssimp, true},
    {"glTF", "gltf", "model/gltf+json", ModelReader::kAssimp, true},
    {"glTF binary", "glb", "model/gltf-binary", ModelReader::kAssimp, true},
    {"3D Manufacturing Format", "3mf", "model/3mf", ModelReader::kAssimp, true, UpAxis::kPlusZ},
    {"Collada", "dae zae", "model/vnd.collada+xml", ModelReader::kAssimp, true},
    {"X3D", "x3d x3db", "model/x3d+xml", ModelReader::kAssimp, false},
    {"3D Studio", "3ds prj", "image/x-3ds", ModelReader::kAssimp, true},
    {"LightWave object", "lwo lxo", "image/x-lwo", ModelReader::kAssimp, true},
    {"LightWave scene", "lws", "image/x-lws", ModelReader::kAssimp, true},
    {"AutoCAD DXF", "dxf", "image/vnd.dxf", ModelReader::kAssimp, true, UpAxis::kPlusZ},
    {"Blender", "blend", "application/x-blender", ModelReader::kAssimp, true, UpAxis::kPlusZ},
    {"Autodesk FBX", "fbx", "", ModelReader::kAssimp, true},
    {"Industry Foundation Classes", "ifc ifczip", "", ModelReader::kAssimp, false},
    {"DirectX", "x", "", ModelReader::kAssimp, true},
    {"AC3D", "ac acc ac3d", "", ModelReader::kAssimp, true},
    {"Additive Manufacturing Format", "amf", "", ModelReader::kAssimp, true, UpAxis::kPlusZ},
    {"ASCII Scene Export", "ase ask", "", ModelReader::kAssimp, true},
    {"Blitz3D", "b3d", "", ModelReader::kAssimp, true},
    {"trueSpace", "cob scn", "", ModelReader::kAssimp, true, UpAxis::kPlusZ},
    {"3D GameStudio terrain", "hmp", "", ModelReader::kAssimp, true},
    {"CharacterStudio Motion", "csm", "", ModelReader::kAssimp, true},
    {"Inter-Quake Model", "iqm", "", ModelReader::kAssimp, true},
    {"Quake II", "md2", "", ModelReader::kAssimp, true},
    {"Doom 3", "md5mesh", "", ModelReader::kAssimp, true},
    {"Quake and 3D GameStudio MDL", "mdl", "", ModelReader::kAssimp, true},
    {"Return to Castle Wolfenstein", "mdc", "", ModelReader::kAssimp, true},
    {"Milkshape 3D", "ms3d", "", ModelReader::kAssimp, true},
    {"Neutral File Format", "nff enff", "", ModelReader::kAssimp, true},
    {"Open Game Engine Exchange", "ogex", "", ModelReader::kAssimp, true},
    {"Quick3D", "q3o q3s", "", ModelReader::kAssimp, true},
    {"Raw triangles", "raw", "", ModelReader::kAssimp, false},
    {"Silo", "sib", "", ModelReader::kAssimp, true},
    {"Valve SMD", "smd vta", "", ModelReader::kAssimp, true, UpAxis::kPlusZ},
    {"Unreal", "3d uc", "", ModelReader::kAssimp, true},
    {"XGL", "xgl zgl", "", ModelReader::kAssimp, true},
};

// The row of the path's extension, whatever its case; null when no row has
// it (a name without an extension among them).
const ModelFormat* FormatOfPath(const std::string& path);

// The name of a reader as --list-formats and the manual page give it.
const char* ReaderName(ModelReader reader);

// The MIME types of the rows that have one, each followed by ';', as a
// desktop entry's MimeType= lists them.
std::string DesktopMimeTypes();

// The extensions of the rows the page reads, as an <input type="file">'s
// accept: ".obj,.stl".
std::string PageAccept();

// The table as orb3d --list-formats prints it: a header line, then one line
// a row.
std::string FormatListing();
