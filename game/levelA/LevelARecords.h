#ifndef GAME_LEVELA_LEVELARECORDS_H
#define GAME_LEVELA_LEVELARECORDS_H

// Level A's records and level-wide state, shared by the level's topics (flow, ships, enemies,
// shots, boss, HUD and backdrop). Everything here lives on the main thread once the loader
// has returned.
//
// Records are kept in GameList (newest first). An engine sprite a record shows is owned by the
// record (LevelASprite), so that removing the record, clearing its list or replacing the
// sprite deletes the old one.

#include <cstdint>
#include <memory>
#include <string>

#include "game/GameList.h"

namespace mivom
{
    class Sprite;
}

namespace sf
{
    class Music;
    class Sound;
}

struct GameControls;

/// Deletes a sprite through the wrapper layer.
struct LevelASpriteDeleter
{
    void operator()(mivom::Sprite* sprite) const;
};

/// A sprite that its record owns.
typedef std::unique_ptr<mivom::Sprite, LevelASpriteDeleter> LevelASprite;

/// A new sprite of the animation, origin at the given fractions.
LevelASprite levelAMakeAnimatedSprite(const char* name, float originX, float originY);

/// A new sprite of the image, origin at the given fractions.
LevelASprite levelAMakeImageSprite(const char* name, float originX, float originY);

// The sub-states

enum LevelAState
{
    LevelAStateIntro = 0,
    LevelAStatePlay = 1,
    LevelAStatePause = 2,
    LevelAStateBoss = 3,
    LevelAStateUnused = 4,
    LevelAStateTutorial = 5,
    LevelAStateGameOver = 6,
    LevelAStateRestart = 7,
    LevelAStateCount = 8
};

extern int levelAState;
extern int levelASavedState;
extern float levelATime;
extern int levelABossPhase;

// Ships

enum LevelAShipState
{
    LevelAShipNormal = 0,
    LevelAShipRollLeft = 1,
    LevelAShipRollRight = 2,
    LevelAShipInvincible = 3,
    LevelAShipDestroyed = 4
};

enum LevelAShipAnimation
{
    LevelAShipFace = 0,
    LevelAShipLeft = 1,
    LevelAShipRight = 2,
    LevelAShipBack = 3,
    LevelAShipForward = 4,
    LevelAShipRollLeftAnimation = 5,
    LevelAShipRollRightAnimation = 6,
    LevelAShipReformation = 7,
    LevelAShipExplosion = 8
};

struct LevelAShip
{
    float x = 0.f, y = 0.f;
    float stepX = 0.f, stepY = 0.f;
    float deathClock = 0.f;
    float invincibleClock = 0.f;
    float health = 100.f;
    float shotClock = 0.f;
    float rollClock = 0.f;
    int state = LevelAShipNormal;
    int player = 1;
    int animation = LevelAShipRight;
    GameControls* controls = nullptr;
    LevelASprite sprite;
};

extern LevelAShip levelAShip1;
extern LevelAShip levelAShip2;

/// The tutorial's progress and marks, kept for the whole run beside player 1's record.
struct LevelATutorial
{
    int step = 0;
    bool movedDown = false, movedUp = false, movedRight = false, movedLeft = false;
    bool rolledRight = false, rolledLeft = false;
};

extern LevelATutorial levelATutorial;

struct LevelAPlayerShot
{
    float x = 0.f, y = 0.f;
    float angle = 0.f;
    float speed = 0.f;
    int power = 0;
    LevelAShip* owner = nullptr;
};

// Enemies

enum LevelAEnemyType
{
    LevelAEnemyZigzagLeft = 0,
    LevelAEnemyZigzagRight = 1,
    LevelAEnemyLineRight = 2,
    LevelAEnemyLineLeft = 3,
    LevelAEnemyFormationLeft = 4,
    LevelAEnemyFormationRight = 5,
    LevelAEnemyPelicanLeft = 6,
    LevelAEnemyPelicanRight = 7,
    LevelAEnemyCircleLeft = 8,
    LevelAEnemyCircleRight = 9,
    LevelAEnemyTurret = 10,
    LevelAEnemyMinion = 11
};

struct LevelALaser;
struct LevelAEnemy;

typedef void (*LevelAEnemyUpdate)(LevelAEnemy& enemy);

struct LevelAEnemy
{
    float x = 0.f, y = 0.f;
    float stepX = 0.f;
    float fallFactor = 0.f;
    float angle = 0.f;
    float hitPoints = 0.f;
    LevelAShip* lastHitter = nullptr;
    int shotDamage = 0;
    float shotClock = 0.f;
    float clock = 0.f;
    float shotInterval = 0.f;
    float flashClock = 0.f;
    int slot = 0;
    float bombDistance = 0.f;
    LevelAEnemy* carrier = nullptr;
    int type = 0;
    int state = 0;
    LevelAEnemyUpdate update = nullptr;
    LevelASprite sprite;
    LevelAShip* target = nullptr;
    int direction = 0;
    LevelALaser* laser = nullptr;
};

/// The wave scheduler's state; it lives for the whole run.
struct LevelAWaves
{
    float spawnTimer = 1.f;
    float waveTimer = 8.f;
    float total = 0.f;
    int kind = 0;
    int count = 0;
    int limit0 = 1;
    int limit1 = 1;
    int limit67 = 1;
    int limit89 = 4;
    int limit45 = 1;
    float frameTime = 0.f;  ///< the enemy frame time, stored by each scheduler call
};

extern LevelAWaves levelAWaves;

struct LevelAEnemyShot
{
    float x = 0.f, y = 0.f;
    float angle = 0.f;
    float speed = 0.f;
    int damage = 0;
    int source = 0;
};

struct LevelALaser
{
    float x = 0.f, y = 0.f;
    LevelASprite sprite;
};

struct LevelADebris
{
    float x = 0.f, y = 0.f;
    float angle = 0.f;
    float life = 0.5f;
    float speed = 1.f;
};

// Boss parts

struct LevelABossTurret
{
    float x = 0.f, y = 0.f, angle = 0.f;
    float burstClock = 0.f, fireClock = 0.f;
    int burstCount = 0;
    int mode = 0;
    int hitPoints = 0;
    float flash = 0.f;
    LevelAShip* target = nullptr;
    LevelASprite sprite;
};

struct LevelABossLaser
{
    float x = 0.f, y = 0.f, angle = 0.f;
    float angularStep = 0.f;
    int hitPoints = 0;
    float flash = 0.f;
    LevelASprite sprite;
    LevelASprite beam;
};

struct LevelABossCannon
{
    float x = 0.f, y = 0.f, angle = 1.570795f;
    int hitPoints = 0;
    float fireClock = 0.f;
    float animClock = 0.5f;
    float flash = 0.f;
    int kind = 0;
    LevelASprite sprite;
};

struct LevelABossGenerator
{
    float x = 0.f, y = 0.f;
    int hitPoints = 0;
    float flash = 0.f;
    LevelASprite gauge;
    LevelASprite sprite;
};

struct LevelABossGrenade
{
    float x = 0.f, y = 0.f, angle = 0.f, age = 0.f;
    LevelASprite sprite;
};

struct LevelABossBarrage
{
    float x = 0.f, y = 0.f, speed = 0.f, clock = 0.f;
    LevelASprite sprite;
};

struct LevelABossExplosion
{
    float x = 0.f, y = 0.f;
    LevelASprite sprite;
};

/// The boss's state besides its phase (levelABossPhase).
struct LevelABoss
{
    float x = -1156.f, y = 0.f;
    float stepX = 0.f, stepY = 0.f;
    int heartHitPoints = 300;
    float heartFlash = 0.f;
    bool doorOpen = false;
    float minionWaveTimer = 8.f;
    float minionTimerA = 0.f, minionTimerB = 0.25f;
    int minionCount = 0, minionWaves = 0;
    float introClock = 0.f;
    float explosionClock = 0.f;
    int explosionCount = 1;
    LevelASprite body, shield, door, heart, arrow;
};

extern LevelABoss levelABoss;

// The level's lists

struct LevelALists
{
    GameList<LevelAPlayerShot> playerShots;
    GameList<LevelAEnemy> enemies;
    GameList<LevelAEnemyShot> enemyShots;
    GameList<LevelALaser> lasers;
    GameList<LevelADebris> debris;
    GameList<LevelABossTurret> turrets;
    GameList<LevelABossLaser> bossLasers;
    GameList<LevelABossCannon> cannons;
    GameList<LevelABossGenerator> generators;
    GameList<LevelABossGrenade> grenades;
    GameList<LevelABossBarrage> barrages;
    GameList<LevelABossExplosion> explosions;
};

extern LevelALists levelALists;

// Sounds, musics and the level's shared sprites

struct LevelAAudio
{
    sf::Music* tracks[5] = {};
    sf::Music* bossMusic = nullptr;
    sf::Music* tutorialMusic = nullptr;
    sf::Sound* playerShotSounds[50] = {};
    sf::Sound* enemyShotSounds[50] = {};
    sf::Sound* enemyExplosion = nullptr;
    sf::Sound* shipExplosion = nullptr;
    int playerShotIndex = 0;
    int enemyShotIndex = 0;
    int musicLayers = 0;
    float firstTrackSeconds = 0.f;  ///< the first track's length (a default when it did not open)
};

extern LevelAAudio levelAAudio;

struct LevelASprites
{
    LevelASprite enemyShot, turretShot, playerShot1, playerShot2, debris;
    LevelASprite leftPanel, rightPanel, leftGlow, rightGlow, pausePicture;
    LevelASprite pauseButtons[3];
    LevelASprite fullGauge, emptyGauge;
    LevelASprite stars[2];
    LevelASprite decor[9];
    LevelASprite battle;
};

extern LevelASprites levelASprites;

// Flow (LevelA.cpp)
void levelAReset();
void levelADraw(bool drawPauseImage);
void levelAUpdateMusic();
void levelAStopTracks();
void levelAResetCamera();

// Resources (LevelAResources.cpp)
void levelACreateSprites();
void levelAReleaseSprites();
void levelAApplySoundVolumes();
std::string levelAGetControlName(const std::uint16_t* code);
std::string levelAGetPlayer1KeyName(int control);
void levelAPlaySoundUnlessPlaying(sf::Sound* sound);

/// Plays the next sound of a shot pool (50 alike, so that shots in quick succession overlap).
void levelAPlayNextShotSound(sf::Sound* const (&sounds)[50], int& index);

// Ships (LevelAShips.cpp)
void levelAInitPlayer1();
void levelAInitPlayer2();
void levelAUpdateShip(LevelAShip& ship);
void levelADrawShip(LevelAShip& ship);
void levelASetShipAnimation(LevelAShip& ship, int kind);
void levelASetShipAnimationPlaying(bool playing, LevelAShip& ship);
void levelAAddPlayerShot(float x, float y, float angle, int power, float speed, LevelAShip* owner);
void levelAUpdatePlayerShots();
void levelACollidePlayers();
bool levelAComboShots();
/// Whether the last combo pass made a combo.
bool levelAComboShotsHappened();
void levelACollideShipWithBoss(LevelAShip& ship);
void levelAMoveShip(LevelAShip& ship);
bool levelATwoPlayers();

// Enemies and waves (LevelAEnemies.cpp)
LevelAEnemy& levelASpawnEnemy(int type, int slot);
void levelAUpdateEnemies(bool reset);
void levelAExplodeEnemy(LevelAEnemy& enemy);
void levelAHitEnemies();
void levelADrawEnemies();
void levelAPauseEnemies();
void levelAResumeEnemies();
void levelAUpdateMinion(LevelAEnemy& enemy);
GameList<LevelAEnemy>::Iterator levelARemoveEnemy(GameList<LevelAEnemy>::Iterator enemy);

// Shots, lasers, debris and the bomb (LevelAShots.cpp)
void levelAAddEnemyShot(float x, float y, float angle, int damage, float speed, int source);
LevelALaser* levelAAddLaser(float x, float y, float duration);
void levelADropEnemyLaser(LevelAEnemy& enemy);
void levelARemoveAllLasers();
void levelAUpdateShots();
void levelAUpdateEnemyShots();
void levelADrawShots();
void levelAAddDebris(float x, float y, float angle);
void levelAUpdateDebris();
void levelADrawDebris();

// Boss (LevelABoss.cpp)
void levelAResetBoss();
void levelAClearBossLists();
void levelAStepBoss();
void levelADrawBossBack();
void levelADrawBossFront();
bool levelABossInPlace();

// HUD, pause and backdrop (LevelAHud.cpp, LevelABackdrop.cpp)
void levelAPlaceHudIntro();
void levelADrawHudPanels();
void levelADrawHudGauges();
void levelADrawPauseButtons();
void levelAUpdatePause();
void levelAResetPauseButtons();
void levelAFillStars();
void levelAResetBattle();
void levelAUpdateBackdrop();
void levelAUpdateBattle();
void levelADrawBackdrop();
void levelASpawnDecor();
void levelAClearBackdrop();
int levelAGetDecorCount();
int levelAGetStarCount();

#ifdef MIVO_TEST_SEAMS
void levelASeamsResetResources();
void levelASeamsResetBackdrop();
void levelASeamsResetPause();
#endif

#endif
