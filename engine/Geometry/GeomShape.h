#ifndef MIVOP_GEOMSHAPE_H
#define MIVOP_GEOMSHAPE_H

#include <istream>
#include <ostream>
#include <string>

#include "Geometry/PoundedPoint.h"
#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"

namespace mivop
{
    template <class T>
    class Rectangle;

    /// The last word of every shape's block name: "Float", "Int", "Bool", "Long", "Double",
    /// or "void" for any other component type.
    template <class T>
    const char* getTypeWord();

    /// The base of the engine's shapes (polygons, rectangles, triangles, segments, circles)
    /// for int and float. A shape is a script object that the factory can clone by name,
    /// with a centre (its position; polygon points are relative to it) whose weight is the
    /// total weight of the shape's points. The physics, the lights, the drawable shapes and
    /// the game talk to any shape through the virtual operations below.
    template <class T>
    class GeomShape : public tools::Scriptable
    {
    public:
        /// Centre (0, 0) with weight 1.
        GeomShape();

        /// Copies the script part and the centre; the copy is not in the middle of a read.
        GeomShape(const GeomShape& other);
        GeomShape& operator=(const GeomShape& other);
        ~GeomShape() override;

        GeomShape* clone() const override = 0;

        /// Writes "GeomShape float", "{", the centre line and "}" (the int instance too).
        void writeBody(std::ostream& stream) override;

        /// The shape line reader: "key value" lines to setValue, nested blocks to addChild,
        /// up to the block's "}" line (a "pointList" sub-block's "}" does not end it) or
        /// the end of the input. The stream stands after the block's "{" line.
        void readBody(std::istream& stream) override;

        /// Shapes take no children: a child handed over is deleted.
        void addChild(const std::string& name, tools::Scriptable* child) override;

        /// "pointList" opens a point sub-block; "center" reads the centre as a weighted
        /// point; other keys go to the script base.
        void setValue(const std::string& key, const std::string& value) override;

        /// Whether a point, given in the coordinates the centre is placed in, lies inside.
        virtual bool contains(const Point<T>& point) const = 0;

        virtual bool isConvex() const { return false; }
        virtual bool isCircle() const { return false; }
        virtual bool isRectangle() const { return false; }
        virtual bool isTriangle() const { return false; }
        virtual bool isSegment() const { return false; }

        /// An axis-aligned box around the shape, centred on the shape's centre.
        virtual Rectangle<T> getBoundingRectangle() const = 0;

        virtual int getPointCount() const { return 0; }

        /// Point i; the base has no points and gives its centre whatever i.
        virtual PoundedPoint<T>& getPoint(int) { return center; }
        virtual const PoundedPoint<T>& getPoint(int) const { return center; }

        virtual T getRadius() const { return 0; }

        /// Writes the shape's width and height; the base writes -1 and -1.
        virtual void getSize(T& width, T& height) const
        {
            width = -1;
            height = -1;
        }

        virtual T getWidth() const { return 0; }
        virtual T getHeight() const { return 0; }
        virtual void setSize(T width, T height) = 0;
        virtual void setWidth(T width) = 0;
        virtual void setHeight(T height) = 0;

        /// Turns the centre about a pivot by an angle in whole degrees.
        virtual void rotate(const T& angle, const Vector2<T>& pivot);

        /// Turns the centre about the origin by an angle in whole degrees.
        virtual void rotate(const T& angle);

        virtual void translate(const Vector2<T>& offset) = 0;

        /// Moves point i by an offset; the base has no points and does nothing.
        virtual void movePoint(int, const Vector2<T>&) {}

        virtual void scale(const Point<T>& factors) = 0;

        /// Takes over the other shape's centre (x, y and weight).
        virtual void assign(const GeomShape& other);

        PoundedPoint<T>& getCenter() { return center; }
        const PoundedPoint<T>& getCenter() const { return center; }

        /// Moves the centre, keeping its weight.
        void setCenter(T x, T y)
        {
            center.x = x;
            center.y = y;
        }

        /// Count of "pointList" sub-blocks opened and not yet closed by the reader.
        int getReadDepth() const { return readDepth; }

    protected:
        PoundedPoint<T> center;
        int readDepth = 0;
    };
}

#endif
