/*
 * Fires, moves, draws and frees level B's shots, laser beams and debris, which live in lists
 * shared with the rest of the level. Each fire function for a shot plays a sound at a rotating
 * position and pushes a record at the front of its list; levelBUpdateShots then moves the records
 * and erases those that leave the 1600 by 900 field. Beams and debris end by a countdown instead.
 * A beam also owns an entity and may be referenced by an enemy, so it must leave through
 * levelBFreeLaserBeam and not by a plain erase.
 */
#include "game/levelB/LevelBShots.h"

#include <cmath>

#include "World/Entity.h"
#include "game/GameWrapper.h"
#include "game/levelB/LevelBConvoy.h"
#include "game/levelB/LevelBHud.h"
#include "game/levelB/LevelBResources.h"
#include "game/levelB/LevelBShips.h"

namespace
{
    const int ringSize = 50;
    const float degreesPerRadian = 180.f / 3.14159f;

    // One ring position per kind of shot; the enemy and convoy shots share the enemy ring.
    int playerRingPosition = 0;
    int enemyRingPosition = 0;
    int trainRingPosition = 0;

    // Steps the counter in place and returns the new value, which stays within 0..49: 48 gives 49,
    // and 49 gives 0. A fresh counter therefore returns 1 first and reaches 0 only after a full
    // turn.
    int advance(int& position)
    {
        position = position >= ringSize - 1 ? 0 : position + 1;
        return position;
    }

    // The angle is in radians and the speed in pixels per second: angle 0 at speed 600 over 0.02 s
    // adds 12 to x and nothing to y.
    template <class Shot>
    void move(Shot& shot, float dt)
    {
        shot.x += std::cos(shot.angle) * dt * shot.speed;
        shot.y += std::sin(shot.angle) * dt * shot.speed;
    }

    // The border itself counts as inside: with a margin of 100, x = 1700 is kept and x = 1701 is
    // out.
    template <class Shot>
    bool outside(const Shot& shot, float margin)
    {
        return shot.x < -margin || shot.x > 1600.f + margin || shot.y < -margin || shot.y > 900.f + margin;
    }

    template <class Shot>
    void drawShot(mivom::Sprite* sprite, const Shot& shot)
    {
        if (!sprite)
            return;
        gameSetPosition(sprite, shot.x, shot.y);
        gameSetRotation(sprite, shot.angle * degreesPerRadian);
        gameDraw(sprite);
    }
}

void levelBFirePlayerShot(float x, float y, float angle, int damage, float speed, LevelBShip* owner)
{
    levelBPlayShotSound(true, advance(playerRingPosition));
    levelBPlayerShots.pushFront(LevelBPlayerShot{x, y, angle, speed, damage, owner});
}

void levelBFireEnemyShot(float x, float y, float angle, int damage, float speed, int kind)
{
    levelBPlayShotSound(false, advance(enemyRingPosition));
    levelBEnemyShots.pushFront(LevelBEnemyShot{x, y, angle, speed, damage, kind});
}

void levelBFireTrainShot(float x, float y, float angle, int damage, float speed, int kind)
{
    levelBPlayShotSound(false, advance(trainRingPosition));
    levelBTrainShots.pushFront(LevelBTrainShot{x, y, angle, speed, damage, kind});
}

// The returned pointer is the record inside the list, and beams are later recognised by that
// address. It holds until the beam is erased.
LevelBLaserBeam* levelBFireLaser(float x, float y, float timeLeft)
{
    mivom::Entity* entity = gameCreateAnimatedEntity("B_Laser_Fire_B");
    gameSetRelativeOrigin(entity, 1.f, 0.5f);
    return &levelBLaserBeams.pushFront(LevelBLaserBeam{x, y, timeLeft, entity});
}

void levelBSpawnDebris(float x, float y, float angle)
{
    // For a non-negative random number this gives a speed of 1, 2 or 3; the 0.7 in the record is
    // its life in seconds.
    const float speed = static_cast<float>(1 + levelBRandom() % 3);
    levelBDebris.pushFront(LevelBDebris{x, y, angle, 0.7f, speed});
}

GameList<LevelBLaserBeam>::Iterator levelBFreeLaserBeam(GameList<LevelBLaserBeam>::Iterator beam)
{
    // The craft keeps no reference to a beam that is gone: it could otherwise free it again
    // when it dies, or free another craft's beam that took the same address.
    for (LevelBEnemy& enemy : levelBEnemies)
        if (enemy.laser == &*beam)
            enemy.laser = nullptr;
    // The entity goes before the record, since the record holds the pointer to it.
    gameDeleteObject(beam->entity);
    return levelBLaserBeams.erase(beam);
}

void levelBRemoveLaserBeam(const LevelBLaserBeam* beam)
{
    // The pointer is only compared, never read, so null or the address of an expired beam simply
    // finds no match. The loop must end after the removal, because the iterator is then no longer
    // valid.
    for (auto it = levelBLaserBeams.begin(); it != levelBLaserBeams.end(); ++it)
        if (&*it == beam)
        {
            levelBFreeLaserBeam(it);
            return;
        }
}

void levelBFreePlayerShots()
{
    levelBPlayerShots.clear();
}

void levelBFreeEnemyShots()
{
    levelBEnemyShots.clear();
}

void levelBFreeTrainShots()
{
    levelBTrainShots.clear();
}

void levelBFreeLaserBeams()
{
    // A plain clear would leave the beams' entities undeleted and the enemies' references
    // dangling, so each beam is freed one by one.
    for (auto it = levelBLaserBeams.begin(); it != levelBLaserBeams.end();)
        it = levelBFreeLaserBeam(it);
}

void levelBFreeDebris()
{
    levelBDebris.clear();
}

void levelBFreeAllShots()
{
    levelBFreePlayerShots();
    levelBFreeGrenades();
    levelBFreeEnemyShots();
    levelBFreeTrainShots();
    levelBFreeLaserBeams();
    levelBFreeDebris();
}

void levelBUpdateShots()
{
    const float dt = gameGetFrameTime();
    // The partner charge works on the shot positions of the previous update, before anything moves
    // or leaves the field.
    levelBUpdateTeamCharge();
    for (auto it = levelBPlayerShots.begin(); it != levelBPlayerShots.end();)
    {
        move(*it, dt);
        it = outside(*it, 0.f) ? levelBPlayerShots.erase(it) : std::next(it);
    }
    for (auto it = levelBTrainShots.begin(); it != levelBTrainShots.end();)
    {
        // Convoy and enemy shots gain 500 pixels per second every second, while player shots keep
        // their speed. At 300 and 0.02 s the speed becomes 310 first, and the shot then moves 6.2
        // pixels.
        it->speed += 500.f * dt;
        move(*it, dt);
        // Convoy shots survive up to 100 pixels beyond the screen; the other two kinds go as soon
        // as they cross its edge.
        it = outside(*it, 100.f) ? levelBTrainShots.erase(it) : std::next(it);
    }
    for (auto it = levelBEnemyShots.begin(); it != levelBEnemyShots.end();)
    {
        it->speed += 500.f * dt;
        move(*it, dt);
        it = outside(*it, 0.f) ? levelBEnemyShots.erase(it) : std::next(it);
    }
    for (auto it = levelBLaserBeams.begin(); it != levelBLaserBeams.end();)
    {
        it->timeLeft -= dt;
        it = it->timeLeft < 0.f ? levelBFreeLaserBeam(it) : std::next(it);
    }
    levelBUpdateGrenades();
}

void levelBUpdateDebris()
{
    const float dt = gameGetFrameTime();
    for (auto it = levelBDebris.begin(); it != levelBDebris.end();)
    {
        it->timeLeft -= dt;
        // Debris speed counts pixels per update and is not scaled by dt, unlike that of the shots;
        // only the lifetime runs in seconds.
        it->x += std::cos(it->angle) * it->speed;
        it->y += std::sin(it->angle) * it->speed;
        // Three separate statements fix the order of the draws, which function arguments would
        // not. They happen even without a debris sprite, so the random sequence does not depend on
        // it.
        const int red = levelBRandom() % 256;
        const int green = levelBRandom() % 256;
        const int blue = levelBRandom() % 256;
        if (levelBHud.debris)
            gameSetColor(gameMakeColor(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                       static_cast<std::uint8_t>(blue), 255),
                         levelBHud.debris);
        it = it->timeLeft < 0.f ? levelBDebris.erase(it) : std::next(it);
    }
}

void levelBDrawShots()
{
    // Any owner other than ship 1, null included, gets ship 2's sprite.
    for (const LevelBPlayerShot& shot : levelBPlayerShots)
        drawShot(shot.owner == &levelBShip1 ? levelBHud.ship1Shot : levelBHud.ship2Shot, shot);
    for (const LevelBEnemyShot& shot : levelBEnemyShots)
        drawShot(shot.kind == LevelBTurret ? levelBHud.turretShot : levelBHud.enemyShot, shot);
    for (const LevelBTrainShot& shot : levelBTrainShots)
        drawShot(levelBHud.turretShot, shot);
    for (const LevelBLaserBeam& beam : levelBLaserBeams)
    {
        // The entity takes its position from the record at each draw, so moving a beam means
        // changing the record.
        gameSetPosition(beam.entity, beam.x, beam.y);
        gameDraw(beam.entity);
    }
}

void levelBDrawDebris()
{
    // Every particle shows the level's one debris sprite as it stands now.
    if (!levelBHud.debris)
        return;
    for (const LevelBDebris& particle : levelBDebris)
    {
        gameSetPosition(levelBHud.debris, particle.x, particle.y);
        gameDraw(levelBHud.debris);
    }
}
