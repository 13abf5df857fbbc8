#ifndef MIVOM_SPRITE_H
#define MIVOM_SPRITE_H

#include <SFML/Graphics/Sprite.hpp>

#include "utils/Scriptable.h"

namespace mivom
{
    /// The engine's sprite ("Sprite" blocks). For now an SFML sprite that the script factory
    /// can clone; animation playback and the graphic base come later.
    class Sprite : public sf::Sprite, public tools::Scriptable
    {
    public:
        Sprite() = default;
        Sprite(const Sprite&) = default;
        ~Sprite() override = default;

        Sprite* clone() const override;
    };
}

#endif
