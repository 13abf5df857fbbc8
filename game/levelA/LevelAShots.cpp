/*
 * Creates, moves, draws and removes the enemies' shots, lasers and debris, and applies a bomb to
 * the level. levelAUpdateShots drives both sides' shots once per call, while debris has its own
 * update and draw. The records lie in the shared levelALists. A laser belongs to that list while
 * its enemy holds a plain pointer to it, so the two must be cleared together.
 */
#include <cmath>

#include <SFML/Audio/Sound.hpp>

#include "Graphics/Sprite.h"
#include "game/GameEffects.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelA.h"
#include "game/levelA/LevelARecords.h"
#include "utils/Random.h"

// The enemies' shots, the line enemies' lasers, the debris that hits throw, the drawing of
// every shot and level A's share of a bomb.

namespace
{
    const float degreesPerRadian = 180.f / 3.14159f;

    bool offScreen(float x, float y)
    {
        return x < 0.f || x > 1600.f || y < 0.f || y > 900.f;
    }

    void drawAt(mivom::Sprite* sprite, float x, float y, float angle)
    {
        if (!sprite)
            return;
        gameSetPosition(sprite, x, y);
        gameSetRotation(sprite, angle * degreesPerRadian);
        gameDraw(sprite);
    }
}

void levelAAddEnemyShot(float x, float y, float angle, int damage, float speed, int source)
{
    levelAPlayNextShotSound(levelAAudio.enemyShotSounds, levelAAudio.enemyShotIndex);
    LevelAEnemyShot& shot = levelALists.enemyShots.pushFront();
    shot.x = x;
    shot.y = y;
    shot.angle = angle;
    shot.damage = damage;
    shot.speed = speed;
    shot.source = source;
    // Difficulty scales the starting speed once; the acceleration in levelAUpdateEnemyShots is the
    // same at every difficulty.
    shot.speed *= gameGetDifficultyFactor();
}

// The returned pointer refers to the record inside levelALists.lasers, which keeps ownership. It
// is valid until that record is removed.
LevelALaser* levelAAddLaser(float x, float y, float)
{
    LevelALaser& laser = levelALists.lasers.pushFront();
    laser.x = x;
    laser.y = y;
    laser.sprite = levelAMakeAnimatedSprite("Laser_Fire_A", 0.5f, 0.f);
    gameSetPosition(laser.sprite.get(), x, y);
    return &laser;
}

// Clearing the pointer makes a second call harmless.
void levelADropEnemyLaser(LevelAEnemy& enemy)
{
    if (!enemy.laser)
        return;
    levelALists.lasers.remove(enemy.laser);
    enemy.laser = nullptr;
}

void levelARemoveAllLasers()
{
    // Pointers go first: one left behind would make a later levelADropEnemyLaser look for a record
    // that is gone.
    for (LevelAEnemy& enemy : levelALists.enemies)
        enemy.laser = nullptr;
    levelALists.lasers.clear();
}

void levelAUpdateShots()
{
    // Comes before the movement. Split shots start 40 pixels from the ship, right at the combo
    // limit, and the move that follows carries them clear before the next pass could catch them
    // again.
    levelAComboShots();
    levelAUpdatePlayerShots();
    levelAUpdateEnemyShots();
}

void levelAUpdateEnemyShots()
{
    const float dt = gameGetFrameTime();
    GameList<LevelAEnemyShot>& shots = levelALists.enemyShots;
    for (auto it = shots.begin(); it != shots.end();)
    {
        // Shots speed up in flight: one launched at 300 pixels a second reaches 800 after a
        // second.
        it->speed += 500.f * dt;
        it->x += std::cos(it->angle) * dt * it->speed;
        it->y += std::sin(it->angle) * dt * it->speed;
        it = offScreen(it->x, it->y) ? shots.erase(it) : std::next(it);
    }
}

void levelADrawShots()
{
    for (const LevelAPlayerShot& shot : levelALists.playerShots)
    {
        mivom::Sprite* sprite = shot.owner == &levelAShip2 ? levelASprites.playerShot2.get() : levelASprites.playerShot1.get();
        drawAt(sprite, shot.x, shot.y, shot.angle);
    }
    for (const LevelAEnemyShot& shot : levelALists.enemyShots)
    {
        mivom::Sprite* sprite = shot.source == LevelAEnemyTurret ? levelASprites.turretShot.get() : levelASprites.enemyShot.get();
        drawAt(sprite, shot.x, shot.y, shot.angle);
    }
    for (LevelALaser& laser : levelALists.lasers)
    {
        if (!laser.sprite)
            continue;
        gameSetPosition(laser.sprite.get(), laser.x, laser.y);
        gameDraw(laser.sprite.get());
    }
}

void levelAAddDebris(float x, float y, float angle)
{
    LevelADebris& debris = levelALists.debris.pushFront();
    debris.x = x;
    debris.y = y;
    debris.angle = angle;
    debris.life = 0.5f;
    debris.speed = static_cast<float>(tools::random() % 3 + 1);
}

void levelAUpdateDebris()
{
    const float dt = gameGetFrameTime();
    GameList<LevelADebris>& particles = levelALists.debris;
    for (auto it = particles.begin(); it != particles.end();)
    {
        it->life -= dt;
        // The speed is in pixels per update, without frame time, while life counts seconds.
        it->x += std::cos(it->angle) * it->speed;
        it->y += std::sin(it->angle) * it->speed;
        const int r = tools::random() % 256;
        const int g = tools::random() % 256;
        const int b = tools::random() % 256;
        // Colours the one sprite that all debris share, so the pieces drawn next take the last
        // colour picked.
        gameSetColor(gameMakeColor(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                   static_cast<std::uint8_t>(b), 255),
                     levelASprites.debris.get());
        it = it->life < 0.f ? particles.erase(it) : std::next(it);
    }
    // Shield waves advance here, so this function is needed even when there is no debris.
    gameUpdateShieldWaves();
}

void levelADrawDebris()
{
    mivom::Sprite* sprite = levelASprites.debris.get();
    if (!sprite)
        return;
    for (const LevelADebris& debris : levelALists.debris)
    {
        gameSetPosition(sprite, debris.x, debris.y);
        gameDraw(sprite);
    }
}

void levelABombBlast(float x, float y)
{
    const float timeLeft = gameGetBombTimeLeft();
    const bool lastFrame = timeLeft <= gameGetFrameTime();
    for (LevelAEnemy& enemy : levelALists.enemies)
    {
        enemy.bombDistance = std::hypot(enemy.x - x, enemy.y - y);
        // The blast radius grows as the bomb's time runs out: with 0.75 s left it is 300 pixels.
        // The last frame kills the remaining enemies at any distance.
        if (enemy.bombDistance < (1.f - timeLeft) * 1200.f || lastFrame)
            enemy.hitPoints = 0.f;
    }
    // Cleared on each call, wherever they are; only enemies are tested against the radius.
    levelALists.enemyShots.clear();
    levelALists.grenades.clear();
    levelALists.barrages.clear();
}
