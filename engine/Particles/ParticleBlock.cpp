/*
 * Turns the lines of a script block into calls on a Scriptable object, and values back into lines.
 * readParticleBody holds each line back until it has seen the next one: a line followed by a block
 * is that block's header, while a plain line is cut by splitBodyLine and handed to setValue.
 * Blocks that no prototype builds are passed over by skipNestedBlock. Writing goes through the
 * writeKey overloads, which send floats and vectors through floatText so that they read back
 * unchanged.
 */
#include "Particles/ParticleBlock.h"

#include <charconv>
#include <sstream>

#include "Graphics/Color.h"
#include "utils/ScriptFactory.h"
#include "utils/Scriptable.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        const char* const blanks = " \t";
    }

    // The name alone does not decide: the pointer found under it must be this very object, so an
    // instance that merely carries a registered template's name still counts as the caller's own.
    bool isRegisteredTemplate(tools::ScriptFactory& factory, const tools::Scriptable* object)
    {
        return object->isTemplateObject() && factory.getTemplatePrototypes().find(object->getDeclaredName()) == object;
    }

    void splitBodyLine(const std::string& line, std::string& key, std::string& value)
    {
        std::string text = line;
        tools::trim(text);
        const std::string::size_type brace = text.find('{');
        if (brace != std::string::npos)
        {
            key = text.substr(0, brace);
            value = text.substr(brace);
        }
        else
        {
            // Without a blank the position is npos, so substr takes the whole line as key and the
            // value stays empty. "enabled 1" has its blank at 7 and gives "enabled" and "1".
            const std::string::size_type blank = text.find_first_of(blanks);
            key = text.substr(0, blank);
            value = blank == std::string::npos ? std::string() : text.substr(blank + 1);
        }
        tools::trim(key);
        tools::trim(value);
    }

    mivop::Vector3<float> readVector3(const std::string& text, const mivop::Vector3<float>& start)
    {
        mivop::Vector3<float> vector = start;
        std::istringstream stream(text);
        stream >> vector;
        return vector;
    }

    mivop::Vector2<float> readVector2(const std::string& text, const mivop::Vector2<float>& start)
    {
        mivop::Vector2<float> vector = start;
        std::istringstream stream(text);
        stream >> vector;
        return vector;
    }

    std::string floatText(float value)
    {
        // to_chars writes no terminating zero, so the string must end at result.ptr. 32 characters
        // hold the shortest form of any float.
        char buffer[32];
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }

    void writeVector3(std::ostream& stream, const mivop::Vector3<float>& vector)
    {
        stream << "{ x " << floatText(vector.getX()) << " y " << floatText(vector.getY()) << " z "
               << floatText(vector.getZ()) << " }";
    }

    void writeVector2(std::ostream& stream, const mivop::Vector2<float>& vector)
    {
        stream << "{ x " << floatText(vector.getX()) << " y " << floatText(vector.getY()) << " }";
    }

    const char* const nestedIndent = "\t";
    const char* const nestedKeyIndent = "\t\t";

    // For an exact float this plain function wins over the template, which keeps floats away from
    // the stream's default six digits. An int still picks the template, as that needs no
    // conversion.
    void writeKey(std::ostream& stream, const char* indent, const std::string& key, float value)
    {
        stream << indent << key << ' ' << floatText(value) << '\n';
    }

    void writeKey(std::ostream& stream, const char* indent, const std::string& key, const mivop::Vector3<float>& value)
    {
        stream << indent << key << ' ';
        writeVector3(stream, value);
        stream << '\n';
    }

    void writeKey(std::ostream& stream, const char* indent, const std::string& key, const sf::Color& value)
    {
        stream << indent << key << ' ';
        writeColor(stream, value);
        stream << '\n';
    }

    void writeNamedChild(std::ostream& stream, tools::Scriptable& child, const std::string& name)
    {
        // The child writes into a buffer first, because the name has to go in before a line end
        // that the child writes itself. Text without a line end is passed on without the name.
        std::ostringstream block;
        child.writeBody(block);
        const std::string text = block.str();
        const std::string::size_type lineEnd = text.find('\n');
        if (lineEnd == std::string::npos)
        {
            stream << text;
            return;
        }
        stream << text.substr(0, lineEnd) << ' ' << name << text.substr(lineEnd);
    }

    void skipNestedBlock(std::istream& stream)
    {
        // Starts at 1 for the brace line already read. An inner "{" line raises it to 2, its "}"
        // brings it back to 1, and the block's own "}" to 0. Braces count only at the start of a
        // line, so "position { x 1 }" changes nothing.
        int depth = 1;
        std::string line;
        while (depth > 0 && stream)
        {
            tools::getLine(stream, line, false);
            tools::trim(line);
            if (tools::startsWith(line, "{"))
                ++depth;
            else if (tools::startsWith(line, "}"))
                --depth;
        }
    }

    void readParticleBody(std::istream& stream, tools::Scriptable& object, ChildKey childKey)
    {
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        std::string pending;
        for (;;)
        {
            tools::Scriptable* child = nullptr;
            bool consumed = false;
            const std::string next = factory->readLine(stream, &child, pending, &consumed);
            // At the end of the input one last pass runs with an empty line, so that the line held
            // in pending is still stored before the return below.
            const bool exhausted = !stream && next.empty();

            if (consumed || (child && isRegisteredTemplate(*factory, child)))
            {
                // A block read without a child for us (a template belongs to the factory).
                pending.clear();
                continue;
            }
            if (child)
            {
                std::string header = pending;
                object.addChild(childKey == HeaderKey ? tools::trim(header) : child->getTypeName(), child);
                pending.clear();
                continue;
            }
            if (!pending.empty() && tools::startsWith(next, "{"))
            {
                // A block that no prototype builds: nothing in it is ours.
                skipNestedBlock(stream);
                pending.clear();
                continue;
            }
            if (!pending.empty() && !tools::startsWith(pending, "}"))
            {
                std::string key;
                std::string value;
                splitBodyLine(pending, key, value);
                // A line that starts with a brace has no key; kept, it would be written as one.
                if (!key.empty())
                    object.setValue(key, value);
            }
            if (next == "}" || exhausted)
                return;
            pending = next;
        }
    }
}
