#ifndef MIVOM_PARTICLEBLOCK_H
#define MIVOM_PARTICLEBLOCK_H

#include <istream>
#include <ostream>
#include <string>

#include <SFML/Graphics/Color.hpp>

#include "Geometry/Vector2.h"
#include "Geometry/Vector3.h"

namespace tools
{
    class ScriptFactory;
    class Scriptable;
}

namespace mivom
{
    // What the script blocks of particle systems, emitters and affectors share.

    /// Splits a body line into key and value. The line is trimmed; when it holds a "{",
    /// the key is the text before it and the value the text from it to the end ("position
    /// { x 1 y 2 z 0 }"); otherwise the key is the text before the first blank (the whole
    /// line without one) and the value the trimmed rest. The key comes out trimmed.
    void splitBodyLine(const std::string& line, std::string& key, std::string& value);

    /// A vector read from its text form; components that the text leaves out keep the
    /// values of `start`.
    mivop::Vector3<float> readVector3(const std::string& text,
                                      const mivop::Vector3<float>& start = mivop::Vector3<float>());
    mivop::Vector2<float> readVector2(const std::string& text, const mivop::Vector2<float>& start);

    /// The text of a float that reads back as the very same float, in as few digits as
    /// that takes ("0.5", "1e+30", "0.30196080").
    std::string floatText(float value);

    /// Writes "{ x X y Y z Z }" with exact numbers.
    void writeVector3(std::ostream& stream, const mivop::Vector3<float>& vector);

    /// Writes "{ x X y Y }" with exact numbers.
    void writeVector2(std::ostream& stream, const mivop::Vector2<float>& vector);

    /// Writes one line: the indent, the key, a blank, the value and a line end.
    template <class T>
    void writeKey(std::ostream& stream, const char* indent, const std::string& key, const T& value)
    {
        stream << indent << key << ' ' << value << '\n';
    }
    void writeKey(std::ostream& stream, const char* indent, const std::string& key, float value);
    void writeKey(std::ostream& stream, const char* indent, const std::string& key, const mivop::Vector3<float>& value);
    void writeKey(std::ostream& stream, const char* indent, const std::string& key, const sf::Color& value);

    /// The indents of a block nested in a system block: its header and braces, its keys.
    extern const char* const nestedIndent;
    extern const char* const nestedKeyIndent;

    /// Writes the child's block with the name added to its header line ("CircleFloat" becomes
    /// "CircleFloat area"), so that a reader can tell what the child is for.
    void writeNamedChild(std::ostream& stream, tools::Scriptable& child, const std::string& name);

    /// Skips a nested block whose "{" line has been read, up to its balancing "}" line or
    /// the end of the input.
    void skipNestedBlock(std::istream& stream);

    /// Whether the object is a template that the factory registered and owns.
    bool isRegisteredTemplate(tools::ScriptFactory& factory, const tools::Scriptable* object);

    /// How a body reader names a child block to addChild.
    enum ChildKey
    {
        /// By its trimmed header line ("CircleFloat area").
        HeaderKey,
        /// By the child's type name.
        TypeNameKey
    };

    /// The line loop of emitter and affector blocks, the stream standing after the block's
    /// "{": reads lines through the script factory up to a line "}" or the end of the
    /// input. A line is handled once the next one is known: a header followed by a block
    /// gives the built child to addChild (named as `childKey` says); a block of a type no
    /// prototype builds is skipped with its header; other lines that do not start with "}"
    /// are split by splitBodyLine and passed to setValue when they have a key.
    void readParticleBody(std::istream& stream, tools::Scriptable& object, ChildKey childKey);
}

#endif
