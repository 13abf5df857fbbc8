/*
 * Tests the border option of a GUI element: image pieces around the frame, dashed, dotted, plain
 * and double lines, and when the drawables are rebuilt. The fixture puts a text box of a given
 * pixel size on a sheet and attaches a border to it. Drawing is what builds the border's
 * drawables, so tests call drawInto first and inspect getDrawables() afterwards. The last test
 * renders the sheet into an image and checks pixels instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>

#include "GUI/Border.h"
#include "GUI/GUISheet.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Textbox.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "support/Display.h"

using mivom::Border;
using mivop::Vector2;

namespace
{
    /// One element on the sheet, of the size given in pixels, carrying the border.
    class BorderTest : public testing_support::SheetTest
    {
    protected:
        void SetUp() override
        {
            SheetTest::SetUp();
            // A skip in the base SetUp returns from that function alone, so it has to be checked
            // here before the images are added.
            if (IsSkipped())
                return;
            // The images are 16 x 16 while the piece test uses a thickness of 32, so a piece drawn
            // at its image's own size would be noticed.
            testing_support::addSolidImage("corner.png", 16, 16, sf::Color::Red);
            testing_support::addSolidImage("edge.png", 16, 16, sf::Color::Green);
        }

        // Has to run before drawInto, which dereferences `element`. The sheet receives the element
        // through addChild, and a later call makes a new element and points `element` at it.
        Border* frame(float width, float height)
        {
            element = new mivom::Textbox("framed", 0, Vector2<float>(of(width), of(height)), Vector2<float>());
            sheet->addChild(element);
            return element->addOption<Border>();
        }

        void drawInto(sf::RenderTarget& target, Border& border) { border.draw(target, *element, sf::RenderStates()); }
        mivom::Textbox* element = nullptr;
        // For tests that look at the drawables a draw call builds and not at pixels.
        testing_support::NullTarget nowhere;
    };

    /// Where a drawn piece's centre lands and how big it is, in the element's coordinates.
    struct Placed
    {
        sf::Vector2f centre;
        sf::Vector2f size;
    };

    // Expects a Sprite. The image rectangle is sent through the sprite's transform and the
    // bounding box is measured, so the result does not depend on the sprite's origin. A quarter
    // turn swaps the width and height of the box.
    Placed placed(const sf::Drawable* drawable)
    {
        const mivom::Sprite* sprite = dynamic_cast<const mivom::Sprite*>(drawable);
        const sf::FloatRect local(0.f, 0.f, static_cast<float>(sprite->getTextureRect().width),
                                  static_cast<float>(sprite->getTextureRect().height));
        const sf::FloatRect box = sprite->getTransform().transformRect(local);
        return Placed{sf::Vector2f(box.left + box.width / 2.f, box.top + box.height / 2.f), sf::Vector2f(box.width, box.height)};
    }
}

TEST_F(BorderTest, EdgeAndCornerImagesGoRoundClockwise)
{
    Border border;
    // One call fills all four sides, starting at the given one and adding 90 degrees for each step
    // clockwise; setCornerImage does the same for the corners.
    border.setEdgeImage("edge.png", Border::Top, 0.f);
    border.setCornerImage("corner.png", Border::TopLeft, 0.f);
    const std::vector<std::pair<int, float>> expected = {
        {Border::TopLeft, 0.f},   {Border::Top, 0.f},          {Border::TopRight, 90.f}, {Border::Right, 90.f},
        {Border::BottomRight, 180.f}, {Border::Bottom, 180.f}, {Border::BottomLeft, 270.f}, {Border::Left, 270.f},
    };
    std::vector<std::pair<int, float>> stored;
    for (const auto& piece : border.getPieces())
        stored.emplace_back(piece.first, piece.second.rotation);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(border.getPieceImage(Border::Left), "edge.png");

    Border fromRight;
    // Starting at the left with 10 degrees, the next side clockwise is the top, which gets 10 + 90
    // = 100.
    fromRight.setEdgeImage("edge.png", Border::Left, 10.f);
    EXPECT_EQ(fromRight.getPieces().at(Border::Top).rotation, 100.f) << "after the left edge comes the top";
    fromRight.removePiece(Border::Top);
    // Removing a piece that is already gone has no effect, so three sides are left.
    fromRight.removePiece(Border::Top);
    EXPECT_EQ(fromRight.getPieces().size(), 3u);
    EXPECT_EQ(fromRight.getPieceImage(Border::Top), "");
    EXPECT_EQ(fromRight.getPieces().size(), 4u) << "asking makes an empty piece";
}

TEST_F(BorderTest, PiecesAreCentredOnTheCornersAndSidesPushedOutByHalfTheThickness)
{
    // Thickness 32 on a 400 x 100 element.
    Border* border = frame(400.f, 100.f);
    border->setThickness(32);
    border->setCornerImage("corner.png", Border::TopLeft, 0.f);
    border->setEdgeImage("edge.png", Border::Top, 0.f);
    // No image of this name was added. The piece is stored all the same and dropped when the
    // drawables are built.
    border->setPiece("missing.png", 0, 0.f);
    drawInto(nowhere, *border);

    const struct
    {
        // Half the thickness is 16. The top-left corner is centred at (0 - 16, 0 - 16), the right
        // side at (400 + 16, 100 / 2) = (416, 50). Sides stretch along the full edge, corners are
        // 32 x 32. The list runs clockwise from the top-left corner, like the drawables.
        float x, y, width, height;
    } expected[] = {
        {-16.f, -16.f, 32.f, 32.f},  {200.f, -16.f, 400.f, 32.f}, {416.f, -16.f, 32.f, 32.f},
        {416.f, 50.f, 32.f, 100.f},  {416.f, 116.f, 32.f, 32.f},  {200.f, 116.f, 400.f, 32.f},
        {-16.f, 116.f, 32.f, 32.f},  {-16.f, 50.f, 32.f, 100.f},
    };
    const std::vector<sf::Drawable*>& pieces = border->getDrawables();
    ASSERT_EQ(pieces.size(), 8u) << "the piece without an image is left out";
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const Placed p = placed(pieces[i]);
        EXPECT_NEAR(p.centre.x, expected[i].x, 0.01f) << "piece " << i;
        EXPECT_NEAR(p.centre.y, expected[i].y, 0.01f) << "piece " << i;
        EXPECT_NEAR(p.size.x, expected[i].width, 0.01f) << "piece " << i;
        EXPECT_NEAR(p.size.y, expected[i].height, 0.01f) << "piece " << i;
        EXPECT_FALSE(std::isnan(p.size.x)) << "piece " << i;
    }

    // Once a border has a piece it draws pieces and not its line style, even if no piece can be
    // shown. The result is then empty and not a plain outline.
    Border empty;
    empty.setPiece("missing.png", Border::Top, 0.f);
    drawInto(nowhere, empty);
    EXPECT_TRUE(empty.getDrawables().empty()) << "pieces ignore the style, missing ones are skipped";
}

TEST_F(BorderTest, DashesAndDotsStepSixPixelsFromTheCentredStart)
{
    struct Case
    {
        int style;
        float width, height;
        // The x positions of the marks along the top edge, from left to right.
        std::vector<float> tops;
    };
    // q = ((width - 12) % 4) / 2, the marks running from -q to before width + q: 0 for 100,
    // 1 for 102, and -1 for 9, whose remainder keeps the sign of -3.
    const Case cases[] = {
        {Border::Dashes, 100.f, 24.f, {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96}},
        {Border::Dots, 102.f, 24.f, {-1, 5, 11, 17, 23, 29, 35, 41, 47, 53, 59, 65, 71, 77, 83, 89, 95, 101}},
        {Border::Dashes, 9.f, 24.f, {1.f, 7.f}},
    };
    for (const Case& c : cases)
    {
        Border* border = frame(c.width, c.height);
        border->setStyle(c.style);
        border->setColor(mivom::Color(9, 8, 7, 255));
        drawInto(nowhere, *border);
        std::vector<float> tops;
        const std::vector<sf::Drawable*>& marks = border->getDrawables();
        // Top and bottom marks alternate, so the even indices below twice the expected count are
        // the top ones. Marks for the left and right sides come later and are checked for colour
        // alone.
        for (std::size_t i = 0; i < marks.size(); ++i)
        {
            const mivom::Shape* shape = dynamic_cast<const mivom::Shape*>(marks[i]);
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->getFillColor(), sf::Color(9, 8, 7)) << "in the border's colour";
            // Along the top and bottom first, two marks a step, the top one first.
            if (i < 2 * c.tops.size() && i % 2 == 0)
                tops.push_back(shape->getPosition().x);
        }
        EXPECT_EQ(tops, c.tops) << c.width;
        // Takes the element off the sheet before the next case adds its own; `border` and `marks`
        // are not used after this.
        sheet->clearChildren();
    }
}

TEST_F(BorderTest, BuiltOnceAndAgainOnlyAfterAChange)
{
    Border* border = frame(100.f, 50.f);
    border->setStyle(Border::Dashes);
    drawInto(nowhere, *border);
    // Copies the pointers, not the objects, so equality below means that the second draw kept the
    // very same drawables.
    const std::vector<sf::Drawable*> first = border->getDrawables();
    drawInto(nowhere, *border);
    EXPECT_EQ(border->getDrawables(), first) << "a frame without change makes nothing";

    border->setStyle(Border::Plain);
    drawInto(nowhere, *border);
    EXPECT_EQ(border->getDrawables().size(), 1u);
    border->setStyle(Border::Double);
    drawInto(nowhere, *border);
    EXPECT_EQ(border->getDrawables().size(), 2u);

    const std::vector<sf::Drawable*> beforeResize = border->getDrawables();
    // The border itself is not touched here: it has to notice the element's new size when it is
    // next drawn.
    element->setRelativeSize(Vector2<float>(of(200.f), of(50.f)));
    drawInto(nowhere, *border);
    const mivom::Shape* outline = dynamic_cast<const mivom::Shape*>(border->getDrawables().back());
    ASSERT_NE(outline, nullptr);
    // Point 1 of the outline lies on the right-hand side, so its x equals the element's width.
    EXPECT_FLOAT_EQ(outline->getPoint(1).x, 200.f) << "follows the element's new size";
}

TEST_F(BorderTest, DrawsIntoTheTargetItIsGiven)
{
    Border* border = frame(40.f, 20.f);
    border->setColor(mivom::Color(255, 0, 255, 255));
    element->setRelativePosition(Vector2<float>(of(10.f), of(10.f)));
    // The element covers (10, 10) to (50, 30), so (30, 10) is the middle of its top line and (30,
    // 20) its centre. No style is set, which shows that the default one draws an outline.
    const sf::Image shot = drawing::render(64, 64, [&](sf::RenderTexture& target) { target.draw(*sheet); });
    EXPECT_TRUE(drawing::pixelIs(shot, 30, 10, sf::Color(255, 0, 255))) << "the top line";
    EXPECT_TRUE(drawing::pixelIs(shot, 30, 20, sf::Color::Black)) << "nothing inside";
}
