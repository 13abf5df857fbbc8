/*
 * Exercises a drawable shape from four sides: the points its factory functions and geometry
 * constructors produce, its per-point colours and copying, the pixels it draws, and the text block
 * it writes and reads. A shape carries two fill colours, the library's own, reached through
 * sf::Shape, and the one used for drawing, so the tests qualify the call when they mean the first.
 * Drawing tests need a display and inspect a small rendered image. The text tests write a block,
 * read it back or parse one typed by hand, and compare the results.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Core/SFMLManager.h"
#include "Geometry/Circle.h"
#include "Geometry/Convex.h"
#include <SFML/Graphics/RectangleShape.hpp>
#include "Graphics/DrawingSupport.h"
#include "Graphics/Shape.h"
#include "support/CaptureReports.h"
#include "support/Display.h"
#include "support/ScriptBlocks.h"
#include "utils/ScriptFactory.h"

using mivom::Color;
using mivom::Shape;
using testing_support::bodyOf;

namespace
{
    const Color red(255, 0, 0, 255);
    const Color blue(0, 0, 255, 255);
    const Color white(255, 255, 255, 255);

    // Kills the script factory after each test because the round trip registers a prototype in it,
    // which would otherwise still be there for the tests that follow. Shapes made by the create
    // functions and by clone are deleted by the tests themselves.
    class ShapeTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            tools::ScriptFactory::kill();
            mivom::SFMLManager::kill();
        }
    };

    void expectPoint(const Shape& shape, std::size_t index, float x, float y)
    {
        EXPECT_NEAR(shape.getPoint(index).x, x, 1e-4f) << "point " << index;
        EXPECT_NEAR(shape.getPoint(index).y, y, 1e-4f) << "point " << index;
    }

    // The counter sits outside the fixture because the callback is a plain function with no object
    // to count in. Its value outlives a test, so a test that uses it sets it to 0 first.
    int drawCalls = 0;
    void countDraw(mivom::Graphic*)
    {
        ++drawCalls;
    }

}

TEST_F(ShapeTest, LineIsAQuadOneUnitThickAroundTheSegment)
{
    // Each end is pushed half a unit to both sides of the segment. Points 0 and 1 run along one
    // side and 2 and 3 return along the other, so the order goes round the quad without crossing.
    Shape* line = Shape::createLine(0.f, 0.f, 10.f, 0.f);
    ASSERT_EQ(line->getPointCount(), 4u);
    expectPoint(*line, 0, 0.f, -0.5f);
    expectPoint(*line, 1, 10.f, -0.5f);
    expectPoint(*line, 2, 10.f, 0.5f);
    expectPoint(*line, 3, 0.f, 0.5f);
    // The end points are stored in the points themselves, so the transform stays at the origin;
    // moving it as well would shift the line twice.
    EXPECT_EQ(line->sf::Transformable::getPosition(), sf::Vector2f(0.f, 0.f));
    delete line;

    // Thickness and colour are accepted and not applied; a point-like segment stays a point.
    Shape* dot = Shape::createLine(3.f, 4.f, 3.f, 4.f, 7.f, red);
    // A segment of no length has no direction to build a normal from. The four corners must fall
    // together on (3, 4); a division by the zero length would give NaN and fail here.
    for (std::size_t i = 0; i < 4; ++i)
        expectPoint(*dot, i, 3.f, 4.f);
    EXPECT_EQ(dot->getFillColor(), white);
    delete dot;
}

TEST_F(ShapeTest, CircleHas41PointsAroundTheLocalOriginAndIsMovedToItsCentre)
{
    Shape* circle = Shape::createCircle(5.f, 5.f, 10.f, red, true);
    ASSERT_EQ(circle->getPointCount(), 41u);
    for (std::size_t i = 0; i < 41; ++i)
    {
        const sf::Vector2f p = circle->getPoint(i);
        // Squared distances are compared, which avoids a root: radius 10 gives 100, and the
        // tolerance of 0.5 allows about 0.025 in the distance itself.
        EXPECT_NEAR(p.x * p.x + p.y * p.y, 100.f, 0.5f) << "point " << i;
    }
    EXPECT_EQ(circle->sf::Transformable::getPosition(), sf::Vector2f(5.f, 5.f));
    EXPECT_TRUE(circle->isFillEnabled());
    // The colour goes to the library shape's own setting; the drawing colour stays white.
    EXPECT_EQ(circle->sf::Shape::getFillColor(), sf::Color(red));
    EXPECT_EQ(circle->getFillColor(), white);
    delete circle;

    // The cast picks the overload that takes a colour pointer. With null, the library colour keeps
    // its white default.
    Shape* hollow = Shape::createCircle(0.f, 0.f, 3.f, static_cast<const sf::Color*>(nullptr), false);
    EXPECT_FALSE(hollow->isFillEnabled());
    EXPECT_EQ(hollow->sf::Shape::getFillColor(), sf::Color::White);
    delete hollow;
}

TEST_F(ShapeTest, GeometryShapesGiveTheirPointsAndCentre)
{
    mivop::Circle<float> dot(mivop::Point<float>(7.f, 8.f), 0.f);
    Shape fromCircle(dot);
    ASSERT_EQ(fromCircle.getPointCount(), 41u);
    // Point 40 is the last of the 41. Its squared distance of 4 shows the radius of 2 that stands
    // in for 0.
    EXPECT_NEAR(fromCircle.getPoint(40).x * fromCircle.getPoint(40).x + fromCircle.getPoint(40).y * fromCircle.getPoint(40).y,
                4.f, 0.05f)
        << "a radius of 0 is drawn as 2";
    EXPECT_EQ(fromCircle.sf::Transformable::getPosition(), sf::Vector2f(7.f, 8.f));

    // A convex of two points has no area, so it becomes a quad one unit thick like a line. The
    // segment runs along y, so the half-unit offsets go along x: 0.5 on the way out, -0.5 on the
    // way back.
    mivop::Convex<float> segment(std::vector<mivop::Point<float>>{{0.f, 0.f}, {0.f, 6.f}});
    // The centre becomes the position of the shape and does not move the points, which stay as
    // they were given.
    segment.setCenter(1.f, 2.f);
    Shape fromSegment(segment);
    ASSERT_EQ(fromSegment.getPointCount(), 4u);
    expectPoint(fromSegment, 0, 0.5f, 0.f);
    expectPoint(fromSegment, 2, -0.5f, 6.f);
    EXPECT_EQ(fromSegment.sf::Transformable::getPosition(), sf::Vector2f(1.f, 2.f));

    mivop::Convex<float> triangle(std::vector<mivop::Point<float>>{{0.f, 0.f}, {4.f, 0.f}, {0.f, 3.f}});
    // Through the base reference the constructor must find out at run time that it has a convex,
    // and still take over its three points.
    const mivop::GeomShape<float>& asBase = triangle;
    Shape fromTriangle(asBase);
    ASSERT_EQ(fromTriangle.getPointCount(), 3u);
    expectPoint(fromTriangle, 1, 4.f, 0.f);

    // A null geometry is accepted and gives a shape without points; the cast selects the pointer
    // overload.
    Shape fromNothing(static_cast<const mivop::GeomShape<float>*>(nullptr));
    EXPECT_EQ(fromNothing.getPointCount(), 0u);
}

TEST_F(ShapeTest, PointsAndColoursFollowTheirIndexes)
{
    Shape shape;
    shape.addPoint(0.f, 0.f);
    shape.addPoint(4.f, 0.f, red);
    EXPECT_EQ(shape.getPointFillColor(1), red);
    EXPECT_EQ(shape.getPointFillColor(0), white) << "a point without its own colour takes the shape's";
    shape.setOutlineColor(blue);
    // A point colour may be set for an index that has no point yet: there are two points here, and
    // the colour for index 9 is kept. The position setter below differs and ignores such an index.
    shape.setPointOutlineColor(9, red);
    EXPECT_EQ(shape.getPointOutlineColor(0), blue);
    EXPECT_EQ(shape.getPointOutlineColor(9), red);

    shape.setPoint(5, 1.f, 1.f);
    // Reading a point out of range is allowed and gives (0, 0).
    expectPoint(shape, 5, 0.f, 0.f);
    EXPECT_EQ(shape.getPointCount(), 2u) << "an index out of range changes nothing";

    // Switching the outline off shows as a thickness of 0, and switching it on again brings back
    // 1, so the thickness and the flag have to be changed together.
    shape.setOutlineEnabled(false);
    EXPECT_FALSE(shape.isOutlineEnabled());
    EXPECT_EQ(shape.getOutlineThickness(), 0.f);
    shape.setOutlineEnabled(true);
    EXPECT_EQ(shape.getOutlineThickness(), 1.f);

    ASSERT_NE(shape.getBoundingRectangle().get(), nullptr);
    // The rectangle is described by two points, not four corners. A shape without points has none,
    // so callers must check for null.
    EXPECT_EQ(shape.getBoundingRectangle()->getPointCount(), 2);
    EXPECT_EQ(Shape().getBoundingRectangle().get(), nullptr);
}

TEST_F(ShapeTest, CopyKeepsPointsAndColoursButTakesNewGraphicSettings)
{
    Shape* box = Shape::createBox(1.f, 2.f, 10.f, 10.f, red, blue, false);
    // Blend mode and depth are moved off their defaults first; otherwise the checks on the copy
    // could not tell a reset from a value carried over.
    box->setBlendMode(mivom::BlendAdd);
    box->setDepth(4);
    Shape* copy = box->clone();
    EXPECT_EQ(copy->getPointCount(), 4u);
    EXPECT_EQ(copy->getFillColor(), red);
    EXPECT_EQ(copy->getOutlineColor(), blue);
    EXPECT_FALSE(copy->isFillEnabled());
    EXPECT_EQ(copy->sf::Transformable::getPosition(), sf::Vector2f(1.f, 2.f));
    EXPECT_EQ(copy->getBlendMode(), mivom::BlendAlpha);
    EXPECT_EQ(copy->getDepth(), 0);
    EXPECT_NE(copy->getId(), box->getId());
    delete copy;
    delete box;
}

TEST_F(ShapeTest, FilledBoxDrawsItsFanAndOutlineInTheirColours)
{
    REQUIRE_DISPLAY();
    Shape* box = Shape::createBox(4.f, 4.f, 10.f, 10.f, red, blue, true);
    const sf::Image shot = drawing::render(20, 20, [&](sf::RenderTexture& target) { target.draw(*box); });
    // The box covers pixels 4 to 13 in both directions. The centre and a pixel near the lower left
    // corner are both tested, so a fan that lacks a triangle there is noticed; the two black
    // pixels lie outside.
    EXPECT_TRUE(drawing::pixelIs(shot, 9, 9, sf::Color::Red));
    EXPECT_TRUE(drawing::pixelIs(shot, 5, 12, sf::Color::Red));
    EXPECT_TRUE(drawing::pixelIs(shot, 1, 1, sf::Color::Black));
    EXPECT_TRUE(drawing::pixelIs(shot, 17, 9, sf::Color::Black));
    // The outline runs along the box's edges in blue.
    EXPECT_GT(drawing::countLit(shot, 4, 4, 10, 1), 0);
    // The top edge lies on the border between rows 3 and 4, and either row may receive it. Each
    // column counts once, and 8 of 10 are enough, which leaves room for the corners.
    int blueOnTop = 0;
    for (unsigned x = 4; x < 14; ++x)
        blueOnTop += drawing::near(shot.getPixel(x, 3), sf::Color::Blue) || drawing::near(shot.getPixel(x, 4), sf::Color::Blue) ? 1 : 0;
    EXPECT_GE(blueOnTop, 8);
    delete box;
}

TEST_F(ShapeTest, OutlinedBoxWithoutFillLeavesItsInsideEmpty)
{
    REQUIRE_DISPLAY();
    Shape* box = Shape::createBox(4.f, 4.f, 10.f, 10.f, red, blue, false);
    const sf::Image shot = drawing::render(20, 20, [&](sf::RenderTexture& target) { target.draw(*box); });
    // The 6 by 6 area starts two pixels inside the box, clear of the outline, so a lit pixel there
    // could only come from a fill.
    EXPECT_EQ(drawing::countLit(shot, 6, 6, 6, 6), 0);
    // A line on a pixel edge lands on one of the two columns beside it.
    int blueOnLeft = 0;
    for (unsigned y = 5; y < 13; ++y)
        blueOnLeft += drawing::near(shot.getPixel(3, y), sf::Color::Blue) || drawing::near(shot.getPixel(4, y), sf::Color::Blue) ? 1 : 0;
    EXPECT_GE(blueOnLeft, 7);
    EXPECT_EQ(drawing::countLit(shot, 15, 0, 5, 20), 0);
    delete box;
}

TEST_F(ShapeTest, PointColourShowsAtItsVertexAndBlendModeApplies)
{
    REQUIRE_DISPLAY();
    Shape triangle;
    triangle.addPoint(0.f, 0.f, Color(0, 255, 0, 255));
    triangle.addPoint(16.f, 0.f, Color(0, 255, 0, 255));
    triangle.addPoint(16.f, 16.f, Color(0, 255, 0, 255));
    triangle.addPoint(0.f, 16.f, Color(0, 255, 0, 255));
    triangle.setFillColor(Color(0, 255, 0, 255));
    triangle.setOutlineEnabled(false);
    triangle.setBlendMode(mivom::BlendAdd);
    const sf::Image shot = drawing::render(16, 16, [&](sf::RenderTexture& target) {
        sf::RectangleShape under(sf::Vector2f(16.f, 16.f));
        // Adding green (0, 255, 0) to this red gives (200, 255, 0). Normal alpha blending with an
        // opaque green would hide the red, so the pixel tells the two modes apart.
        under.setFillColor(sf::Color(200, 0, 0));
        target.draw(under);
        target.draw(triangle);
    });
    EXPECT_TRUE(drawing::pixelIs(shot, 8, 8, sf::Color(200, 255, 0)));
}

TEST_F(ShapeTest, DrawingRunsTheFrameUpdateEvenWhenNothingIsShown)
{
    REQUIRE_DISPLAY();
    drawCalls = 0;
    Shape empty;
    // One shape has no points and the other is invisible. Both must still run their callback once
    // when drawn, hence 2 calls and no lit pixel; returning early before the callback would stop
    // updates of hidden shapes.
    empty.setFrameUpdateCallback(&countDraw);
    Shape* hidden = Shape::createBox(0.f, 0.f, 8.f, 8.f, red, red, true);
    hidden->setVisible(false);
    hidden->setFrameUpdateCallback(&countDraw);
    const sf::Image shot = drawing::render(8, 8, [&](sf::RenderTexture& target) {
        target.draw(empty);
        target.draw(*hidden);
    });
    EXPECT_EQ(drawCalls, 2);
    EXPECT_EQ(drawing::countLit(shot, 0, 0, 8, 8), 0);
    delete hidden;
}

TEST_F(ShapeTest, BlockReadsBackWhatItsWriterWrote)
{
    Shape* shape = Shape::createBox(0.f, 0.f, 6.f, 3.f, red, blue, false);
    // The settings from here on differ from a new shape's defaults, so an entry that the writer or
    // reader drops shows up as a default in the checks below.
    shape->sf::Shape::setFillColor(sf::Color(10, 20, 30, 40));
    shape->setOutlineEnabled(false);
    shape->setPositionProperty(mivop::Vector2<float>(5.f, 7.f));
    shape->sf::Transformable::setScale(2.f, 0.5f);
    shape->setRotation(30.f);
    shape->setBlendMode(mivom::BlendMultiply);
    std::ostringstream written;
    shape->writeBody(written);

    // Read as the factory reads it: the prototype cloned, the body read after its "{".
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    // The prototype must be registered before the block is read, because the factory makes the
    // object by cloning what is stored under the type name.
    factory->getTypePrototypes().registerPrototype("Shape", new Shape(), true);
    std::istringstream input(written.str());
    tools::Scriptable* object = testing_support::readObject(input);
    Shape* read = dynamic_cast<Shape*>(object);
    ASSERT_NE(read, nullptr);

    // The id comes from the text. This replaces the fresh one that cloning the prototype gives.
    EXPECT_EQ(read->getId(), shape->getId());
    ASSERT_EQ(read->getPointCount(), 4u);
    expectPoint(*read, 2, 6.f, 3.f);
    EXPECT_FALSE(read->isFillEnabled());
    EXPECT_FALSE(read->isOutlineEnabled());
    EXPECT_EQ(read->sf::Shape::getFillColor(), sf::Color(10, 20, 30, 40));
    EXPECT_EQ(read->getOutlineColor(), blue);
    EXPECT_EQ(read->getPositionProperty(), mivop::Vector2<float>(5.f, 7.f));
    EXPECT_EQ(read->sf::Transformable::getPosition(), sf::Vector2f(5.f, 7.f));
    EXPECT_EQ(read->getScale(), sf::Vector2f(2.f, 0.5f));
    EXPECT_EQ(read->getRotation(), 30.f);
    EXPECT_EQ(read->getBlendMode(), mivom::BlendMultiply);

    std::ostringstream again;
    // Writing the read shape again and comparing the whole text also covers entries that have no
    // check of their own above.
    read->writeBody(again);
    EXPECT_EQ(again.str(), written.str());
    delete read;
    delete shape;
}

TEST_F(ShapeTest, WriterLaysTheBlockOutWithTabs)
{
    Shape shape;
    shape.addPoint(1.f, 2.f);
    // A fixed id keeps the expected text the same on every run; ids otherwise differ from shape to
    // shape.
    shape.setId(77, false);
    std::ostringstream written;
    shape.writeBody(written);
    // The text is compared character by character, including the space after the point's opening
    // brace and the id and transform lines that have no tabs. A change in the writer's layout must
    // be made here as well.
    EXPECT_EQ(written.str(), "\t\t\tShape\n"
                             "\t\t\t{\n"
                             "id 77\n"
                             "\t\t\t\tGraphicPoint 0\n"
                             "\t\t\t\t{ \n"
                             "\t\t\t\t\tposition { x 1 y 2 }\n"
                             "\t\t\t\t\tcolor { r 255 g 255 b 255 a 255 }\n"
                             "\t\t\t\t\toutlineColor { r 255 g 255 b 255 a 255 }\n"
                             "\t\t\t\t}\n"
                             "\t\t\t\tenableFill 1\n"
                             "\t\t\t\tenableOutline 1\n"
                             "position { x 0 y 0 }\n"
                             "scale { x 1 y 1 }\n"
                             "origin { x 0 y 0 }\n"
                             "rotation 0\n"
                             "blendMode Alpha\n"
                             "\t\t\t}\n");
}

TEST_F(ShapeTest, HandTypedBlockReadsPointsInBlockOrderAndReportsAMissingBrace)
{
    // The numbers after GraphicPoint do not choose an index: 7 becomes point 0 and 3 becomes point
    // 1. The entry with 2 has no brace, so it is reported and adds no point, and reading goes on
    // after it. The empty block for 3 still adds a point, at (0, 0).
    const std::string block = "Shape\n{\n"
                              "  thickness 2.5\n"
                              "  GraphicPoint 7\n  {\n    position { x 3 y 4 }\n    label ignored\n  }\n"
                              "  GraphicPoint 2 oops\n"
                              "  GraphicPoint 3\n  {\n  }\n"
                              "  enableFill 0\n"
                              "  blendMode Add\n"
                              "  tag hello\n"
                              "}\n";
    // Capturing has to start before the body is read, or the message would be missed. The exact
    // match also shows that the unknown words "label" and "tag" are not reported as errors.
    testing_support::CaptureReports reports;
    std::istringstream input = bodyOf(block);
    Shape shape;
    mivom::readShapeBody(input, shape);
    EXPECT_EQ(reports.str(), "Error while loading Shape : invalid syntax near GraphicPoint, '{' missing\n");
    ASSERT_EQ(shape.getPointCount(), 2u);
    expectPoint(shape, 0, 3.f, 4.f);
    expectPoint(shape, 1, 0.f, 0.f);
    EXPECT_EQ(shape.getOutlineThickness(), 2.5f);
    EXPECT_FALSE(shape.isFillEnabled());
    EXPECT_EQ(shape.getBlendMode(), mivom::BlendAdd);
    // An unknown word at shape level is kept with its value under its own name.
    EXPECT_EQ(shape.getUnknownValues().at("tag"), "hello");
    std::string rest;
    EXPECT_FALSE(input >> rest) << "the reader stops at the block's closing brace";
}
