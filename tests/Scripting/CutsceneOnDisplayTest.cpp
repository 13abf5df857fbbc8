#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventObserver.h"
#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/Keyboard.h"
#include "World/MapManager.h"
#include "Core/ObjectRegistry.h"
#include "Core/SFMLManager.h"
#include "Core/Shortcut.h"
#include "Core/StatManager.h"
#include "GUI/GUIManager.h"
#include "GUI/GUITestSupport.h"
#include "GUI/TextElement.h"
#include "GUI/Textbox.h"
#include "Graphics/Camera.h"
#include "Graphics/DrawingSupport.h"
#include "Graphics/LightManager.h"
#include "Graphics/Text.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "Scripting/ActionDialog.h"
#include "Scripting/Cutscene.h"
#include "Scripting/FiniteStateMachine.h"
#include "Scripting/Mind.h"
#include "World/Entity.h"
#include "World/Map.h"
#include "support/OwnDisplay.h"
#include "support/TempDir.h"
#include "support/X11Window.h"
#include "utils/ScriptFactory.h"

using mivom::Game;
using mivom::SFMLManager;
using mivop::Vector2;

// A cutscene file typed by hand, with one action of every type, played by the game object
// on PlayCutscene in a window on an X server of the test's own, frame by frame at a fixed
// frame time: a map at (100, 50) holds the hero, who walks, and the guard, a state machine
// with a body and an animation; a camera listens for shakes, a listener for the controls;
// the dialogues are dismissed with the space bar pressed through xdotool.

namespace
{
    const char* const childVariable = "MIVO_CUTSCENE_DISPLAY_CHILD";
    const float frameTime = 0.02f;
    const int skipAction = 7;

    const char* const cutsceneFile = R"(// The whole set of actions, in the order the frames below expect.
Cutscene intro
{
    playOnce 0
    ActionEnableController
    {
        enable 0
    }
    ActionChangeEntityPosition
    {
        entityName hero
        destinationPosition { x 10 y 0 }
        destinationBasis LOCAL
    }
    ActionEntitySeek
    {
        entityName hero
        Seek
        {
            currentTarget { x 30 y 0 }
            activateDistance 4
        }
        destinationBasis LOCAL
    }
    ActionEntityFlip
    {
        entityName guard
        flipX 1
        flipY 0
    }
    ActionChangeEntityAnimation
    {
        entityName guard
        animationName wave
        waitAnimationEnd 1
    }
    ActionEntityChangeState
    {
        entityName guard
        state 3
        isDoneWhenLeaveState 1
    }
    ActionEntityChangeVelocity
    {
        entityName guard
        x_component 40
    }
    ActionShakeCamera
    {
        shakeTime 0.5
        frequency 10
    }
    ActionSetStat
    {
        statType int
        statSection "intro scene"
        statName seen
        statValue 1
    }
    ActionSetStat
    {
        statType float
        statSection "intro scene"
        statName ratio
        statValue 0.75
    }
    ActionBreak
    {
        time 0.09
    }
    ActionDialog
    {
        text "Bonjour, pilote."
    }
    ActionDialog
    {
        text Le convoi arrive.
        iconImageName face.png
    }
    ActionEnableController
    {
        enable 1
    }
}
)";

    const int actionCount = 14;
    const int firstDialog = 11;

    /// A state machine that leaves state 3 once it has held it for 0.09 s.
    class Guard : public mivom::Entity, public mivom::FiniteStateMachine
    {
    public:
        void onStateEvent(unsigned char event, unsigned char state) override
        {
            if (event == mivom::FsmStateActive && state == 3 && getTimeInState(3) >= 0.09f)
                leaveState(3);
        }
    };

    /// The controls' owner: records when they are taken and given back.
    class Controls : public mivom::EventObserver
    {
    public:
        Controls()
        {
            mivom::EventManager::getInstance()->addObserver(mivom::ControllerDisabled, this);
            mivom::EventManager::getInstance()->addObserver(mivom::ControllerEnabled, this);
        }

        void onEvent(mivom::Event* event) override { received.push_back({*frame, event->getType()}); }

        const int* frame = nullptr;
        std::vector<std::pair<int, int>> received;
    };

    /// The small world the cutscene plays on, stepped by the game's update hook.
    struct World
    {
        World()
        {
            map.setPosition(100.f, 50.f);
            mivom::MapManager::getInstance()->registerMap(&map);
            mivom::ObjectRegistry::getInstance()->add("hero", &hero);
            mivom::ObjectRegistry::getInstance()->add("guard", &guard);
            hero.setParent(&map);
            guard.setParent(&map);
            guard.setPhysicObject(new mivop::DynamicObject());
            mivom::EventManager::getInstance()->addObserver(mivom::CameraShakeRequested, &camera);
        }

        ~World() { mivom::MapManager::getInstance()->unregisterMap(map.getId()); }

        /// Back to the start: the hero far off, the guard unflipped, still and without states.
        void reset()
        {
            hero.setPosition(Vector2<float>(-500.f, -500.f), 0);
            guard.setFlipX(false);
            guard.setFlipY(true);
            guard.clearAnimationStates();
            guard.clearStates();
            guard.getPhysicObject()->setLinearVelocity(Vector2<float>());
        }

        void step()
        {
            camera.update();
            hero.frameUpdate();
            guard.frameUpdate();
            guard.FiniteStateMachine::update();
        }

        mivom::Map map{5};
        mivom::Entity hero;
        Guard guard;
        mivom::Camera camera{Vector2<float>(160.f, 120.f), Vector2<float>(320.f, 240.f)};
    };

    class CutsceneGame : public Game
    {
    public:
        explicit CutsceneGame(World& world) : Game(nullptr, nullptr, nullptr), world(world) {}

        bool onUpdate() override
        {
            world.step();
            return true;
        }

        using Game::draw;
        using Game::handleEvents;
        using Game::update;

    private:
        World& world;
    };

    /// What one frame showed.
    struct Frame
    {
        int index;  // the running action, -1 once the game object deleted the cutscene
        int key;
        bool boxVisible;
        std::vector<std::string> lines;
        sf::Color boxCorner;
        sf::Color icon;
    };

    /// Plays the cutscene through the game object and records every frame.
    class Player
    {
    public:
        Player(CutsceneGame& game, World& world) : game(game), world(world) { controls.frame = &number; }

        /// From PlayCutscene to the deletion of the cutscene; false when it went wrong.
        bool play()
        {
            frames.clear();
            number = 0;
            world.reset();
            std::string name = "intro.txt";
            mivom::Event request(mivom::EventManager::getInstance(), mivom::PlayCutscene, &name);
            mivom::EventManager::getInstance()->notify(&request);
            frames.push_back(read());

            if (!runUntil([this] { return frames.back().index == firstDialog; }, 200))
                return false;
            // The first dialogue: pressed once, held (which skips nothing), let go.
            if (!testing_support::xdotool("keydown space") || !runUntilKey(1))
                return false;
            run(3);
            if (!testing_support::xdotool("keyup space") || !runUntilKey(0))
                return false;
            // The second one: pressed again.
            if (!testing_support::xdotool("keydown space") || !runUntilKey(1))
                return false;
            const bool ended = runUntil([this] { return frames.back().index == -1; }, 10);
            return testing_support::xdotool("keyup space") && runUntilKey(-1) && ended;
        }

        /// The frame in which the action became the running one, and the one it was left in.
        int startOf(int action) const { return firstFrameWith([action](int i) { return i >= action; }); }
        int endOf(int action) const { return firstFrameWith([action](int i) { return i > action || i == -1; }); }

        /// The first frame whose key reading is that state.
        int firstKeyFrame(int state) const
        {
            for (std::size_t f = 0; f < frames.size(); ++f)
                if (frames[f].key == state)
                    return static_cast<int>(f);
            return -1;
        }

        std::vector<Frame> frames;
        Controls controls;

    private:
        template <class Test>
        int firstFrameWith(Test test) const
        {
            for (std::size_t f = 0; f < frames.size(); ++f)
                if (test(frames[f].index))
                    return static_cast<int>(f);
            return -1;
        }

        void frame()
        {
            ++number;
            SFMLManager* sfml = SFMLManager::getInstance();
            game.handleEvents();
            sfml->setFrameTime(frameTime);
            game.update();
            game.draw();
            frames.push_back(read());
        }

        void run(int count)
        {
            for (int i = 0; i < count; ++i)
                frame();
        }

        template <class Done>
        bool runUntil(Done done, int limit)
        {
            for (int i = 0; i < limit && !done(); ++i)
                frame();
            return done();
        }

        /// Frames, a little apart, until the space bar reads that state.
        bool runUntilKey(int state)
        {
            return runUntil(
                [this, state] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    return frames.back().key == state;
                },
                400);
        }

        Frame read() const
        {
            Frame f;
            mivom::Cutscene* cutscene = Game::getCurrentCutscene();
            f.index = cutscene ? static_cast<int>(cutscene->getCurrentIndex()) : -1;
            f.key = mivom::InputManager::getInstance()->getKeyboard(0)->getKeyState(sf::Keyboard::Space);
            auto* box = dynamic_cast<mivom::Textbox*>(mivom::GUIManager::getInstance()->getRoot()->findByName(
                mivom::ActionDialog::sharedTextboxName));
            f.boxVisible = box && box->getVisibleValue() == 1;
            if (box && box->getText())
                for (const auto& line : box->getText()->getLines())
                    f.lines.push_back(line.second->getString().toAnsiString());
            const sf::Image shot = testing_support::x11WindowPixels(
                static_cast<unsigned long>(SFMLManager::getInstance()->getWindow()->getSystemHandle()));
            if (shot.getSize().x == 320)
            {
                // The box spans (51, 168) to (262, 228) of the window; its icon (57, 174) to (99, 222).
                f.boxCorner = shot.getPixel(53, 171);
                f.icon = shot.getPixel(78, 198);
            }
            return f;
        }

        CutsceneGame& game;
        World& world;
        int number = 0;
    };
}

TEST(CutsceneOnDisplayTest, AHandTypedCutscenePlaysEveryActionFrameByFrame)
{
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("CutsceneOnDisplayChild.*", childVariable);
}

TEST(CutsceneOnDisplayChild, PlaysEveryActionTwiceAndGivesTheControlsBack)
{
    REQUIRE_CHILD_OF(childVariable, "CutsceneOnDisplayTest");

    // The engine reads cutscenes from "../../data/cutscenes/" below the working directory.
    testing_support::TempDir dir;
    dir.write("data/cutscenes/intro.txt", cutsceneFile);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::create_directories(dir.path() + "run/game");
    std::filesystem::current_path(dir.path() + "run/game");

    SFMLManager* sfml = SFMLManager::getInstance();
    sfml->setFramerateLimit(0);
    ASSERT_TRUE(sfml->setVideoMode(320, 240, false, 32));
    sfml->setResolution(320, 240, 32);
    sfml->createWindow();
    sfml->getWindow()->setPosition(sf::Vector2i(0, 0));
    mivom::GUIManager::getInstance()->recreateRenderTexture();
    mivom::InputManager* input = mivom::InputManager::getInstance();
    input->createDevices();
    input->addShortcut(skipAction, mivom::KeyboardDevice, 0, sf::Keyboard::Space);
    mivom::ActionDialog::addSkipAction(skipAction);
    testing_support::addSolidImage("textboxBackground.png", 8, 8, sf::Color::Blue);
    testing_support::addSolidImage("face.png", 8, 8, sf::Color::Red);
    // Three frames of 100 ms, played once: at 20 ms a frame the 16th update stops it.
    drawing::makeSolidAnimation("wave", {sf::Color::Red, sf::Color::Green, sf::Color::Blue}, 1);
    const std::string window = std::to_string(sfml->getWindow()->getSystemHandle());
    ASSERT_TRUE(testing_support::xdotool("windowfocus --sync " + window));

    {
        World world;
        CutsceneGame game(world);
        game.registerPrototypes();
        game.setTimeSource([] { return frameTime; });
        mivom::EventManager::getInstance()->addObserver(mivom::PlayCutscene, &game);
        Player player(game, world);

        std::vector<std::vector<int>> runs;
        for (int run = 0; run < 2; ++run)
        {
            ASSERT_TRUE(player.play()) << "run " << run;

            // Each action starts in the frame its predecessor ends (0 is the PlayCutscene).
            // The hero walks 20 pixels at 2 a frame; the animation stops on its 16th update;
            // the guard's state, entered on the machine's next update, is left in the 5th and
            // dropped in the 6th; the pause of 0.09 s takes 5 frames.
            const int ends[] = {1, 2, 13, 14, 30, 36, 37, 38, 39, 40, 45};
            for (int action = 0; action < firstDialog; ++action)
            {
                EXPECT_EQ(player.startOf(action), action ? ends[action - 1] : 0) << "action " << action << " run " << run;
                EXPECT_EQ(player.endOf(action), ends[action]) << "action " << action << " run " << run;
            }
            // The dialogues end in the frames in which the space bar reads pressed, not while
            // it is held; the last action gives the controls back in the next frame, and the
            // game object deletes the cutscene in that frame's update.
            const int firstPress = player.firstKeyFrame(1);
            int secondPress = -1;
            for (std::size_t f = player.firstKeyFrame(0); f < player.frames.size(); ++f)
                if (player.frames[f].key == 1 && secondPress < 0)
                    secondPress = static_cast<int>(f);
            EXPECT_EQ(player.startOf(firstDialog), 45);
            EXPECT_EQ(player.endOf(firstDialog), firstPress);
            EXPECT_EQ(player.endOf(firstDialog + 1), secondPress);
            EXPECT_EQ(player.endOf(actionCount - 1), secondPress + 1);
            EXPECT_EQ(Game::getCurrentCutscene(), nullptr);
            runs.push_back({firstPress, secondPress});

            // The controls: taken in frame 1, given back in the last.
            ASSERT_EQ(player.controls.received.size(), 2u * (run + 1));
            EXPECT_EQ(player.controls.received[2 * run], std::make_pair(1, static_cast<int>(mivom::ControllerDisabled)));
            EXPECT_EQ(player.controls.received[2 * run + 1],
                      std::make_pair(secondPress + 1, static_cast<int>(mivom::ControllerEnabled)));

            // The entities as the actions left them.
            EXPECT_EQ(world.hero.getParent(), &world.map);
            EXPECT_EQ(world.hero.getPosition(0).getX(), 130.f);
            EXPECT_EQ(world.hero.getPosition(0).getY(), 50.f);
            EXPECT_EQ(world.hero.getMind()->getBehaviorCount(), 0) << "the Seek went with its action";
            EXPECT_TRUE(world.guard.isFlipX());
            EXPECT_FALSE(world.guard.isFlipY());
            EXPECT_FALSE(world.guard.getAnimationState()->isPlaying());
            EXPECT_FALSE(world.guard.hasState(3));
            EXPECT_EQ(world.guard.getPhysicObject()->getLinearVelocity().getX(), 40.f);
            EXPECT_EQ(world.camera.getShake().frequency, 10);
            EXPECT_NE(world.camera.getShakeSign(), 0) << "still shaking: 0.5 s from frame 38";

            const mivom::StatManager* stats = mivom::StatManager::getInstance();
            ASSERT_NE(stats->getValue<int>("intro scene", "seen"), nullptr);
            EXPECT_EQ(*stats->getValue<int>("intro scene", "seen"), 1);
            ASSERT_NE(stats->getValue<float>("intro scene", "ratio"), nullptr);
            EXPECT_EQ(*stats->getValue<float>("intro scene", "ratio"), 0.75f);

            // The dialogue box: hidden until the first dialogue, then its lines in order, the
            // box on screen from one dialogue to the next, the icon only with the second.
            const std::vector<Frame>& frames = player.frames;
            for (int f = 0; f < 45; ++f)
                EXPECT_FALSE(frames[f].boxVisible) << "frame " << f;
            const Frame& first = frames[45];
            EXPECT_TRUE(first.boxVisible);
            EXPECT_EQ(first.lines, (std::vector<std::string>{"Bonjour, pilote."}));
            EXPECT_EQ(first.boxCorner, sf::Color::Blue);
            EXPECT_EQ(first.icon, sf::Color::Blue) << "no icon";
            const Frame& second = frames[firstPress];
            EXPECT_TRUE(second.boxVisible);
            EXPECT_EQ(second.lines, (std::vector<std::string>{"Le convoi arrive."}));
            EXPECT_EQ(second.boxCorner, sf::Color::Blue);
            EXPECT_EQ(second.icon, sf::Color::Red);
            const Frame& gone = frames[secondPress];
            EXPECT_FALSE(gone.boxVisible);
            EXPECT_EQ(gone.boxCorner, sf::Color::Black);
            for (int f = firstPress; f < secondPress; ++f)
                EXPECT_EQ(frames[f].index, firstDialog + 1) << "held, frame " << f;
        }
        EXPECT_GT(runs[0][1] - runs[0][0], 4) << "the key was held over several frames";
    }

    mivom::ActionDialog::clearSkipActions();
    mivom::ObjectRegistry::kill();
    mivom::MapManager::kill();
    tools::ScriptFactory::kill();
    mivom::GUIManager::kill();
    mivom::InputManager::kill();
    mivom::LightManager::kill();
    mivop::PhysicManager::kill();
    mivom::StatManager::kill();
    sfml->destroyWindow();
    testing_support::killGUISingletons();
    std::filesystem::current_path(previous);
}
