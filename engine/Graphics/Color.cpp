/*
 * Turns colours into a braced list of named channels and back, with the script object's body
 * methods delegating to the two free functions, which also accept plain SFML colours.
 */
#include "Graphics/Color.h"

#include <string>

#include "utils/WordIO.h"

namespace mivom
{
    Color::Color(sf::Uint8 red, sf::Uint8 green, sf::Uint8 blue, sf::Uint8 alpha)
        : sf::Color(red, green, blue, alpha)
    {
    }

    Color::Color(const sf::Color& color) : sf::Color(color) {}

    Color* Color::clone() const
    {
        return new Color(*this);
    }

    void Color::writeBody(std::ostream& stream)
    {
        writeColor(stream, *this);
    }

    void Color::readBody(std::istream& stream)
    {
        readColor(stream, *this);
    }

    std::ostream& writeColor(std::ostream& stream, const sf::Color& color)
    {
        stream << "{ r ";
        // A plain << would print an sf::Uint8 as a character, not as a number.
        writeUint8(stream, color.r) << " g ";
        writeUint8(stream, color.g) << " b ";
        writeUint8(stream, color.b) << " a ";
        return writeUint8(stream, color.a) << " }";
    }

    std::istream& readColor(std::istream& stream, sf::Color& color)
    {
        std::string word;
        // Channels may come in any order, and one that is not named keeps its earlier value. The
        // opening "{" is skipped like any unknown word.
        while (stream >> word && word != "}")
        {
            if (word == "r")
                readUint8(stream, color.r);
            else if (word == "g")
                readUint8(stream, color.g);
            else if (word == "b")
                readUint8(stream, color.b);
            else if (word == "a")
                readUint8(stream, color.a);
        }
        return stream;
    }
}
