/*
 * Draws the game's effects into the off-screen image and checks them by reading pixels back. SetUp
 * writes pictures and shaders whose colours encode the values the game passes in, so a pixel tells
 * which shader ran and with what numbers. Tests that draw open the window first, fix the frame
 * time, step the effect and then call pixels(). The fixed frame time makes each effect's progress
 * exact, except for the life bar, which follows the running clock and is checked against a range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "Core/SFMLManager.h"
#include "Resources/DataManager.h"
#include "game/GameEffects.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "support/Display.h"
#include "support/RunDirectory.h"

// The fade, the shield waves, the life bar, the HUD icons and the bomb's ripple, drawn into
// the engine's off-screen image of 1600 x 900 under Xvfb. The tree holds white pictures and
// shaders of the test's own that show what they were told: the ripple inverts the colours
// within 1000 px a second of the bomb, the shields paint their "TimeVague" and "Angle" with
// a mark of their own per player and level.

namespace
{
    const char* const fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const sf::Color background(40, 40, 40);

    const char* const rippleShader = R"(uniform sampler2D texture;
uniform float iGlobalTime;
uniform vec2 iRipple_Position;
uniform vec2 resolution;
void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy);
    if (distance(gl_TexCoord[0].xy * resolution, iRipple_Position) < iGlobalTime * 1000.0)
        pixel.rgb = vec3(1.0) - pixel.rgb;
    gl_FragColor = pixel;
}
)";

    /// A shield shader: red (TimeVague + 1) / 2.4, green Angle / 360, blue its mark.
    std::string shieldShader(float mark)
    {
        // Each colour channel carries one value: TimeVague from -1 to 1.4 is spread over 0 to 1,
        // and the angle over a full turn. The step term adds 0 for the times and positions used
        // here; it is there so that iGlobalTime, posX and posY take part in the result, as a GLSL
        // compiler may drop uniforms that do not.
        return "uniform sampler2D texture;\nuniform float iGlobalTime;\nuniform float posX;\nuniform float posY;\n"
               "uniform float TimeVague;\nuniform float Angle;\nvoid main()\n{\n"
               "    float a = texture2D(texture, gl_TexCoord[0].xy).a;\n"
               "    gl_FragColor = vec4((TimeVague + 1.0) / 2.4, Angle / 360.0, " +
               std::to_string(mark) + " + step(1.0e9, abs(iGlobalTime) + posX + posY), a);\n}\n";
    }

    const char* const lifeBarShader = R"(uniform sampler2D texture;
uniform float iGlobalTime;
uniform float hauteur;
void main()
{
    float a = texture2D(texture, gl_TexCoord[0].xy).a;
    gl_FragColor = vec4(hauteur, fract(iGlobalTime / 1000.0), 0.5, a);
}
)";

    // Converts a shader output of 0 to 1 into the byte read back from the image, rounded to
    // nearest: 0.25 becomes 64 and 0.75 becomes 191.
    int channel(float value)
    {
        return static_cast<int>(std::lround(value * 255.f));
    }

    class GameEffectsTest : public ::testing::Test
    {
    protected:
        // The files have to exist before a test initialises the game's parts, which load them. The
        // sizes matter to the checks: the tests derive the covered areas from 140 x 140 and 200 x
        // 150 for the shields, 60 x 360 for the bar and 64 x 64 for the fade.
        void SetUp() override
        {
            ASSERT_TRUE(tree.isEntered());
            const testing_support::GameTree& data = tree.get();
            data.writeData("Commun/Bombe.frag", rippleShader);
            data.writeData("Shields/ShieldJoueur1_A.frag", shieldShader(0.2f));
            data.writeData("Shields/ShieldJoueur2_A.frag", shieldShader(0.4f));
            data.writeData("Shields/ShieldJoueur1_C.frag", shieldShader(0.6f));
            data.writeData("Shields/ShieldJoueur2_C.frag", shieldShader(0.8f));
            data.writeData("Shields/shaderVie.frag", lifeBarShader);
            data.writeDataPng("Shields/Shield_A.png", 140, 140, sf::Color::White);
            data.writeDataPng("Shields/Shield_C.png", 200, 150, sf::Color::White);
            data.writeDataPng("Shields/BarreVie.png", 60, 360, sf::Color::White);
            data.writeDataPng("Sprites_C/fond_transition.png", 64, 64, sf::Color::White);
            data.writeDataPng("Commun/MiniVaisseau.png", 120, 100, sf::Color::Red);
            data.writeData("Commun/Bombe/infoAnimBombe.anm",
                           "Animation Bombe\n{\nloops -1\nFrame 1\n{\nbombe_0.png -1 -1 -1 100\n}\n}\n");
            data.writeDataPng("Commun/Bombe/bombe_0.png", 300, 300, sf::Color::Blue);
            data.writeData("Commun/Codec/Codec.anm", "Animation Codec\n{\nloops -1\nFrame 1\n{\ncodec_0.png -1 -1 -1 100\n}\n}\n");
            data.writeDataPng("Commun/Codec/codec_0.png", 250, 250, sf::Color::Yellow);
            std::filesystem::copy_file(fontPath, tree.data("Commun/vikingsquad.ttf"));
        }

        // The game's own parts are released first and the two engine managers last, so that the
        // next test builds new managers and reads its own tree.
        void TearDown() override
        {
            gameDeinitShared();
            gameLoadShieldShaders();
            gameDeinitEffects();
            mivom::DataManager::kill();
            mivom::SFMLManager::kill();
        }

        /// A small window with the game's off-screen image of 1600 x 900.
        void openWindow()
        {
            // Both sizes are set before the window is created. The window itself can be small,
            // because the tests read the off-screen image and never the window.
            mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
            sfml->setVideoMode(320, 180, false, 32);
            sfml->setResolution(1600, 900, 32);
            sfml->createWindow();
            frame()->clear(background);
        }

        sf::RenderTexture* frame() { return mivom::SFMLManager::getInstance()->getRenderTexture(); }

        // SFML brings a render texture's contents up to date in display(), so reading the texture
        // without it could return an earlier picture. The copy comes from the graphics card, so
        // loops fetch it once and then look up many pixels.
        sf::Image pixels()
        {
            frame()->display();
            return frame()->getTexture().copyToImage();
        }

        // Alpha is not compared.
        static void expectNear(sf::Color expected, sf::Color actual, int tolerance, const std::string& where)
        {
            EXPECT_NEAR(expected.r, actual.r, tolerance) << where;
            EXPECT_NEAR(expected.g, actual.g, tolerance) << where;
            EXPECT_NEAR(expected.b, actual.b, tolerance) << where;
        }

        testing_support::InGameTree tree;
    };

    /// The scene of the ripple test: red under the bomb, drawn before the bomb's turn.
    const sf::FloatRect redBefore(500.f, 250.f, 200.f, 100.f);

    /// Green, inside the ripple, drawn after the bomb's turn.
    const sf::FloatRect greenAfter(560.f, 290.f, 80.f, 20.f);

    // The area is in the coordinates of the target's current view, so with a moved camera it has
    // to be passed through shifted() to land on the same pixels.
    void fill(sf::RenderTarget& target, const sf::FloatRect& area, sf::Color color)
    {
        sf::RectangleShape shape(sf::Vector2f(area.width, area.height));
        shape.setPosition(area.left, area.top);
        shape.setFillColor(color);
        target.draw(shape);
    }

    /// The area seen through a camera that looks from the screen's centre by the offset.
    sf::FloatRect shifted(const sf::FloatRect& area, sf::Vector2f camera)
    {
        // Moving the scene along with the camera cancels the camera out on the screen. With the
        // camera at (37, -21) the red area is drawn at (537, 229) and still appears at (500, 250),
        // so one set of expected pixels serves all cases.
        return sf::FloatRect(area.left + camera.x, area.top + camera.y, area.width, area.height);
    }

    void bombFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            gameUpdateBomb(0);
    }

    /// How far a point lies from the edge of an area, negative outside.
    float inside(const sf::FloatRect& area, float x, float y)
    {
        // The smallest distance to the four sides, each counted as positive inwards. For the red
        // area, (510, 300) gives 10 and (490, 300) gives -10.
        return std::min(std::min(x - area.left, area.left + area.width - x), std::min(y - area.top, area.top + area.height - y));
    }
}

TEST_F(GameEffectsTest, FadeAlphaByPhase)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        float fadeIn, hold, fadeOut, frameTime;
        std::vector<int> alphas;
        std::vector<int> phases;
    };
    // The alpha is 255 times the elapsed share, cut down to a whole number: 0.25 s of 1 s gives
    // 63.75, so 63. A phase changes in the very frame that reaches its duration, which is why the
    // fourth frame shows 255 and already phase 1. Time left over is not carried on: a frame of
    // 0.02 s ends just one phase of 0.01 s.
    const Case cases[] = {
        {"fade in 1 s in frames of 0.25 s, hold and fade out 0.5 s", 1.f, 0.5f, 0.5f, 0.25f,
         {63, 127, 191, 255, 255, 255, 127, 0, 0}, {0, 0, 0, 1, 1, 2, 2, 3, 3}},
        {"durations of 0 last 0.01 s: a frame each", 0.f, 0.f, 0.f, 0.02f, {255, 255, 0, 0}, {1, 2, 3, 3}},
        {"negative durations too", -1.f, -2.f, -3.f, 0.02f, {255, 255, 0}, {1, 2, 3}},
    };
    gameInitTransition();
    EXPECT_EQ(GameFadeIdle, gameGetFadePhase());
    for (const Case& c : cases)
    {
        mivom::SFMLManager::getInstance()->setFrameTime(c.frameTime);
        // The cases run on the same fade without a new initialisation, so this also shows that a
        // finished fade can be started again from phase 0.
        gameStartFade(c.fadeIn, c.hold, c.fadeOut);
        std::vector<int> alphas, phases;
        for (std::size_t i = 0; i < c.alphas.size(); ++i)
        {
            gameUpdateFade();
            alphas.push_back(gameGetFadeAlpha());
            phases.push_back(gameGetFadePhase());
        }
        EXPECT_EQ(c.alphas, alphas) << c.name;
        EXPECT_EQ(c.phases, phases) << c.name;
    }
}

TEST_F(GameEffectsTest, FadeDrawsBlackWithItsAlpha)
{
    REQUIRE_DISPLAY();
    openWindow();
    gameInitTransition();
    mivom::SFMLManager::getInstance()->setFrameTime(0.25f);
    gameStartFade(1.f, 1.f, 1.f);
    // Two frames of 0.25 s reach the middle of the 1 s fade-in, alpha 127. Black at that alpha
    // over white leaves 255 - 127 = 128.
    gameUpdateFade();
    gameUpdateFade();
    frame()->clear(sf::Color::White);
    gameDrawFade();
    const sf::Image image = pixels();
    expectNear(sf::Color(128, 128, 128), image.getPixel(10, 10), 1, "under the overlay at alpha 127");
    // The overlay is drawn at its picture's own size, 64 x 64 in this tree, so (100, 100) stays
    // untouched.
    expectNear(sf::Color::White, image.getPixel(100, 100), 0, "past the overlay's picture");
}

TEST_F(GameEffectsTest, BombRipplesWhatWasDrawnBeforeItsTurnAndNothingElse)
{
    REQUIRE_DISPLAY();
    openWindow();
    gameInitShared();
    mivom::SFMLManager::getInstance()->setFrameTime(0.02f);

    const float bombX = 600.f, bombY = 300.f;
    struct Case
    {
        const char* name;
        bool dropBomb;
        float radius;  // 1000 px a second
        sf::Vector2f camera;  // where the level's camera looks from the screen's centre
    };
    const Case cases[] = {
        {"no bomb", false, 0.f, {0.f, 0.f}},
        {"0.1 s after the bomb", true, 100.f, {0.f, 0.f}},
        {"the camera looking elsewhere: the copy still covers the frame", true, 100.f, {37.f, -21.f}},
    };
    for (const Case& c : cases)
    {
        // Five frames of a level: the scene, the bomb's turn, what comes after it.
        bombFrames(60);
        // The position is given in screen pixels and not shifted with the camera: the expected
        // circle is centred on (600, 300) in all cases.
        if (c.dropBomb)
            gameTriggerBomb(1, bombX, bombY);
        gameAddBomb(1);
        frame()->setView(sf::View(sf::FloatRect(c.camera.x, c.camera.y, 1600.f, 900.f)));
        // Five steps of 0.02 s make 0.1 s, a ripple of 100 px. The order inside the loop is what
        // is being tested: red is on the image when the bomb takes its turn and must be inverted,
        // green comes later and must not be.
        for (int i = 0; i < 5; ++i)
        {
            frame()->clear(background);
            fill(*frame(), shifted(redBefore, c.camera), sf::Color::Red);
            gameUpdateBomb(2);
            fill(*frame(), shifted(greenAfter, c.camera), sf::Color::Green);
        }
        // Put back so that the idle frames at the start of the next case do not run under this
        // camera.
        frame()->setView(frame()->getDefaultView());
        const sf::Image image = pixels();
        int checked = 0;
        for (unsigned y = 5; y < 900; y += 10)
            for (unsigned x = 5; x < 1600; x += 10)
            {
                // A pixel's colour belongs to its centre, half a pixel from its corner.
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float fromBomb = std::hypot(px - bombX, py - bombY);
                // Points within 2 px of the circle or of a rectangle's edge are skipped, since
                // rounding decides which side they fall on.
                if (std::fabs(fromBomb - c.radius) < 2.f || std::fabs(inside(redBefore, px, py)) < 2.f ||
                    std::fabs(inside(greenAfter, px, py)) < 2.f)
                    continue;
                // Built up in drawing order: scene, ripple, green. Red inside the ripple becomes
                // (0, 255, 255) and the background's 40 becomes 215. With no bomb the radius is 0
                // and nothing is inverted.
                sf::Color expected = inside(redBefore, px, py) > 0.f ? sf::Color::Red : background;
                if (fromBomb < c.radius)
                    expected = sf::Color(255 - expected.r, 255 - expected.g, 255 - expected.b);
                if (inside(greenAfter, px, py) > 0.f)
                    expected = sf::Color::Green;
                const sf::Color actual = image.getPixel(x, y);
                if (std::abs(actual.r - expected.r) > 1 || std::abs(actual.g - expected.g) > 1 ||
                    std::abs(actual.b - expected.b) > 1)
                {
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y << " is " << int(actual.r) << ","
                                  << int(actual.g) << "," << int(actual.b) << ", not " << int(expected.r) << ","
                                  << int(expected.g) << "," << int(expected.b);
                    // Stops at the first wrong pixel, as a misplaced ripple would otherwise report
                    // thousands.
                    return;
                }
                ++checked;
            }
        // The grid has 160 x 90 = 14400 points; the limit makes sure that the skipped edges took
        // only a few of them.
        EXPECT_GT(checked, 14000) << c.name;
    }
}

TEST_F(GameEffectsTest, ShieldWaveRunsFrom14ToMinusOneOverItsTimeWhereTheShieldIs)
{
    REQUIRE_DISPLAY();
    openWindow();
    mivom::SFMLManager::getInstance()->setFrameTime(0.02f);
    const mivop::Vector2<float> ship(400.f, 300.f);

    gameStartShieldWave(1, 90.f);
    // Each turn draws first and updates last, so frame k is drawn after k updates. The wave falls
    // by 0.04 a frame, from 1.4 to -1 in 60 frames or 1.2 s. Frame 60 lies exactly on the end,
    // where rounding in the summed times decides whether it is still drawn, so it is left
    // unchecked.
    for (int k = 0; k <= 62; ++k)
    {
        frame()->clear(background);
        gameDrawShieldWave(1, 1, ship);
        const sf::Image image = pixels();
        const sf::Color centre = image.getPixel(400, 300);
        if (k <= 59)
        {
            const float timeVague = 1.4f - 0.04f * static_cast<float>(k);
            EXPECT_NEAR(channel((timeVague + 1.f) / 2.4f), centre.r, 2) << "frame " << k;
            EXPECT_NEAR(channel(0.25f), centre.g, 1) << "frame " << k;
            EXPECT_NEAR(channel(0.2f), centre.b, 1) << "frame " << k;
        }
        else if (k >= 61)
            expectNear(background, centre, 0, "frame " + std::to_string(k) + ": the wave is over");
        if (k == 0)
        {
            // Level A's shield: 140 x 140 around the ship, nothing beyond it.
            for (unsigned y = 5; y < 900; y += 10)
                for (unsigned x = 5; x < 1600; x += 10)
                {
                    // Half of 140 is 70, measured from the ship to the pixel's centre. Checking
                    // the whole grid also shows that nothing else on the image was changed.
                    const bool onShield = std::fabs(x + 0.5f - 400.f) < 70.f && std::fabs(y + 0.5f - 300.f) < 70.f;
                    if (image.getPixel(x, y) != (onShield ? centre : background))
                    {
                        ADD_FAILURE() << "pixel " << x << "," << y;
                        return;
                    }
                }
        }
        gameUpdateShieldWaves();
    }
    EXPECT_LT(gameGetShieldWaveTimeLeft(1), 0.f);
}

TEST_F(GameEffectsTest, ShieldOfEachPlayerAndLevel)
{
    REQUIRE_DISPLAY();
    openWindow();
    struct Case
    {
        const char* name;
        int player;
        int levelKind;
        float mark;
        bool cornerCovered;  // (495, 370): inside level C's unturned shield only
    };
    // The order is deliberate: level B follows a turned level C, so an angle left over on a shared
    // shield would uncover the corner. Its mark of 0.2 is that of player 1's level A shader,
    // though its picture is level C's.
    const Case cases[] = {
        {"player 1, level A", 1, 1, 0.2f, false},
        {"player 2, level A", 2, 1, 0.4f, false},
        {"player 1, level C: turned by -25 degrees", 1, 3, 0.6f, false},
        {"player 1, level B: level C's shield unturned", 1, 2, 0.2f, true},
        {"player 2, level C: turned again", 2, 3, 0.8f, false},
    };
    for (const Case& c : cases)
    {
        gameStartShieldWave(c.player, 0.f);
        frame()->clear(background);
        gameDrawShieldWave(c.player, c.levelKind, mivop::Vector2<float>(400.f, 300.f));
        const sf::Image image = pixels();
        EXPECT_NEAR(channel(c.mark), image.getPixel(400, 300).b, 1) << c.name;
        EXPECT_EQ(255, image.getPixel(400, 300).r) << c.name << ": TimeVague 1.4 at the start";
        // The corner lies 95 px right and 70 px below the centre, just inside 100 x 75, half of
        // level C's picture. Turned by 25 degrees, the shield no longer reaches it.
        EXPECT_EQ(c.cornerCovered, image.getPixel(495, 370) != background) << c.name;
        // This point is 80 px from the centre, beyond level A's 70 but within level C's shield,
        // turned or not.
        EXPECT_EQ(c.levelKind != 1, image.getPixel(480, 300) != background) << c.name << ": level C's shield is wider";
        gameStopShieldWave(c.player);
    }
    frame()->clear(background);
    gameDrawShieldWave(1, 1, mivop::Vector2<float>(400.f, 300.f));
    expectNear(background, pixels().getPixel(400, 300), 0, "a stopped wave draws nothing");
}

TEST_F(GameEffectsTest, LifeBarAndHudIcons)
{
    REQUIRE_DISPLAY();
    openWindow();
    gameInitShared();
    // Turned a quarter, at half size: 180 x 30 to the left of (800, 100). Its green follows the
    // program's clock, which has run for as long as the process took to get here.
    const float drawnFrom = gameGetElapsedTime();
    // The quarter turn swings the 30 x 180 bar to the left of its anchor, covering x from 620 to
    // 800 and y from 100 to 130. Its middle is (710, 115), and the three outside points sit 10 px
    // beyond its right, lower and left edges.
    gameDrawLifeBar(800.f, 100.f, 90.f, 0.75f, 1, 0.5f);
    gameDrawLifeBar(800.f, 500.f, 0.f, 0.25f, 0, 1.f);
    const float drawnUntil = gameGetElapsedTime();
    gameGetPlayerStats(1)->lives = 3;
    gameGetPlayerStats(1)->bombs = 2;
    gameGetPlayerStats(2)->lives = 3;
    gameDrawLifeIcons(1, 100.f, 600.f);
    gameDrawBombIcons(1, 100.f, 700.f);
    // Player 2 has 3 lives here, so the empty place at (110, 810) can only come from the player
    // count.
    gameSetPlayerCount(1);
    gameDrawLifeIcons(2, 100.f, 800.f);
    gameSetPlayerCount(2);
    const sf::Image image = pixels();

    const sf::Color bar = image.getPixel(710, 115);
    EXPECT_NEAR(channel(0.75f), bar.r, 1);
    // Green fract((t + 500 index) / 1000): index 1 runs 500 s ahead.
    const auto expectGreen = [&](sf::Color pixel, int index) {
        const auto green = [&](float t) { return channel(std::fmod((t + 500.f * index) / 1000.f, 1.f)); };
        EXPECT_GE(pixel.g, green(drawnFrom) - 1) << "index " << index;
        EXPECT_LE(pixel.g, green(drawnUntil) + 1) << "index " << index;
    };
    expectGreen(bar, 1);
    EXPECT_NEAR(channel(0.25f), image.getPixel(830, 800).r, 1);
    expectGreen(image.getPixel(830, 800), 0);
    for (auto outside : {sf::Vector2u(810, 115), sf::Vector2u(710, 140), sf::Vector2u(610, 115)})
        EXPECT_EQ(background, image.getPixel(outside.x, outside.y)) << outside.x << "," << outside.y;

    // Life icons 48 x 40, bomb icons 45 x 45, 50 px apart.
    for (unsigned x : {110u, 160u, 210u})
        EXPECT_EQ(sf::Color::Red, image.getPixel(x, 610)) << x;
    EXPECT_EQ(background, image.getPixel(260, 610));
    for (unsigned x : {110u, 160u})
        EXPECT_EQ(sf::Color::Blue, image.getPixel(x, 710)) << x;
    EXPECT_EQ(background, image.getPixel(210, 710));
    EXPECT_EQ(background, image.getPixel(110, 810)) << "player 2 takes no part with one player";
}
