/*
 * Draws particle systems into an off-screen texture of 96 x 96 pixels and judges them by the
 * pixels read back and the number of draw calls. The fixture makes the texture and two pictures
 * before each test; one helper runs simulation and drawing frame by frame, another draws the same
 * particles again without moving them, so that batched and single drawing can be compared. The
 * texture exists only where there is a display, which is why each test starts with
 * REQUIRE_DISPLAY. The last test splits simulating on the manager's thread from drawing on its
 * own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <SFML/Graphics/RenderTexture.hpp>

#include "Graphics/DrawingSupport.h"
#include "ParticleTestSupport.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "support/Display.h"
#include "utils/ScopedLock.h"

using mivom::Particle;
using mivom::ParticleSystem;
using mivom::PointEmitter;
using mivom::RectangleEmitter;
using particles::startedSystem;
using particles::steadyEmitter;

namespace
{
    const unsigned side = 96;
    const float frameTime = 0.05f;

    class ParticleDrawingTest : public particles::ParticleFixture
    {
    protected:
        void SetUp() override
        {
            particles::ParticleFixture::SetUp();
            if (!testing_support::hasDisplay())
                return;
            testing_support::keepGLDriverLoaded();
            target.reset(new sf::RenderTexture());
            target->create(side, side);
            sf::Image dot;
            // Nine opaque white pixels: white lets a particle's own colour show unchanged, and one
            // dot at scale 1 lights exactly 9 pixels.
            dot.create(3, 3, sf::Color::White);
            registerImage("dot", dot);
            registerImage("pattern", drawing::makePattern(4, 4));
        }

        void TearDown() override
        {
            target.reset();
            particles::ParticleFixture::TearDown();
        }

        void registerImage(const std::string& name, const sf::Image& pixels)
        {
            mivom::DataManager::getInstance()->registerImage(name, drawing::makeImage(pixels, name));
            mivom::DataManager::getInstance()->addGroupMapping("General", name, true);
        }

        /// Runs the updates, each into a cleared target, and returns the last frame.
        sf::Image runFrames(ParticleSystem& system, int frames)
        {
            system.setRenderTarget(target.get());
            for (int i = 0; i < frames; ++i)
            {
                // Update draws as well as simulates here, so the clearing has to come before it;
                // without it the dots of earlier frames would stay in the picture.
                target->clear(sf::Color::Black);
                system.update(frameTime);
            }
            return shot();
        }

        /// The system drawn again where its particles are, batched or each picture with its
        /// own call.
        sf::Image drawnAgain(ParticleSystem& system, bool batched)
        {
            system.setBatchedDrawing(batched);
            target->clear(sf::Color::Black);
            // Drawing alone leaves ages and positions as they were, so two calls in a row show the
            // same particles. It also renews the count that getLastDrawCalls returns, which the
            // tests therefore read before asking for another draw.
            system.draw();
            system.setBatchedDrawing(true);
            return shot();
        }

        sf::Image shot()
        {
            // The texture shows what was drawn only after display(). The returned image is a copy
            // in main memory, so a later clear leaves it alone.
            target->display();
            return target->getTexture().copyToImage();
        }

        std::unique_ptr<sf::RenderTexture> target;
    };

    /// Whether two frames hold the same bytes; says where the first difference is.
    ::testing::AssertionResult samePixels(const sf::Image& a, const sf::Image& b)
    {
        for (unsigned y = 0; y < a.getSize().y; ++y)
            for (unsigned x = 0; x < a.getSize().x; ++x)
                if (a.getPixel(x, y) != b.getPixel(x, y))
                    return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
        return ::testing::AssertionSuccess();
    }

    /// A rectangle emitter over most of the target, spraying coloured, translucent
    /// particles that live long enough to pile up.
    RectangleEmitter* sprayer(const char* image)
    {
        RectangleEmitter* emitter = steadyEmitter<RectangleEmitter>(400.f);
        emitter->setPosition(mivop::Vector3<float>(48.f, 48.f, 0.f));
        // The size counts from the centre to each side, so particles start between 48 - 36 = 12
        // and 48 + 36 = 84 on both axes.
        emitter->setSize(36.f, 36.f);
        emitter->setValue("direction", "{ x 10 y -20 z 0 }");
        emitter->setAngle(90.f);
        emitter->setSpeed(0.5f, 1.5f);
        emitter->setTimeToLive(0.5f, 2.f);
        // Alpha from 60 to 255 lets overlapping particles show through each other, so a batch that
        // changed their order would change the pixels.
        emitter->setColourRange(sf::Color(40, 0, 90, 60), sf::Color(255, 200, 255, 255));
        emitter->setScaleRange(mivop::Vector3<float>(0.5f, 0.5f, 1.f), mivop::Vector3<float>(2.f, 2.f, 1.f));
        if (image)
            emitter->addImageName(image);
        return emitter;
    }

    mivom::ColourFaderAffector* fadeOut()
    {
        mivom::ColourFaderAffector* fader = new mivom::ColourFaderAffector();
        fader->setValue("color1", "{ r 1 g 0.2 b 0 a 0 }");
        fader->setValue("changeStateValue0", "0.3");
        fader->setValue("changeStateValue1", "1");
        return fader;
    }
}

TEST_F(ParticleDrawingTest, BatchedSpritesGiveThePixelsOfEachSpriteDrawnAlone)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* rule;
        std::function<void(ParticleSystem&)> build;
        int maxBatchedCalls;
    };
    const Case cases[] = {
        {"one texture, coloured, scaled and turning sprites",
         [](ParticleSystem& s) {
             s.addEmitter(sprayer("dot"));
             mivom::RotationAffector* rotator = new mivom::RotationAffector();
             rotator->setRotationRangeStart(-40.f);
             rotator->setRotationRangeEnd(40.f);
             rotator->setRotationSpeedRangeStart(-90.f);
             rotator->setRotationSpeedRangeEnd(90.f);
             s.addAffector(rotator);
             s.addAffector(new mivom::ScaleAffector());
         },
         1},
        {"two textures mixed: one run per change of texture",
         [](ParticleSystem& s) {
             // Where neighbours in the drawing order have different textures the batch has to
             // break, so the number of calls depends on how the two emitters' particles are mixed,
             // and the bound is wide.
             s.addEmitter(sprayer("dot"));
             s.addEmitter(sprayer("pattern"));
             s.addAffector(fadeOut());
         },
         1000},
    };
    for (const Case& c : cases)
    {
        ParticleSystem system;
        startedSystem(&system, 400);
        c.build(system);
        // 20 frames of 0.05 s are one second: one sprayer wants 400 x 0.05 = 20 particles a frame,
        // and those of the last half second are still alive because no life is shorter than 0.5 s.
        runFrames(system, 20);
        const sf::Image batched = drawnAgain(system, true);
        ASSERT_GT(system.getLiveParticleCount(), 200) << c.rule;
        EXPECT_LE(system.getLastDrawCalls(), c.maxBatchedCalls) << c.rule;
        // Two empty frames would compare equal, so the picture must first be shown to hold
        // something.
        EXPECT_GT(drawing::countLit(batched, 0, 0, side, side), 500) << c.rule;
        EXPECT_TRUE(samePixels(batched, drawnAgain(system, false))) << c.rule;
        EXPECT_EQ(system.getLastDrawCalls(), system.getLiveParticleCount()) << c.rule;
    }
}

TEST_F(ParticleDrawingTest, BatchedCirclesGiveThePixelsOfEachCircleDrawnAlone)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* rule;
        bool fading;
        int maxBatchedCalls;
    };
    const Case cases[] = {
        // White outlined circles of one colour: all fans, then all outlines.
        {"circles of one colour", false, 2},
        {"fading circles of many colours", true, 100000},
    };
    for (const Case& c : cases)
    {
        ParticleSystem system;
        startedSystem(&system, 300);
        RectangleEmitter* emitter = sprayer(nullptr);
        // Replaces the colour range set by sprayer, so it has to come after it; one colour is what
        // lets the circles share their calls.
        if (!c.fading)
            emitter->setColour(sf::Color::White);
        system.addEmitter(emitter);
        if (c.fading)
            system.addAffector(fadeOut());
        runFrames(system, 20);
        const sf::Image batched = drawnAgain(system, true);
        ASSERT_GT(system.getLiveParticleCount(), 150) << c.rule;
        EXPECT_LE(system.getLastDrawCalls(), c.maxBatchedCalls) << c.rule;
        EXPECT_GT(drawing::countLit(batched, 0, 0, side, side), 300) << c.rule;
        EXPECT_TRUE(samePixels(batched, drawnAgain(system, false))) << c.rule;
    }
}

TEST_F(ParticleDrawingTest, ParticleShowsItsColourAtItsPositionPlusTheMapOffset)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* rule;
        bool inMap;
        unsigned x;
        unsigned y;
    };
    // The pixel tested is one right of and one below the position (20, 30); with the map it is 21
    // + 40 = 61 and 31 + 10 = 41.
    const Case cases[] = {
        {"alone, at its position", false, 21, 31},
        {"in a layer of a map at (40, 10), moved by the map", true, 61, 41},
    };
    for (const Case& c : cases)
    {
        // Map and layer are declared before the system and so destroyed after it, which keeps the
        // layer alive as long as the system that was given its address.
        mivom::Map map;
        map.setPosition(40.f, 10.f);
        mivom::MapLayer layer;
        layer.setMap(&map);

        ParticleSystem system;
        startedSystem(&system, 1);
        if (c.inMap)
            system.setLayer(&layer);
        // 20 x 0.05 = 1 particle in the first frame, and the pool of one keeps it at that in the
        // second.
        PointEmitter* emitter = steadyEmitter<PointEmitter>(20.f);
        emitter->setPosition(mivop::Vector3<float>(20.f, 30.f, 0.f));
        emitter->setColour(sf::Color(255, 0, 0, 255));
        emitter->setScaleRange(mivop::Vector3<float>(1.f, 1.f, 1.f), mivop::Vector3<float>(1.f, 1.f, 1.f));
        emitter->addImageName("dot");
        system.addEmitter(emitter);

        const sf::Image frame = runFrames(system, 2);
        EXPECT_TRUE(drawing::pixelIs(frame, c.x, c.y, sf::Color(255, 0, 0, 255), 0)) << c.rule;
        EXPECT_EQ(drawing::countLit(frame, 0, 0, side, side), 9) << c.rule;
    }
}

TEST_F(ParticleDrawingTest, FadedColourReachesThePicture)
{
    REQUIRE_DISPLAY();
    ParticleSystem system;
    startedSystem(&system, 1);
    PointEmitter* emitter = steadyEmitter<PointEmitter>(20.f);
    emitter->setPosition(mivop::Vector3<float>(10.f, 10.f, 0.f));
    emitter->setScaleRange(mivop::Vector3<float>(1.f, 1.f, 1.f), mivop::Vector3<float>(1.f, 1.f, 1.f));
    emitter->setTimeToLive(1.f);
    emitter->addImageName("dot");
    system.addEmitter(emitter);
    mivom::ColourFaderAffector* fader = new mivom::ColourFaderAffector();
    fader->setValue("color0", "{ r 0 g 1 b 0 }");
    system.addAffector(fader);

    const sf::Image frame = runFrames(system, 3);
    EXPECT_TRUE(drawing::pixelIs(frame, 11, 11, sf::Color(0, 255, 0, 255), 0));
}

TEST_F(ParticleDrawingTest, ManagerThreadOnlySimulatesAndTheMainThreadDraws)
{
    REQUIRE_DISPLAY();
    mivom::ParticleManager* manager = mivom::ParticleManager::getInstance();
    ParticleSystem* system = manager->createSystem("sparks");
    startedSystem(system, 50);
    system->setRenderTarget(target.get());
    // 1000 x 0.01 = 10 particles an update, so five updates fill the pool of 50.
    PointEmitter* emitter = steadyEmitter<PointEmitter>(1000.f);
    emitter->setPosition(mivop::Vector3<float>(30.f, 30.f, 0.f));
    emitter->setScaleRange(mivop::Vector3<float>(1.f, 1.f, 1.f), mivop::Vector3<float>(1.f, 1.f, 1.f));
    emitter->addImageName("dot");
    system->addEmitter(emitter);
    mivom::SFMLManager::getInstance()->setFrameTime(0.01f);

    target->clear(sf::Color::Black);
    manager->setUpdatePeriod(0.001f);
    manager->startUpdateThread();
    // Keeps the test from waiting forever; if the pool is not full by then, the count checked
    // after the loop fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline)
    {
        {
            // The lock lasts for this inner block, also on break, and is released before the sleep
            // so that the update thread can take the mutex.
            tools::ScopedLock lock(manager->getMutex());
            if (system->getLiveParticleCount() == 50)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopped before the system and the texture are read without the lock.
    manager->stopUpdateThread();
    EXPECT_FALSE(manager->isUpdateThreadRunning());
    EXPECT_EQ(system->getLiveParticleCount(), 50);
    EXPECT_EQ(drawing::countLit(shot(), 0, 0, side, side), 0) << "the thread drew";

    target->clear(sf::Color::Black);
    manager->drawSystems();
    // Fifty dots at one place light the same 3 x 3 pixels, so 9 and not 450.
    EXPECT_EQ(drawing::countLit(shot(), 0, 0, side, side), 9);
}
