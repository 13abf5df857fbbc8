/*
 * Implements a polygon as a list of weighted points kept relative to a centre, for int and float
 * coordinates. Moving the shape changes the centre alone, whereas turning, scaling and resizing
 * rewrite the points. Replacing the points goes through clearPoints, which also puts the centre
 * back at the origin, so a position worth keeping must be set afterwards. Two free functions work
 * on plain lists: a convexity check and a weighted barycentre.
 */
#include "Geometry/Convex.h"

#include <algorithm>
#include <sstream>

#include "Geometry/Rectangle.h"
#include "Geometry/RotationMatrix.h"
#include "Geometry/Segment.h"
#include "utils/Logger.h"

namespace mivop
{
    namespace
    {
        /// A point handed out for an index outside the list: writes to it reach no shape.
        template <class T>
        PoundedPoint<T>& neutralPoint()
        {
            // One instance per thread keeps threads from writing to the same fallback. The reset
            // on each call hides what an earlier caller wrote, but two references obtained in one
            // thread name the same object.
            static thread_local PoundedPoint<T> neutral;
            neutral = PoundedPoint<T>();
            return neutral;
        }

        // The sign picks the side of the centre. The int instance truncates towards zero, so a
        // size of 5 gives -2 and 2, corners 4 apart.
        template <class T>
        T half(const T& size, float sign)
        {
            return static_cast<T>(size * (0.5 * sign));
        }

        /// Largest minus smallest coordinate of the points on one axis; 0 without points.
        template <class T>
        T extentAlong(const std::vector<PoundedPoint<T>>& points, T Point<T>::*axis)
        {
            if (points.empty())
                return 0;
            const auto extremes = std::minmax_element(points.begin(), points.end(),
                [axis](const PoundedPoint<T>& a, const PoundedPoint<T>& b) { return a.*axis < b.*axis; });
            return (*extremes.second).*axis - (*extremes.first).*axis;
        }

        /// Puts every point at half the size from the centre on one axis, on the side of
        /// the centre where it stands (a point on the axis goes to the positive side).
        template <class T>
        void spreadAlong(std::vector<PoundedPoint<T>>& points, T size, T Point<T>::*axis)
        {
            // With x values -1, 0 and 3 and a size of 10, the points land at -5, 5 and 5. If all
            // points stand on one side of the centre they end up sharing one coordinate, and the
            // extent becomes 0.
            const T low = size / static_cast<T>(-2);
            const T high = size / static_cast<T>(2);
            for (PoundedPoint<T>& point : points)
                point.*axis = point.*axis < 0 ? low : high;
        }
    }

    template <class T>
    Convex<T>::Convex()
    {
    }

    template <class T>
    Convex<T>::Convex(const T& width, const T& height)
    {
        const T left = half(width, -1.f);
        const T right = half(width, 1.f);
        const T top = half(height, -1.f);
        const T bottom = half(height, 1.f);
        // The corners run round the outline, so points 0 and 2 are opposite, which getSize relies
        // on. A 4 by 2 box starts at (-2, -1), then (2, -1).
        points.push_back(PoundedPoint<T>(left, top));
        points.push_back(PoundedPoint<T>(right, top));
        points.push_back(PoundedPoint<T>(right, bottom));
        points.push_back(PoundedPoint<T>(left, bottom));
        this->center.pound = 4;
    }

    template <class T>
    Convex<T>::Convex(const std::vector<Point<T>>& list)
    {
        Convex<T>::setPoints(list);
    }

    template <class T>
    Convex<T>::Convex(const Convex& other) : GeomShape<T>(other)
    {
        copyPointsFrom(other);
    }

    template <class T>
    Convex<T>& Convex<T>::operator=(const Convex& other)
    {
        GeomShape<T>::operator=(other);
        copyPointsFrom(other);
        return *this;
    }

    template <class T>
    Convex<T>::~Convex()
    {
        clearPoints();
    }

    template <class T>
    Convex<T>* Convex<T>::clone() const
    {
        return new Convex(*this);
    }

    // The list has to precede the centre, because readPointWords no longer looks for a list once
    // it has met another word.
    template <class T>
    void Convex<T>::writePointLines(std::ostream& stream) const
    {
        stream << "\t\t\t\t\t\t\t\t\tpointList" << '\n' << "\t\t\t\t\t\t\t\t\t{" << '\n';
        for (const PoundedPoint<T>& point : points)
        {
            stream << "\t\t\t\t\t\t\t\t\tpoundedPoint ";
            point.write(stream) << '\n';
        }
        stream << "\t\t\t\t\t\t\t\t}" << '\n' << "\t\t\t\t\t\t\t\tcenter ";
        this->center.write(stream) << '\n';
    }

    template <class T>
    void Convex<T>::writePolygonBlock(std::ostream& stream, const char* name, const char* indent) const
    {
        stream << indent << name << getTypeWord<T>() << '\n' << indent << "{" << '\n';
        writePointLines(stream);
        stream << indent << "}" << '\n';
    }

    template <class T>
    void Convex<T>::writeBody(std::ostream& stream)
    {
        writePolygonBlock(stream, "Convex", "\t\t\t\t\t\t\t");
    }

    template <class T>
    void Convex<T>::setValue(const std::string& key, const std::string& value)
    {
        if (key == "point")
        {
            std::istringstream text(value);
            Point<T> point;
            point.read(text);
            points.push_back(PoundedPoint<T>(point, 1));
        }
        else if (key == "poundedPoint")
        {
            std::istringstream text(value);
            PoundedPoint<T> point;
            point.read(text);
            points.push_back(point);
        }
        else
        {
            GeomShape<T>::setValue(key, value);
        }
    }

    // Consumes words up to the block's closing brace and appends the points to those already held.
    // When the input runs out it returns early and keeps what was read.
    template <class T>
    void Convex<T>::readPointWords(std::istream& stream)
    {
        std::string word;
        while (word != "}")
        {
            if (!(stream >> word))
                return;
            if (word == "{" && !(stream >> word))
                return;

            if (word == "pointList")
            {
                if (!(stream >> word))
                    return;
                if (word != "{")
                {
                    *tools::Logger::getInstance().error
                        << "Error while loading Convex : invalid syntax near pointList, '{' missing" << std::endl;
                    // The word found instead of the brace is still held: a "}" ends the outer
                    // loop, while another word is dropped and the search goes on.
                    continue;
                }
                while (stream >> word && word != "}")
                {
                    if (word == "poundedPoint")
                    {
                        PoundedPoint<T> point;
                        point.read(stream);
                        points.push_back(point);
                    }
                    else if (word == "point")
                    {
                        Point<T> point;
                        point.read(stream);
                        points.push_back(PoundedPoint<T>(point, 1));
                    }
                }
                if (!stream)
                    return;
                // The list's own "}" is still in the variable and would end the outer loop,
                // leaving the centre unread.
                word.clear();
                continue;
            }

            // Past the point list only the centre is read, up to the block's "}".
            while (word != "}")
            {
                if (word == "center")
                    this->center.read(stream);
                if (!(stream >> word))
                    return;
                if (word == "{" && !(stream >> word))
                    return;
            }
        }
    }

    // Takes the cross product of each edge with the offset from the tested point to the edge's
    // start, and requires one sign throughout. The points may therefore run either way round.
    template <class T>
    bool Convex<T>::contains(const Point<T>& point) const
    {
        const std::size_t count = points.size();
        if (count < 2)
            return false;
        const T cx = this->center.x;
        const T cy = this->center.y;
        bool firstSide = false;
        for (std::size_t k = 1; k <= count; ++k)
        {
            const PoundedPoint<T>& from = points[k - 1];
            const PoundedPoint<T>& to = points[k % count];
            const T ex = from.x - to.x;
            const T ey = from.y - to.y;
            const T dx = from.x + cx - point.x;
            const T dy = from.y + cy - point.y;
            // For the square (-1, -1), (1, -1), (1, 1), (-1, 1) centred on (0, 0), the point (0,
            // 0) gives -2 at each edge and is inside; (2, 0) gives -2, then 2, and is outside. A
            // product of 0 counts as negative, so the answer for a point on an edge depends on the
            // running order.
            const bool side = static_cast<float>(ey * dx - ex * dy) > 0.f;
            if (k == 1)
                firstSide = side;
            else if (side != firstSide)
                return false;
        }
        return true;
    }

    template <class T>
    bool Convex<T>::isRectangle() const
    {
        if (points.size() != 4)
            return false;
        const PoundedPoint<T>& p0 = points[0];
        const PoundedPoint<T>& p1 = points[1];
        const PoundedPoint<T>& p2 = points[2];
        // Dot product of the two edges meeting at point 1. The comparison with zero is exact, so
        // rounding in rotated float points can make it fail, and getSize then uses the extents.
        return (p1.x - p2.x) * (p0.x - p1.x) + (p1.y - p2.y) * (p0.y - p1.y) == 0;
    }

    template <class T>
    Rectangle<T> Convex<T>::getBoundingRectangle() const
    {
        T width = 0;
        T height = 0;
        getSize(width, height);
        Rectangle<T> box(width, height);
        box.getCenter() = this->center;
        return box;
    }

    template <class T>
    PoundedPoint<T>& Convex<T>::getPoint(int i)
    {
        if (i < 0 || i >= getPointCount())
            return neutralPoint<T>();
        return points[i];
    }

    template <class T>
    const PoundedPoint<T>& Convex<T>::getPoint(int i) const
    {
        if (i < 0 || i >= getPointCount())
            return neutralPoint<T>();
        return points[i];
    }

    template <class T>
    void Convex<T>::getSize(T& width, T& height) const
    {
        // Opposite corners give the sides of an upright box without a scan, and the comparisons
        // keep both results non-negative whichever corner comes first.
        if (isRectangle())
        {
            width = points[2].x > points[0].x ? points[2].x - points[0].x : points[0].x - points[2].x;
            height = points[2].y > points[0].y ? points[2].y - points[0].y : points[0].y - points[2].y;
            return;
        }
        width = getWidth();
        height = getHeight();
    }

    template <class T>
    T Convex<T>::getWidth() const
    {
        return extentAlong(points, &Point<T>::x);
    }

    template <class T>
    T Convex<T>::getHeight() const
    {
        return extentAlong(points, &Point<T>::y);
    }

    template <class T>
    void Convex<T>::setSize(T width, T height)
    {
        setWidth(width);
        setHeight(height);
    }

    template <class T>
    void Convex<T>::setWidth(T width)
    {
        spreadAlong(points, width, &Point<T>::x);
    }

    template <class T>
    void Convex<T>::setHeight(T height)
    {
        spreadAlong(points, height, &Point<T>::y);
    }

    // The pivot is in the points' own frame, measured from the centre. Each point is shifted to
    // put the pivot at (0, 0), turned and shifted back; the centre stays.
    template <class T>
    void Convex<T>::rotate(const T& angle, const Vector2<T>& pivot)
    {
        const RotationMatrix<T> rotation(angle);
        for (PoundedPoint<T>& point : points)
        {
            const Point<T> turned = rotation.transform(Point<T>(point.x - pivot.getX(), point.y - pivot.getY()));
            point.x = turned.x + pivot.getX();
            point.y = turned.y + pivot.getY();
        }
    }

    template <class T>
    void Convex<T>::rotate(const T& angle)
    {
        const RotationMatrix<T> rotation(angle);
        for (PoundedPoint<T>& point : points)
        {
            const Point<T> turned = rotation.transform(Point<T>(point.x, point.y));
            point.x = turned.x;
            point.y = turned.y;
        }
    }

    template <class T>
    void Convex<T>::translate(const Vector2<T>& offset)
    {
        this->center.x += offset.getX();
        this->center.y += offset.getY();
    }

    template <class T>
    void Convex<T>::movePoint(int i, const Vector2<T>& offset)
    {
        if (i < 0 || i >= getPointCount())
            return;
        points[i].x += offset.getX();
        points[i].y += offset.getY();
    }

    // Stretches the offsets, so the polygon grows about its centre: factors (3, 2) take a point at
    // (2, 1) to (6, 2). One negative factor mirrors the outline.
    template <class T>
    void Convex<T>::scale(const Point<T>& factors)
    {
        for (PoundedPoint<T>& point : points)
        {
            point.x *= factors.x;
            point.y *= factors.y;
        }
    }

    template <class T>
    void Convex<T>::assign(const GeomShape<T>& other)
    {
        // Clearing comes before copying, so without this return a polygon assigned to itself would
        // lose its points.
        if (&other == this)
            return;
        clearPoints();
        if (other.isConvex())
            if (const Convex* polygon = dynamic_cast<const Convex*>(&other))
                points = polygon->points;
        // Has to follow clearPoints, which resets the centre. It also applies when the other shape
        // is no polygon and the list stays empty.
        this->center = other.getCenter();
    }

    template <class T>
    void Convex<T>::setPoints(const std::vector<Point<T>>& list)
    {
        clearPoints();
        for (const Point<T>& point : list)
            points.push_back(PoundedPoint<T>(point, 1));
        // Called for the weight it stores; the returned mean is not used. Three points leave the
        // centre at (0, 0) with weight 3.
        computeCenter();
    }

    template <class T>
    void Convex<T>::setPoundedPoints(const std::vector<PoundedPoint<T>>& list)
    {
        clearPoints();
        points = list;
        computeCenter();
    }

    template <class T>
    void Convex<T>::clearPoints()
    {
        points.clear();
        this->center = PoundedPoint<T>(0, 0, 1);
    }

    // Shifts the outline against its centre, unlike translate, so later turns and scalings act
    // about a different spot of the polygon.
    template <class T>
    void Convex<T>::translatePoints(const Vector2<T>& offset)
    {
        for (PoundedPoint<T>& point : points)
        {
            point.x += offset.getX();
            point.y += offset.getY();
        }
    }

    // Stores the total weight in the centre and returns the mean without moving the centre there.
    // With fewer than two points the stored weight is left alone.
    template <class T>
    PoundedPoint<T> Convex<T>::computeCenter()
    {
        if (points.size() <= 1)
            return PoundedPoint<T>(0, 0, 1);
        T total = 0;
        for (const PoundedPoint<T>& point : points)
            total += point.pound;
        this->center.pound = total;
        return getWeightedMean();
    }

    template <class T>
    PoundedPoint<T> Convex<T>::getWeightedMean() const
    {
        if (points.size() <= 1)
            return PoundedPoint<T>(0, 0, 1);
        T total = 0;
        for (const PoundedPoint<T>& point : points)
            total += point.pound;

        // Each point pulls the first one towards it by its share of the weight (in the int
        // instance a share below the whole weight truncates to nothing).
        const Vector2<T> first(points[0].x, points[0].y);
        if (total == 0)
            return PoundedPoint<T>(first.getX(), first.getY(), 1);
        // In the float instance, (0, 0) of weight 1 and (4, 0) of weight 3 give a share of 0.75
        // and a mean of (3, 0).
        Vector2<T> mean(first);
        for (std::size_t i = 1; i < points.size(); ++i)
        {
            const float share = static_cast<float>(points[i].pound) / static_cast<float>(total);
            mean += (Vector2<T>(points[i].x, points[i].y) - first) * share;
        }
        return PoundedPoint<T>(mean.getX(), mean.getY(), 1);
    }

    template <class T>
    void Convex<T>::copyPointsFrom(const Convex& other)
    {
        clearPoints();
        points = other.points;
        this->center = other.center;
    }

    template <class T>
    Segment<T> Convex<T>::getEdge(unsigned i) const
    {
        if (points.empty())
            return Segment<T>();
        // Indices wrap round: with four points, edge 3 runs from point 3 to point 0, and edge 5 is
        // edge 1 again.
        const PoundedPoint<T>& a = points[i % points.size()];
        const PoundedPoint<T>& b = points[(i + 1) % points.size()];
        const Vector2<T> along(b.x - a.x, b.y - a.y);
        Vector2<T> normal = along.perpendicular();
        // Turn the normal round when it points away from the centre (the polygon's inside).
        if (normal.dot(Vector2<T>(-a.x, -a.y)) < 0)
            normal = -normal;
        normal.normalize();

        Segment<T> edge(a, b);
        // Both ends are offsets from the polygon's centre, so the edge needs that same centre to
        // lie in place.
        edge.getCenter() = this->center;
        edge.setNormal(normal);
        return edge;
    }

    // Requires each corner to turn the same way as the one at point 1; lists of up to three points
    // pass unchecked.
    bool isConvexPointList(const std::vector<Point<float>>& list)
    {
        const std::size_t count = list.size();
        if (count <= 3)
            return true;
        const auto turnSign = [](const Point<float>& a, const Point<float>& b, const Point<float>& c) {
            const float turn = (b.y - c.y) * (b.x - a.x) - (b.x - c.x) * (b.y - a.y);
            // The corner (0, 0), (1, 0), (1, 1) gives -1. A straight run gives 0 and counts as 1,
            // so it fits only where the other corners give 1.
            return turn < 0.f ? -1 : 1;
        };
        const int reference = turnSign(list[0], list[1], list[2]);
        for (std::size_t i = 2; i + 1 < count; ++i)
            if (turnSign(list[i - 1], list[i], list[i + 1]) != reference)
                return false;
        // These two corners need the wrap-around. With five points the loop covers the corners at
        // 2 and 3, and this line those at 4 and 0.
        return turnSign(list[count - 2], list[count - 1], list[0]) == reference &&
               turnSign(list[count - 1], list[0], list[1]) == reference;
    }

    // Uses the same formula as getWeightedMean, but the result carries the total weight. A lone
    // point's position is ignored: the answer is then (0, 0) with weight 1.
    PoundedPoint<float> getBarycentre(const std::list<PoundedPoint<float>>& list)
    {
        if (list.size() <= 1)
            return PoundedPoint<float>(0.f, 0.f, 1.f);
        float total = 0.f;
        for (const PoundedPoint<float>& point : list)
            total += point.pound;
        const PoundedPoint<float>& first = list.front();
        if (total == 0.f)
            return PoundedPoint<float>(first.x, first.y, 0.f);
        float x = first.x;
        float y = first.y;
        for (auto it = std::next(list.begin()); it != list.end(); ++it)
        {
            // Points (0, 0) of weight 1 and (10, 0) of weight 3 give a share of 0.75, so x becomes
            // 7.5 and the weight 4.
            const float share = it->pound / total;
            x += (it->x - first.x) * share;
            y += (it->y - first.y) * share;
        }
        return PoundedPoint<float>(x, y, total);
    }

    // The member definitions sit in this source file, so other sources can link against these two
    // instantiations; a further coordinate type needs its own line here.
    template class Convex<int>;
    template class Convex<float>;
}
