#ifndef MIVOP_CONVEX_H
#define MIVOP_CONVEX_H

#include <list>
#include <vector>

#include "Geometry/GeomShape.h"

namespace mivop
{
    template <class T>
    class Segment;

    /// The polygon shape of the engine: an ordered list of weighted points, each relative
    /// to the shape's centre (absolute vertex = centre + point). It is convex by contract
    /// only: nothing checks the points, and the inside test assumes a convex outline.
    /// The centre's weight is the total weight of the points once a list has been set.
    template <class T>
    class Convex : public GeomShape<T>
    {
    public:
        /// No points; centre (0, 0) with weight 1.
        Convex();

        /// A box of that size around the centre: (-w/2, -h/2), (w/2, -h/2), (w/2, h/2),
        /// (-w/2, h/2), each of weight 1 (int halves truncated toward zero); centre weight 4.
        Convex(const T& width, const T& height);

        /// The listed points, each of weight 1, around the centre (0, 0).
        explicit Convex(const std::vector<Point<T>>& list);

        Convex(const Convex& other);
        Convex& operator=(const Convex& other);
        ~Convex() override;

        Convex* clone() const override;

        /// Writes the "ConvexFloat" / "ConvexInt" block: point list, then centre.
        void writeBody(std::ostream& stream) override;

        /// "point" and "poundedPoint" append a point (weight 1, or the weight written);
        /// other keys go to the shape base. Reading points does not move the centre.
        void setValue(const std::string& key, const std::string& value) override;

        /// Whether the point sees every edge on the same side as the first one (a point
        /// on an edge may fall either way). False with fewer than two points.
        bool contains(const Point<T>& point) const override;

        bool isConvex() const override { return true; }

        /// Four points with an exact right angle at the second one.
        bool isRectangle() const override;
        bool isTriangle() const override { return points.size() == 3; }
        bool isSegment() const override { return points.size() == 2; }

        /// The box of getSize, centred on the shape's centre (weight included).
        Rectangle<T> getBoundingRectangle() const override;

        int getPointCount() const override { return static_cast<int>(points.size()); }

        /// Point i relative to the centre. Out of range: a neutral point, (0, 0) of weight 1,
        /// that belongs to no shape.
        PoundedPoint<T>& getPoint(int i) override;
        const PoundedPoint<T>& getPoint(int i) const override;

        T getRadius() const override { return 0; }

        /// For a rectangle the extent between its first and third corners; otherwise the
        /// largest minus the smallest coordinate of the points on each axis.
        void getSize(T& width, T& height) const override;

        /// Largest minus smallest x of the points; 0 without points.
        T getWidth() const override;

        /// Largest minus smallest y of the points; 0 without points.
        T getHeight() const override;

        /// Puts every point at half the size from the centre, on the side of the centre
        /// where it stands (a point on the axis goes to the positive side).
        void setSize(T width, T height) override;
        void setWidth(T width) override;
        void setHeight(T height) override;

        /// Turns the points about a pivot given in the points' frame; the centre stays.
        void rotate(const T& angle, const Vector2<T>& pivot) override;

        /// Turns the polygon about its centre; the centre stays.
        void rotate(const T& angle) override;

        /// Moves the centre, and with it the polygon.
        void translate(const Vector2<T>& offset) override;

        /// Moves point i; nothing out of range.
        void movePoint(int i, const Vector2<T>& offset) override;

        /// Scales the points about the centre; the centre stays.
        void scale(const Point<T>& factors) override;

        /// Takes over the other shape's points (when it is a polygon) and its centre.
        void assign(const GeomShape<T>& other) override;

        /// Replaces the points by these, each of weight 1, and totals the weights.
        virtual void setPoints(const std::vector<Point<T>>& list);

        /// Replaces the points by these weighted ones and totals the weights.
        virtual void setPoundedPoints(const std::vector<PoundedPoint<T>>& list);

        /// Removes every point; centre (0, 0) with weight 1.
        virtual void clearPoints();

        virtual std::vector<PoundedPoint<T>>& getPoints() { return points; }
        virtual const std::vector<PoundedPoint<T>>& getPoints() const { return points; }

        /// Moves the points, not the centre.
        virtual void translatePoints(const Vector2<T>& offset);

        /// Sets the centre's weight to the total weight of the points (two or more) and
        /// returns the weighted mean of the points (weight 1); the centre does not move.
        /// With one point or none: (0, 0) and nothing changes.
        PoundedPoint<T> computeCenter();

        /// The weighted mean of the points that computeCenter returns, without changing
        /// anything; (0, 0) of weight 1 with one point or none.
        PoundedPoint<T> getWeightedMean() const;

        /// Copies the other polygon's points and centre into this one.
        void copyPointsFrom(const Convex& other);

        /// Edge i as a segment from point i to the next one (point 0 after the last), with
        /// this polygon's centre and a unit normal that points into the polygon.
        Segment<T> getEdge(unsigned i) const;

    protected:
        /// The point list and centre lines shared by the polygon blocks.
        void writePointLines(std::ostream& stream) const;

        /// A whole polygon block: the header line (the name and the type word), its "{",
        /// the point list and centre lines, and the closing "}", header and braces after
        /// the indent.
        void writePolygonBlock(std::ostream& stream, const char* name, const char* indent) const;

        /// The word reader of segment and triangle blocks: a "pointList" with its "{ ... }"
        /// first, then words up to the block's "}", of which only "center" is read.
        void readPointWords(std::istream& stream);

        std::vector<PoundedPoint<T>> points;
    };

    /// Whether consecutive triples of points all turn the same way (three points or fewer
    /// always do).
    bool isConvexPointList(const std::vector<Point<float>>& list);

    /// The weighted mean of the points with the total weight; (0, 0) of weight 1 for one
    /// point or none.
    PoundedPoint<float> getBarycentre(const std::list<PoundedPoint<float>>& list);
}

#endif
