#ifndef MIVOM_MAPMANAGER_H
#define MIVOM_MAPMANAGER_H

#include <map>

#include "Core/EventObservable.h"

namespace mivom
{
    class Map;

    /// Holds the current and the previous map of the world. For now the maps by id, the
    /// current map and the update switch; map changes and streaming come later.
    class MapManager : public EventObservable
    {
    public:
        static MapManager* getInstance();

        /// Deletes the manager; nothing when there is none.
        static void kill();

        ~MapManager() override = default;

        /// Keeps the map under its id; an id already present keeps its map.
        void registerMap(Map* map);

        /// Forgets the map of that id (and clears the current and previous map when they are
        /// it); the map is not deleted.
        void unregisterMap(int id);

        /// The registered map of that id, or null.
        Map* getMap(int id) const;

        /// The old current map becomes the previous one (none when map is null).
        void setCurrentMap(Map* map);

        Map* getCurrentMap() const { return currentMap; }
        Map* getPreviousMap() const { return previousMap; }

        /// While false, graphics in map layers skip their per-frame update; true at start.
        bool isUpdateEnabled() const { return updateEnabled; }
        void enableUpdate() { updateEnabled = true; }
        void disableUpdate() { updateEnabled = false; }

        /// Whether scenes load their resource groups as soon as they read them; true at start.
        bool isAutoResourceLoading() const { return autoResourceLoading; }
        void setAutoResourceLoading(bool on) { autoResourceLoading = on; }

    private:
        MapManager() = default;
        MapManager(const MapManager&) = delete;
        MapManager& operator=(const MapManager&) = delete;

        std::map<int, Map*> mapsById;
        Map* currentMap = nullptr;
        Map* previousMap = nullptr;
        bool updateEnabled = true;
        bool autoResourceLoading = true;

        static MapManager* instance;
    };
}

#endif
