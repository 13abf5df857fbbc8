#ifndef MIVOP_SEGMENT_H
#define MIVOP_SEGMENT_H

#include "Geometry/Convex.h"

namespace mivop
{
    /// A two-point polygon for walls, SVG lines, passage limits and light edges. Its inside
    /// test is a band around its line (the ends do not limit it). It reads its block with
    /// its own word reader and carries a normal that the light code fills in.
    template <class T>
    class Segment : public Convex<T>
    {
    public:
        /// No points; centre (0, 0) of weight 1; normal (0, 0).
        Segment() {}

        /// The two end points, each of weight 1, around the centre (0, 0) of weight 1.
        Segment(const Point<T>& first, const Point<T>& second);

        Segment(const Segment& other) : Convex<T>(other), normal(other.normal) {}
        Segment& operator=(const Segment& other)
        {
            Convex<T>::operator=(other);
            normal = other.normal;
            return *this;
        }

        Segment* clone() const override;

        /// Writes the "SegmentFloat" / "SegmentInt" block: point list, then centre.
        void writeBody(std::ostream& stream) override;

        /// The segment word reader: the point list first, then the centre, up to the
        /// block's "}" or the end of the text.
        void readBody(std::istream& stream) override;

        /// Whether the point lies less than sqrt(10) from the segment's line.
        bool contains(const Point<T>& point) const override;

        bool isSegment() const override { return true; }

        /// Distance from a point to the segment's line.
        virtual float getDistance(const Point<T>& point) const;

        /// Squared distance from a point to the infinite line through the first two points.
        /// With one point, the squared distance to it; with none, to the centre.
        float getSquaredDistance(const Point<T>& point) const;

        /// The point of the segment (between its world end points, centre plus each point)
        /// closest to the given point; the first end point when both ends coincide.
        Point<T> getClosestPoint(const Vector2<T>& point) const;

        const Vector2<T>& getNormal() const { return normal; }
        void setNormal(const Vector2<T>& value) { normal = value; }

    private:
        Vector2<T> normal;
    };
}

#endif
