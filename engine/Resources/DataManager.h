#ifndef MIVOM_DATAMANAGER_H
#define MIVOM_DATAMANAGER_H

#include <string>

#include "Geometry/Vector2.h"

namespace mivom
{
    /// Owns the loaded resources by group. For now the settings that the start-up and the
    /// shut-down use: the resource catalogue read, the definition mode and the grid cell size.
    class DataManager
    {
    public:
        static DataManager* getInstance();
        static void kill();

        virtual ~DataManager() = default;

        /// Reads a resource catalogue; true when the file could be read.
        bool loadResourceFile(const std::string& path);

        /// Frees every loaded resource; there are none yet.
        void unloadAll() {}

        int getDefinitionMode() const { return definitionMode; }
        void setDefinitionMode(int mode) { definitionMode = mode; }

        /// The size of a debug-grid cell; (1, 1) means no grid.
        mivop::Vector2<float>& getGridCellSize() { return gridCellSize; }
        void setGridCellSize(float width, float height) { gridCellSize.set(width, height); }

    private:
        DataManager() = default;
        DataManager(const DataManager&) = delete;
        DataManager& operator=(const DataManager&) = delete;

        mivop::Vector2<float> gridCellSize = mivop::Vector2<float>(1.f, 1.f);
        int definitionMode = 0;

        static DataManager* instance;
    };
}

#endif
