/*
 * Checks the text form of a colour and the fading between two colours. Writing and reading are
 * tested as a pair, and the reader is also fed partial and malformed text over a preset colour to
 * show what it leaves alone. The fader is advanced by hand, so its results depend only on the
 * times passed in.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Graphics/Color.h"
#include "Graphics/ColorFader.h"

using mivom::Color;
using mivom::ColorFader;

namespace
{
    std::string written(const Color& colour)
    {
        std::ostringstream text;
        Color copy(colour);
        copy.writeBody(text);
        return text.str();
    }

    void expectColour(const sf::Color& actual, int r, int g, int b, int a)
    {
        EXPECT_EQ(actual.r, r);
        EXPECT_EQ(actual.g, g);
        EXPECT_EQ(actual.b, b);
        EXPECT_EQ(actual.a, a);
    }
}

TEST(ColorTest, WritesItsChannelsInOrderAndReadsThemBack)
{
    EXPECT_EQ(written(Color()), "{ r 0 g 0 b 0 a 255 }");
    const Color orange(255, 128, 7, 9);
    std::istringstream input(written(orange));
    Color read;
    read.readBody(input);
    EXPECT_EQ(read, orange);

    Color* clone = orange.clone();
    EXPECT_EQ(*clone, orange);
    delete clone;
}

TEST(ColorTest, ReaderTakesNamedChannelsAndSkipsEverythingElse)
{
    struct Case
    {
        const char* text;
        int r, g, b, a;
    };
    // Channels not named keep their preset 5, 20, 30 and 40. Unknown names are skipped, 300 wraps
    // to 300 - 256 = 44 in eight bits, and a missing closing brace still keeps what was read.
    const Case cases[] = {
        {"{ a 10 r 1 }", 1, 20, 30, 10},
        {"{ q 5 b 7 }", 5, 20, 7, 40},
        {"{ r 300 }", 44, 20, 30, 40},
        {"{ g 8", 5, 8, 30, 40},
    };
    for (const Case& c : cases)
    {
        sf::Color colour(5, 20, 30, 40);
        std::istringstream input(c.text);
        mivom::readColor(input, colour);
        SCOPED_TRACE(c.text);
        expectColour(colour, c.r, c.g, c.b, c.a);
    }
}

TEST(ColorTest, FaderMovesFromOneColourToTheOtherOverItsDuration)
{
    const Color black(0, 0, 0, 255);
    const Color white(255, 255, 255, 255);
    ColorFader fade(black, white, 2.f);
    EXPECT_EQ(fade.getCurrentColor(), black);
    fade.advance(1.f);
    expectColour(fade.getCurrentColor(), 127, 127, 127, 255);
    EXPECT_FALSE(fade.isFinished());
    fade.advance(1.f);
    EXPECT_TRUE(fade.isFinished());
    EXPECT_EQ(fade.getCurrentColor(), white);
    fade.advance(5.f);
    EXPECT_EQ(fade.getCurrentColor(), white);

    // Halfway is 127.5 in both directions, and both give 127, so fractions are cut off instead of
    // rounded.
    expectColour(mivom::interpolateColor(white, black, 0.5f), 127, 127, 127, 255);

    ColorFader instant(black, white, 0.f);
    EXPECT_TRUE(instant.isFinished());
    EXPECT_EQ(instant.getCurrentColor(), black) << "no time passed yet";
    instant.advance(0.01f);
    EXPECT_EQ(instant.getCurrentColor(), white);
}
