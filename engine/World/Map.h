#ifndef MIVOM_MAP_H
#define MIVOM_MAP_H

#include <SFML/Graphics/Transformable.hpp>

#include "Core/EventObservable.h"
#include "utils/Scriptable.h"

namespace mivom
{
    /// A map of a zone ("Map" blocks): its position is the world position of its top-left
    /// corner, and observers register on it for MapChanged. For now a script object that the
    /// factory can clone; layers, neighbours and streaming come later.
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

        Map() = default;
        Map(const Map&) = default;
        ~Map() override = default;

        Map* clone() const override;
    };
}

#endif
