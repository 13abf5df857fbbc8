/*
 * Renders the GUI tree into the manager's own image and checks that image, its sprite and its
 * showing flag. A test sets the logical resolution first, then calls recreateRenderTexture so that
 * the image takes that size, puts a blue box in the root and calls render before it reads anything
 * back. Since the manager and the data it draws from are singletons, the fixture kills them after
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <SFML/Window/Context.hpp>

#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Textbox.h"
#include "support/Display.h"

using mivom::GUIManager;
using mivop::Vector2;

namespace
{
    class GUIManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            REQUIRE_DISPLAY();
            gl.reset(new sf::Context());
            testing_support::addSolidImage("blue.png", 4, 4, sf::Color::Blue);
        }

        void TearDown() override
        {
            // The singletons go before the context, so that the textures they hold are released
            // while it still exists.
            testing_support::killGUISingletons();
            gl.reset();
        }

        /// A box with a fitted blue background over the middle of the root.
        mivom::Textbox* addBlueBox()
        {
            // Size and position are fractions of the root: in a 64 x 64 root the box spans 16 to
            // 48 on both axes.
            mivom::Textbox* box = new mivom::Textbox("box", 1, Vector2<float>(0.5f, 0.5f), Vector2<float>(0.25f, 0.25f));
            box->setBackgroundImage("blue.png");
            box->setFitBackground(true);
            GUIManager::getInstance()->getRoot()->addChild(box);
            return box;
        }

        // Copies the pixels out of the texture, so the result stays as it was when a later render
        // changes the texture.
        sf::Image shot() { return GUIManager::getInstance()->getRenderTexture()->getTexture().copyToImage(); }

        std::unique_ptr<sf::Context> gl;
    };
}

TEST_F(GUIManagerTest, ImageHoldsTheLetterboxAtTheLogicalResolution)
{
    struct Case
    {
        unsigned width, height;
        // The smaller of the two window ratios: for 320 x 240, 1920 / 320 is 6 but 1080 / 240 is
        // 4.5, so 4.5 wins.
        float scale;
    };
    // In the default 1920 x 1080 window.
    const Case cases[] = {
        {320, 180, 6.f},
        {320, 240, 4.5f},
    };
    for (const Case& c : cases)
    {
        testing_support::useResolution(c.width, c.height);
        GUIManager* gui = GUIManager::getInstance();
        gui->recreateRenderTexture();
        EXPECT_EQ(gui->getRenderTexture()->getSize(), sf::Vector2u(c.width, c.height));
        EXPECT_EQ(gui->getRoot()->getPixelSize(), mivop::Vector2<int>(static_cast<int>(c.width), static_cast<int>(c.height)));
        EXPECT_EQ(gui->getSprite(), nullptr) << "nothing to show yet";
        addBlueBox();
        gui->render();
        ASSERT_NE(gui->getSprite(), nullptr);
        EXPECT_FLOAT_EQ(gui->getSprite()->getScale().x, c.scale);
        const sf::Image image = shot();
        // The box covers the middle half of the logical image.
        const unsigned w = c.width;
        const unsigned h = c.height;
        // At 320 x 180 the box spans (80, 45) to (240, 135): (81, 46) and (238, 133) fall just
        // inside, (78, 90) and (160, 136) just outside.
        EXPECT_TRUE(drawing::pixelIs(image, w / 4 + 1, h / 4 + 1, sf::Color::Blue)) << w << "x" << h;
        EXPECT_TRUE(drawing::pixelIs(image, 3 * w / 4 - 2, 3 * h / 4 - 2, sf::Color::Blue)) << w << "x" << h;
        EXPECT_TRUE(drawing::pixelIs(image, w / 4 - 2, h / 2, sf::Color::Transparent)) << w << "x" << h;
        EXPECT_TRUE(drawing::pixelIs(image, w / 2, 3 * h / 4 + 1, sf::Color::Transparent)) << w << "x" << h;
        // The next case expects a root of another size and no sprite yet, so it needs a new
        // manager.
        GUIManager::kill();
    }
}

TEST_F(GUIManagerTest, ImageIsClearedOnceTheGUIHasNothingToShow)
{
    testing_support::useResolution(64, 64);
    GUIManager* gui = GUIManager::getInstance();
    gui->recreateRenderTexture();
    mivom::Textbox* box = addBlueBox();
    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool showing;
    };
    // The steps share one tree and run in order, each starting from what the last one left. Hiding
    // the box proves something only because the root is visible again by then, and clearing comes
    // last because the other steps still use the box or expect it in the tree.
    const Step steps[] = {
        {"a blue box", [] {}, true},
        {"the root hidden", [&] { gui->getRoot()->setVisible(0); }, false},
        {"the root shown", [&] { gui->getRoot()->setVisible(1); }, true},
        {"the box hidden", [&] { box->setVisible(0); }, false},
        {"the box inheriting", [&] { box->setVisible(2); }, true},
        {"the tree cleared", [&] { gui->clearGUI(); }, false},
    };
    for (const Step& step : steps)
    {
        step.change();
        gui->render();
        EXPECT_EQ(gui->isShowing(), step.showing) << step.what;
        EXPECT_EQ(gui->getSprite() != nullptr, step.showing) << step.what;
        // This pixel lies inside the box, so an image left uncleared would still read blue here
        // even with the sprite gone.
        const sf::Color middle = shot().getPixel(32, 32);
        EXPECT_EQ(middle, step.showing ? sf::Color::Blue : sf::Color::Transparent) << step.what;
    }
}
