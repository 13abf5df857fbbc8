/*
 * Runs level B's enemy waves and settles what kills an enemy: player shots, the bomb and the
 * airlock passage. levelBUpdateWaves spawns the current kind while its time window is open, then
 * runs the enemy loop, and moves to another kind when 30 seconds pass or no enemy is left. Shots
 * and the bomb only lower hp; the enemy loop notices it at its next visit, starts the explosion
 * and later frees the record. The wave state is one static WaveMachine, which outlives a level
 * visit unless the reset functions are called.
 */
#include "game/levelB/LevelBWaves.h"

#include <cmath>

#include "Graphics/Sprite.h"

#include "game/GameRadio.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelB/LevelB.h"
#include "game/levelB/LevelBEnemies.h"
#include "game/levelB/LevelBRecords.h"
#include "game/levelB/LevelBResources.h"
#include "game/levelB/LevelBShips.h"
#include "game/levelB/LevelBShots.h"

namespace
{
    const float spawnGap = 0.7f;
    const float dyingSeconds = 1.2f;
    const float pi = 3.14159f;

    struct WaveMachine
    {
        // Starts above spawnGap, so the first spawn does not wait for the gap.
        float spawnTimer = 1.f;
        // Seconds within the current wave: spawning is open from 10 to 30. Starting at 8 leaves
        // two seconds of calm, unless the field is empty, in which case the timer jumps to 10.
        float waveTimer = 8.f;
        float elapsed = 0.f;
        int kind = 0;
        int spawned = 0;
        // Spawn limits that grow during play: the first four belong to kinds 0 to 3, the fifth to
        // both circlers. They are floats because growLimits adds fractions of a second.
        float limits[5] = {1.f, 1.f, 1.f, 1.f, 2.f};
        float frameTime = 0.f;
        int visits = 0;
    };

    WaveMachine waves;
    float blastRadius = 0.f;

    /// Kinds that a wave skips: the elephants before 30 s, the circlers before 60 s.
    int skipEarly(int kind, bool timedEnd)
    {
        if (kind == LevelBElephantHigh && waves.elapsed < 30.f)
            return 0;
        if (kind == LevelBCirclerLeft && waves.elapsed < 60.f)
            return 0;
        if (timedEnd && (kind == LevelBCirclerRight || kind == LevelBCarrier))
            return 0;
        if (kind == LevelBTank)
            return 0;
        return kind;
    }

    bool waveComplete()
    {
        const float count = static_cast<float>(waves.spawned);
        switch (waves.kind)
        {
        case 0:
        case 1:
        case 2:
        case 3:
            // The test is strict here, so a limit of 1 allows two spawns: 1 < 1 fails and 1 < 2
            // holds. The circlers use <=, so their limit of 2 also means two.
            return waves.limits[waves.kind] < count;
        case LevelBLaserShip:
            return waves.spawned > 2;
        case LevelBCarrier:
            return waves.spawned > 0;
        case LevelBCirclerLeft:
        case LevelBCirclerRight:
            return waves.limits[4] <= count;
        default:
            return false;
        }
    }

    void growLimits(float dt)
    {
        // Growth happens only while the whole part of the convoy clock is a multiple of 20, such
        // as from 40 up to 41. Each call in that stretch adds its frame time.
        if (static_cast<int>(levelBConvoyClock) % 20 != 0)
            return;
        waves.limits[0] += dt;
        waves.limits[1] += dt;
        // The third limit gates the fourth too, so both stop growing once the third reaches 5.
        if (waves.limits[2] < 5.f)
        {
            waves.limits[2] += dt;
            waves.limits[3] += dt;
        }
        waves.limits[4] += dt;
    }

    void showAirlockMessage()
    {
        if (levelBClock > 3300.f && !levelBSasMessageShown)
        {
            gameShowRadioMessage("SAS EN VUE, ENTREE EN PILOTE AUTOMATIQUE... REPRISE DES COMMANDES DANS LA STATION "
                                 "ORBITALE. TROUVEZ LE CENTRE DE COMMANDEMENT !",
                                 470, 700);
            levelBSasMessageShown = true;
        }
        if (levelBClock > 4800.f && levelBSasMessageShown)
        {
            gameClearRadioMessage();
            levelBSasMessageShown = false;
        }
    }

    const char* explosionOf(int kind)
    {
        switch (kind)
        {
        case LevelBZigzagHigh:
        case LevelBZigzagLow:
            return "B_TestVaisseauVertExplo";
        case LevelBElephantHigh:
        case LevelBElephantLow:
            return "B_TestVaisseauRougeExplo";
        case LevelBCarrier:
            return "B_TestExploPortetank";
        case LevelBTank:
            return "B_TestExploTank";
        case LevelBLaserShip:
            return "B_TestExploMiniTank";
        case LevelBCirclerLeft:
        case LevelBCirclerRight:
            return "B_Explosion_Vaisseau_Cercle_A";
        default:
            return nullptr;
        }
    }

    void startDying(LevelBEnemy& enemy)
    {
        enemy.dying = true;
        // From here aux counts the seconds of the explosion, so whatever it held for the living
        // enemy is dropped.
        enemy.aux = 0.f;
        // Kinds without an explosion animation, such as the turret, keep their current one but
        // still get the sound.
        if (const char* explosion = explosionOf(enemy.kind))
        {
            gameSetSpriteAnimation(enemy.sprite, explosion, nullptr);
            if (enemy.kind == LevelBCirclerLeft || enemy.kind == LevelBCirclerRight)
                gameSetRotation(enemy.sprite, enemy.angle * 180.f / 3.1415927f);
        }
        levelBPlayExplosion(false);
        // The origin is centred so that the explosion sits on the enemy's position, whatever
        // origin the sprite had before.
        gameSetRelativeOrigin(enemy.sprite, 0.5f, 0.5f);
    }

    /// The enemy loop; the number of visits it made.
    int runEnemies(float dt)
    {
        int visits = 0;
        for (auto it = levelBEnemies.begin(); it != levelBEnemies.end();)
        {
            ++visits;
            LevelBEnemy& enemy = *it;
            // During this stretch of the clock every enemy is set to 0 hp before its update, so
            // its behaviour no longer runs and it goes through the normal explosion.
            if (levelBClock > 3200.f && levelBClock < 4600.f)
                enemy.hp = 0;
            if (enemy.hp > 0 && enemy.update)
                enemy.update(enemy);
            if (enemy.hp <= 0 && !enemy.dying)
            {
                startDying(enemy);
                // The iterator stays where it is, so the same record is visited again at once, now
                // as dying. A death therefore adds two visits to the count in that frame.
                continue;
            }
            // A destroyed turret is removed on that second visit, with no explosion time. Any
            // enemy left of -100 goes too, without sound or score when it is still alive.
            if ((enemy.kind == LevelBTurret && enemy.hp <= 0) || enemy.x < -100.f)
            {
                it = levelBFreeEnemy(it);
                continue;
            }
            if (enemy.dying)
            {
                if (enemy.aux >= dyingSeconds)
                {
                    it = levelBFreeEnemy(it);
                    continue;
                }
                if (enemy.laser)
                {
                    levelBRemoveLaserBeam(enemy.laser);
                    // The removal clears this reference only when the beam is still in the list;
                    // this line covers a beam that is not.
                    enemy.laser = nullptr;
                }
                enemy.aux += dt;
            }
            ++it;
        }
        return visits;
    }

    void scoreHit(LevelBShip* ship, int hp)
    {
        if (hp < 1 && ship)
        {
            gameAddScore(ship->player, 100);
            gameIncreaseCombo(ship->player);
        }
    }

    void throwDebris(float x, float y)
    {
        // A random start of 0 to 19 degrees, then eight particles 45 degrees apart: a start of 10
        // gives 10, 55, 100 and so on up to 325.
        const float h = static_cast<float>(levelBRandom() % 20) / 180.f * pi;
        for (int i = 0; i < 8; ++i)
            levelBSpawnDebris(x, y, h + static_cast<float>(i) * pi / 4.f);
    }

    float distance(float x1, float y1, float x2, float y2)
    {
        return std::hypot(x2 - x1, y2 - y1);
    }
}

void levelBUpdateWaves(bool reset)
{
    const float dt = gameGetFrameTime();
    // Stored before the reset return, so levelBGetWaveFrameTime is current after either form of
    // the call. A reset leaves both timers and the limits as they are.
    waves.frameTime = dt;
    growLimits(dt);
    if (reset)
    {
        waves.elapsed = 0.f;
        waves.kind = 0;
        waves.spawned = 0;
        return;
    }
    const bool spawnAllowed = levelBClock < 2500.f || levelBClock > 4800.f;
    // This test comes before the spawn timer is advanced below, which sets it to 0 in the same
    // call; the other way round, the timer could be cleared before it was seen.
    if (waves.waveTimer >= 10.f && waves.waveTimer <= 30.f && waves.spawnTimer >= spawnGap && spawnAllowed)
    {
        levelBSpawnEnemy(waves.kind, waves.spawned, nullptr);
        // A low zigzag brings a high one with the same index, and the pair counts as one spawn.
        if (waves.kind == LevelBZigzagLow)
            levelBSpawnEnemy(LevelBZigzagHigh, waves.spawned, nullptr);
        waves.spawned += 1;
    }
    showAirlockMessage();
    waves.elapsed += dt;
    waves.spawnTimer = waves.spawnTimer >= spawnGap ? 0.f : waves.spawnTimer + dt;
    // Holding the timer at 0 stops further spawns until the wave changes.
    if (waveComplete())
        waves.spawnTimer = 0.f;
    if (waves.waveTimer > 30.f)
    {
        // Starting again at 0 gives a pause of ten seconds before the next spawns, provided some
        // enemy remains.
        waves.waveTimer = 0.f;
        waves.kind = skipEarly(waves.kind + 1, true);
        waves.spawned = 0;
    }
    else
        waves.waveTimer += dt;
    waves.visits = runEnemies(dt);
    if (waves.visits == 0)
    {
        // With no enemy visited the pause is skipped: both timers are set to their thresholds, so
        // the next call can spawn at once.
        waves.waveTimer = 10.f;
        waves.spawnTimer = spawnGap;
        waves.kind = skipEarly(waves.kind + 1, false);
        waves.spawned = 0;
    }
    // With a single player no enemy may keep aiming at ship 2, so its target becomes ship 1 for
    // the next update.
    if (gameGetPlayerCount() != 2)
        for (LevelBEnemy& enemy : levelBEnemies)
            if (enemy.target == &levelBShip2)
                enemy.target = &levelBShip1;
}

float levelBGetWaveFrameTime()
{
    return waves.frameTime;
}

void levelBRestoreWaveLimits()
{
    // These values repeat the defaults of WaveMachine::limits; change both together.
    const float limits[5] = {1.f, 1.f, 1.f, 1.f, 2.f};
    for (int i = 0; i < 5; ++i)
        waves.limits[i] = limits[i];
}

void levelBResetWaveTimers()
{
    waves = WaveMachine();
    blastRadius = 0.f;
}

int levelBGetEnemyVisits()
{
    return waves.visits;
}

void levelBCollidePlayerShots()
{
    for (LevelBEnemy& enemy : levelBEnemies)
    {
        if (enemy.dying)
            continue;
        for (auto it = levelBPlayerShots.begin(); it != levelBPlayerShots.end();)
        {
            if (distance(enemy.x, enemy.y, it->x, it->y) >= static_cast<float>(enemy.hitRadius))
            {
                ++it;
                continue;
            }
            const bool shielded = (enemy.kind == LevelBElephantHigh || enemy.kind == LevelBElephantLow) && enemy.shielded;
            if (!shielded)
            {
                enemy.hitFlash = 0.05f;
                enemy.hp -= it->damage;
            }
            throwDebris(it->x, it->y);
            enemy.lastHitter = it->owner;
            scoreHit(it->owner, enemy.hp);
            // The shot is erased at its first hit, so it cannot strike a second enemy or, in the
            // loop below, a convoy part.
            it = levelBPlayerShots.erase(it);
        }
    }
    for (LevelBTrainPart& part : levelBTrain)
    {
        // A part can be hit only once its car has arrived, and the car's own record, which points
        // to itself, is passed over.
        if (!part.car || !part.car->arrived || part.car == &part)
            continue;
        for (auto it = levelBPlayerShots.begin(); it != levelBPlayerShots.end();)
        {
            if (distance(part.x, part.y, it->x, it->y) >= part.radius)
            {
                ++it;
                continue;
            }
            part.hitFlash = 0.05f;
            part.hp -= it->damage;
            throwDebris(it->x, it->y);
            part.lastHitter = it->owner;
            part.car->lastHitter = it->owner;
            scoreHit(it->owner, part.hp);
            it = levelBPlayerShots.erase(it);
        }
    }
}

float levelBGetBlastRadius()
{
    return blastRadius;
}

// Caught enemies only get 0 hp here; the enemy loop starts their explosions. Enemy shots are
// cleared on every call while the bomb runs, but the finishing call just zeroes the radius.
void levelBBombBlast(float x, float y, bool finished)
{
    if (finished)
    {
        blastRadius = 0.f;
        return;
    }
    const float dt = gameGetFrameTime();
    for (LevelBEnemy& enemy : levelBEnemies)
    {
        blastRadius += 600.f * dt;
        const float dx = enemy.x - x;
        const float dy = enemy.y - y;
        if (dx * dx + dy * dy < blastRadius * blastRadius)
            enemy.hp = 0;
    }
    levelBFreeEnemyShots();
}
