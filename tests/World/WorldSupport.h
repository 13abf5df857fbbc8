#ifndef TESTS_WORLD_WORLDSUPPORT_H
#define TESTS_WORLD_WORLDSUPPORT_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "World/MapManager.h"
#include "Graphics/DrawingSupport.h"
#include "Physics/PhysicManager.h"
#include "Resources/DataManager.h"
#include "World/WorldTypes.h"
#include "support/Display.h"
#include "support/TempDir.h"

namespace world_test
{
    /// A fresh physics world and script factory for each test, with the world's block types.
    /// Sprites and backgrounds make textures: the tests need a display.
    class WorldTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            REQUIRE_DISPLAY();
            mivop::PhysicManager::kill();
            mivop::PhysicManager::getInstance()->update(0.f);
            registerWorldTypes();
        }

        void TearDown() override
        {
            tools::ScriptFactory::kill();
            mivom::DataManager::getInstance()->unloadAll();
            mivop::PhysicManager::kill();
            mivom::MapManager::kill();
        }

        /// A PNG file of one colour in the test's folder; its path.
        std::string writeImage(const std::string& name, unsigned width, unsigned height, const sf::Color& colour)
        {
            sf::Image pixels;
            pixels.create(width, height, colour);
            const std::string path = dir.path() + name;
            pixels.saveToFile(path);
            return path;
        }

        testing_support::TempDir dir;
    };

    /// A sprite showing a square of one colour, at (x, y).
    inline mivom::Sprite* solidSprite(const sf::Color& colour, float x = 0.f, float y = 0.f, unsigned size = 4)
    {
        sf::Image pixels;
        pixels.create(size, size, colour);
        mivom::Sprite* sprite = new mivom::Sprite(drawing::makeImage(pixels));
        sprite->sf::Transformable::setPosition(x, y);
        return sprite;
    }

    /// The ids of the map's layers, in list order.
    inline std::vector<int> layerIds(const mivom::Map& map)
    {
        std::vector<int> ids;
        for (const mivom::MapLayer* layer : map.getLayers())
            ids.push_back(layer->getId());
        return ids;
    }

    /// What writeBody gives.
    inline std::string written(tools::Scriptable& object)
    {
        std::ostringstream text;
        object.writeBody(text);
        return text.str();
    }

    /// Draws a map as the map manager does: layer by layer in list order, the background
    /// and then the draw list, both at the layer offset.
    inline void drawMap(mivom::Map& map, sf::RenderTarget& target)
    {
        for (mivom::MapLayer* layer : map.getLayers())
        {
            layer->drawBackground(target, true, nullptr);
            layer->render(target, true, nullptr);
        }
    }
}

#endif
