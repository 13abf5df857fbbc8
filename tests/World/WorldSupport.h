#ifndef TESTS_WORLD_WORLDSUPPORT_H
#define TESTS_WORLD_WORLDSUPPORT_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "Core/MapManager.h"
#include "Graphics/Background.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Particles/ParticleSystem.h"
#include "Physics/PhysicManager.h"
#include "Resources/DataManager.h"
#include "World/Entity.h"
#include "World/EntityGroup.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/Scene.h"
#include "World/Zone.h"
#include "World/ZoneLayerParallax.h"
#include "support/Display.h"
#include "support/TempDir.h"
#include "utils/ScriptFactory.h"

namespace world_test
{
    /// The block types a world file holds, registered as the engine registers them.
    inline void registerWorldTypes()
    {
        tools::PrototypeFactory<tools::Scriptable, std::string>& types =
            tools::ScriptFactory::getInstance()->getTypePrototypes();
        types.registerPrototype("Sprite", new mivom::Sprite(), true);
        types.registerPrototype("Shape", new mivom::Shape(), true);
        types.registerPrototype("Text", new mivom::Text(), true);
        types.registerPrototype("Background", new mivom::Background(), true);
        types.registerPrototype("ZoneLayerParallax", new mivom::ZoneLayerParallax(), true);
        types.registerPrototype("Zone", new mivom::Zone(), true);
        types.registerPrototype("Scene", new mivom::Scene(), true);
        types.registerPrototype("Map", new mivom::Map(), true);
        types.registerPrototype("MapLayer", new mivom::MapLayer(), true);
        types.registerPrototype("WarpZone", new mivom::Map::WarpZone(), true);
        types.registerPrototype("Entity", new mivom::Entity(), true);
        types.registerPrototype("EntityGroup", new mivom::EntityGroup(), true);
        types.registerPrototype("ParticleSystem", new mivom::ParticleSystem(), true);
    }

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
