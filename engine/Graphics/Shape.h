#ifndef MIVOM_SHAPE_H
#define MIVOM_SHAPE_H

#include <istream>
#include <map>
#include <ostream>
#include <vector>

#include <SFML/Graphics/Shape.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "Geometry/Circle.h"
#include "Geometry/Convex.h"
#include "Geometry/GeomShape.h"
#include "Graphics/Color.h"
#include "Graphics/Graphic.h"

namespace mivom
{
    /// The engine's drawable polygon ("Shape" blocks).
    ///
    /// It keeps its own points, in local coordinates, with optional fill and outline colours
    /// per point, and draws them as a filled triangle fan around the local origin and a
    /// closed outline line strip. The library shape's own fill colour and outline thickness
    /// are kept and written but not used for drawing.
    class Shape : public sf::Shape, public Graphic
    {
    public:
        /// No points, fill and outline on, both colours white.
        Shape();

        /// Takes the library shape's transform and settings; no points.
        explicit Shape(const sf::Shape& other);

        /// Points, flags and colours copied; the graphic part is a new default one.
        Shape(const Shape& other);

        /// Points from the geometry (see the source), placed at the geometry's centre.
        explicit Shape(const mivop::GeomShape<float>& geometry);
        explicit Shape(const mivop::GeomShape<float>* geometry);
        explicit Shape(const mivop::Circle<float>& circle);
        explicit Shape(const mivop::Convex<float>& convex);

        ~Shape() override;

        /// The segment from (x1, y1) to (x2, y2) as a quad one unit thick, its points in the
        /// coordinates given, at position (0, 0). Thickness and colour are accepted for
        /// callers that pass them and are not applied. The caller owns the shape.
        static Shape* createLine(float x1, float y1, float x2, float y2, float thickness = 1.f,
                                 const sf::Color& colour = sf::Color::White);

        /// 41 points on the circle of that radius around the local origin, the shape moved
        /// by (x, y); fill as given. The colour becomes the library shape's fill colour (not
        /// drawn); a null colour leaves it. The caller owns the shape.
        static Shape* createCircle(float x, float y, float radius, const sf::Color& colour, bool fill);
        static Shape* createCircle(float x, float y, float radius, const sf::Color* colour, bool fill);

        /// The box (0, 0) to (width, height) moved by (x, y), with those colours.
        static Shape* createBox(float x, float y, float width, float height, const Color& fill,
                                const Color& outline, bool fillEnabled);

        Shape* clone() const override;

        // Points.

        void addPoint(float x, float y);

        /// Appends a point with its own fill colour.
        void addPoint(float x, float y, const Color& fill);

        std::size_t getPointCount() const override { return points.size(); }

        /// The point, or (0, 0) out of range.
        sf::Vector2f getPoint(std::size_t index) const override;

        /// Replaces a point; out of range is ignored.
        virtual void setPoint(std::size_t index, float x, float y);

        // Flags and colours.

        void setFillEnabled(bool on) { enableFill = on; }
        bool isFillEnabled() const { return enableFill; }

        /// Also sets the library outline thickness: 1 when on, 0 when off.
        void setOutlineEnabled(bool on);
        bool isOutlineEnabled() const { return enableOutline; }

        /// The colour of the fan's centre and of every point without its own fill colour.
        void setFillColor(const Color& color) { fillColor = color; }
        Color getFillColor() const { return fillColor; }

        /// The outline colour of every point without its own.
        void setOutlineColor(const Color& color) { outlineColor = color; }
        Color getOutlineColor() const { return outlineColor; }

        void setPointFillColor(int index, const Color& color) { pointFillColors[index] = color; }
        void setPointOutlineColor(int index, const Color& color) { pointOutlineColors[index] = color; }

        /// The point's own colour, else the shape-wide one.
        Color getPointFillColor(int index) const;
        Color getPointOutlineColor(int index) const;

        void clearPointFillColors() { pointFillColors.clear(); }
        void clearPointOutlineColors() { pointOutlineColors.clear(); }

        // Placement: the graphic's, on this drawable's own transform; no event for the
        // scale or a move.

        sf::Transformable& getTransformable() override { return *this; }
        const sf::Transformable& getTransformable() const override { return *this; }
        using Graphic::getPosition;
        using Graphic::move;
        using Graphic::setPosition;
        using Graphic::setScale;
        using sf::Transformable::getPosition;
        using sf::Transformable::setPosition;

        /// The polygon of the points, in local coordinates; null without points.
        BoundingShape getBoundingRectangle() const override;

        void onFrameUpdate() override {}
        void onInit() override {}
        using Graphic::update;

        /// Writes the whole "Shape" block.
        void writeBody(std::ostream& stream) override;

        /// Reads a "Shape" block body, the stream standing after its "{".
        void readBody(std::istream& stream) override;

        /// Runs the frame update on every call, then, when visible, draws the fan and the
        /// outline with the graphic's blend mode.
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

        /// The vertices that draw sends, in local coordinates (before the shape's
        /// transform): the fan (the local origin, every point, the first point again) and
        /// the outline strip (every point, closed back to the first). Empty without points.
        /// Batched drawing builds the same vertices.
        void makeFan(std::vector<sf::Vertex>& vertices) const;
        void makeOutline(std::vector<sf::Vertex>& vertices) const;

    private:
        /// Fills the points from a geometry shape by its kind.
        void setPointsFrom(const mivop::GeomShape<float>& geometry);

        /// Appends the points of the circle procedure.
        void addCirclePoints(float radius);

        /// Appends the four points of the segment as a quad one unit thick.
        void addLinePoints(float x1, float y1, float x2, float y2);

        bool enableFill;
        bool enableOutline;
        std::vector<sf::Vector2f> points;
        std::map<int, Color> pointFillColors;
        std::map<int, Color> pointOutlineColors;
        Color fillColor;
        Color outlineColor;

        /// The vertices of the last draw, kept so that drawing allocates no new buffer
        /// every frame.
        mutable std::vector<sf::Vertex> drawVertices;
    };

    /// Reads the body of a "Shape" block up to its "}".
    void readShapeBody(std::istream& stream, Shape& shape);

    /// Writes a whole "Shape" block.
    void writeShapeBody(std::ostream& stream, const Shape& shape);
}

#endif
