/*
 * Holds the part shared by the shapes: the centre, its turning, and the reading and writing of
 * script blocks. readBody drives the reading: it takes lines from the factory, passes key lines to
 * setValue and built children to addChild. setValue and readBody share readDepth, which one raises
 * at a "pointList" and the other lowers at a "}", so a point list inside a block does not end that
 * block early.
 */
#include "Geometry/GeomShape.h"

#include <sstream>
#include <type_traits>

#include "Geometry/RotationMatrix.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivop
{
    template <class T>
    const char* getTypeWord()
    {
        if (std::is_same<T, float>::value)
            return "Float";
        if (std::is_same<T, int>::value)
            return "Int";
        if (std::is_same<T, bool>::value)
            return "Bool";
        if (std::is_same<T, long>::value)
            return "Long";
        if (std::is_same<T, double>::value)
            return "Double";
        return "void";
    }

    // The template is defined in this source file, so a component type used elsewhere needs its
    // own instantiation here to link.
    template const char* getTypeWord<float>();
    template const char* getTypeWord<int>();
    template const char* getTypeWord<bool>();
    template const char* getTypeWord<long>();
    template const char* getTypeWord<double>();

    template <class T>
    GeomShape<T>::GeomShape() : center(0, 0, 1)
    {
    }

    template <class T>
    GeomShape<T>::GeomShape(const GeomShape& other) : tools::Scriptable(other), center(other.center)
    {
    }

    template <class T>
    GeomShape<T>& GeomShape<T>::operator=(const GeomShape& other)
    {
        tools::Scriptable::operator=(other);
        center = other.center;
        // The depth belongs to a read in progress, not to the shape's value, so it is reset and
        // not copied.
        readDepth = 0;
        return *this;
    }

    template <class T>
    GeomShape<T>::~GeomShape()
    {
    }

    template <class T>
    void GeomShape<T>::writeBody(std::ostream& stream)
    {
        stream << "\t\t\t\t\t\t\t\tGeomShape float" << '\n' << "{" << '\n';
        stream << "\t\t\t\t\t\t\t\tcenter ";
        center.write(stream) << '\n';
        stream << "\t\t\t\t\t\t\t\t}" << '\n';
    }

    // Works one line behind: each round reads a line and then deals with the previous one, because
    // only the next line tells whether a word was a key or the header of a block. With "center 3 4
    // 1" followed by "}", the second round first sets the centre and then ends the block.
    template <class T>
    void GeomShape<T>::readBody(std::istream& stream)
    {
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        std::string previous;
        for (;;)
        {
            tools::Scriptable* child = nullptr;
            bool consumed = false;
            std::string line = factory->readLine(stream, &child, previous, &consumed);
            tools::trim(line);

            // Braces carry no key, so a previous line that starts with one is never passed on as a
            // value.
            const bool pendingLine =
                !previous.empty() && !tools::startsWith(previous, "{") && !tools::startsWith(previous, "}");
            if (child)
            {
                addChild(child->getTypeName(), child);
            }
            else if (consumed)
            {
                // A template now registered with the factory, or a host's block.
            }
            else if (pendingLine && tools::startsWith(line, "{") && tools::firstWord(previous) != "pointList")
            {
                // A nested block of a type nobody builds: kept whole, up to its balancing "}".
                captureUnknownBlock(stream, previous);
                // The block is used up, so nothing of it may stay pending for the next round.
                line.clear();
            }
            else if (pendingLine)
            {
                tools::trim(previous);
                const std::string::size_type blank = previous.find_first_of(" \t");
                // The first blank splits the line: "center 3 4 1" gives the key "center" and the
                // value "3 4 1". A lone word such as "pointList" gets an empty value.
                const std::string key = previous.substr(0, blank);
                const std::string value = blank == std::string::npos ? std::string() : previous.substr(blank + 1);
                setValue(key, value);
            }

            // A "}" closes the open point list first, then the block.
            if (!line.empty() && tools::startsWith(line, "}"))
            {
                if (readDepth < 1)
                    return;
                --readDepth;
            }
            // Waiting for an empty line as well gives a last line before the end of input one more
            // round, in which it is handled as the pending one.
            if (!stream && line.empty())
                return;
            previous = line;
        }
    }

    template <class T>
    void GeomShape<T>::addChild(const std::string&, tools::Scriptable* child)
    {
        // Ownership comes with the call, and readBody does not use the pointer afterwards. An
        // override that keeps children has to free them itself.
        delete child;
    }

    template <class T>
    void GeomShape<T>::setValue(const std::string& key, const std::string& value)
    {
        if (key == "pointList")
        {
            ++readDepth;
        }
        else if (key == "center")
        {
            std::istringstream text(value);
            center.read(text);
        }
        else
        {
            tools::Scriptable::setValue(key, value);
        }
    }

    template <class T>
    void GeomShape<T>::rotate(const T& angle, const Vector2<T>& pivot)
    {
        // The centre is taken relative to the pivot, turned, and moved back. With centre (3, 1),
        // pivot (1, 1) and 180 degrees, the offset (2, 0) becomes (-2, 0) and the centre lands on
        // about (-1, 1).
        const Point<T> turned =
            RotationMatrix<T>(angle).transform(Point<T>(center.x - pivot.getX(), center.y - pivot.getY()));
        center.x = turned.x + pivot.getX();
        center.y = turned.y + pivot.getY();
    }

    template <class T>
    void GeomShape<T>::rotate(const T& angle)
    {
        const Point<T> turned = RotationMatrix<T>(angle).transform(Point<T>(center.x, center.y));
        center.x = turned.x;
        center.y = turned.y;
    }

    template <class T>
    void GeomShape<T>::assign(const GeomShape& other)
    {
        center = other.center;
    }

    template class GeomShape<int>;
    template class GeomShape<float>;
}
