#ifndef TESTS_WORLD_WORLDTYPES_H
#define TESTS_WORLD_WORLDTYPES_H

#include <string>

#include "Graphics/Background.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Particles/ParticleSystem.h"
#include "World/Entity.h"
#include "World/EntityGroup.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/Scene.h"
#include "World/Zone.h"
#include "World/ZoneLayerParallax.h"
#include "utils/ScriptFactory.h"

namespace world_test
{
    /// The block types a world file holds, registered as the engine registers them (the
    /// physics manager registers its own when it is made).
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
}

#endif
