#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "Core/Game.h"
#include "Core/SFMLManager.h"
#include "Graphics/Color.h"
#include "support/OwnDisplay.h"
#include "support/X11Window.h"

// What the game object's frame puts on the screen, read back from the X server: the scene
// image scaled and placed by the letterbox, tinted by the clear colour as its fade leaves
// it, and a window that keeps what it showed when it is not cleared. The window opens in a
// child process on an X server of the test's own, where no other window covers it.

using mivom::Game;
using mivom::SFMLManager;

namespace
{
    const char* const childVariable = "MIVO_GAME_FRAME_DISPLAY_CHILD";

    const long black = 0x000000;
    const long white = 0xFFFFFF;
    const long blue = 0x0000FF;
    const long green = 0x00FF00;

    /// A 320 x 240 window showing a logical image of 160 x 60: the letterbox scales it twice
    /// and leaves bands of 60 rows above and below. Each frame's update runs `frame`.
    class FrameGame : public Game
    {
    public:
        FrameGame() : Game(nullptr, nullptr, nullptr) {}

        bool loadConfig() override
        {
            SFMLManager* sfml = SFMLManager::getInstance();
            sfml->setVideoMode(320, 240, false, 32);
            sfml->setFramerateLimit(0);
            sfml->setResolution(160, 60, 32);
            return true;
        }

        bool onUpdate() override
        {
            ++frames;
            return frames < 100 && frame(frames);
        }

        /// Starts the game, runs its loop and shuts it down.
        void play()
        {
            init("mivom.cfg", "resources.cfg");
            SFMLManager::getInstance()->getWindow()->setPosition(sf::Vector2i(0, 0));
            run();
            deinit();
        }

        int frames = 0;
        std::function<bool(int)> frame;
    };

    /// The scene of a frame: white on the left half of the logical image, blue on the right.
    void drawWhiteAndBlue()
    {
        sf::RenderTexture* scene = SFMLManager::getInstance()->getRenderTexture();
        sf::RectangleShape half(sf::Vector2f(80.f, 60.f));
        half.setFillColor(sf::Color::White);
        scene->draw(half);
        half.setPosition(80.f, 0.f);
        half.setFillColor(sf::Color::Blue);
        scene->draw(half);
    }

    /// The colour the screen shows at a pixel of the game's window, as 0xRRGGBB. During a
    /// frame's update the window still shows the frame before.
    long shownAt(int x, int y)
    {
        return testing_support::x11WindowPixel(
            static_cast<unsigned long>(SFMLManager::getInstance()->getWindow()->getSystemHandle()), x, y);
    }

    std::string hex(long colour)
    {
        char text[16];
        std::snprintf(text, sizeof text, colour < 0 ? "none" : "0x%06lx", colour);
        return text;
    }

    /// Whether the colour is the expected one, give or take 2 in each channel.
    ::testing::AssertionResult near(long actual, long expected)
    {
        for (int shift : {16, 8, 0})
        {
            const long a = (actual >> shift) & 0xFF;
            const long e = (expected >> shift) & 0xFF;
            if (actual < 0 || a - e > 2 || e - a > 2)
                return ::testing::AssertionFailure() << hex(actual) << " is not " << hex(expected);
        }
        return ::testing::AssertionSuccess();
    }
}

// The window part runs in a child process (this program, filtered to the tests below): the
// window library keeps its X connection for the whole process, and the X server of the test
// must outlive it.
TEST(GameFrameOnDisplayTest, TheWindowShowsTheFrameAsTheGameObjectDrawsIt)
{
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("GameFrameOnDisplayChild.*", childVariable);
}

TEST(GameFrameOnDisplayChild, FrameFillsTheLetterboxScaledTwiceBetweenBlackBands)
{
    REQUIRE_CHILD_OF(childVariable, "GameFrameOnDisplayTest");
    struct Point
    {
        const char* where;
        int x, y;
        long colour;
    };
    const Point points[] = {
        {"left half", 40, 100, white},      {"right half", 280, 100, blue},
        {"frame's first row", 0, 60, white}, {"frame's last row", 319, 179, blue},
        {"top band", 160, 30, black},        {"band above the frame", 0, 59, black},
        {"bottom band", 160, 210, black},    {"band below the frame", 319, 180, black},
    };
    long seen[sizeof points / sizeof points[0]] = {};
    FrameGame game;
    game.frame = [&](int frame) {
        drawWhiteAndBlue();
        if (frame < 6)
            return true;
        for (std::size_t i = 0; i < sizeof points / sizeof points[0]; ++i)
            seen[i] = shownAt(points[i].x, points[i].y);
        return false;
    };
    game.play();
    for (std::size_t i = 0; i < sizeof points / sizeof points[0]; ++i)
        EXPECT_TRUE(near(seen[i], points[i].colour)) << points[i].where;
}

TEST(GameFrameOnDisplayChild, ClearColourLeftByItsFadeTintsTheWholeFrame)
{
    REQUIRE_CHILD_OF(childVariable, "GameFrameOnDisplayTest");
    // Orange multiplies white into orange and blue into black; the bands stay black.
    long left = -1, right = -1, band = -1;
    FrameGame game;
    game.frame = [&](int frame) {
        if (frame == 1)
            SFMLManager::getInstance()->startClearColorTransition(mivom::Color(255, 128, 0, 255), 0.05f);
        // A frame of at least 20 ms moves the fade on by 16 ms: it has ended long before frame 10.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        drawWhiteAndBlue();
        if (frame < 10)
            return true;
        left = shownAt(40, 100);
        right = shownAt(280, 100);
        band = shownAt(160, 30);
        return false;
    };
    game.play();
    EXPECT_TRUE(near(left, 0xFF8000));
    EXPECT_TRUE(near(right, black));
    EXPECT_TRUE(near(band, black));
}

TEST(GameFrameOnDisplayChild, WindowThatIsNotClearedKeepsWhatEarlierFramesDrewIntoIt)
{
    REQUIRE_CHILD_OF(childVariable, "GameFrameOnDisplayTest");
    for (const bool autoClear : {true, false})
    {
        SCOPED_TRACE(autoClear ? "cleared each frame" : "never cleared");
        // The first four frames draw a green strip into the window's top band, where the
        // letterboxed frame never reaches; the later ones draw nothing there.
        long band = -1;
        FrameGame game;
        game.setAutoClear(autoClear);
        game.frame = [&](int frame) {
            drawWhiteAndBlue();
            if (frame <= 4)
            {
                sf::RectangleShape strip(sf::Vector2f(320.f, 60.f));
                strip.setFillColor(sf::Color::Green);
                SFMLManager::getInstance()->getWindow()->draw(strip);
            }
            if (frame < 9)
                return true;
            band = shownAt(160, 30);
            return false;
        };
        game.play();
        EXPECT_TRUE(near(band, autoClear ? black : green));
    }
}
