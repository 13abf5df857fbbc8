#ifndef MIVOM_COLOR_H
#define MIVOM_COLOR_H

#include <istream>
#include <ostream>

#include <SFML/Graphics/Color.hpp>

#include "utils/Scriptable.h"

namespace mivom
{
    /// The engine's colour: an SFML colour that is also a script object ("Color" blocks).
    class Color : public sf::Color, public tools::Scriptable
    {
    public:
        /// Opaque black.
        Color() = default;
        Color(const Color&) = default;
        Color(sf::Uint8 red, sf::Uint8 green, sf::Uint8 blue, sf::Uint8 alpha = 255);
        explicit Color(const sf::Color& color);

        Color& operator=(const Color&) = default;

        Color* clone() const override;

        /// Writes the channels as "{ r R g G b B a A }".
        void writeBody(std::ostream& stream) override;

        /// Reads "r", "g", "b" and "a" words, each followed by its channel, up to "}".
        void readBody(std::istream& stream) override;
    };

    /// Writes "{ r R g G b B a A }" without a line end.
    std::ostream& writeColor(std::ostream& stream, const sf::Color& color);

    /// Reads words up to "}" (or the end of the input): "r", "g", "b" and "a" are each
    /// followed by an 8-bit value; every other word is skipped.
    std::istream& readColor(std::istream& stream, sf::Color& color);
}

#endif
