#ifndef TESTS_WORLD_MAPGRIDSUPPORT_H
#define TESTS_WORLD_MAPGRIDSUPPORT_H

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Core/Event.h"
#include "Core/EventObserver.h"
#include "Graphics/Sprite.h"
#include "World/Map.h"
#include "World/MapManager.h"

// A world of maps typed by hand for the map manager's tests: a grid of square maps side by
// side, each with its neighbours and the warp zones of its edges, a body walked across them.
// Nothing here draws: it runs without a display, and under ThreadSanitizer.

namespace map_grid
{
    /// A map that counts its initialisations and deinitialisations.
    class CountingMap : public mivom::Map
    {
    public:
        explicit CountingMap(int id) : Map(id) {}

        void onInit() override { ++inits; }

        void deinit() override
        {
            if (isInitialised() || isPrepared())
                ++deinits;
            Map::deinit();
        }

        int inits = 0;
        int deinits = 0;
    };

    /// Records the MapChanged events a map sends.
    class ChangeRecorder : public mivom::EventObserver
    {
    public:
        void onEvent(mivom::Event* event) override
        {
            senders.push_back(event->getSender());
            entered.push_back(static_cast<mivom::Map*>(event->data));
        }

        std::vector<mivom::EventObservable*> senders;
        std::vector<mivom::Map*> entered;
    };

    /// A side x side grid of maps of `cell` pixels, ids 1 to side * side row by row from the
    /// top left, registered with the manager (which owns them).
    struct Grid
    {
        Grid(mivom::MapManager& manager, int side, float cell) : side(side), cell(cell)
        {
            for (int row = 0; row < side; ++row)
                for (int column = 0; column < side; ++column)
                {
                    CountingMap* map = new CountingMap(idAt(row, column));
                    map->setName("m" + std::to_string(map->getId()));
                    map->setSize(cell, cell);
                    map->setPosition(column * cell, row * cell);
                    if (row > 0)
                        map->setNeighbourId(mivom::MapDirectionUp, idAt(row - 1, column));
                    if (column < side - 1)
                        map->setNeighbourId(mivom::MapDirectionRight, idAt(row, column + 1));
                    if (row < side - 1)
                        map->setNeighbourId(mivom::MapDirectionDown, idAt(row + 1, column));
                    if (column > 0)
                        map->setNeighbourId(mivom::MapDirectionLeft, idAt(row, column - 1));
                    map->addEdgeWarpZones();
                    manager.registerMap(map);
                    maps.push_back(map);
                }
        }

        int idAt(int row, int column) const { return row * side + column + 1; }
        CountingMap* map(int id) const { return maps[id - 1]; }

        /// The map and its neighbours up, right, down and left.
        std::set<int> neighbourhood(int id) const
        {
            const int row = (id - 1) / side;
            const int column = (id - 1) % side;
            std::set<int> ids{id};
            if (row > 0)
                ids.insert(idAt(row - 1, column));
            if (row < side - 1)
                ids.insert(idAt(row + 1, column));
            if (column > 0)
                ids.insert(idAt(row, column - 1));
            if (column < side - 1)
                ids.insert(idAt(row, column + 1));
            return ids;
        }

        std::set<int> initialisedIds() const
        {
            std::set<int> ids;
            for (const CountingMap* map : maps)
                if (map->isInitialised())
                    ids.insert(map->getId());
            return ids;
        }

        /// The side of `from` that leads to the neighbour `to`.
        int directionTo(int from, int to) const
        {
            if (to == from + 1)
                return mivom::MapDirectionRight;
            if (to == from - 1)
                return mivom::MapDirectionLeft;
            return to > from ? mivom::MapDirectionDown : mivom::MapDirectionUp;
        }

        int side;
        float cell;
        std::vector<CountingMap*> maps;
    };

    /// Whether a job of the manager's is out for any of the maps.
    inline bool anyInFlight(const mivom::MapManager& manager, const Grid& grid)
    {
        for (const CountingMap* map : grid.maps)
            if (manager.isInFlight(map))
                return true;
        return false;
    }

    /// Frames until the map worker has given every job back (bounded: a stuck worker fails
    /// the caller's checks instead of hanging).
    inline void settle(mivom::MapManager& manager, const Grid& grid)
    {
        for (int frame = 0; frame < 20000 && anyInFlight(manager, grid); ++frame)
        {
            manager.update();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    /// Walks the sprite one frame at a time (step pixels a frame) towards the side until the
    /// current map changes; the number of frames it took, or -1 when it never changed.
    inline int walk(mivom::MapManager& manager, mivom::Sprite& sprite, int direction, float step)
    {
        const mivom::Map* start = manager.getCurrentMap();
        const float dx = direction == mivom::MapDirectionRight ? step : direction == mivom::MapDirectionLeft ? -step : 0.f;
        const float dy = direction == mivom::MapDirectionDown ? step : direction == mivom::MapDirectionUp ? -step : 0.f;
        for (int frame = 1; frame <= 1000; ++frame)
        {
            sprite.sf::Transformable::move(dx, dy);
            manager.update();
            if (manager.getCurrentMap() != start)
                return frame;
        }
        return -1;
    }

    /// Runs the test's body in a fresh working directory, where the manager writes its leak
    /// report, and goes back afterwards.
    class ScopedWorkingDirectory
    {
    public:
        explicit ScopedWorkingDirectory(const std::string& path) : previous(std::filesystem::current_path())
        {
            std::filesystem::current_path(path);
        }
        ~ScopedWorkingDirectory() { std::filesystem::current_path(previous); }

    private:
        std::filesystem::path previous;
    };
}

#endif
