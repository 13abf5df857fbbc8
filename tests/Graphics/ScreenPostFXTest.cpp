#include <gtest/gtest.h>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "Graphics/DrawingSupport.h"
#include "Graphics/ScreenPostFX.h"
#include "support/Display.h"

namespace
{
    /// An effect that draws its input through a colour, as a tint shader would.
    class TintEffect : public mivom::ScreenPostFX
    {
    public:
        TintEffect(sf::Color tint, bool* destroyed) : ScreenPostFX(8, 8, 3), tint(tint), destroyed(destroyed) {}
        ~TintEffect() override { *destroyed = true; }

        void apply(sf::RenderTexture* input) override
        {
            input->display();
            sf::Sprite copy(input->getTexture());
            copy.setColor(tint);
            getRenderTexture()->clear();
            getRenderTexture()->draw(copy);
            ++calls;
        }

        sf::Color tint;
        bool* destroyed;
        int calls = 0;
    };
}

TEST(ScreenPostFXTest, ChainedEffectsEachProcessThePreviousOutput)
{
    REQUIRE_DISPLAY();
    sf::RenderTexture scene;
    ASSERT_TRUE(scene.create(8, 8));
    scene.clear(sf::Color(200, 100, 50));

    bool destroyedA = false;
    bool destroyedB = false;
    mivom::ScreenPostFX* a = new TintEffect(sf::Color(255, 0, 255), &destroyedA);
    mivom::ScreenPostFX* b = new TintEffect(sf::Color(128, 255, 255), &destroyedB);
    EXPECT_EQ(a->getUserValue(), 3);
    EXPECT_EQ(a->getRenderTexture()->getSize(), sf::Vector2u(8, 8));

    // As the game object chains them: each effect takes the output of the one before.
    sf::RenderTexture* current = &scene;
    for (mivom::ScreenPostFX* effect : {a, b})
    {
        effect->apply(current);
        current = effect->getRenderTexture();
    }
    current->display();
    const sf::Image shot = current->getTexture().copyToImage();
    EXPECT_TRUE(drawing::pixelIs(shot, 4, 4, sf::Color(100, 0, 50)));

    // Effects are deleted through their base.
    delete a;
    delete b;
    EXPECT_TRUE(destroyedA);
    EXPECT_TRUE(destroyedB);
}

TEST(ScreenPostFXTest, EffectMadeWithAValueOnlyLeavesItsImageToTheDerivedClass)
{
    // Even an uncreated render texture of the library opens an OpenGL context.
    REQUIRE_DISPLAY();
    class Blank : public mivom::ScreenPostFX
    {
    public:
        Blank() : ScreenPostFX(12) {}
        void apply(sf::RenderTexture*) override {}
    };
    Blank blank;
    EXPECT_EQ(blank.getUserValue(), 12);
    EXPECT_EQ(blank.getExtraValue(), 0);
    EXPECT_EQ(blank.getRenderTexture()->getSize(), sf::Vector2u(0, 0));
    blank.setExtraValue(5);
    EXPECT_EQ(blank.getExtraValue(), 5);
}
