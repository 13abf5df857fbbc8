/*
 * Drives game objects through start-up, frame loop and shut-down and checks what they leave
 * behind. TestGame replaces the virtual hooks: a test sets its frame function, which runs inside
 * each update, queues events or requests there, and reads the outcome in a later frame or from the
 * recorded log. CopyEffect sits in the post-effect list and shows how many frames were drawn and
 * from which image. The cutscene tests skip the loop: they hand PlayCutscene events straight to
 * the game and call update() themselves. The managers are singletons shared by all these objects,
 * so a test or its fixture has to take down what it brought up, and anything read from a manager
 * must be read before deinit().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/ObjectRegistry.h"
#include "Core/SFMLManager.h"
#include "Core/StatManager.h"
#include "Core/WindowEventType.h"
#include "GUI/GUIManager.h"
#include "Graphics/Background.h"
#include "Graphics/Color.h"
#include "Graphics/LightManager.h"
#include "Graphics/ScreenPostFX.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Particles/CircleEmitter.h"
#include "Particles/ColourFaderAffector.h"
#include "Particles/DirectionRandomizerAffector.h"
#include "Particles/LinearForceAffector.h"
#include "Particles/ParticleSystem.h"
#include "Particles/PointEmitter.h"
#include "Particles/RectangleEmitter.h"
#include "Particles/RingEmitter.h"
#include "Particles/RotationAffector.h"
#include "Particles/ScaleAffector.h"
#include "Physics/PhysicManager.h"
#include "Resources/Animation.h"
#include "Resources/AnimationModel.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "Scripting/Cutscene.h"
#include "Scripting/Mind.h"
#include "Scripting/PoundedBehavior.h"
#include "Scripting/Seek.h"
#include "World/Entity.h"
#include "World/EntityGroup.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/Scene.h"
#include "World/Zone.h"
#include "World/ZoneLayerParallax.h"
#include "support/CaptureReports.h"
#include "support/Display.h"
#include "support/TempDir.h"
#include "support/X11Window.h"
#include "utils/ScriptFactory.h"

using mivom::EventManager;
using mivom::Game;
using mivom::SFMLManager;

namespace
{
    /// A game whose hooks are set by each test. It opens a small window without frame-rate
    /// limit and records the frames, the hooks and the shut-down steps.
    class TestGame : public Game
    {
    public:
        // The three null arguments are the init, update and deinit function hooks; this class
        // overrides the virtual hooks instead.
        TestGame() : Game(nullptr, nullptr, nullptr) {}

        // Settings are fixed here and no file is read, so the window is 320 x 240 whatever
        // configuration name init() receives. Pixel positions and grid lines in the tests below
        // depend on that size.
        bool loadConfig() override
        {
            SFMLManager* sfml = SFMLManager::getInstance();
            sfml->setVideoMode(320, 240, false, 32);
            sfml->setFramerateLimit(0);
            return true;
        }

        // The call is logged before the result is returned, so a refused start still leaves "init"
        // as the first entry.
        bool onInit() override
        {
            log.push_back("init");
            return initResult;
        }

        // The counter goes up first, so frame functions see numbers from 1. Without a frame
        // function the loop goes on until an event ends it or update 201 returns false.
        bool onUpdate() override
        {
            ++updates;
            // A test that forgets to end its loop still ends.
            if (updates > 200)
                return false;
            return frame ? frame(updates) : true;
        }

        bool onDeinit() override
        {
            log.push_back("deinit");
            return true;
        }

        // Step names go into the same list as "init" and "deinit", so a single comparison covers
        // the order of hooks and steps together.
        void onShutdownStep(const char* step) override { log.push_back(step); }

        using Game::update;

        // What onInit() returns; false stands for a game whose own start-up fails.
        bool initResult = true;
        int updates = 0;
        // Receives the number of the current update, from 1; returning false ends the loop once
        // that frame is drawn.
        std::function<bool(int)> frame;
        std::vector<std::string> log;
    };

    /// A post effect that copies its input and records each call.
    class CopyEffect : public mivom::ScreenPostFX
    {
    public:
        // The effect's image has the size of TestGame's window, so the copy is neither cropped nor
        // scaled.
        CopyEffect() : ScreenPostFX(320, 240, 0) {}

        // The pointer is recorded before anything is drawn. display() on the input has to come
        // before its texture is used, since SFML brings the texture up to date with the drawing
        // only there. Clearing the effect's own image keeps the previous frame's copy from showing
        // through.
        void apply(sf::RenderTexture* input) override
        {
            inputs.push_back(input);
            input->display();
            sf::Sprite copy(input->getTexture());
            getRenderTexture()->clear();
            getRenderTexture()->draw(copy);
            if (calls)
                calls->push_back(this);
        }

        // One entry per call, so the size is the number of frames drawn through this effect. The
        // images are only pointed to, not owned.
        std::vector<sf::RenderTexture*> inputs;
        // Optional list shared by several effects: pointing them all at one vector records their
        // order relative to each other. Null means that only inputs is filled.
        std::vector<CopyEffect*>* calls = nullptr;
    };

    sf::Event closedEvent()
    {
        sf::Event event{};
        event.type = sf::Event::Closed;
        return event;
    }

    // The size fields belong to a union inside sf::Event and have meaning only together with the
    // Resized type.
    sf::Event resizedEvent(unsigned width, unsigned height)
    {
        sf::Event event{};
        event.type = sf::Event::Resized;
        event.size.width = width;
        event.size.height = height;
        return event;
    }

    /// Fills the scene's image: red on the left half, blue on the right half.
    void drawRedAndBlueHalves()
    {
        // The image is 320 x 240, so each half is 160 wide and the colours meet at x = 160. One
        // rectangle serves for both halves, moved and recoloured in between.
        sf::RenderTexture* scene = SFMLManager::getInstance()->getRenderTexture();
        sf::RectangleShape half(sf::Vector2f(160.f, 240.f));
        half.setFillColor(sf::Color::Red);
        scene->draw(half);
        half.setPosition(160.f, 0.f);
        half.setFillColor(sf::Color::Blue);
        scene->draw(half);
    }

    class GameLoopTest : public ::testing::Test
    {
    protected:
        // The check stands in SetUp so that it comes before any test body opens a window.
        void SetUp() override { REQUIRE_DISPLAY(); }

        /// Starts the game, runs its loop and shuts it down.
        void play()
        {
            // The result of init() is not looked at: run() and deinit() follow in any case, which
            // the test of a failing start relies on.
            game.init("mivom.cfg", "resources.cfg");
            game.run();
            game.deinit();
        }

        TestGame game;
    };
}

// The event is queued during the update of frame 1 and met in frame 2. That frame still runs its
// update and its draw, which gives two updates and two effect calls.
TEST_F(GameLoopTest, ClosedEventLetsThatFrameUpdateAndDrawThenEnds)
{
    CopyEffect counter;
    ASSERT_TRUE(sf::Shader::isAvailable());
    // The list keeps a plain pointer to an effect that lives in the test body. The body's locals
    // are destroyed before the fixture's game, so no frame may run after the body ends.
    game.getPostEffects().push_back(&counter);
    game.frame = [](int frame) {
        if (frame == 1)
            EventManager::getInstance()->addEvent(closedEvent());
        // True in every frame, so that only the event can end the loop before the limit of 200
        // updates.
        return true;
    };
    play();
    EXPECT_EQ(game.updates, 2);
    EXPECT_EQ(counter.inputs.size(), 2u);
    EXPECT_FALSE(game.isRunning());
}

// The hook returns true for frames 1 and 2 and false for frame 3. Three effect calls, not two,
// show that the refusing frame is still drawn.
TEST_F(GameLoopTest, UpdateHookReturningFalseEndsTheLoopAfterThatFramesDraw)
{
    CopyEffect counter;
    game.getPostEffects().push_back(&counter);
    game.frame = [](int frame) { return frame < 3; };
    play();
    EXPECT_EQ(game.updates, 3);
    EXPECT_EQ(counter.inputs.size(), 3u);
}

// run() is called here too but must not update once. The comparison is exact, so order and repeats
// both count: ParticleManager::kill is expected twice, before the map manager goes and again after
// the light manager.
TEST_F(GameLoopTest, InitFailingRunsNoFrameAndStillShutsDownInOrder)
{
    game.initResult = false;
    play();
    EXPECT_EQ(game.updates, 0);
    const std::vector<std::string> expected = {
        "init",
        "deinit",
        "ResourceBackgroundQueue::kill",
        "MapBackgroundQueue::kill",
        "SFMLManager::closeWindow",
        "ScriptFactory::kill",
        "ParticleManager::kill",
        "MapManager::kill",
        "GUIManager::kill",
        "EventManager::removeAllObservers",
        "DataManager::unloadAll",
        "SFMLManager::destroyWindow",
        "PhysicManager::kill",
        "LightManager::kill",
        "ParticleManager::kill",
        "InputManager::kill",
        "EventManager::kill",
        "DataManager::kill",
        "SFMLManager::kill",
        "StatManager::kill",
        "ObjectRegistry::kill",
    };
    EXPECT_EQ(game.log, expected);
}

TEST_F(GameLoopTest, ResizedEventRecreatesTheWindowOnlyInWindowedModeAndForANewSize)
{
    struct Case
    {
        // Adds the fullscreen flag to the manager's style before the event is queued, so the
        // resize is judged as in fullscreen mode.
        bool fullscreen;
        unsigned width, height;
        // Whether a new window is expected, seen as a changed system handle and as the new width.
        bool recreated;
    };
    const Case cases[] = {
        {false, 400, 300, true},
        {false, 320, 240, false},
        {true, 400, 300, false},
    };
    for (const Case& c : cases)
    {
        // Each case has its own game, started and shut down inside the loop, so no window or size
        // carries over to the next case.
        TestGame resized;
        unsigned long handle = 0;
        unsigned long handleAfter = 0;
        unsigned widthDuringResizeFrame = 0;
        resized.frame = [&](int frame) {
            SFMLManager* sfml = SFMLManager::getInstance();
            if (frame == 1)
            {
                // Title and icon are set before the resize. Finding them on the window of frame 6
                // shows that a recreated window receives them again.
                sfml->setWindowTitle("Lumivane");
                sf::Image icon;
                icon.create(5, 3, sf::Color::Green);
                sfml->setWindowIcon(icon);
                handle = static_cast<unsigned long>(sfml->getWindow()->getSystemHandle());
                if (c.fullscreen)
                    sfml->setStyle(sfml->getStyle() | sf::Style::Fullscreen);
                EventManager::getInstance()->addEvent(resizedEvent(c.width, c.height));
            }
            // The event queued in frame 1 is handled in frame 2, yet the hook of frame 2 still
            // sees 320: the new size is applied after the hook has run.
            if (frame == 2)
                widthDuringResizeFrame = sfml->getWidth();
            if (frame == 6)
                handleAfter = static_cast<unsigned long>(sfml->getWindow()->getSystemHandle());
            return frame < 6;
        };
        resized.init("mivom.cfg", "resources.cfg");
        // play() is not used here, because the window and its manager must still exist for the
        // checks below; deinit() comes last.
        resized.run();

        SFMLManager* sfml = SFMLManager::getInstance();
        EXPECT_EQ(widthDuringResizeFrame, 320u) << "the new size applies at the end of the update step";
        EXPECT_EQ(handleAfter != handle, c.recreated) << c.width << " fullscreen " << c.fullscreen;
        EXPECT_EQ(sfml->getWidth(), c.recreated ? c.width : 320u);
        EXPECT_EQ(sfml->getWindow()->getSize().x, c.recreated ? c.width : 320u);
        EXPECT_EQ(testing_support::x11WindowTitle(handleAfter), "Lumivane");
        // The icon is 5 x 3, with unequal sides, so swapped width and height would show.
        EXPECT_EQ(testing_support::x11WindowIconSize(handleAfter), std::make_pair(5ul, 3ul));
        resized.deinit();
    }
}

TEST_F(GameLoopTest, ScreenshotIsSavedOnceAtTheRequestedSize)
{
    testing_support::TempDir dir;
    const std::string shot = dir.path() + "shot.png";
    // Both flags start at the value that fails the test, so a loop ending too early cannot pass.
    bool savedAfterFirstFrame = false;
    bool savedAgain = true;
    // Frame 1 draws and requests, and the file is there by the update of frame 2. That frame
    // checks and deletes it; if the request were still pending, the file would be back by frame 3.
    game.frame = [&](int frame) {
        if (frame == 1)
        {
            drawRedAndBlueHalves();
            game.requestScreenshot(shot, 64, 48);
        }
        if (frame == 2)
        {
            savedAfterFirstFrame = std::filesystem::exists(shot);
            sf::Image image;
            EXPECT_TRUE(image.loadFromFile(shot)) << "shot readable";
            EXPECT_EQ(image.getSize(), sf::Vector2u(64, 48));
            // sf::Image::getPixel does not check its coordinates, so pixels are read only when the
            // size is right.
            if (image.getSize() == sf::Vector2u(64, 48))
            {
                // The 320 x 240 image shrinks by 5, so the colours meet at x = 32. Column 8
                // corresponds to about x = 40 in the red half and column 56 to about x = 280 in
                // the blue one, both far from any blending at the seam.
                EXPECT_EQ(image.getPixel(8, 24), sf::Color::Red);
                EXPECT_EQ(image.getPixel(56, 24), sf::Color::Blue);
            }
            std::filesystem::remove(shot);
        }
        if (frame == 3)
            savedAgain = std::filesystem::exists(shot);
        return frame < 3;
    };
    play();
    EXPECT_TRUE(savedAfterFirstFrame);
    EXPECT_FALSE(savedAgain);
}

// The first effect in the list receives the scene and the second receives the first one's image.
// Only frame 1 draws into the scene, so a black screenshot of frame 2 shows that the scene was
// cleared in between.
TEST_F(GameLoopTest, PostEffectsRunInListOrderAndTheSceneStartsEachFrameBlack)
{
    CopyEffect effects[2];
    std::vector<CopyEffect*> calls;
    effects[0].calls = effects[1].calls = &calls;
    // Listed against their address order: the list order must win.
    game.getPostEffects().push_back(&effects[1]);
    game.getPostEffects().push_back(&effects[0]);

    testing_support::TempDir dir;
    const std::string shot = dir.path() + "second.png";
    game.frame = [&](int frame) {
        if (frame == 1)
            drawRedAndBlueHalves();
        if (frame == 2)
            game.requestScreenshot(shot, 32, 24);
        return frame < 2;
    };
    play();

    sf::RenderTexture* scene = nullptr;
    // Two effects in two frames make four calls. The assertion also protects the indexed reads
    // below.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], &effects[1]);
    EXPECT_EQ(calls[1], &effects[0]);
    scene = effects[1].inputs.at(0);
    EXPECT_EQ(effects[0].inputs.at(0), effects[1].getRenderTexture());
    // The same scene image is handed over in both frames; it is cleared and used again, not
    // replaced.
    EXPECT_EQ(effects[1].inputs.at(1), scene);

    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(shot));
    // The screenshot is a tenth of the window's size, so columns 4 and 28 lie where frame 1 had
    // red and blue.
    EXPECT_EQ(image.getPixel(4, 12), sf::Color::Black) << "the red of the first frame is gone";
    EXPECT_EQ(image.getPixel(28, 12), sf::Color::Black);
}

// The directory does not exist, so saving fails. The loop must still reach frame 2, and the report
// must name the path; the rest of its wording is left open.
TEST_F(GameLoopTest, ScreenshotThatCannotBeSavedPrintsALine)
{
    testing_support::CaptureReports reports;
    game.frame = [&](int frame) {
        if (frame == 1)
            game.requestScreenshot("/nonexistent-directory/shot.png", 16, 16);
        return frame < 2;
    };
    play();
    EXPECT_NE(reports.str().find("/nonexistent-directory/shot.png"), std::string::npos) << reports.str();
}

namespace
{
    // Calls of the init, update and deinit hooks, in that order. Game takes plain function
    // pointers, which cannot carry captured state, so the counts live at namespace scope, where
    // they start at zero.
    int hookCalls[3];

    bool countingInit()
    {
        ++hookCalls[0];
        return true;
    }

    bool countingUpdate()
    {
        ++hookCalls[1];
        // Ends the loop at the first update, hence the expected count of one.
        return false;
    }

    bool countingDeinit()
    {
        ++hookCalls[2];
        return true;
    }
}

TEST_F(GameLoopTest, HookFunctionsAreCalledByTheGameObject)
{
    // A plain Game lacks TestGame's loadConfig(), so the window size is set by hand before init().
    SFMLManager::getInstance()->setVideoMode(200, 150, false, 32);
    Game hooked(&countingInit, &countingUpdate, &countingDeinit);
    hooked.init("mivom.cfg", "resources.cfg");
    hooked.run();
    hooked.deinit();
    EXPECT_EQ(hookCalls[0], 1);
    EXPECT_EQ(hookCalls[1], 1);
    EXPECT_EQ(hookCalls[2], 1);
}

namespace
{
    /// Plays cutscene files from a directory laid out as the engine expects them, relative
    /// to the working directory ("../../data/cutscenes/").
    class CutsceneTest : public ::testing::Test
    {
    protected:
        // The working directory becomes work/here inside the temporary directory. From there
        // "../../data/cutscenes/" leads to data/cutscenes beside work, which is where the tests
        // write their files.
        void SetUp() override
        {
            // The prototypes include images and texts, which need the OpenGL driver.
            REQUIRE_DISPLAY();
            previous = std::filesystem::current_path();
            std::filesystem::create_directories(dir.path() + "work/here");
            std::filesystem::current_path(dir.path() + "work/here");
            // The factory must know the script types before a cutscene file is read. init() is not
            // called in this fixture, so registration is done here.
            game.registerPrototypes();
        }

        void TearDown() override
        {
            // The cutscene goes first, while the managers its actions may use are still there.
            game.clearCutscene();
            // GoogleTest runs TearDown even when SetUp stopped early; the path is then still empty
            // and there is nothing to restore. Otherwise the process leaves the temporary
            // directory before that member is destroyed.
            if (!previous.empty())
                std::filesystem::current_path(previous);
            tools::ScriptFactory::kill();
            mivom::ResourceBackgroundQueue::kill();
            EventManager::kill();
            SFMLManager::kill();
        }

        // The event carries a pointer to the name, so the string is taken by value and lives until
        // onEvent() returns. The event goes directly to the game, so its effect is there as soon
        // as play() returns.
        void play(std::string name)
        {
            mivom::Event event(EventManager::getInstance(), mivom::PlayCutscene, &name);
            game.onEvent(&event);
        }

        testing_support::TempDir dir;
        std::filesystem::path previous;
        TestGame game;
    };
}

TEST_F(CutsceneTest, PlayCutscenePlaysTheCutsceneOfTheFileUntilItFinishes)
{
    dir.write("data/cutscenes/intro.txt", "Cutscene intro\n{\n}\n");
    play("intro.txt");
    mivom::Cutscene* cutscene = Game::getCurrentCutscene();
    ASSERT_NE(cutscene, nullptr);
    EXPECT_TRUE(cutscene->isPlaying());

    // Without actions the first update finishes it, and the game object deletes it.
    game.update();
    EXPECT_EQ(Game::getCurrentCutscene(), nullptr);
}

// Covers a missing file, a file with another type of object and a file that only defines a
// template. In each case the cutscene already playing must stay; no update runs, so it cannot
// finish by itself meanwhile.
TEST_F(CutsceneTest, PlayCutsceneOfAFileWithoutCutscenePlaysNothing)
{
    dir.write("data/cutscenes/color.txt", "Color\n{\nr 4\n}\n");
    dir.write("data/cutscenes/template.txt", "template Cutscene shared\n{\n}\n");
    dir.write("data/cutscenes/intro.txt", "Cutscene intro\n{\n}\n");
    play("intro.txt");
    mivom::Cutscene* playing = Game::getCurrentCutscene();

    struct Case
    {
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {"missing.txt", "Error while loading script file ../../data/cutscenes/missing.txt\n"},
        {"color.txt", "PlayCutscene : ../../data/cutscenes/color.txt holds no cutscene (a Color), nothing played\n"},
        {"template.txt",
         "PlayCutscene : ../../data/cutscenes/template.txt holds no cutscene (template Cutscene), nothing played\n"},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each case, so the exact comparison sees that case's line and nothing
        // else.
        testing_support::CaptureReports reports;
        play(c.name);
        EXPECT_EQ(Game::getCurrentCutscene(), playing) << c.name;
        EXPECT_EQ(reports.str(), c.line);
    }
}

TEST_F(CutsceneTest, ACutsceneReplacingAnotherEndsItsRunningActionAndDeletesIt)
{
    mivom::Entity hero;
    // The script finds the entity by this name. The registry refers to a local object here, so it
    // is killed at the end of the body while the hero still exists.
    mivom::ObjectRegistry::getInstance()->add("hero", &hero);
    dir.write("data/cutscenes/walk.txt",
              "Cutscene walk\n{\nActionEntitySeek { entityName hero Seek { currentTarget { x 900 y 0 } } }\n}\n");
    dir.write("data/cutscenes/pause.txt", "Cutscene pause\n{\nActionBreak { time 0 }\n}\n");
    play("walk.txt");
    // One update advances 0.02 s. The target lies 900 units away, so the seek is still running
    // afterwards and its behaviour can be counted.
    SFMLManager::getInstance()->setFrameTime(0.02f);
    game.update();
    ASSERT_NE(Game::getCurrentCutscene(), nullptr);
    EXPECT_EQ(hero.getMind()->getBehaviorCount(), 1) << "walking";

    // The walk goes (the leak checker sees to its deletion), and with it the hero's Seek.
    play("pause.txt");
    ASSERT_NE(Game::getCurrentCutscene(), nullptr);
    EXPECT_EQ(Game::getCurrentCutscene()->getName(), "pause");
    // The count drops from 1 to 0 on replacement alone, before any further update: the running
    // action is ended, not just dropped.
    EXPECT_EQ(hero.getMind()->getBehaviorCount(), 0);
    // A break of zero seconds is over at the first update, which also ends the cutscene.
    game.update();
    EXPECT_EQ(Game::getCurrentCutscene(), nullptr);
    mivom::ObjectRegistry::kill();
}

namespace
{
    // Reached from a plain function hook, which can capture nothing, so both values live at
    // namespace scope. A count of -1 means that the hook has not run.
    mivom::Entity* walker = nullptr;
    int walkerBehaviours = -1;

    /// The game's deinit: its world goes.
    bool deleteWalker()
    {
        // Has to be read before the delete, as the mind is reached through the entity.
        walkerBehaviours = walker->getMind()->getBehaviorCount();
        delete walker;
        walker = nullptr;
        return true;
    }
}

TEST_F(CutsceneTest, DeinitEndsTheCutsceneWhileTheGamesWorldIsStillThere)
{
    walker = new mivom::Entity();
    mivom::ObjectRegistry::getInstance()->add("hero", walker);
    dir.write("data/cutscenes/walk.txt",
              "Cutscene walk\n{\nActionEntitySeek { entityName hero Seek { currentTarget { x 900 y 0 } } }\n}\n");
    // A second game whose deinit hook deletes the hero. It can use the prototypes registered by
    // the fixture's game because the factory is shared, and the current cutscene is reached
    // through the class, not through one object.
    Game owner(nullptr, nullptr, &deleteWalker);
    std::string name = "walk.txt";
    mivom::Event event(EventManager::getInstance(), mivom::PlayCutscene, &name);
    owner.onEvent(&event);
    ASSERT_NE(Game::getCurrentCutscene(), nullptr);
    EXPECT_EQ(walker->getMind()->getBehaviorCount(), 1);

    // The seek ends (taking its behaviour back) before the hook deletes the hero.
    owner.deinit();
    // A count of 1 would mean that the hook ran while the seek was still attached, so the cutscene
    // would have outlived the world it acts on.
    EXPECT_EQ(walkerBehaviours, 0);
    EXPECT_EQ(Game::getCurrentCutscene(), nullptr);
}

// The second case shows the timing: at 0.02 s per update the break of 0.05 s lasts three updates
// (0.02, 0.04, 0.06), and the unfinished dialog ends in the fourth. The other two cases end in
// their first update.
TEST_F(CutsceneTest, ATruncatedFileOrAnActionThatCanNeverFinishDoesNotHoldTheGame)
{
    struct Case
    {
        const char* text;
        int frames;
        const char* line;
    };
    const Case cases[] = {
        {"Cutscene cut\n{\nActionBreak { time", 1, ""},
        {"Cutscene cut\n{\nActionBreak { time 0.05 }\nActionDialog { text Jamais", 4,
         "Cutscene cut : action 2 (ActionDialog) ends unfinished, no skip action is bound to a key\n"},
        {"Cutscene stuck\n{\nActionEntityChangeVelocity { entityName nobody y_component 1 }\n}\n", 1,
         "Cutscene stuck : action 1 (ActionEntityChangeVelocity) ends unfinished, no entity named nobody\n"},
    };
    SFMLManager::getInstance()->setFrameTime(0.02f);
    for (const Case& c : cases)
    {
        dir.write("data/cutscenes/case.txt", c.text);
        testing_support::CaptureReports reports;
        play("case.txt");
        ASSERT_NE(Game::getCurrentCutscene(), nullptr) << c.text;
        int frames = 0;
        // The limit turns a cutscene that never ends into a wrong frame count instead of a hanging
        // test.
        while (Game::getCurrentCutscene() && frames < 100)
        {
            game.update();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.text;
        EXPECT_EQ(reports.str(), c.line) << c.text;
    }
    // The fixture's TearDown does not cover the GUI manager, so this test ends it itself.
    mivom::GUIManager::kill();
}

namespace
{
    template <class T>
    bool isA(tools::Scriptable* object)
    {
        // Each instantiation is a plain function of the same signature, which lets a table row
        // name a class. Objects of derived classes pass as well, and a null pointer gives false.
        return dynamic_cast<T*>(object) != nullptr;
    }
}

TEST(GamePrototypesTest, TheEngineRegistersItsScriptTypesAsTypePrototypes)
{
    // Some of the drawables need an OpenGL context to be built.
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        bool (*isOfItsClass)(tools::Scriptable*);
    };
    const Case cases[] = {
        {"Sprite", &isA<mivom::Sprite>},
        {"Shape", &isA<mivom::Shape>},
        {"Text", &isA<mivom::Text>},
        {"Background", &isA<mivom::Background>},
        {"Color", &isA<mivom::Color>},
        {"Image", &isA<mivom::Image>},
        {"Animation", &isA<mivom::Animation>},
        {"AnimationModel", &isA<mivom::AnimationModel>},
        {"ZoneLayerParallax", &isA<mivom::ZoneLayerParallax>},
        {"Zone", &isA<mivom::Zone>},
        {"Scene", &isA<mivom::Scene>},
        {"Map", &isA<mivom::Map>},
        {"MapLayer", &isA<mivom::MapLayer>},
        {"WarpZone", &isA<mivom::Map::WarpZone>},
        {"Entity", &isA<mivom::Entity>},
        {"EntityGroup", &isA<mivom::EntityGroup>},
        {"ParticleSystem", &isA<mivom::ParticleSystem>},
        {"PointEmitter", &isA<mivom::PointEmitter>},
        {"RectangleEmitter", &isA<mivom::RectangleEmitter>},
        {"CircleEmitter", &isA<mivom::CircleEmitter>},
        {"RingEmitter", &isA<mivom::RingEmitter>},
        {"LinearForceAffector", &isA<mivom::LinearForceAffector>},
        {"DirectionRandomizerAffector", &isA<mivom::DirectionRandomizerAffector>},
        {"ScaleAffector", &isA<mivom::ScaleAffector>},
        {"ColourFaderAffector", &isA<mivom::ColourFaderAffector>},
        {"RotationAffector", &isA<mivom::RotationAffector>},
        {"Cutscene", &isA<mivom::Cutscene>},
    };
    // Counts the rows of the table above, so a row lost in an edit is noticed. The steering types
    // are kept in their own table and stay out of this number.
    ASSERT_EQ(sizeof cases / sizeof cases[0], 27u);
    // The steering blocks, so that those nested in a Mind are built.
    const Case steeringCases[] = {
        {"Mind", &isA<mivom::Mind>},
        {"PoundedBehavior", &isA<mivom::PoundedBehavior>},
        {"Seek", &isA<mivom::Seek>},
    };

    TestGame game;
    game.registerPrototypes();
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(steeringCases), std::end(steeringCases));
    for (const Case& c : all)
    {
        tools::Scriptable* prototype = factory->getTypePrototypes().find(c.name);
        // Stops at the first missing name, so that a type that was not registered is not reported
        // as one of the wrong class.
        ASSERT_NE(prototype, nullptr) << c.name;
        EXPECT_TRUE(c.isOfItsClass(prototype)) << c.name;
        // Types and templates are kept in separate collections; a built-in type must not turn up
        // among the templates.
        EXPECT_EQ(factory->getTemplatePrototypes().find(c.name), nullptr) << c.name << " is no template";
    }

    // No fixture cleans up after this test, so it removes the factory and the prototypes itself.
    tools::ScriptFactory::kill();
}

TEST_F(GameLoopTest, StartUpReadsTheResourceCatalogueItIsGiven)
{
    testing_support::TempDir dir;
    const std::string catalogue =
        dir.write("catalogue.cfg", "<resources basePath=\"" + dir.path() + "\">\n<graphic>\n"
                                   "<images groupName=\"Menu\"><image dir=\"ui/title.png\"/></images>\n"
                                   "</graphic>\n</resources>\n");
    game.init("mivom.cfg", catalogue);
    // A copy, because deinit() kills the data manager and the checks come afterwards.
    const auto groups = mivom::DataManager::getInstance()->getResourceGroups();
    game.deinit();
    // The sizes are asserted first: at() would throw for a missing group, and begin() of an empty
    // one must not be read.
    ASSERT_EQ(groups.count("Menu"), 1u);
    ASSERT_EQ(groups.at("Menu").size(), 1u);
    // The entry pairs the bare file name with the full path: "ui/title.png" gives "title.png" and
    // the base path followed by "ui/title.png". The image itself is never written, so only the
    // catalogue entry is tested.
    EXPECT_EQ(groups.at("Menu").begin()->second, std::make_pair(std::string("title.png"), dir.path() + "ui/title.png"));
}

TEST_F(GameLoopTest, DebugGridLinesCrossTheWindowAtEveryCellWhenACellSizeIsSet)
{
    struct Line
    {
        float x1, y1, x2, y2;
    };
    struct Case
    {
        float cellWidth, cellHeight;
        // Expected lines follow the number of whole cells that fit. With 100 x 60, 320 / 100 gives
        // 3 columns (0, 100, 200, none at 300) and 240 / 60 gives 4 rows. With 320 x 250 one
        // column fits and no row. A cell of 1 x 1 counts as no grid.
        std::vector<Line> lines;
    };
    // The window is 320 x 240: columns first, then rows, from the top-left corner.
    const Case cases[] = {
        {1.f, 1.f, {}},
        {100.f, 60.f,
         {{0, 0, 0, 240}, {100, 0, 100, 240}, {200, 0, 200, 240},
          {0, 0, 320, 0}, {0, 60, 320, 60}, {0, 120, 320, 120}, {0, 180, 320, 180}}},
        {320.f, 250.f, {{0, 0, 0, 240}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cellWidth << " x " << c.cellHeight);
        TestGame gridded;
        // Set before init(), since the lines are read right after start-up without a frame being
        // run. deinit() kills the data manager, so each case sets its size again.
        mivom::DataManager::getInstance()->setGridCellSize(c.cellWidth, c.cellHeight);
        gridded.init("mivom.cfg", "resources.cfg");
        const std::vector<mivom::Shape*>& lines = gridded.getDebugLines();
        EXPECT_EQ(lines.size(), c.lines.size());
        // A wrong number of lines does not stop the test, so the loop is bounded by both lists.
        for (std::size_t i = 0; i < lines.size() && i < c.lines.size(); ++i)
        {
            // A line is a quad one unit thick around its segment.
            EXPECT_EQ(lines[i]->getPointCount(), 4u);
            // Points 0 and 3 lie at one end, 1 and 2 at the other, half a unit to either side of
            // the segment. For the column at x = 100 the average of 99.5 and 100.5 is exactly 100,
            // so comparing floats for equality works.
            const sf::Vector2f from = (lines[i]->getPoint(0) + lines[i]->getPoint(3)) / 2.f;
            const sf::Vector2f to = (lines[i]->getPoint(1) + lines[i]->getPoint(2)) / 2.f;
            EXPECT_EQ(from, sf::Vector2f(c.lines[i].x1, c.lines[i].y1)) << "line " << i;
            EXPECT_EQ(to, sf::Vector2f(c.lines[i].x2, c.lines[i].y2)) << "line " << i;
        }
        gridded.deinit();
    }
}

TEST_F(GameLoopTest, FrameRateTextShowsTheRateOfTheLastFrameAboutOnceASecond)
{
    // Sixty frames of at least 20 ms each: more than a second, so the text is there, and at
    // most 50 frames per second. It reads more than 1 as long as a frame lasts less than a
    // second, and it changes at most once per second of the run.
    const auto start = std::chrono::steady_clock::now();
    std::string shown;
    int changes = 0;
    game.frame = [&](int frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string now = game.getFpsText().getString().toAnsiString();
        // The text starts empty, so its first appearance counts as a change.
        changes += now != shown ? 1 : 0;
        shown = now;
        return frame < 60;
    };
    play();
    // Measured around start-up and shut-down as well, so it is longer than the loop itself and the
    // upper limit on changes stays on the generous side.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(shown.empty());
    std::istringstream text(shown);
    double rate = 0.0;
    // Reads the leading number and ignores whatever follows it.
    ASSERT_TRUE(text >> rate) << shown;
    EXPECT_LE(rate, 50.0) << shown;
    EXPECT_GT(rate, 1.0) << shown;
    EXPECT_GE(changes, 1);
    // A run of 1.3 s, for example, allows at most two changes; a text renewed in every frame could
    // reach far more.
    EXPECT_LE(changes, 1 + static_cast<int>(seconds)) << "over " << seconds << " s";
}

namespace
{
    /// What the engine holds while it runs, as a set of words; looking never makes anything.
    std::set<std::string> engineState()
    {
        // getInstance() would create a missing manager and spoil the picture, so only
        // getExistingInstance() and exists() are used, and each pointer is tested before something
        // is read through it. "open window" and "window" are separate words because closing and
        // destroying are separate steps.
        std::set<std::string> held;
        const auto hold = [&held](bool present, const char* what) {
            if (present)
                held.insert(what);
        };
        SFMLManager* sfml = SFMLManager::getExistingInstance();
        mivom::EventManager* events = EventManager::getExistingInstance();
        mivom::DataManager* data = mivom::DataManager::getExistingInstance();
        hold(mivom::ResourceBackgroundQueue::getExistingInstance(), "resource worker");
        hold(sfml && sfml->getWindow() && sfml->getWindow()->isOpen(), "open window");
        hold(tools::ScriptFactory::getExistingInstance(), "script factory");
        hold(mivom::GUIManager::exists(), "GUI");
        hold(events && events->hasObservers(mivom::WindowEventType::Closed), "window-event observers");
        hold(data && !data->getAnimations().empty(), "loaded media");
        hold(sfml && sfml->getWindow(), "window");
        hold(mivop::PhysicManager::getExistingInstance(), "physics");
        hold(mivom::LightManager::getExistingInstance(), "lights");
        hold(mivom::InputManager::getExistingInstance(), "input");
        hold(events, "event manager");
        hold(data, "data manager");
        hold(sfml, "window manager");
        hold(mivom::StatManager::getExistingInstance(), "stats");
        hold(mivom::ObjectRegistry::getExistingInstance(), "object registry");
        return held;
    }

    /// A game that notes the engine's state before each shut-down step.
    class ShutdownWatchingGame : public TestGame
    {
    public:
        // The hook is called before the step does its work, so states[i] is the engine just before
        // step i and states[i + 1] shows what that step left.
        void onShutdownStep(const char* step) override
        {
            TestGame::onShutdownStep(step);
            states.push_back(engineState());
        }

        std::vector<std::set<std::string>> states;
    };
}

TEST_F(GameLoopTest, EachShutDownStepTakesDownWhatItNames)
{
    ShutdownWatchingGame watched;
    watched.init("mivom.cfg", "resources.cfg");
    // The stat manager and one animation are added by hand, so that the steps for stats and loaded
    // media have something to take away.
    mivom::StatManager::getInstance();
    mivom::DataManager::getInstance()->addAnimation("probe", new mivom::Animation());
    watched.deinit();
    // The hook notes only what precedes a step, so the state after the last one is added here.
    // That is why 19 steps need 20 states.
    watched.states.push_back(engineState());

    // What each step takes away; the map and particle managers hold nothing to look at yet.
    const std::vector<std::pair<std::string, std::set<std::string>>> expected = {
        {"ResourceBackgroundQueue::kill", {"resource worker"}},
        {"MapBackgroundQueue::kill", {}},
        {"SFMLManager::closeWindow", {"open window"}},
        {"ScriptFactory::kill", {"script factory"}},
        {"ParticleManager::kill", {}},
        {"MapManager::kill", {}},
        {"GUIManager::kill", {"GUI"}},
        {"EventManager::removeAllObservers", {"window-event observers"}},
        {"DataManager::unloadAll", {"loaded media"}},
        {"SFMLManager::destroyWindow", {"window"}},
        {"PhysicManager::kill", {"physics"}},
        {"LightManager::kill", {"lights"}},
        {"ParticleManager::kill", {}},
        {"InputManager::kill", {"input"}},
        {"EventManager::kill", {"event manager"}},
        {"DataManager::kill", {"data manager"}},
        {"SFMLManager::kill", {"window manager"}},
        {"StatManager::kill", {"stats"}},
        {"ObjectRegistry::kill", {"object registry"}},
    };
    ASSERT_EQ(watched.states.size(), expected.size() + 1);
    // All 15 words of engineState() must be present at the start; a word missing from the
    // beginning could never be seen to go.
    EXPECT_EQ(watched.states.front().size(), 15u) << "everything is there before the first step";
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].first);
        // The log starts with "init" and "deinit", so step i is found two places further on.
        EXPECT_EQ(watched.log[i + 2], expected[i].first);
        const std::set<std::string>& before = watched.states[i];
        const std::set<std::string>& after = watched.states[i + 1];
        std::set<std::string> gone;
        // Needs both ranges sorted, which std::set provides. The result holds the words present
        // before the step and absent after it.
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::inserter(gone, gone.end()));
        EXPECT_EQ(gone, expected[i].second);
        // The difference above shows only what went away. A step that brings a manager back by
        // calling getInstance() would add a word, and this subset check catches it.
        EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end())) << "a step made something";
    }
    EXPECT_TRUE(watched.states.back().empty());
}
