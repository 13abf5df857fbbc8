#ifndef MIVOM_MAPMANAGER_H
#define MIVOM_MAPMANAGER_H

#include "Core/EventObservable.h"

namespace mivom
{
    class Map;

    /// Holds the current and the previous map of the world. For now the current map (none)
    /// and the update switch; map switching and streaming come later.
    class MapManager : public EventObservable
    {
    public:
        static MapManager* getInstance();

        /// Deletes the manager; nothing when there is none.
        static void kill();

        ~MapManager() override = default;

        Map* getCurrentMap() const { return currentMap; }
        Map* getPreviousMap() const { return previousMap; }

        /// While false, graphics in map layers skip their per-frame update; true at start.
        bool isUpdateEnabled() const { return updateEnabled; }
        void enableUpdate() { updateEnabled = true; }
        void disableUpdate() { updateEnabled = false; }

    private:
        MapManager() = default;
        MapManager(const MapManager&) = delete;
        MapManager& operator=(const MapManager&) = delete;

        Map* currentMap = nullptr;
        Map* previousMap = nullptr;
        bool updateEnabled = true;

        static MapManager* instance;
    };
}

#endif
