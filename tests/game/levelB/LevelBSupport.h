#ifndef TESTS_GAME_LEVELB_LEVELBSUPPORT_H
#define TESTS_GAME_LEVELB_LEVELBSUPPORT_H

#ifdef MIVO_TEST_SEAMS

#include <gtest/gtest.h>

#include "Core/InputManager.h"
#include "Core/Keyboard.h"
#include "Core/SFMLManager.h"
#include "Core/InputEvents.h"
#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/GameSeams.h"
#include "game/GameShared.h"
#include "game/levelB/LevelB.h"
#include "game/levelB/LevelBConvoy.h"
#include "game/levelB/LevelBEnemies.h"
#include "game/levelB/LevelBRecords.h"
#include "game/levelB/LevelBSeams.h"
#include "support/RunDirectory.h"
#include "utils/Random.h"

// Level B run without a window from an empty data tree: the shell's flow with its menu and
// videos left out, frames of 0.02 s, seed 1, and player 1 steered by a test's own controller.

namespace levelb_test
{
    /// What the test's controller sets on player 1 each time the controls are read.
    struct Steering
    {
        float moveX = 0.f;
        float moveY = 0.f;
        int states[GameControlCount] = {3, 3, 3, 3, 3, 3, 3, 3};
    };

    inline Steering& steering()
    {
        static Steering current;
        return current;
    }

    inline void steer(GameControls* player1)
    {
        const Steering& s = steering();
        player1->moveX = s.moveX;
        player1->moveY = s.moveY;
        for (int c = 0; c < GameControlCount; ++c)
            player1->codes[c] = static_cast<std::uint16_t>((player1->codes[c] & 0x3FFF) | (s.states[c] << 14));
    }

    class LevelBFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(tree.isEntered());
            gameSeamsResetFlow();
            GameFlowLinks& links = gameSeamsFlowLinks();
            links.initShared = [] {};
            links.initMenu = [] {};
            links.updateMenu = [] {};
            links.drawMenu = [] {};
            links.deinitMenu = [] {};
            links.deleteVideoPlayer = [] {};
            links.playLoadingVideo = [] {};
            links.levels[2] = {[] {}, [] {}, [] {}};
            mivom::InputManager* input = mivom::InputManager::getInstance();
            if (!input->getKeyboard(0))
                input->addKeyboard();
            input->getKeyboard(0)->clear();
            mivom::SFMLManager::getInstance()->setFrameTime(0.02f);
            tools::seedRandom(1);
            steering() = Steering();
            gameSeamsSetAutopilot(steer);
            levelBSeamsResetRun();
            gameSetState(GameStateMenu);
            gameResetPlayers();
            gameSetMode(GameModeArcade);
            gameSetPlayerCount(1);
            gameSetDifficulty(1);
            gameSetState(GameStateLevelB);
        }

        void TearDown() override
        {
            gameSetState(GameStateMenu);
            gameSeamsSetAutopilot(nullptr);
            gameSeamsResetFlow();
        }

        /// One frame of the game; `key` is tapped (pressed this frame) when given.
        void frame(int key = -1)
        {
            if (keepAlive)
            {
                gameGetPlayerStats(1)->lives = 3;
                gameGetPlayerStats(2)->lives = 3;
            }
            mivom::InputManager* input = mivom::InputManager::getInstance();
            input->update();
            if (key >= 0)
                input->getKeyboard(0)->onWindowEvent(
                    testing_support::keyEvent(sf::Event::KeyPressed, static_cast<sf::Keyboard::Key>(key)));
            gameUpdate();
            if (key >= 0)
                input->getKeyboard(0)->onWindowEvent(
                    testing_support::keyEvent(sf::Event::KeyReleased, static_cast<sf::Keyboard::Key>(key)));
        }

        void frames(int count)
        {
            for (int i = 0; i < count; ++i)
                frame();
        }

        testing_support::InGameTree tree;

        /// The players get their lives back before every frame, so that a long run is never
        /// cut short by a game over.
        bool keepAlive = true;
    };
}

#endif

#endif
