/*
 * Checks the projection of the house against fixed numbers for the starting view and against
 * Reference, a second projection worked out in double. ProjectHouse fills a Projection from a view
 * and a picture area, and the tests compare its visible faces, screen points and segments with
 * what Reference gives for the same two inputs. Vertices in the house's tables and faces in the
 * expected lists are numbered from 1, while the Projection's arrays start at 0. The clipping cases
 * compare in both directions, so that a stray line and a missing one both fail.
 */
#include "viewer/projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "first_window.h"
#include "viewer/house_model.h"
#include "viewer/view_state.h"

namespace {

ViewState Turned(uint16_t key) {
    ViewState v;
    v.ApplyKey(key);
    return v;
}

// Gives face numbers from 1 in rising order, so the result can be compared directly with a written
// list.
std::vector<int> VisibleFaces(const Projection& p) {
    std::vector<int> faces;
    for (int f = 0; f < kHouseFaceCount; ++f) {
        if (p.faceVisible[f] == 1) {
            faces.push_back(f + 1);
        }
    }
    return faces;
}

struct Point {
    double x, y;
};

// Drops a perpendicular from p onto the line through a and b, then clamps its foot to the segment.
// For p (5, 3), a (0, 0) and b (4, 0), t is 20/16, clamped to 1, and the distance is that from (4,
// 0), about 3.16. When a and b coincide, t is 0, which avoids dividing by zero.
double DistanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The picture as a pinhole camera at the eye sees it, worked out in double
// from the eye's frame: every visible edge as a polyline of the part of it
// in front of the eye.
class Reference {
  public:
    // Builds three perpendicular unit axes at an eye that looks at the origin. The right axis
    // depends on theta alone, so it stays defined when phi is 0 and the eye is straight above. The
    // view's rho must not be 0, as the ahead axis is divided by it.
    Reference(const ViewState& v, const PictureArea& area) : area_(area) {
        const double st = std::sin(double{v.theta});
        const double ct = std::cos(double{v.theta});
        const double sp = std::sin(double{v.phi});
        const double cp = std::cos(double{v.phi});
        eye_[0] = v.rho * sp * ct;
        eye_[1] = v.rho * sp * st;
        eye_[2] = v.rho * cp;
        right_[0] = -st, right_[1] = ct, right_[2] = 0;
        up_[0] = -ct * cp, up_[1] = -st * cp, up_[2] = sp;
        for (int i = 0; i < 3; ++i) {
            ahead_[i] = -eye_[i] / v.rho;
        }
        distance_ = v.screenDistance;
    }

    // Eye coordinates of a world point: right, up, depth.
    void ToEye(const double w[3], double e[3]) const {
        double d[3];
        for (int i = 0; i < 3; ++i) {
            d[i] = w[i] - eye_[i];
        }
        e[0] = d[0] * right_[0] + d[1] * right_[1] + d[2] * right_[2];
        e[1] = d[0] * up_[0] + d[1] * up_[1] + d[2] * up_[2];
        e[2] = d[0] * ahead_[0] + d[1] * ahead_[1] + d[2] * ahead_[2];
    }

    // Takes a vertex number from 1 and divides by its depth, which must not be 0. With a screen
    // distance of 450, a point 7 to the right at depth 35 lands 90 pixels right of the centre. The
    // up part is subtracted because rows are counted downwards.
    Point Project(int16_t vertex) const {
        const Vertex3& v = HouseVertex(vertex);
        const double w[3] = {v.x, v.y, v.z};
        double e[3];
        ToEye(w, e);
        return {area_.centreX + distance_ * e[0] / e[2], area_.centreY - distance_ * e[1] / e[2]};
    }

    // The cross product of the face's first two edges gives its normal, and the face shows when
    // the eye is on the side the normal points to. A face seen exactly edge-on gives 0 and counts
    // as hidden.
    bool FaceVisible(int f) const {
        const Vertex3& a = HouseVertex(houseFaces[f][0]);
        const Vertex3& b = HouseVertex(houseFaces[f][1]);
        const Vertex3& c = HouseVertex(houseFaces[f][2]);
        const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        const double w[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
        const double n[3] = {u[1] * w[2] - w[1] * u[2], u[2] * w[0] - w[2] * u[0],
                             u[0] * w[1] - w[0] * u[1]};
        return (eye_[0] - a.x) * n[0] + (eye_[1] - a.y) * n[1] + (eye_[2] - a.z) * n[2] > 0;
    }

    // True when an edge of a visible face has one end in front of the eye
    // and the other behind it.
    bool CrossesTheEyePlane() const {
        for (int f = 0; f < kHouseFaceCount; ++f) {
            for (int i = 0; FaceVisible(f) && i + 1 < houseFaceSizes[f]; ++i) {
                // A depth of exactly 0 counts as behind the eye.
                if ((Depth(houseFaces[f][i]) > 0) != (Depth(houseFaces[f][i + 1]) > 0)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Pieces of the visible edges' parts in front of the eye, finely cut so
    // that the last piece before the eye plane lands far outside the picture.
    std::vector<std::pair<Point, Point>> Pieces() const {
        constexpr int kCuts = 4000;
        std::vector<std::pair<Point, Point>> pieces;
        for (int f = 0; f < kHouseFaceCount; ++f) {
            for (int i = 0; FaceVisible(f) && i + 1 < houseFaceSizes[f]; ++i) {
                const Vertex3& a = HouseVertex(houseFaces[f][i]);
                const Vertex3& b = HouseVertex(houseFaces[f][i + 1]);
                bool havePrevious = false;
                Point previous{};
                for (int k = 0; k <= kCuts; ++k) {
                    const double t = static_cast<double>(k) / kCuts;
                    const double w[3] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y),
                                         a.z + t * (b.z - a.z)};
                    double e[3];
                    ToEye(w, e);
                    // Points at or behind the eye plane have no picture, and the limit also keeps
                    // the division below away from zero. Forgetting the previous point keeps a
                    // piece from joining the two sides of the plane.
                    if (e[2] <= 1e-9) {
                        havePrevious = false;
                        continue;
                    }
                    const Point p{area_.centreX + distance_ * e[0] / e[2],
                                  area_.centreY - distance_ * e[1] / e[2]};
                    if (havePrevious) {
                        pieces.push_back({previous, p});
                    }
                    previous = p;
                    havePrevious = true;
                }
            }
        }
        return pieces;
    }

  private:
    double Depth(int16_t vertex) const {
        const Vertex3& v = HouseVertex(vertex);
        const double w[3] = {v.x, v.y, v.z};
        double e[3];
        ToEye(w, e);
        return e[2];
    }

    PictureArea area_;
    double eye_[3], right_[3], up_[3], ahead_[3];
    double distance_;
};

TEST(HouseModel, EveryFaceNormalPointsOutOfTheHouse) {
    // The origin is inside the house, so an outward normal makes an acute
    // angle with the way from the origin to the face.
    Projection p;
    p.ProjectHouse(ViewState{}, FirstWindowArea());
    for (int f = 0; f < kHouseFaceCount; ++f) {
        const Vertex3& a = HouseVertex(houseFaces[f][0]);
        const int16_t* n = p.faceNormals[f];
        EXPECT_GT(a.x * n[0] + a.y * n[1] + a.z * n[2], 0) << "face " << f + 1;
        // The edge loops run while i + 1 is below the face's size, so the closing edge exists only
        // because each face's list ends with its first vertex.
        ASSERT_EQ(houseFaces[f][0], houseFaces[f][houseFaceSizes[f] - 1]) << "face " << f + 1;
    }
}

TEST(Projection, InitialViewInTheFirstWindow) {
    Projection p;
    p.ProjectHouse(ViewState{}, FirstWindowArea());
    EXPECT_EQ(p.centreX, 257);
    EXPECT_EQ(p.centreY, 157);
    EXPECT_EQ(VisibleFaces(p), (std::vector<int>{1, 5, 8, 9, 10}));
    EXPECT_FLOAT_EQ(p.screenPoints[0].x, 347.0f);
    EXPECT_NEAR(p.screenPoints[0].y, 221.29f, 0.005);
    EXPECT_FLOAT_EQ(p.screenPoints[8].x, 335.75f);
    EXPECT_FLOAT_EQ(p.screenPoints[8].y, 67.0f);
    // Nothing is clipped: the front wall's first edge runs from vertex 1 at
    // (347, 221) and the front roof slope reaches the ridge end at (335, 67).
    const Segment& wall = p.segments[p.faceSegments[0]];
    // Segment ends are whole pixels with the fraction dropped: 221.29 becomes 221, and the ridge
    // end's 335.75 below becomes 335, not 336.
    EXPECT_EQ((std::vector<int64_t>{wall.x1, wall.y1, wall.x2, wall.y2}),
              (std::vector<int64_t>{347, 221, 347, 92}));
    const Segment& roof = p.segments[p.faceSegments[4] + 1];
    EXPECT_EQ((std::vector<int64_t>{roof.x1, roof.y1, roof.x2, roof.y2}),
              (std::vector<int64_t>{347, 92, 335, 67}));
    // The entry after the last face holds the end of its segments, which here is the total for the
    // whole house.
    EXPECT_EQ(p.faceSegments[kHouseFaceCount], kHouseEdgeCount);
    EXPECT_EQ(std::string(p.statusText), "X=40.0,Y= 0.0,Z= 0.0,rho=40.0,theta= 0.0,phi= 1.6");
    EXPECT_EQ(p.statusX, 15);
    EXPECT_EQ(p.statusY, 295);
}

TEST(Projection, VerticesAndVisibleFacesForEachTurn) {
    struct Case {
        const char* name;
        ViewState view;
        std::vector<int> visible;
    };
    const Case cases[] = {
        {"initial", ViewState{}, {1, 5, 8, 9, 10}},
        {"left", Turned(KEY_TURN_LEFT), {1, 2, 5, 8, 9, 10}},
        {"right", Turned(KEY_TURN_RIGHT), {1, 4, 5, 8, 9, 10}},
        {"up", Turned(KEY_TURN_UP), {1, 7, 8, 9, 10}},
        {"down", Turned(KEY_TURN_DOWN), {1, 5, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        Projection p;
        p.ProjectHouse(c.view, FirstWindowArea());
        EXPECT_EQ(VisibleFaces(p), c.visible) << c.name;
        const Reference reference(c.view, FirstWindowArea());
        for (int16_t k = 1; k <= kHouseVertexCount; ++k) {
            const Point expected = reference.Project(k);
            // The vertex number k starts at 1 and the screen points at 0, hence k - 1.
            EXPECT_NEAR(p.screenPoints[k - 1].x, expected.x, 0.01) << c.name << " vertex " << k;
            EXPECT_NEAR(p.screenPoints[k - 1].y, expected.y, 0.01) << c.name << " vertex " << k;
        }
    }
}

// Views with edges through the eye plane or far outside the 16-bit range.
struct ClipCase {
    const char* name;
    ViewState view;
    // Asserted before the comparison, so that a changed view or house cannot quietly turn a
    // crossing case into an ordinary one.
    bool crossesEyePlane;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of its
// raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectionClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(ProjectionClipping, SegmentsFollowTheTruePictureInsideTheClip) {
    const ClipCase& c = GetParam();
    const PictureArea area = FirstWindowArea();
    const Reference reference(c.view, area);
    ASSERT_EQ(reference.CrossesTheEyePlane(), c.crossesEyePlane);
    Projection p;
    p.ProjectHouse(c.view, area);
    const auto pieces = reference.Pieces();
    // With no pieces at all this returns 1e30, so any segment drawn for such a view fails the
    // limit below.
    auto nearestPiece = [&](Point q) {
        double best = 1e30;
        for (const auto& [a, b] : pieces) {
            best = std::min(best, DistanceToSegment(q, a, b));
        }
        return best;
    };
    const Rect& r = area.clip;
    std::vector<std::pair<Point, Point>> drawn;
    // Segments of hidden faces are skipped, since the reference pieces come from visible faces
    // only.
    for (int16_t f = 0; f < kHouseFaceCount; ++f) {
        for (int16_t i = p.faceSegments[f]; p.faceVisible[f] == 1 && i < p.faceSegments[f + 1];
             ++i) {
            // Ends may lie far outside; drawing clips to r.
            const Segment& s = p.segments[i];
            const Point a{double(s.x1), double(s.y1)};
            const Point b{double(s.x2), double(s.y2)};
            drawn.push_back({a, b});
            // Tests both ends and each eighth between them, so a segment with correct ends but a
            // wrong course is caught too.
            for (int k = 0; k <= 8; ++k) {
                const Point q{a.x + (b.x - a.x) * k / 8, a.y + (b.y - a.y) * k / 8};
                // Dropping fractions moves each coordinate by less than one pixel, so a point
                // moves by less than the square root of 2, about 1.42. The limit of 1.5 leaves a
                // little room beyond that.
                ASSERT_LE(nearestPiece(q), 1.5) << c.name << " segment " << i << " at " << k;
            }
        }
    }
    // And nothing of the true picture inside the clip is missing.
    for (const auto& [a, b] : pieces) {
        const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // The margin of two pixels is wider than the 1.5 allowed below, so lines right at the
        // clip's border are not asked for.
        if (mid.x < r.x1 + 2 || mid.x > r.x2 - 2 || mid.y < r.y1 + 2 || mid.y > r.y2 - 2) {
            continue;
        }
        double best = 1e30;
        for (const auto& [s, e] : drawn) {
            best = std::min(best, DistanceToSegment(mid, s, e));
        }
        ASSERT_LE(best, 1.5) << c.name << " true point (" << mid.x << ", " << mid.y << ")";
    }
}

// The case past_16_bits uses 1024 times the usual screen distance: at depth 40 one unit spans
// 11520 pixels, so three units give 34560, beyond 32767. GoogleTest needs the names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Views, ProjectionClipping,
    testing::Values(ClipCase{"beside_the_front_corner", Placed(8.0f, 0.8f, 1.5707963f, 450.0f),
                             true},
                    ClipCase{"at_the_window", Placed(6.4f, -0.54f, 1.42f, 450.0f), true},
                    ClipCase{"over_the_roof", Placed(9.0f, 1.3f, 0.6f, 450.0f), true},
                    ClipCase{"before_the_gable", Placed(10.0f, 1.5f, 0.8f, 450.0f), true},
                    ClipCase{"inside_the_house", Placed(3.0f, 0.5f, 1.2f, 450.0f), false},
                    ClipCase{"past_16_bits", Placed(40.0f, 0.1f, 1.45f, 460800.0f), false},
                    ClipCase{"nearest_allowed", Placed(kMinDistance, 0.2f, 1.0f, 450.0f), false}),
    [](const testing::TestParamInfo<ClipCase>& c) { return std::string(c.param.name); });

}  // namespace
