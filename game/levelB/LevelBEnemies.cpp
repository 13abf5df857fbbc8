/*
 * Builds the level's ordinary enemies and holds the movement and firing of each kind.
 * levelBSpawnEnemy puts a craft at the head of the shared list levelBEnemies, gives it an update
 * function and places its turrets right behind it. Craft steer themselves by small mode numbers
 * and timers in their record, while turrets copy position and hit points from the craft in
 * `parent`, then aim and fire. Removal has to go through levelBFreeEnemy, which cuts those parent
 * links before the record disappears. levelBTurnTowards also serves the convoy's turrets.
 */
#include "game/levelB/LevelBEnemies.h"

#include <cmath>

#include "Graphics/Sprite.h"
#include "game/GameMath.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelB/LevelBShips.h"
#include "game/levelB/LevelBShots.h"
#include "game/levelB/LevelBWaves.h"

namespace
{
    const float pi = 3.1415927f;
    const float twoPi = 6.2831855f;
    const float degreesPerRadian = 180.f / pi;
    const float enemyShotSpeed = 450.f;
    const float turretTurnRate = 1.5f;

    /// 0.8 to 1.2 s.
    float randomInterval()
    {
        return 1.f + static_cast<float>(levelBRandom() % 41 - 20) / 100.f;
    }

    // Stores a new sprite without deleting an old one, so it suits only a record that has none
    // yet.
    void setSprite(LevelBEnemy& enemy, const char* animation)
    {
        enemy.sprite = gameCreateAnimatedSprite(animation);
        gameSetRelativeOrigin(enemy.sprite, 0.5f, 0.5f);
    }

    /// Restarts the named animation on the enemy's own sprite.
    void playFromStart(LevelBEnemy& enemy, const char* animation)
    {
        gameSetSpriteAnimation(enemy.sprite, animation, nullptr);
    }

    // Fills in the starting values of one kind; an unknown kind leaves the record without sprite
    // or update. vDir is 1 for down and 0 for up, hMode 3 for right and 2 for left, while
    // `pattern` means something different in each update function.
    void fillCraft(LevelBEnemy& e, int kind)
    {
        switch (kind)
        {
        case LevelBZigzagHigh:
        case LevelBZigzagLow:
            e.x = 1650.f;
            e.y = kind == LevelBZigzagHigh ? 100.f : 600.f;
            e.hp = 10;
            e.hitRadius = 50;
            e.shotDamage = 5;
            e.fireInterval = randomInterval();
            e.pattern = kind == LevelBZigzagHigh ? 1 : 0;
            e.update = levelBUpdateZigzag;
            setSprite(e, "B_Ennemis_B_ZigZag");
            break;
        case LevelBElephantHigh:
        case LevelBElephantLow:
            e.x = 1650.f;
            e.y = kind == LevelBElephantHigh ? 100.f : 600.f;
            e.hp = 20;
            e.hitRadius = 50;
            e.shotDamage = 5;
            e.fireInterval = randomInterval();
            e.angle = pi;
            e.hMode = 3;
            e.vDir = kind == LevelBElephantHigh ? 1 : 0;
            e.shielded = true;
            e.animPending = true;
            // Whole-number division: 0.7, 1.7 or 2.7 s.
            e.openTime = 1.7f + static_cast<float>((levelBRandom() % 21 - 10) / 10);
            // Phase 3 with openTime running is the opening stage, so the craft enters shielded and
            // opens first.
            e.phase = 3;
            e.target = levelBPickTarget();
            e.update = levelBUpdateElephant;
            setSprite(e, "B_VaisseauElephant_Tir");
            break;
        case LevelBCirclerLeft:
        case LevelBCirclerRight:
            // 500 and 1100 are 300 to either side of the screen centre, so the straight descent
            // ends on the circle that levelBUpdateCircler flies.
            e.x = kind == LevelBCirclerLeft ? 500.f : 1100.f;
            e.y = -50.f;
            e.hp = 35;
            e.hitRadius = 35;
            e.pattern = kind == LevelBCirclerLeft ? 3 : 2;
            e.update = levelBUpdateCircler;
            setSprite(e, "B_Ennemis_A_Cercle");
            break;
        case LevelBLaserShip:
            e.x = 1650.f;
            e.y = static_cast<float>(40 + levelBRandom() % 660);
            e.hp = 40;
            e.hitRadius = 50;
            e.pattern = 0;
            e.update = levelBUpdateLaserShip;
            setSprite(e, "B_Ennemis_B_Laser");
            break;
        case LevelBCarrier:
            e.x = -50.f;
            e.y = -50.f;
            e.hp = 200;
            e.hitRadius = 180;
            e.hMode = 3;
            e.vDir = 1;
            e.update = levelBUpdateCarrier;
            setSprite(e, "B_Ennemis_B_porte_tank");
            gameSetScale(e.sprite, 0.2f, 0.2f);
            break;
        default:
            break;
        }
    }

    struct TurretKind
    {
        // Offset from the craft. The carrier's turrets use it again on every update, multiplied by
        // the carrier's scale; the tank cannon uses it only at spawn.
        float dx, dy;
        int hp;
        int damage;
        float fireTimer, fireInterval;
        const char* sprite;
        void (*update)(LevelBEnemy&);
    };

    const TurretKind circlerTurret = {0.f, 0.f, 35, 5, 4.f, 4.f, "B_Tourelle_A", levelBUpdateCirclerTurret};
    const TurretKind frontTurret = {-241.f, 40.f, 20, 5, 1.f, 1.5f, "B_Ennemis_B_porte_tank_M1",
                                    levelBUpdateCarrierTurretFront};
    const TurretKind rearTurret = {-200.f, -90.f, 20, 5, 0.9f, 1.2f, "B_Ennemis_B_porte_tank_M1",
                                   levelBUpdateCarrierTurretRear};
    const TurretKind tankCannon = {0.f, 0.f, 20, 20, 1.5f, 2.f, "B_Ennemis_B_Tank_Canon", levelBUpdateTankCannon};

    /// A turret right behind its craft (at index 1, the craft being the head).
    void addTurret(LevelBEnemy*& craft, const TurretKind& kind, int waveIndex)
    {
        // Relies on the craft being the head at this moment; anything pushed in between would
        // separate the pair, and levelBDrawEnemies looks for the cannon directly behind its tank.
        LevelBEnemy& t = levelBEnemies.insertAt(1);
        t.kind = LevelBTurret;
        t.waveIndex = waveIndex;
        t.x = craft->x + kind.dx;
        t.y = craft->y + kind.dy;
        t.hp = kind.hp;
        t.shotDamage = kind.damage;
        t.fireTimer = kind.fireTimer;
        t.fireInterval = kind.fireInterval;
        t.pattern = 2;
        t.parent = craft;
        t.target = levelBPickTarget();
        t.update = kind.update;
        if (kind.update == levelBUpdateTankCannon)
        {
            // The cannon starts pointing straight down and turns about a point near the left end
            // of its picture, not about the middle as other turrets do.
            t.angle = 1.5707964f;
            t.sprite = gameCreateAnimatedSprite(kind.sprite);
            gameSetRelativeOrigin(t.sprite, 0.01f, 0.5f);
        }
        else
            setSprite(t, kind.sprite);
    }

    LevelBShip* targetOf(const LevelBEnemy& enemy)
    {
        return enemy.target ? enemy.target : &levelBShip1;
    }

    /// The aiming family: turn towards the target, then fire from L along the angle.
    void aimAndFire(LevelBEnemy& t, float barrel, const char* restartAnimation)
    {
        // Turning is limited to 1.5 radians per second, about 2.1 s for half a turn. The timer
        // keeps running above the screen, where firing is held back, so an overdue shot leaves as
        // soon as y is above 0.
        const float dt = levelBGetWaveFrameTime();
        const LevelBShip* target = targetOf(t);
        const float wanted = gameAngleTowards(t.x, t.y, target->x, target->y, t.angle);
        t.angle = levelBTurnTowards(t.angle, wanted, turretTurnRate * dt);
        gameSetRotation(t.sprite, t.angle * degreesPerRadian);
        t.fireTimer -= dt;
        if (t.fireTimer > 0.f || t.y <= 0.f)
            return;
        if (restartAnimation)
            playFromStart(t, restartAnimation);
        else
            gameSetRelativeOrigin(t.sprite, 0.01f, 0.5f);
        levelBFireEnemyShot(t.x + barrel * std::cos(t.angle), t.y + barrel * std::sin(t.angle), t.angle, t.shotDamage,
                            enemyShotSpeed, t.kind);
        t.fireTimer = t.fireInterval;
    }

    /// Follows the craft it rides on, taking its hit points; a turret whose craft is gone dies.
    bool follow(LevelBEnemy& t, float dx, float dy, bool scaled)
    {
        // The link is null once levelBFreeEnemy has removed the craft. Without hit points the
        // turret counts as dead, and the caller must not aim or fire.
        if (!t.parent)
        {
            t.hp = 0;
            return false;
        }
        const LevelBEnemy& craft = *t.parent;
        float sx = 1.f;
        float sy = 1.f;
        // Offsets shrink with the craft's picture: at the carrier's entry scale of 0.2 the front
        // turret sits at -48.2 and 8 instead of -241 and 40.
        if (scaled && craft.sprite)
        {
            sx = craft.sprite->getScale().x;
            sy = craft.sprite->getScale().y;
            gameSetScale(t.sprite, sx, sy);
        }
        t.x = craft.x + dx * sx;
        t.y = craft.y + dy * sy;
        // Overwritten on every update, so craft and turret run out of hit points together, and a
        // loss on the turret's record alone does not last.
        t.hp = craft.hp;
        return true;
    }

    void drawOne(LevelBEnemy& enemy, float dt)
    {
        if (!enemy.sprite)
            return;
        // Needs a known hitter as well as time left; without one the enemy is drawn plain and the
        // flash time does not run down.
        if (enemy.hitFlash > 0.f && enemy.lastHitter)
        {
            gameSetColor(gameMakeColor(255, 0, 0, 255), enemy.sprite);
            enemy.hitFlash -= dt;
        }
        else
            gameSetColor(gameMakeColor(255, 255, 255, 255), enemy.sprite);
        gameSetPosition(enemy.sprite, enemy.x, enemy.y);
        gameDraw(enemy.sprite);
    }
}

LevelBEnemy& levelBSpawnEnemy(int kind, int waveIndex, LevelBEnemy* parent)
{
    LevelBEnemy* craft = &levelBEnemies.pushFront();
    craft->kind = kind;
    craft->waveIndex = waveIndex;
    craft->dying = false;
    if (kind == LevelBTank)
    {
        // Without a parent the tank starts from (800, 0), which puts it at (900, 20).
        const float px = parent ? parent->x : 800.f;
        const float py = parent ? parent->y : 0.f;
        craft->x = px + 100.f;
        craft->y = py + 20.f;
        craft->hp = 100;
        craft->hitRadius = 80;
        craft->pattern = 1;
        craft->update = levelBUpdateTank;
        setSprite(*craft, "B_Ennemis_B_Tank");
    }
    else
        fillCraft(*craft, kind);

    if (kind == LevelBCirclerLeft || kind == LevelBCirclerRight)
        addTurret(craft, circlerTurret, waveIndex);
    else if (kind == LevelBCarrier)
    {
        // Behind the carrier: rear, then front.
        addTurret(craft, frontTurret, waveIndex);
        addTurret(craft, rearTurret, waveIndex);
    }
    else if (kind == LevelBTank)
        addTurret(craft, tankCannon, waveIndex);

    // Both factors apply to the craft only; a turret's damage and interval stay as in its table.
    // Each step cuts to a whole number: a circler's 35 becomes 52 for two players, then 65 at a
    // factor of 1.25.
    if (gameGetPlayerCount() == 2)
        craft->hp = static_cast<int>(static_cast<float>(craft->hp) * 1.5f);
    const float f = gameGetDifficultyFactor();
    craft->hp = static_cast<int>(static_cast<float>(craft->hp) * f);
    craft->shotDamage = static_cast<int>(static_cast<float>(craft->shotDamage) * f);
    craft->fireInterval = craft->fireInterval / f;
    return *craft;
}

GameList<LevelBEnemy>::Iterator levelBFreeEnemy(GameList<LevelBEnemy>::Iterator enemy)
{
    // Turrets hold a plain pointer to their craft, so every link to this record is cleared before
    // it is erased; otherwise follow() would read freed memory.
    for (LevelBEnemy& other : levelBEnemies)
        if (other.parent == &*enemy)
            other.parent = nullptr;
    gameDeleteObject(enemy->sprite);
    return levelBEnemies.erase(enemy);
}

void levelBFreeEnemies()
{
    for (auto it = levelBEnemies.begin(); it != levelBEnemies.end();)
        it = levelBFreeEnemy(it);
    levelBRestoreWaveLimits();
}

float levelBTurnTowards(float angle, float wanted, float step)
{
    // Each angle is shifted by one turn at most, so inputs should be within about a turn of each
    // other. This makes the turn take the short way: from 3.0 towards -3.0 in steps of 0.1,
    // `wanted` becomes 3.28 and the angle goes to 3.1, not back through 0. A difference no larger
    // than the step leaves the angle as it is.
    if (angle > pi)
        angle -= twoPi;
    else if (angle < -pi)
        angle += twoPi;
    if (wanted - angle > pi)
        wanted -= twoPi;
    else if (angle - wanted > pi)
        wanted += twoPi;
    if (std::fabs(wanted - angle) > step)
        angle += wanted > angle ? step : -step;
    return angle;
}

void levelBUpdateZigzag(LevelBEnemy& e)
{
    const float dt = gameGetFrameTime();
    // Pattern 1 moves down and 0 up, both drifting left. The turning marks at 660 and 40 lie
    // inside the limits of 700 and 10, so the craft turns before it could stall. One crossing of
    // 620 takes about 3.1 s and 372 to the left.
    if (e.pattern == 1 && e.y <= 700.f)
    {
        e.x -= 120.f * dt;
        e.y += 200.f * dt;
    }
    if (e.pattern == 0 && e.y >= 10.f)
    {
        e.x -= 120.f * dt;
        e.y -= 200.f * dt;
    }
    if (e.pattern == 0 && e.y <= 40.f)
        e.pattern = 1;
    else if (e.pattern == 1 && e.y >= 660.f)
        e.pattern = 0;
    e.fireTimer -= dt;
    if (e.fireTimer < 0.f)
    {
        levelBFireEnemyShot(e.x - 80.f, e.y, pi, e.shotDamage, enemyShotSpeed, e.kind);
        e.fireTimer = e.fireInterval;
    }
}

void levelBUpdateElephant(LevelBEnemy& e)
{
    const float dt = gameGetFrameTime();
    // Bounces inside x 700 to 1600 and y 50 to 650. Starting at 1650, the craft is turned left on
    // its first update although it was spawned with hMode 3.
    if (e.x > 1600.f)
        e.hMode = 2;
    if (e.x < 700.f)
        e.hMode = 3;
    if (e.y > 650.f)
        e.vDir = 0;
    if (e.y < 50.f)
        e.vDir = 1;
    e.y += (e.vDir == 1 ? 200.f : -200.f) * dt;
    e.x += (e.hMode == 3 ? 120.f : -120.f) * dt;
    e.fireTimer -= dt;

    // The stages follow each other by timers: open 1.7 s (phase 3), fire 3 s (0), close 1.7 s (1),
    // closed 3 s (2), about 9.4 s in all. `phase` names the stage in progress, so its end starts
    // the next one only once. The blocks stand in this order so that the next stage begins in the
    // same frame; only reopening waits for the next update.
    if (e.openTime > 0.f)
    {
        e.openTime -= dt;
        if (e.animPending)
        {
            playFromStart(e, "B_VaisseauElephant_open");
            e.animPending = false;
        }
    }
    else if (e.phase == 3)
    {
        // Marks the closing animation as still to be started; the firing stage in between does not
        // use the flag.
        e.animPending = true;
        e.fireTime = 3.f;
        e.phase = 0;
    }

    if (e.fireTime > 0.f)
    {
        // The shield is down in this stage only. fireTimer has kept running through the others, so
        // after a closed spell the first shot leaves at once.
        e.shielded = false;
        e.fireTime -= dt;
        const LevelBShip* target = targetOf(e);
        e.angle = gameAngleTowards(e.x, e.y, target->x, target->y, e.angle);
        playFromStart(e, "B_VaisseauElephant_Tir");
        if (e.fireTimer <= 0.f)
        {
            // The shot leaves from the side away from the target, as the craft is drawn.
            levelBFireEnemyShot(e.x - 80.f * std::cos(e.angle), e.y - 80.f * std::sin(e.angle), e.angle, 5,
                                enemyShotSpeed, e.kind);
            e.fireTimer = e.fireInterval;
        }
    }
    else if (e.phase == 0)
    {
        e.closeTime = 1.7f;
        e.phase = 1;
    }

    if (e.closeTime > 0.f)
    {
        e.shielded = true;
        e.closeTime -= dt;
        if (e.animPending)
        {
            playFromStart(e, "B_VaisseauElephant_close");
            e.animPending = false;
        }
    }
    else if (e.phase == 1)
    {
        // Stays set through the closed stage, so that the opening animation is started once when
        // the cycle begins again.
        e.animPending = true;
        e.closedTime = 3.f;
        e.phase = 2;
    }

    if (e.closedTime > 0.f)
    {
        e.closedTime -= dt;
        playFromStart(e, "B_VaisseauElephant_closed");
    }
    else if (e.phase == 2)
    {
        e.openTime = 1.7f;
        e.phase = 3;
    }
}

void levelBUpdateCircler(LevelBEnemy& e)
{
    const float dt = gameGetFrameTime();
    // The descent from -50 past 450 takes a little over 0.8 s. The right craft then circles with
    // rising angle and the left one with falling angle, so both carry on downwards from where they
    // join.
    if (e.pattern == 2 || e.pattern == 3)
    {
        if (e.y > 450.f)
            e.pattern = e.pattern == 2 ? 1 : 0;
        else
            e.y += 600.f * dt;
    }
    if (e.pattern != 0 && e.pattern != 1)
        return;
    // The craft's angle seen from the screen centre; at the centre itself it keeps its own.
    float around = gameAngleTowards(800.f, 450.f, e.x, e.y, e.pattern == 1 ? e.angle : e.angle - pi);
    // The stored angle is the one the sprite shows, half a turn from the position angle in pattern
    // 0; that is why pi is taken off it above when it serves as the fallback.
    if (e.pattern == 1)
    {
        gameSetRotation(e.sprite, around * degreesPerRadian);
        e.angle = around;
        around += dt;
    }
    else
    {
        gameSetRotation(e.sprite, (around + pi) * degreesPerRadian);
        e.angle = around + pi;
        around -= dt;
    }
    // Set from the centre each time, so the radius stays 300 and errors do not add up. One radian
    // per second gives a full circle in about 6.3 s.
    e.x = 800.f + 300.f * std::cos(around);
    e.y = 450.f + 300.f * std::sin(around);
}

void levelBUpdateLaserShip(LevelBEnemy& e)
{
    const float dt = gameGetFrameTime();
    // `aux` is the clock of a 5 s cycle. It is set back to exactly 0 because the next update
    // recognises a new cycle by that value.
    if (e.aux >= 5.f)
    {
        e.aux = 0.f;
        return;
    }
    const bool cycleStart = e.aux == 0.f;
    e.aux += dt;
    if (cycleStart)
    {
        e.laserStartY = e.y;
        // waveIndex picks the height band: 40 to 349 for the first ship, 350 to 699 for the
        // second, 200 to 499 for others, which keeps the first two apart.
        if (e.waveIndex == 0)
            e.laserTargetY = static_cast<float>(40 + levelBRandom() % 310);
        else if (e.waveIndex == 1)
            e.laserTargetY = static_cast<float>(350 + levelBRandom() % 350);
        else
            e.laserTargetY = static_cast<float>(200 + levelBRandom() % 300);
        e.pattern = e.laserTargetY > e.y ? 1 : 0;
    }
    const bool reached = e.pattern == 1 ? e.y >= e.laserTargetY : e.y <= e.laserTargetY;
    if (!reached)
    {
        e.x -= 220.f * dt;
        e.y += (e.pattern == 1 ? 100.f : -100.f) * dt;
        // Used as a mark here, not as a timer: set while the ship travels and cleared when the
        // beam is fired, so there is one beam per cycle.
        e.fireTimer = 1.f;
    }
    else if (e.fireTimer > 0.f)
    {
        // The beam gets what is left of the cycle: a climb of 100 takes 1 s and leaves about 4 s.
        // A path longer than about 500 uses up the cycle, and a new height is chosen without a
        // beam.
        e.laser = levelBFireLaser(e.x - 40.f, e.y - 12.f, 5.f - e.aux);
        e.fireTimer = 0.f;
    }
}

void levelBUpdateCarrier(LevelBEnemy& e)
{
    const float dt = gameGetFrameTime();
    // At 6 and 1 per frame the entry takes 175 frames and ends at about (1000, 125).
    if (e.x < 1000.f)
    {
        // The entry from the top-left corner, growing from a fifth of its size (per frame).
        e.x += 6.f;
        e.y += 1.f;
        e.aux -= dt;
        const float scale = e.sprite ? e.sprite->getScale().x : 1.f;
        // Growth waits until x passes 300, then adds 0.025 at intervals of at least 0.05 s; from
        // 0.2 to 1 that makes 32 steps.
        if (scale < 1.f && e.x > 300.f && e.aux < 0.f)
        {
            gameSetScale(e.sprite, scale + 0.025f, e.sprite->getScale().y + 0.025f);
            e.aux = 0.05f;
        }
        return;
    }
    if (e.x > 1550.f)
        e.hMode = 2;
    // Turning back at 1010 leaves a margin of 10 before the entry branch above, which would
    // otherwise take over again; at 60 frames per second a step is only 2.
    if (e.x < 1010.f)
        e.hMode = 3;
    if (e.y > 650.f)
    {
        e.vDir = 0;
        // The flag limits the carrier to one tank, dropped the first time it reaches the bottom of
        // its path.
        if (!e.tankDropped)
        {
            // Pushed in front of the enemy loop's walk, which stands on this carrier and does
            // not remove it in this visit.
            e.tankDropped = true;
            levelBSpawnEnemy(LevelBTank, 0, &e);
        }
    }
    if (e.y < 100.f)
        e.vDir = 1;
    e.y += (e.vDir == 1 ? 200.f : -200.f) * dt;
    e.x += (e.hMode == 3 ? 120.f : -120.f) * dt;
}

void levelBUpdateTank(LevelBEnemy& e)
{
    const float dt = gameGetFrameTime();
    // Pattern 1 is the fall. On the ground 2 drives left at 120 and 3 drives right at twice that
    // speed, turning at 500 and 1500.
    if (e.y < 700.f)
        e.y += 200.f * dt;
    else if (e.pattern == 1)
        e.pattern = 2;
    if (e.pattern == 1)
        return;
    if (e.x < 500.f)
        e.pattern = 3;
    if (e.x > 1500.f)
        e.pattern = 2;
    if (e.pattern == 2)
        e.x -= 120.f * dt;
    else if (e.pattern == 3)
        e.x += 240.f * dt;
}

void levelBUpdateCirclerTurret(LevelBEnemy& t)
{
    if (follow(t, 0.f, 0.f, false))
        aimAndFire(t, 40.f, "B_Tourelle_A");
}

void levelBUpdateCarrierTurretFront(LevelBEnemy& t)
{
    if (follow(t, frontTurret.dx, frontTurret.dy, true))
        aimAndFire(t, 70.f, "B_Ennemis_B_porte_tank_M1");
}

void levelBUpdateCarrierTurretRear(LevelBEnemy& t)
{
    if (follow(t, rearTurret.dx, rearTurret.dy, true))
        aimAndFire(t, 70.f, "B_Ennemis_B_porte_tank_M1");
}

void levelBUpdateTankCannon(LevelBEnemy& t)
{
    if (t.y >= 710.f)
    {
        gameSetRotation(t.sprite, 180.f);
        return;
    }
    if (!follow(t, -20.f, -20.f, false))
        return;
    // Chosen again on every update, unlike the other turrets, which keep the target they were
    // given at spawn.
    t.target = levelBPickTarget();
    aimAndFire(t, 199.f, nullptr);
}

void levelBDrawEnemies()
{
    const float dt = gameGetFrameTime();
    for (auto it = levelBEnemies.begin(); it != levelBEnemies.end(); ++it)
    {
        LevelBEnemy& enemy = *it;
        if (enemy.kind == LevelBTank && !enemy.dying)
        {
            // The cannon is drawn under the tank, but only when the record behind really is
            // this tank's cannon: it may be gone, leaving another enemy or nothing there.
            auto behind = std::next(it);
            if (behind != levelBEnemies.end() && behind->kind == LevelBTurret && behind->parent == &enemy)
            {
                drawOne(*behind, dt);
                drawOne(enemy, dt);
                // Steps past the cannon; otherwise the loop would draw it a second time, over the
                // tank.
                it = behind;
                continue;
            }
        }
        drawOne(enemy, dt);
    }
}
