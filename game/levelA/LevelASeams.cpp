#include "game/levelA/LevelA.h"

#ifdef MIVO_TEST_SEAMS

#include <algorithm>
#include <cmath>
#include <string>

#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/GameTrace.h"
#include "game/levelA/LevelARecords.h"

// Test builds only: level A's trace section and the autopilots that steer player 1.

namespace
{
    const float cruiseY = 780.f;
    /// Below the boss's hull and out of both beams' sweep at the generators and the heart.
    const float bossFightY = 450.f;

    void addShip(GameTraceLine& line, const char* name, const LevelAShip& ship)
    {
        const std::string key(name);
        line.addPoint(key.c_str(), ship.x, ship.y);
        line.add((key + ".hp").c_str(), static_cast<double>(ship.health));
        line.add((key + ".state").c_str(), ship.state);
    }

    int bossParts()
    {
        const LevelALists& l = levelALists;
        return static_cast<int>(l.turrets.size() + l.bossLasers.size() + l.cannons.size() + l.generators.size() +
                                l.grenades.size() + l.barrages.size() + l.explosions.size());
    }

    float axisTowards(float from, float to)
    {
        return std::max(-1.f, std::min(1.f, (to - from) / 10.f));
    }

    /// Where player 1's ship wants to be this frame.
    void chooseGoal(float& x, float& y)
    {
        x = 800.f;
        y = cruiseY;
        if (levelAState == LevelAStateBoss)
        {
            y = bossFightY;
            if (levelABossPhase != 2)
                return;
            // The generators first (the shield covers the heart), then the heart.
            float best = 1e9f;
            for (const LevelABossGenerator& generator : levelALists.generators)
                if (std::fabs(generator.x - levelAShip1.x) < best)
                {
                    best = std::fabs(generator.x - levelAShip1.x);
                    x = generator.x;
                }
            // The heart's right side, clear of the minions that fall from the door's middle.
            if (levelALists.generators.empty())
                x = levelABoss.x - 10.f;
            return;
        }
        float best = 1e9f;
        for (const LevelAEnemy& enemy : levelALists.enemies)
        {
            if (enemy.state != 0 || enemy.y < 0.f || enemy.type == LevelAEnemyTurret)
                continue;
            const float d = std::fabs(enemy.x - levelAShip1.x);
            if (d < best)
            {
                best = d;
                x = enemy.x;
            }
        }
    }

    /// A shot about to hit moves the goal sideways.
    void dodgeShots(float& x, float y)
    {
        for (const LevelAEnemyShot& shot : levelALists.enemyShots)
            if (std::fabs(shot.x - levelAShip1.x) < 45.f && shot.y < y && y - shot.y < 160.f)
                x = levelAShip1.x + (shot.x > levelAShip1.x ? -80.f : 80.f);
    }

    void setState(GameControls* player, int control, int state)
    {
        std::uint16_t& code = player->codes[control];
        code = static_cast<std::uint16_t>((code & 0x3FFF) | (state << 14));
    }

    void steer(GameControls* player, float x, float y, bool fire)
    {
        player->moveX = axisTowards(levelAShip1.x, x);
        player->moveY = -axisTowards(levelAShip1.y, y);
        for (int control : {GameControlUp, GameControlLeft, GameControlDown, GameControlRight, GameControlBomb,
                            GameControlDodge})
            setState(player, control, GameInputIdle);
        setState(player, GameControlFire, fire ? GameInputHeld : GameInputIdle);
        // The pause key skips the tutorial; elsewhere it is the script's for the keyboard only.
        if (levelAState != LevelAStateTutorial)
            setState(player, GameControlPause, GameInputIdle);
    }

    bool levelRuns()
    {
        return gameGetState() == GameStateLevelA && levelAShip1.controls;
    }
}

void levelATraceSection(GameTraceLine& line)
{
    if (gameGetState() != GameStateLevelA)
        return;
    line.add("sub", levelAState);
    line.add("clock", static_cast<double>(levelATime));
    line.add("clock.wave", static_cast<double>(levelAWaves.waveTimer));
    line.add("clock.spawn", static_cast<double>(levelAWaves.spawnTimer));
    line.add("enemies", static_cast<int>(levelALists.enemies.size()));
    line.add("shots", std::to_string(levelALists.playerShots.size()) + "," + std::to_string(levelALists.enemyShots.size()));
    line.add("parts", bossParts());
    addShip(line, "ship1", levelAShip1);
    if (levelATwoPlayers())
        addShip(line, "ship2", levelAShip2);
    line.add("boss", levelABossPhase);
}

void levelASeamsResetRun()
{
    levelASeamsResetResources();
    levelASeamsResetBackdrop();
    levelASeamsResetPause();
    levelATutorial = LevelATutorial();
    levelAWaves = LevelAWaves();
    levelAState = levelASavedState = LevelAStateIntro;
    levelATime = 0.f;
    levelABossPhase = 0;
}

void levelAAutopilot(GameControls* player1)
{
    if (!levelRuns())
        return;
    float x = 0.f, y = 0.f;
    chooseGoal(x, y);
    dodgeShots(x, y);
    steer(player1, x, y, true);
}

void levelAAutopilotInvulnerable(GameControls* player1)
{
    if (!levelRuns())
        return;
    // Shots do not matter to it: it stays on its goal.
    float x = 0.f, y = 0.f;
    chooseGoal(x, y);
    steer(player1, x, y, true);
    if (levelAShip1.state != LevelAShipDestroyed)
        levelAShip1.health = 100.f;
}

void levelAAutopilotRam(GameControls* player1)
{
    if (!levelRuns())
        return;
    // No enemy: into the sweep of the left beam emitter (and the turrets' aim).
    float x = 400.f, y = 700.f;
    float best = 1e9f;
    for (const LevelAEnemy& enemy : levelALists.enemies)
    {
        if (enemy.state != 0 || enemy.type == LevelAEnemyTurret)
            continue;
        const float d = std::hypot(enemy.x - levelAShip1.x, enemy.y - levelAShip1.y);
        if (d < best)
        {
            best = d;
            x = enemy.x;
            y = enemy.y;
        }
    }
    steer(player1, x, y, false);
}

#endif
