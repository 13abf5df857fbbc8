#ifndef MIVOM_MAP_H
#define MIVOM_MAP_H

#include <map>

#include <SFML/Graphics/Transformable.hpp>

#include "Core/EventObservable.h"
#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Zone;

    /// The directions of a map's neighbours, as bits.
    enum MapDirection
    {
        MapUp = 1,
        MapRight = 2,
        MapDown = 4,
        MapLeft = 8
    };

    /// A map of a zone ("Map" blocks): its position is the world position of its top-left
    /// corner, and observers register on it for MapChanged. For now a script object that the
    /// factory can clone, with its id, size, zone and neighbour table; layers and streaming
    /// come later.
    class Map : public sf::Transformable, public EventObservable, public tools::Scriptable
    {
    public:
        /// A passage from this map into another ("WarpZone" blocks); for now a script object
        /// that the factory can clone.
        class WarpZone : public tools::Scriptable
        {
        public:
            WarpZone() = default;
            WarpZone(const WarpZone&) = default;
            ~WarpZone() override = default;

            WarpZone* clone() const override;
        };

        /// Id 0, the size of the window, no zone and no neighbours.
        Map();
        explicit Map(int id);
        Map(const Map&) = default;
        ~Map() override = default;

        Map* clone() const override;

        int getId() const { return id; }

        /// Width and height in pixels.
        mivop::Vector2<float> getSize() const { return size; }
        void setSize(float width, float height) { size.set(width, height); }

        /// The zone that holds the map, or null.
        Zone* getZone() const { return zone; }
        void setZone(Zone* newZone) { zone = newZone; }

        /// The neighbour in a direction (a MapDirection bit), found by its id in the map
        /// manager; null when there is none or the id is not registered.
        Map* getNeighbour(int direction) const;
        void setNeighbourId(int direction, int mapId) { neighbours[direction] = mapId; }

    private:
        int id;
        std::map<int, int> neighbours;
        mivop::Vector2<float> size;
        Zone* zone;
    };
}

#endif
