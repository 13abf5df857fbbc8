/*
 * Keeps the tables of registered maps and scenes, the record of streamed maps and the manager's
 * own lifetime. Removal by id takes a map out of both registry tables and then passes it to
 * forgetMap, which clears the other pointers and records naming it and withdraws its job. Lookups
 * by id compare the stored pointer as well, because two Map objects can carry the same id. A map's
 * id and name must not change while it is registered, since removal searches with their current
 * values.
 */
#include "World/MapManager.h"

#include <sstream>

#include "World/Map.h"
#include "World/MapBackgroundQueue.h"
#include "World/Scene.h"
#include "World/Zone.h"
#include "utils/Scriptable.h"

namespace mivom
{
    MapManager* MapManager::instance = nullptr;

    MapManager* MapManager::getInstance()
    {
        if (!instance)
            instance = new MapManager();
        return instance;
    }

    void MapManager::kill()
    {
        // The pointer is cleared only after the delete, so code running during the destructor
        // still reaches this manager instead of making a second one through getInstance.
        delete instance;
        instance = nullptr;
    }

    // Job keys start at 1 because a MapLoadRequest with a key of 0 or less counts as no request.
    MapManager::MapManager()
        : worldMap(nullptr),
          currentMap(nullptr),
          previousMap(nullptr),
          mapChanged(false),
          streamingRadius(0),
          streamingFlags(0),
          streamingFocus(nullptr),
          updateEnabled(true),
          autoResourceLoading(true),
          backgroundJobs(0),
          parallaxTarget(nullptr),
          parallaxZone(nullptr),
          lastUpdatedMap(nullptr),
          nextJobKey(1)
    {
    }

    MapManager::~MapManager()
    {
        // The report reads each streamed map's name through its pointer, so it must come before
        // the maps are deleted and the records cleared.
        writeLeakReport();
        destroyEverything();
    }

    // Registry

    void MapManager::registerMap(Map* map)
    {
        if (!map)
            return;
        mapsById.insert(std::make_pair(map->getId(), map));
        mapsByName.insert(std::make_pair(map->getName(), map));
    }

    void MapManager::registerMaps(const std::vector<Map*>& maps)
    {
        for (Map* map : maps)
            registerMap(map);
    }

    void MapManager::unregisterMap(int id)
    {
        const auto found = mapsById.find(id);
        if (found == mapsById.end())
            return;
        Map* map = found->second;
        mapsById.erase(found);
        const auto named = mapsByName.find(map->getName());
        // The name may belong to another map. If maps 3 and 4 are both called "cave" and 3 came
        // first, removing 4 leaves the name entry to 3.
        if (named != mapsByName.end() && named->second == map)
            mapsByName.erase(named);
        forgetMap(map);
    }

    void MapManager::unregisterMap(const Map* map)
    {
        // A map whose id is registered to a different object is left alone, so the registered one
        // is not removed in its place.
        if (map && getMap(map->getId()) == map)
            unregisterMap(map->getId());
    }

    void MapManager::forgetMap(const Map* map)
    {
        if (currentMap == map)
            currentMap = nullptr;
        if (previousMap == map)
            previousMap = nullptr;
        if (lastUpdatedMap == map)
            lastUpdatedMap = nullptr;
        // The whole list is dropped, not just this map's entry.
        drawnMaps.clear();
        if (parallaxZone && map->getZone() == parallaxZone)
            parallaxZone = nullptr;
        const auto streamed = streamedMaps.find(map->getId());
        if (streamed != streamedMaps.end() && streamed->second.map == map)
            streamedMaps.erase(streamed);
        const auto inFlight = jobsInFlight.find(map);
        if (inFlight != jobsInFlight.end())
        {
            if (MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance())
                queue->withdraw(inFlight->second);
            jobsInFlight.erase(inFlight);
        }
        // The table is keyed by address, so a leftover entry would hand its key to a later map
        // allocated at the same place.
        jobKeys.erase(map);
    }

    void MapManager::onMapDestroyed(const Map* map)
    {
        const auto found = mapsById.find(map->getId());
        // A map no longer registered, or never registered under its id, can still be current or
        // streamed, so it is forgotten without touching the registry entry of that id.
        if (found != mapsById.end() && found->second == map)
            unregisterMap(map->getId());
        else
            forgetMap(map);
    }

    // Only the streaming record goes; the map stays registered and keeps its role as current or
    // previous map.
    void MapManager::onMapDeinitialised(const Map* map)
    {
        const auto streamed = streamedMaps.find(map->getId());
        if (streamed != streamedMaps.end() && streamed->second.map == map)
            streamedMaps.erase(streamed);
    }

    Map* MapManager::getMap(int id) const
    {
        const auto found = mapsById.find(id);
        return found == mapsById.end() ? nullptr : found->second;
    }

    Scene* MapManager::getScene(const std::string& name) const
    {
        const auto found = scenesByName.find(name);
        return found == scenesByName.end() ? nullptr : found->second;
    }

    // Null gives false, and so does a map whose id is recorded for another object.
    bool MapManager::isStreamed(const Map* map) const
    {
        const auto found = map ? streamedMaps.find(map->getId()) : streamedMaps.end();
        return found != streamedMaps.end() && found->second.map == map;
    }

    std::vector<int> MapManager::getStreamedMapIds() const
    {
        std::vector<int> ids;
        for (const auto& entry : streamedMaps)
            ids.push_back(entry.first);
        return ids;
    }

    // An id already recorded keeps its first record. The file name is stored as a bare pointer, so
    // its text must live until the record goes, possibly as late as the leak report.
    void MapManager::recordStreamed(Map* map, int direction, const std::string& tag, const char* file, int line)
    {
        streamedMaps.insert(std::make_pair(map->getId(), StreamedMapRecord{map, line, file, direction, tag}));
    }

    // Background worker

    void MapManager::startBackgroundLoading()
    {
        MapBackgroundQueue::getInstance()->startWorker();
    }

    void MapManager::stopBackgroundLoading()
    {
        // Stopping uses the existing queue only, so none is created just to be stopped.
        if (MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance())
            queue->stopWorkers();
    }

    // Life

    void MapManager::writeLeakReport() const
    {
        if (streamedMaps.empty())
            return;
        // The writer ends every line itself.
        std::ostringstream report;
        for (const auto& entry : streamedMaps)
        {
            const StreamedMapRecord& record = entry.second;
            // The line break goes before each entry but the first, so the text has no trailing
            // one. An entry reads like "default > cave ( -1 ) , in a.cpp at 12".
            if (entry.first != streamedMaps.begin()->first)
                report << '\n';
            report << record.tag << " > " << record.map->getName() << " ( " << record.direction << " ) , in "
                   << (record.file ? record.file : "") << " at " << record.line;
        }
        tools::Scriptable::writeScriptFile(report.str(), "MapStreamingLeak");
    }

    void MapManager::destroyEverything()
    {
        // Withdrawn first: the worker must be done with every map before one goes.
        if (MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance())
            for (const auto& entry : jobsInFlight)
                queue->withdraw(entry.second);
        jobsInFlight.clear();
        streamedMaps.clear();
        currentMap = previousMap = nullptr;
        lastUpdatedMap = nullptr;
        drawnMaps.clear();
        parallaxZone = nullptr;

        // Scenes go first (their zones with them); then every map, each taken out of the
        // tables before it is deleted.
        while (!scenesByName.empty())
        {
            Scene* scene = scenesByName.begin()->second;
            scenesByName.erase(scenesByName.begin());
            // The maps outlive their zones here, so each one's zone pointer is cleared before the
            // scene is deleted; otherwise it would dangle during the map's own deinit and
            // deletion.
            for (Zone* zone : scene->getZones())
                for (Map* map : zone->getMaps())
                    map->setZone(nullptr);
            delete scene;
        }
        while (!mapsById.empty())
        {
            Map* map = mapsById.begin()->second;
            // Unregistering first shrinks the table, which ends the loop, and means the call to
            // onMapDestroyed from the map's destructor finds no entry for it.
            unregisterMap(map->getId());
            map->deinit();
            delete map;
        }
        mapsByName.clear();
    }
}
