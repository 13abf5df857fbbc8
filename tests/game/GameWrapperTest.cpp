/*
 * Calls the game's plain functions for images, fonts, animations, sprites, text, sounds and
 * cameras, then checks the outcome on the engine objects they return or in the singletons behind
 * them. The fixture writes small generated images to a temporary directory, and the load functions
 * read them back by path. Loaded resources, the HUD text and the wrapper cameras are global state
 * that outlasts a test, so teardown releases them before the next one starts. Sprites, entities,
 * sounds and separately made cameras belong to the test, which deletes them itself.
 */
#include <gtest/gtest.h>

#include <thread>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "Graphics/Camera.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Resources/Animation.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "World/Entity.h"
#include "game/GameWrapper.h"
#include "support/Display.h"
#include "support/TempDir.h"
#include "utils/ScriptFactory.h"

// The wrapper layer over a real data manager, and over a real window and off-screen image
// for what draws.

namespace
{
    const char* const fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    class GameWrapperTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            // A test that made no HUD text leaves null here, on which delete does nothing. The
            // pointer is cleared afterwards because a stale one would be deleted a second time by
            // the next teardown.
            delete gameGetHudText();
            gameSetHudText(nullptr);
            gameDeleteWrapperCameras();
            mivom::DataManager::kill();
            mivom::InputManager::kill();
            mivom::SFMLManager::kill();
            tools::ScriptFactory::kill();
        }

        std::string png(const std::string& name, sf::Color color, unsigned width = 8, unsigned height = 6)
        {
            // Writing an empty file first yields the full path; saveToFile then overwrites it,
            // taking the image format from the extension in the name.
            const std::string path = dir.write(name, "");
            sf::Image pixels;
            pixels.create(width, height, color);
            // EXPECT rather than ASSERT, since the fatal form returns without a value and does not
            // compile in a function that returns a string.
            EXPECT_TRUE(pixels.saveToFile(path));
            return path;
        }

        /// A small window with its off-screen image, the game's 1600 x 900 view on it.
        void openWindow()
        {
            mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
            sfml->setVideoMode(320, 180, false, 32);
            sfml->createWindow();
        }

        sf::Color pixelOfFrame(unsigned x, unsigned y)
        {
            sf::RenderTexture* frame = mivom::SFMLManager::getInstance()->getRenderTexture();
            // SFML updates a render texture's readable texture only on display(), so without this
            // call the copy could miss the latest drawing.
            frame->display();
            return frame->getTexture().copyToImage().getPixel(x, y);
        }

        testing_support::TempDir dir;
    };
}

TEST_F(GameWrapperTest, GroupRules)
{
    REQUIRE_DISPLAY();
    // Images: a null group is "General", "" a group of its own, and any group is found.
    gameLoadImage("inGeneral", png("a.png", sf::Color::Red).c_str(), nullptr);
    gameLoadImage("inEmpty", png("b.png", sf::Color::Green).c_str(), "");
    gameLoadImage("inLevel", png("c.png", sf::Color::Blue).c_str(), "LevelB");
    const auto& groups = mivom::DataManager::getInstance()->getInvGroupMapping();
    EXPECT_EQ("General", groups.at("inGeneral"));
    EXPECT_EQ("", groups.at("inEmpty"));
    EXPECT_EQ("LevelB", groups.at("inLevel"));
    for (const char* name : {"inGeneral", "inEmpty", "inLevel"})
        EXPECT_NE(nullptr, gameGetImage(name).get()) << name;
    EXPECT_EQ(nullptr, gameGetImage("nowhere").get());

    // Fonts: only in exactly "General".
    gameLoadFont("hudInEmpty", fontPath, "");
    gameLoadFont("hudInGeneral", fontPath, nullptr);
    EXPECT_EQ(nullptr, gameGetFont("hudInEmpty"));
    EXPECT_NE(nullptr, gameGetFont("hudInGeneral"));

    // Animations: any group, unless one is named.
    dir.write("anim/walk.anim", "Animation walk\n{\nloops 3\nFrame 2\n{\nw0.png -1 -1 -1 80\nw1.png -1 -1 -1 80\n}\n}\n");
    // The script names its frames without a directory, so the images go beside it in anim/, before
    // the load.
    png("anim/w0.png", sf::Color::Red);
    png("anim/w1.png", sf::Color::Blue);
    gameLoadAnimation((dir.path() + "anim/walk.anim").c_str(), "LevelA");
    EXPECT_NE(nullptr, gameGetAnimation("walk"));
    // For this lookup a null group does not stand for "General", as it does when an image is
    // loaded: walk was put in "LevelA" and is still found.
    EXPECT_NE(nullptr, gameGetAnimationInGroup("walk", nullptr));
    EXPECT_EQ(nullptr, gameGetAnimation("run"));
}

TEST_F(GameWrapperTest, SpritesAndEntities)
{
    REQUIRE_DISPLAY();
    gameLoadImage("red", png("red.png", sf::Color::Red, 8, 6).c_str(), "Elsewhere");
    dir.write("anim/walk.anim", "Animation walk\n{\nloops 3\nFrame 2\n{\nw0.png -1 -1 -1 80\nw1.png -1 -1 -1 80\n}\n}\n");
    png("anim/w0.png", sf::Color::Red, 4, 4);
    png("anim/w1.png", sf::Color::Blue, 4, 4);
    gameLoadAnimation((dir.path() + "anim/walk.anim").c_str(), nullptr);

    mivom::Sprite* unknown = gameCreateImageSprite("nope");
    EXPECT_EQ(nullptr, unknown->getTexture()) << "an unknown image gives a sprite that draws nothing";
    mivom::Sprite* red = gameCreateImageSprite("red");
    ASSERT_NE(nullptr, red->getTexture()) << "found in another group";
    // The reported size includes the scale: 8 x 2 = 16 wide and 6 x 0.5 = 3 high.
    gameSetScale(red, 2.f, 0.5f);
    EXPECT_EQ(16.f, gameGetSize(red).getX());
    EXPECT_EQ(3.f, gameGetSize(red).getY());
    gameSetPosition(red, 12.f, 34.f);
    float x = 0.f, y = 0.f;
    gameGetPosition(red, &x, &y);
    EXPECT_EQ(12.f, x);
    EXPECT_EQ(34.f, y);
    // The move is relative: 12 + 1 = 13 and 34 - 4 = 30.
    gameMove(red, 1.f, -4.f);
    EXPECT_EQ(13.f, gameGetPositionVector(red).getX());
    EXPECT_EQ(30.f, gameGetPositionVector(red).getY());
    gameSetTextureRect(mivop::Vector2<int>(1, 1), mivop::Vector2<int>(3, 2), red);
    EXPECT_EQ(sf::IntRect(1, 1, 3, 2), red->getTextureRect());

    // An unknown animation leaves the sprite as it was.
    EXPECT_EQ(1, gameSetSpriteAnimation(unknown, "run", nullptr));
    EXPECT_EQ(nullptr, unknown->getAnimationState());
    EXPECT_EQ(nullptr, unknown->getTexture());
    // The result is a status: 0 when the animation was set, 1 for the unknown name above.
    EXPECT_EQ(0, gameSetSpriteAnimation(unknown, "walk", nullptr));
    ASSERT_NE(nullptr, unknown->getAnimationState());
    EXPECT_TRUE(unknown->getAnimationState()->isPlaying());
    // The width comes from the 4 x 4 frame images; the script contains no such number.
    EXPECT_EQ(4, unknown->getFrameWidth());

    mivom::Sprite* animated = gameCreateAnimatedSprite("walk");
    // Comparing addresses shows that the sprite uses the loaded animation itself, not a copy of
    // it.
    EXPECT_EQ(gameGetAnimation("walk"), animated->getAnimation());
    mivom::Entity* entity = gameCreateAnimatedEntity("walk");
    EXPECT_EQ(gameGetAnimation("walk"), entity->getAnimation());
    // An unknown name still yields an entity, which has to be deleted like the others.
    mivom::Entity* still = gameCreateAnimatedEntity("nothing");
    EXPECT_EQ(nullptr, still->getAnimation());

    // The casts give the braced list one element type, which the range-for needs to deduce it. The
    // null at the end checks that deleting nothing is accepted.
    for (mivom::Graphic* object : {static_cast<mivom::Graphic*>(unknown), static_cast<mivom::Graphic*>(red),
                                   static_cast<mivom::Graphic*>(animated), static_cast<mivom::Graphic*>(entity),
                                   static_cast<mivom::Graphic*>(still), static_cast<mivom::Graphic*>(nullptr)})
        gameDeleteObject(object);
    gameDeleteObject(static_cast<mivom::Camera*>(nullptr));
    gameDeleteObject(static_cast<sf::SoundSource*>(nullptr));
}

TEST_F(GameWrapperTest, DrawsIntoTheOffScreenImageAndLoadsOnALoaderThread)
{
    REQUIRE_DISPLAY();
    openWindow();
    gameDraw(nullptr);

    // The loader thread loads; the main thread draws what it loaded.
    const std::string path = png("green.png", sf::Color::Green, 40, 30);
    // Joining at once keeps the two threads from using the data manager together, and keeps the
    // captured path alive for as long as the loader needs it.
    std::thread loader([&path] { gameLoadImage("green", path.c_str(), ""); });
    loader.join();

    mivom::Sprite* sprite = gameCreateImageSprite("green");
    gameSetPosition(sprite, 10.f, 20.f);
    mivom::SFMLManager::getInstance()->getRenderTexture()->clear(sf::Color::Black);
    gameDraw(sprite);
    // The 40 x 30 sprite at (10, 20) covers x 10 to 49 and y 20 to 49, so (15, 25) is inside and
    // (5, 5) outside. Scaled down to the 320 x 180 window it would cover 2 to 9 and 4 to 9, and
    // both checks would fail.
    EXPECT_EQ(sf::Color::Green, pixelOfFrame(15, 25));
    EXPECT_EQ(sf::Color::Black, pixelOfFrame(5, 5));
    gameDeleteObject(sprite);
}

TEST_F(GameWrapperTest, HudTextSoundsAndCameras)
{
    // Without a HUD text the setters change nothing.
    gameSetHudTextString("nothing");
    gameSetHudTextPosition(1.f, 2.f);
    gameSetHudTextSize(30);
    gameSetHudTextFont(nullptr);

    // Creating the text does not install it; once set here it is left for the fixture's teardown
    // to delete.
    gameSetHudText(gameCreateHudText());
    mivom::Text* hud = gameGetHudText();
    EXPECT_EQ(20u, hud->getCharacterSize());
    // The literal is split after \xA9 because a hex escape takes in every hex digit that follows,
    // and the c of "cor" is one.
    gameSetHudTextString("D\xC3\xA9" "cor \xC3\xA0");
    EXPECT_EQ(sf::String(L"D\u00E9cor \u00E0"), hud->getString()) << "UTF-8 keeps its accents";
    gameSetHudTextPosition(100.f, 50.f);
    EXPECT_EQ(100.f, hud->getPosition().x);
    gameSetHudTextSize(65);
    EXPECT_EQ(65u, hud->getCharacterSize());

    sf::Sound* silent = gameCreateSound("unknown");
    EXPECT_EQ(nullptr, silent->getBuffer());
    gameDeleteObject(silent);
    sf::Music* missing = gameCreateMusic((dir.path() + "none.ogg").c_str());
    ASSERT_NE(nullptr, missing) << "returned whether or not the file opened";
    gameDeleteObject(missing);

    gameCreateWrapperCameras();
    mivom::Camera* wrapper = gameGetWrapperCamera();
    mivom::Camera* levelB = gameGetLevelBCamera();
    ASSERT_NE(nullptr, wrapper);
    ASSERT_NE(nullptr, levelB);
    EXPECT_NE(wrapper, levelB);
    EXPECT_EQ(sf::Vector2f(800.f, 450.f), wrapper->getCenter());
    EXPECT_EQ(sf::Vector2f(1600.f, 900.f), levelB->getSize());
    // Left and top follow from centre and size: 800 - 1600 / 2 = 0 and 450 - 900 / 2 = 0.
    EXPECT_EQ(0, gameGetCameraLeft());
    EXPECT_EQ(0, gameGetCameraTop());
    gameSetCameraCenter(gameMakeVector(900.f, 500.f));
    gameSetCameraRotation(10.f);
    EXPECT_EQ(sf::Vector2f(900.f, 500.f), wrapper->getCenter());
    EXPECT_EQ(10.f, wrapper->getRotation());
    EXPECT_EQ(sf::Vector2f(800.f, 450.f), levelB->getCenter()) << "level B's camera is another one";

    // The size comes first and the centre second; the two differ, so swapped arguments would show.
    mivom::Camera* made = gameCreateCamera(gameMakeVector(400.f, 300.f), gameMakeVector(200.f, 150.f));
    EXPECT_EQ(sf::Vector2f(400.f, 300.f), made->getSize());
    EXPECT_EQ(sf::Vector2f(200.f, 150.f), made->getCenter());
    gameDeleteObject(made);

    // This test opens no window. The key and button getters report the absent device as -1, while
    // the mouse position has no such marker and reads 0.
    EXPECT_EQ(-1, gameGetKeyState(sf::Keyboard::A)) << "no keyboard";
    EXPECT_EQ(-1, gameGetMouseLeftState()) << "no mouse";
    EXPECT_EQ(0.f, gameGetMousePosition().getX());
    const mivom::Color colour = gameMakeColor(1, 2, 3, 4);
    EXPECT_EQ(sf::Color(1, 2, 3, 4), colour);
}
