#ifndef TESTS_GAME_LEVELA_LEVELAFIXTURE_H
#define TESTS_GAME_LEVELA_LEVELAFIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Event.hpp>

#include "Core/InputManager.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "Resources/DataManager.h"
#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/GameHiScores.h"
#include "game/GameOptions.h"
#include "game/GameProgress.h"
#include "game/GameSeams.h"
#include "game/GameShared.h"
#include "game/levelA/LevelA.h"
#include "game/levelA/LevelARecords.h"
#include "support/Display.h"
#include "support/GameProgram.h"
#include "support/RunDirectory.h"
#include "utils/Random.h"
#include "utils/ScriptFactory.h"

// Level A in the test's own process: the generated data tree (short tracks) with the working
// directory in its run folder, a 1600 x 900 window, the engine's keyboard and mouse fed with
// window events, fixed frames of 0.02 s and a fixed seed; the level entered through the game
// flow (its loader behind the loading video) and run frame by frame as the flow runs it. The
// tests read and set the level's records directly.
namespace level_a_test
{
    struct Settings
    {
        int players = 1;
        int mode = GameModeArcade;
        int difficulty = 1;
    };

    class LevelATest : public ::testing::Test
    {
    public:
        void SetUp() override
        {
            REQUIRE_DISPLAY();
            ASSERT_TRUE(run.isEntered());
            if (!generated)
                generateTree();
            ASSERT_TRUE(generated);
            startEngine();
        }

        void generateTree()
        {
            generated = testing_support::generateGameData(run.get().getRoot());
        }

        /// The window, the devices and the controls, as the program starts them.
        void startEngine()
        {
            mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
            sfml->setVideoMode(1600, 900, false, 32);
            sfml->createWindow();
            sfml->setFrameTime(frameTime);
            input = mivom::InputManager::getInstance();
            input->addKeyboard();
            input->addMouse();
            input->setFocusQuery([] { return true; });
            gameInitControls();
            ready = true;
        }

        void TearDown() override
        {
            if (!ready)
                return;
            ready = false;
            if (gameGetState() != GameStateQuit)
                gameSetState(GameStateQuit);
            gameLeaveState();
            gameSeamsResetFlow();
            gameSeamsResetOptions();
            gameSeamsResetNameEntries();
            gameSeamsResetProgress();
            gameSeamsSetAutopilot(nullptr);
            levelASeamsResetRun();
            gameDeinitShared();
            mivom::DataManager::kill();
            mivom::InputManager::kill();
            mivom::SFMLManager::kill();
            tools::ScriptFactory::kill();
        }

        /// Enters the level with these settings; it starts in its intro.
        void enter(const Settings& settings = Settings())
        {
            tools::seedRandom(1);
            gameInitShared();
            gameSetPlayerCount(settings.players);
            gameSetMode(settings.mode);
            gameSetDifficulty(settings.difficulty);
            gameSetState(GameStateLevelA);
        }

        /// Enters the level and goes straight to its play state (the tutorial done).
        void enterPlay(const Settings& settings = Settings())
        {
            enter(settings);
            levelAState = LevelAStatePlay;
        }

        /// One frame as the game runs it: the devices, the frame's events, the flow.
        void frame(const std::function<void()>& events = nullptr)
        {
            input->update();
            if (events)
                events();
            gameHandleStateRequests();
            gameUpdateState();
            // The frame's end, as the engine's loop ends it: the drawing is flushed.
            if (sf::RenderTexture* image = mivom::SFMLManager::getInstance()->getRenderTexture())
            {
                image->display();
                image->clear();
            }
        }

        void frames(int count)
        {
            for (int k = 0; k < count; ++k)
                frame();
        }

        /// Frames until the test holds, at most `limit`; the number run, -1 when it never held.
        int framesUntil(const std::function<bool()>& test, int limit)
        {
            for (int k = 1; k <= limit; ++k)
            {
                frame();
                if (test())
                    return k;
            }
            return -1;
        }

        void key(sf::Keyboard::Key code, bool down)
        {
            sf::Event event;
            event.type = down ? sf::Event::KeyPressed : sf::Event::KeyReleased;
            event.key.code = code;
            event.key.alt = event.key.control = event.key.shift = event.key.system = false;
            input->getKeyboard(0)->onWindowEvent(event);
        }

        void pointer(int x, int y)
        {
            sf::Event event;
            event.type = sf::Event::MouseMoved;
            event.mouseMove.x = x;
            event.mouseMove.y = y;
            input->getMouse(0)->onWindowEvent(event);
        }

        void mouseButton(bool down)
        {
            sf::Event event;
            event.type = down ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
            event.mouseButton.button = sf::Mouse::Left;
            event.mouseButton.x = event.mouseButton.y = 0;
            input->getMouse(0)->onWindowEvent(event);
        }

        int countEnemies(int type)
        {
            int count = 0;
            for (const LevelAEnemy& enemy : levelALists.enemies)
                count += enemy.type == type ? 1 : 0;
            return count;
        }

        /// Keeps player 1 still and unhurt by nothing but what the test does.
        void holdShip(LevelAShip& ship, float x, float y)
        {
            ship.x = x;
            ship.y = y;
        }

        static constexpr float frameTime = 0.02f;
        testing_support::InGameTree run;
        mivom::InputManager* input = nullptr;
        bool ready = false;
        bool generated = false;
    };
}

#endif
