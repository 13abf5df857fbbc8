#ifndef TESTS_GUI_GUITESTSUPPORT_H
#define TESTS_GUI_GUITESTSUPPORT_H

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Context.hpp>

#include "Core/EventManager.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "Graphics/DrawingSupport.h"
#include "Resources/DataManager.h"
#include "support/Display.h"

// What the GUI tests share.

namespace testing_support
{
    /// A render target that draws nothing: drawing an element tree into it walks the tree
    /// without OpenGL, as long as nothing in it has vertices to draw.
    class NullTarget : public sf::RenderTarget
    {
    public:
        sf::Vector2u getSize() const override { return sf::Vector2u(100, 100); }
        bool setActive(bool) override { return true; }
    };

    /// Registers a w x h image of one colour in the data manager under the name, as a
    /// loaded resource of the group "General" (a GL context must be current).
    inline void addSolidImage(const std::string& name, unsigned width, unsigned height, const sf::Color& colour)
    {
        sf::Image pixels;
        pixels.create(width, height, colour);
        mivom::DataManager* data = mivom::DataManager::getInstance();
        data->registerImage(name, drawing::makeImage(pixels, name, name));
        data->addGroupMapping("General", name, true);
    }

    /// The letterbox that a window of the SFML manager's default mode (1920 x 1080) gives a
    /// logical resolution of that size.
    inline void useResolution(unsigned width, unsigned height)
    {
        mivom::SFMLManager::getInstance()->setResolution(width, height, 32);
    }

    /// Lets every singleton the GUI uses go, the GUI first.
    inline void killGUISingletons()
    {
        mivom::GUIManager::kill();
        mivom::InputManager::kill();
        mivom::EventManager::kill();
        mivom::DataManager::kill();
        mivom::SFMLManager::kill();
    }

    /// A GL context held for the test (texts are measured with glyphs that live in textures)
    /// and a sheet of 1024 x 1024 pixels at scale 1 without automatic layout, so that sizes
    /// given in pixels are exact fractions of it.
    class SheetTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            REQUIRE_DISPLAY();
            gl.reset(new sf::Context());
            useResolution(1920, 1080);
            sheet.reset(new mivom::GUISheet("sheet", 0, mivop::Vector2<int>(1024, 1024), mivop::Vector2<float>()));
            sheet->setAutoSize(false);
            sheet->setAutoPosition(false);
        }

        void TearDown() override
        {
            sheet.reset();
            killGUISingletons();
            gl.reset();
        }

        /// A fraction of the sheet for a length in pixels.
        static float of(float pixels) { return pixels / 1024.f; }

        std::unique_ptr<sf::Context> gl;
        std::unique_ptr<mivom::GUISheet> sheet;
    };
}

#endif
