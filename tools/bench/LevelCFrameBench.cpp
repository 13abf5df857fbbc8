// One frame of level C's logic at the busiest point of the boss fight, beside the least work
// the same frame needs:
// - LevelCBossFrame: the level's logic step and projection (camera, ships, music layers, wave
//   script, enemies, shots and their hit tests, boss, laser, fade) with every list full: two
//   ships, the boss and its laser firing, 60 enemies and 600 shots (the hostile shots' per-shot
//   diagnostic lines into the level's buffer);
// - PlainBossFrame: the same moves, range tests, circle hit tests and lines over flat arrays.
// The scene is rebuilt before every frame, untimed. A frame of the game lasts 20 ms (50 fps).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Core/SFMLManager.h"
#include "game/GameShared.h"
#include "game/levelC/LevelC.h"
#include "game/levelC/LevelCBoss.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCShips.h"
#include "game/levelC/LevelCShots.h"
#include "game/levelC/LevelCWaves.h"
#include "utils/Logger.h"
#include "utils/Random.h"

#include "BenchSupport.h"

namespace
{
    const int Enemies = 60;
    const int Shots = 600;
    const int PlayerShots = 100;

    int silence(FILE*, const char*, va_list)
    {
        return 0;
    }

    /// The level loaded once (without data: empty sprites and silent sounds), two ships.
    void loadLevel()
    {
        static bool loaded = false;
        if (loaded)
            return;
        tools::Logger::setPrintHook(silence);
        tools::seedRandom(1);
        mivom::SFMLManager::getInstance()->setFrameTime(0.02f);
        gameSetMode(GameModeStory);
        gameSetPlayerCount(2);
        levelCState = LevelCStatePlay;
        levelCLoad();
        levelCState = LevelCStatePlay;
        loaded = true;
    }

    /// The boss fight at its fullest: the boss past its entry with its laser firing, the
    /// lists filled with enemies spread over the field and shots of every owner.
    void fillScene()
    {
        levelCClearEnemies();
        levelCClearShots();
        levelCResetBoss();
        levelCInitBoss();
        levelCBossIntroCounter = 120;
        levelCBossCentre.invulnerable = 0;
        levelCBossCentre.coolDown = 1000;
        levelCStartLaser();
        levelCLaser.charge = 201;
        levelCLaser.firing = 1;
        const float scroll = static_cast<float>(levelCCamera.scroll);
        for (int k = 0; k < 2; ++k)
        {
            LevelCShip& ship = *levelCShips[k];
            ship.x = 300.0 + 600.0 * k;
            ship.y = scroll - 250.0;
            ship.health = LevelCShipFullHealth;
            ship.flags = LevelCShipShowNeutral | LevelCShipInvulnerable;
            ship.invulnerableTime = 60;
        }
        const int kinds[] = {0, 4, 5, 6, 7, 8, 9, 12, 13, 15, 16};
        for (int k = 0; k < Enemies; ++k)
        {
            levelCSpawnEnemy(kinds[k % 11], k % 3 - 1);
            LevelCEnemy& enemy = *levelCEnemies.front();
            enemy.x = 250.f + static_cast<float>((k * 97) % 850);
            enemy.y = scroll + static_cast<float>((k * 131) % 1000);
        }
        for (int k = 0; k < Shots; ++k)
        {
            LevelCShot& shot = levelCShots.pushFront();
            shot.kind = k < PlayerShots ? k % 2 : 2 + k % 10;
            shot.x = 250.f + static_cast<float>((k * 53) % 850);
            shot.y = scroll - 900.f + static_cast<float>((k * 71) % 1800);
            shot.speed = k < PlayerShots ? 43.f : 7.f;
            shot.alive = 1;
        }
#ifdef MIVO_TEST_SEAMS
        levelCSeamsSpawnLog().clear();
#endif
    }

    void LevelCBossFrame(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        loadLevel();
        std::size_t shots = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            fillScene();
            state.ResumeTiming();
            levelCUpdateLogic();
            levelCProjectAll();
            levelCFlushDiagnostics();
            shots += levelCShots.size();
        }
        benchmark::DoNotOptimize(shots);
        if (!bench::check(state, levelCBossCentre.active == 1, "the boss is in the fight"))
            return;
    }

    // The least the same frame needs: flat arrays, the same moves, tests and lines.
    struct Body
    {
        float x, y, vx, speed;
        int kind, hitPoints;
    };

    std::vector<Body> plainEnemies, plainShots;
    std::string plainLines;

    void fillPlain()
    {
        plainEnemies.assign(Enemies, Body());
        plainShots.assign(Shots, Body());
        for (int k = 0; k < Enemies; ++k)
            plainEnemies[k] = {250.f + static_cast<float>((k * 97) % 850), static_cast<float>((k * 131) % 1000), 0.f,
                               -1.5f, 0, 3};
        for (int k = 0; k < Shots; ++k)
            plainShots[k] = {250.f + static_cast<float>((k * 53) % 850), -900.f + static_cast<float>((k * 71) % 1800),
                             0.f, k < PlayerShots ? 43.f : 7.f, k < PlayerShots ? k % 2 : 2 + k % 10, 1};
    }

    void plainFrame()
    {
        for (Body& enemy : plainEnemies)
            enemy.y += enemy.speed;
        const float ships[2][2] = {{300.f, -250.f}, {900.f, -250.f}};
        for (Body& shot : plainShots)
        {
            shot.x += shot.vx;
            if (shot.kind <= 1)
                shot.y += shot.speed;
            else
            {
                shot.y -= shot.speed;
                char line[64];
                const int length = std::snprintf(line, sizeof line, "%f,  %f  ,%d \n", static_cast<double>(shot.x),
                                                 static_cast<double>(shot.y), Shots);
                plainLines.append(line, static_cast<std::size_t>(length));
            }
            if (shot.kind <= 1)
            {
                for (Body& enemy : plainEnemies)
                {
                    const float dx = enemy.x - shot.x, dy = enemy.y - shot.y;
                    if (shot.hitPoints && enemy.hitPoints > 0 && dx * dx + dy * dy < 45.f * 45.f)
                    {
                        shot.hitPoints = 0;
                        --enemy.hitPoints;
                    }
                }
                const float parts[3][3] = {{600.f, 1420.f, 250.f}, {300.f, 1320.f, 125.f}, {994.f, 1279.f, 125.f}};
                for (const auto& part : parts)
                {
                    const float dx = part[0] - shot.x, dy = part[1] - shot.y, r = part[2] + 47.f;
                    if (dx * dx + dy * dy <= r * r)
                        shot.hitPoints = 0;
                }
            }
            else
            {
                for (const auto& ship : ships)
                {
                    const float dx = ship[0] - shot.x, dy = ship[1] - shot.y;
                    if (shot.hitPoints && dx * dx + dy * dy < 40.f * 40.f)
                        shot.hitPoints = 0;
                }
            }
        }
        plainLines.clear();
    }

    void PlainBossFrame(benchmark::State& state)
    {
        std::size_t alive = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            fillPlain();
            state.ResumeTiming();
            plainFrame();
            alive += plainShots.size();
        }
        benchmark::DoNotOptimize(alive);
    }
}

BENCHMARK(LevelCBossFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainBossFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return bench::runAll(argc, argv);
}
