#include "Geometry/BoundingShape.h"

#include <sstream>

#include "Geometry/Circle.h"
#include "Geometry/Convex.h"
#include "Geometry/FloatHelpers.h"
#include "Geometry/Rectangle.h"
#include "Geometry/RotationMatrix.h"
#include "Geometry/Segment.h"
#include "Geometry/Triangle.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivop
{
    namespace
    {
        const Convex<float>* asPolygon(const GeomShape<float>* shape)
        {
            return shape && shape->isConvex() ? dynamic_cast<const Convex<float>*>(shape) : nullptr;
        }

        bool isShapeBlockName(const std::string& name)
        {
            static const char* const names[] = {"RectangleFloat", "RectangleInt", "CircleFloat",   "CircleInt",
                                                "SegmentFloat",   "SegmentInt",   "TriangleFloat", "TriangleInt",
                                                "ConvexFloat",    "ConvexInt"};
            for (const char* known : names)
                if (name == known)
                    return true;
            return false;
        }

        /// A new empty float shape for a shape key ("Convex" ...), or null.
        GeomShape<float>* makeEmptyShape(const std::string& key)
        {
            if (key == "Rectangle")
                return new Rectangle<float>();
            if (key == "Circle")
                return new Circle<float>();
            if (key == "Segment")
                return new Segment<float>();
            if (key == "Triangle")
                return new Triangle<float>();
            if (key == "Convex")
                return new Convex<float>();
            return nullptr;
        }
    }

    BoundingShape::BoundingShape(GeomShape<float>* shape) : shape(shape), kind(kindOf(shape)), angle(0.f)
    {
    }

    BoundingShape::BoundingShape(const BoundingShape& other)
        : tools::Scriptable(), shape(other.shape ? other.shape->clone() : nullptr), kind(other.kind), angle(other.angle)
    {
    }

    BoundingShape::~BoundingShape()
    {
        delete shape;
    }

    unsigned char BoundingShape::kindOf(const GeomShape<float>* shape)
    {
        if (!shape)
            return KindOther;
        if (shape->isConvex())
            return shape->isCircle() ? KindOther : KindConvex;
        return shape->isCircle() ? KindCircle : KindOther;
    }

    void BoundingShape::replaceShape(GeomShape<float>* newShape)
    {
        if (newShape != shape)
            delete shape;
        shape = newShape;
        kind = kindOf(shape);
    }

    void BoundingShape::setShape(GeomShape<float>* newShape)
    {
        replaceShape(newShape);
    }

    void BoundingShape::writeBody(std::ostream& stream)
    {
        stream << "angle " << angle << '\n';
        if (shape)
            shape->writeBody(stream);
    }

    void BoundingShape::readBody(std::istream& stream)
    {
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        std::string previous;
        // The flat form's point list is a block of lines of this block.
        int openLists = 0;
        for (;;)
        {
            tools::Scriptable* child = nullptr;
            bool consumed = false;
            std::string line = factory->readLine(stream, &child, previous, &consumed);
            tools::trim(line);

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
            else if (pendingLine && tools::startsWith(line, "{"))
            {
                if (tools::firstWord(previous) == "pointList")
                    ++openLists;
                else
                {
                    // A nested block of a type nobody builds: kept whole, up to its balancing "}".
                    captureUnknownBlock(stream, previous);
                    line.clear();
                }
            }
            else if (pendingLine)
            {
                std::string key;
                std::string value;
                tools::splitKeyValue(previous, key, value);
                setValue(key, value);
            }

            if (tools::startsWith(line, "}"))
            {
                if (openLists == 0)
                    return;
                --openLists;
            }
            if (!stream && line.empty())
                return;
            previous = line;
        }
    }

    void BoundingShape::addChild(const std::string& name, tools::Scriptable* child)
    {
        GeomShape<float>* floatShape = dynamic_cast<GeomShape<float>*>(child);
        if (isShapeBlockName(name) && floatShape)
            replaceShape(floatShape);
        else
            delete child;
    }

    void BoundingShape::setValue(const std::string& key, const std::string& value)
    {
        if (key == "angle")
        {
            tools::fromString(angle, value, std::fixed);
        }
        else if (GeomShape<float>* empty = (value == "float" || value == "Float") ? makeEmptyShape(key) : nullptr)
        {
            replaceShape(empty);
        }
        else if (key == "Rectangle" || key == "Circle" || key == "Segment" || key == "Triangle" || key == "Convex" ||
                 key == "pointList")
        {
            // A shape key of another component type, or the point list's opening: nothing.
        }
        else if (key == "poundedPoint" || key == "point")
        {
            std::istringstream text(value);
            PoundedPoint<float> point;
            point.read(text);
            if (Convex<float>* polygon = dynamic_cast<Convex<float>*>(shape))
                polygon->getPoints().push_back(point);
        }
        else if (key == "center")
        {
            std::istringstream text(value);
            PoundedPoint<float> point;
            point.read(text);
            if (shape)
                shape->getCenter() = point;
        }
        else if (key == "radius")
        {
            if (Circle<float>* circle = dynamic_cast<Circle<float>*>(shape))
            {
                float radius = circle->getRadius();
                tools::fromString(radius, value, std::fixed);
                circle->setRadius(radius);
            }
        }
        else
        {
            tools::Scriptable::setValue(key, value);
        }
    }

    void BoundingShape::scale(float sx, float sy)
    {
        if (shape)
            shape->scale(Point<float>(sx, sy));
    }

    void BoundingShape::scale(const Point<float>& factors)
    {
        if (shape)
            shape->scale(factors);
    }

    Point<float> BoundingShape::getCenter() const
    {
        if (!shape)
            return Point<float>(0.f, 0.f);
        return Point<float>(shape->getCenter().x, shape->getCenter().y);
    }

    tools::SharedCounted<GeomShape<float>> BoundingShape::getShape() const
    {
        return tools::SharedCounted<GeomShape<float>>(shape ? shape->clone() : nullptr);
    }

    tools::SharedCounted<GeomShape<float>> BoundingShape::getRotatedShape() const
    {
        if (!shape)
            return tools::SharedCounted<GeomShape<float>>();
        GeomShape<float>* turned = shape->clone();
        turned->rotate(angle);
        return tools::SharedCounted<GeomShape<float>>(turned);
    }

    void BoundingShape::translate(const Vector2<float>& offset)
    {
        if (shape)
            shape->translate(offset);
    }

    void BoundingShape::getWorldPoints(std::vector<Vector2<float>>& out) const
    {
        const Convex<float>* polygon = asPolygon(shape);
        if (!polygon)
            return;
        const RotationMatrix<float> rotation(angle);
        const float cx = polygon->getCenter().x;
        const float cy = polygon->getCenter().y;
        for (const PoundedPoint<float>& point : polygon->getPoints())
            out.emplace_back(rotation.m00 * point.x + rotation.m01 * point.y + cx,
                             rotation.m10 * point.x + rotation.m11 * point.y + cy);
    }

    void BoundingShape::getAxes(std::vector<Vector2<float>>& worldPoints, std::vector<Vector2<float>>& axes) const
    {
        const std::size_t first = worldPoints.size();
        getWorldPoints(worldPoints);
        const std::size_t count = worldPoints.size() - first;
        for (std::size_t i = 0; i < count; ++i)
        {
            const Vector2<float> normal =
                edgeNormal(worldPoints[first + i], worldPoints[first + (i + 1) % count]);
            // A point repeated gives no edge and so no axis.
            if (normal.getX() != 0.f || normal.getY() != 0.f)
                appendAxis(normal, count == 2, axes);
        }
    }

    Vector2<float> BoundingShape::edgeNormal(const Vector2<float>& a, const Vector2<float>& b)
    {
        Vector2<float> edge = b - a;
        edge.normalize();
        return edge.perpendicular();
    }

    void BoundingShape::appendAxis(const Vector2<float>& normal, bool segment, std::vector<Vector2<float>>& axes)
    {
        for (const Vector2<float>& axis : axes)
        {
            const float cross = normal.getY() * axis.getX() - normal.getX() * axis.getY();
            if (isNearZero(cross))
                return;
        }
        axes.push_back(normal);
        // A segment offers its direction as well as its normal.
        if (segment)
            axes.push_back(normal.perpendicular());
    }

    float BoundingShape::getFarthestPointDistance() const
    {
        if (!shape)
            return 0.f;
        if (shape->isCircle())
            return shape->getRadius();
        const Convex<float>* polygon = asPolygon(shape);
        if (!polygon)
            return 0.f;
        float farthest = 0.f;
        for (const PoundedPoint<float>& point : polygon->getPoints())
        {
            const float length = Vector2<float>(point.x, point.y).getLength();
            if (length > farthest)
                farthest = length;
        }
        return farthest;
    }

    float BoundingShape::getPolygonInertia(float mass) const
    {
        const Convex<float>* polygon = asPolygon(shape);
        if (!polygon)
            return 0.f;
        const std::vector<PoundedPoint<float>>& points = polygon->getPoints();
        const std::size_t count = points.size();
        if (count < 2)
            return 0.f;

        if (count == 2)
        {
            // A rod about its middle.
            const float half = (Vector2<float>(points[1].x, points[1].y) - Vector2<float>(points[0].x, points[0].y))
                                   .getLength() / 2.f;
            return mass * half * half / 3.f;
        }
        if (count == 3)
        {
            const Vector2<float> a(points[0].x, points[0].y);
            const Vector2<float> b(points[1].x, points[1].y);
            const Vector2<float> c(points[2].x, points[2].y);
            return mass * (a.dot(a) + b.dot(b) + c.dot(c) + a.dot(b) + b.dot(c) + c.dot(a)) / 6.f;
        }
        if (count == 4)
        {
            float width = 0.f;
            float height = 0.f;
            polygon->getSize(width, height);
            return mass * (width * width + height * height) / 12.f;
        }

        // A fan of triangles about the mean of the points, in the points' own frame, so
        // the result is the inertia about the centre wherever the body stands.
        const PoundedPoint<float> mean = polygon->getWeightedMean();
        const Vector2<float> c(mean.x, mean.y);
        float sum = 0.f;
        float total = 0.f;
        for (std::size_t i = 0; i < count; ++i)
        {
            const Vector2<float> p(points[i].x, points[i].y);
            const Vector2<float> q(points[(i + 1) % count].x, points[(i + 1) % count].y);
            const Vector2<float> toCentre = c - p;
            const Vector2<float> edge = q - p;
            float area = (toCentre.getY() * edge.getX() - toCentre.getX() * edge.getY()) / 2.f;
            if (area < 0.f)
                area = -area;
            sum += area * (p.dot(p) + q.dot(q) + c.dot(c) + p.dot(q) + q.dot(c) + c.dot(p));
            total += area;
        }
        return total > 0.f ? mass * sum / (6.f * total) : 0.f;
    }
}
