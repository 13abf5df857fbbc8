#ifndef TESTS_GAME_LEVELC_LEVELCFIXTURE_H
#define TESTS_GAME_LEVELC_LEVELCFIXTURE_H

#ifdef MIVO_TEST_SEAMS

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Core/SFMLManager.h"
#include "game/GameControls.h"
#include "game/GameSeams.h"
#include "game/GameShared.h"
#include "game/levelC/LevelC.h"
#include "game/levelC/LevelCBoss.h"
#include "game/levelC/LevelCEnemies.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCHud.h"
#include "game/levelC/LevelCShips.h"
#include "game/levelC/LevelCShots.h"
#include "game/levelC/LevelCWaves.h"
#include "utils/Random.h"

// Level C run in the test process without a window or data: its loader makes empty sprites and
// silent sounds, and its frames run through the level's own update in fixed frames of 0.02 s.
// Player 1's controls come from the test (through the autopilot hook), one frame at a time.

namespace levelc_testing
{
    /// What player 1 holds during the next frames.
    struct Hold
    {
        bool left = false;
        bool right = false;
        bool up = false;
        bool down = false;
        bool fire = false;
    };

    inline Hold& held()
    {
        static Hold hold;
        return hold;
    }

    inline void setControl(GameControls* controls, int control, bool down)
    {
        std::uint16_t& code = controls->codes[control];
        code = static_cast<std::uint16_t>((code & 0x3FFF) | ((down ? GameInputHeld : GameInputIdle) << 14));
    }

    /// Player 1's controls as the test holds them.
    inline void testPilot(GameControls* controls)
    {
        const Hold& hold = held();
        for (int control = 0; control < GameControlCount; ++control)
            setControl(controls, control, false);
        setControl(controls, GameControlLeft, hold.left);
        setControl(controls, GameControlRight, hold.right);
        setControl(controls, GameControlUp, hold.up);
        setControl(controls, GameControlDown, hold.down);
        setControl(controls, GameControlFire, hold.fire);
        controls->moveX = hold.left ? -1.f : hold.right ? 1.f : 0.f;
        controls->moveY = hold.up ? 1.f : hold.down ? -1.f : 0.f;
    }

    /// The camera's x after n play frames, as the level must compute it.
    inline int expectedCameraX(int n)
    {
        return static_cast<int>(std::trunc(0.8660254037844387 * (1250.0 + 8.0 * n) - 800.0));
    }

    /// A first visit of level C in story mode with one player, difficulty 1, seed 1.
    class LevelCFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            gameSeamsResetFlow();
            gameResetPlayers();
            gameSetMode(GameModeStory);
            gameSetPlayerCount(1);
            gameSetDifficulty(1);
            mivom::SFMLManager::getInstance()->setFrameTime(0.02f);
            tools::seedRandom(1);
            held() = Hold();
            gameSeamsSetAutopilot(testPilot);
            levelCSeamsSpawnLog().clear();
            levelCFireSoundTimer = 10;
            levelCFireSoundCount = 0;
            levelCSpawnCounter = 0.f;
            levelCState = LevelCStatePlay;
            levelCLoad();
        }

        void TearDown() override
        {
            levelCDeinit();
            gameSeamsSetAutopilot(nullptr);
            gameSetMode(GameModeArcade);
        }

        /// Frames of the level as its update runs them (without the end sequences).
        void frames(int count)
        {
            for (int k = 0; k < count; ++k)
                frame();
        }

        void frame()
        {
            if (gameGetMode() == GameModeStory)
                levelCUpdateStory();
            else
                levelCUpdateArcade();
        }

        /// The scroll at which the camera's x is `cameraX`.
        static double scrollFor(double cameraX)
        {
            return (cameraX + 800.0) / 0.8660254037844387 - 800.0;
        }

        LevelCShip& ship(int index = 0) { return *levelCShips[index]; }
    };
}

#endif

#endif
