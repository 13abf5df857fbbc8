#ifndef MIVOM_TEXT_H
#define MIVOM_TEXT_H

#include <SFML/Graphics/Text.hpp>

#include "utils/Scriptable.h"

namespace mivom
{
    /// The engine's text ("Text" blocks). For now an SFML text that the script factory can
    /// clone; fonts, clipping and the graphic base come later.
    class Text : public sf::Text, public tools::Scriptable
    {
    public:
        /// Character size 20, white, empty string.
        Text();
        Text(const Text&) = default;
        ~Text() override = default;

        Text* clone() const override { return new Text(*this); }
    };
}

#endif
