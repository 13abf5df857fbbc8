#include "Graphics/PointLight.h"

#include <algorithm>
#include <cmath>

#include "Geometry/BoundingShape.h"
#include "Geometry/Convex.h"
#include "Geometry/FloatHelpers.h"
#include "Geometry/Matrix2.h"
#include "Geometry/RotationMatrix.h"
#include "Geometry/Segment.h"
#include "Geometry/TrigTable.h"
#include "Graphics/LightManager.h"
#include "Graphics/LightPolygon.h"
#include "Physics/PhysicObject.h"

namespace mivom
{
    using Vec = mivop::Vector2<float>;

    namespace
    {
        /// Edges whose line lies farther than the reach plus this cannot touch a sector.
        const float reachMargin = 1.f;

        float clampIntensity(float value)
        {
            return std::min(255.f, std::max(0.f, value));
        }

        Vec normalised(Vec v)
        {
            v.normalize();
            return v;
        }

        /// A crossing of null length is no crossing: it would sit on the light itself.
        bool isValid(const Vec& v)
        {
            return !v.isNull();
        }

        bool areEqual(const Vec& a, const Vec& b)
        {
            return (a - b).isNull();
        }

        float zeroNearZero(float value)
        {
            return mivop::isNearZero(value) ? 0.f : value;
        }

        /// World point i of an edge: its centre plus the point.
        Vec worldPoint(const mivop::Segment<float>& segment, int i)
        {
            const mivop::PoundedPoint<float>& centre = segment.getCenter();
            const mivop::PoundedPoint<float>& point = segment.getPoint(i);
            return Vec(centre.x + point.x, centre.y + point.y);
        }

        /// The segment between two world points, placed at the light: centre the light's
        /// position (weight 1), points relative to it.
        mivop::Segment<float> segmentAround(const Vec& light, const Vec& first, const Vec& second)
        {
            const Vec a = first - light;
            const Vec b = second - light;
            mivop::Segment<float> segment(mivop::Point<float>(a.getX(), a.getY()), mivop::Point<float>(b.getX(), b.getY()));
            segment.getCenter() = mivop::PoundedPoint<float>(light.getX(), light.getY(), 1.f);
            return segment;
        }

        /// The triangle (light, p0, p1) of a sector, with what the inside test needs and the
        /// box around it.
        class SectorFrame
        {
        public:
            SectorFrame(const Vec& p0, const Vec& p1)
                : p0(p0), p1(p1), u0(normalised(p0)), u1(normalised(p1)), axis(u0 + u1),
                  normal(normalised((p1 - p0).perpendicular())), depth(normal.dot(p0)),
                  minX(std::min(0.f, std::min(p0.getX(), p1.getX())) - boxMargin),
                  maxX(std::max(0.f, std::max(p0.getX(), p1.getX())) + boxMargin),
                  minY(std::min(0.f, std::min(p0.getY(), p1.getY())) - boxMargin),
                  maxY(std::max(0.f, std::max(p0.getY(), p1.getY())) + boxMargin)
            {
                if (depth < 0.f)
                {
                    normal = -normal;
                    depth = -depth;
                }
            }

            /// Whether this is the frame of that sector.
            bool isOf(const Vec& q0, const Vec& q1) const { return q0 == p0 && q1 == p1; }

            /// False when a segment's box (its smallest and largest x and y) lies clear of the
            /// sector's box: then it has no end point inside and no crossing that the segment
            /// tests would accept.
            bool mayTouch(float boxMinX, float boxMaxX, float boxMinY, float boxMaxY) const
            {
                return !(boxMaxX < minX || boxMinX > maxX || boxMaxY < minY || boxMinY > maxY);
            }

            /// Inside the wedge between the two rays, in front of the far side, on the lit
            /// side of the light.
            bool contains(const Vec& x) const
            {
                const float s0 = zeroNearZero(u0.perpendicular().dot(x));
                const float s1 = zeroNearZero(-u1.perpendicular().dot(x));
                if (s0 * s1 < 0.f)
                    return false;
                const float towardsFarSide = normal.dot(x);
                if (!(towardsFarSide > 0.f && towardsFarSide <= depth))
                    return false;
                const float along = x.dot(axis);
                return along > 0.f && (along < p0.dot(axis) || along < p1.dot(axis));
            }

        private:
            /// Wider than the 0.001 by which the segment tests widen their boxes and than
            /// the 0.0001 by which the inside test widens the wedge.
            static constexpr float boxMargin = 0.01f;

            Vec p0;
            Vec p1;
            Vec u0;
            Vec u1;
            Vec axis;
            Vec normal;
            float depth;
            float minX;
            float maxX;
            float minY;
            float maxY;
        };
    }

    /// One edge met by the sector being lit: the sector as it stands, the edge's end points
    /// relative to the light and where the edge crosses the sector's sides.
    struct PointLight::EdgeCut
    {
        Vec p0;
        Vec p1;
        Vec a;
        Vec b;
        bool aInside;
        bool bInside;
        Vec i0;
        Vec i1;
        Vec j;
    };

    PointLight::PointLight() {}

    PointLight::PointLight(int id, bool dynamic) : Light(id, dynamic) {}

    PointLight::PointLight(const Vec& position, float intensity, float radius, int sectorCount, const Color& color)
        : Light(position, radius, color), intensity(clampIntensity(intensity)), sectorCount(sectorCount)
    {
    }

    PointLight::PointLight(int id, bool dynamic, const Vec& position, float intensity, float radius,
                           int sectorCount, const Color& color)
        : Light(id, dynamic, position, radius, color), intensity(clampIntensity(intensity)), sectorCount(sectorCount)
    {
    }

    void PointLight::setIntensity(float value)
    {
        intensity = clampIntensity(value);
    }

    void PointLight::draw(sf::RenderTarget* target)
    {
        Light::draw(target);
        if (!target || triangles.getVertexCount() == 0)
            return;

        // The triangles stay in world placement and are shifted into the light map here.
        const Vec offset = LightManager::getInstance()->getLightMapPosition();
        sf::RenderStates states(sf::BlendAdd);
        states.transform.translate(trianglesPosition.getX() - offset.getX(), trianglesPosition.getY() - offset.getY());
        target->draw(triangles, states);
    }

    void PointLight::update(const ObstacleMap& obstacles)
    {
        Light::update(obstacles);
        beginTriangles();

        ShadowEdgeList edges;
        collectShadowEdges(obstacles, edges, 2);
        if (sectorCount <= 0)
            return;
        prepareEdges(edges);

        const float step = static_cast<float>(6.28318 / sectorCount);
        // Each sector starts where the previous one ended.
        Vec p0(radius * std::cos(0.f), radius * std::sin(0.f));
        for (int i = 0; i < sectorCount; ++i)
        {
            const float a1 = static_cast<float>(i + 1) * step;
            const Vec p1(radius * std::cos(a1), radius * std::sin(a1));
            lightWholeSector(p0, p1, 0);
            p0 = p1;
        }
    }

    void PointLight::clearTriangles()
    {
        triangles.clear();
    }

    void PointLight::beginTriangles()
    {
        triangles.clear();
        trianglesPosition = position;
    }

    void PointLight::lightSector(Vec p0, Vec p1, int startIndex, const ShadowEdgeList& edges)
    {
        prepareEdges(edges);
        lightWholeSector(p0, p1, static_cast<std::size_t>(std::max(0, startIndex)));
    }

    void PointLight::prepareEdges(const ShadowEdgeList& edges)
    {
        spans.clear();
        for (const auto& entry : edges)
        {
            const mivop::Segment<float>& segment = entry.second.segment;
            const Vec a = worldPoint(segment, 0) - position;
            const Vec b = worldPoint(segment, 1) - position;
            EdgeSpan span;
            span.ax = a.getX();
            span.ay = a.getY();
            span.bx = b.getX();
            span.by = b.getY();
            span.minX = std::min(span.ax, span.bx);
            span.maxX = std::max(span.ax, span.bx);
            span.minY = std::min(span.ay, span.by);
            span.maxY = std::max(span.ay, span.by);
            span.distance = entry.first;
            spans.push_back(span);
        }
    }

    void PointLight::lightWholeSector(const Vec& p0, const Vec& p1, std::size_t first)
    {
        const SectorFrame frame(p0, p1);
        sectorSpans.clear();
        for (std::size_t i = first; i < spans.size(); ++i)
        {
            const EdgeSpan& span = spans[i];
            // The list is sorted by distance: once one edge is out of reach, all the rest are.
            if (span.distance > radius + reachMargin)
                break;
            // An edge whose box stays clear of the sector's box neither crosses the sector
            // nor ends inside it, and so changes nothing.
            if (frame.mayTouch(span.minX, span.maxX, span.minY, span.maxY))
                sectorSpans.push_back(span);
        }
        lightSectorFrom(p0, p1, 0);
    }

    void PointLight::lightSectorFrom(Vec p0, Vec p1, std::size_t first)
    {
        EdgeCut cut;
        cut.p0 = p0;
        cut.p1 = p1;
        const Vec origin;
        SectorFrame frame(cut.p0, cut.p1);
        for (std::size_t i = first; i < sectorSpans.size(); ++i)
        {
            const EdgeSpan& span = sectorSpans[i];
            if (!frame.mayTouch(span.minX, span.maxX, span.minY, span.maxY))
                continue;

            cut.a = Vec(span.ax, span.ay);
            cut.b = Vec(span.bx, span.by);
            cut.aInside = frame.contains(cut.a);
            cut.bInside = frame.contains(cut.b);
            cut.i0 = intersectSegments(cut.a, cut.b, origin, cut.p0);
            cut.i1 = intersectSegments(cut.a, cut.b, origin, cut.p1);
            cut.j = intersectSegments(cut.a, cut.b, cut.p0, cut.p1);

            if (!cut.aInside && !cut.bInside)
                cutAcross(cut, i + 1);
            else if (cut.aInside && cut.bInside)
                cutBehind(cut, i + 1);
            else
                cutFromInside(cut, i + 1);
            if (!frame.isOf(cut.p0, cut.p1))
                frame = SectorFrame(cut.p0, cut.p1);
        }
        appendTriangle(cut.p0, cut.p1);
    }

    void PointLight::cutAcross(EdgeCut& cut, std::size_t later)
    {
        const bool i0 = isValid(cut.i0);
        const bool i1 = isValid(cut.i1);
        if (i0 && i1)
        {
            // The edge spans the sector: what lies behind it is dropped.
            cut.p0 = cut.i0;
            cut.p1 = cut.i1;
        }
        else if (isValid(cut.j))
        {
            // The edge crosses one ray and the far side: the part beyond the crossing with
            // the far side is lit on its own, the rest ends at the edge.
            if (i0 && !areEqual(cut.i0, cut.j))
            {
                lightSectorFrom(cut.j, cut.p1, later);
                cut.p0 = cut.i0;
                cut.p1 = cut.j;
            }
            else if (i1 && !areEqual(cut.i1, cut.j))
            {
                lightSectorFrom(cut.p0, cut.j, later);
                cut.p0 = cut.j;
                cut.p1 = cut.i1;
            }
        }
        else if (i0 && !areEqual(cut.i0, cut.a) && !areEqual(cut.i0, cut.b))
            cut.p0 = cut.i0;
        else if (i1 && !areEqual(cut.i1, cut.a) && !areEqual(cut.i1, cut.b))
            cut.p1 = cut.i1;
    }

    void PointLight::cutFromInside(EdgeCut& cut, std::size_t later)
    {
        const Vec x = cut.aInside ? cut.a : cut.b;
        // An inside end point lying on a ray is no way out of the sector: the edge leaves
        // through the other side.
        const bool i0 = isValid(cut.i0) && !areEqual(cut.i0, x);
        const bool i1 = isValid(cut.i1) && !areEqual(cut.i1, x);
        if (!i0 && !i1 && isValid(cut.j) && !areEqual(cut.j, x))
        {
            // The edge leaves through the far side: its shadow covers the far side between
            // the crossing and the shadow of the inside end; both sides of it are lit.
            const Vec s = shadowPoint(x, cut, false);
            if ((s - cut.p0).getSquaredLength() > (cut.j - cut.p0).getSquaredLength())
            {
                lightSectorFrom(cut.p0, cut.j, later);
                lightSectorFrom(s, cut.p1, later);
            }
            else
            {
                lightSectorFrom(cut.p0, s, later);
                lightSectorFrom(cut.j, cut.p1, later);
            }
            cut.p0 = cut.j;
            cut.p1 = x;
        }
        else if (i0 && !i1)
        {
            // The edge leaves through the ray to p0: the side towards p1 is lit on its own.
            const Vec s = shadowPoint(x, cut, false);
            if (areEqual(s, x))
                cut.p0 = cut.i0;
            else
            {
                lightSectorFrom(s, cut.p1, later);
                cut.p0 = cut.i0;
                cut.p1 = x;
            }
        }
        else if (i1 && !i0)
        {
            // The edge leaves through the ray to p1: the side towards p0 is lit on its own.
            // An inside second end point finds its shadow on the far side's whole line.
            const Vec s = shadowPoint(x, cut, !cut.aInside);
            if (areEqual(s, x))
                cut.p1 = cut.i1;
            else
            {
                lightSectorFrom(cut.p0, s, later);
                cut.p0 = x;
                cut.p1 = cut.i1;
            }
        }
    }

    void PointLight::cutBehind(EdgeCut& cut, std::size_t later)
    {
        // The whole edge lies inside: the far side between the shadows of its two ends is
        // dark, the parts on either side are lit on their own.
        const Vec sa = shadowPoint(cut.a, cut, false);
        const Vec sb = shadowPoint(cut.b, cut, false);
        const Vec along = cut.p1 - cut.p0;
        const bool aFirst = (sa - cut.p0).dot(along) <= (sb - cut.p0).dot(along);
        const Vec first = aFirst ? sa : sb;
        const Vec second = aFirst ? sb : sa;
        if (!areEqual(cut.p0, first))
            lightSectorFrom(cut.p0, first, later);
        if (!areEqual(second, cut.p1))
            lightSectorFrom(second, cut.p1, later);
        cut.p0 = cut.a;
        cut.p1 = cut.b;
    }

    Vec PointLight::shadowPoint(const Vec& x, const EdgeCut& cut, bool byLines) const
    {
        const Vec origin;
        const Vec ray = normalised(x) * radius;
        return byLines ? intersectLines(origin, ray, cut.p0, cut.p1) : intersectSegments(origin, ray, cut.p0, cut.p1);
    }

    void PointLight::appendTriangle(const Vec& p0, const Vec& p1)
    {
        const Vec origin;
        triangles.append(sf::Vertex(sf::Vector2f(0.f, 0.f), shadeAt(origin)));
        triangles.append(sf::Vertex(sf::Vector2f(p0.getX(), p0.getY()), shadeAt(p0)));
        triangles.append(sf::Vertex(sf::Vector2f(p1.getX(), p1.getY()), shadeAt(p1)));
    }

    sf::Color PointLight::shadeAt(const Vec& point) const
    {
        // Linear fall-off from the full intensity at the light to 0 at its reach.
        const float brightness = radius > 0.f ? intensity - point.getLength() * intensity / radius : 0.f;
        auto channel = [brightness](sf::Uint8 c) {
            const float value = static_cast<float>(c) * brightness / 255.f;
            return static_cast<sf::Uint8>(std::min(255, std::max(0, static_cast<int>(value))));
        };
        return sf::Color(channel(color.r), channel(color.g), channel(color.b), 255);
    }

    void PointLight::collectShadowEdges(const ObstacleMap& obstacles, ShadowEdgeList& edges, int) const
    {
        for (const auto& entry : obstacles)
        {
            const mivop::PhysicObject* body = entry.second;
            if (!body)
                continue;
            mivop::BoundingShape* bounding = nullptr;
            body->getBoundingShape(bounding);
            if (!bounding)
                continue;
            const tools::SharedCounted<mivop::GeomShape<float>> turned = bounding->getRotatedShape();
            const mivop::GeomShape<float>* shape = turned.get();
            if (!shape)
                continue;

            const int mode = body->getShadowMode();
            if (shape->isSegment())
                appendSegmentEdge(*shape, edges);
            else if (shape->isConvex())
            {
                if (const auto* polygon = dynamic_cast<const mivop::Convex<float>*>(shape))
                    appendPolygonEdges(*polygon, mode, edges);
            }
            else if (shape->isCircle())
                appendCircleEdges(*shape, mode, edges);
        }
    }

    void PointLight::appendSegmentEdge(const mivop::GeomShape<float>& shape, ShadowEdgeList& edges) const
    {
        // A wall casts its shadow whatever the shadow mode; a two-point polygon is taken as
        // the segment through its points.
        if (shape.getPointCount() < 2)
            return;
        const mivop::PoundedPoint<float>& centre = shape.getCenter();
        const Vec first(centre.x + shape.getPoint(0).x, centre.y + shape.getPoint(0).y);
        const Vec second(centre.x + shape.getPoint(1).x, centre.y + shape.getPoint(1).y);

        ShadowEdge edge;
        edge.segment = segmentAround(position, first, second);
        if (const auto* wall = dynamic_cast<const mivop::Segment<float>*>(&shape))
            edge.normal = wall->getNormal();
        edge.segment.setNormal(edge.normal);
        edge.distance = edge.segment.getDistance(mivop::Point<float>(position.getX(), position.getY()));
        edges.emplace(edge.distance, edge);
    }

    void PointLight::appendPolygonEdges(const mivop::Convex<float>& polygon, int shadowMode, ShadowEdgeList& edges) const
    {
        if (shadowMode < 0 || shadowMode > 3)
            return;
        const mivop::Point<float> light(position.getX(), position.getY());
        const int count = polygon.getPointCount();
        for (int i = 0; i < count; ++i)
        {
            const mivop::Segment<float> side = polygon.getEdge(static_cast<unsigned>(i));
            ShadowEdge edge;
            edge.segment = segmentAround(position, worldPoint(side, 0), worldPoint(side, 1));
            edge.normal = side.getNormal();
            edge.segment.setNormal(edge.normal);

            // Which side of the obstacle the edge shows the light: its nearest point seen
            // along the inward normal (positive in front, negative at the back).
            const mivop::Point<float> nearest = edge.segment.getClosestPoint(position);
            const float facing = Vec(nearest.x - light.x, nearest.y - light.y).dot(edge.normal);
            const bool kept = shadowMode == 0 || (shadowMode == 1 && facing <= 0.f) ||
                              (shadowMode >= 2 && facing >= 0.f);
            if (!kept)
                continue;

            edge.distance = edge.segment.getDistance(light);
            edges.emplace(edge.distance, edge);
        }
    }

    void PointLight::appendCircleEdges(const mivop::GeomShape<float>& circle, int shadowMode, ShadowEdgeList& edges) const
    {
        const float r = circle.getRadius();
        const Vec centre(circle.getCenter().x, circle.getCenter().y);
        Vec d = centre - position;
        const float reach = r + radius;
        if (d.getSquaredLength() >= reach * reach)
            return;
        const float distance = d.normalize();
        // A light inside the circle (or a circle of no size) has no tangents to cast from.
        if (r <= 0.f || distance <= r || circleSegments < 1)
            return;

        // The two tangent points of the circle as seen from the light.
        const float a = std::acos(r / distance);
        const Vec side = d.perpendicular();
        const Vec t1 = centre + r * normalised(-std::cos(a) * d + std::sin(a) * side);
        const float h = (t1 - centre).dot(side);
        const Vec t2 = t1 - 2.f * h * side;
        const float arc = (t2 - centre).angleTo(t1 - centre);
        const int n = circleSegments;

        Vec from = shadowMode == 2 || shadowMode == 3 ? t1 : t2;
        const float r3 = (t1 - position).getLength();
        for (int k = 1; k <= n; ++k)
        {
            Vec to;
            if (shadowMode == 2 || shadowMode == 3)
            {
                // The chain from the first tangent point around the side facing the light.
                const float angle = static_cast<float>(k) * (360.f - arc) / static_cast<float>(n);
                const float c = mivop::TrigTable::cos(angle);
                const float s = mivop::TrigTable::sin(angle);
                const float turn[4] = {c, -s, s, c};
                to = centre + multiplyMatrix2(t1 - centre, turn);
                if (shadowMode == 3)
                {
                    // Pulled towards the centre, the farther from the light the more.
                    const float pull = ((to - position).getLength() - r3) / (2.f * r);
                    to = to + pull * (centre - to);
                }
            }
            else
                to = centre + RotationMatrix<float>(-(arc / static_cast<float>(n)) * static_cast<float>(k)).transform(t2 - centre);
            appendCirclePiece(from, to, edges);
            from = to;
        }
    }

    void PointLight::appendCirclePiece(const Vec& from, const Vec& to, ShadowEdgeList& edges) const
    {
        const Vec half = (to - from) / 2.f;
        const Vec middle = (from + to) / 2.f;
        ShadowEdge edge;
        edge.segment = mivop::Segment<float>(mivop::Point<float>(-half.getX(), -half.getY()),
                                             mivop::Point<float>(half.getX(), half.getY()));
        edge.segment.getCenter() = mivop::PoundedPoint<float>(middle.getX(), middle.getY(), 1.f);
        edge.distance = std::sqrt(edge.segment.getSquaredDistance(mivop::Point<float>(position.getX(), position.getY())));
        edges.emplace(edge.distance, edge);
    }
}
