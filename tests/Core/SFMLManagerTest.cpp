#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "Graphics/Camera.h"
#include "support/Display.h"

using mivom::SFMLManager;

namespace
{
    class SFMLManagerTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            SFMLManager::kill();
            mivom::GUIManager::kill();
        }

        SFMLManager* sfml = SFMLManager::getInstance();
    };
}

TEST_F(SFMLManagerTest, LetterboxFitsTheLogicalResolutionIntoTheWindow)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        unsigned windowWidth, windowHeight, logicalWidth, logicalHeight;
        float offsetX, offsetY, scale;
    };
    const Case cases[] = {
        {1280, 720, 1600, 900, 0.f, 0.f, 0.8f},
        {1000, 1000, 1600, 900, 0.f, 218.75f, 0.625f},
        {1920, 1080, 800, 800, 420.f, 0.f, 1.35f},
        {1600, 900, 800, 450, 0.f, 0.f, 2.f},
        {800, 800, 400, 400, 0.f, 0.f, 2.f},
    };
    for (const Case& c : cases)
    {
        sfml = SFMLManager::getInstance();
        const mivom::Letterbox before = sfml->getLetterbox();
        EXPECT_EQ(before.offsetX, 0.f);
        EXPECT_EQ(before.offsetY, 0.f);
        EXPECT_EQ(before.scaleX, 0.f);
        ASSERT_TRUE(sfml->setVideoMode(c.windowWidth, c.windowHeight, false, 32));
        sfml->setResolution(c.logicalWidth, c.logicalHeight, 32);
        const mivom::Letterbox box = sfml->getLetterbox();
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(box.scaleX, c.scale);
        EXPECT_FLOAT_EQ(box.scaleY, c.scale);
        SFMLManager::kill();
    }
}

TEST_F(SFMLManagerTest, WindowedRequestLargerThanTheDesktopTakesTheDesktop)
{
    REQUIRE_DISPLAY();
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    EXPECT_TRUE(sfml->setVideoMode(desktop.width + 100, 200, false, 32));
    EXPECT_EQ(sfml->getVideoMode(), desktop);
    EXPECT_FALSE(sfml->isFullscreen());
}

TEST_F(SFMLManagerTest, FullScreenRequestNoModeMatchesTakesTheFirstModeAndFails)
{
    REQUIRE_DISPLAY();
    const sf::VideoMode first = sf::VideoMode::getFullscreenModes().front();
    EXPECT_FALSE(sfml->setVideoMode(123, 45, true, 32));
    EXPECT_EQ(sfml->getVideoMode(), first);
    EXPECT_TRUE(sfml->isFullscreen());
}

TEST_F(SFMLManagerTest, NewWindowPlacesTheLetterboxAndMakesTheSceneImage)
{
    REQUIRE_DISPLAY();
    // The size comes from the manager's defaults alone: no mode change ran before.
    sfml->setFramerateLimit(0);
    sfml->createWindow();
    const mivom::Letterbox box = sfml->getLetterbox();
    EXPECT_FLOAT_EQ(box.scaleX, 1.f);
    EXPECT_FLOAT_EQ(box.offsetX, 0.f);
    ASSERT_NE(sfml->getRenderTexture(), nullptr);
    EXPECT_EQ(sfml->getRenderTexture()->getSize(), sf::Vector2u(1920, 1080));

    sfml->setTitle("ignored once the window exists");
    EXPECT_EQ(sfml->getTitle(), "MivoM");
    sfml->destroyWindow();
    EXPECT_EQ(sfml->getWindow(), nullptr);
    EXPECT_EQ(sfml->getRenderTexture(), nullptr);
}

TEST_F(SFMLManagerTest, RemovingTheCurrentCameraPicksTheFirstNameOnlyWhenTwoRemain)
{
    mivom::Camera a, b, c;
    sfml->addCamera("a", &a);
    sfml->addCamera("b", &b);
    sfml->addCamera("c", &c);
    sfml->addCamera("a", &b);
    EXPECT_EQ(sfml->findCamera("a"), &a) << "an existing name keeps its camera";
    EXPECT_EQ(sfml->findCamera("z"), nullptr);
    EXPECT_EQ(sfml->useCamera("z"), nullptr);

    EXPECT_EQ(sfml->useCamera("c"), &c);
    sfml->removeCamera("c");
    EXPECT_EQ(sfml->getCurrentCamera(), &a);

    sfml->removeCamera("a");
    EXPECT_EQ(sfml->getCurrentCamera(), nullptr) << "one camera left: none is current";
    EXPECT_EQ(sfml->findCamera("b"), &b);
}

TEST_F(SFMLManagerTest, ClearColourFadeMovesAtMostOneShortFramePerUpdate)
{
    sfml->setClearColor(mivom::Color(0, 0, 0, 255));
    sfml->startClearColorTransition(mivom::Color(255, 255, 255, 255), 0.032f);
    sfml->startClock();
    // Frames far longer than the cap.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sfml->update();
    EXPECT_EQ(sfml->getClearColor().r, 127);
    EXPECT_TRUE(sfml->isColorTransitionRunning());

    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sfml->update();
    EXPECT_EQ(sfml->getClearColor().r, 255);
    sfml->update();
    EXPECT_FALSE(sfml->isColorTransitionRunning());
    EXPECT_EQ(sfml->getClearColor().r, 255);
}
