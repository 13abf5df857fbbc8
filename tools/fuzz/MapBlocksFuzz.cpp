// libFuzzer target: the world's readers (maps and their files, map layers with the transform
// tail, warp zones, scenes, zones and parallax settings) on any input must end, never crash,
// leak or reach undefined behaviour. The input's first piece is read as a map file, through
// the script factory (its other pieces are files it may name: dependencies, a zone's maps,
// images), as the body of a map layer and as a warp zone; what was read is initialised,
// updated, written and deleted.
// Sprites and backgrounds load images: this target needs a display and keeps one context open.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "World/MapManager.h"
#include "Physics/PhysicManager.h"
#include "Resources/DataManager.h"
#include "World/WorldTypes.h"

#include "FuzzSupport.h"
#include "GlFuzzTarget.h"

namespace
{
    /// A map through its life: initialised, a frame, its warp zones checked, written,
    /// deinitialised.
    void exercise(mivom::Map& map)
    {
        std::ostringstream sink;
        map.init();
        mivop::PhysicManager::getInstance()->flushPending();
        map.update();
        map.checkWarpZones();
        map.writeBody(sink);
        map.deinit();
        mivop::PhysicManager::getInstance()->flushPending();
    }

    /// Deletes what the factory read, with the maps of its zones (which zones do not own).
    void dispose(tools::Scriptable* object)
    {
        std::vector<mivom::Zone*> zones;
        if (mivom::Scene* scene = dynamic_cast<mivom::Scene*>(object))
            zones = scene->getZones();
        else if (mivom::Zone* zone = dynamic_cast<mivom::Zone*>(object))
            zones.push_back(zone);
        std::vector<mivom::Map*> maps;
        for (mivom::Zone* zone : zones)
            for (mivom::Map* map : zone->getMaps())
                maps.push_back(map);
        for (mivom::Map* map : maps)
            exercise(*map);
        delete object;
        for (mivom::Map* map : maps)
            delete map;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::keepGlContext();
    fuzz_support::writeFiles(data, size);
    mivop::PhysicManager::getInstance()->registerPrototypes();
    world_test::registerWorldTypes();
    const std::string name = fuzz_support::fileName(0);

    {
        mivom::Map map;
        if (map.loadFromFile(name))
            exercise(map);
    }

    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    tools::Scriptable* root = factory->takeObject(factory->loadScriptFile(name));
    if (root)
    {
        std::ostringstream sink;
        root->writeBody(sink);
        if (mivom::Map* map = dynamic_cast<mivom::Map*>(root))
            exercise(*map);
        dispose(root);
    }

    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        mivom::Map map(1);
        map.setPosition(40.f, 30.f);
        mivom::MapLayer* layer = new mivom::MapLayer(2, &map);
        std::istringstream body(text);
        layer->readBody(body);
        map.addLayer(layer);
        exercise(map);
    }
    {
        mivom::Map::WarpZone warpZone;
        std::istringstream body(text);
        warpZone.readBody(body);
        mivom::Map map;
        map.setWarpZone(warpZone);
        map.checkWarpZonesFor(nullptr);
    }

    tools::ScriptFactory::kill();
    mivom::DataManager::getInstance()->unloadAll();
    mivop::PhysicManager::kill();
    mivom::MapManager::kill();
    return 0;
}
