#ifndef MIVOP_BOUNDINGSHAPE_H
#define MIVOP_BOUNDINGSHAPE_H

#include <string>
#include <vector>

#include "Geometry/GeomShape.h"
#include "Geometry/Point.h"
#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"
#include "utils/SharedCounted.h"

namespace mivop
{
    /// The collision geometry of a physics body: one owned float shape, whose centre is
    /// the body's position, turned by an angle in degrees, with a kind byte that the
    /// collision code switches on (1 polygon, 2 circle, 0 other). The kind always follows
    /// the shape held: a polygon gives 1, a circle 2.
    class BoundingShape : public tools::Scriptable
    {
    public:
        enum Kind
        {
            KindOther = 0,
            KindConvex = 1,
            KindCircle = 2
        };

        /// Takes ownership of the shape (which may be null); angle 0.
        explicit BoundingShape(GeomShape<float>* shape);

        /// A clone of the other's shape with its kind and angle; the script part starts empty.
        BoundingShape(const BoundingShape& other);
        BoundingShape& operator=(const BoundingShape&) = delete;

        /// Deletes the shape.
        ~BoundingShape() override;

        BoundingShape* clone() const override = 0;

        /// Writes the "angle" line and the shape's block.
        void writeBody(std::ostream& stream) override;

        /// Reads "key value" lines and the shape's child block up to the first "}" line
        /// (or the end of the input), the stream standing after the block's "{" line.
        void readBody(std::istream& stream) override;

        /// A float shape block ("ConvexFloat", "CircleFloat"...) replaces the shape; an
        /// int shape block is dropped and the shape kept. Other children are dropped.
        void addChild(const std::string& name, tools::Scriptable* child) override;

        /// "angle"; "Rectangle", "Circle", "Segment", "Triangle" or "Convex" with the value
        /// "float" or "Float" put a new empty shape of that kind in place; "point" and
        /// "poundedPoint" append a point to a polygon; "center" places the shape; "radius"
        /// sizes a circle; "pointList" is ignored; other keys go to the script base.
        void setValue(const std::string& key, const std::string& value) override;

        /// Deletes the old shape and takes this one.
        virtual void setShape(GeomShape<float>* newShape);

        virtual void setBoundingRadius(float radius) = 0;

        /// The radius of the circle around the shape's centre used by the broad phase.
        virtual float getBoundingRadius() const = 0;

        /// Moment of inertia about the centre for that mass.
        virtual float getInertia(float mass) const = 0;

        /// Scales the shape by (sx, sy).
        virtual void scale(float sx, float sy);
        virtual void scale(const Point<float>& factors);

        /// The shape's centre; (0, 0) without a shape.
        Point<float> getCenter() const;

        float getAngle() const { return angle; }
        void setAngle(float degrees) { angle = degrees; }

        unsigned char getKind() const { return kind; }

        /// A new clone of the shape in a counted handle; empty without a shape.
        tools::SharedCounted<GeomShape<float>> getShape() const;

        /// A clone turned by the angle (a polygon about its centre, a circle's centre about
        /// the origin); empty without a shape.
        tools::SharedCounted<GeomShape<float>> getRotatedShape() const;

        /// The shape itself, still owned by this object; null without one.
        GeomShape<float>* getGeomShape() { return shape; }
        const GeomShape<float>* getGeomShape() const { return shape; }

        /// Moves the shape's centre; nothing without a shape.
        void translate(const Vector2<float>& offset);

        /// Appends the polygon's points turned by the angle (whole degrees) and placed at
        /// the centre; nothing for a circle or without a shape. The list is not cleared.
        void getWorldPoints(std::vector<Vector2<float>>& out) const;

        /// Appends the world points to worldPoints, then the unit normals of the edges
        /// between them to axes, skipping one parallel or opposite to an axis already
        /// there. A two-point polygon also gives its direction.
        void getAxes(std::vector<Vector2<float>>& worldPoints, std::vector<Vector2<float>>& axes) const;

        /// The unit normal of the edge from a to b ((0, 0) when they coincide).
        static Vector2<float> edgeNormal(const Vector2<float>& a, const Vector2<float>& b);

        /// Appends an edge's unit normal to axes unless one there is parallel or opposite to
        /// it; a segment's edge (segment set) adds its direction after it.
        static void appendAxis(const Vector2<float>& normal, bool segment, std::vector<Vector2<float>>& axes);

        /// The kind byte a shape gives: 1 polygon, 2 circle, 0 anything else or null.
        static unsigned char kindOf(const GeomShape<float>* shape);

    protected:
        /// Puts a shape in place without the checks of setShape.
        void replaceShape(GeomShape<float>* newShape);

        /// The largest distance from the centre to a point of the polygon; a circle's
        /// radius; 0 without a shape.
        float getFarthestPointDistance() const;

        /// Moment of inertia of the polygon about its centre (see BoundingConvex).
        float getPolygonInertia(float mass) const;

        GeomShape<float>* shape;
        unsigned char kind;
        float angle;
    };
}

#endif
