#ifndef MIVOM_BACKGROUND_H
#define MIVOM_BACKGROUND_H

#include <SFML/Graphics/Sprite.hpp>

#include "utils/Scriptable.h"

namespace mivom
{
    /// A scrolling background ("Background" blocks). For now an SFML sprite that the script
    /// factory can clone; scrolling and resource loading come later.
    class Background : public sf::Sprite, public tools::Scriptable
    {
    public:
        Background() = default;
        Background(const Background&) = default;
        ~Background() override = default;

        Background* clone() const override;
    };
}

#endif
