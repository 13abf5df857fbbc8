#ifndef GAME_LEVELC_LEVELCENEMIES_H
#define GAME_LEVELC_LEVELCENEMIES_H

// Level C's enemy craft and its mini boss: the record, the factory by kind and spawn column,
// the movement of each kind, their volleys, the hit flash, the explosion and the removal.
// The wave script decides when they come; their list and the hit tests are in LevelCShots.h.

#include <cstdint>

namespace mivom
{
    class Sprite;
}

/// One enemy. Its sprite (its animation, later its explosion) belongs to it.
struct LevelCEnemy
{
    LevelCEnemy() = default;
    LevelCEnemy(const LevelCEnemy&) = delete;
    LevelCEnemy& operator=(const LevelCEnemy&) = delete;
    ~LevelCEnemy();

    float speedFactor = 0.f;
    float x = 0.f;
    float y = 0.f;
    float screenX = 0.f;
    float screenY = 0.f;
    float phase = 0.f;          ///< angle offset of the circling kinds
    float radius = 0.f;         ///< arc size of kind 7
    std::int32_t hitPoints = 0; ///< > 0 alive, 0 exploding, -1 to be removed
    std::int32_t fireDelay = 0; ///< frames to the next volley
    std::int32_t column = 0;    ///< spawn column -1, 0 or 1
    float accel = 0.f;
    float centreX = 0.f;
    float centreY = 0.f;
    unsigned char kind = 0;
    signed char state = 0;
    float t = 0.f;
    signed char flash = 0;      ///< hit flash frames; negative while exploding
    signed char fireType = 0;   ///< look and volley: 0, 1, 2, 5 (the mini boss) or 7
    std::int32_t firePeriod = 0;
    mivom::Sprite* sprite = nullptr;
};

/// The mini boss's kind and fire type.
const int LevelCMiniBossKind = 14;
const int LevelCMiniBossFireType = 5;

/// The ground position of the screen's top-left corner, at the start of each enemy update.
extern float levelCBaseX;
extern float levelCBaseY;

/// The sum of the enemy updates' frame times.
extern float levelCEnemyClock;

/// Shared by the kinds 0, 7, 12, 15 and 16 and by the circle of the wave script.
extern float levelCSpawnCounter;

/// a + (the generator's next number mod (b - a + 1)).
int levelCRandRange(int a, int b);

/// Sets the record up as an enemy of that kind in that column.
void levelCNewEnemy(LevelCEnemy& enemy, int kind, int column);

/// Moves every enemy, fires their volleys and removes those that are done or out of range.
void levelCUpdateEnemies();

void levelCDrawEnemies();

#endif
