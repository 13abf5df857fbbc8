/*
 * Runs level C's boss, a centre and two wings that enter, fight and explode, and the laser the
 * centre fires. levelCInitBoss sets the parts out, then each levelCUpdateBoss moves them, tests
 * them against ships and shots and lets the centre choose an attack for all three. An attack
 * starts the laser, but levelCUpdateLaser, a call of its own, runs it. Drawing is part of the
 * logic: it starts the explosions, and once they are over drawCentre retires the boss and, in
 * story mode, declares victory. The state is global and outlives a visit, so levelCResetBoss puts
 * it back.
 */
#include "game/levelC/LevelCBoss.h"

#include <new>

#include "Graphics/Sprite.h"
#include "Resources/AnimationState.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCHud.h"
#include "game/levelC/LevelCResources.h"
#include "game/levelC/LevelCShips.h"
#include "game/levelC/LevelCShots.h"
#include "game/levelC/LevelCWaves.h"

// side tells the parts apart for the radii (0 centre, 1 wing 1, -1 wing 2); partKind does so for
// the turret layout and the shot kind (0, 2 and 1).
LevelCBossPart levelCBossCentre = {};
LevelCBossPart levelCBossWing1 = {};
LevelCBossPart levelCBossWing2 = {};
LevelCLaser levelCLaser = {};
int levelCBossIntroCounter = 0;
// 0 while the centre has not begun to explode, 1 while its explosion plays, 2 once it is over. The
// wings' flags stop at 1.
int levelCCentreExploded = 0;
int levelCWing1Exploded = 0;
int levelCWing2Exploded = 0;

namespace
{
    const int introFrames = 119;
    const float keepPace = 8.f;
    const float shipRadius = 62.f;
    const float shotRadius = 47.f;
    const float centreContactRadius = 370.f;
    const float wing1ContactRadius = 302.f;
    const float wing2ContactRadius = 316.f;
    const float centreShotRadius = 250.f;
    const float wingShotRadius = 125.f;
    const float contactThrow = 100.f;
    const int hitFlash = 3;
    const int laserCharge = 200;
    const int laserDuration = 200;

    LevelCBossPart* const parts[3] = {&levelCBossCentre, &levelCBossWing1, &levelCBossWing2};

    float contactRadius(const LevelCBossPart& part)
    {
        return part.side == 0 ? centreContactRadius : part.side > 0 ? wing1ContactRadius : wing2ContactRadius;
    }

    float shotRadiusOf(const LevelCBossPart& part)
    {
        return part.side == 0 ? centreShotRadius : wingShotRadius;
    }

    int shotKindOf(const LevelCBossPart& part)
    {
        return part.partKind == 0 ? LevelCShotCentreTurret : part.partKind == 2 ? LevelCShotWing1Turret : LevelCShotWing2Turret;
    }

    // Does not test for null: callers must have checked part.turrets, which stays null when the
    // allocation in levelCPlaceTurrets fails.
    LevelCTurret& turretOf(LevelCBossPart& part, int index)
    {
        return part.turrets->turret[index];
    }

    /// A turret shot; a wing's only while it lives unless forced.
    void turretShot(LevelCBossPart& part, int turret, int i, bool forced = false)
    {
        // The centre has no life test here because chooseAttack already stops once its hit points
        // are gone.
        if (!part.turrets || (part.side != 0 && part.hitPoints <= 0 && !forced))
            return;
        levelCNewTurretShot(turretOf(part, turret), shotKindOf(part), i);
    }

    void spreadShot(int turret, float a, float b)
    {
        if (levelCBossCentre.turrets)
            levelCNewSpreadShot(turretOf(levelCBossCentre, turret), a, b);
    }

    bool laserIdle()
    {
        return !levelCLaser.charging && !levelCLaser.firing;
    }

    void printCounter(int counter)
    {
        levelCDiagnostic("%d\n", counter % 2);
    }

    void zeroCounters()
    {
        if (!levelCBossCentre.turrets)
            return;
        for (LevelCTurret& turret : levelCBossCentre.turrets->turret)
            turret.counter = 0;
    }

    /// Runs an attack and returns the cool-down it leaves (-1: unchanged).
    int runAttack(int attack)
    {
        LevelCBossPart& c = levelCBossCentre;
        LevelCBossPart& w1 = levelCBossWing1;
        LevelCBossPart& w2 = levelCBossWing2;
        // t0 and t1 below refer into the centre's turrets, so no attack can run without them; -1
        // leaves the cool-down at 0 and the next frame tries again.
        if (!c.turrets)
            return -1;
        LevelCTurret& t0 = turretOf(c, 0);
        LevelCTurret& t1 = turretOf(c, 1);
        // Each attack asks for all its shots within this one call: the loops do not span frames,
        // and i is passed on with each turret shot.
        switch (attack)
        {
        case 0:
            turretShot(c, 0, 0);
            turretShot(w1, 0, 0);
            turretShot(w2, 0, 0);
            return 150;
        case 1:
            // The laser is charging or firing after this call, so the laser attacks return -1: the
            // cool-down stays at 0 and chooseAttack picks again next frame, adding shots until an
            // attack that leaves a cool-down comes up. Picking a laser attack meanwhile does not
            // restart the beam.
            levelCStartLaser();
            turretShot(w1, 0, 0);
            turretShot(w1, 1, 0);
            turretShot(w2, 0, 0);
            turretShot(w2, 1, 0);
            return laserIdle() ? 150 : -1;
        case 2:
            for (int i = 0; i <= 9; ++i)
            {
                turretShot(w2, 2, i);
                turretShot(w2, 1, i);
                turretShot(w1, 1, i);
                turretShot(w1, 0, i);
            }
            return 150;
        case 3:
            // i runs on from loop to loop, 0 to 20, while the firing passes from wing 2 to the
            // centre to wing 1.
            for (int i = 0; i <= 2; ++i)
                turretShot(w2, 1, i);
            for (int i = 3; i <= 5; ++i)
                turretShot(w2, 0, i);
            for (int i = 6; i <= 8; ++i)
                turretShot(w2, 2, i);
            for (int i = 9; i <= 11; ++i)
            {
                turretShot(c, 0, i);
                turretShot(c, 1, i);
            }
            for (int i = 12; i <= 14; ++i)
                turretShot(w1, 1, i);
            for (int i = 15; i <= 20; ++i)
                turretShot(w1, 0, i);
            return 150;
        case 4:
            levelCStartLaser();
            for (int k = 0; k < 2; ++k)
            {
                turretShot(c, 0, 0);
                turretShot(c, 1, 0);
            }
            for (int i = 2; i <= 3; ++i)
            {
                turretShot(w1, 1, i);
                turretShot(w2, 1, i);
            }
            return laserIdle() ? 150 : -1;
        case 5:
            for (int i = 0; i <= 99; ++i)
                turretShot(c, i % 2, i);
            return 150;
        case 6:
            levelCStartLaser();
            for (int i = 0; i <= 8; i += 2)
                turretShot(c, 0, i);
            return laserIdle() ? 150 : -1;
        case 7:
            for (int i = 0; i <= 48; i += 2)
                turretShot(c, 1, i);
            return 150;
        case 8:
            zeroCounters();
            // The counter goes from 1 to 100 and meets ten multiples of 10, so turret 1 is asked
            // for 10 shots (i = 9, 19 and so on to 99); the next loop asks turret 0 for 90, at the
            // counts between.
            for (int i = 0; i <= 99; ++i)
            {
                ++t1.counter;
                printCounter(t1.counter);
                if (t1.counter % 10 == 0)
                    turretShot(c, 1, i);
            }
            for (int i = 0; i <= 99; ++i)
            {
                ++t0.counter;
                if (t0.counter % 10 != 0)
                    turretShot(c, 0, i);
            }
            zeroCounters();
            return 150;
        case 9:
            zeroCounters();
            for (int i = 0; i <= 199; ++i)
            {
                ++t0.counter;
                printCounter(t0.counter);
                if (t0.counter % 10 == 0)
                    turretShot(c, 1, i);
            }
            for (int i = 0; i <= 199; ++i)
            {
                ++t1.counter;
                if (t1.counter % 10 == 0)
                    turretShot(c, 0, i);
            }
            zeroCounters();
            return 200;
        case 10:
            levelCStartLaser();
            t0.counter = 0;
            if (levelCLaser.firing)
            {
                for (int i = 0; i <= 199; ++i)
                {
                    ++t0.counter;
                    printCounter(t0.counter);
                    if (t0.counter == 5)
                    {
                        turretShot(c, 1, i);
                        // Forced, so a wing already destroyed still fires in this attack.
                        turretShot(w2, 1, i, true);
                        turretShot(w1, 1, i, true);
                    }
                }
            }
            zeroCounters();
            return laserIdle() ? 150 : -1;
        case 11:
            for (int i = 0; i <= 49; ++i)
                turretShot(c, 0, i);
            for (int i = 0; i <= 49; ++i)
                turretShot(c, 1, i);
            return 100;
        case 12:
            levelCStartLaser();
            if (levelCLaser.charging)
                for (int i = 0; i <= 9; ++i)
                    turretShot(c, 1, i);
            if (levelCLaser.firing)
                for (int i = 0; i <= 9; ++i)
                    turretShot(c, 0, i);
            return laserIdle() ? 100 : -1;
        case 13:
            for (int i = 0; i <= 9; ++i)
                turretShot(c, i > 4 ? 1 : 0, i);
            return 100;
        case 14:
            spreadShot(0, -10.f, 5.f);
            spreadShot(0, 10.f, 5.f);
            spreadShot(1, -10.f, 5.f);
            spreadShot(1, 10.f, 5.f);
            return 100;
        case 15:
            levelCStartLaser();
            turretShot(c, levelCLaser.charging ? 1 : 0, 0);
            return laserIdle() ? 100 : -1;
        case 16:
            for (int n = 0; n <= 49; ++n)
            {
                // The counter is not zeroed first, so the pattern goes on from where the last run
                // left it. From 0, counts 1 to 9 spread one way, 10 to 19 go through turretShot,
                // 20 to 29 spread the other way, 30 to 39 use turretShot again, and 40 spreads as
                // at first and starts the count over. The 50 steps then end at count 10.
                const int count = ++t0.counter;
                const float b = static_cast<float>(n + 5);
                if (count < 10 || count >= 40)
                {
                    spreadShot(0, -10.f, b);
                    spreadShot(1, 10.f, b);
                    if (count >= 40)
                        t0.counter = 0;
                }
                else if (count >= 20 && count < 30)
                {
                    spreadShot(0, 10.f, b);
                    spreadShot(1, -10.f, b);
                }
                else
                {
                    turretShot(c, 1, n);
                    turretShot(c, 0, n);
                }
            }
            return 100;
        default:
            return -1;
        }
    }

    // Moves the part and its first turrets, as many as given. For the centre that is 2, since its
    // attacks use turrets 0 and 1.
    void moveWithScroll(LevelCBossPart& part, int turrets)
    {
        part.y += keepPace;
        if (!part.turrets)
            return;
        for (int k = 0; k < turrets; ++k)
            part.turrets->turret[k].y += keepPace;
    }

    void enter()
    {
        // The parts hold their place on the ground for 120 updates while the counter climbs from 0
        // to 120. From the next update on they gain 8 a frame, and the centre's invulnerability
        // ends.
        if (levelCBossIntroCounter <= introFrames)
        {
            ++levelCBossIntroCounter;
            return;
        }
        moveWithScroll(levelCBossCentre, 2);
        moveWithScroll(levelCBossWing1, 3);
        moveWithScroll(levelCBossWing2, 3);
        levelCLaser.y += keepPace;
        levelCBossCentre.invulnerable = 0;
    }

    /// A ship touching a part loses 1 health and is thrown back, invulnerable or not; one
    /// worn down to nothing is destroyed.
    void touchShips()
    {
        for (LevelCBossPart* part : parts)
        {
            if (!part->active)
                continue;
            for (int i = 0; i < 2; ++i)
            {
                // Asked again for each part, since an earlier one may have destroyed the ship in
                // this same frame.
                if (!levelCShipIsWhole(i))
                    continue;
                LevelCShip& ship = *levelCShips[i];
                if (!levelCCirclesOverlap(static_cast<float>(ship.x), static_cast<float>(ship.y), shipRadius, part->x,
                                          part->y, contactRadius(*part)))
                    continue;
                ship.health -= 1;
                // Throws the ship back down the ground, so the remaining parts are tested against
                // its new position.
                ship.y -= contactThrow;
                if (ship.health <= 0)
                {
                    levelCDestroyShip(&ship);
                    levelCPlaySound(levelCExplosionSounds[LevelCSoundPlayerExplosion]);
                }
            }
        }
    }

    void takeShots()
    {
        // A shot is spent on the first part that stops it, so the centre, first in line, shields a
        // wing where their circles overlap.
        LevelCBossPart* const order[3] = {&levelCBossCentre, &levelCBossWing2, &levelCBossWing1};
        // Taken once before the shots, so the shot that downs the last wing opens the centre from
        // the next frame only.
        const bool wingsDown = levelCBossWing1.hitPoints < 1 && levelCBossWing2.hitPoints < 1;
        for (LevelCShot& shot : levelCShots)
        {
            if (shot.kind != LevelCShotShip1 && shot.kind != LevelCShotShip2)
                continue;
            for (LevelCBossPart* part : order)
            {
                if (!shot.alive || !part->active ||
                    !levelCCirclesOverlap(shot.x, shot.y, shotRadius, part->x, part->y, shotRadiusOf(*part)))
                    continue;
                // The centre stops shots even while they cannot hurt it; a destroyed wing lets
                // them through.
                if (part->side == 0)
                {
                    if (wingsDown && part->hitPoints > 0 && !part->invulnerable)
                    {
                        part->hitPoints -= 1;
                        part->flash = hitFlash;
                    }
                    shot.alive = 0;
                }
                else if (part->hitPoints > 0)
                {
                    if (!part->invulnerable)
                    {
                        part->hitPoints -= 1;
                        part->flash = hitFlash;
                    }
                    shot.alive = 0;
                }
            }
        }
    }

    void chooseAttack()
    {
        LevelCBossPart& c = levelCBossCentre;
        if (c.hitPoints <= 0 || c.invulnerable)
            return;
        // For the first attack, the cool-down of 150 starts to fall in update 121, when the
        // entrance ends, and reaches 0 in update 270, which attacks at once.
        if (c.coolDown > 0 && c.attack < 0)
            --c.coolDown;
        if (c.coolDown > 0 || c.attack >= 0)
            return;
        const bool wingsLeft = levelCBossWing1.hitPoints >= 1 || levelCBossWing2.hitPoints >= 1;
        // With a wing left the choice is among the attacks that may use the wings; the later ones
        // use the centre's turrets, with or without the laser.
        c.attack = wingsLeft ? levelCRandRange(0, 10) : levelCRandRange(11, 16);
        levelCDiagnostic("%d\n", c.attack);
        const int coolDown = runAttack(c.attack);
        if (coolDown >= 0)
            c.coolDown = coolDown;
        c.attack = -1;
    }

    float onScreenX(float screenX)
    {
        return static_cast<float>(screenX - levelCCamera.x);
    }

    float onScreenY(float screenY)
    {
        return static_cast<float>(screenY - levelCCamera.y);
    }

    /// A wing: its picture (its hit flash while hit), then its explosion once destroyed.
    void drawWing(LevelCBossPart& wing, int hitImage, int anim, int explosionSlot, const char* explosion,
                  int& exploded, float explosionDx)
    {
        if (!wing.active)
            return;
        const float x = onScreenX(wing.screenX);
        const float y = onScreenY(wing.screenY);
        if (wing.hitPoints > 0)
        {
            // takeShots sets flash to 3 after levelCUpdateBoss has counted it down, so one hit
            // shows the hit picture for 3 draws at one draw per update.
            levelCDrawAt(wing.flash > 0 ? levelCImageSprites[hitImage] : levelCAnimSprites[anim], x, y);
            return;
        }
        // Done once per wing, at the first draw after its last hit point goes; drawCentre waits
        // for this flag before it ends the boss.
        if (!exploded)
        {
            levelCPlaySound(levelCExplosionSounds[LevelCSoundWingExplosion]);
            levelCRenewAnimSprite(explosionSlot, explosion);
            exploded = 1;
        }
        levelCDrawAt(levelCAnimSprites[explosionSlot], x + explosionDx, y + 30.f);
    }

    void drawCentre()
    {
        LevelCBossPart& c = levelCBossCentre;
        const float x = onScreenX(c.screenX);
        const float y = onScreenY(c.screenY);
        if (c.hitPoints > 0)
        {
            const bool wingsDown = levelCBossWing1.hitPoints < 1 && levelCBossWing2.hitPoints < 1;
            levelCDrawAt(wingsDown && c.flash > 0 ? levelCImageSprites[LevelCImageCentreHit]
                                                  : levelCAnimSprites[LevelCAnimBossCentre],
                         x, y);
            return;
        }
        if (levelCCentreExploded == 0)
        {
            levelCPlaySound(levelCExplosionSounds[LevelCSoundCentreExplosion]);
            levelCRenewAnimSprite(LevelCAnimCentreExplosion, "C_EXPLOSION_BOSS_CENTRE");
            levelCCentreExploded = 1;
        }
        mivom::Sprite* explosion = levelCAnimSprites[LevelCAnimCentreExplosion];
        levelCDrawAt(explosion, x, y + 30.f);
        const mivom::AnimationState* state = explosion ? explosion->findAnimationState("C_EXPLOSION_BOSS_CENTRE") : nullptr;
        // A missing sprite or animation counts as finished, so the end of the fight cannot hang on
        // it.
        if (!state || !state->isPlaying())
            levelCCentreExploded = 2;
        // Ends the fight from the drawing side: active stays 1 until here, which keeps the centre
        // drawn after levelCUpdateBoss has put the wings away.
        if (levelCCentreExploded == 2 && levelCWing1Exploded == 1 && levelCWing2Exploded == 1)
        {
            c.active = 0;
            if (gameGetMode() == GameModeStory)
                levelCState = LevelCStateVictory;
        }
    }

    /// The ship is inside the laser's strip (ship 2's is 40 narrower on the far side).
    bool inLaserStrip(int index, const LevelCShip& ship)
    {
        // With the laser at x 545, ship 1 is hit between 520 and 785 and ship 2 between 520 and
        // 745.
        const double far = index == 0 ? 240.0 : 200.0;
        return ship.x > levelCLaser.x - 25.0 && ship.x < levelCLaser.x + far;
    }
}

void levelCInitBoss()
{
    LevelCBossPart& c = levelCBossCentre;
    c.invulnerable = 1;
    c.active = 1;
    c.partKind = 0;
    c.coolDown = 150;
    c.attack = -1;
    c.x = 600.f;
    c.y = static_cast<float>(levelCCamera.scroll + 1420.0);
    c.side = 0;
    c.flash = 0;
    c.hitPoints = 60;
    levelCPlaceTurrets(c);

    LevelCBossPart& w1 = levelCBossWing1;
    w1.active = 1;
    w1.partKind = 2;
    // The wings are placed from the centre, so its position has to be set first: x 600 puts wing 1
    // at 300 and wing 2 at 994.
    w1.x = c.x - 300.f;
    w1.y = c.y - 100.f;
    w1.side = 1;
    w1.hitPoints = 35;
    w1.flash = 0;
    levelCPlaceTurrets(w1);

    LevelCBossPart& w2 = levelCBossWing2;
    w2.active = 1;
    w2.x = c.x + 394.f;
    w2.y = c.y - 141.f;
    w2.partKind = 1;
    w2.side = -1;
    w2.hitPoints = 35;
    w2.flash = 0;
    levelCPlaceTurrets(w2);

    levelCBossIntroCounter = 0;
}

void levelCPlaceTurrets(LevelCBossPart& part)
{
    // An existing block is reused, with its positions set anew; a failed allocation leaves null,
    // and the part then fires no turret shots.
    if (!part.turrets)
    {
        part.turrets = new (std::nothrow) LevelCTurrets();
        if (!part.turrets)
            return;
    }
    struct Offset
    {
        float dx, dy;
    };
    // Rows go by partKind: centre, wing 2, wing 1. The centre at x 600 gets its turrets at 555,
    // 835 and 600; wing 1 at x 300 gets 187, 110 and 30.
    static const Offset layouts[3][3] = {
        {{-45.f, -375.f}, {235.f, -375.f}, {0.f, -375.f}},
        {{360.f, -475.f}, {435.f, -475.f}, {515.f, -475.f}},
        {{-113.f, -485.f}, {-190.f, -485.f}, {-270.f, -485.f}},
    };
    const int layout = part.partKind <= 2 ? part.partKind : 0;
    for (int k = 0; k < 3; ++k)
    {
        LevelCTurret& turret = part.turrets->turret[k];
        turret.x = part.x + layouts[layout][k].dx;
        turret.y = part.y + layouts[layout][k].dy;
        turret.shotKind = shotKindOf(part);
    }
}

void levelCUpdateBoss()
{
    LevelCBossPart& c = levelCBossCentre;
    if (!c.active)
        return;
    for (LevelCBossPart* part : parts)
    {
        if (part->flash > 0)
            --part->flash;
    }
    // The order matters: hits are judged at this frame's positions, and shots come before the
    // choice, so a centre that has just lost its last hit point makes no attack.
    enter();
    touchShips();
    takeShots();
    chooseAttack();
    // Runs every frame while the centre explodes: the laser goes out, and the wings no longer
    // touch ships or stop shots.
    if (c.hitPoints < 1)
    {
        levelCLaser.charging = 0;
        levelCLaser.firing = 0;
        levelCBossWing1.active = 0;
        levelCBossWing2.active = 0;
    }
}

void levelCStartLaser()
{
    if (!laserIdle())
        return;
    levelCPlaySound(levelCSounds[LevelCSoundLaser]);
    if (levelCAnimSprites[LevelCAnimLaserLoad])
        levelCAnimSprites[LevelCAnimLaserLoad]->restartAnimation();
    levelCLaser.x = levelCBossCentre.x - 55.f;
    levelCLaser.y = levelCBossCentre.y - 235.f;
    levelCLaser.charge = 0;
    levelCLaser.duration = laserDuration;
    levelCLaser.firing = 0;
    levelCLaser.charging = 1;
}

void levelCUpdateLaser()
{
    LevelCLaser& laser = levelCLaser;
    // charging stays set through the firing stage, so this test covers both, and levelCDrawLaser
    // has to look at firing first.
    if (!laser.charging)
        return;
    // charge takes 201 updates to pass 200, and the 202nd starts the beam. duration then goes from
    // 200 to -1 in 201 updates, the first in that same call, so the laser is done in the 402nd.
    if (laser.charge <= laserCharge)
        ++laser.charge;
    else
        laser.firing = 1;
    if (laser.firing && laser.duration >= 0)
    {
        --laser.duration;
        for (int i = 0; i < 2; ++i)
        {
            if (!levelCShipIsWhole(i))
                continue;
            LevelCShip& ship = *levelCShips[i];
            if (!(ship.flags & LevelCShipInvulnerable) && inLaserStrip(i, ship))
                levelCDestroyShip(&ship);
        }
    }
    if (laser.duration < 0)
    {
        laser.firing = 0;
        laser.charge = 0;
        laser.charging = 0;
    }
}

void levelCDrawBoss()
{
    if (!levelCBossCentre.active)
        return;
    drawWing(levelCBossWing1, LevelCImageWing1Hit, LevelCAnimBossWing1, LevelCAnimWing1Explosion, "C_EXPLOSION_BOSS_GAUCHE",
             levelCWing1Exploded, -10.f);
    drawCentre();
    drawWing(levelCBossWing2, LevelCImageWing2Hit, LevelCAnimBossWing2, LevelCAnimWing2Explosion, "C_EXPLOSION_BOSS_DROIT",
             levelCWing2Exploded, 0.f);
}

void levelCDrawLaser()
{
    if (gameGetMode() != GameModeStory)
        return;
    const LevelCLaser& laser = levelCLaser;
    if (laser.firing && laser.duration >= 0)
        levelCDrawAt(levelCAnimSprites[LevelCAnimLaserBeam], onScreenX(laser.screenX), onScreenY(laser.screenY) + 30.f);
    else if (laser.charging)
        levelCDrawAt(levelCAnimSprites[LevelCAnimLaserLoad], onScreenX(laser.screenX), onScreenY(laser.screenY));
}

void levelCResetBoss()
{
    levelCCentreExploded = 0;
    levelCWing1Exploded = 0;
    levelCWing2Exploded = 0;
    levelCBossArrivalCounter = 0;
    levelCBossIntroCounter = 0;
    for (LevelCBossPart* part : parts)
    {
        part->active = 0;
        part->attack = -1;
        part->flash = 0;
    }
    levelCBossCentre.hitPoints = 70;
    levelCBossWing1.hitPoints = 35;
    levelCBossWing2.hitPoints = 35;
    // A laser left charging would fire into the next visit before any boss is there.
    levelCLaser.charging = 0;
    levelCLaser.firing = 0;
    levelCLaser.charge = 0;
}

void levelCFreeTurrets()
{
    for (LevelCBossPart* part : parts)
    {
        // Deleting null is allowed, and clearing the pointer lets this run twice and makes
        // levelCPlaceTurrets allocate afresh.
        delete part->turrets;
        part->turrets = nullptr;
    }
}

int levelCBossPhase()
{
    const LevelCBossPart& c = levelCBossCentre;
    if (!c.active)
        return 0;
    // Asked before the entrance test; this phase lasts until drawCentre clears active.
    if (c.hitPoints < 1)
        return 3;
    return levelCBossIntroCounter <= introFrames ? 1 : 2;
}
