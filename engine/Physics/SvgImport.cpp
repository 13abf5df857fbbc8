/*
 * Turns the tagged elements of an SVG drawing into static colliders. svgImport loads the XML and
 * settles the document area, walk goes down the element tree and picks elements by id, and
 * importElement reads their numbers. Polygons, polylines and rectangles go through
 * buildOutlineColliders, which parses a points text and chooses between one convex collider and a
 * chain of segments; lines go straight to addSegment. Both ways meet in addCollider, which hands
 * the new objects to the group.
 */
#include "Physics/SvgImport.h"

#include <algorithm>
#include <sstream>
#include <tinyxml.h>
#include <vector>

#include "Geometry/BoundingConvex.h"
#include "Geometry/Convex.h"
#include "Geometry/FloatHelpers.h"
#include "Geometry/Segment.h"
#include "Physics/ColliderObject.h"
#include "Physics/PhysicGroup.h"
#include "utils/FileChecks.h"
#include "utils/StringTools.h"

namespace mivop
{
    namespace
    {
        /// Reads a number attribute; fallback when it is missing or unreadable.
        float numberAttribute(const TiXmlElement* element, const char* name, float fallback)
        {
            const char* text = element->Attribute(name);
            float value = fallback;
            if (text)
                tools::fromString(value, text);
            return value;
        }

        /// A document size attribute: the number before its first "px".
        bool readSize(const TiXmlElement* root, const char* name, float& value)
        {
            const char* text = root->Attribute(name);
            if (!text)
                return false;
            std::string size(text);
            const std::string::size_type unit = size.find("px");
            if (unit != std::string::npos)
                size.erase(unit);
            // Zeroed first, so a present but unreadable size counts as 0 and still returns true;
            // "800px" is cut to "800" and gives 800.
            value = 0.f;
            tools::fromString(value, size);
            return true;
        }

        /// A static collider around the shape, marked as made by the import.
        void addCollider(PhysicGroup* group, GeomShape<float>* shape)
        {
            // Nothing here keeps or deletes the shape, its bounds or the collider: each is handed
            // to the next, and the collider to the group. The mark and the active flag are set
            // before the group gets the collider.
            BoundingConvex* bounds = new BoundingConvex();
            bounds->setShape(shape);
            ColliderObject* collider = new ColliderObject(bounds);
            collider->setCreatedBySvg(true);
            collider->setActive(true);
            group->addObject(collider);
        }

        /// A segment collider placed at the middle of its two end points.
        void addSegment(PhysicGroup* group, const Point<float>& a, const Point<float>& b)
        {
            // The ends become relative to the middle, which goes into the shape's centre: (10, 0)
            // and (30, 20) give the centre (20, 10) with ends (-10, -10) and (10, 10).
            const Point<float> middle((a.x + b.x) / 2.f, (a.y + b.y) / 2.f);
            Segment<float>* segment = new Segment<float>(Point<float>(a.x - middle.x, a.y - middle.y),
                                                         Point<float>(b.x - middle.x, b.y - middle.y));
            segment->getCenter() = PoundedPoint<float>(middle.x, middle.y, 1.f);
            addCollider(group, segment);
        }

        bool farApart(const Point<float>& a, const Point<float>& b)
        {
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            // Compares the squared distance, which spares the root; a closer pair would make a
            // segment with next to no length.
            return dx * dx + dy * dy > zeroTolerance;
        }

        std::string withoutLineBreaks(const char* text)
        {
            std::string result(text ? text : "");
            result.erase(std::remove_if(result.begin(), result.end(), [](char c) { return c == '\n' || c == '\t'; }),
                         result.end());
            return result;
        }

        /// Handles one element whose id names the import's type.
        void importElement(const TiXmlElement* element, const Rectangle<float>& document, PhysicGroup* group)
        {
            const std::string name = element->ValueStr();
            if (name == "polygon" || name == "polyline")
            {
                buildOutlineColliders(withoutLineBreaks(element->Attribute("points")), document, group,
                                      name == "polygon");
            }
            else if (name == "line")
            {
                const Point<float> a(numberAttribute(element, "x1", 0.f), numberAttribute(element, "y1", 0.f));
                const Point<float> b(numberAttribute(element, "x2", 0.f), numberAttribute(element, "y2", 0.f));
                if (farApart(a, b))
                    addSegment(group, a, b);
            }
            else if (name == "rect")
            {
                if (!element->Attribute("width") || !element->Attribute("height"))
                    return;
                const float x = numberAttribute(element, "x", 0.f);
                const float y = numberAttribute(element, "y", 0.f);
                const float width = numberAttribute(element, "width", 0.f);
                const float height = numberAttribute(element, "height", 0.f);
                // The corners are written out in order as a points text so that a rectangle shares
                // the polygon path: x 10, y 20, width 30, height 40 give "10,20 40,20 40,60 10,60
                // ".
                std::ostringstream points;
                points << x << "," << y << " " << x + width << "," << y << " " << x + width << "," << y + height
                       << " " << x << "," << y + height << " ";
                buildOutlineColliders(points.str(), document, group, true);
            }
        }

        /// Walks the siblings from element on, entering "g" elements and skipping hidden ones.
        void walk(const TiXmlElement* element, const Rectangle<float>& document, PhysicGroup* group,
                  const std::string& type)
        {
            for (; element; element = element->NextSiblingElement())
            {
                const char* display = element->Attribute("display");
                if (display && std::string(display) == "none")
                    continue;
                if (element->ValueStr() == "g")
                {
                    walk(element->FirstChildElement(), document, group, type);
                    continue;
                }
                const char* id = element->Attribute("id");
                // The type may sit anywhere in the id: "wall" matches both "wall_3" and
                // "leftwall".
                if (id && std::string(id).find(type) != std::string::npos)
                    importElement(element, document, group);
            }
        }
    }

    bool svgImport(PhysicGroup* group, const std::string& file, const std::string& type)
    {
        TiXmlDocument document;
        if (!tools::loadXmlFile(document, file))
            return false;
        const TiXmlElement* root = document.FirstChildElement();
        // True only tells that the XML was loaded: an empty document or a null group also ends
        // here with no collider made.
        if (!root || !group)
            return true;

        float width = 1900.f;
        float height = 1900.f;
        float readWidth = 0.f;
        float readHeight = 0.f;
        // Both sizes must be present, else the area stays 1900 by 1900; a lone width is dropped
        // rather than mixed with a default height.
        if (readSize(root, "width", readWidth) && readSize(root, "height", readHeight))
        {
            width = readWidth;
            height = readHeight;
        }
        walk(root->FirstChildElement(), Rectangle<float>(0.f, 0.f, width, height), group, type);
        return true;
    }

    int buildOutlineColliders(const std::string& points, const Rectangle<float>& document, PhysicGroup* group,
                              bool closed)
    {
        float width = 0.f;
        float height = 0.f;
        document.getSize(width, height);

        // Pairs "x,y" separated by blanks; an unreadable number keeps the previous value.
        std::vector<Point<float>> outline;
        std::string rest = points;
        float x = 0.f;
        float y = 0.f;
        while (!tools::trimLeft(rest).empty())
        {
            const std::string::size_type comma = rest.find(',');
            tools::fromString(x, rest.substr(0, comma));
            // With no comma left the whole rest is read as x, and y stays that of the point
            // before: "10,20 30" gives (10, 20) and (30, 20).
            if (comma == std::string::npos)
            {
                rest.clear();
            }
            else
            {
                const std::string after = rest.substr(comma + 1);
                const std::string::size_type blank = after.find(' ');
                tools::fromString(y, after.substr(0, blank));
                rest = blank == std::string::npos ? std::string() : after.substr(blank + 1);
            }
            // Only the stored point is clamped; x and y keep the numbers as read. In a 100 by 100
            // area, "-5,120" is stored as (0, 100).
            outline.push_back(Point<float>(std::min(std::max(x, 0.f), width), std::min(std::max(y, 0.f), height)));
        }
        if (!group)
            return static_cast<int>(outline.size());

        if (closed && !outline.empty() && isConvexPointList(outline))
        {
            // One polygon whose points are relative to their weighted centre.
            Convex<float>* polygon = new Convex<float>(outline);
            const PoundedPoint<float> centre = polygon->getWeightedMean();
            // The mean must be taken before the points move, and becomes the centre afterwards: a
            // square from (0, 0) to (10, 10) ends up with corners at -5 and 5 around (5, 5).
            polygon->translatePoints(Vector2<float>(-centre.x, -centre.y));
            polygon->getCenter() = PoundedPoint<float>(centre.x, centre.y, 1.f);
            addCollider(group, polygon);
            return static_cast<int>(outline.size());
        }

        const std::size_t count = outline.size();
        // The test is i + 1 < count, not i < count - 1, because count is unsigned and the
        // subtraction would wrap for an empty outline.
        for (std::size_t i = 0; i + 1 < count; ++i)
            if (farApart(outline[i], outline[i + 1]))
                addSegment(group, outline[i], outline[i + 1]);
        // Two points are already joined by the loop, so closing them would lay a second segment
        // over the first; four points well apart give three segments and this one.
        if (closed && count > 2 && farApart(outline[count - 1], outline[0]))
            addSegment(group, outline[count - 1], outline[0]);
        return static_cast<int>(count);
    }
}
