#ifndef GAME_LEVELC_LEVELCSHIPS_H
#define GAME_LEVELC_LEVELCSHIPS_H

// Level C's two player ships: their controls, their movement on the ground, fire and bombs,
// the hits they take from ramming enemies, destruction, the slow rebuild (a life is lost when
// the ship comes back), the push between the two ships, and drawing.

#include <cstdint>

struct GameControls;

/// The bits of LevelCShip::flags.
enum LevelCShipFlags
{
    LevelCShipMoveLeft = 0x0001,
    LevelCShipMoveRight = 0x0002,
    LevelCShipMoveUp = 0x0004,
    LevelCShipMoveDown = 0x0008,
    LevelCShipShowLeft = 0x0010,
    LevelCShipShowRight = 0x0020,
    LevelCShipShowForward = 0x0040,
    LevelCShipShowBackward = 0x0080,
    LevelCShipShowNeutral = 0x0100,
    LevelCShipDestroyed = 0x0200,
    LevelCShipReappearing = 0x0400,
    LevelCShipBombRequest = 0x0800,
    LevelCShipFireRequest = 0x1000,
    LevelCShipInvulnerable = 0x4000
};

const std::uint16_t LevelCShipShowBits = LevelCShipShowLeft | LevelCShipShowRight | LevelCShipShowForward |
                                         LevelCShipShowBackward | LevelCShipShowNeutral;

/// Health of a whole ship.
const int LevelCShipFullHealth = 150;

struct LevelCShip
{
    float vx;
    float vy;
    double x;
    double y;
    double screenX;
    double screenY;
    std::int16_t shotCooldown;     ///< frames since the last shot, up to 7
    std::int32_t health;           ///< 150 whole, 0 destroyed, rebuilt by 2 every other frame
    std::int16_t rebuildDelay;
    std::int16_t invulnerableTime;
    std::uint16_t flags;
    GameControls* controls;
};

/// Player 1's ship at 0, player 2's at 1; null while a ship does not exist.
extern LevelCShip* levelCShips[2];

/// Shared by both ships: the fire sound plays every 4th frame while fire is held.
extern int levelCFireSoundTimer;
extern int levelCFireSoundCount;

/// A ship at the centre of the ground line under the camera; null when out of memory.
LevelCShip* levelCNewShip();

void levelCCreateShip(int index);
void levelCCreateShips();
void levelCFreeShip(int index);
void levelCFreeShips();

/// True when the ship exists and is not destroyed.
bool levelCShipIsWhole(int index);

/// The ship is destroyed: flag, health 0.
void levelCDestroyShip(LevelCShip* ship);

/// Reads both players' controls into their ships' requests (a play frame, before the logic).
void levelCUpdateControls();

void levelCUpdateShip(int index);
void levelCUpdateShips();

/// The ramming of enemies and the push between the two ships (from each ship's update).
void levelCCollideShips();

/// After a rebuild: a ship that comes back on its partner is set beside it.
void levelCPlaceRespawnedShip(int index);

void levelCDrawShip(int index);
void levelCDrawShips();

#endif
