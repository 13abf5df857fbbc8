/*
 * Checks the geometry behind the lights without drawing: where lines meet, which edges of an
 * obstacle cast a shadow under a given shadow mode, and how those edges cut a light's sectors into
 * triangles. Obstacles go into a map; collectShadowEdges() turns it into a list of edges sorted by
 * distance, and lightSector() cuts one sector against that list, while update() goes from
 * obstacles to triangles in one call. The results are read from the triangle list, whose positions
 * are relative to the light. An uncut cone is a single triangle, so the triangle count tells how a
 * wall has split it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Core/SFMLManager.h"
#include "Geometry/BoundingCircle.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Convex.h"
#include "Geometry/Segment.h"
#include "Graphics/DirectionalLight.h"
#include "Graphics/LightManager.h"
#include "Graphics/LightPolygon.h"
#include "Graphics/PointLight.h"
#include "Physics/ColliderObject.h"

using mivom::Color;
using mivom::DirectionalLight;
using mivom::PointLight;
using mivom::ShadowEdgeList;
using mivop::Point;
using mivop::Vector2;

namespace
{
    const Color white(255, 255, 255, 255);

    /// Static bodies to cast shadows, kept as the light manager keeps its obstacles.
    class Obstacles
    {
    public:
        mivop::ColliderObject& add(mivop::BoundingShape* shape, int shadowMode = 0)
        {
            bodies.push_back(std::make_unique<mivop::ColliderObject>(shape));
            bodies.back()->setShadowMode(shadowMode);
            // The map borrows the bodies that the vector owns, keyed by their own ids; two bodies
            // with one id would push each other out.
            map[bodies.back()->getObjectId()] = bodies.back().get();
            return *bodies.back();
        }

        mivop::ColliderObject& addBox(float x, float y, float width, float height, int shadowMode = 0)
        {
            mivop::Convex<float> box(width, height);
            box.setCenter(x, y);
            return add(new mivop::BoundingConvex(box), shadowMode);
        }

        mivop::ColliderObject& addWall(float x1, float y1, float x2, float y2, int shadowMode = 0)
        {
            return add(new mivop::BoundingConvex(mivop::Segment<float>(Point<float>(x1, y1), Point<float>(x2, y2))),
                       shadowMode);
        }

        mivop::ColliderObject& addCircle(float x, float y, float radius, int shadowMode = 0)
        {
            auto* circle = new mivop::BoundingCircle(radius);
            circle->translate(Vector2<float>(x, y));
            return add(circle, shadowMode);
        }

        const PointLight::ObstacleMap& get() const { return map; }

    private:
        std::vector<std::unique_ptr<mivop::ColliderObject>> bodies;
        PointLight::ObstacleMap map;
    };

    class LightShadowTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            mivom::LightManager::kill();
            mivom::SFMLManager::kill();
        }

        /// A cone from the origin along +x, 60 degrees wide, reaching 100.
        DirectionalLight cone{Vector2<float>(0.f, 0.f), 255.f, 100.f, 0.f, 60.f, white};
        Obstacles obstacles;
    };

    /// Whether some triangle of the light covers the point (relative to the light).
    bool isLit(const PointLight& light, float x, float y)
    {
        const sf::VertexArray& triangles = light.getTriangles();
        for (std::size_t i = 0; i + 2 < triangles.getVertexCount(); i += 3)
        {
            const sf::Vector2f a = triangles[i].position;
            const sf::Vector2f b = triangles[i + 1].position;
            const sf::Vector2f c = triangles[i + 2].position;
            // Each cross product tells on which side of one triangle edge the point lies. For the
            // corners (0, 0), (50, -29), (50, 29) and the point (40, 0) they come to 1160, 580 and
            // 1160: the same sign, so the point is inside.
            const float ab = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            const float bc = (c.x - b.x) * (y - b.y) - (c.y - b.y) * (x - b.x);
            const float ca = (a.x - c.x) * (y - c.y) - (a.y - c.y) * (x - c.x);
            // Either winding is accepted. A point exactly on an edge gives a zero and counts as
            // unlit, even where two triangles share that edge.
            if ((ab > 0 && bc > 0 && ca > 0) || (ab < 0 && bc < 0 && ca < 0))
                return true;
        }
        return false;
    }

    sf::Vector2f rim(const PointLight& light, std::size_t triangle, std::size_t corner)
    {
        // Corner 0 is the light itself; corners 1 and 2 are the far ends of the triangle.
        return light.getTriangles()[triangle * 3 + corner].position;
    }
}

TEST_F(LightShadowTest, LinesAndSegmentsMeetWhereGeometrySays)
{
    struct Case
    {
        Vector2<float> a1, a2, b1, b2;
        // Expected results for the same four points taken as endless lines and as segments. For
        // segments (0, 0) also stands for no meeting: y = x and y = 10 - x cross at (5, 5), but
        // the segments ending at (1, 1) and (9, 1) do not reach it.
        Vector2<float> lines, segments;
    };
    const Case cases[] = {
        // Crossing diagonals.
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}, {5, 5}},
        // A vertical first line, then a vertical second line.
        {{2, -5}, {2, 5}, {0, 0}, {10, 0}, {2, 0}, {2, 0}},
        {{0, 0}, {10, 0}, {3, -1}, {3, 1}, {3, 0}, {3, 0}},
        // Two vertical lines give (0, 0).
        {{1, 0}, {1, 5}, {4, 0}, {4, 5}, {0, 0}, {0, 0}},
        // Lines that meet beyond both segments.
        {{0, 0}, {1, 1}, {10, 0}, {9, 1}, {5, 5}, {0, 0}},
        // Touching within the tolerance of 0.001 counts.
        {{0, 0}, {10, 0}, {10.0005f, -1}, {10.0005f, 1}, {10.0005f, 0}, {10.0005f, 0}},
    };
    for (const Case& c : cases)
    {
        const Vector2<float> lines = mivom::intersectLines(c.a1, c.a2, c.b1, c.b2);
        EXPECT_NEAR(lines.getX(), c.lines.getX(), 1e-4f);
        EXPECT_NEAR(lines.getY(), c.lines.getY(), 1e-4f);
        const Vector2<float> segments = mivom::intersectSegments(c.a1, c.a2, c.b1, c.b2);
        EXPECT_NEAR(segments.getX(), c.segments.getX(), 1e-4f);
        EXPECT_NEAR(segments.getY(), c.segments.getY(), 1e-4f);
    }
    // Parallel segments never meet.
    EXPECT_TRUE(mivom::intersectSegments({0, 0}, {10, 0}, {0, 1}, {10, 1}).isNull());
}

TEST_F(LightShadowTest, PolygonEdgesCarryUnitNormalsIntoThePolygon)
{
    // A 20 x 10 box around (5, 5): each edge keeps the box's centre and runs between two
    // corners given relative to it, turning clockwise on screen.
    mivop::Convex<float> box(20.f, 10.f);
    box.setCenter(5.f, 5.f);
    struct Edge
    {
        Point<float> from, to;
        Vector2<float> inward;
    };
    const Edge edges[] = {
        {{-10, -5}, {10, -5}, {0, 1}},
        {{10, -5}, {10, 5}, {-1, 0}},
        {{10, 5}, {-10, 5}, {0, -1}},
        {{-10, 5}, {-10, -5}, {1, 0}},
    };
    for (unsigned i = 0; i < 4; ++i)
    {
        const mivop::Segment<float> edge = box.getEdge(i);
        ASSERT_EQ(edge.getPointCount(), 2) << i;
        EXPECT_EQ(edge.getPoint(0), edges[i].from) << i;
        EXPECT_EQ(edge.getPoint(1), edges[i].to) << i;
        EXPECT_EQ(edge.getNormal(), edges[i].inward) << i;
        // The edge's points are relative to this centre, so the world position is their sum: (-10,
        // -5) becomes (-5, 0).
        EXPECT_EQ(edge.getCenter(), Point<float>(5.f, 5.f)) << i;
    }
}

TEST_F(LightShadowTest, ClosestPointOfASegmentStaysBetweenItsEnds)
{
    mivop::Segment<float> segment(Point<float>(0, 0), Point<float>(10, 0));
    // Assigning through getCenter() moves the segment, which now runs from (5, 5) to (15, 5). A
    // point beyond an end is held to that end, so x = 30 gives 15.
    segment.getCenter() = mivop::PoundedPoint<float>(5, 5);
    EXPECT_EQ(segment.getClosestPoint({8, 0}), Point<float>(8, 5));
    EXPECT_EQ(segment.getClosestPoint({-3, 2}), Point<float>(5, 5));
    EXPECT_EQ(segment.getClosestPoint({30, 9}), Point<float>(15, 5));
}

TEST_F(LightShadowTest, ShadowModeChoosesTheEdgesOfABox)
{
    // A new body casts from every edge: its shadow mode starts at 0.
    EXPECT_EQ(mivop::ColliderObject().getShadowMode(), 0);

    struct Case
    {
        int mode;
        // Distances to the line through an edge, not to the edge itself: the top edge counts as 10
        // away although its nearest corner is 31.6 from the light.
        std::vector<float> distances;
    };
    // Box from (130, 90) to (150, 110), light at (100, 100): the top and bottom edges'
    // lines pass 10 away, the front edge 30, the back edge 50.
    const Case cases[] = {{0, {10, 10, 30, 50}}, {1, {10, 10, 50}}, {2, {30}}, {3, {30}}, {7, {}}, {-1, {}}};
    for (const Case& c : cases)
    {
        Obstacles scene;
        mivop::ColliderObject& body = scene.addBox(140.f, 100.f, 20.f, 20.f);
        if (c.mode != 0)
            body.setShadowMode(c.mode);
        PointLight light(Vector2<float>(100.f, 100.f), 255.f, 100.f, 16, white);
        ShadowEdgeList edges;
        light.collectShadowEdges(scene.get(), edges, 2);
        std::vector<float> distances;
        for (const auto& entry : edges)
            distances.push_back(entry.first);
        ASSERT_EQ(distances.size(), c.distances.size()) << "mode " << c.mode;
        for (std::size_t i = 0; i < distances.size(); ++i)
            EXPECT_NEAR(distances[i], c.distances[i], 1e-4f) << "mode " << c.mode;
    }
}

TEST_F(LightShadowTest, WallCastsWhateverTheShadowMode)
{
    obstacles.addWall(150.f, 50.f, 150.f, 150.f, 7);
    PointLight light(Vector2<float>(100.f, 100.f), 255.f, 100.f, 16, white);
    ShadowEdgeList edges;
    light.collectShadowEdges(obstacles.get(), edges, 2);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_NEAR(edges.begin()->first, 50.f, 1e-4f);
}

TEST_F(LightShadowTest, CircleCastsOnlyWithinReachInItsNumberOfPieces)
{
    struct Case
    {
        float x;
        int segments;
        int mode;
        std::size_t pieces;
    };
    const Case cases[] = {
        {200.f, 4, 0, 0}, // farther than its radius plus the light's reach
        {105.f, 4, 0, 4},  {105.f, 6, 0, 6}, {105.f, 4, 2, 4}, {105.f, 4, 3, 4},
        {105.f, 0, 0, 0}, // no pieces asked for
        {5.f, 4, 0, 0},   // the light stands inside the circle
    };
    for (const Case& c : cases)
    {
        Obstacles scene;
        scene.addCircle(c.x, 0.f, 10.f, c.mode);
        PointLight light(Vector2<float>(0.f, 0.f), 255.f, 100.f, 16, white);
        // The number of pieces is a setting of the light and not of the circle. At x = 105 the
        // radius of 10 brings the near side to 95, within the reach of 100; at x = 200 it starts
        // at 190.
        light.setCircleSegments(c.segments);
        ShadowEdgeList edges;
        light.collectShadowEdges(scene.get(), edges, 2);
        EXPECT_EQ(edges.size(), c.pieces) << "at " << c.x << ", " << c.segments << " pieces, mode " << c.mode;
    }
}

TEST_F(LightShadowTest, CircleShadowsTheSpaceBehindIt)
{
    obstacles.addCircle(60.f, 0.f, 10.f);
    cone.update(obstacles.get());
    EXPECT_TRUE(isLit(cone, 40.f, 0.f));
    EXPECT_FALSE(isLit(cone, 80.f, 0.f));
    EXPECT_TRUE(isLit(cone, 80.f, 30.f));
}

TEST_F(LightShadowTest, WallAcrossTheSectorEndsTheTriangleThere)
{
    obstacles.addWall(50.f, -200.f, 50.f, 200.f);
    cone.update(obstacles.get());
    ASSERT_EQ(cone.getTriangleCount(), 1u);
    // The wall crosses both bounding rays, at -30 and 30 degrees, so the far side of the one
    // triangle simply moves in to x = 50, with corners at y = -28.9 and 28.9.
    const float half = 50.f * std::tan(30.f * 3.14159f / 180.f);
    EXPECT_NEAR(rim(cone, 0, 1).x, 50.f, 1e-3f);
    EXPECT_NEAR(rim(cone, 0, 1).y, -half, 1e-2f);
    EXPECT_NEAR(rim(cone, 0, 2).y, half, 1e-2f);
    // The rim corners take the fall-off of their distance, 57.7 of the reach of 100.
    EXPECT_EQ(cone.getTriangles()[1].color, sf::Color(107, 107, 107, 255));
}

TEST_F(LightShadowTest, WallThroughOneRayAndTheFarSideLightsTheRestOnItsOwn)
{
    // Crosses the ray at -30 degrees near (52, -30) and the far side near (86.6, -1.2).
    obstacles.addWall(40.f, -40.f, 100.f, 10.f);
    cone.update(obstacles.get());
    // One triangle ends on the wall, from the -30 degree ray to where the wall meets the far side;
    // the other fills the rest of the sector out to the far side.
    ASSERT_EQ(cone.getTriangleCount(), 2u);
    EXPECT_TRUE(isLit(cone, 60.f, 20.f));
    EXPECT_TRUE(isLit(cone, 48.f, -20.f));
    EXPECT_FALSE(isLit(cone, 80.f, -20.f)) << "behind the wall";
}

TEST_F(LightShadowTest, ShortSegmentInsideTheSectorLeavesThreePiecesAndNothingBehindIt)
{
    obstacles.addWall(50.f, -5.f, 50.f, 5.f);
    cone.update(obstacles.get());
    // The wall covers about 5.7 degrees to each side of the axis. One piece ends on it, and the
    // pieces to its left and right reach the far side.
    EXPECT_EQ(cone.getTriangleCount(), 3u);
    EXPECT_TRUE(isLit(cone, 40.f, 0.f));
    EXPECT_FALSE(isLit(cone, 70.f, 0.f));
    EXPECT_TRUE(isLit(cone, 70.f, 30.f));
    EXPECT_TRUE(isLit(cone, 70.f, -30.f));
}

TEST_F(LightShadowTest, ShadowModeDecidesWhichFaceOfASquareEndsTheLight)
{
    struct Case
    {
        int mode;
        bool litInFrontOfTheBackFace;
    };
    // A square from x 50 to 70 straight ahead of the light.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}})
    {
        Obstacles scene;
        scene.addBox(60.f, 0.f, 20.f, 20.f, c.mode);
        // The same light serves the three modes: update() replaces the triangles of the earlier
        // case, or the spot lit under mode 1 would still count as lit under mode 2.
        cone.update(scene.get());
        EXPECT_TRUE(isLit(cone, 45.f, 0.f)) << "mode " << c.mode;
        // This point is inside the square: dark when the light ends at the front face, x = 50, and
        // lit when mode 1 lets it run to the back face, x = 70.
        EXPECT_EQ(isLit(cone, 65.f, 0.f), c.litInFrontOfTheBackFace) << "mode " << c.mode;
        EXPECT_FALSE(isLit(cone, 75.f, 0.f)) << "mode " << c.mode;
    }
    // With mode 7 the square casts nothing.
    Obstacles scene;
    scene.addBox(60.f, 0.f, 20.f, 20.f, 7);
    cone.update(scene.get());
    EXPECT_TRUE(isLit(cone, 75.f, 0.f));
}

TEST_F(LightShadowTest, ShadowHasNoLitGapWhereACornerFallsInsideASector)
{
    // Box from (100, 70) to (140, 90) seen from (150, 150): its shadow spans the angles
    // from -129.8 to -97.1 degrees. The corner (100, 70) lies inside a sector and on the
    // ray that bounds the sub-sector beyond the left edge, where the top edge starts.
    for (int mode : {0, 1, 2, 3})
    {
        Obstacles scene;
        scene.addBox(120.f, 80.f, 40.f, 20.f, mode);
        PointLight light(Vector2<float>(150.f, 150.f), 255.f, 160.f, 64, white);
        light.update(scene.get());
        // Whole degrees inside the shadow, tested 130 from the light: beyond the box's farthest
        // corner, 94.3 away, and within the reach of 160.
        for (int degrees = -129; degrees <= -98; ++degrees)
        {
            const float angle = static_cast<float>(degrees) * 3.14159f / 180.f;
            EXPECT_FALSE(isLit(light, 130.f * std::cos(angle), 130.f * std::sin(angle)))
                << "mode " << mode << " at " << degrees << " degrees";
        }
        // -2.4 radians is about -137.5 degrees, outside the shadow, so a light that lit nothing at
        // all would fail here.
        EXPECT_TRUE(isLit(light, 130.f * std::cos(-2.4f), 130.f * std::sin(-2.4f))) << "mode " << mode;
    }
}

TEST_F(LightShadowTest, CrossingWithinAHundredthOfTheLightIsNoCrossing)
{
    struct Case
    {
        float wallX;
        float reachedX;
    };
    for (const Case& c : {Case{0.005f, 100.f}, Case{5.f, 5.f}})
    {
        Obstacles scene;
        scene.addWall(c.wallX, -50.f, c.wallX, 50.f);
        PointLight light(Vector2<float>(), 255.f, 100.f, 0, white);
        ShadowEdgeList edges;
        light.collectShadowEdges(scene.get(), edges, 2);
        // The light was built with 0 sectors, so the triangle comes from this one call, with
        // sector corners relative to the light. The wall at 0.005 is crossed nearer than 0.01 and
        // is passed over, leaving the full 100; the wall at 5 ends the sector.
        light.lightSector(Vector2<float>(100.f, -10.f), Vector2<float>(100.f, 10.f), 0, edges);
        ASSERT_EQ(light.getTriangleCount(), 1u) << c.wallX;
        EXPECT_NEAR(rim(light, 0, 1).x, c.reachedX, 1e-3f) << c.wallX;
    }
}

TEST_F(LightShadowTest, SectorIsLitAgainstTheEdgesFromItsStartIndexOn)
{
    obstacles.addWall(50.f, -200.f, 50.f, 200.f);
    obstacles.addWall(70.f, -200.f, 70.f, 200.f);
    PointLight light(Vector2<float>(), 255.f, 100.f, 0, white);
    ShadowEdgeList edges;
    light.collectShadowEdges(obstacles.get(), edges, 2);
    for (int start : {0, 1, 2})
    {
        light.clearTriangles();
        // The edges are sorted by distance, so starting at 1 skips the wall at 50 and the next one
        // ends the light at 70; starting at 2 is past both, and the sector keeps its full 100.
        light.lightSector(Vector2<float>(100.f, -10.f), Vector2<float>(100.f, 10.f), start, edges);
        const float reached[] = {50.f, 70.f, 100.f};
        EXPECT_NEAR(rim(light, 0, 1).x, reached[start], 1e-3f) << start;
    }
}

TEST_F(LightShadowTest, EdgesOutOfReachLeaveTheSectorWhole)
{
    obstacles.addWall(150.f, -200.f, 150.f, 200.f);
    obstacles.addBox(300.f, 0.f, 20.f, 20.f);
    cone.update(obstacles.get());
    ASSERT_EQ(cone.getTriangleCount(), 1u);
    // The first rim corner sits at the full reach, at about (86.6, -50), so neither obstacle cut
    // the sector.
    EXPECT_NEAR(std::hypot(rim(cone, 0, 1).x, rim(cone, 0, 1).y), 100.f, 1e-3f);
}
