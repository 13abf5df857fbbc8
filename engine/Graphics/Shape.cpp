/*
 * Keeps an outline as a list of local points and draws it as a triangle fan around the local
 * origin, followed by a closed line strip. The points come from a geometry, from the create
 * functions or from a text block, while the placement stays in the SFML transform. Colours set for
 * single points take precedence over the shape's own fill and outline colours. The text writer and
 * reader depend on each other's order of keys, so a change to one has to be matched in the other.
 */
#include "Graphics/Shape.h"

#include <string>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "utils/Logger.h"
#include "utils/StringTools.h"
#include "utils/WordIO.h"

namespace mivom
{
    namespace
    {
        const Color white(255, 255, 255, 255);

        /// The circle procedure: 41 steps of 360/41 degrees from 0, each point appended after
        /// its step, so the points run from one step to a full turn.
        const int circlePointCount = 41;
        const float circleStep = 360.f / static_cast<float>(circlePointCount);

        // Reads one point block whose opening brace the caller has already taken. Words it does
        // not know are skipped, and the end of the stream closes the block just as "}" does. The
        // fill colour goes to the whole shape and the outline colour to the caller's variable, so
        // with several blocks the last one decides both.
        void readPointBlock(std::istream& stream, std::vector<sf::Vector2f>& points, sf::Shape& library, Color& outline)
        {
            mivop::Vector2<float> position;
            std::string word;
            while (stream >> word && word != "}")
            {
                if (word == "position")
                    stream >> position;
                else if (word == "color")
                {
                    sf::Color fill = library.getFillColor();
                    readColor(stream, fill);
                    library.setFillColor(fill);
                }
                else if (word == "outlineColor")
                    readColor(stream, outline);
            }
            points.push_back(sf::Vector2f(position.getX(), position.getY()));
        }
    }

    Shape::Shape() : enableFill(true), enableOutline(true), fillColor(white), outlineColor(white) {}

    // Takes over the SFML state only. The point list starts empty, so the new shape draws nothing
    // until points are added.
    Shape::Shape(const sf::Shape& other)
        : sf::Shape(other), enableFill(true), enableOutline(true), fillColor(white), outlineColor(white)
    {
    }

    // The Graphic base is built afresh instead of copied, so its state does not carry over. The
    // vertex buffer is left out as well, since each drawing pass refills it.
    Shape::Shape(const Shape& other)
        : sf::Shape(other),
          Graphic(),
          enableFill(other.enableFill),
          enableOutline(other.enableOutline),
          points(other.points),
          pointFillColors(other.pointFillColors),
          pointOutlineColors(other.pointOutlineColors),
          fillColor(other.fillColor),
          outlineColor(other.outlineColor)
    {
    }

    Shape::Shape(const mivop::GeomShape<float>& geometry) : Shape()
    {
        setPointsFrom(geometry);
    }

    Shape::Shape(const mivop::GeomShape<float>* geometry) : Shape()
    {
        // A null geometry gives a shape without points, which draw skips.
        if (geometry)
            setPointsFrom(*geometry);
    }

    Shape::Shape(const mivop::Circle<float>& circle) : Shape()
    {
        setPointsFrom(circle);
    }

    Shape::Shape(const mivop::Convex<float>& convex) : Shape()
    {
        setPointsFrom(convex);
    }

    Shape::~Shape() = default;

    // Appends to the points already held. They stay relative to the geometry's centre, which
    // becomes the position, so moving the shape never touches the list. A geometry that is neither
    // a circle nor convex adds no points but still sets the position.
    void Shape::setPointsFrom(const mivop::GeomShape<float>& geometry)
    {
        if (geometry.isCircle())
        {
            const float radius = geometry.getRadius();
            // With radius 0 all the points would fall on the centre and enclose nothing, so such a
            // circle is given radius 2.
            addCirclePoints(radius == 0.f ? 2.f : radius);
        }
        else if (geometry.isConvex() && geometry.getPointCount() == 2)
        {
            // Two points enclose no area, so the pair is widened into a thin quad. This case has
            // to be tested before the general convex one, which would accept it too.
            const mivop::PoundedPoint<float>& a = geometry.getPoint(0);
            const mivop::PoundedPoint<float>& b = geometry.getPoint(1);
            addLinePoints(a.x, a.y, b.x, b.y);
        }
        else if (geometry.isConvex())
        {
            for (int i = 0; i < geometry.getPointCount(); ++i)
                addPoint(geometry.getPoint(i).x, geometry.getPoint(i).y);
        }
        const mivop::PoundedPoint<float>& centre = geometry.getCenter();
        sf::Transformable::setPosition(centre.x, centre.y);
    }

    void Shape::addCirclePoints(float radius)
    {
        const mivop::Vector2<float> spoke(0.f, radius);
        float angle = 0.f;
        for (int i = 0; i < circlePointCount; ++i)
        {
            angle += circleStep;
            const mivop::Vector2<float> point = spoke.rotated(angle);
            addPoint(point.getX(), point.getY());
        }
    }

    void Shape::addLinePoints(float x1, float y1, float x2, float y2)
    {
        // Half a unit normal to either side makes the quad one unit wide. For a line from (0, 0)
        // to (10, 0) the corners lie at y = 0.5 and y = -0.5, at both ends.
        mivop::Vector2<float> normal = mivop::Vector2<float>(x2 - x1, y2 - y1).perpendicular();
        normal.normalize();
        const float nx = normal.getX() / 2.f;
        const float ny = normal.getY() / 2.f;
        addPoint(x1 + nx, y1 + ny);
        addPoint(x2 + nx, y2 + ny);
        addPoint(x2 - nx, y2 - ny);
        addPoint(x1 - nx, y1 - ny);
    }

    Shape* Shape::createLine(float x1, float y1, float x2, float y2, float, const sf::Color&)
    {
        // The end points go into the list as given and the position is not touched. The caller
        // owns the new shape.
        Shape* line = new Shape();
        line->addLinePoints(x1, y1, x2, y2);
        return line;
    }

    Shape* Shape::createCircle(float x, float y, float radius, const sf::Color& colour, bool fill)
    {
        return createCircle(x, y, radius, &colour, fill);
    }

    Shape* Shape::createCircle(float x, float y, float radius, const sf::Color* colour, bool fill)
    {
        Shape* circle = new Shape();
        // The radius is used as given, without the replacement for 0 that setPointsFrom makes. The
        // points surround the local origin and the move places them, so rotation and scale act
        // about the centre.
        circle->addCirclePoints(radius);
        circle->sf::Transformable::move(x, y);
        circle->enableFill = fill;
        if (colour)
            circle->sf::Shape::setFillColor(*colour);
        return circle;
    }

    Shape* Shape::createBox(float x, float y, float width, float height, const Color& fill, const Color& outline,
                            bool fillEnabled)
    {
        Shape* box = new Shape();
        // The local origin is the corner at (0, 0), so the box turns and scales about that corner,
        // not about its middle.
        box->addPoint(0.f, 0.f);
        box->addPoint(width, 0.f);
        box->addPoint(width, height);
        box->addPoint(0.f, height);
        box->sf::Transformable::move(x, y);
        box->enableFill = fillEnabled;
        box->fillColor = fill;
        box->outlineColor = outline;
        return box;
    }

    Shape* Shape::clone() const
    {
        return new Shape(*this);
    }

    void Shape::addPoint(float x, float y)
    {
        points.push_back(sf::Vector2f(x, y));
    }

    void Shape::addPoint(float x, float y, const Color& fill)
    {
        addPoint(x, y);
        // The colour is keyed by the index of the point just added: with three points held before,
        // the new one is number 3.
        pointFillColors[static_cast<int>(points.size()) - 1] = fill;
    }

    sf::Vector2f Shape::getPoint(std::size_t index) const
    {
        return index < points.size() ? points[index] : sf::Vector2f(0.f, 0.f);
    }

    void Shape::setPoint(std::size_t index, float x, float y)
    {
        if (index < points.size())
            points[index] = sf::Vector2f(x, y);
    }

    void Shape::setOutlineEnabled(bool on)
    {
        enableOutline = on;
        // The thickness becomes 1 or 0 whatever it was before, so a different thickness has to be
        // set after this call.
        setOutlineThickness(on ? 1.f : 0.f);
    }

    Color Shape::getPointFillColor(int index) const
    {
        // A point without an entry follows the shape's colour, including later changes to it.
        const auto found = pointFillColors.find(index);
        return found == pointFillColors.end() ? fillColor : found->second;
    }

    Color Shape::getPointOutlineColor(int index) const
    {
        const auto found = pointOutlineColors.find(index);
        return found == pointOutlineColors.end() ? outlineColor : found->second;
    }

    Graphic::BoundingShape Shape::getBoundingRectangle() const
    {
        // The polygon is built from the local points; position, rotation and scale are not applied
        // to it.
        if (points.empty())
            return BoundingShape();
        std::vector<mivop::Point<float>> list;
        list.reserve(points.size());
        for (const sf::Vector2f& point : points)
            list.push_back(mivop::Point<float>(point.x, point.y));
        return BoundingShape(new mivop::Convex<float>(list));
    }

    void Shape::draw(sf::RenderTarget& target, sf::RenderStates states) const
    {
        // Drawing is where a shape outside a layer gets its per-frame step.
        const_cast<Shape*>(this)->frameUpdate();
        // Tested after the frame step, so a hidden or empty shape still moves on in time.
        if (!visible || points.empty())
            return;

        states.blendMode = getRenderBlendMode();
        states.transform *= getTransform();

        // The target takes the vertices when drawing, so one buffer serves both passes.
        std::vector<sf::Vertex>& vertices = drawVertices;
        if (enableFill)
        {
            // The fill goes first so that the outline lies on top of it.
            makeFan(vertices);
            target.draw(vertices.data(), vertices.size(), sf::TriangleFan, states);
        }
        if (enableOutline)
        {
            makeOutline(vertices);
            target.draw(vertices.data(), vertices.size(), sf::LineStrip, states);
        }
    }

    void Shape::makeFan(std::vector<sf::Vertex>& vertices) const
    {
        vertices.clear();
        if (points.empty())
            return;
        // The fan starts at the local origin, so the fill matches the outline only if every point
        // can be seen from there. In a box the origin is a corner: two of the four triangles are
        // flat and the other two cover the box.
        vertices.push_back(sf::Vertex(sf::Vector2f(0.f, 0.f), fillColor));
        for (std::size_t i = 0; i < points.size(); ++i)
            vertices.push_back(sf::Vertex(points[i], getPointFillColor(static_cast<int>(i))));
        // Repeating the first rim point closes the fan: four points give six vertices and four
        // triangles.
        vertices.push_back(vertices[1]);
    }

    void Shape::makeOutline(std::vector<sf::Vertex>& vertices) const
    {
        vertices.clear();
        if (points.empty())
            return;
        for (std::size_t i = 0; i < points.size(); ++i)
            vertices.push_back(sf::Vertex(points[i], getPointOutlineColor(static_cast<int>(i))));
        vertices.push_back(vertices[0]);
    }

    void Shape::writeBody(std::ostream& stream)
    {
        writeShapeBody(stream, *this);
    }

    void Shape::readBody(std::istream& stream)
    {
        readShapeBody(stream, *this);
    }

    void readShapeBody(std::istream& stream, Shape& shape)
    {
        // Points are gathered here and added after the loop, behind those the shape already has.
        // The outline colour starts from the shape's own, so a block that names none keeps it.
        std::vector<sf::Vector2f> points;
        Color outline = shape.getOutlineColor();
        std::string token;
        while (stream >> token && token != "}")
        {
            if (token == "id")
            {
                // The writer puts the id first: read it here, so that the keys after it
                // still reach this reader.
                std::string value;
                stream >> value;
                shape.Identifiable::setValue("id", value);
            }
            else if (token == "thickness")
            {
                std::string value;
                stream >> value;
                float thickness = 0.f;
                tools::fromString(thickness, value, std::fixed);
                shape.setOutlineThickness(thickness);
            }
            else if (token == "GraphicPoint")
            {
                std::string word;
                // The first word is the point's number, which is dropped: the order in the text
                // decides the order of the points. The second must be the brace.
                stream >> word >> word;
                if (word != "{")
                {
                    tools::Logger::report(stderr, "Error while loading Shape : invalid syntax near %s, '{' missing\n",
                                          token.c_str());
                    // The wrong word has been consumed, so reading goes on with the one after it.
                    continue;
                }
                readPointBlock(stream, points, shape, outline);
            }
            else if (token == "enableFill")
            {
                bool on = true;
                readBool(stream, on);
                shape.setFillEnabled(on);
            }
            else if (token == "enableOutline")
            {
                bool on = true;
                readBool(stream, on);
                shape.setOutlineEnabled(on);
            }
            else
            {
                // The first key not handled above passes to readProperties together with the
                // stream, and this loop does not resume. The keys above therefore have to come
                // before any property in the text.
                shape.readProperties(stream, &shape, token);
                break;
            }
        }
        for (const sf::Vector2f& point : points)
            shape.addPoint(point.x, point.y);
        shape.setOutlineColor(outline);
    }

    void writeShapeBody(std::ostream& stream, const Shape& shape)
    {
        // The header and brace are written here, whereas readShapeBody starts behind the brace.
        stream << "\t\t\tShape\n\t\t\t{\n";
        Identifiable::writeId(stream, shape);
        for (std::size_t i = 0; i < shape.getPointCount(); ++i)
        {
            const sf::Vector2f point = shape.getPoint(i);
            stream << "\t\t\t\tGraphicPoint " << i << '\n' << "\t\t\t\t{ \n";
            stream << "\t\t\t\t\tposition " << mivop::Vector2<float>(point.x, point.y) << '\n';
            stream << "\t\t\t\t\tcolor ";
            // Each point repeats the shape-wide colours, which suits the reader, as it keeps one
            // fill and one outline colour for the whole shape.
            writeColor(stream, shape.sf::Shape::getFillColor()) << '\n';
            stream << "\t\t\t\t\toutlineColor ";
            writeColor(stream, shape.getOutlineColor()) << '\n';
            stream << "\t\t\t\t}\n";
        }
        stream << "\t\t\t\tenableFill ";
        writeBool(stream, shape.isFillEnabled()) << '\n';
        stream << "\t\t\t\tenableOutline ";
        writeBool(stream, shape.isOutlineEnabled()) << '\n';
        // Properties come last because the reader stops looking for its own keys at the first one.
        shape.writeProperties(stream, &shape);
        stream << "\t\t\t}\n";
    }
}
