/*
 * Exercises the singleton window manager through its public interface: video modes, letterbox,
 * window and scene image, named cameras, the clear colour fade and the frame rate limit. The
 * fixture holds a pointer to the manager and destroys the singleton after a test, so state set in
 * one test does not reach the next. Tests that need a real screen begin with REQUIRE_DISPLAY,
 * while the video mode table feeds the manager made-up mode lists instead. Two tests kill the
 * manager inside a loop and must fetch the pointer again before using it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include <SFML/Graphics/RectangleShape.hpp>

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
        // GoogleTest runs this even after a failed ASSERT has left the test body, so an aborted
        // test still gives up its window and its cameras.
        void TearDown() override
        {
            SFMLManager::kill();
            mivom::GUIManager::kill();
        }

        // Initialised anew for each test, because GoogleTest builds a new fixture object per test.
        // After a kill() inside a test this pointer is stale until it is assigned again.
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
    // The scale is the smaller of the two window-to-logical ratios, and the space left over is
    // split evenly. For 1600 x 900 in 1000 x 1000 the ratios are 0.625 and 1.11; at 0.625 the
    // height becomes 562.5, leaving (1000 - 562.5) / 2 = 218.75 above. For 800 x 800 in 1920 x
    // 1080 the scale is 1.35 and the side bars are (1920 - 1080) / 2 = 420.
    const Case cases[] = {
        {1280, 720, 1600, 900, 0.f, 0.f, 0.8f},
        {1000, 1000, 1600, 900, 0.f, 218.75f, 0.625f},
        {1920, 1080, 800, 800, 420.f, 0.f, 1.35f},
        {1600, 900, 800, 450, 0.f, 0.f, 2.f},
        {800, 800, 400, 400, 0.f, 0.f, 2.f},
    };
    for (const Case& c : cases)
    {
        // The previous pass ended with kill(), so the pointer has to be fetched again; on the
        // first pass this returns the instance the fixture already holds.
        sfml = SFMLManager::getInstance();
        const mivom::Letterbox before = sfml->getLetterbox();
        EXPECT_EQ(before.offsetX, 0.f);
        EXPECT_EQ(before.offsetY, 0.f);
        // Until a mode is set the scale is 0, not 1, so code that divides by it has to wait for a
        // mode or a window.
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
    // One side that is too large is enough: the height of 200 would fit, yet it is given up too
    // and the whole desktop mode is taken.
    EXPECT_TRUE(sfml->setVideoMode(desktop.width + 100, 200, false, 32));
    EXPECT_EQ(sfml->getVideoMode(), desktop);
    EXPECT_FALSE(sfml->isFullscreen());
}

TEST_F(SFMLManagerTest, FullScreenRequestNoModeMatchesTakesTheFirstModeAndFails)
{
    REQUIRE_DISPLAY();
    const sf::VideoMode first = sf::VideoMode::getFullscreenModes().front();
    // A false result does not mean that nothing changed: the manager has switched to the first
    // listed mode and is in full screen.
    EXPECT_FALSE(sfml->setVideoMode(123, 45, true, 32));
    EXPECT_EQ(sfml->getVideoMode(), first);
    EXPECT_TRUE(sfml->isFullscreen());
}

TEST_F(SFMLManagerTest, NewWindowPlacesTheLetterboxAndMakesTheSceneImage)
{
    REQUIRE_DISPLAY();
    // The size comes from the manager's defaults alone: no mode change ran before.
    sfml->setFramerateLimit(0);
    // Creating the window also works out the letterbox. With window and logical size both at the
    // default 1920 x 1080 the scale is 1 and there are no bars.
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
    // These cameras live on the stack and end before TearDown runs, while "b" is still registered,
    // so the manager has to cope with a camera that dies first.
    mivom::Camera a, b, c;
    sfml->addCamera("a", &a);
    sfml->addCamera("b", &b);
    sfml->addCamera("c", &c);
    sfml->addCamera("a", &b);
    EXPECT_EQ(sfml->findCamera("a"), &a) << "an existing name keeps its camera";
    EXPECT_EQ(sfml->findCamera("z"), nullptr);
    EXPECT_EQ(sfml->useCamera("z"), nullptr);

    EXPECT_EQ(sfml->useCamera("c"), &c);
    // Leaves "a" and "b", and the first name in order takes over.
    sfml->removeCamera("c");
    EXPECT_EQ(sfml->getCurrentCamera(), &a);

    sfml->removeCamera("a");
    EXPECT_EQ(sfml->getCurrentCamera(), nullptr) << "one camera left: none is current";
    EXPECT_EQ(sfml->findCamera("b"), &b);
}

TEST_F(SFMLManagerTest, ClearColourFadeMovesAtMostOneShortFramePerUpdate)
{
    sfml->setClearColor(mivom::Color(0, 0, 0, 255));
    // The first update yields 127, half of 255 rounded down, although 50 ms have passed and the
    // whole fade lasts 32 ms. One update therefore counts for about 16 ms at most, and two are
    // needed to reach 255.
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
    // A further update after the target is reached must find the fade ended and leave the colour
    // at 255.
    sfml->update();
    EXPECT_FALSE(sfml->isColorTransitionRunning());
    EXPECT_EQ(sfml->getClearColor().r, 255);
}

TEST_F(SFMLManagerTest, VideoModeRequestFollowsTheListedModesAndTheDesktop)
{
    // No display needed: the modes come from the seam. Every case starts from the manager's
    // default mode, 1920 x 1080 x 32, with the full-screen bit set.
    const sf::VideoMode desktop(1600, 900, 24);
    const sf::VideoMode defaultMode(1920, 1080, 32);
    // The order matters. 1024 x 768 is listed at 32 bits before 24, and the first entry has 24
    // bits, the depth tried when the requested one is not listed: 800 x 600 x 32 becomes 800 x 600
    // x 24.
    const std::vector<sf::VideoMode> listed = {sf::VideoMode(1920, 1080, 24), sf::VideoMode(1024, 768, 32),
                                               sf::VideoMode(1024, 768, 24), sf::VideoMode(800, 600, 24)};
    struct Case
    {
        const char* rule;
        bool modesListed;
        unsigned width, height;
        bool fullscreen;
        unsigned bitsPerPixel;
        bool accepted;
        sf::VideoMode taken;
        bool fullscreenAfter;
    };
    const Case cases[] = {
        {"full screen: the exact mode", true, 1024, 768, true, 24, true, sf::VideoMode(1024, 768, 24), true},
        {"full screen: the first listed match wins", true, 1024, 768, true, 32, true, sf::VideoMode(1024, 768, 32),
         true},
        {"full screen: the size at the first mode's depth", true, 800, 600, true, 32, true,
         sf::VideoMode(800, 600, 24), true},
        {"full screen: nothing matches, the first mode", true, 1280, 720, true, 32, false, listed.front(), true},
        {"windowed: the request", true, 1280, 720, false, 16, true, sf::VideoMode(1280, 720, 16), false},
        {"windowed: wider than the desktop", true, 1700, 600, false, 32, true, desktop, false},
        {"windowed: higher than the desktop", true, 800, 1000, false, 32, true, desktop, false},
        {"windowed: the desktop's size itself", true, 1600, 900, false, 32, true, sf::VideoMode(1600, 900, 32),
         false},
        {"no listed mode, windowed: refused, nothing changes", false, 1280, 720, false, 32, false, defaultMode, true},
        {"no listed mode, full screen: refused, nothing changes", false, 1280, 720, true, 32, false, defaultMode,
         true},
    };
    for (const Case& c : cases)
    {
        SFMLManager::kill();
        sfml = SFMLManager::getInstance();
        SFMLManager::DisplayModes modes;
        modes.desktop = [desktop] { return desktop; };
        // The lambda below copies this list, so the manager can go on calling it after the local
        // has gone out of scope.
        const std::vector<sf::VideoMode> offered = c.modesListed ? listed : std::vector<sf::VideoMode>();
        modes.fullscreen = [offered] { return offered; };
        sfml->setDisplayModes(modes);
        // With the full-screen bit set beforehand, an accepted windowed request has to clear it,
        // and a refused one shows that it left the style alone.
        sfml->setStyle(sf::Style::Default | sf::Style::Fullscreen);
        ASSERT_EQ(sfml->getVideoMode(), defaultMode);

        EXPECT_EQ(sfml->setVideoMode(c.width, c.height, c.fullscreen, c.bitsPerPixel), c.accepted) << c.rule;
        EXPECT_EQ(sfml->getVideoMode(), c.taken) << c.rule;
        EXPECT_EQ(sfml->isFullscreen(), c.fullscreenAfter) << c.rule;
    }
}

TEST_F(SFMLManagerTest, CameraDestroyedWhileHeldLeavesNoNameAndNoCurrentCamera)
{
    mivom::Camera kept;
    sfml->addCamera("kept", &kept);
    sfml->addCamera("other", &kept);
    {
        // The inner scope ends this camera's life while the manager still holds it under two
        // names, one of them current. Both names must go, or later lookups would return a dangling
        // pointer.
        mivom::Camera gone;
        sfml->addCamera("a", &gone);
        sfml->addCamera("b", &gone);
        EXPECT_EQ(sfml->useCamera("a"), &gone);
    }
    EXPECT_EQ(sfml->findCamera("a"), nullptr);
    EXPECT_EQ(sfml->findCamera("b"), nullptr);
    EXPECT_EQ(sfml->useCamera("b"), nullptr);
    EXPECT_EQ(sfml->getCurrentCamera(), &kept) << "two names remain: the first becomes current";
    EXPECT_EQ(sfml->findCamera("other"), &kept);
}

TEST_F(SFMLManagerTest, WindowMadeAgainKeepsTheFrameRateLimit)
{
    REQUIRE_DISPLAY();
    sfml->setFramerateLimit(20);
    sfml->setVideoMode(100, 80, false, 32);
    sfml->createWindow();
    ASSERT_TRUE(sfml->setVideoMode(120, 90, false, 32));
    sf::RenderWindow* window = sfml->getWindow();
    ASSERT_EQ(window->getSize(), sf::Vector2u(120, 90)) << "the window was made again";

    // The limit makes each display wait for the rest of its 50 ms slot, so four displays after
    // a first one last at least four slots however fast the machine is (load only lengthens
    // them); without a limit they take a few milliseconds.
    window->display();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i)
        window->display();
    // Four slots of 50 ms make 200 ms; the bound of 190 leaves 10 ms for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
}

TEST_F(SFMLManagerTest, UsedCameraGivesItsViewToTheSceneImage)
{
    REQUIRE_DISPLAY();
    sfml->setVideoMode(160, 120, false, 32);
    sfml->setFramerateLimit(0);
    sfml->createWindow();
    // A camera far from the origin, zoomed in twice on the 160 x 120 scene image.
    mivom::Camera camera(mivop::Vector2<float>(500.f, -300.f), mivop::Vector2<float>(80.f, 60.f));
    sfml->addCamera("far", &camera);
    ASSERT_EQ(sfml->useCamera("far"), &camera);
    sf::RenderTexture* scene = sfml->getRenderTexture();
    EXPECT_EQ(scene->getView().getCenter(), sf::Vector2f(500.f, -300.f));
    EXPECT_EQ(scene->getView().getSize(), sf::Vector2f(80.f, 60.f));

    // A 10 x 10 square around the camera's centre fills the middle 20 x 20 of the image.
    sf::RectangleShape square(sf::Vector2f(10.f, 10.f));
    // The view starts at (460, -330) and is doubled, so the square covers x from (495 - 460) * 2 =
    // 70 to 90 and y from 50 to 70. The pixels read below lie just inside one corner and just
    // outside the left and right sides.
    square.setPosition(495.f, -305.f);
    scene->clear(sf::Color::Black);
    scene->draw(square);
    // A render texture has to be displayed before its texture is read, or the drawing may not be
    // in it yet.
    scene->display();
    const sf::Image shot = scene->getTexture().copyToImage();
    EXPECT_EQ(shot.getPixel(80, 60), sf::Color::White);
    EXPECT_EQ(shot.getPixel(71, 51), sf::Color::White);
    EXPECT_EQ(shot.getPixel(68, 60), sf::Color::Black);
    EXPECT_EQ(shot.getPixel(92, 60), sf::Color::Black);
}
