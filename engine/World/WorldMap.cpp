/*
 * Holds the scenes by file name and, beside them, an index from map id to map that getMap
 * searches. load runs read, which builds scenes, zones and maps from the file's words and stores
 * finished scenes with addScene, and then rebuildIndex. Adding a scene does not touch the index,
 * so a caller of addScene or addSceneFile must run rebuildIndex before getMap can find the new
 * maps. Deletion goes through destroyScene, for the whole world in clear as for a single refused
 * scene. save writes the text of writeText, whose words read understands.
 */
#include "World/WorldMap.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "Geometry/Vector2.h"
#include "World/Map.h"
#include "World/Scene.h"
#include "World/Zone.h"
#include "utils/FileChecks.h"
#include "utils/FileUtils.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        /// An integer word; -1 when it is not a number.
        int readInteger(std::istream& stream)
        {
            std::string word;
            int value = -1;
            // The word is used up even when it is no number: "adjacentMap x 2" gives target -1 and
            // still direction 2. A stream at its end gives -1 too.
            if (stream >> word && !tools::fromString(value, word))
                value = -1;
            return value;
        }
    }

    WorldMap::~WorldMap()
    {
        clear();
    }

    WorldMap* WorldMap::clone() const
    {
        return new WorldMap();
    }

    // read fills the result without a null check and deletes it if its block does not open, so an
    // override must return a map made with new.
    Map* WorldMap::makeMap(int id)
    {
        return new Map(id);
    }

    Map* WorldMap::getMap(int id) const
    {
        const auto found = mapsById.find(id);
        return found == mapsById.end() ? nullptr : found->second;
    }

    bool WorldMap::addSceneFile(const std::string& path)
    {
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        tools::Scriptable* root = factory->loadScriptFile(path);
        Scene* scene = dynamic_cast<Scene*>(root);
        if (!scene)
        {
            // The file may hold another kind of object; it is taken from the factory before being
            // deleted here.
            delete factory->takeObject(root);
            return false;
        }
        // The name must be set before addScene, which uses it as the key.
        scene->setFileName(path);
        return addScene(scene);
    }

    bool WorldMap::addScene(Scene* scene)
    {
        if (!scene)
            return false;
        // The key is a copy of the name at this moment; renaming the scene later does not move it.
        // After a refusal the caller's pointer is dangling, since the scene is gone with its maps.
        if (!scenes.insert(std::make_pair(scene->getFileName(), scene)).second)
        {
            destroyScene(scene);
            return false;
        }
        return true;
    }

    void WorldMap::destroyScene(Scene* scene)
    {
        // The maps go first because they are reached through the scene, and a zone's destructor
        // leaves its maps alone. A map must be listed only once in the scene, or it would be
        // deleted twice.
        for (Zone* zone : scene->getZones())
            for (Map* map : zone->getMaps())
            {
                map->deinit();
                delete map;
            }
        delete scene;
    }

    void WorldMap::rebuildIndex()
    {
        // Emptied first, so that ids of maps no longer held do not linger. Scenes are visited in
        // the order of their file names: if a.scene and b.scene both hold a map 3, the one of
        // b.scene stays.
        mapsById.clear();
        for (const auto& scene : scenes)
            for (Zone* zone : scene.second->getZones())
                for (Map* map : zone->getMaps())
                    mapsById[map->getId()] = map;
    }

    void WorldMap::clear()
    {
        // The index goes first since its pointers refer to maps about to be deleted. The scenes
        // are emptied last, which leaves a world map that can be filled again.
        mapsById.clear();
        for (const auto& scene : scenes)
            destroyScene(scene.second);
        scenes.clear();
    }

    void WorldMap::dump() const
    {
        // Counted from the scenes and not from the index, so two maps with the same id count as
        // two.
        std::size_t zones = 0;
        std::size_t maps = 0;
        for (const auto& scene : scenes)
            for (Zone* zone : scene.second->getZones())
            {
                ++zones;
                maps += zone->getMaps().size();
            }
        tools::Logger::print("WorldMap content : \n", scenes.size(), " Scenes\n", zones, " Zones\n", maps, " Maps\n\n");
    }

    // Reading

    bool WorldMap::load(const std::string& path)
    {
        std::ifstream file;
        // A path that is not a regular file is not opened and ends in the same message as a
        // missing one. What is already held stays unchanged.
        if (tools::checkRegularFile(path) == tools::FileCheck::Regular)
            file.open(path.c_str());
        if (!file.is_open())
        {
            tools::Logger::print(" Error while loading file : ", path, "\n");
            return false;
        }
        // read reports no errors, so a damaged file still gives true, with whatever could be read.
        read(file);
        rebuildIndex();
        return true;
    }

    bool WorldMap::readBlockName(std::istream& stream, std::string& name)
    {
        std::string word;
        if (!(stream >> word))
            return false;
        // "Scene {" gives an empty name, which is also how writeText's line for an unnamed scene
        // reads back. A name is one word: after "forest" the next word has to be "{".
        if (word == "{")
        {
            name.clear();
            return true;
        }
        name = word;
        return stream >> word && word == "{";
    }

    void WorldMap::read(std::istream& stream)
    {
        enum Kind
        {
            None,
            Top,
            InScene,
            InZone,
            InMap
        };
        // kind is the innermost open block. In a scene, scene is set; in a zone, zone too; in a
        // map, all three. A finished item joins its parent only at its "}", and until then only
        // the local pointer holds it.
        Kind kind = None;
        Scene* scene = nullptr;
        Zone* zone = nullptr;
        Map* map = nullptr;
        std::string word;
        while (stream >> word)
        {
            switch (kind)
            {
            case None:
                // After the closing "}" of a WorldMap block the state is None again, so a second
                // such block in the file is read as well.
                if (word == "WorldMap" && stream >> word && word == "{")
                    kind = Top;
                break;
            case Top:
                if (word == "Scene")
                {
                    std::string name;
                    scene = new Scene();
                    if (readBlockName(stream, name))
                    {
                        scene->setName(name);
                        kind = InScene;
                    }
                    else
                    {
                        delete scene;
                        // The pointer must be null again, or the closing steps after the loop
                        // would store a deleted scene. The same holds for zone and map below.
                        scene = nullptr;
                    }
                }
                else if (word == "}")
                    kind = None;
                else
                    onUnknownWord(word);
                break;
            case InScene:
                if (word == "filename")
                {
                    if (stream >> word)
                        scene->setFileName(word);
                }
                else if (word == "Zone")
                {
                    std::string name;
                    zone = new Zone();
                    if (readBlockName(stream, name))
                    {
                        zone->setName(name);
                        kind = InZone;
                    }
                    else
                    {
                        delete zone;
                        zone = nullptr;
                    }
                }
                else if (word == "}")
                {
                    // By now the zones and maps hang on the scene, so if its file name is taken,
                    // addScene deletes them along with it.
                    addScene(scene);
                    scene = nullptr;
                    kind = Top;
                }
                break;
            case InZone:
                if (word == "Map")
                {
                    const int id = readInteger(stream);
                    map = makeMap(id);
                    if (stream >> word && word == "{")
                        kind = InMap;
                    else
                    {
                        // A map without its block has nothing to index.
                        delete map;
                        map = nullptr;
                    }
                }
                else if (word == "}")
                {
                    scene->addZone(zone);
                    zone = nullptr;
                    kind = InScene;
                }
                break;
            case InMap:
                if (word == "filename")
                {
                    if (stream >> word)
                        map->setFilePath(word);
                }
                else if (word == "position" || word == "size")
                {
                    mivop::Vector2<float> vector;
                    stream >> vector;
                    if (word == "position")
                        map->placeAt(vector.getX(), vector.getY());
                    else
                        map->setSize(vector);
                }
                else if (word == "adjacentMap")
                {
                    // Read in two statements because C++ does not fix the order in which call
                    // arguments are evaluated. "adjacentMap 4 2" means map 4 in direction 2.
                    const int target = readInteger(stream);
                    const int direction = readInteger(stream);
                    // A link names its neighbour only: no limit.
                    map->addWarpZone(nullptr, direction, false, target);
                    map->setNeighbourId(direction, target);
                }
                else if (word == "}")
                {
                    zone->addMap(map);
                    map = nullptr;
                    kind = InZone;
                }
                break;
            }
        }
        // Blocks the file leaves open are closed as a "}" would close them.
        if (map)
            zone->addMap(map);
        // Closing runs from the inside out: the map is in its zone before the zone joins the
        // scene, and addScene comes last because it may delete the scene.
        if (zone)
            scene->addZone(zone);
        if (scene)
            addScene(scene);
    }

    // Writing

    std::string WorldMap::writeText()
    {
        std::ostringstream text;
        text << "WorldMap\n{\n";
        // What an override writes here stands at the top level, where read gives each word it does
        // not know to onUnknownWord. "Scene" and "}" keep their own meaning there.
        onWriteBody(text);
        for (const auto& entry : scenes)
        {
            text << "Scene " << entry.second->getName() << "\n{\n";
            // An empty file name is left out: read back, "filename" would take the next word.
            if (!entry.first.empty())
                text << "filename " << entry.first << "\n";
            for (Zone* zone : entry.second->getZones())
            {
                text << "Zone " << zone->getName() << "\n{\n";
                for (Map* map : zone->getMaps())
                {
                    const sf::Vector2f position = map->getPosition();
                    text << "Map " << map->getId() << "\n{\n";
                    if (!map->getFilePath().empty())
                        text << "filename " << map->getFilePath() << "\n";
                    text << "position { x " << position.x << " y " << position.y << " }\n";
                    text << "size { x " << map->getSize().getX() << " y " << map->getSize().getY() << " }\n";
                    // The key of the warp zone container is written second, in the place where
                    // read expects the direction.
                    for (const auto& warp : map->getWarpZones())
                        text << "adjacentMap " << warp.second.getTargetMapId() << " " << warp.first << "\n";
                    text << "}\n";
                }
                text << "}\n";
            }
            text << "}\n";
        }
        text << "}";
        return text.str();
    }

    bool WorldMap::save(const std::string& directory, const std::string& fileName)
    {
        const std::string file = fileName.empty() ? "worldMap" : fileName;
        // Checked before the directory is made, so a refused name leaves nothing behind on the
        // disk. With directory "data" and no file name, the path becomes "data/worldMap".
        if (!tools::isPlainFileName(file))
        {
            tools::Logger::report(stderr, "Error while saving WorldMap : %s is not a plain file name\n", file.c_str());
            return false;
        }
        if (!directory.empty())
            createDirectory(directory);
        return writeScriptFile(writeText(), directory.empty() ? file : directory + "/" + file);
    }
}
