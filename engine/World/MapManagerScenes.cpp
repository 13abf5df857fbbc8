/*
 * Loads, registers, saves and destroys scenes with their maps, and reloads or prepares single
 * maps. A registered scene is owned by the manager: registerScene files it by name and its maps
 * through its zones, and unloading takes it off that list before destroyScene frees zones, maps
 * and scene. deinitAll is the common first step of a large teardown, because background jobs and
 * image loads must be stopped before the maps they work on are released. The current and previous
 * map, the streaming records and the jobs in flight are shared with the streaming and transition
 * code.
 */
#include "World/MapManager.h"

#include <sstream>

#include "Physics/PhysicManager.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "Graphics/Background.h"
#include "World/Map.h"
#include "World/MapBackgroundQueue.h"
#include "World/MapLayer.h"
#include "World/Scene.h"
#include "World/Zone.h"
#include "utils/FileChecks.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"

namespace mivom
{
    namespace
    {
        // Asks for the existing instance, so that a teardown does not create a physics manager.
        void flushPhysics()
        {
            if (mivop::PhysicManager* physics = mivop::PhysicManager::getExistingInstance())
                physics->flushPending();
        }

        /// Whether a pack entry can be written and read back: a plain map name, and a file
        /// path of one word that stays below the folder the pack is read from.
        bool isPackEntry(const std::string& name, const std::string& path)
        {
            // A pack line is the name, a space and the path. White space in either would blur the
            // border: the name "old town" with "a.map" would read "old town a.map".
            if (!tools::isPlainFileName(name) || name.find_first_of(" \t\r\n") != std::string::npos)
                return false;
            if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find_first_of(" \t\r\n") != std::string::npos)
                return false;
            std::istringstream parts(path);
            std::string part;
            // Tests the path part by part, "maps/town.map" as "maps" and "town.map". Empty parts,
            // as in "maps//town.map", are let through.
            while (std::getline(parts, part, '/'))
                if (!tools::isPlainFileName(part) && !part.empty())
                    return false;
            return true;
        }
    }

    bool MapManager::loadScene(const std::string& path)
    {
        tools::Scriptable* root = tools::ScriptFactory::getInstance()->loadScriptFile(path);
        Scene* scene = dynamic_cast<Scene*>(root);
        if (!scene)
        {
            // What the file gave is no scene and will not be registered, so it is deleted here,
            // after the factory has given it up.
            delete tools::ScriptFactory::getInstance()->takeObject(root);
            return false;
        }
        // Must come before registration, because registerScene deletes a scene without zones and
        // the pointer would then be dead.
        scene->setFileName(path);
        registerScene(scene);
        return true;
    }

    // Takes ownership: the scene ends up either in scenesByName or deleted. Null is ignored.
    void MapManager::registerScene(Scene* scene)
    {
        if (!scene)
            return;
        if (scene->getZones().empty())
        {
            // Nobody else holds it: a scene that is not kept goes.
            delete scene;
            return;
        }
        // Another scene of the same name is unloaded before the new maps are registered.
        // Registering the same scene twice skips the unload, which would delete the very scene
        // being registered.
        const auto older = scenesByName.find(scene->getName());
        if (older != scenesByName.end() && older->second != scene)
            unloadScene(scene->getName());
        scenesByName[scene->getName()] = scene;
        for (Zone* zone : scene->getZones())
            registerMaps(zone->getMaps());
    }

    Scene* MapManager::sceneOf(const Map* map)
    {
        return map && map->getZone() ? map->getZone()->getScene() : nullptr;
    }

    void MapManager::unloadScene(const std::string& name)
    {
        const auto found = scenesByName.find(name);
        if (found == scenesByName.end())
            return;
        Scene* scene = found->second;
        // The current map lies in this scene, so jobs, streaming records and live maps are wound
        // down before its objects are freed.
        if (currentMap && sceneOf(currentMap) == scene)
            deinitAll();
        scenesByName.erase(found);
        destroyScene(scene);
    }

    // Expects a scene that is already off scenesByName, so that a lookup by name cannot find it
    // half freed.
    void MapManager::destroyScene(Scene* scene)
    {
        for (Zone* zone : scene->getZones())
        {
            scene->removeZone(zone);
            // A copy, because the zone that holds the list is deleted before its maps are.
            const std::vector<Map*> maps = zone->getMaps();
            if (parallaxZone == zone)
                parallaxZone = nullptr;
            delete zone;
            for (Map* map : maps)
            {
                unregisterMap(map);
                map->setZone(nullptr);
                // A map that is prepared but not yet initialised needs its deinit too. The physics
                // flush runs while the map object still exists.
                if (map->isInitialised() || map->isPrepared())
                {
                    map->deinit();
                    flushPhysics();
                }
                delete map;
            }
        }
        delete scene;
        flushPhysics();
    }

    void MapManager::unloadAllScenes()
    {
        deinitAll();
        // Fetches the first entry anew on each turn, so no iterator into scenesByName is held
        // while destroyScene runs.
        while (!scenesByName.empty())
        {
            Scene* scene = scenesByName.begin()->second;
            scenesByName.erase(scenesByName.begin());
            destroyScene(scene);
        }
        currentMap = previousMap = nullptr;
        parallaxZone = nullptr;
    }

    void MapManager::destroyAll()
    {
        deinitAll();
        destroyEverything();
    }

    // Replaces the map of this id, keeping its zone, its role as current or previous map and the
    // tracked sprite. The new map is loaded in full before the old one is touched, so a null
    // return leaves the old map in place.
    Map* MapManager::reloadMap(const std::string& path, int id)
    {
        Map* old = getMap(id);
        if (!old)
            return nullptr;
        Map* fresh = new Map(id);
        if (!fresh->loadFromFile(path))
        {
            delete fresh;
            return nullptr;
        }
        fresh->setFilePath(path);

        // The tracked sprite leaves the old map before it goes.
        Sprite* tracked = old->getTrackedSprite();
        const int trackedLayer = old->getTrackedSpriteLayer();
        if (tracked)
            if (MapLayer* layer = old->getLayer(trackedLayer, false))
                layer->removeSprite(tracked);
        const bool wasCurrent = currentMap == old;
        const bool wasPrevious = previousMap == old;
        Zone* zone = old->getZone();

        // Both maps carry the same id, so the old one is unregistered before the new one is
        // registered.
        unregisterMap(id);
        if (zone)
        {
            std::vector<Map*> maps = zone->getMaps();
            for (Map*& entry : maps)
                if (entry == old)
                    entry = fresh;
            zone->setMaps(maps);
            fresh->setZone(zone);
        }
        old->deinit();
        delete old;

        registerMap(fresh);
        if (wasCurrent)
            currentMap = fresh;
        if (wasPrevious)
            previousMap = fresh;
        if (tracked)
            fresh->setTrackedSprite(tracked, trackedLayer, true);
        // Makes stream() work from the new map's neighbours if the current map was replaced; a
        // change already waiting is kept.
        mapChanged = mapChanged || wasCurrent;
        return fresh;
    }

    void MapManager::prepareMap(int id, bool withNeighbours, bool preloadImages, bool initialise)
    {
        Map* map = getMap(id);
        if (!map)
            return;
        std::vector<Map*> maps(1, map);
        if (withNeighbours)
            for (const auto& neighbour : map->getNeighbours())
                if (neighbour.second)
                    maps.push_back(neighbour.second);
        DataManager* data = preloadImages ? DataManager::getInstance() : nullptr;
        for (Map* each : maps)
        {
            if (data)
                for (MapLayer* layer : each->getLayers())
                {
                    const Background* background = layer->getBackground();
                    if (!background || background->getFilename().empty())
                        continue;
                    const std::string name = background->getFilename();
                    std::string path = name;
                    // The suffix goes on the path alone. The image is stored under the plain name,
                    // which the lookup below uses.
                    data->applyDefinitionSuffix(path);
                    data->loadImage(name, path, nullptr, false, DataManager::generalGroup);
                    if (Image* image = data->getImage(name, DataManager::generalGroup).getImage())
                        image->setLoaded(true);
                }
            if (initialise)
            {
                // A job still out is taken back, so that the worker and this thread do not set up
                // the same map together. The record below keeps stream() from loading the map
                // again.
                takeBack(each);
                each->init();
                recordStreamed(each, -1, "default", __FILE__, __LINE__);
            }
        }
        // With the flag down, stream() returns early until something raises it again.
        mapChanged = false;
    }

    void MapManager::deinitAll()
    {
        // Every map job is taken back (at worst the one job the worker is on is waited
        // for); waiting image loads are cancelled, and the backgrounds that wait for them
        // hear of it when the queue delivers.
        if (MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance())
            queue->withdrawAll();
        jobsInFlight.clear();
        if (ResourceBackgroundQueue* resources = ResourceBackgroundQueue::getExistingInstance())
        {
            resources->cancelAllPending();
            resources->update();
        }

        std::vector<Map*> streamed;
        for (const auto& entry : streamedMaps)
            streamed.push_back(entry.second.map);
        for (Map* map : streamed)
            map->deinit();
        streamedMaps.clear();
        // Catches maps that were set up without a streaming record.
        for (const auto& entry : mapsById)
            if (entry.second->isInitialised() || entry.second->isPrepared())
                entry.second->deinit();
        flushPhysics();
    }

    // Writes one line per map inside a Root node, for example a tab and "town maps/town.map". Maps
    // left out do not make the save fail; the result tells whether the file was written.
    bool MapManager::savePack(const std::string& path, const std::string& mode)
    {
        // Text and binary modes write the same bytes here.
        (void)mode;
        std::ostringstream text;
        text << "// " << std::string(91, '_') << '\n'
             << "//|" << '\n'
             << "//|" << std::string(8, '\t') << "Scene File" << '\n'
             << "//|" << '\n'
             << "//|" << std::string(90, '_') << '\n'
             << "Node Root" << '\n'
             << "{" << '\n';
        for (const auto& entry : mapsByName)
        {
            const std::string& file = entry.second->getFilePath();
            if (file.empty())
                continue;
            if (!isPackEntry(entry.first, file))
            {
                tools::Logger::report(stderr, "Error while saving pack file %s : map %s ( %s ) left out\n", path.c_str(),
                                      entry.first.c_str(), file.c_str());
                continue;
            }
            text << "\t" << entry.first << " " << file << '\n';
        }
        // The writer ends every line itself.
        text << "}";
        if (!tools::Scriptable::writeScriptFile(text.str(), path))
        {
            tools::Logger::print("Unable to load pack file : ", path, "\n");
            return false;
        }
        return true;
    }

    // The directory is put in front as it stands, so it needs its own separator at the end:
    // "levels/" and the scene "forest" give "levels/forest.scene".
    bool MapManager::saveScenes(const std::string& directory)
    {
        bool allSaved = true;
        for (const auto& entry : scenesByName)
        {
            if (!tools::isPlainFileName(entry.first))
            {
                tools::Logger::report(stderr, "Error while saving Scene %s : not a plain file name\n", entry.first.c_str());
                allSaved = false;
                continue;
            }
            // save() stands left of the && so that it still runs after an earlier scene has
            // failed.
            allSaved = entry.second->save("", directory + entry.first + ".scene") && allSaved;
        }
        return allSaved;
    }
}
