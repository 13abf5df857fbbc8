/*
 * Writes the transform lines of a drawable and reads the end of map and layer blocks. Each tail
 * starts from a word its caller has already read, tries it as a transform key, and otherwise
 * rewinds to the word's start so that the script factory sees the whole line. The result is a
 * built child, a block kept as unknown text, or a key with its value. The map tail acts on a key
 * line at once, while the layer tail holds it back until the next word or line shows what it was.
 */
#include "World/TransformBlock.h"

#include <cstdlib>
#include <vector>

#include <SFML/Graphics/Transformable.hpp>

#include "Graphics/Graphic.h"
#include "Graphics/Sprite.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/ScriptText.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"
#include "utils/WordIO.h"

namespace mivom
{
    void writeTransformBlock(std::ostream& stream, const sf::Drawable& drawable, int indent)
    {
        // A negative indent counts as 0; passed on as a string length it would become a huge
        // number.
        const std::string tabs(indent > 0 ? indent : 0, '\t');
        if (const sf::Transformable* transform = dynamic_cast<const sf::Transformable*>(&drawable))
        {
            stream << tabs << "position " << toVector(transform->getPosition()) << '\n';
            stream << tabs << "scale " << toVector(transform->getScale()) << '\n';
            stream << tabs << "origin " << toVector(transform->getOrigin()) << '\n';
            stream << tabs << "rotation " << transform->getRotation() << '\n';
        }
        if (const Sprite* sprite = dynamic_cast<const Sprite*>(&drawable))
        {
            // The channels are 8-bit character types, so without the int casts they would print as
            // characters instead of numbers.
            const sf::Color colour = sprite->getColor();
            stream << tabs << "color " << int(colour.r) << ' ' << int(colour.g) << ' ' << int(colour.b) << ' '
                   << int(colour.a) << ' ' << '\n';
        }
        if (const Graphic* graphic = dynamic_cast<const Graphic*>(&drawable))
            stream << tabs << "blendMode " << getBlendModeName(graphic->getBlendMode()) << '\n';
    }

    bool readTransformKey(std::istream& stream, sf::Transformable& target, const std::string& word)
    {
        if (word == "position" || word == "scale" || word == "origin")
        {
            mivop::Vector2<float> vector;
            stream >> vector;
            if (word == "position")
                target.setPosition(toSfVector(vector));
            else if (word == "scale")
                target.setScale(toSfVector(vector));
            else
                target.setOrigin(toSfVector(vector));
        }
        else if (word == "rotation")
        {
            // Read as a word so that a comment stuck to the number is cut off; text that is not a
            // number gives 0.
            std::string value;
            readWord(stream, value);
            target.setRotation(static_cast<float>(std::atof(value.c_str())));
        }
        else if (word == "color")
        {
            // The same variable takes all four numbers, because the aim is only to move the stream
            // past them.
            sf::Uint8 channel = 0;
            for (int i = 0; i < 4; ++i)
                readUint8(stream, channel);
        }
        else if (word == "blendMode")
        {
            std::string name;
            readWord(stream, name);
        }
        else
            return false;
        return true;
    }

    void readMapTail(std::istream& stream, Map& map, const std::string& word, std::streampos start)
    {
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        std::string current = word;
        std::string previous;
        do
        {
            if (current == "}")
                return;
            // In a do-while loop, continue jumps to the condition, which reads the next word and
            // its start.
            if (readTransformKey(stream, map, current))
                continue;

            // Any other line is read whole, as the script factory reads blocks.
            rewindTo(stream, start);
            tools::Scriptable* child = nullptr;
            bool skipped = false;
            // The previous line goes along because a block's type name stands on the line before
            // its "{".
            std::string line = factory->readLine(stream, &child, previous, &skipped);
            if (child)
                map.addObject(child->getTypeName(), child);
            else if (!skipped && !previous.empty() && tools::startsWith(line, "{"))
            {
                // A block of a type nobody builds: kept whole, to be written back.
                map.captureUnknownBlock(stream, previous);
                // Emptied so that the "{" just handled is not remembered as the header of a
                // following block.
                line.clear();
            }
            else if (!skipped)
            {
                // Only the first two words count: "speed 3 fast" sets speed to 3. A lone word sets
                // nothing and is just remembered as a possible block header.
                const std::vector<std::string> pieces = tools::split(" \t", line);
                if (pieces.size() >= 2)
                    map.setValue(pieces[0], pieces[1]);
            }
            previous = line;
        } while (readWord(stream, current, &start));
    }

    namespace
    {
        /// Hands a key line the layer tail kept back to the layer: as the header of a block
        /// nobody builds when the line just read opens one, else as a key and its value.
        void handleKeyLine(std::istream& stream, MapLayer& layer, std::string& keyLine, bool opensBlock)
        {
            if (keyLine.empty())
                return;
            tools::trim(keyLine);
            // Splits at the first blank only, so "title old oak" gives the key "title" and the
            // value "old oak"; a lone word gives an empty value.
            const std::string::size_type blank = keyLine.find_first_of(" \t");
            std::string key = keyLine.substr(0, blank);
            std::string value = blank == std::string::npos ? std::string() : keyLine.substr(blank + 1);
            tools::trim(value);
            if (opensBlock)
                layer.captureUnknownBlock(stream, key, value);
            else
                layer.setValue(key, value);
            keyLine.clear();
        }
    }

    // After "Torch big" the line is held in keyLine. If "{" follows, the block is captured with
    // key "Torch" and value "big"; if "speed 3" follows, Torch is set to "big" and "speed 3" is
    // held instead.
    bool readLayerTail(std::istream& stream, MapLayer& layer, const std::string& word, std::streampos start)
    {
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        std::string current = word;
        std::string keyLine;
        bool built = false;
        do
        {
            // Tested before built, so a block whose last item is a nested object still ends here
            // with true.
            if (current == "}")
            {
                handleKeyLine(stream, layer, keyLine, false);
                return true;
            }
            if (built || MapLayer::isItemWord(current))
            {
                // The layer reader goes on from this word.
                handleKeyLine(stream, layer, keyLine, false);
                // The word has been consumed already; going back lets the layer reader read it
                // again.
                rewindTo(stream, start);
                return false;
            }
            if (readTransformKey(stream, layer, current))
            {
                // A transform key shows that the held line headed no block, so it is delivered as
                // a plain key.
                handleKeyLine(stream, layer, keyLine, false);
                continue;
            }

            rewindTo(stream, start);
            tools::Scriptable* child = nullptr;
            bool skipped = false;
            std::string line = factory->readLine(stream, &child, keyLine, &skipped);
            if (child)
            {
                layer.addChild(child->getTypeName(), child);
                built = true;
                // The held line was this child's header, so it must not reach setValue as a key.
                keyLine.clear();
            }
            else if (skipped)
                keyLine.clear();
            else
            {
                const bool opensBlock = tools::startsWith(line, "{");
                handleKeyLine(stream, layer, keyLine, opensBlock);
                // An opening brace has used up the held line and is not held itself; any other
                // line waits its turn.
                keyLine = opensBlock ? std::string() : line;
            }
        } while (readWord(stream, current, &start));
        // The input ended without a "}", and the last held line would be lost without this call.
        handleKeyLine(stream, layer, keyLine, false);
        return true;
    }
}
