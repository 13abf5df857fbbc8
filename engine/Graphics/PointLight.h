#ifndef MIVOM_POINTLIGHT_H
#define MIVOM_POINTLIGHT_H

#include <cstddef>
#include <vector>

#include <SFML/Graphics/VertexArray.hpp>

#include "Graphics/Light.h"
#include "Graphics/ShadowEdge.h"

namespace mivop
{
    template <class T>
    class Convex;
    template <class T>
    class GeomShape;
}

namespace mivom
{
    /// A light that shines all around: a disc cut into a fan of equal sectors, each lit up
    /// to the first obstacle edges that shadow it.
    ///
    /// Every update rebuilds the lit triangles from scratch. Each triangle joins the light
    /// to two points of its sector: the light's corner takes the colour times the intensity,
    /// the two far corners fade linearly to black at the light's reach. The triangles are
    /// kept as one vertex array relative to the light and drawn additively in one call.
    class PointLight : public Light
    {
    public:
        /// Intensity 0, no sectors, circles cut into 4 pieces.
        PointLight();
        PointLight(int id, bool dynamic);

        /// The intensity is clamped into [0, 255].
        PointLight(const mivop::Vector2<float>& position, float intensity, float radius, int sectorCount,
                   const Color& color);
        PointLight(int id, bool dynamic, const mivop::Vector2<float>& position, float intensity, float radius,
                   int sectorCount, const Color& color);

        ~PointLight() override = default;

        /// Moves the colour fade on, then draws the triangles of the last update onto the
        /// target, shifted from world placement into the light map by the light manager's
        /// light-map position. A null target only moves the fade on.
        void draw(sf::RenderTarget* target) override;

        /// Rebuilds the lit triangles of every sector against the obstacles.
        void update(const ObstacleMap& obstacles) override;

        /// False: the light shines all around.
        virtual bool isDirectional() const { return false; }

        /// Appends the shadow-casting edges of every obstacle (in id order) to the list, as
        /// the obstacle's shadow mode chooses them; positions are taken from the light's
        /// position. The last argument is not used.
        void collectShadowEdges(const ObstacleMap& obstacles, ShadowEdgeList& edges, int unused) const;

        /// Lights the sector (light, p0, p1), rim points relative to the light, against the
        /// edges from position startIndex of the list on: cuts away what lies behind them,
        /// lights the uncovered side parts as narrower sectors against the later edges, and
        /// appends one triangle per resulting sector.
        void lightSector(mivop::Vector2<float> p0, mivop::Vector2<float> p1, int startIndex, const ShadowEdgeList& edges);

        /// Empties the triangle list; the next draw shows nothing until the next update.
        void clearTriangles();

        /// The lit triangles of the last update, three vertices each, relative to the
        /// light's position at that update.
        const sf::VertexArray& getTriangles() const { return triangles; }
        std::size_t getTriangleCount() const { return triangles.getVertexCount() / 3; }

        /// The light's position at the last update, where the triangles are placed.
        const mivop::Vector2<float>& getTrianglesPosition() const { return trianglesPosition; }

        float getIntensity() const { return intensity; }
        /// Clamped into [0, 255].
        void setIntensity(float value);

        int getCircleSegments() const { return circleSegments; }
        void setCircleSegments(int value) { circleSegments = value; }

        int getSectorCount() const { return sectorCount; }
        void setSectorCount(int value) { sectorCount = value; }

    protected:
        /// Starts the triangle list of a new update at the light's current position.
        void beginTriangles();

        float intensity = 0.f;
        int circleSegments = 4;
        int sectorCount = 0;

    private:
        struct EdgeCut;

        /// One edge of the list as the sector walk reads it: its end points relative to the
        /// light and the box around them, in the list's order.
        struct EdgeSpan
        {
            float ax, ay, bx, by;
            float minX, maxX, minY, maxY;
            float distance;
        };

        /// Fills the spans from the edge list.
        void prepareEdges(const ShadowEdgeList& edges);

        /// Lights a sector of the fan against the spans from index first on: picks the spans
        /// that may touch it, then lights it against them.
        void lightWholeSector(const mivop::Vector2<float>& p0, const mivop::Vector2<float>& p1, std::size_t first);

        /// Lights the sector against the picked spans from index first on. Every sector
        /// split off lies inside the sector it came from, so the spans that cannot touch
        /// the whole sector cannot touch its parts either.
        void lightSectorFrom(mivop::Vector2<float> p0, mivop::Vector2<float> p1, std::size_t first);
        void cutAcross(EdgeCut& cut, std::size_t later);
        void cutFromInside(EdgeCut& cut, std::size_t later);
        void cutBehind(EdgeCut& cut, std::size_t later);

        /// Where the ray from the light through x, as long as the reach, meets the far side.
        mivop::Vector2<float> shadowPoint(const mivop::Vector2<float>& x, const EdgeCut& cut, bool byLines) const;

        void appendTriangle(const mivop::Vector2<float>& p0, const mivop::Vector2<float>& p1);
        sf::Color shadeAt(const mivop::Vector2<float>& point) const;

        void appendSegmentEdge(const mivop::GeomShape<float>& shape, ShadowEdgeList& edges) const;
        void appendPolygonEdges(const mivop::Convex<float>& polygon, int shadowMode, ShadowEdgeList& edges) const;
        void appendCircleEdges(const mivop::GeomShape<float>& circle, int shadowMode, ShadowEdgeList& edges) const;
        void appendCirclePiece(const mivop::Vector2<float>& from, const mivop::Vector2<float>& to,
                               ShadowEdgeList& edges) const;

        sf::VertexArray triangles{sf::Triangles};
        mivop::Vector2<float> trianglesPosition;

        /// The spans of the update under way and those picked for the sector being lit;
        /// kept to reuse their memory.
        std::vector<EdgeSpan> spans;
        std::vector<EdgeSpan> sectorSpans;
    };
}

#endif
