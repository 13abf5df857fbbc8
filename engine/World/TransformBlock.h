#ifndef MIVOM_TRANSFORMBLOCK_H
#define MIVOM_TRANSFORMBLOCK_H

#include <istream>
#include <ostream>
#include <string>

namespace sf
{
    class Drawable;
    class Transformable;
}

// The transform block that ends "Map" and "MapLayer" blocks, and the two tail readers that
// read it together with whatever else such a block holds after its fixed items.
//
// The block, each line after the given tabs:
//
//     position { x 10 y 20 }
//     scale { x 1 y 1 }
//     origin { x 0 y 0 }
//     rotation 90
//     color 255 255 255 255       (sprites only; each number followed by a blank)
//     blendMode Alpha             (graphics only: Alpha, Add, Multiply or None)
//
// Both tails apply the first six keys to their map or layer ("color" and "blendMode" are
// read over) and hand every other line to the script factory's line reader: a nested block
// of a registered type is built and given to the map or layer, a nested block of a type
// nobody builds is kept whole and written back by the map or layer, and a "key value" line
// goes to setValue.

namespace mivom
{
    class Map;
    class MapLayer;

    /// Writes the lines above that apply to the drawable (a map or a layer has the first
    /// four), each after indent tabs and followed by a line end.
    void writeTransformBlock(std::ostream& stream, const sf::Drawable& drawable, int indent);

    /// When the word is one of the six keys above, reads its value and applies it to the
    /// target; false (nothing read) for any other word.
    bool readTransformKey(std::istream& stream, sf::Transformable& target, const std::string& word);

    /// The map reader's tail, from the first word of the map block it does not know (which
    /// begins at start) up to and including the block's "}", or the end of the input. Nested
    /// objects go to Map::addObject, "key value" lines to Map::setValue (the first two words).
    void readMapTail(std::istream& stream, Map& map, const std::string& word, std::streampos start);

    /// The layer reader's tail, from a word it does not know (which begins at start). True
    /// when the layer block ended here (its "}" consumed, or the input ended). False when the
    /// layer reader goes on: after a nested object, or at one of its item words; the stream
    /// then stands before the next word. A "key value" line is handed to the layer's
    /// setValue when the next line shows that it heads no block, or when the tail moves on.
    bool readLayerTail(std::istream& stream, MapLayer& layer, const std::string& word, std::streampos start);
}

#endif
