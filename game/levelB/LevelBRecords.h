#ifndef GAME_LEVELB_LEVELBRECORDS_H
#define GAME_LEVELB_LEVELBRECORDS_H

// Level B's records and level-wide state: the ships, the enemies, the convoy's cars and parts,
// the shots, beams, grenades and debris, and the sub-state with its two clocks. Every list is
// a GameList (newest first); everything here lives on the main thread, except what the loader
// builds before the first update.

#include "game/GameControls.h"
#include "game/GameList.h"

namespace mivom
{
    class Entity;
    class Sprite;
}

/// The level's sub-states; any other value makes the dispatcher do nothing.
enum LevelBState
{
    LevelBStateRestart = 0,
    LevelBStatePlay = 1,
    LevelBStatePause = 2,
    LevelBStateBoss = 3,
    LevelBStateGameOver = 6
};

enum LevelBShipState
{
    LevelBShipNormal = 0,
    LevelBShipRollUp = 1,
    LevelBShipRollDown = 2,
    LevelBShipRespawning = 3,
    LevelBShipDestroyed = 4
};

/// The animation a ship shows (see levelBSetShipAnimation).
enum LevelBShipAnim
{
    LevelBShipAnimNormal = 0,
    LevelBShipAnimBack = 1,
    LevelBShipAnimForward = 2,
    LevelBShipAnimDown = 3,
    LevelBShipAnimUp = 4,
    LevelBShipAnimRollUp = 5,
    LevelBShipAnimRollDown = 6,
    LevelBShipAnimReform = 7,
    LevelBShipAnimExplosion = 8
};

struct LevelBShip
{
    float x, y;
    float stepX, stepY;   ///< this frame's displacement, frame time included
    float deathTimer;     ///< seconds since destroyed
    float blinkTimer;     ///< seconds since it came back
    float life;           ///< 100 full; below 0 destroyed; refills to 110 while away
    float shotTimer;      ///< seconds since the last shot
    float rollTimer;      ///< seconds into the current roll
    int state;            ///< LevelBShipState
    int player;           ///< 1 or 2
    int anim;             ///< LevelBShipAnim shown
    GameControls* controls;
    mivom::Sprite* sprite;
};

enum LevelBEnemyType
{
    LevelBZigzagHigh = 0,
    LevelBZigzagLow = 1,
    LevelBElephantHigh = 2,
    LevelBElephantLow = 3,
    LevelBCirclerLeft = 4,
    LevelBCirclerRight = 5,
    LevelBLaserShip = 6,
    LevelBCarrier = 7,
    LevelBTank = 8,
    LevelBTurret = 9
};

struct LevelBLaserBeam;

struct LevelBEnemy
{
    float x, y;
    float angle;
    int hp;
    LevelBShip* lastHitter;
    int shotDamage;
    float fireTimer;
    float aux;            ///< growth timer, laser cycle, or time spent dying
    float fireInterval;
    float hitFlash;
    int waveIndex;
    LevelBEnemy* parent;  ///< a turret's craft
    int kind;             ///< LevelBEnemyType
    bool animPending;
    bool dying;
    void (*update)(LevelBEnemy& enemy);
    mivom::Sprite* sprite;
    LevelBShip* target;
    int pattern;
    int hMode;            ///< 2 moving left, 3 moving right
    int vDir;             ///< 1 down, 0 up
    int hitRadius;
    float openTime, closeTime, fireTime, closedTime;
    int phase;            ///< elephant: 3 opening, 0 firing, 1 closing, 2 closed
    bool tankDropped;
    float laserTargetY, laserStartY;
    bool shielded;
    LevelBLaserBeam* laser;  ///< the beam it fired last, while that beam lives
};

/// Kinds of the convoy's records.
enum LevelBTrainKind
{
    LevelBTrainLoco = 0,
    LevelBTrainMiddle = 1,
    LevelBTrainRear = 2,
    LevelBTrainLocoGun = 4,
    LevelBTrainWagonPart = 6,
    LevelBTrainLauncher7 = 7,
    LevelBTrainLauncher8 = 8,
    LevelBTrainLocoLauncher = 9
};

struct LevelBTrainPart
{
    float x, y;           ///< a car's bottom-left corner, a part's centre
    int hp;
    float angle;
    mivom::Sprite* sprite;
    LevelBShip* target;
    void (*update)(LevelBTrainPart& part);
    int kind;
    float fireInterval;
    float fireTimer;
    LevelBTrainPart* car;
    int shotDamage;
    float radius;
    float hitFlash;
    LevelBShip* lastHitter;
    bool firstMoveDone;
    bool arrived;
    bool animSwapped;
    float sweepTimer, sweepA, sweepB, sweepC;
    bool sweeping;
    int sweepStage;
    float sweep;          ///< the gun turret's sweep S (1.9 for A, 1.5 for B); 0 for others
    float offsetX, offsetY;  ///< a part's place on its car
};

struct LevelBPlayerShot
{
    float x, y, angle, speed;
    int damage;
    LevelBShip* owner;
};

struct LevelBEnemyShot
{
    float x, y, angle, speed;
    int damage;
    int kind;
};

struct LevelBTrainShot
{
    float x, y, angle, speed;
    int damage;
    int kind;
};

struct LevelBLaserBeam
{
    float x, y, timeLeft;
    mivom::Entity* entity;
};

struct LevelBDebris
{
    float x, y, angle, timeLeft, speed;
};

struct LevelBGrenade
{
    float x, y, angle, age;
    mivom::Sprite* sprite;
};

// Level-wide state

extern int levelBState;
extern int levelBSavedState;
extern float levelBClock;         ///< scenery clock: 100 per second of play and boss frames
extern float levelBConvoyClock;   ///< seconds of play; above 282 the convoy comes
extern bool levelBSasMessageShown;
extern bool levelBConvoyMessageShown;

extern LevelBShip levelBShip1;
extern LevelBShip levelBShip2;

extern GameList<LevelBEnemy> levelBEnemies;
extern GameList<LevelBTrainPart> levelBTrain;
extern GameList<LevelBPlayerShot> levelBPlayerShots;
extern GameList<LevelBEnemyShot> levelBEnemyShots;
extern GameList<LevelBTrainShot> levelBTrainShots;
extern GameList<LevelBLaserBeam> levelBLaserBeams;
extern GameList<LevelBDebris> levelBDebris;
extern GameList<LevelBGrenade> levelBGrenades;

/// A random target: ship 1 with one player, else ship 1 on an odd draw and ship 2 on an even
/// one.
LevelBShip* levelBPickTarget();

/// The level's random draw (the engine's seedable generator).
int levelBRandom();

#endif
