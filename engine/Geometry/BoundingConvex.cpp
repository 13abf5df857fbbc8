#include "Geometry/BoundingConvex.h"

#include "Geometry/Convex.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivop
{
    BoundingConvex::BoundingConvex() : BoundingShape(new Convex<float>()), circleRadius(0.f)
    {
    }

    BoundingConvex::BoundingConvex(const GeomShape<float>& shape) : BoundingShape(shape.clone()), circleRadius(0.f)
    {
        updateCircleRadius();
    }

    BoundingConvex::BoundingConvex(const BoundingConvex& other) : BoundingShape(other), circleRadius(other.circleRadius)
    {
    }

    BoundingConvex* BoundingConvex::clone() const
    {
        return new BoundingConvex(*this);
    }

    void BoundingConvex::writeBody(std::ostream& stream)
    {
        stream << "\t\t\t\t\t\tBoundingConvex" << '\n' << "\t\t\t\t\t\t{" << '\n';
        BoundingShape::writeBody(stream);
        stream << "\t\t\t\t\t\t\t\tcircleRadius " << circleRadius << '\n';
        stream << "\t\t\t\t\t\t}" << '\n';
    }

    void BoundingConvex::readBody(std::istream& stream)
    {
        BoundingShape::readBody(stream);
        updateCircleRadius();
    }

    void BoundingConvex::setValue(const std::string& key, const std::string& value)
    {
        if (key == "angle")
            tools::fromString(angle, value, std::fixed);
        else if (key == "circleRadius")
            tools::fromString(circleRadius, value, std::fixed);
        else
            BoundingShape::setValue(key, value);
    }

    void BoundingConvex::setShape(GeomShape<float>* newShape)
    {
        BoundingShape::setShape(newShape);
        if (newShape && !newShape->isConvex())
            tools::Logger::report(stdout, "Warning : the geometric shape isn't convex!");
        updateCircleRadius();
    }

    float BoundingConvex::getInertia(float mass) const
    {
        if (shape && shape->isCircle())
            return mass * shape->getRadius() * shape->getRadius() / 2.f;
        return getPolygonInertia(mass);
    }

    void BoundingConvex::scale(float sx, float sy)
    {
        BoundingShape::scale(sx, sy);
        updateCircleRadius();
    }

    void BoundingConvex::scale(const Point<float>& factors)
    {
        BoundingShape::scale(factors);
        updateCircleRadius();
    }

    void BoundingConvex::updateCircleRadius()
    {
        circleRadius = getFarthestPointDistance();
    }
}
