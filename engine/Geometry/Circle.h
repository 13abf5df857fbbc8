#ifndef MIVOP_CIRCLE_H
#define MIVOP_CIRCLE_H

#include "Geometry/GeomShape.h"

namespace mivop
{
    /// The round shape of the engine: a centre and a radius. Its size is its radius on both
    /// axes (getSize, getWidth and setSize all speak of the radius, not the diameter).
    template <class T>
    class Circle : public GeomShape<T>
    {
    public:
        /// Centre (0, 0) of weight 1, radius 0.
        Circle() : radius(0) {}

        /// That centre (weight 1) and radius.
        Circle(const Point<T>& centre, const T& radius);

        Circle(const Circle& other) : GeomShape<T>(other), radius(other.radius) {}
        Circle& operator=(const Circle& other)
        {
            GeomShape<T>::operator=(other);
            radius = other.radius;
            return *this;
        }

        Circle* clone() const override;

        /// Writes the "CircleFloat" / "CircleInt" block: radius, then centre.
        void writeBody(std::ostream& stream) override;

        /// "radius" sets the radius; other keys go to the shape base.
        void setValue(const std::string& key, const std::string& value) override;

        /// Strictly closer to the centre than the radius.
        bool contains(const Point<T>& point) const override;

        bool isCircle() const override { return true; }

        /// The square of side twice the radius around the centre (weight included).
        Rectangle<T> getBoundingRectangle() const override;

        T getRadius() const override { return radius; }
        void setRadius(T value) { radius = value; }

        /// Both become the radius.
        void getSize(T& width, T& height) const override
        {
            width = radius;
            height = radius;
        }

        T getWidth() const override { return radius; }
        T getHeight() const override { return radius; }

        /// The radius becomes the larger of the two.
        void setSize(T width, T height) override { radius = height < width ? width : height; }
        void setWidth(T width) override { radius = width; }
        void setHeight(T height) override { radius = height; }

        void translate(const Vector2<T>& offset) override;

        /// Multiplies the radius by the larger factor; the centre stays.
        void scale(const Point<T>& factors) override;

    private:
        T radius;
    };
}

#endif
