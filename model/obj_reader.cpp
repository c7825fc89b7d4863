#include "model/obj_reader.h"

#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>

#include <cstdint>
#include <vector>

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

bool LineEnd(char c) {
    return c == '\n' || c == '\r';
}

// What one pass over the text finds before the library parses it: the
// counts that decide its memory, so that a file over the limits is refused
// before it is parsed, and the coordinates the library would read as 0.
struct Survey {
    uint64_t vertices = 0, faces = 0, corners = 0;
    bool nonFinite = false;
};

// "nan", "inf" or "infinity" with a sign or none, which the library takes
// for a number it cannot read and so for 0.
bool NotFinite(const char* p, const char* end) {
    if (p < end && (*p == '+' || *p == '-')) {
        ++p;
    }
    auto word = [&](const char* w) {
        const char* q = p;
        for (; *w != '\0'; ++w, ++q) {
            if (q == end || (*q | 0x20) != *w) {
                return false;
            }
        }
        return true;
    };
    return word("nan") || word("inf");
}

// The library turns a vertex weight's joint id into an int without a range
// check, which a crafted file can overflow (a trap in wasm). Weights never
// reach a wire-frame, so their lines become comments; the text is copied only
// when it has one.
const std::string& Prepare(const std::string& text, std::string* copy, Survey* survey) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end;) {
        while (p < end && (Blank(*p) || LineEnd(*p))) {
            ++p;
        }
        const char* const line = p;
        while (p < end && !LineEnd(*p)) {
            ++p;
        }
        const char* const lineEnd = p;
        if (lineEnd - line < 2 || !Blank(line[1])) {
            if (lineEnd - line >= 3 && line[0] == 'v' && line[1] == 'w' && Blank(line[2])) {
                if (copy->empty()) {
                    *copy = text;
                }
                (*copy)[static_cast<size_t>(line - begin)] = '#';
            }
            continue;
        }
        // The words after the line's tag.
        uint64_t words = 0;
        for (const char* q = line + 2; q < lineEnd;) {
            while (q < lineEnd && Blank(*q)) {
                ++q;
            }
            if (q == lineEnd) {
                break;
            }
            if (line[0] == 'v' && words < 3 && NotFinite(q, lineEnd)) {
                survey->nonFinite = true;
            }
            ++words;
            while (q < lineEnd && !Blank(*q)) {
                ++q;
            }
        }
        if (line[0] == 'v') {
            ++survey->vertices;
        } else if (line[0] == 'f') {
            ++survey->faces;
            survey->corners += words;
        } else if (line[0] == 'l' || line[0] == 'p') {
            survey->corners += words;
        }
    }
    return copy->empty() ? text : *copy;
}

}  // namespace

bool ReadObj(const std::string& text, Mesh* mesh, std::string* reason) {
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    // No material text: a file's materials never change the wire-frame, and
    // the reader opens no other file.
    std::string copy;
    Survey survey;
    const std::string& prepared = Prepare(text, &copy, &survey);
    if (SizeLimit limit; OverCountLimit(survey.vertices, survey.faces, survey.corners, &limit)) {
        *reason = TooLarge(limit);
        return false;
    }
    if (survey.nonFinite) {
        *reason = "a coordinate is not a finite number";
        return false;
    }
    if (!reader.ParseFromString(prepared, std::string(), config)) {
        *reason = "not a readable OBJ file";
        return false;
    }
    const std::vector<tinyobj::real_t>& xyz = reader.GetAttrib().vertices;
    const size_t vertexCount = xyz.size() / 3;
    if (vertexCount > kMaxModelVertices) {
        *reason = TooLarge(SizeLimit::kVertices);
        return false;
    }
    mesh->vertices.clear();
    mesh->vertices.reserve(vertexCount);
    for (size_t v = 0; v < vertexCount; ++v) {
        mesh->vertices.push_back({xyz[3 * v], xyz[3 * v + 1], xyz[3 * v + 2]});
    }
    mesh->faceStarts.assign(1, 0);
    mesh->corners.clear();
    mesh->lines.clear();
    size_t faces = 0, corners = 0, lines = 0;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        faces += shape.mesh.num_face_vertices.size();
        corners += shape.mesh.indices.size();
        lines += shape.lines.indices.size();
    }
    if (SizeLimit limit; OverCountLimit(vertexCount, faces, corners, &limit)) {
        *reason = TooLarge(limit);
        return false;
    }
    if (lines > kMaxModelLines) {
        *reason = TooLarge(SizeLimit::kLines);
        return false;
    }
    mesh->faceStarts.reserve(faces + 1);
    mesh->corners.reserve(corners);
    mesh->lines.reserve(lines);
    auto vertex = [&](const tinyobj::index_t& i, uint32_t* v, const char* what) {
        if (i.vertex_index < 0 || static_cast<size_t>(i.vertex_index) >= vertexCount) {
            *reason = std::string("a ") + what + " names a vertex that does not exist";
            return false;
        }
        *v = static_cast<uint32_t>(i.vertex_index);
        return true;
    };
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const std::vector<tinyobj::index_t>& indices = shape.mesh.indices;
        size_t next = 0;
        for (const auto count : shape.mesh.num_face_vertices) {
            if (next + count > indices.size()) {
                *reason = "not a readable OBJ file";
                return false;
            }
            for (size_t i = 0; i < count; ++i) {
                uint32_t v = 0;
                if (!vertex(indices[next + i], &v, "face")) {
                    return false;
                }
                mesh->corners.push_back(v);
            }
            next += count;
            mesh->faceStarts.push_back(static_cast<uint32_t>(mesh->corners.size()));
        }
        // Each polyline (an "l" line) as the segments between its points.
        const std::vector<tinyobj::index_t>& points = shape.lines.indices;
        next = 0;
        for (const int count : shape.lines.num_line_vertices) {
            if (count < 0 || next + static_cast<size_t>(count) > points.size()) {
                *reason = "not a readable OBJ file";
                return false;
            }
            for (size_t i = 0; i + 1 < static_cast<size_t>(count); ++i) {
                uint32_t a = 0, b = 0;
                if (!vertex(points[next + i], &a, "line") ||
                    !vertex(points[next + i + 1], &b, "line")) {
                    return false;
                }
                mesh->lines.push_back({a, b});
            }
            next += static_cast<size_t>(count);
        }
    }
    return true;
}
