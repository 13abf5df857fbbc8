/*
 * Links a map to another one: a target map id, a direction, and an optional segment, the limit,
 * that isPastLimit tests a point against. The zone owns its limit, so the constructor and setLimit
 * take the pointer over, copies get a clone and the destructor deletes it. writeBody and readBody
 * turn the zone into script words and back, with readLimit taking the words after "limit". When
 * the header has been read beforehand, the target arrives through setValue instead.
 */
#include <sstream>

#include "Geometry/Segment.h"
#include "World/Map.h"
#include "World/ScriptText.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
    Map::WarpZone::WarpZone() : WarpZone(nullptr, -1, false, -1) {}

    // The segment passes to the zone, which deletes it, so it must come from new and have no other
    // owner; null means no limit.
    Map::WarpZone::WarpZone(mivop::Segment<float>* limit, int direction, bool invNormal, int targetMapId)
        : targetMapId(targetMapId), direction(direction), limit(limit), invNormal(invNormal), active(false)
    {
    }

    Map::WarpZone::WarpZone(const WarpZone& other)
        : tools::Scriptable(other),
          targetMapId(other.targetMapId),
          direction(other.direction),
          limit(other.limit ? other.limit->clone() : nullptr),
          invNormal(other.invNormal),
          active(other.active)
    {
    }

    Map::WarpZone& Map::WarpZone::operator=(const WarpZone& other)
    {
        if (this == &other)
            return *this;
        tools::Scriptable::operator=(other);
        targetMapId = other.targetMapId;
        direction = other.direction;
        // The clone is made before setLimit deletes the old segment. Copying the bare pointer
        // would make both destructors delete the same segment.
        setLimit(other.limit ? other.limit->clone() : nullptr);
        invNormal = other.invNormal;
        active = other.active;
        return *this;
    }

    Map::WarpZone::~WarpZone()
    {
        delete limit;
    }

    Map::WarpZone* Map::WarpZone::clone() const
    {
        return new WarpZone(*this);
    }

    void Map::WarpZone::setLimit(mivop::Segment<float>* newLimit)
    {
        // Setting the pointer already held must change nothing: going on would delete the segment
        // and then keep its dangling address.
        if (newLimit == limit)
            return;
        delete limit;
        limit = newLimit;
    }

    bool Map::WarpZone::isPastLimit(const mivop::Vector2<float>& point) const
    {
        if (!limit || limit->getPointCount() < 2)
            return false;
        // The points are relative to the segment's centre: with centre (100, 50), a point (-10, 0)
        // lies at (90, 50) in the space of the tested point.
        const mivop::PoundedPoint<float>& centre = limit->getCenter();
        const mivop::Vector2<float> a(limit->getPoint(0).x + centre.x, limit->getPoint(0).y + centre.y);
        const mivop::Vector2<float> b(limit->getPoint(1).x + centre.x, limit->getPoint(1).y + centre.y);
        const mivop::Vector2<float> normal = (a - b).perpendicular();
        // The sign of the dot product tells on which side of the endless line through a and b the
        // point lies, even beyond the segment's ends. A point on the line gives 0, which is not
        // past it, whatever invNormal says.
        const mivop::Vector2<float> towardsLimit = a - point;
        const float side = normal.getX() * towardsLimit.getX() + normal.getY() * towardsLimit.getY();
        return (invNormal ? -side : side) > 0.f;
    }

    void Map::WarpZone::writeBody(std::ostream& stream)
    {
        stream << "\t\tWarpZone " << targetMapId << '\n' << "\t\t{" << '\n';
        stream << "\t\t\tdirection " << direction << '\n';
        if (limit)
        {
            // The segment's block, its header on the "limit" line.
            std::ostringstream block;
            limit->writeBody(block);
            std::string text = block.str();
            tools::trimLeft(text);
            stream << "\t\t\tlimit " << text;
        }
        stream << "\t\t\tactive " << (active ? 1 : 0) << '\n';
        stream << "\t\t\tinvNormal " << (invNormal ? 1 : 0) << '\n';
        stream << "\t\t}" << '\n';
    }

    void Map::WarpZone::readBody(std::istream& stream)
    {
        std::string word;
        if (!readWord(stream, word))
            return;
        // The first word is the target; a block built by the script factory starts with its
        // keys instead (its header gave the target).
        const bool isTarget = tools::fromString(targetMapId, word);
        // In "4 { direction 2 }" the 4 is the target and the loop reads on; in "direction 2 }" the
        // word at hand is already a key, so the first pass uses it without reading. A word that is
        // no key, such as "{", is passed over.
        for (bool first = !isTarget; first || readWord(stream, word); first = false)
        {
            if (word == "}")
                return;
            if (word == "direction")
            {
                if (readWord(stream, word))
                    tools::fromString(direction, word);
            }
            else if (word == "limit")
                readLimit(stream);
            else if (word == "active")
                active = readWord(stream, word) && word == "1";
            else if (word == "invNormal")
                invNormal = !(readWord(stream, word) && word == "0");
        }
    }

    void Map::WarpZone::readLimit(std::istream& stream)
    {
        std::string kind;
        if (!readWord(stream, kind))
            return;
        std::string detail;
        // The number type is either part of the kind, "SegmentFloat", or a word of its own,
        // "Segment float".
        bool isSegment = kind == "SegmentFloat";
        if (kind == "Segment")
        {
            if (!readWord(stream, detail))
                return;
            isSegment = detail == "float";
        }
        if (isSegment)
        {
            mivop::Segment<float>* segment = new mivop::Segment<float>();
            segment->readBody(stream);
            setLimit(segment);
            return;
        }

        // A limit of another kind: its block is passed over whole.
        tools::Logger::report(stderr, "Error while loading WarpZone : limit %s is not a float segment\n", kind.c_str());
        // This is the last word read: "int" for "Segment int {", "Circle" for "Circle {". If it is
        // "{" itself, the block is already open.
        std::string word = kind == "Segment" ? detail : kind;
        if (word != "{")
        {
            // The kind's block opens with the next word; any other word is left to the reader.
            std::streampos start;
            if (!readWord(stream, word, &start))
                return;
            if (word != "{")
            {
                // In "limit Circle active 1" the word "active" goes back to the stream, so the
                // loop in readBody still finds it as a key.
                rewindTo(stream, start);
                return;
            }
        }
        skipBlockWords(stream);
    }

    void Map::WarpZone::setValue(const std::string& key, const std::string& value)
    {
        // The block's header comes in as a key with the target id as its value.
        if (key == "WarpZone")
            tools::fromString(targetMapId, value);
        else
            tools::Scriptable::setValue(key, value);
    }
}
