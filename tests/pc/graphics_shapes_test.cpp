// Ellipse arcs, sectors, filled ellipses and polygons.
#include "graphics_test_helpers.h"

namespace graphics_test {
namespace {

// Checks round and filled shapes by their bounds, by single pixels inside and outside, and by
// small dumps. The outline takes the colour from setcolor and the fill the one from setfillstyle,
// so the tests mostly give them different colours and look at each on its own. Angles are in
// degrees and run counterclockwise from the right, although y grows downwards on the screen. The
// last test fills shapes larger than the viewport and counts the result.
class ShapesTest : public GraphicsTest {};

TEST_F(ShapesTest, ArcsStartAndEndAtTheirAngles) {
    const struct {
        int start, end;
        Box bounds;  // of an arc of radii 20, 10 about (100, 100)
    } cases[] = {
        {0, 90, {100, 90, 120, 100}},    {90, 180, {80, 90, 100, 100}},
        {180, 270, {80, 100, 100, 110}}, {270, 360, {100, 100, 120, 110}},
        {0, 360, {80, 90, 120, 110}},    {270, 450, {100, 90, 120, 110}},
        {90, 270, {80, 90, 100, 110}},
    };
    for (const auto& c : cases) {
        cleardevice();
        setcolor(CYAN);
        // From 0 to 90 the arc goes from the rightmost point up to the top, hence rows 90..100.
        // The arc 270..450 passes through 360 and covers the right half, the same as 270..360 and
        // 0..90 together.
        ellipse(100, 100, c.start, c.end, 20, 10);
        EXPECT_EQ(BoundsOf(CYAN), c.bounds) << c.start << ".." << c.end;
    }
}

TEST_F(ShapesTest, ArcEndsBetweenTheAxesLieOnTheirAngles) {
    setcolor(CYAN);
    ellipse(100, 100, 30, 60, 40, 40);
    // cos 30 = 0.866: the ends are near (134.6, 80) and (120, 65.4).
    EXPECT_EQ(BoundsOf(CYAN), (Box{120, 65, 135, 80}));
}

TEST_F(ShapesTest, QuarterArcsOfRadiusOneAreTwoPixels) {
    setcolor(WHITE);
    ellipse(10, 10, 90, 180, 1, 1);
    // The two pixels are the top (10, 9) and the left (9, 10); neither the centre nor the corner
    // (9, 9) is drawn.
    EXPECT_EQ(Dump(9, 9, 11, 11), "0F0\nF00\n000\n");
}

TEST_F(ShapesTest, FullEllipseIsSymmetricAndThin) {
    setcolor(WHITE);
    ellipse(50, 50, 0, 360, 30, 12);
    EXPECT_EQ(BoundsOf(WHITE), (Box{20, 38, 80, 62}));
    for (int y = 38; y <= 62; ++y) {
        for (int dx = 0; dx <= 30; ++dx) {
            ASSERT_EQ(Px(50 + dx, y), Px(50 - dx, y)) << dx << "," << y;
            // The centre is on row 50, so the mirror image of row y is row 100 - y.
            ASSERT_EQ(Px(50 + dx, y), Px(50 + dx, 100 - y)) << dx << "," << y;
        }
    }
    // One pixel thin: no filled 2 x 2 block anywhere on the curve.
    for (int y = 38; y < 62; ++y) {
        // Stops one short of the right edge because each step also looks at the next column; the
        // row loop does the same.
        for (int x = 20; x < 80; ++x) {
            ASSERT_FALSE(Px(x, y) && Px(x + 1, y) && Px(x, y + 1) && Px(x + 1, y + 1))
                << x << "," << y;
        }
    }
}

TEST_F(ShapesTest, FilledEllipseHasOutlineColourRoundFillColour) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, BLUE);
    fillellipse(60, 40, 15, 8);
    EXPECT_EQ(BoundsOf(WHITE), (Box{45, 32, 75, 48}));
    // The fill begins one pixel inside the outline at the four extremes, so its bounds are those
    // of radii 14 and 7.
    EXPECT_EQ(BoundsOf(BLUE), (Box{46, 33, 74, 47}));
    EXPECT_EQ(Px(60, 40), BLUE);
    EXPECT_EQ(Px(45, 40), WHITE);
    // The corner of the bounding box lies outside the curve and must not be touched.
    EXPECT_EQ(Px(45, 32), BLACK);
}

TEST_F(ShapesTest, SectorFillsOnlyItsSliceAndDrawsItsRadii) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    sector(50, 50, 0, 90, 10, 10);
    EXPECT_EQ(BoundsOf(WHITE), (Box{50, 40, 60, 50}));
    EXPECT_EQ(Px(53, 47), RED);
    // Both radii are drawn from the centre to the arc, ends included, which makes 11 pixels each
    // with the centre shared.
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(Px(50 + i, 50), WHITE);
        EXPECT_EQ(Px(50, 50 - i), WHITE);
    }
    EXPECT_EQ(Px(47, 53), BLACK);
    EXPECT_EQ(Px(47, 47), BLACK);
}

// The corner pieces of the rounded rectangles: a radius-one quarter leaves
// its corner pixel untouched.
TEST_F(ShapesTest, QuarterSectorsOfRadiusOneRoundTheCorner) {
    setcolor(LIGHTGRAY);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    sector(11, 11, 90, 180, 1, 1);
    // Unlike the bare arc, the sector also lights its centre (11, 11) through the two radii, while
    // the corner (10, 10) stays black.
    EXPECT_EQ(Dump(10, 10, 12, 12), "070\n770\n000\n");
}

TEST_F(ShapesTest, TriangleIsFilledInsideItsOutline) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, GREEN);
    const int triangle[] = {10, 10, 30, 10, 20, 30};
    fillpoly(3, triangle);
    EXPECT_EQ(BoundsOf(WHITE), (Box{10, 10, 30, 30}));
    EXPECT_EQ(Px(20, 15), GREEN);
    EXPECT_EQ(Px(20, 28), GREEN);
    EXPECT_EQ(Px(10, 10), WHITE);
    EXPECT_EQ(Px(20, 30), WHITE);
    // On row 20 the sides are at columns 15 and 25, so columns 11 and 29 are inside the bounding
    // box but outside the triangle.
    EXPECT_EQ(Px(11, 20), BLACK);
    EXPECT_EQ(Px(29, 20), BLACK);
    // Each row is one run: outline, fill, outline.
    for (int y = 11; y < 30; ++y) {
        int changes = 0;
        for (int x = 5; x < 35; ++x) {
            changes += Px(x, y) != Px(x + 1, y);
        }
        // Black, outline, fill, outline, black makes four changes. Near the tip the two outlines
        // meet and there are fewer, hence at most rather than exactly.
        EXPECT_LE(changes, 4) << "row " << y;
    }
}

TEST_F(ShapesTest, ConcavePolygonLeavesItsNotchEmpty) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, GREEN);
    // Pairs of x and y: a bar across rows 0..10 with legs down columns 0..10 and 20..30. The notch
    // between them opens downwards.
    const int u[] = {0, 0, 30, 0, 30, 30, 20, 30, 20, 10, 10, 10, 10, 30, 0, 30};
    setviewport(100, 100, 200, 200, 1);
    fillpoly(8, u);
    EXPECT_EQ(Px(105, 120), GREEN);
    EXPECT_EQ(Px(125, 120), GREEN);
    EXPECT_EQ(Px(115, 105), GREEN);
    // A fill from the leftmost to the rightmost edge of the row would colour this pixel between
    // the legs.
    EXPECT_EQ(Px(115, 120), BLACK);
    EXPECT_EQ(Px(115, 110), WHITE);
    EXPECT_EQ(BoundsOf(WHITE), (Box{100, 100, 130, 130}));
}

TEST_F(ShapesTest, PolygonWithoutAreaDrawsNothing) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, GREEN);
    const int point[] = {20, 20, 20, 20, 20, 20};
    fillpoly(3, point);
    // Three different points on one diagonal. Not even the outline may appear, or the diagonal
    // would show in white.
    const int flat[] = {10, 10, 20, 20, 30, 30};
    fillpoly(3, flat);
    EXPECT_EQ(CountOf(BLACK), pc::kScreenWidth * pc::kScreenHeight);
}

// A fill larger than the viewport covers all of it, its first and last row
// and column among them, and nothing beyond.
constexpr int kBigSquare[] = {-50, -50, 150, -50, 150, 150, -50, 150};

TEST_F(ShapesTest, FillsLargerThanTheViewportCoverItToItsEdges) {
    const struct {
        const char* what;
        void (*draw)();
    } fills[] = {
        {"polygon", [] { fillpoly(4, kBigSquare); }},
        {"ellipse", [] { fillellipse(50, 40, 90, 90); }},
        {"sector", [] { sector(50, 40, 0, 360, 90, 90); }},
    };
    // Radius 90 suffices to cover the 100 x 80 viewport: its farthest corner is about 64 pixels
    // from the centre (50, 40). The outlines fall outside, so the whole viewport must be green.
    for (const auto& f : fills) {
        cleardevice();
        setcolor(WHITE);
        setfillstyle(SOLID_FILL, GREEN);
        setviewport(200, 150, 299, 229, 1);
        f.draw();
        setviewport(0, 0, 639, 479, 1);
        EXPECT_EQ(BoundsOf(GREEN), (Box{200, 150, 299, 229})) << f.what;
        // The bounds alone would miss holes; the full count of 8000 pixels rules them out.
        EXPECT_EQ(CountOf(GREEN), 100 * 80) << f.what;
    }
}

}  // namespace
}  // namespace graphics_test
