#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <SFML/Graphics/RectangleShape.hpp>

#include "Core/EventManager.h"
#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "GUI/Border.h"
#include "GUI/Button.h"
#include "GUI/GUIManager.h"
#include "GUI/GUISheet.h"
#include "GUI/GUITestSupport.h"
#include "GUI/TextElement.h"
#include "GUI/Textbox.h"
#include "Graphics/LightManager.h"
#include "support/Display.h"
#include "support/OwnDisplay.h"
#include "support/X11Window.h"

using mivom::GUIManager;
using mivom::SFMLManager;
using mivop::Vector2;

// Whole frames of the game object, read back from the X server: the GUI drawn over a scene
// at its letterbox place, and an empty GUI leaving the frame as it is without one. The
// windows open in a child process on an X server of the test's own, so that no other
// test's window covers them.

namespace
{
    const char* const childVariable = "MIVO_GUI_FRAME_DISPLAY_CHILD";

    const unsigned logicalWidth = 320;
    const unsigned logicalHeight = 180;
    const sf::Color sceneGrey(40, 40, 40);
    const sf::Color blue(0, 0, 255);
    const sf::Color magenta(255, 0, 255);

    /// The game object's frame steps, without its start-up.
    class FrameGame : public mivom::Game
    {
    public:
        FrameGame() : Game(nullptr, nullptr, nullptr) {}
        using Game::draw;
    };

    /// A window of that size showing the logical resolution, with the GUI's image and the
    /// input devices, as the game object's start-up leaves them.
    void openWindow(unsigned width, unsigned height)
    {
        SFMLManager* sfml = SFMLManager::getInstance();
        sfml->setFramerateLimit(0);
        ASSERT_TRUE(sfml->setVideoMode(width, height, false, 32));
        sfml->setResolution(logicalWidth, logicalHeight, 32);
        sfml->createWindow();
        sfml->getWindow()->setPosition(sf::Vector2i(0, 0));
        GUIManager::getInstance()->recreateRenderTexture();
        mivom::InputManager::getInstance()->createDevices();
    }

    void closeWindow()
    {
        GUIManager::kill();
        mivom::InputManager::kill();
        mivom::LightManager::kill();
        SFMLManager::getInstance()->destroyWindow();
        testing_support::killGUISingletons();
    }

    /// One frame: input, a grey scene with a lighter stripe, the game object's draw step;
    /// then what the window shows.
    sf::Image frame(FrameGame& game)
    {
        mivom::InputManager::getInstance()->update();
        mivom::EventManager::getInstance()->pollEvents();
        sf::RenderTexture* scene = SFMLManager::getInstance()->getRenderTexture();
        scene->clear(sceneGrey);
        sf::RectangleShape stripe(sf::Vector2f(static_cast<float>(logicalWidth), 7.f));
        stripe.setPosition(0.f, 100.f);
        stripe.setFillColor(sf::Color(90, 120, 150, 200));
        scene->draw(stripe);
        game.draw();

        sf::RenderWindow* window = SFMLManager::getInstance()->getWindow();
        const sf::Image shot = testing_support::x11WindowPixelsOnceShown(
            static_cast<unsigned long>(window->getSystemHandle()), window->getSize());
        if (shot.getSize().x == 0)
            ADD_FAILURE() << "the window never showed";
        return shot;
    }

    /// Window pixels of logical coordinates under a letterbox.
    struct Place
    {
        float offsetX, offsetY, scale;

        unsigned x(float logical) const { return static_cast<unsigned>(offsetX + logical * scale); }
        unsigned y(float logical) const { return static_cast<unsigned>(offsetY + logical * scale); }
    };

    bool isMagenta(const sf::Color& c)
    {
        return c.r > 200 && c.g < 60 && c.b > 200;
    }

    bool isBright(const sf::Color& c)
    {
        return c.r > 150 && c.g > 150 && c.b > 150;
    }

    /// Pixels of the logical rectangle that pass the test.
    int countIn(const sf::Image& shot, const Place& at, float left, float top, float width, float height,
                const std::function<bool(const sf::Color&)>& test)
    {
        int count = 0;
        for (unsigned y = at.y(top); y < at.y(top + height) && y < shot.getSize().y; ++y)
            for (unsigned x = at.x(left); x < at.x(left + width) && x < shot.getSize().x; ++x)
                count += test(shot.getPixel(x, y)) ? 1 : 0;
        return count;
    }

    /// What a border shows along its element's top edge (left, top and width in logical
    /// pixels, the thickness in window pixels): the share of columns with its colour near
    /// the edge, the most rows of it in one column, and whether a second line runs twice
    /// the thickness below.
    struct EdgeReading
    {
        float coverage;
        int rows;
        bool secondLine;
    };

    EdgeReading readTopEdge(const sf::Image& shot, const Place& at, float left, float top, float width, int thickness)
    {
        EdgeReading reading{0.f, 0, false};
        const unsigned x0 = at.x(left) + 2;
        const unsigned x1 = at.x(left + width) - 2;
        const unsigned edge = at.y(top);
        const unsigned band = static_cast<unsigned>(3 * thickness);
        int columns = 0;
        int secondColumns = 0;
        for (unsigned x = x0; x < x1; ++x)
        {
            int rows = 0;
            for (unsigned y = edge - band; y <= edge + 1; ++y)
                rows += isMagenta(shot.getPixel(x, y)) ? 1 : 0;
            columns += rows > 0 ? 1 : 0;
            reading.rows = std::max(reading.rows, rows);
            const unsigned second = edge + static_cast<unsigned>(2 * thickness);
            if (x > x0 + 2 * static_cast<unsigned>(thickness) &&
                (isMagenta(shot.getPixel(x, second - 1)) || isMagenta(shot.getPixel(x, second)) ||
                 isMagenta(shot.getPixel(x, second + 1))))
                ++secondColumns;
        }
        reading.coverage = static_cast<float>(columns) / static_cast<float>(x1 - x0);
        reading.secondLine = secondColumns > static_cast<int>(x1 - x0) / 2;
        return reading;
    }

    /// A container that draws nothing of its own, to carry a border.
    mivom::Textbox* borderHost(const std::string& name, float x, float y, float width, float height, int style)
    {
        mivom::Textbox* host = new mivom::Textbox(name, 0, Vector2<float>(width / logicalWidth, height / logicalHeight),
                                                  Vector2<float>(x / logicalWidth, y / logicalHeight));
        mivom::Border* border = host->addOption<mivom::Border>();
        border->setThickness(2);
        border->setColor(mivom::Color(255, 0, 255, 255));
        border->setStyle(style);
        return host;
    }

    sf::Event mouseMove(int x, int y)
    {
        sf::Event event;
        event.type = sf::Event::MouseMoved;
        event.mouseMove = sf::Event::MouseMoveEvent{x, y};
        return event;
    }

    sf::Event mousePress()
    {
        sf::Event event;
        event.type = sf::Event::MouseButtonPressed;
        event.mouseButton = sf::Event::MouseButtonEvent{sf::Mouse::Left, 0, 0};
        return event;
    }
}

TEST(GUIFrameOnDisplayTest, GUIShowsAtItsLetterboxPlaceAndAnEmptyGUILeavesTheFrameAlone)
{
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("GUIFrameOnDisplayChild.*", childVariable);
}

TEST(GUIFrameOnDisplayChild, DrawsTheTreeWhereTheLetterboxPutsIt)
{
    REQUIRE_CHILD_OF(childVariable, "GUIFrameOnDisplayTest");
    // The real pointer stays out of the windows: the button hears only the events below.
    ASSERT_TRUE(testing_support::xdotool("mousemove 630 470"));

    struct Case
    {
        unsigned width, height;
        Place at;
    };
    const Case cases[] = {
        {320, 180, {0.f, 0.f, 1.f}},
        {480, 360, {0.f, 45.f, 1.5f}},
    };
    for (const Case& c : cases)
    {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        openWindow(c.width, c.height);
        testing_support::addSolidImage("blue.png", 4, 4, blue);
        testing_support::addSolidImage("idle.png", 4, 4, sf::Color::Red);
        testing_support::addSolidImage("hovered.png", 4, 4, sf::Color::Green);
        testing_support::addSolidImage("pressed.png", 4, 4, sf::Color::Yellow);
        testing_support::addSolidImage("corner.png", 4, 4, sf::Color::Red);
        testing_support::addSolidImage("edge.png", 4, 4, sf::Color::Green);
        mivom::GUISheet* root = GUIManager::getInstance()->getRoot();

        // A sheet of 100 x 60 logical pixels with a fitted background.
        mivom::GUISheet* panel = new mivom::GUISheet("panel", 1, mivop::Vector2<int>(100, 60), Vector2<float>());
        panel->setBackgroundImage("blue.png");
        panel->setFitBackground(true);
        root->addChild(panel);

        // A text twice as high as its box, clipped to the box: (192, 9) to (288, 54).
        mivom::Textbox* box = new mivom::Textbox("box", 2, Vector2<float>(0.3f, 0.25f), Vector2<float>(0.6f, 0.05f));
        root->addChild(box);
        mivom::TextElement* text = box->buildText(Vector2<float>(1.f, 2.f), Vector2<float>(0.f, 0.f));
        text->setColor(mivom::Color(255, 255, 255, 255));
        text->setClipElement(box);
        box->setText("aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp");

        // A button from (16, 108) to (80, 162) with a look for each state.
        mivom::Button* button = new mivom::Button("button", 3, Vector2<float>(0.2f, 0.3f), Vector2<float>(0.05f, 0.6f));
        button->setFitBackground(true);
        button->setLookImage(mivom::Button::IdleLook, "idle.png");
        button->setLookImage(mivom::Button::HoveredLook, "hovered.png");
        button->setLookImage(mivom::Button::PressedLook, "pressed.png");
        root->addChild(button);
        button->startListening();

        // Line borders of 48 x 18 logical pixels, and one of image pieces.
        root->addChild(borderHost("plain", 112.f, 117.f, 48.f, 18.f, mivom::Border::Plain));
        root->addChild(borderHost("dashes", 176.f, 117.f, 48.f, 18.f, mivom::Border::Dashes));
        root->addChild(borderHost("dots", 112.f, 153.f, 48.f, 18.f, mivom::Border::Dots));
        root->addChild(borderHost("double", 176.f, 148.f, 48.f, 18.f, mivom::Border::Double));
        mivom::Textbox* framed = borderHost("pieces", 250.f, 120.f, 40.f, 30.f, mivom::Border::Plain);
        mivom::Border* pieces = dynamic_cast<mivom::Border*>(framed->getOption("border"));
        pieces->setThickness(6);
        pieces->setColor(mivom::Color(255, 255, 255, 255));
        pieces->setCornerImage("corner.png", mivom::Border::TopLeft, 0.f);
        pieces->setEdgeImage("edge.png", mivom::Border::Top, 0.f);
        root->addChild(framed);

        FrameGame game;
        const sf::Image idle = frame(game);
        const Place& at = c.at;

        EXPECT_TRUE(drawing::pixelIs(idle, at.x(50.f), at.y(30.f), blue)) << size;
        EXPECT_TRUE(drawing::pixelIs(idle, at.x(97.f), at.y(57.f), blue)) << size;
        EXPECT_TRUE(drawing::pixelIs(idle, at.x(103.f), at.y(30.f), sceneGrey)) << size << ": the sheet ends at 100";
        if (at.offsetY > 0.f)
        {
            EXPECT_TRUE(drawing::pixelIs(idle, at.x(2.f), at.y(0.f) - 1, sf::Color::Black)) << size << ": the band";
        }

        // Wrapped over lines of 18 logical pixels, none past the box's width or its bottom.
        EXPECT_GT(countIn(idle, at, 192.f, 9.f, 96.f, 18.f, isBright), 0) << size << ": first line";
        EXPECT_GT(countIn(idle, at, 192.f, 27.f, 96.f, 18.f, isBright), 0) << size << ": second line";
        EXPECT_EQ(countIn(idle, at, 292.f, 9.f, 28.f, 50.f, isBright), 0) << size << ": right of the box";
        EXPECT_EQ(countIn(idle, at, 192.f, 56.f, 96.f, 40.f, isBright), 0) << size << ": below the box";

        EXPECT_TRUE(drawing::pixelIs(idle, at.x(48.f), at.y(135.f), sf::Color::Red)) << size << ": idle look";
        EXPECT_TRUE(drawing::pixelIs(idle, at.x(78.f), at.y(160.f), sf::Color::Red)) << size << ": fitted";

        // Border thicknesses and patterns are window pixels, whatever the letterbox.
        const EdgeReading plain = readTopEdge(idle, at, 112.f, 117.f, 48.f, 2);
        const EdgeReading dashes = readTopEdge(idle, at, 176.f, 117.f, 48.f, 2);
        const EdgeReading dots = readTopEdge(idle, at, 112.f, 153.f, 48.f, 2);
        const EdgeReading twice = readTopEdge(idle, at, 176.f, 148.f, 48.f, 2);
        EXPECT_GT(plain.coverage, 0.95f) << size;
        EXPECT_FALSE(plain.secondLine) << size;
        EXPECT_GT(dashes.coverage, 0.5f) << size;
        EXPECT_LT(dashes.coverage, 0.95f) << size << ": dashes have gaps";
        EXPECT_GT(dots.coverage, 0.5f) << size;
        EXPECT_GE(dots.rows, 4) << size << ": dots are round, radius 2";
        EXPECT_LT(dashes.rows, dots.rows) << size << ": dashes are lines";
        EXPECT_FALSE(dashes.secondLine) << size;
        EXPECT_GT(twice.coverage, 0.95f) << size;
        EXPECT_TRUE(twice.secondLine) << size;

        // Pieces of 6 pixels: corners centred 3 pixels out from the element's corners,
        // edges along the sides, the right one turned upright.
        const int left = static_cast<int>(at.x(250.f));
        const int top = static_cast<int>(at.y(120.f));
        const int right = static_cast<int>(at.x(290.f));
        const int bottom = static_cast<int>(at.y(150.f));
        const struct
        {
            int x, y;
            sf::Color colour;
            const char* what;
        } piecePixels[] = {
            {left - 3, top - 3, sf::Color::Red, "top-left corner"},
            {right + 2, bottom + 2, sf::Color::Red, "bottom-right corner"},
            {(left + right) / 2, top - 3, sf::Color::Green, "top edge"},
            {(left + right) / 2, bottom + 3, sf::Color::Green, "bottom edge"},
            {right + 3, (top + bottom) / 2, sf::Color::Green, "right edge"},
            {left - 3, (top + bottom) / 2, sf::Color::Green, "left edge"},
            {(left + right) / 2, (top + bottom) / 2, sceneGrey, "nothing inside"},
            {right + 8, (top + bottom) / 2, sceneGrey, "nothing beyond"},
        };
        for (const auto& p : piecePixels)
            EXPECT_TRUE(drawing::pixelIs(idle, static_cast<unsigned>(p.x), static_cast<unsigned>(p.y), p.colour))
                << size << ": " << p.what;

        const int centreX = static_cast<int>(at.x(48.f));
        const int centreY = static_cast<int>(at.y(135.f));
        mivom::EventManager::getInstance()->addEvent(mouseMove(centreX, centreY));
        const sf::Image hovered = frame(game);
        EXPECT_TRUE(button->isHovered()) << size;
        EXPECT_TRUE(drawing::pixelIs(hovered, at.x(48.f), at.y(135.f), sf::Color::Green)) << size << ": hovered look";

        mivom::EventManager::getInstance()->addEvent(mousePress());
        const sf::Image pressed = frame(game);
        EXPECT_TRUE(drawing::pixelIs(pressed, at.x(48.f), at.y(135.f), sf::Color::Yellow)) << size << ": pressed look";
        EXPECT_TRUE(drawing::pixelIs(pressed, at.x(50.f), at.y(30.f), blue)) << size;

        closeWindow();
    }
}

TEST(GUIFrameOnDisplayChild, EmptyGUILeavesTheFrameAsWithoutGUI)
{
    REQUIRE_CHILD_OF(childVariable, "GUIFrameOnDisplayTest");
    openWindow(logicalWidth, logicalHeight);
    testing_support::addSolidImage("blue.png", 4, 4, blue);
    GUIManager* gui = GUIManager::getInstance();
    mivom::GUISheet* root = gui->getRoot();
    FrameGame game;

    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool sameAsWithoutGUI;
    };
    mivom::Textbox* box = nullptr;
    const Step steps[] = {
        {"an empty root", [] {}, true},
        {"a box with a background",
         [&] {
             box = new mivom::Textbox("box", 1, Vector2<float>(0.5f, 0.5f), Vector2<float>(0.25f, 0.25f));
             box->setBackgroundImage("blue.png");
             box->setFitBackground(true);
             root->addChild(box);
         },
         false},
        {"the box hidden", [&] { box->setVisible(0); }, true},
        {"the box shown again", [&] { box->setVisible(1); }, false},
        {"the root hidden", [&] { root->setVisible(0); }, true},
        {"the root shown, the box without background",
         [&] {
             root->setVisible(1);
             box->setBackground(nullptr);
         },
         true},
        {"the tree cleared", [&] { gui->clearGUI(); }, true},
    };

    // Without any GUI: the manager made anew, without its image.
    GUIManager::kill();
    const sf::Image withoutGUI = frame(game);
    gui = GUIManager::getInstance();
    gui->recreateRenderTexture();
    root = gui->getRoot();
    for (const Step& step : steps)
    {
        step.change();
        const sf::Image shot = frame(game);
        EXPECT_EQ(testing_support::samePixels(shot, withoutGUI), step.sameAsWithoutGUI) << step.what;
    }
    closeWindow();
}
