/*
 * Runs one step of the enemy side per frame. levelAUpdateEnemies spawns from the timers and limits
 * in levelAWaves, then passEnemies walks levelALists.enemies, calls each enemy's update function,
 * starts explosions and erases what is finished. An enemy lives in state 0, explodes in state 1
 * and is then erased; hits only lower hitPoints, and the next enemy pass acts on the result. List
 * order matters, because a turret must come after the enemy that carries it. Angles are in radians
 * and y grows downwards.
 */
#include <cmath>

#include <SFML/Audio/Sound.hpp>

#include "Graphics/Sprite.h"
#include "game/GameMath.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelARecords.h"
#include "utils/Random.h"

// The enemies: their twelve kinds with their movement and fire, the wave scheduler, their
// explosion and removal, and the players' hits on them.

LevelAWaves levelAWaves;

namespace
{
    const float pi = 3.1415927f;
    const float twoPi = 6.2831855f;

    int levelARandom()
    {
        return tools::random();
    }

    // The step stored at the top of levelAUpdateEnemies, which has to run first. Only fire clocks
    // count with it here; movement asks gameGetFrameTime directly.
    float enemyFrameTime()
    {
        return levelAWaves.frameTime;
    }

    float distance(float x1, float y1, float x2, float y2)
    {
        return std::hypot(x2 - x1, y2 - y1);
    }

    // Two parallel shots, 29 units to either side of the centre. The angle is half pi, which
    // points straight down because y grows downwards.
    void fireTwin(LevelAEnemy& enemy)
    {
        levelAAddEnemyShot(enemy.x - 29.f, enemy.y + 38.f, 1.5707964f, enemy.shotDamage, 450.f, enemy.type);
        levelAAddEnemyShot(enemy.x + 29.f, enemy.y + 38.f, 1.5707964f, enemy.shotDamage, 450.f, enemy.type);
    }

    // Direction 3 means rightwards and 2 leftwards. The turn points, 1360 and 240, lie inside the
    // movement bounds, 1400 and 200, so the direction flips before a bound can stop the enemy. One
    // crossing is 1120 units at 350 per second, so it takes 3.2 seconds and sinks the enemy by 96
    // units.
    void updateZigzag(LevelAEnemy& enemy)
    {
        if (enemy.state != 0)
            return;
        const float dt = gameGetFrameTime();
        if (enemy.direction == 3 && enemy.x <= 1400.f)
        {
            enemy.x += 350.f * dt;
            enemy.y += 30.f * dt;
        }
        else if (enemy.direction == 2 && enemy.x >= 200.f)
        {
            enemy.x -= 350.f * dt;
            enemy.y += 30.f * dt;
        }
        if (enemy.x >= 1360.f && enemy.direction == 3)
            enemy.direction = 2;
        else if (enemy.x <= 240.f && enemy.direction == 2)
            enemy.direction = 3;
        enemy.shotClock -= dt;
        if (enemy.shotClock < 0.f)
        {
            fireTwin(enemy);
            enemy.shotClock = enemy.shotInterval;
        }
    }

    // Patrols one half of the field without sinking: the left kind turns at 240 and 760, the right
    // kind at 840 and 1360. Both start outside their lane, at x 0 or 1600, with a direction that
    // leads into it.
    void updatePelican(LevelAEnemy& enemy)
    {
        const float step = 350.f * gameGetFrameTime();
        if (enemy.state == 0)
        {
            const bool left = enemy.type == LevelAEnemyPelicanLeft;
            const float rightEnd = left ? 800.f : 1400.f, leftEnd = left ? 200.f : 800.f;
            const float turnRight = left ? 760.f : 1360.f, turnLeft = left ? 240.f : 840.f;
            if (enemy.direction == 3 && enemy.x <= rightEnd)
                enemy.x += step;
            else if (enemy.direction == 2 && enemy.x >= leftEnd)
                enemy.x -= step;
            if (enemy.x >= turnRight)
                enemy.direction = 2;
            else if (enemy.x <= turnLeft)
                enemy.direction = 3;
            enemy.shotClock -= enemyFrameTime();
        }
        enemy.shotClock -= enemyFrameTime();
        if (enemy.shotClock < 0.f)
        {
            levelAAddEnemyShot(enemy.x, enemy.y + 38.f, 1.5707964f, enemy.shotDamage, 450.f, enemy.type);
            enemy.shotClock = enemy.shotInterval;
        }
    }

    // A circle centre and the x coordinate, station, at which the enemy leaves the circle and
    // stops.
    struct Arc
    {
        float cx, cy, station;
    };

    // Indexed by slot. Each arc is matched to the start point and to the stopping height that
    // updateLine sets. Slot 0 starts at (400, -50), about 546 from its centre; where that circle
    // reaches x 1260, y is 250, so the final snap is not visible. Changing a centre, a station or
    // the start in kinds alone would make the enemy jump.
    const Arc firstArcs[5] = {
        {929.17f, -184.3f, 1260.f}, {880.09f, -144.06f, 1170.f}, {815.19f, -70.43f, 1080.f},
        {772.97f, -53.34f, 990.f},  {704.93f, 8.45f, 900.f},
    };
    const Arc secondArcs[5] = {
        {965.37f, 342.23f, 700.f}, {879.15f, 350.69f, 610.f}, {789.44f, 351.34f, 520.f},
        {700.93f, 354.68f, 430.f}, {613.21f, 359.79f, 340.f},
    };

    /// One step along the circle around (cx, cy) through the enemy, by `turn` radians.
    void stepOnArc(LevelAEnemy& enemy, const Arc& arc, float turn)
    {
        // The radius is measured again from the current position, so nothing about the circle is
        // stored in the enemy. The angle runs from the centre to the enemy, and the fallback of 0
        // has no effect at the centre, where the radius is 0.
        const float r = distance(arc.cx, arc.cy, enemy.x, enemy.y);
        float a = gameAngleTowards(arc.cx, arc.cy, enemy.x, enemy.y, 0.f);
        a += turn;
        enemy.x = arc.cx + r * std::cos(a);
        enemy.y = arc.cy + r * std::sin(a);
    }

    // Three phases timed by enemy.clock: up to 7 seconds swing right to the first station and fire
    // a laser, up to 14 seconds swing back left to the second station and fire again, then drop at
    // 600 per second until passEnemies removes the enemy below y 1000.
    void updateLine(LevelAEnemy& enemy)
    {
        if (enemy.state != 0)
            return;
        const float dt = gameGetFrameTime();
        // An unknown slot gets an arc with station 0. Its x of 400 is already past that, so the
        // enemy is put at x 0 straight away instead of reading outside the tables.
        const bool known = enemy.slot >= 0 && enemy.slot < 5;
        if (enemy.clock < 7.f)
        {
            enemy.clock += dt;
            const Arc arc = known ? firstArcs[enemy.slot] : Arc{0.f, 0.f, 0.f};
            if (enemy.x < arc.station)
            {
                stepOnArc(enemy, arc, -dt);
                // Here shotClock is a flag, not a countdown: 1 while travelling, 0 once the laser
                // of this phase exists. Without it a new laser would be added on every frame spent
                // at the station.
                enemy.shotClock = 1.f;
            }
            else
            {
                enemy.x = arc.station;
                enemy.y = 250.f;
                if (enemy.shotClock > 0.f)
                {
                    levelADropEnemyLaser(enemy);
                    // The laser is given what is left of the phase. Slot 0 sweeps about 1.97
                    // radians at one radian per second, so it arrives after about 2 seconds and
                    // passes about 5.
                    enemy.laser = levelAAddLaser(enemy.x, enemy.y + 22.f, 7.f - enemy.clock);
                    enemy.shotClock = 0.f;
                }
            }
        }
        else if (enemy.clock < 14.f)
        {
            enemy.clock += dt;
            const Arc arc = known ? secondArcs[enemy.slot] : Arc{0.f, 0.f, 0.f};
            if (enemy.x > arc.station)
            {
                // The laser of the first station has to go before the enemy moves away from it.
                levelADropEnemyLaser(enemy);
                stepOnArc(enemy, arc, dt);
                enemy.shotClock = 1.f;
            }
            else
            {
                enemy.x = arc.station;
                enemy.y = 500.f;
                if (enemy.shotClock > 0.f)
                {
                    levelADropEnemyLaser(enemy);
                    enemy.laser = levelAAddLaser(enemy.x, enemy.y + 22.f, 14.f - enemy.clock);
                    enemy.shotClock = 0.f;
                }
            }
        }
        else
        {
            levelADropEnemyLaser(enemy);
            enemy.y += 600.f * dt;
        }
    }

    // On its first update each of the nine members takes its place in a diamond with rows of 1, 2,
    // 3, 2 and 1, then crosses sideways at 450 per second. The outermost places, x -100 and 1700,
    // stay within the -200 to 1800 range outside which passEnemies removes enemies.
    void updateFormation(LevelAEnemy& enemy)
    {
        if (enemy.state != 0)
            return;
        const bool left = enemy.type == LevelAEnemyFormationLeft;
        enemy.stepX = (left ? 450.f : -450.f) * gameGetFrameTime();
        const float base = left ? 0.f : 1600.f;
        static const float places[9][2] = {{0, 100},   {-50, 175}, {50, 175},  {-100, 250}, {0, 250},
                                           {100, 250}, {-50, 325}, {50, 325},  {0, 400}};
        if (enemy.slot >= 0 && enemy.slot < 9)
        {
            enemy.x = base + places[enemy.slot][0];
            enemy.y = places[enemy.slot][1];
            // 9 marks the member as placed. If the slot kept its value, the enemy would be put
            // back at its start on every frame.
            enemy.slot = 9;
        }
        if (enemy.slot == 9)
            enemy.x += enemy.stepX;
    }

    // Drops from y -50 at 600 per second until it is below 450, then orbits (800, 450) at one
    // radian per second, a full turn in about 6.3 seconds. The start columns, 400 and 1200, touch
    // the circle at that height, so the change of movement causes no jump. Direction 1 raises the
    // angle and 0 lowers it, so both sides go on downwards first.
    void updateCircle(LevelAEnemy& enemy)
    {
        if (enemy.state != 0)
            return;
        const float dt = gameGetFrameTime();
        if (enemy.direction == 3 || enemy.direction == 2)
        {
            if (enemy.y > 450.f)
                enemy.direction = enemy.type == LevelAEnemyCircleLeft ? 0 : 1;
            else
                enemy.y += 600.f * dt;
        }
        if (enemy.direction == 0 || enemy.direction == 1)
        {
            // At the centre itself the enemy keeps the heading it had.
            const float previous = enemy.direction == 0 ? enemy.angle - pi : enemy.angle;
            float a = gameAngleTowards(800.f, 450.f, enemy.x, enemy.y, previous);
            if (enemy.direction == 1)
            {
                gameSetRotation(enemy.sprite.get(), a / pi * 180.f);
                enemy.angle = a;
                a += dt;
            }
            else
            {
                gameSetRotation(enemy.sprite.get(), (a + pi) / pi * 180.f);
                enemy.angle = a + pi;
                a -= dt;
            }
            // The radius is set to 400 on every frame rather than carried over, so errors cannot
            // build up and the few units of overshoot from the drop disappear.
            enemy.x = 800.f + 400.f * std::cos(a);
            enemy.y = 450.f + 400.f * std::sin(a);
        }
    }

    // Sits on its carrier, copies its hit points and turns towards its target at 1.5 radians per
    // second. As the carrier comes earlier in the list, the position copied is the one of this
    // frame.
    void updateTurret(LevelAEnemy& enemy)
    {
        if (enemy.state != 0)
            return;
        const float dt = gameGetFrameTime();
        if (enemy.carrier)
        {
            enemy.x = enemy.carrier->x;
            enemy.y = enemy.carrier->y;
            enemy.hitPoints = enemy.carrier->hitPoints;
        }
        else
            enemy.hitPoints = 0.f;
        const LevelAShip* target = enemy.target ? enemy.target : &levelAShip1;
        float w = enemy.angle;
        const float d = distance(enemy.x, enemy.y, target->x, target->y);
        // A turret standing on its target keeps its aim.
        if (d > 0.f)
        {
            // The arc cosine gives only 0 to pi, so the sign comes from the height: negative when
            // the target is level with the turret or above it.
            w = std::acos((target->x - enemy.x) / d);
            if (!(enemy.y < target->y))
                w = -w;
        }
        if (enemy.angle > pi)
            enemy.angle -= twoPi;
        else if (enemy.angle < -pi)
            enemy.angle += twoPi;
        // Moves the wanted angle by a full turn when the gap exceeds pi, so the turret takes the
        // shorter way. With the aim at 3.0 and the target at -3.0 the gap is -6.0; the target
        // becomes 3.28 and the turret turns by 0.28 instead of nearly all the way round.
        if (w - enemy.angle > pi)
            w -= twoPi;
        else if (w - enemy.angle < -pi)
            w += twoPi;
        const float turn = 1.5f * dt;
        // Within one step of the target angle the aim is left alone, which prevents trembling
        // around it. A gap larger than the step keeps its sign after the first correction, so only
        // one of the two corrections below applies.
        if (std::fabs(w - enemy.angle) > turn)
        {
            if (w - enemy.angle > 0.f)
                enemy.angle += turn;
            if (w - enemy.angle < 0.f)
                enemy.angle -= turn;
        }
        gameSetRotation(enemy.sprite.get(), enemy.angle * 180.f / pi);
        enemy.shotClock -= enemyFrameTime();
        // Above the top edge the clock runs on but nothing is fired, so a turret whose clock has
        // run out shoots as soon as it enters.
        if (enemy.shotClock <= 0.f && enemy.y > 0.f)
        {
            enemy.sprite = levelAMakeAnimatedSprite("Tourelle_A", 0.5f, 0.5f);
            levelAAddEnemyShot(enemy.x + 40.f * std::cos(enemy.angle), enemy.y + 40.f * std::sin(enemy.angle),
                               enemy.angle, enemy.shotDamage, 450.f, LevelAEnemyTurret);
            enemy.shotClock = enemy.shotInterval;
        }
    }

    // Start values of one enemy kind before the difficulty is applied. The image flag chooses
    // between a still image and an animated sprite.
    struct EnemyKind
    {
        float x, y;
        int direction;
        float hitPoints;
        int shotDamage;
        float shotInterval;
        LevelAEnemyUpdate update;
        const char* sprite;
        bool image;
    };

    // Indexed directly by enemy type, so the rows must stay in the order of the type constants.
    // The zigzag rows have an interval of 0 because levelASpawnEnemy gives them a random one.
    const EnemyKind kinds[12] = {
        {400, -50, 3, 10, 15, 0, updateZigzag, "Ennemis_A_Zigzag", false},
        {1200, -50, 2, 10, 15, 0, updateZigzag, "Ennemis_A_Zigzag", false},
        {400, -50, 3, 20, 10, 0, updateLine, "Ennemis_A_Ligne", false},
        {400, -50, 2, 20, 10, 0, updateLine, "Ennemis_A_Ligne", false},
        {0, 0, 3, 5, 0, 0, updateFormation, "Ennemis_A_Zigzag", false},
        {0, 0, 2, 5, 0, 0, updateFormation, "Ennemis_A_Zigzag", false},
        {0, 60, 3, 15, 15, 1.8f, updatePelican, "A_ennemi_pelican", true},
        {1600, 60, 2, 15, 15, 1.8f, updatePelican, "A_ennemi_pelican", true},
        {400, -50, 3, 30, 15, 0, updateCircle, "Ennemis_A_Cercle", false},
        {1200, -50, 2, 30, 15, 0, updateCircle, "Ennemis_A_Cercle", false},
        {0, 0, 3, 30, 5, 4, updateTurret, "Tourelle_A", false},
        {764, 120, 0, 20, 0, 0, levelAUpdateMinion, "Ennemis_A_Zigzag", false},
    };

    // The type must already be a valid index into kinds. Clocks, target, carrier and laser are not
    // set here; a caller that needs them sets them afterwards.
    void setUp(LevelAEnemy& enemy, int type, int slot)
    {
        const EnemyKind& kind = kinds[type];
        enemy.type = type;
        enemy.slot = slot;
        enemy.x = kind.x;
        enemy.y = kind.y;
        enemy.direction = kind.direction;
        enemy.hitPoints = kind.hitPoints;
        enemy.shotDamage = kind.shotDamage;
        enemy.shotInterval = kind.shotInterval;
        enemy.update = kind.update;
        enemy.sprite = kind.image ? levelAMakeImageSprite(kind.sprite, 0.5f, 0.5f)
                                  : levelAMakeAnimatedSprite(kind.sprite, 0.5f, 0.5f);
        enemy.state = 0;
        enemy.flashClock = 0.f;
    }

    /// The turret that rides behind a circling enemy in the list.
    void addTurret(LevelAEnemy& carrier, std::size_t index)
    {
        // The turret goes directly behind its carrier, which makes it update and draw after it.
        // The carrier reference is used again after this insertion and its address is kept in the
        // turret, so list elements must not move in memory.
        LevelAEnemy& turret = levelALists.enemies.insertAt(index + 1);
        setUp(turret, LevelAEnemyTurret, carrier.slot);
        turret.x = carrier.x;
        turret.y = carrier.y;
        turret.carrier = &carrier;
        const bool left = carrier.type == LevelAEnemyCircleLeft;
        turret.direction = left ? 3 : 2;
        turret.angle = left ? 0.f : 1.5707964f;
        gameSetRotation(turret.sprite.get(), turret.angle);
        turret.shotClock = 4.f;
        if (!levelATwoPlayers())
            turret.target = &levelAShip1;
        else
            turret.target = levelARandom() % 2 ? &levelAShip1 : &levelAShip2;
    }

    // A null result tells levelAExplodeEnemy to leave the sprite as it is.
    const char* explosionOf(int type)
    {
        switch (type)
        {
        case LevelAEnemyLineRight:
        case LevelAEnemyLineLeft:
            return "Explosion_Vaisseau_Ligne_A";
        case LevelAEnemyCircleLeft:
        case LevelAEnemyCircleRight:
            return "Explosion_Vaisseau_Cercle_A";
        case LevelAEnemyPelicanLeft:
        case LevelAEnemyPelicanRight:
            return "Explosion_Vaisseau_Pellican_A";
        case LevelAEnemyTurret:
            return nullptr;
        default:
            return "Explosion_Vaisseau_Zigzag_A";
        }
    }

    // Lets the next wave of the finished kind be one larger, up to a limit of 10. It reads
    // waves.kind, so it has to run before nextKind. Kinds 2 to 5 have no limit that grows here.
    void growLimit(LevelAWaves& waves)
    {
        int* limit = nullptr;
        switch (waves.kind)
        {
        case 0:
            limit = &waves.limit0;
            break;
        case 1:
            limit = &waves.limit1;
            break;
        case 6:
        case 7:
            limit = &waves.limit67;
            break;
        case 8:
        case 9:
            limit = &waves.limit89;
            break;
        default:
            break;
        }
        if (limit && *limit != 10)
            *limit += 1;
    }

    // The choice widens with the time played: under 30 seconds only kinds 0 and 1 alternate, under
    // 60 seconds the cycle ends after kind 4, and later it runs from 0 to 9. Turrets and minions
    // are not part of the cycle.
    void nextKind(LevelAWaves& waves)
    {
        waves.kind += 1;
        waves.count = 0;
        if (waves.kind == 2 && waves.total < 30.f)
            waves.kind = 0;
        if (waves.kind == 5 && waves.total < 60.f)
            waves.kind = 0;
        if (waves.kind == 10)
            waves.kind = 0;
    }

    // Spawns only between 10 and 30 seconds of the wave timer, which leaves a pause at the start
    // of a wave, and only when the spawn timer is full. Kinds 4 and 5 bring a whole formation at
    // once; the others add one enemy, and kind 1 adds a kind 0 partner on the other side.
    void spawnWave(LevelAWaves& waves)
    {
        if (!(waves.waveTimer >= 10.f && waves.waveTimer <= 30.f && waves.spawnTimer >= 0.7f))
            return;
        if (waves.kind == 4 || waves.kind == 5)
        {
            for (int slot = 0; slot < 9; ++slot)
                levelASpawnEnemy(waves.kind, slot);
        }
        else
        {
            // The running count serves as the slot, which is how the line kinds get their arcs 0
            // to 4 in order.
            levelASpawnEnemy(waves.kind, waves.count);
            if (waves.kind == 1)
                levelASpawnEnemy(0, waves.count);
        }
        waves.count += 1;
    }

    // Ends the spawning of a wave by keeping its timer empty. Some limits are compared with > and
    // some with >=: limit0 at 1 lets two spawns through, limit89 at 4 lets four through, and the
    // line kinds stop after five, matching their five arcs.
    void holdWave(LevelAWaves& waves)
    {
        const int kind = waves.kind, count = waves.count;
        const bool hold = (kind == 0 && count > waves.limit0) || (kind == 1 && count > waves.limit1) ||
                          ((kind == 2 || kind == 3) && count > 4) || ((kind == 8 || kind == 9) && count >= waves.limit89) ||
                          ((kind == 4 || kind == 5) && count >= waves.limit45) ||
                          ((kind == 6 || kind == 7) && count > waves.limit67);
        if (hold)
            waves.spawnTimer = 0.f;
    }

    /// The enemy pass; the number of steps it made.
    int passEnemies()
    {
        const float dt = gameGetFrameTime();
        GameList<LevelAEnemy>& enemies = levelALists.enemies;
        // The caller only tests this for zero, which means an empty list. It is not a count of
        // enemies, as one that starts to explode is visited twice.
        int steps = 0;
        for (auto it = enemies.begin(); it != enemies.end();)
        {
            ++steps;
            LevelAEnemy& enemy = *it;
            if (enemy.update)
                enemy.update(enemy);
            if (enemy.hitPoints <= 0.f && enemy.state == 0)
            {
                // The iterator is not advanced, so the same enemy comes round again in state 1.
                // That starts its explosion clock, or removes it at once if it is a turret.
                levelAExplodeEnemy(enemy);
                continue;
            }
            if (enemy.type == LevelAEnemyTurret && enemy.hitPoints <= 0.f)
                it = levelARemoveEnemy(it);
            else if (enemy.y > 1000.f || enemy.x < -200.f || enemy.x > 1800.f)
                it = levelARemoveEnemy(it);
            else if (enemy.state == 1 && enemy.clock < 1.2f)
            {
                // An exploding enemy loses its laser at once, while its sprite stays for 1.2
                // seconds.
                levelADropEnemyLaser(enemy);
                enemy.clock += dt;
                ++it;
            }
            else if (enemy.state == 1)
                it = levelARemoveEnemy(it);
            else
                ++it;
        }
        return steps;
    }
}

// The new enemy goes to the front of the list. Hit points, damage and fire interval are scaled
// last, after the base values are in place. With a factor of 1.5 and two players, 30 hit points
// become 67.5 and damage 15 becomes 22, as the fraction is cut off. The factor must not be zero,
// since the interval is divided by it.
LevelAEnemy& levelASpawnEnemy(int type, int slot)
{
    if (type < 0 || type > LevelAEnemyMinion)
        type = LevelAEnemyZigzagLeft;
    LevelAEnemy& enemy = levelALists.enemies.pushFront();
    setUp(enemy, type, slot);
    // A non-negative random number gives 0.8 to 1.2 seconds, so zigzag enemies do not all fire in
    // step.
    if (type == LevelAEnemyZigzagLeft || type == LevelAEnemyZigzagRight)
        enemy.shotInterval = 1.f + static_cast<float>(levelARandom() % 41 - 20) / 100.f;
    if (type == LevelAEnemyMinion)
    {
        // For a minion the slot sets sideways speed and side: levelAUpdateMinion multiplies by 50,
        // so slot 1 moves right at 350 per second, -1 moves left and 0 falls straight.
        enemy.stepX = static_cast<float>(slot) * 7.f;
        enemy.fallFactor = 1.f;
    }
    if (type == LevelAEnemyCircleLeft || type == LevelAEnemyCircleRight)
        addTurret(enemy, 0);
    const float factor = gameGetDifficultyFactor();
    if (levelATwoPlayers())
        enemy.hitPoints *= 1.5f;
    enemy.hitPoints *= factor;
    enemy.shotDamage = static_cast<int>(static_cast<float>(enemy.shotDamage) * factor);
    enemy.shotInterval /= factor;
    return enemy;
}

void levelAExplodeEnemy(LevelAEnemy& enemy)
{
    enemy.state = 1;
    // The clock is used anew to time the explosion, which passEnemies ends at 1.2 seconds.
    enemy.clock = 0.f;
    if (const char* explosion = explosionOf(enemy.type))
    {
        enemy.sprite = levelAMakeAnimatedSprite(explosion, 0.5f, 0.5f);
        if (enemy.type == LevelAEnemyPelicanLeft || enemy.type == LevelAEnemyPelicanRight)
            gameSetRotation(enemy.sprite.get(), enemy.angle * 180.f / pi);
    }
    if (levelAAudio.enemyExplosion)
        gamePlaySound(levelAAudio.enemyExplosion);
    gameSetRelativeOrigin(enemy.sprite.get(), 0.5f, 0.5f);
}

// Call once per frame; with reset set it only restores the wave progress and returns without
// spawning or moving anything.
void levelAUpdateEnemies(bool reset)
{
    LevelAWaves& waves = levelAWaves;
    waves.frameTime = gameGetFrameTime();
    if (reset)
    {
        waves.total = 0.f;
        waves.kind = 0;
        waves.count = 0;
        waves.limit0 = 1;
        waves.limit89 = 4;
        waves.limit1 = 1;
        waves.limit67 = 1;
        return;
    }
    // Must come before the timer below is cleared, because a full spawn timer is what lets it
    // spawn.
    spawnWave(waves);
    waves.total += waves.frameTime;
    if (waves.spawnTimer >= 0.7f)
        waves.spawnTimer = 0.f;
    else
        waves.spawnTimer += waves.frameTime;
    holdWave(waves);
    if (waves.waveTimer > 30.f)
    {
        growLimit(waves);
        waves.waveTimer = 0.f;
        nextKind(waves);
    }
    else
        waves.waveTimer += waves.frameTime;
    // With no enemy left the wave ends early. Setting the timers to 10 and 0.7 skips the opening
    // pause, so the next call can spawn the new kind at once.
    if (passEnemies() == 0)
    {
        growLimit(waves);
        waves.waveTimer = 10.f;
        waves.spawnTimer = 0.7f;
        nextKind(waves);
    }
    // Turrets aiming at the second ship turn to the first one when there is no second player.
    if (!levelATwoPlayers())
        for (LevelAEnemy& enemy : levelALists.enemies)
            if (enemy.target == &levelAShip2)
                enemy.target = &levelAShip1;
}

GameList<LevelAEnemy>::Iterator levelARemoveEnemy(GameList<LevelAEnemy>::Iterator enemy)
{
    // The laser and the carrier links are cleared before the erase, while the enemy still exists;
    // otherwise a turret would read a deleted carrier. Continue from the returned iterator, as the
    // one passed in is no longer valid.
    levelADropEnemyLaser(*enemy);
    // A turret never outlives the enemy that carries it.
    for (LevelAEnemy& other : levelALists.enemies)
        if (other.carrier == &*enemy)
            other.carrier = nullptr;
    return levelALists.enemies.erase(enemy);
}

// Falls at 500 per second down to y 350, then sinks at 25 per second while bouncing between x 200
// and 1400. At a wall the position is put back on the bound before the speed is reversed, so the
// next frame cannot reverse it again.
void levelAUpdateMinion(LevelAEnemy& enemy)
{
    if (enemy.state != 0)
        return;
    const float dt = gameGetFrameTime();
    if (enemy.y > 350.f)
    {
        enemy.fallFactor = 0.5f;
        if (enemy.x > 1400.f)
        {
            enemy.x = 1400.f;
            enemy.stepX = -enemy.stepX;
        }
        if (enemy.x < 200.f)
        {
            enemy.x = 200.f;
            enemy.stepX = -enemy.stepX;
        }
        enemy.x += dt * enemy.stepX * 50.f;
    }
    else
        enemy.fallFactor = 10.f;
    enemy.y += dt * enemy.fallFactor * 50.f;
    enemy.shotClock -= dt;
}

// A shot hits within 35 units of an enemy's centre and is erased, so it counts against the first
// enemy in the list only. Exploding enemies are skipped and let shots pass.
void levelAHitEnemies()
{
    GameList<LevelAPlayerShot>& shots = levelALists.playerShots;
    for (LevelAEnemy& enemy : levelALists.enemies)
    {
        if (enemy.state != 0)
            continue;
        for (auto it = shots.begin(); it != shots.end();)
        {
            if (!(distance(it->x, it->y, enemy.x, enemy.y) < 35.f))
            {
                ++it;
                continue;
            }
            enemy.flashClock = 0.05f;
            enemy.hitPoints -= static_cast<float>(it->power);
            for (int i = 0; i < 8; ++i)
            {
                // Eight pieces start at 225 degrees and follow at 22.5 degree steps up to 382.5,
                // mostly upwards. A non-negative random number shifts each by -10 to 9 degrees.
                const float spread = static_cast<float>(levelARandom() % 20 - 10) / 180.f * 3.14159f;
                levelAAddDebris(it->x, it->y, spread + 3.9269875f + static_cast<float>(i) * 3.14159f / 8.f);
            }
            enemy.lastHitter = it->owner;
            if (enemy.hitPoints <= 0.f && it->owner)
            {
                gameAddScore(it->owner->player, 100);
                gameIncreaseCombo(it->owner->player);
            }
            it = shots.erase(it);
        }
    }
}

// Tints an enemy red for 0.05 seconds after a hit by either ship. The flash clock runs down here,
// so it stands still while nothing is drawn, and white is set again once it is over.
void levelADrawEnemies()
{
    const float dt = gameGetFrameTime();
    for (LevelAEnemy& enemy : levelALists.enemies)
    {
        if (!enemy.sprite)
            continue;
        if (enemy.flashClock > 0.f)
        {
            if (enemy.lastHitter == &levelAShip1 || enemy.lastHitter == &levelAShip2)
                gameSetColor(gameMakeColor(255, 0, 0, 255), enemy.sprite.get());
            enemy.flashClock -= dt;
        }
        else
            gameSetColor(gameMakeColor(255, 255, 255, 255), enemy.sprite.get());
        gameSetPosition(enemy.sprite.get(), enemy.x, enemy.y);
        gameDraw(enemy.sprite.get());
    }
}

void levelAPauseEnemies()
{
    for (LevelAEnemy& enemy : levelALists.enemies)
    {
        if (enemy.sprite)
            enemy.sprite->pauseAnimation();
        if (enemy.laser && enemy.laser->sprite)
            enemy.laser->sprite->pauseAnimation();
    }
}

void levelAResumeEnemies()
{
    for (LevelAEnemy& enemy : levelALists.enemies)
    {
        if (enemy.sprite)
            enemy.sprite->playAnimation();
        if (enemy.laser && enemy.laser->sprite)
            enemy.laser->sprite->playAnimation();
    }
}
