/*
 * Builds point and directional lights, feeds them an empty obstacle map through update, and
 * compares the triangles they then hold with angles, lengths and colours worked out by hand.
 * Geometry is read from the vertex list that update fills, so a test that looks at triangles calls
 * update first. Colour fades are checked apart from that, by stepping time by hand or by drawing.
 * The managers used behind the lights are torn down after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Core/SFMLManager.h"
#include "Graphics/DirectionalLight.h"
#include "Graphics/LightManager.h"
#include "Graphics/PointLight.h"

using mivom::Color;
using mivom::DirectionalLight;
using mivom::PointLight;
using mivop::Vector2;

namespace
{
    const Color red(255, 0, 0, 255);
    const Color blue(0, 0, 255, 255);

    class LightTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            mivom::LightManager::kill();
            mivom::SFMLManager::kill();
        }

        const PointLight::ObstacleMap noObstacles;
    };

    // The vertex list holds three entries per triangle without sharing, so triangle 2, corner 1 is
    // entry 7. Corner 0 is the light's own corner; corners 1 and 2 lie on the rim. Positions are
    // relative to the light.
    sf::Vector2f vertex(const PointLight& light, std::size_t triangle, std::size_t corner)
    {
        return light.getTriangles()[triangle * 3 + corner].position;
    }

    sf::Color shade(const PointLight& light, std::size_t triangle, std::size_t corner)
    {
        return light.getTriangles()[triangle * 3 + corner].color;
    }

    // The result lies between -pi and pi, so a direction past half a turn comes back negative and
    // needs folding before it is compared with a growing angle.
    float angleOf(const sf::Vector2f& v)
    {
        return std::atan2(v.y, v.x);
    }
}

TEST_F(LightTest, ConstructorsClampTheIntensityIntoAByte)
{
    struct Case
    {
        float given;
        float kept;
    };
    for (const Case& c : {Case{300.f, 255.f}, Case{-5.f, 0.f}, Case{100.f, 100.f}})
    {
        PointLight light(Vector2<float>(100.f, 50.f), c.given, 64.f, 8, red);
        EXPECT_EQ(light.getIntensity(), c.kept) << c.given;
        DirectionalLight cone(4, true, Vector2<float>(), c.given, 64.f, 0.f, 30.f, red);
        EXPECT_EQ(cone.getIntensity(), c.kept) << c.given;
    }
}

TEST_F(LightTest, DefaultsAreAWhiteEnabledLightWithoutIdOrSectors)
{
    // Four segments are reported, yet update yields no triangle: a segment count alone does not
    // give a default light any sectors.
    PointLight light;
    EXPECT_EQ(light.getColor(), sf::Color::White);
    EXPECT_TRUE(light.isEnabled());
    EXPECT_EQ(light.getId(), -1);
    EXPECT_FALSE(light.isDynamic());
    EXPECT_EQ(light.getCircleSegments(), 4);
    EXPECT_FALSE(light.isDirectional());
    EXPECT_TRUE(DirectionalLight().isDirectional());
    light.update(noObstacles);
    EXPECT_EQ(light.getTriangleCount(), 0u);
}

TEST_F(LightTest, RadiusIgnoresNegativeAndNotANumber)
{
    PointLight light(Vector2<float>(), 100.f, 64.f, 8, red);
    light.setRadius(-1.f);
    EXPECT_EQ(light.getRadius(), 64.f);
    // Comparisons with NaN are false, so a bare "less than zero" test would let it through; the
    // old radius has to survive this call too. Zero is accepted.
    light.setRadius(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(light.getRadius(), 64.f);
    light.setRadius(0.f);
    EXPECT_EQ(light.getRadius(), 0.f);
}

TEST_F(LightTest, EmptySceneLightsOneFullTrianglePerSector)
{
    // Intensity 200 of 255 scales the colour to 200, 100.4 and 7.8, which are cut to 200, 100 and
    // 7.
    PointLight light(Vector2<float>(100.f, 50.f), 200.f, 64.f, 8, Color(255, 128, 10, 255));
    light.update(noObstacles);
    ASSERT_EQ(light.getTriangleCount(), 8u);
    EXPECT_EQ(light.getTrianglesPosition(), Vector2<float>(100.f, 50.f));

    const float step = static_cast<float>(6.28318 / 8);
    for (std::size_t i = 0; i < 8; ++i)
    {
        const sf::Vector2f corner = vertex(light, i, 0);
        EXPECT_EQ(corner, sf::Vector2f(0.f, 0.f));
        for (std::size_t k = 1; k <= 2; ++k)
        {
            const sf::Vector2f rim = vertex(light, i, k);
            EXPECT_NEAR(std::hypot(rim.x, rim.y), 64.f, 1e-3f) << i;
            // Neighbouring triangles share an edge: corner 2 of triangle 3 and corner 1 of
            // triangle 4 both lie at 4 steps.
            const float expected = static_cast<float>(i + k - 1) * step;
            // The remainder folds whole turns away. For the last rim corner the expected angle is
            // 6.28318 while atan2 gives about 0, and the two still count as equal.
            EXPECT_NEAR(std::remainder(angleOf(rim) - expected, 6.28318f), 0.f, 1e-4f) << i;
            // Rim corners fade to black at the reach.
            EXPECT_EQ(shade(light, i, k), sf::Color(0, 0, 0, 255));
        }
        // The light's corner: each channel times the intensity / 255, truncated.
        EXPECT_EQ(shade(light, i, 0), sf::Color(200, 100, 7, 255));
    }
}

TEST_F(LightTest, DirectionalLightIsOneTriangleBetweenTheEdgesOfItsCone)
{
    // The cone is centred on 90 degrees and 60 wide, so its edges lie 30 degrees to either side,
    // at 60 and 120.
    DirectionalLight light(Vector2<float>(10.f, 10.f), 255.f, 50.f, 90.f, 60.f, red);
    light.update(noObstacles);
    ASSERT_EQ(light.getTriangleCount(), 1u);
    const float degree = 3.14159f / 180.f;
    EXPECT_NEAR(angleOf(vertex(light, 0, 1)), 60.f * degree, 1e-4f);
    EXPECT_NEAR(angleOf(vertex(light, 0, 2)), 120.f * degree, 1e-4f);
    EXPECT_NEAR(std::hypot(vertex(light, 0, 1).x, vertex(light, 0, 1).y), 50.f, 1e-3f);
    EXPECT_EQ(shade(light, 0, 0), sf::Color(255, 0, 0, 255));
}

TEST_F(LightTest, ColourFadeReachesItsTargetAndEnds)
{
    PointLight light(Vector2<float>(), 255.f, 10.f, 4, Color(255, 255, 255, 255));
    light.fadeTo(blue, 0.5f);
    EXPECT_TRUE(light.isFading());
    // Half of the fade time has passed: red and green are halfway from 255 to 0, 127.5 cut to 127,
    // and blue is already at its target.
    light.advanceColorFade(0.25f);
    EXPECT_EQ(light.getColor(), sf::Color(127, 127, 255, 255));
    light.advanceColorFade(0.25f);
    EXPECT_EQ(light.getColor(), sf::Color(blue));
    EXPECT_FALSE(light.isFading());

    // A new fade during a fade starts from the colour reached.
    light.fadeTo(red, 1.f);
    // Halfway from blue to red is (127, 0, 127); halfway from there to black is 63.5, cut to 63.
    // Starting over from blue would leave no red at all.
    light.advanceColorFade(0.5f);
    light.fadeTo(Color(0, 0, 0, 255), 1.f);
    light.advanceColorFade(0.5f);
    EXPECT_EQ(light.getColor(), sf::Color(63, 0, 63, 255));
}

TEST_F(LightTest, DrawWithoutTargetStillMovesTheFadeOnByTheFrameTime)
{
    PointLight light(Vector2<float>(), 255.f, 10.f, 4, red);
    light.fadeTo(blue, 0.f);
    // No frame has passed yet: the frame time is 0 and the fade of no length is over.
    light.draw(nullptr);
    EXPECT_EQ(light.getColor(), sf::Color(blue));
    EXPECT_FALSE(light.isFading());
}
