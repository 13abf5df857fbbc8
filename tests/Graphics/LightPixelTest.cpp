/*
 * Renders lights into a small offscreen frame and reads pixels back, so fall-off, shadows, cones,
 * fades and blending are checked as the colours that reach the picture. litFrame() is the common
 * path: clear the frame, render the lights into the light map, multiply the map over the frame and
 * copy the picture out. Two tests read the light map directly instead, to check how triangles land
 * in it. The manager borrows its obstacles, so the fixture owns the bodies and keeps them until
 * after the manager is killed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "Core/SFMLManager.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Convex.h"
#include "Graphics/DirectionalLight.h"
#include "Graphics/LightManager.h"
#include "Graphics/PointLight.h"
#include "Graphics/Shape.h"
#include "Physics/ColliderObject.h"
#include "support/Display.h"

using mivom::Color;
using mivom::LightManager;
using mivop::Vector2;

namespace
{
    const Color white(255, 255, 255, 255);

    /// A 200 x 200 frame lit by the light manager, whose light map covers it from (0, 0).
    class LightPixelTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Has to come before the render texture, which needs an OpenGL context. A failed
            // ASSERT in here makes Google Test skip the test body, so the tests can use scene and
            // manager without checking them.
            REQUIRE_DISPLAY();
            scene = std::make_unique<sf::RenderTexture>();
            ASSERT_TRUE(scene->create(200, 200));
            manager = LightManager::getInstance();
            ASSERT_TRUE(manager->createLightMap(200, 200));
        }

        void TearDown() override
        {
            scene.reset();
            LightManager::kill();
            mivom::SFMLManager::kill();
        }

        /// One light pass over a frame of that colour.
        sf::Image litFrame(const sf::Color& background = sf::Color::White)
        {
            scene->clear(background);
            manager->renderLights();
            manager->drawLightMap(scene.get());
            // An SFML render texture holds what was drawn only after display(), so this must come
            // before the copy.
            scene->display();
            return scene->getTexture().copyToImage();
        }

        /// A static box obstacle kept by the test and registered with the manager.
        void addBox(float x, float y, float size, int shadowMode)
        {
            mivop::Convex<float> box(size, size);
            box.setCenter(x, y);
            bodies.push_back(std::make_unique<mivop::ColliderObject>(new mivop::BoundingConvex(box)));
            bodies.back()->setShadowMode(shadowMode);
            // The manager keeps the bare pointer. Holding the body through a unique_ptr keeps its
            // address fixed when the vector grows.
            manager->addObstacle(bodies.back().get());
        }

        std::unique_ptr<sf::RenderTexture> scene;
        LightManager* manager = nullptr;
        std::vector<std::unique_ptr<mivop::ColliderObject>> bodies;
    };

    int grey(const sf::Image& image, unsigned x, unsigned y)
    {
        return image.getPixel(x, y).r;
    }

    // Alpha is not compared. The channels are bytes, so they are widened to int: the difference
    // may go negative before abs, and the message prints a number instead of a character.
    void expectColour(const sf::Image& image, unsigned x, unsigned y, const sf::Color& expected, int tolerance)
    {
        const sf::Color actual = image.getPixel(x, y);
        EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << "red at " << x << "," << y << ": " << int(actual.r);
        EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << "green at " << x << "," << y << ": " << int(actual.g);
        EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << "blue at " << x << "," << y << ": " << int(actual.b);
    }
}

TEST_F(LightPixelTest, PointLightFallsOffLinearlyToBlackAtItsReach)
{
    for (float intensity : {255.f, 128.f})
    {
        mivom::PointLight* light =
            manager->createPointLight(Vector2<float>(100.f, 100.f), intensity, 80.f, 64, white);
        const sf::Image image = litFrame();
        // Along the four axes, which are sector edges, the brightness is the intensity
        // times (1 - distance / reach), the distance taken to the pixel's centre.
        const int steps[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const auto& step : steps)
            for (int d : {0, 20, 40, 60, 76})
            {
                // A pixel's centre lies half a pixel right of its index, so negative steps take
                // one off to stay symmetric: for d = 20 the columns are 120 and 79, with centres
                // 120.5 and 79.5, both 20.5 from the light.
                const int x = 100 + step[0] * d - (step[0] < 0 ? 1 : 0);
                const int y = 100 + step[1] * d - (step[1] < 0 ? 1 : 0);
                const float distance = std::hypot(x + 0.5f - 100.f, y + 0.5f - 100.f);
                // For d = 20 and intensity 255 the distance is about 20.51, which gives 255 * (1 -
                // 20.51 / 80) = 189.6, cut to 189.
                const int expected = static_cast<int>(intensity * (1.f - distance / 80.f));
                const sf::Color pixel = image.getPixel(x, y);
                EXPECT_NEAR(pixel.r, expected, 3) << intensity << " at " << x << "," << y;
                EXPECT_EQ(pixel.g, pixel.r);
                EXPECT_EQ(pixel.b, pixel.r);
            }
        // Beyond the reach only the ambient colour (black) remains.
        EXPECT_EQ(grey(image, 183, 100), 0);
        EXPECT_EQ(grey(image, 100, 17), 0);
        EXPECT_EQ(grey(image, 160, 160), 0);
        manager->deleteLight(light->getId());
    }
}

TEST_F(LightPixelTest, BoxObstacleShadowsTheSpaceBehindIt)
{
    struct Case
    {
        int shadowMode;
        bool litInsideTheBox;
    };
    // Light at (100, 100); box from (130, 90) to (150, 110). Its shadow is bounded by the
    // lines from the light through the front corners (130, 90) and (130, 110): at x = 170
    // they pass y = 76.7 and y = 123.3.
    for (const Case& c : {Case{0, false}, Case{1, true}})
    {
        bodies.clear();
        manager->clearObstacles();
        manager->clearLights();
        // Mode 0 stops the light at the front face, so the box's inside is dark; mode 1 leaves
        // that face out and lets light in as far as the back face. The shadow behind is the same
        // for both.
        addBox(140.f, 100.f, 20.f, c.shadowMode);
        manager->createPointLight(Vector2<float>(100.f, 100.f), 255.f, 90.f, 64, white);
        const sf::Image image = litFrame();

        EXPECT_GT(grey(image, 120, 100), 150) << "in front of the box";
        EXPECT_EQ(grey(image, 170, 100), 0) << "behind the box";
        EXPECT_EQ(grey(image, 170, 120), 0) << "just inside the shadow's lower edge";
        EXPECT_EQ(grey(image, 170, 80), 0) << "just inside the shadow's upper edge";
        // The pixel's centre is 27.5 below the light, while the shadow's edge at x = 170.5 is 23.5
        // below it. The unshadowed brightness there is about 40, so a bound of 20 leaves room.
        EXPECT_GT(grey(image, 170, 127), 20) << "just outside the lower edge";
        EXPECT_GT(grey(image, 170, 73), 20) << "just outside the upper edge";
        EXPECT_EQ(grey(image, 140, 100) > 0, c.litInsideTheBox) << "mode " << c.shadowMode;
        EXPECT_GT(grey(image, 127, 100), 150) << "before the front face";
    }
}

TEST_F(LightPixelTest, DirectionalLightLightsOnlyItsCone)
{
    // From (40, 100) along +x, 60 degrees wide: the far side is the chord at 150 cos 30.
    manager->createDirectionalLight(Vector2<float>(40.f, 100.f), 255.f, 150.f, 0.f, 60.f, Color(0, 255, 0, 255));
    const sf::Image image = litFrame();
    // The colour falls evenly from the light to the flat far side of the cone, so on the axis the
    // light ends at the chord, 129.9 away, and not at 150. At x = 100 that gives 255 * (1 - 60.5 /
    // 129.9), about 136.
    const float chord = 150.f * std::cos(30.f * 3.14159f / 180.f);
    const int expected = static_cast<int>(255.f * (1.f - 60.5f / chord));
    expectColour(image, 100, 100, sf::Color(0, expected, 0), 3);
    EXPECT_GT(image.getPixel(100, 130).g, 0) << "26.6 degrees off the axis";
    EXPECT_EQ(image.getPixel(100, 141).g, 0) << "34.3 degrees off the axis";
    EXPECT_EQ(image.getPixel(100, 58).g, 0) << "35 degrees off the axis";
    EXPECT_EQ(image.getPixel(20, 100).g, 0) << "behind the light";
    // This pixel is 135.5 from the light: within the reach of 150 but past the chord.
    EXPECT_EQ(image.getPixel(175, 100).g, 0) << "beyond the chord";
}

TEST_F(LightPixelTest, LightColourFadesToItsTargetOverTheFadeTime)
{
    mivom::PointLight* light = manager->createPointLight(Vector2<float>(100.f, 100.f), 255.f, 80.f, 32, Color(255, 0, 0, 255));
    light->fadeTo(Color(0, 0, 255, 255), 2.f);
    struct Case
    {
        // Time to advance before this frame. It adds up over the cases, so the three frames show
        // the fade at 0, 1 and 2 seconds of its 2.
        float secondsBefore;
        sf::Color centre;
    };
    // The pixel beside the light sits 0.7 from it: about 1% darker than the light itself.
    const Case cases[] = {{0.f, sf::Color(252, 0, 0)}, {1.f, sf::Color(125, 0, 125)}, {1.f, sf::Color(0, 0, 252)}};
    for (const Case& c : cases)
    {
        light->advanceColorFade(c.secondsBefore);
        const sf::Image image = litFrame();
        expectColour(image, 100, 100, c.centre, 2);
    }
    EXPECT_FALSE(light->isFading());
}

TEST_F(LightPixelTest, LightMapMultipliesTheFrameByTheAmbientColourWhereNoLightFalls)
{
    struct Case
    {
        Color ambient;
        sf::Color expected;
    };
    const sf::Color background(200, 100, 50);
    // No lights exist here, so the map holds the ambient colour alone and scales the frame channel
    // by channel: 200 * 128 / 255 is 100.4, so 100.
    const Case cases[] = {{Color(0, 0, 0, 0), sf::Color(0, 0, 0)},
                          {Color(255, 255, 255, 255), background},
                          {Color(128, 128, 128, 255), sf::Color(100, 50, 25)}};
    for (const Case& c : cases)
    {
        manager->setAmbientColor(c.ambient);
        const sf::Image image = litFrame(background);
        expectColour(image, 10, 10, c.expected, 1);
        expectColour(image, 190, 150, c.expected, 1);
    }

    // An ambient fade from black to white is half-way after half its time.
    manager->setAmbientColor(Color(0, 0, 0, 255));
    manager->fadeAmbientTo(Color(255, 255, 255, 255), 2.f);
    manager->advanceAmbientFade(1.f);
    expectColour(litFrame(sf::Color::White), 50, 50, sf::Color(127, 127, 127), 1);
}

TEST_F(LightPixelTest, TrianglesAreShiftedIntoTheLightMapByItsPosition)
{
    // The map's corner now stands at (200, 100) in the world, so a light at (250, 150) lands on
    // map pixel (50, 50).
    manager->setLightMapPosition(Vector2<float>(200.f, 100.f));
    mivom::PointLight* light = manager->createPointLight(Vector2<float>(250.f, 150.f), 255.f, 30.f, 16, white);
    manager->renderLights();
    const sf::Image map = manager->getLightMap()->getTexture().copyToImage();
    EXPECT_EQ(map.getSize(), sf::Vector2u(230, 230));
    EXPECT_GT(map.getPixel(50, 50).r, 240);
    EXPECT_EQ(map.getPixel(50, 85).r, 0);
    EXPECT_EQ(map.getPixel(10, 10).r, 0);
    // The shift belongs to drawing: the light and its triangles keep their world position.
    EXPECT_EQ(light->getPosition(), Vector2<float>(250.f, 150.f));
    EXPECT_EQ(light->getTrianglesPosition(), Vector2<float>(250.f, 150.f));
}

TEST_F(LightPixelTest, BatchedTrianglesDrawTheSamePictureAsOneShapePerTriangle)
{
    addBox(140.f, 100.f, 20.f, 0);
    manager->setLightMapPosition(Vector2<float>(-5.f, 3.f));
    manager->createPointLight(Vector2<float>(100.f, 100.f), 230.f, 90.f, 48, Color(255, 200, 100, 255));
    manager->createDirectionalLight(Vector2<float>(60.f, 150.f), 180.f, 120.f, -40.f, 50.f, Color(60, 120, 255, 255));
    manager->renderLights();
    const sf::Image batched = manager->getLightMap()->getTexture().copyToImage();

    // The same triangles as the engine's shapes: a fan from the light's corner, additive,
    // without outline, placed at the light shifted by the light map's position.
    sf::RenderTexture reference;
    ASSERT_TRUE(reference.create(230, 230));
    reference.clear(manager->getAmbientColor());
    const Vector2<float> offset = manager->getLightMapPosition();
    for (int id : {1, 2})
    {
        const auto* light = static_cast<const mivom::PointLight*>(manager->getLight(id));
        const sf::VertexArray& triangles = light->getTriangles();
        ASSERT_GT(triangles.getVertexCount(), 0u);
        for (std::size_t i = 0; i < triangles.getVertexCount(); i += 3)
        {
            mivom::Shape shape;
            const Color centre(triangles[i].color);
            shape.setFillColor(centre);
            for (std::size_t k = 0; k < 3; ++k)
                shape.addPoint(triangles[i + k].position.x, triangles[i + k].position.y, Color(triangles[i + k].color));
            shape.setBlendMode(mivom::BlendAdd);
            shape.setOutlineEnabled(false);
            const Vector2<float> at = light->getTrianglesPosition() - offset;
            shape.setPosition(at, 1);
            reference.draw(shape);
        }
    }
    reference.display();
    const sf::Image expected = reference.getTexture().copyToImage();

    // No tolerance here: both ways must blend alike to the last bit. Counting gives one failure
    // that shows the extent instead of up to 52900 messages.
    int differing = 0;
    for (unsigned y = 0; y < 230; ++y)
        for (unsigned x = 0; x < 230; ++x)
            if (batched.getPixel(x, y) != expected.getPixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    // Two empty pictures would also match. The first light lands at (105, 97), about 8 from this
    // pixel, and alone gives 230 * (1 - 7.9 / 90), about 209.
    EXPECT_GT(batched.getPixel(100, 103).r, 200) << "the picture is not empty";
}
