#ifndef MIVOM_MAPLAYER_H
#define MIVOM_MAPLAYER_H

#include "utils/Scriptable.h"

namespace mivom
{
    class Map;

    /// A layer of a map, holding its drawables ("MapLayer" blocks). For now a script
    /// object that the factory can clone; the layer itself comes later.
    class MapLayer : public tools::Scriptable
    {
    public:
        MapLayer() = default;
        MapLayer(const MapLayer&) = default;
        ~MapLayer() override = default;

        MapLayer* clone() const override;

        /// The map the layer belongs to (not owned), or null.
        Map* getMap() const { return map; }
        void setMap(Map* newMap) { map = newMap; }

    private:
        Map* map = nullptr;
    };
}

#endif
