#include "Geometry/BoundingCircle.h"

#include "Geometry/Circle.h"

namespace mivop
{
    BoundingCircle::BoundingCircle() : BoundingShape(new Circle<float>(Point<float>(0.f, 0.f), 0.f))
    {
    }

    BoundingCircle::BoundingCircle(float radius) : BoundingShape(new Circle<float>(Point<float>(0.f, 0.f), radius))
    {
    }

    BoundingCircle* BoundingCircle::clone() const
    {
        return new BoundingCircle(*this);
    }

    void BoundingCircle::writeBody(std::ostream& stream)
    {
        stream << "\t\t\t\t\t\tBoundingCircle" << '\n' << "\t\t\t\t\t\t{" << '\n';
        BoundingShape::writeBody(stream);
        stream << '\n';
        stream << "\t\t\t\t\t\t}" << '\n';
    }

    void BoundingCircle::setBoundingRadius(float radius)
    {
        if (Circle<float>* circle = dynamic_cast<Circle<float>*>(shape))
            circle->setRadius(radius);
    }

    float BoundingCircle::getBoundingRadius() const
    {
        return getFarthestPointDistance();
    }

    float BoundingCircle::getInertia(float mass) const
    {
        if (shape && !shape->isCircle())
            return getPolygonInertia(mass);
        const float radius = shape ? shape->getRadius() : 0.f;
        return mass * radius * radius / 2.f;
    }
}
