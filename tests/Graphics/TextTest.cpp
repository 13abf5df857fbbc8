/*
 * Checks mivom::Text from construction and copying through drawing to its script block. The value
 * tests read getters back directly, while the drawing tests render into an image with
 * drawing::render and look at which pixels are lit. The block tests either write a Text and read
 * it back through the script factory or feed hand-typed bodies to readTextBody. The tests share no
 * Text objects, but they do share the script factory and the SFML manager, which the fixture kills
 * after each test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/View.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/DrawingSupport.h"
#include "Graphics/Text.h"
#include "World/Map.h"
#include "support/Display.h"
#include "support/ScriptBlocks.h"
#include "utils/ScriptFactory.h"

using mivom::Color;
using mivom::Text;
using mivop::Vector2;
using testing_support::bodyOf;

namespace
{
    class TextTest : public ::testing::Test
    {
    protected:
        // GoogleTest also runs this when an ASSERT has ended the test body early, so the
        // singletons are killed on that path too.
        void TearDown() override
        {
            tools::ScriptFactory::kill();
            mivom::SFMLManager::kill();
        }
    };

    /// The columns of the shot that hold lit pixels: [first, last], or (-1, -1).
    std::pair<int, int> litColumns(const sf::Image& shot)
    {
        // -1 marks that no lit column has been met. Dark gaps are not reported: lit columns 3, 4
        // and 9 give (3, 9).
        int first = -1;
        int last = -1;
        for (unsigned x = 0; x < shot.getSize().x; ++x)
            if (drawing::countLit(shot, x, 0, 1, shot.getSize().y) > 0)
            {
                if (first < 0)
                    first = static_cast<int>(x);
                last = static_cast<int>(x);
            }
        return std::make_pair(first, last);
    }
}

TEST_F(TextTest, ConstructorsFormatNumbersAndTakeTheDefaults)
{
    struct Case
    {
        Text text;
        const char* shown;
    };
    const Color green(0, 255, 0, 255);
    // Numbers are shown in their short form: 2.0f loses its decimals and 0.1f does not expose its
    // binary rounding.
    const Case cases[] = {
        {Text(), ""},
        {Text(42), "42"},
        {Text(1.5f, green), "1.5"},
        {Text(0.1f, green), "0.1"},
        {Text(2.0f, green), "2"},
        {Text(std::string("Vies restantes")), "Vies restantes"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.text.getUtf8String(), c.shown);
        // Compares addresses, so the text must point at the shared default font and not at an
        // equal copy.
        EXPECT_EQ(c.text.getFont(), &Text::getDefaultFont());
        EXPECT_EQ(c.text.getCharacterSize(), 20u);
        EXPECT_EQ(c.text.getClipRect(), nullptr);
    }
    EXPECT_EQ(Text().getFillColor(), sf::Color::White);
    EXPECT_EQ(Text(1.5f, green).getFillColor(), sf::Color::Green);
    // A fractional size is cut, not rounded: 20.9 gives 20 where rounding would give 21.
    EXPECT_EQ(Text("x", Text::getDefaultFont(), 20.9f, green).getCharacterSize(), 20u);
    EXPECT_EQ(Text(7, Text::getDefaultFont(), 31.f).getFillColor(), sf::Color::White);
    EXPECT_GT(Text::getDefaultFont().getInfo().family.size(), 0u) << "DejaVu Sans is loaded";
}

TEST_F(TextTest, StringsAreUtf8AndAppendFormatsNumbers)
{
    Text text(std::string("Écran"));
    // É takes two bytes in UTF-8, so the literal has six bytes but five characters. Reading it
    // byte by byte would give 6 here.
    EXPECT_EQ(text.getString().getSize(), 5u);
    EXPECT_EQ(text.getUtf8String(), "Écran");

    Text score(10);
    score.append(" pts");
    EXPECT_EQ(score.getUtf8String(), "10 pts");
    // append returns the text itself, so calls chain, and it puts no separator between the pieces:
    // "10 pts", "3" and "0.5" run together.
    score.append(3).append(0.5f);
    EXPECT_EQ(score.getUtf8String(), "10 pts30.5");
}

TEST_F(TextTest, PositionModesAndCopies)
{
    // Declared before the text so that it is destroyed after it; the text holds a pointer to it as
    // its parent.
    mivom::Map map;
    map.setPosition(10.f, 10.f);
    Text text(std::string("abc"));
    text.setParent(&map);
    // Mode 2 takes the parent's position off the point given: (50, 60) - (10, 10) is stored as
    // (40, 50). Reading in mode 0 adds the parent's position again.
    text.setPosition(Vector2<float>(50.f, 60.f), 2);
    EXPECT_EQ(text.getPosition(2), Vector2<float>(40.f, 50.f));
    EXPECT_EQ(text.getPosition(0), Vector2<float>(50.f, 60.f));

    // These values differ from the defaults, so the checks below show which ones the clone carries
    // over. Text, character size and local position are copied; blend mode, depth, parent and clip
    // rectangle start afresh, and the id is a new one.
    text.setBlendMode(mivom::BlendAdd);
    text.setDepth(2);
    text.setClipRect(0.f, 0.f, 5.f, 5.f);
    text.setCharacterSize(33);
    Text* copy = text.clone();
    EXPECT_EQ(copy->getUtf8String(), "abc");
    EXPECT_EQ(copy->getCharacterSize(), 33u);
    // The qualified call reads SFML's own stored position, without the modes of Text::getPosition.
    EXPECT_EQ(copy->sf::Transformable::getPosition(), sf::Vector2f(40.f, 50.f));
    EXPECT_EQ(copy->getBlendMode(), mivom::BlendAlpha);
    EXPECT_EQ(copy->getDepth(), 0);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getClipRect(), nullptr);
    EXPECT_NE(copy->getId(), text.getId());
    // The caller owns the clone. The checks above are EXPECTs, so a failing one still reaches this
    // line.
    delete copy;
}

TEST_F(TextTest, BoundingRectangleHasTheOnScreenSizeCentredOnZero)
{
    REQUIRE_DISPLAY();
    Text text(std::string("Bonjour"));
    text.sf::Transformable::setPosition(100.f, 50.f);
    // With a horizontal scale of 2, a box made from the unscaled size would be only half as wide
    // as the global bounds.
    text.sf::Transformable::setScale(2.f, 1.f);
    const sf::FloatRect bounds = text.getGlobalBounds();
    const mivom::Graphic::BoundingShape box = text.getBoundingRectangle();
    ASSERT_NE(box.get(), nullptr);
    // The box carries the size alone: its centre is zero although the text stands at (100, 50).
    EXPECT_EQ(box->getCenter().x, 0.f);
    EXPECT_EQ(box->getCenter().y, 0.f);
    EXPECT_FLOAT_EQ(box->getWidth(), bounds.width);
    EXPECT_FLOAT_EQ(box->getHeight(), bounds.height);
    // Without a real width, the two size comparisons above could pass with 0 on both sides.
    EXPECT_GT(bounds.width, 100.f);
}

TEST_F(TextTest, DrawsInTheDefaultFontAndColourEvenWhenHidden)
{
    REQUIRE_DISPLAY();
    Text text(std::string("HH"), Color(255, 0, 0, 255));
    text.sf::Transformable::setPosition(4.f, 0.f);
    // The visible flag does not stop a direct target.draw(text): the pixels counted below must
    // still be lit.
    text.setVisible(false);
    const sf::Image shot = drawing::render(64, 32, [&](sf::RenderTexture& target) { target.draw(text); });
    const sf::FloatRect bounds = text.getGlobalBounds();
    const int lit = drawing::countLit(shot, 0, 0, 64, 32);
    EXPECT_GT(lit, 20);
    EXPECT_EQ(drawing::countLit(shot, static_cast<unsigned>(bounds.left + bounds.width) + 2, 0, 64, 32), 0);
    // The vertical stroke of the first H is solid red.
    bool red = false;
    // One matching pixel is enough. Smoothed edges mix the red with the background, so the match
    // is expected inside a stroke.
    for (unsigned y = 0; y < 32; ++y)
        for (unsigned x = 0; x < 16; ++x)
            red = red || drawing::near(shot.getPixel(x, y), sf::Color::Red, 8);
    EXPECT_TRUE(red);

    // A larger character size draws taller glyphs.
    auto litRows = [](const sf::Image& image) {
        // Counts the rows holding at least one lit pixel, which for "HH" is the height of the
        // letters.
        int rows = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            rows += drawing::countLit(image, 0, y, image.getSize().x, 1) > 0 ? 1 : 0;
        return rows;
    };
    // Size 40 is twice the default 20 of the first shot, so the letters should cover about twice
    // as many rows, give or take 3 for the rounding of glyphs to whole pixels.
    Text big(std::string("HH"), Text::getDefaultFont(), 40.f, Color(255, 0, 0, 255));
    const sf::Image large = drawing::render(64, 64, [&](sf::RenderTexture& target) { target.draw(big); });
    EXPECT_NEAR(litRows(large), 2 * litRows(shot), 3);
}

TEST_F(TextTest, ClipRectangleLimitsTheGlyphsWhateverWasDrawnBefore)
{
    REQUIRE_DISPLAY();
    Text text(std::string("MMMMMMMMMM"));
    const sf::Image whole = drawing::render(200, 40, [&](sf::RenderTexture& target) { target.draw(text); });
    const std::pair<int, int> wide = litColumns(whole);
    // The unclipped text must reach well past x = 50, or the clip below would have nothing to cut
    // and its checks would prove nothing.
    ASSERT_GT(wide.second, 100);

    text.setClipRect(0.f, 0.f, 50.f, 20.f);
    const sf::Image clipped = drawing::render(200, 40, [&](sf::RenderTexture& target) {
        // Something drawn before with its own transform and blending must not move the clip.
        sf::RectangleShape before(sf::Vector2f(4.f, 4.f));
        before.setPosition(190.f, 30.f);
        before.setRotation(30.f);
        before.setScale(0.5f, 0.5f);
        target.draw(before, sf::BlendAdd);
        target.draw(text);
    });
    // The region spans columns 50 to 179 and so stops short of the shape drawn near x = 190, whose
    // pixels are lit.
    EXPECT_EQ(drawing::countLit(clipped, 50, 0, 130, 40), 0) << "nothing right of x = 50";
    EXPECT_EQ(drawing::countLit(clipped, 0, 20, 50, 20), 0) << "nothing below y = 20";
    EXPECT_GT(drawing::countLit(clipped, 0, 0, 50, 20), 20);
    // Inside the rectangle the clipped shot must equal the unclipped one exactly. ASSERT stops at
    // the first differing pixel instead of reporting up to 1000 of them.
    for (unsigned y = 0; y < 20; ++y)
        for (unsigned x = 0; x < 50; ++x)
            ASSERT_EQ(clipped.getPixel(x, y), whole.getPixel(x, y)) << x << ", " << y;

    // The rectangle is in the target's coordinates: a moved view moves it on the screen too.
    const sf::Image moved = drawing::render(200, 40, [&](sf::RenderTexture& target) {
        sf::View view = target.getDefaultView();
        // Moving the view 20 to the left shifts what it shows 20 to the right, so the clip from 0
        // to 50 lands on columns 20 to 70.
        view.move(-20.f, 0.f);
        target.setView(view);
        target.draw(text);
    });
    EXPECT_EQ(drawing::countLit(moved, 0, 0, 20, 40), 0);
    EXPECT_EQ(drawing::countLit(moved, 70, 0, 130, 40), 0);
    EXPECT_GT(drawing::countLit(moved, 20, 0, 50, 20), 20);

    text.clearClipRect();
    const sf::Image again = drawing::render(200, 40, [&](sf::RenderTexture& target) { target.draw(text); });
    EXPECT_EQ(litColumns(again), wide);
}

TEST_F(TextTest, BlockReadsBackWhatItsWriterWrote)
{
    // The underscore keeps the string one word, because the reader takes a string only up to the
    // first space.
    Text text(std::string("Écran_titre"));
    text.setCharacterSize(42);
    text.setPositionProperty(Vector2<float>(12.f, 34.f));
    text.setRotation(90.f);
    text.setBlendMode(mivom::BlendNone);
    text.sf::Transformable::setOrigin(3.f, 4.f);
    std::ostringstream written;
    text.writeBody(written);
    // Twelve characters cover the header: three tabs, "Text", a line break, three tabs and the
    // brace.
    EXPECT_EQ(written.str().substr(0, 12), "\t\t\tText\n\t\t\t{");

    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    // Registered before the read, under the type name that opens the block.
    factory->getTypePrototypes().registerPrototype("Text", new Text(), true);
    std::istringstream input(written.str());
    tools::Scriptable* object = testing_support::readObject(input);
    Text* read = dynamic_cast<Text*>(object);
    // The cast gives null both for no object and for one of another type, so this guards the
    // dereferences below.
    ASSERT_NE(read, nullptr);
    // Unlike a clone, an object read from its block keeps the id that was written.
    EXPECT_EQ(read->getId(), text.getId());
    EXPECT_EQ(read->getUtf8String(), "Écran_titre");
    EXPECT_EQ(read->getCharacterSize(), 42u);
    EXPECT_EQ(read->sf::Transformable::getPosition(), sf::Vector2f(12.f, 34.f));
    EXPECT_EQ(read->getRotation(), 90.f);
    EXPECT_EQ(read->getOrigin(), sf::Vector2f(3.f, 4.f));
    EXPECT_EQ(read->getBlendMode(), mivom::BlendNone);
    std::ostringstream again;
    read->writeBody(again);
    // Writing the object again also covers keys that have no check of their own above.
    EXPECT_EQ(again.str(), written.str());
    delete read;
}

TEST_F(TextTest, HandTypedBlockReadsOneWordStringsAndOwnKeysOnlyBeforeTheOthers)
{
    // The string takes "Hello" alone, and "World" is then read as an unknown key. From there on
    // the text's own keys are no longer recognised, so "size 30" is kept as an unknown value and
    // the size stays at the default 20.
    std::istringstream first = bodyOf("Text\n{\n  string Hello World\n  size 30\n}\n");
    Text greeting;
    mivom::readTextBody(first, greeting);
    EXPECT_EQ(greeting.getUtf8String(), "Hello");
    EXPECT_EQ(greeting.getCharacterSize(), 20u) << "after World was taken as a key, size is a key too";
    EXPECT_EQ(greeting.getUnknownValues().count("World"), 1u);
    EXPECT_EQ(greeting.getUnknownValues().at("size"), "30");

    // The first size comes before any foreign key and counts. The one after position comes too
    // late, so 12 stays and 40 is not applied.
    std::istringstream second = bodyOf("Text\n{\n  size 12\n  string Salut\n  position { x 1 y 2 }\n  size 40\n}\n");
    Text salut;
    mivom::readTextBody(second, salut);
    EXPECT_EQ(salut.getUtf8String(), "Salut");
    EXPECT_EQ(salut.getCharacterSize(), 12u);
    EXPECT_EQ(salut.getPositionProperty(), Vector2<float>(1.f, 2.f));

    std::istringstream third = bodyOf("Text\n{\n  size many\n}\n");
    Text zero;
    mivom::readTextBody(third, zero);
    // A size that is not a number gives 0, not the default of 20.
    EXPECT_EQ(zero.getCharacterSize(), 0u);
}
