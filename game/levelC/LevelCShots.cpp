/*
 * Keeps the level's enemies and shots in two global lists and takes each shot from its making to
 * its end. The makers add shots at the front of levelCShots; levelCUpdateShots moves them, drops
 * those outside the field and then calls levelCCollideShots, which tests them against enemies or
 * ships according to kind. A hit only clears alive, and the list walk erases the record
 * afterwards. An enemy brought to 0 hit points stays in levelCEnemies, and the hit tests here pass
 * over it. Diagnostic lines gather in one string until levelCFlushDiagnostics writes them out.
 */
#include "game/levelC/LevelCShots.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/GameEffects.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelC/LevelCBoss.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCHud.h"
#include "game/levelC/LevelCResources.h"
#include "game/levelC/LevelCShips.h"
#include "utils/Logger.h"

LevelCList<LevelCEnemy> levelCEnemies;
LevelCList<LevelCShot> levelCShots;
int levelCExplosionIndex = 0;

namespace
{
    const float playerShotSpeed = 43.f;
    const float shotReach = 45.f;
    const float partnerReach = 35.f;
    const float hostileReach = 40.f;
    const float aheadLimit = 750.f;
    const float lifeRange = 1100.f;
    const int shotDamage = 10;
    const int comboLoss = 5;
    const int shieldAngle = 30;
    const std::uint32_t inverseSquareRootMagic = 0x5F3759DF;

    std::string diagnostics;

    // Speed carries no direction: levelCUpdateShots adds it to y for kinds 0 and 1 and takes it
    // off for the others, so a positive value serves both sides.
    LevelCShot& newShot(float x, float y, float vx, float speed, int kind)
    {
        LevelCShot& shot = levelCShots.pushFront();
        shot.x = x;
        shot.y = y;
        shot.vx = vx;
        shot.speed = speed;
        shot.alive = 1;
        shot.kind = kind;
        return shot;
    }

    bool isPlayerShot(const LevelCShot& shot)
    {
        return shot.kind == LevelCShotShip1 || shot.kind == LevelCShotShip2;
    }

    /// A player's shot against the enemies; it dies on the first it hits.
    void hitEnemies(LevelCShot& shot)
    {
        const bool story = gameGetMode() == GameModeStory;
        for (LevelCEnemy& enemy : levelCEnemies)
        {
            // Once the shot is dead the remaining enemies are passed over, so a shot takes one
            // point from one enemy at most: the first in list order, not the nearest.
            if (!shot.alive || enemy.hitPoints <= 0)
                continue;
            // In story mode a shot 750 or more ahead of the scroll line hits no enemy, though
            // staysInField lets it fly on to 1100.
            if (story && !(shot.y < levelCCamera.scroll + aheadLimit))
                continue;
            if (!levelCInCircle(enemy.x, enemy.y, shotReach, shot.x, shot.y))
                continue;
            shot.alive = 0;
            enemy.hitPoints -= 1;
            enemy.flash = 2;
            if (enemy.hitPoints >= 1)
                continue;
            levelCPlayEnemyExplosion();
            if (story)
                levelCPlaySound(levelCSounds[LevelCSoundFire2]);
            enemy.hitPoints = 0;
            const int player = story || shot.kind == LevelCShotShip1 ? 1 : 2;
            gameIncreaseCombo(player);
            gameAddScore(player, static_cast<int>(gameGetDifficultyFactor() * 100.f));
        }
    }

    /// A player's shot through the partner's ship splits in two.
    void splitOnPartner(LevelCShot& shot)
    {
        for (int i = 0; i < 2 && shot.alive; ++i)
        {
            // Kinds 0 and 1 equal the ship indexes, so this passes over the shooter's own ship,
            // where its shot starts.
            if (i == shot.kind || !levelCShipIsWhole(i))
                continue;
            const LevelCShip& ship = *levelCShips[i];
            if (!levelCInCircle(static_cast<float>(ship.x), static_cast<float>(ship.y), partnerReach, shot.x, shot.y))
                continue;
            if (i == 0)
            {
                // The index names the ship that was crossed; the halves get the other ship's kind
                // and so still belong to the shooter. They start 51 to the side, outside the reach
                // of 35, so they do not split again at once.
                levelCNewSplitShot(0, -18.f, 22.f);
                levelCNewSplitShot(0, 18.f, 22.f);
            }
            else
            {
                levelCNewSplitShot(1, -25.f, 0.f);
                levelCNewSplitShot(1, 25.f, 0.f);
            }
            // The record is written after two insertions, so the list must keep references valid
            // when it grows at the front.
            shot.alive = 0;
        }
    }

    void hitShips(LevelCShot& shot)
    {
        for (int i = 0; i < 2 && shot.alive; ++i)
        {
            if (!levelCShipIsWhole(i))
                continue;
            LevelCShip& ship = *levelCShips[i];
            if (!levelCInCircle(static_cast<float>(ship.x), static_cast<float>(ship.y), hostileReach, shot.x, shot.y))
                continue;
            // An invulnerable ship loses neither health nor combo, but the shot is used up all the
            // same.
            if (!(ship.flags & LevelCShipInvulnerable))
            {
                ship.health -= shotDamage;
                gameDecreaseCombo(i + 1, comboLoss);
            }
            if (ship.health > 0)
                gameStartShieldWave(i + 1, shieldAngle);
            else
            {
                levelCPlaySound(levelCExplosionSounds[LevelCSoundPlayerExplosion]);
                levelCDestroyShip(&ship);
            }
            shot.alive = 0;
        }
    }

    // Both ends of each range count as inside. With both field values at 100, as the boss arrival
    // sets them, x may run from 136 to 1224.
    bool staysInField(const LevelCShot& shot)
    {
        const double scroll = levelCCamera.scroll;
        return shot.alive > 0 && scroll - lifeRange <= shot.y && shot.y <= scroll + lifeRange &&
               236 - levelCFieldLeft <= shot.x && shot.x <= levelCFieldRight + 1124;
    }

    /// The image sprite of a shot's look; null when it is not drawn.
    mivom::Sprite* lookOf(const LevelCShot& shot)
    {
        const float centreY = levelCBossCentre.y;
        int image = -1;
        switch (shot.kind)
        {
        case LevelCShotShip1:
        case LevelCShotShip2:
        {
            const int first = shot.kind == LevelCShotShip1 ? LevelCImageShip1Shot : LevelCImageShip2Shot;
            image = shot.vx < 0.f ? first + 1 : shot.vx > 0.f ? first + 2 : first;
            break;
        }
        case LevelCShotEnemy:
            image = LevelCImageEnemyShot;
            break;
        case LevelCShotViolet:
            image = LevelCImageVioletShot;
            break;
        case LevelCShotGreen:
            image = LevelCImageGreenShot;
            break;
        case LevelCShotCentreTurret:
            // Turret shots are not drawn until they are far enough below the boss centre: with the
            // centre at y 1000, a shot of this kind appears under 625.
            image = centreY - 375.f > shot.y ? LevelCImageVioletShot : -1;
            break;
        case LevelCShotWing1Turret:
            image = centreY - 485.f > shot.y ? LevelCImageVioletShot : -1;
            break;
        case LevelCShotWing2Turret:
            image = centreY - 475.f > shot.y ? LevelCImageVioletShot : -1;
            break;
        case LevelCShotSpread:
            if (centreY - 375.f > shot.y)
                image = shot.vx > 0.f ? LevelCImageSpreadDown : shot.vx < 0.f ? LevelCImageSpreadLeft : -1;
            break;
        default:
            break;
        }
        return image >= 0 ? levelCImageSprites[image] : nullptr;
    }
}

void levelCClearEnemies()
{
    levelCEnemies.clear();
}

void levelCClearShots()
{
    levelCShots.clear();
}

void levelCNewPlayerShot(int shipIndex)
{
    const LevelCShip& ship = *levelCShips[shipIndex];
    newShot(static_cast<float>(ship.x), static_cast<float>(ship.y), 0.f, playerShotSpeed,
            shipIndex == 0 ? LevelCShotShip1 : LevelCShotShip2);
}

void levelCNewEnemyShot(const LevelCEnemy& enemy, int number)
{
    struct Pattern
    {
        float dx, dy;
        int kind;
        float speed;
    };
    static const Pattern patterns[] = {
        {70.f, 0.f, LevelCShotEnemy, 10.f},  {-20.f, 0.f, LevelCShotViolet, 12.f}, {0.f, 0.f, LevelCShotGreen, 7.f},
        {-43.f, 0.f, LevelCShotGreen, 7.f},  {48.f, 0.f, LevelCShotGreen, 7.f},    {-57.f, -40.f, LevelCShotEnemy, 7.f},
        {43.f, -40.f, LevelCShotEnemy, 7.f},
    };
    // Numbers outside 0 to 6 get a shot that does not move by itself; it stays until it hits a
    // ship, is cleared, or lies more than 1100 from the scroll line.
    const Pattern other = {0.f, 0.f, LevelCShotEnemy, 0.f};
    const Pattern& p = number >= 0 && number < 7 ? patterns[number] : other;
    newShot(enemy.x + p.dx, enemy.y + p.dy, 0.f, p.speed, p.kind);
}

// Shots of one volley start 40 apart in y and fall 7 a frame, so shot 1 reaches a given height
// about 6 frames after shot 0.
void levelCNewTurretShot(const LevelCTurret& turret, int kind, int i)
{
    newShot(turret.x, turret.y + 40.f * static_cast<float>(i), 0.f, 7.f, kind);
}

void levelCNewSpreadShot(const LevelCTurret& turret, float a, float b)
{
    newShot(turret.x, turret.y, a, b + 8.f, LevelCShotSpread);
}

void levelCNewSplitShot(int shipIndex, float a, float b)
{
    const LevelCShip& ship = *levelCShips[shipIndex];
    float x = static_cast<float>(ship.x);
    float y = static_cast<float>(ship.y);
    // A half with b above 0 also starts 51 further up. On ship 0 at (600, 300), a = -18 and b = 22
    // start it at (549, 351), and it then moves by -18 and +30 a frame.
    if (b > 0.f)
    {
        x += a > 0.f ? 51.f : a < 0.f ? -51.f : 0.f;
        y += 51.f;
    }
    else
    {
        x += a > 0.f ? 51.f : a < 0.f ? -51.f : 0.f;
    }
    newShot(x, y, a, b + 8.f, shipIndex == 0 ? LevelCShotShip2 : LevelCShotShip1);
}

void levelCUpdateShots()
{
    for (auto it = levelCShots.begin(); it != levelCShots.end();)
    {
        LevelCShot& shot = *it;
        shot.x += shot.vx;
        if (isPlayerShot(shot))
            shot.y += shot.speed;
        else
        {
            shot.y -= shot.speed;
            levelCDiagnostic("%f,  %f  ,%d \n", static_cast<double>(shot.x), static_cast<double>(shot.y),
                             static_cast<int>(levelCShots.size()));
        }
        it = staysInField(shot) ? std::next(it) : levelCShots.erase(it);
    }
    levelCCollideShots();
}

// Enemies come first, so a shot that hits one does not split as well. New halves go in front of
// the record being visited, so this walk does not reach them and the next one is the first to test
// them.
void levelCCollideShots()
{
    for (auto it = levelCShots.begin(); it != levelCShots.end();)
    {
        LevelCShot& shot = *it;
        if (isPlayerShot(shot))
        {
            hitEnemies(shot);
            splitOnPartner(shot);
        }
        else
        {
            hitShips(shot);
        }
        it = shot.alive ? std::next(it) : levelCShots.erase(it);
    }
}

void levelCPlayEnemyExplosion()
{
    levelCPlaySound(levelCExplosionSounds[LevelCSoundEnemyExplosion + levelCExplosionIndex % 4]);
    ++levelCExplosionIndex;
}

// Enemies already at 0 are passed over, so a repeated call does not sound their explosion again.
// It empties levelCShots and so must not be called from inside a walk over that list.
void levelCBombBlast()
{
    levelCClearShots();
    for (LevelCEnemy& enemy : levelCEnemies)
    {
        if (enemy.hitPoints <= 0 || enemy.fireType == LevelCMiniBossFireType)
            continue;
        levelCPlayEnemyExplosion();
        enemy.hitPoints = 0;
        enemy.flash = 2;
    }
}

void levelCDrawShots()
{
    for (const LevelCShot& shot : levelCShots)
        levelCDrawAt(lookOf(shot), static_cast<float>(shot.screenX - levelCCamera.x),
                     static_cast<float>(shot.screenY - levelCCamera.y));
}

// Geometry

float levelCFastSqrt(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // Taking half the bits from the constant gives a first guess of 1 / sqrt(x), which the Newton
    // step below improves. For x = 4 the guess is about 0.4831, the step gives 0.4992 and the
    // result is about 2.0034.
    bits = inverseSquareRootMagic - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, sizeof y);
    y = y * (1.5f - y * y * (x * 0.5f));
    return y == 0.f ? 0.f : 1.f / y;
}

// The edge is outside: with r = 45, a point 27 and 36 away gives 729 + 1296 = 2025, equal to r *
// r, and does not count.
bool levelCInCircle(float cx, float cy, float r, float px, float py)
{
    return r * r > (px - cx) * (px - cx) + (py - cy) * (py - cy);
}

// Touching counts here, unlike in levelCInCircle: radii 3 and 2 with centres 3 and 4 apart give 25
// >= 25.
bool levelCCirclesOverlap(float x1, float y1, float r1, float x2, float y2, float r2)
{
    return (r1 + r2) * (r1 + r2) >= (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

// (0, 1) and (2, 5) give -4 X + 2 Y - 2 = 0. Two equal points give a = b = c = 0, which is no
// line.
LevelCLine levelCLineThrough(float x1, float y1, float x2, float y2)
{
    return {y1 - y2, x2 - x1, x1 * y2 - x2 * y1};
}

int levelCLineCircleCount(const LevelCLine& line, float cx, float cy, float r)
{
    // The line's distance to the centre against the radius, without dividing: the
    // discriminant of the line put into the circle's equation has the sign of
    // r^2 (a^2 + b^2) - (a cx + b cy + c)^2.
    const double a = line.a;
    const double b = line.b;
    const double along = a * cx + b * cy + line.c;
    const double discriminant = static_cast<double>(r) * r * (a * a + b * b) - along * along;
    // Without this test two equal points would give a discriminant of 0 and be reported as
    // touching.
    if (a == 0.0 && b == 0.0)
        return 0;
    if (discriminant > 0.0)
        return 1;
    return discriminant == 0.0 ? 2 : 0;
}

// Diagnostics

void levelCDiagnostic(const char* format, ...)
{
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf returns the length the whole text needs, so a text of 300 characters is cut to the
    // 255 that fit before the end mark; a negative return, an error, appends nothing.
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length > 0)
        diagnostics.append(line, static_cast<std::size_t>(length) < sizeof line ? static_cast<std::size_t>(length) : sizeof line - 1);
}

void levelCFlushDiagnostics()
{
    if (diagnostics.empty())
        return;
    tools::Logger::report(stdout, "%s", diagnostics.c_str());
    diagnostics.clear();
}
