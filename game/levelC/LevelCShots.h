#ifndef GAME_LEVELC_LEVELCSHOTS_H
#define GAME_LEVELC_LEVELCSHOTS_H

// Level C's two lists (enemies and shots), the shots of every kind with their movement and
// removal, the hit tests between shots, enemies and ships, the bomb, the level's diagnostic
// lines and the small geometry its hit tests use.
//
// Both lists are the game's own list (GameList): newest first, a removal hands back the
// next record, a record that cannot be allocated ends the program with status 1.

#include <cstdint>
#include <string>

#include "game/GameList.h"
#include "game/levelC/LevelCEnemies.h"

/// Shot kinds: the owner and the look.
enum LevelCShotKind
{
    LevelCShotShip1 = 0,
    LevelCShotShip2 = 1,
    LevelCShotEnemy = 2,        ///< enemy shots 0, 5, 6 and 7
    LevelCShotViolet = 3,       ///< enemy shot 1
    LevelCShotGreen = 4,        ///< enemy shots 2, 3 and 4
    LevelCShotCentreTurret = 8,
    LevelCShotWing1Turret = 9,
    LevelCShotWing2Turret = 10,
    LevelCShotSpread = 11
};

struct LevelCShot
{
    float x = 0.f;
    float y = 0.f;
    float screenX = 0.f;
    float screenY = 0.f;
    float vx = 0.f;             ///< x step a frame
    float speed = 0.f;          ///< y step a frame: added for the players' shots, else taken off
    std::int32_t alive = 0;     ///< 1; 0 once it has hit something
    std::int32_t kind = 0;
};

template <class Record>
using LevelCList = GameList<Record>;

extern LevelCList<LevelCEnemy> levelCEnemies;
extern LevelCList<LevelCShot> levelCShots;

/// The next of the four enemy explosion sounds.
extern int levelCExplosionIndex;

/// Adds a fresh record at a place of the list counted from 1 (1 or less is the front, a place
/// past the others the back) and returns it.
template <class Record>
Record& levelCListInsert(LevelCList<Record>& list, int position)
{
    return list.insertAt(position <= 1 ? 0 : static_cast<std::size_t>(position - 1));
}

void levelCClearEnemies();
void levelCClearShots();

// Shot makers: each shot goes to the front of levelCShots.

struct LevelCShip;
struct LevelCTurret;

void levelCNewPlayerShot(int shipIndex);
void levelCNewEnemyShot(const LevelCEnemy& enemy, int number);

/// A turret shot of the turret of that part (kind 8, 9 or 10), volley index i.
void levelCNewTurretShot(const LevelCTurret& turret, int kind, int i);

/// A spread shot from the turret: x step a, y step b + 8.
void levelCNewSpreadShot(const LevelCTurret& turret, float a, float b);

/// The two halves of a player's shot that went through the partner's ship.
void levelCNewSplitShot(int shipIndex, float a, float b);

/// Moves and prunes the shots, then levelCCollideShots.
void levelCUpdateShots();
void levelCCollideShots();

/// Plays the next of the four enemy explosion sounds.
void levelCPlayEnemyExplosion();

/// The level's share of a running bomb: every shot goes, every enemy but the mini boss
/// explodes, without score.
void levelCBombBlast();

void levelCDrawShots();

// Geometry

/// The square root through the bit trick of the fast inverse square root (one Newton step).
/// 0 gives about 5e-20, not 0, which keeps a division by it finite.
float levelCFastSqrt(float x);

/// r^2 > the distance squared from (cx, cy) to (px, py).
bool levelCInCircle(float cx, float cy, float r, float px, float py);

/// (r1 + r2)^2 >= the distance squared.
bool levelCCirclesOverlap(float x1, float y1, float r1, float x2, float y2, float r2);

/// The line a X + b Y + c = 0.
struct LevelCLine
{
    float a;
    float b;
    float c;
};

/// The line through (x1, y1) and (x2, y2).
LevelCLine levelCLineThrough(float x1, float y1, float x2, float y2);

/// 1 when the line cuts the circle, 2 when it touches it, 0 otherwise.
int levelCLineCircleCount(const LevelCLine& line, float cx, float cy, float r);

// Diagnostics

/// The level's per-frame diagnostic lines (shots, attacks): kept in a buffer and written to
/// the standard output in one piece at the end of the frame, so that thousands of lines a
/// second cost one write a frame.
void levelCDiagnostic(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

/// Writes what the buffer holds (end of each frame, and the deinit).
void levelCFlushDiagnostics();

#endif
