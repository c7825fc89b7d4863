/*
 * Collects faces and lines into flat lists, then checks and compacts them. The Add methods append
 * without testing anything; Check first tests sizes, coordinates and indices, and only then joins
 * equal vertices, drops collapsed faces and lines and renumbers the rest. Those later steps index
 * the lists without bounds tests, so they depend on the tests before them. The compacted lists are
 * built aside and replace the old ones at the very end, once it is known that something is left.
 */
#include "model/mesh.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// splitmix64's finalizer: every bit of the input reaches the low bits,
// which the table uses.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct PointHash {
    size_t operator()(const Point3& p) const {
        uint64_t bits[3];
        // This hashes the raw bits while PointEqual compares values, so equal points must have
        // equal bits. Check sees to that by turning each -0.0 into 0.0 before it hashes.
        std::memcpy(bits, &p, sizeof bits);
        // The nesting makes the order of the coordinates count; a plain XOR of the three would
        // give (1, 2, 3) and (3, 2, 1) the same hash.
        return static_cast<size_t>(Mix(bits[0] ^ Mix(bits[1] ^ Mix(bits[2]))));
    }
};

struct PointEqual {
    bool operator()(const Point3& a, const Point3& b) const {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
};

}  // namespace

const char* UpAxisName(UpAxis up) {
    switch (up) {
        case UpAxis::kPlusX:
            return "+x";
        case UpAxis::kMinusX:
            return "-x";
        case UpAxis::kPlusY:
            return "+y";
        case UpAxis::kMinusY:
            return "-y";
        case UpAxis::kPlusZ:
            return "+z";
        case UpAxis::kMinusZ:
            return "-z";
        case UpAxis::kNone:
            break;
    }
    return "none";
}

void Mesh::StartColours() {
    // Runs before the new face or line is appended, so the fill covers just the earlier ones. With
    // no earlier ones both lists stay empty.
    if (!HasColours()) {
        faceColours.assign(FaceCount(), kNoColour);
        lineColours.assign(lines.size(), kNoColour);
    }
}

const char* TooLarge(SizeLimit limit) {
    switch (limit) {
        case SizeLimit::kFileBytes:
            return "too large (over 256 MB)";
        case SizeLimit::kFaces:
            return "too large (more than 5 million faces)";
        case SizeLimit::kVertices:
            return "too large (more than 16 million vertices)";
        case SizeLimit::kLines:
            return "too large (more than 16 million lines)";
        case SizeLimit::kCorners:
            break;
    }
    return "too large (more than 32 million face corners)";
}

bool OverCountLimit(uint64_t vertices, uint64_t faces, uint64_t corners, SizeLimit* which) {
    // A count equal to its limit still passes: 5,000,000 faces are accepted, 5,000,001 are not.
    if (faces > kMaxModelFaces) {
        *which = SizeLimit::kFaces;
    } else if (vertices > kMaxModelVertices) {
        *which = SizeLimit::kVertices;
    } else if (corners > kMaxModelCorners) {
        *which = SizeLimit::kCorners;
    } else {
        return false;
    }
    return true;
}

void Mesh::AddFace(const uint32_t* first, size_t count, uint32_t colour) {
    if (colour != kNoColour) {
        StartColours();
    }
    corners.insert(corners.end(), first, first + count);
    // The end of this face is also the start of the next: a triangle and then a quad give 0, 3, 7.
    faceStarts.push_back(static_cast<uint32_t>(corners.size()));
    // The colour is tested as well because, for the very first item, StartColours has left both
    // lists empty and HasColours is still false.
    if (colour != kNoColour || HasColours()) {
        faceColours.push_back(colour);
    }
}

void Mesh::AddLine(uint32_t a, uint32_t b, uint32_t colour) {
    if (colour != kNoColour) {
        StartColours();
    }
    lines.push_back({a, b});
    if (colour != kNoColour || HasColours()) {
        lineColours.push_back(colour);
    }
}

bool Mesh::Check(std::string* reason) {
    // The empty test has to come first: front and back need an element, and FaceCount would wrap
    // round on an empty list.
    if (faceStarts.empty() || faceStarts.front() != 0 || faceStarts.back() != corners.size()) {
        *reason = "the face list is inconsistent";
        return false;
    }
    if (SizeLimit limit; OverCountLimit(vertices.size(), FaceCount(), corners.size(), &limit)) {
        *reason = TooLarge(limit);
        return false;
    }
    // OverCountLimit does not look at lines, so they have their own test.
    if (lines.size() > kMaxModelLines) {
        *reason = TooLarge(SizeLimit::kLines);
        return false;
    }
    if (HasColours() && (faceColours.size() != FaceCount() || lineColours.size() != lines.size())) {
        *reason = "the colour list is inconsistent";
        return false;
    }
    if (static_cast<uint8_t>(up) >= kUpAxisCount) {
        *reason = "the up axis is not an axis";
        return false;
    }
    for (const Point3& p : vertices) {
        // A NaN is not equal to itself, so it could never be joined with its duplicates below.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            *reason = "a coordinate is not a finite number";
            return false;
        }
    }
    // The first start is 0 and the last is corners.size(), so starts that never fall all lie
    // within corners. With 3 corners, the starts 0, 9, 3 are refused at the second face.
    for (size_t f = 0; f < FaceCount(); ++f) {
        if (faceStarts[f] > faceStarts[f + 1]) {
            *reason = "the face list is inconsistent";
            return false;
        }
    }
    for (const uint32_t c : corners) {
        if (c >= vertices.size()) {
            *reason = "a face names a vertex that does not exist";
            return false;
        }
    }
    for (const MeshLine& l : lines) {
        if (l.a >= vertices.size() || l.b >= vertices.size()) {
            *reason = "a line names a vertex that does not exist";
            return false;
        }
    }

    // -0.0 and 0.0 are one place.
    for (Point3& p : vertices) {
        p.x += 0.0;
        p.y += 0.0;
        p.z += 0.0;
    }
    // An open-addressed table of the joined vertices' numbers, at most half full.
    size_t capacity = 16;
    // A power of two lets capacity - 1 serve as the mask; 20 vertices give 64 slots. The free half
    // guarantees that each probe below meets an empty slot and ends.
    while (capacity < 2 * vertices.size()) {
        capacity <<= 1;
    }
    // UINT32_MAX marks an empty slot; the vertex limit tested above keeps real numbers well below
    // it.
    std::vector<uint32_t> slots(capacity, UINT32_MAX);
    std::vector<uint32_t> renumber(vertices.size());
    std::vector<Point3> joined;
    joined.reserve(vertices.size());
    const PointHash hash;
    const PointEqual equal;
    // The first vertex at a place gets the next number in joined and later equal ones share it: A,
    // B, A give renumber 0, 1, 0.
    for (size_t v = 0; v < vertices.size(); ++v) {
        size_t at = hash(vertices[v]) & (capacity - 1);
        while (slots[at] != UINT32_MAX && !equal(joined[slots[at]], vertices[v])) {
            at = (at + 1) & (capacity - 1);
        }
        if (slots[at] == UINT32_MAX) {
            slots[at] = static_cast<uint32_t>(joined.size());
            joined.push_back(vertices[v]);
        }
        renumber[v] = slots[at];
    }
    // Frees the table before the next lists are reserved, which keeps the peak of memory lower.
    slots = {};

    const bool coloured = HasColours();
    std::vector<uint32_t> starts{0};
    starts.reserve(faceStarts.size());
    std::vector<uint32_t> kept;
    kept.reserve(corners.size());
    std::vector<uint32_t> keptColours;
    for (size_t f = 0; f + 1 < faceStarts.size(); ++f) {
        const size_t begin = kept.size();
        for (uint32_t i = faceStarts[f]; i < faceStarts[f + 1]; ++i) {
            const uint32_t v = renumber[corners[i]];
            // The comparison with begin keeps a face's first corner from being matched against the
            // last corner of the face before it.
            if (kept.size() == begin || kept.back() != v) {
                kept.push_back(v);
            }
        }
        // The last corner is next to the first, so 4, 5, 6, 4 becomes 4, 5, 6. The size test stops
        // a single corner from being compared with itself.
        while (kept.size() - begin > 1 && kept.back() == kept[begin]) {
            kept.pop_back();
        }
        if (kept.size() - begin < 3) {
            // Takes back the corners already pushed; with no start and no colour recorded either,
            // the three lists stay in step.
            kept.resize(begin);
            continue;
        }
        starts.push_back(static_cast<uint32_t>(kept.size()));
        if (coloured) {
            keptColours.push_back(faceColours[f]);
        }
    }
    std::vector<MeshLine> keptLines;
    std::vector<uint32_t> keptLineColours;
    for (size_t i = 0; i < lines.size(); ++i) {
        const MeshLine l{renumber[lines[i].a], renumber[lines[i].b]};
        if (l.a != l.b) {
            keptLines.push_back(l);
            if (coloured) {
                keptLineColours.push_back(lineColours[i]);
            }
        }
    }
    // starts always holds its leading 0, so a size of 1 means that no face was kept.
    if (starts.size() == 1 && keptLines.empty()) {
        *reason = "it holds no faces or lines";
        return false;
    }

    // Only the vertices that faces and lines use stay, so the placement sees
    // the model's own extent.
    std::vector<uint32_t> used(joined.size(), UINT32_MAX);
    std::vector<Point3> placed;
    placed.reserve(joined.size());
    // Rewrites the index in place, numbering vertices in the order of their first use: 7, 2, 7
    // becomes 0, 1, 0.
    auto place = [&](uint32_t& c) {
        if (used[c] == UINT32_MAX) {
            used[c] = static_cast<uint32_t>(placed.size());
            placed.push_back(joined[c]);
        }
        c = used[c];
    };
    for (uint32_t& c : kept) {
        place(c);
    }
    // Lines continue the numbering the faces began, so a vertex used by both is placed once.
    for (MeshLine& l : keptLines) {
        place(l.a);
        place(l.b);
    }
    // The model keeps these for as long as it is shown: no spare capacity.
    vertices = std::move(placed);
    corners = std::move(kept);
    faceStarts = std::move(starts);
    lines = std::move(keptLines);
    faceColours = std::move(keptColours);
    lineColours = std::move(keptLineColours);
    vertices.shrink_to_fit();
    corners.shrink_to_fit();
    faceStarts.shrink_to_fit();
    lines.shrink_to_fit();
    faceColours.shrink_to_fit();
    lineColours.shrink_to_fit();
    return true;
}
