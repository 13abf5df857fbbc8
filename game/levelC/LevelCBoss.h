#ifndef GAME_LEVELC_LEVELCBOSS_H
#define GAME_LEVELC_LEVELCBOSS_H

// Level C's final boss (story mode): a fortress of a centre and two wings, each with turrets,
// and a laser that sweeps a strip of the ground. The centre takes damage only once both wings
// are destroyed; when its explosion has played out, the level is won.

#include <cstdint>

/// One turret: its ground and screen position and a counter some attacks use.
struct LevelCTurret
{
    float x;
    float y;
    float screenX;
    float screenY;
    std::int32_t counter;
    int shotKind;   ///< the kind of the shots it fires (by the part that owns it)
};

struct LevelCTurrets
{
    LevelCTurret turret[3];
};

struct LevelCBossPart
{
    std::int32_t active;
    std::int32_t invulnerable;
    float x;
    float y;
    float screenX;
    float screenY;
    std::int32_t hitPoints;
    std::int32_t side;         ///< 0 centre, 1 wing 1, -1 wing 2
    unsigned char partKind;    ///< 0 centre, 2 wing 1, 1 wing 2
    std::int32_t coolDown;
    std::int32_t attack;       ///< the running attack, -1 when none
    unsigned char flash;
    LevelCTurrets* turrets;
};

struct LevelCLaser
{
    float x;
    float y;
    float screenX;
    float screenY;
    std::int32_t charge;
    std::int32_t duration;
    unsigned char charging;
    unsigned char firing;
};

extern LevelCBossPart levelCBossCentre;
extern LevelCBossPart levelCBossWing1;
extern LevelCBossPart levelCBossWing2;
extern LevelCLaser levelCLaser;

/// Frames since the boss appeared, up to 120.
extern int levelCBossIntroCounter;

/// 0, 1 while the centre's explosion plays, 2 once it has ended.
extern int levelCCentreExploded;
extern int levelCWing1Exploded;
extern int levelCWing2Exploded;

/// The boss takes its place in front of the camera.
void levelCInitBoss();

/// Makes the part's turret set when it has none, and places its turrets.
void levelCPlaceTurrets(LevelCBossPart& part);

void levelCUpdateBoss();
void levelCStartLaser();
void levelCUpdateLaser();
void levelCDrawBoss();
void levelCDrawLaser();

/// Everything back to absent: marks 0, counters 0, parts inactive, centre 70, wings 35.
void levelCResetBoss();

/// Frees the turret sets (test builds and the end of the program have no other use for it).
void levelCFreeTurrets();

/// The boss's phase for the trace: 0 absent, 1 entering, 2 fighting, 3 the centre exploding.
int levelCBossPhase();

#endif
