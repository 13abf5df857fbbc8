/*
 * Runs the two player ships: steering, shots, rolls, damage, death and return. levelBInitShip1 and
 * levelBInitShip2 give a ship the sprite and controls that the other functions rely on.
 * levelBUpdateShip turns the controls into a step and a state, applies the step, then looks at the
 * life. Hits in levelBCollideShips lower the life but leave the state alone; the change to
 * destroyed waits for the next levelBUpdateShip.
 */
#include "game/levelB/LevelBShips.h"

#include <cmath>
#include <cstdio>

#include "Graphics/Sprite.h"
#include "World/Entity.h"
#include "game/GameControls.h"
#include "game/GameEffects.h"
#include "game/GameMath.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelB/LevelBResources.h"
#include "game/levelB/LevelBShots.h"

// Player shots keep a pointer to the ship that fired them, and levelBUpdateTeamCharge compares it
// with these two addresses, so the records must stay in place.
LevelBShip levelBShip1 = {};
LevelBShip levelBShip2 = {};

namespace
{
    const float shipSpeed = 500.f;
    const float rollSpeedFactor = 1.5f;
    // At 1.5 times the speed of 500, a roll covers about 360 in height.
    const float rollSeconds = 0.48f;
    const float shipRadius = 35.f;
    // Two ship radii, so the ships push each other as soon as their circles overlap.
    const float pushDistance = 70.f;
    const float pushStep = 30.f;
    const float pi = 3.14159f;
    const float shotGap = 0.2f;
    // Ten frame times of 0.02 s add up to a hair below 0.2 in float: without this slop a held
    // fire control would fire every 11 input steps instead of every 10 (every 0.1 s).
    const float timerSlop = 1e-4f;

    // Catches since the last fan, 0 to 2 between calls, counted together for both ships.
    int teamCharge = 0;

    bool isControl(LevelBShip& ship, int control, int state)
    {
        return gameGetControlCodeState(ship.controls, control) == state;
    }

    bool isHeld(LevelBShip& ship, int control)
    {
        return isControl(ship, control, GameInputHeld);
    }

    bool canSteer(const LevelBShip& ship)
    {
        return ship.state == LevelBShipNormal || ship.state == LevelBShipRespawning;
    }

    bool twoPlayers()
    {
        return gameGetPlayerCount() == 2;
    }

    void initShip(LevelBShip& ship, int player, float y)
    {
        // Set to something other than normal, else levelBSetShipAnimation below would see no
        // change and leave the first picture on the sprite.
        ship.anim = LevelBShipAnimForward;
        ship.x = 50.f;
        ship.y = y;
        ship.stepX = 0.f;
        ship.stepY = 0.f;
        ship.life = 100.f;
        ship.player = player;
        gameSetPlayerShip(player, player);
        // A re-made ship drops the sprite of its earlier life.
        gameDeleteObject(ship.sprite);
        ship.sprite = gameCreateImageSprite("B_Pause_B");
        levelBSetShipAnimation(ship, LevelBShipAnimNormal);
        ship.shotTimer = 0.f;
        ship.rollTimer = 0.f;
        ship.state = LevelBShipNormal;
        gameSetRelativeOrigin(ship.sprite, 0.5f, 0.5f);
        ship.controls = player == 1 ? gameGetPlayer1Controls() : gameGetPlayer2Controls();
        gameUpdateControls(ship.controls);
    }

    /// The direction from the ship to what hit it.
    float hitDirection(const LevelBShip& ship, float x, float y)
    {
        return gameAngleTowards(ship.x, ship.y, x, y, 0.f);
    }

    void hurt(LevelBShip& ship, float x, float y)
    {
        gameStartShieldWave(ship.player, hitDirection(ship, x, y));
        gameDecreaseCombo(ship.player, 1);
    }

    float distance(float x1, float y1, float x2, float y2)
    {
        return std::hypot(x2 - x1, y2 - y1);
    }

    // Both move 30 along the line between them, so ships 50 apart end up 110 apart. No life is
    // lost, and levelBMoveShip brings a ship pushed past the left or right edge back on its next
    // call.
    void pushApart()
    {
        LevelBShip& a = levelBShip1;
        LevelBShip& b = levelBShip2;
        if (a.state != LevelBShipNormal || b.state != LevelBShipNormal)
            return;
        if (distance(a.x, a.y, b.x, b.y) >= pushDistance)
            return;
        const float angle = gameAngleTowards(a.x, a.y, b.x, b.y, 0.f);
        gameStartShieldWave(1, angle);
        gameStartShieldWave(2, angle + pi);
        a.x += pushStep * std::cos(angle + pi);
        a.y += pushStep * std::sin(angle + pi);
        b.x += pushStep * std::cos(angle);
        b.y += pushStep * std::sin(angle);
    }

    void collideEnemies(LevelBShip& ship)
    {
        for (LevelBEnemy& enemy : levelBEnemies)
        {
            if (enemy.dying || distance(enemy.x, enemy.y, ship.x, ship.y) >= enemy.hitRadius + shipRadius)
                continue;
            // Taken on each call while the two overlap, and for each enemy touched. A ship with
            // life 100 stands at 0 after ten hits, which is not yet below zero; the eleventh
            // destroys it.
            ship.life -= 10.f;
            enemy.hp -= 10;
            hurt(ship, enemy.x, enemy.y);
        }
    }

    void collideTrain(LevelBShip& ship)
    {
        for (LevelBTrainPart& part : levelBTrain)
        {
            if (!part.car || !part.car->arrived)
                continue;
            // The Part takes the centre as the position plus half the frame, whatever the origin.
            const float cx = part.x + (part.sprite ? part.sprite->getFrameWidth() : 0) / 2.f;
            const float cy = part.y + (part.sprite ? part.sprite->getFrameHeight() : 0) / 2.f;
            if (distance(cx, cy, ship.x, ship.y) >= part.radius + shipRadius)
                continue;
            ship.life -= 10.f;
            part.hp -= 10;
            hurt(ship, cx, cy);
        }
    }

    template <class Shot>
    void collideShots(GameList<Shot>& shots, LevelBShip* ships[], int count)
    {
        for (auto it = shots.begin(); it != shots.end();)
        {
            bool removed = false;
            // One shot hits one ship at most, and ship 1 is asked first. Stopping at removed
            // matters: after the erase the iterator already stands on the next shot, or at the
            // end.
            for (int s = 0; s < count && !removed; ++s)
            {
                LevelBShip& ship = *ships[s];
                if (ship.state != LevelBShipNormal || distance(it->x, it->y, ship.x, ship.y) >= shipRadius)
                    continue;
                gameStartShieldWave(ship.player, hitDirection(ship, it->x, it->y));
                // A ship already below zero loses no more, but the shot is still used up: with
                // life 3, a damage of 5 leaves -2 and the next shot leaves -2 too.
                if (ship.life >= 0.f)
                    ship.life -= static_cast<float>(it->damage);
                gameDecreaseCombo(ship.player, 1);
                it = shots.erase(it);
                removed = true;
            }
            if (!removed)
                ++it;
        }
    }

    void collideBeams(LevelBShip& ship)
    {
        const float dt = gameGetFrameTime();
        for (LevelBLaserBeam& beam : levelBLaserBeams)
        {
            if (!beam.entity)
                continue;
            float bx = 0.f;
            float by = 0.f;
            gameGetPosition(beam.entity, &bx, &by);
            const float w = static_cast<float>(beam.entity->getFrameWidth());
            const float h = static_cast<float>(beam.entity->getFrameHeight());
            // The entity's position is the right end of the beam. Across, the whole ship must lie
            // within the beam; in height an overlap is enough. With the beam from 200 to 1000, a
            // ship at x 230 reaches left to 195 and is not hit, while one at 240 can be.
            const bool inside = bx - w < ship.x - shipRadius && ship.x + shipRadius < bx && by < ship.y + shipRadius &&
                                ship.y - shipRadius < by + h;
            if (!inside)
                continue;
            ship.life -= 200.f * dt;
            gameStartShieldWave(ship.player, 1.570795f);
            gameDecreaseCombo(ship.player, 1);
        }
    }

    void drawShip(const LevelBShip& ship)
    {
        if (!ship.sprite)
            return;
        gameSetPosition(ship.sprite, ship.x, ship.y);
        // Blinks by leaving the ship out for a tenth of the time: 0.04 s at the start of every 0.4
        // s.
        if (ship.state == LevelBShipRespawning && static_cast<int>(ship.blinkTimer * 25.f) % 10 == 0)
            return;
        gameDraw(ship.sprite);
    }

    /// A fan the partner charge fires once the caught shot is gone.
    struct ChargeFan
    {
        float x, y;
        int damage;
        LevelBShip* owner;
    };

    /// One direction of the partner charge: a shot of `shooter` caught by `catcher`; the
    /// fan, when this was the third, goes to `fan`.
    bool chargeFrom(const LevelBPlayerShot& shot, LevelBShip& catcher, LevelBShip& shooter, float offsetX, int damage,
                    ChargeFan& fan)
    {
        if (shot.owner != &shooter || distance(shot.x, shot.y, catcher.x, catcher.y) > 40.f)
            return false;
        if (++teamCharge >= 3)
        {
            teamCharge = 0;
            // The fan starts at the ship that caught the shot, but its shots belong to the
            // shooter.
            fan = ChargeFan{catcher.x + offsetX, catcher.y, damage, &shooter};
        }
        return true;
    }
}

void levelBInitShip1()
{
    initShip(levelBShip1, 1, 200.f);
}

void levelBInitShip2()
{
    initShip(levelBShip2, 2, 400.f);
}

void levelBDeleteShips()
{
    gameDeleteObject(levelBShip1.sprite);
    gameDeleteObject(levelBShip2.sprite);
    levelBShip1.sprite = nullptr;
    levelBShip2.sprite = nullptr;
}

void levelBSetShipAnimation(LevelBShip& ship, int anim)
{
    // Asking for the current animation does nothing, so the callers may ask every frame without
    // starting it over.
    if (anim == ship.anim || anim < 0 || anim > LevelBShipAnimExplosion)
        return;
    // In the order of the first LevelBShipAnim values, up to LevelBShipAnimUp. With ship number 2,
    // normal gives "B_Vaisseau_2_Normal_B".
    static const char* const suffixes[] = {"_Normal_B", "_Back_B", "_Avant_B", "_Bas_B", "_haut_B"};
    const int n = gameGetPlayerShip(ship.player);
    char name[64];
    if (anim <= LevelBShipAnimUp)
        std::snprintf(name, sizeof name, "B_Vaisseau_%d%s", n, suffixes[anim]);
    else if (anim == LevelBShipAnimRollUp)
        std::snprintf(name, sizeof name, "B_Barrel_Roll_Haut_%d", n);
    else if (anim == LevelBShipAnimRollDown)
        std::snprintf(name, sizeof name, "B_Barrel_Roll_Bas_%d", n);
    else if (anim == LevelBShipAnimReform)
        std::snprintf(name, sizeof name, "B_TestReformationJ%d", n);
    else
        std::snprintf(name, sizeof name, "B_Vaisseau_%d%s", n, "_Explosion");
    gameSetSpriteAnimation(ship.sprite, name, nullptr);
    gameSetRelativeOrigin(ship.sprite, 0.5f, 0.5f);
    ship.anim = anim;
}

void levelBUpdateShipInput(LevelBShip& ship)
{
    const float dt = gameGetFrameTime();
    gameUpdateControls(ship.controls);
    if (canSteer(ship))
    {
        ship.stepX = dt * shipSpeed * ship.controls->moveX;
        // Minus, because y grows downwards and moveY is positive for up. At 0.02 s a full push
        // moves the ship by 10.
        ship.stepY = dt * -shipSpeed * ship.controls->moveY;
        if (isHeld(ship, GameControlBomb))
            gameTriggerBomb(ship.player, ship.x, ship.y);
    }
    const bool firePressed = isControl(ship, GameControlFire, GameInputPressed);
    const bool fireHeld = isHeld(ship, GameControlFire);
    // Quick presses are not held back by the gap; a held control fires once per gap.
    if (canSteer(ship) && ((firePressed && ship.shotTimer < shotGap) || (fireHeld && ship.shotTimer > shotGap - timerSlop)))
    {
        ship.shotTimer = 0.f;
        levelBFirePlayerShot(ship.x + 20.f, ship.y, 0.f, 5, 2000.f, &ship);
    }
    // Counted after the test, so with steps of 0.02 s the next call sees 0.02 and the tenth about
    // 0.2, when a held control fires again.
    ship.shotTimer += dt;
    // The state check keeps the pause itself from being saved as the state to come back to, as
    // when both players press in one frame.
    if (levelBState != LevelBStatePause && isControl(ship, GameControlPause, GameInputPressed))
    {
        levelBSavedState = levelBState;
        levelBState = LevelBStatePause;
    }
    // Rolls: the dodge control with up or down; a pad axis by its sign; else left or right.
    const bool dodgeHeld = isHeld(ship, GameControlDodge);
    if (dodgeHeld && canSteer(ship))
    {
        if (isHeld(ship, GameControlUp))
            ship.state = LevelBShipRollUp;
        else if (isHeld(ship, GameControlDown))
            ship.state = LevelBShipRollDown;
    }
    // Asked again, because up or down above may have begun a roll, which must not be changed here.
    if (canSteer(ship))
    {
        const std::uint16_t* dodge = gameGetControlCode(ship.controls, GameControlDodge);
        const float axis = gameGetControlKind(dodge) == GameControlKindPadAxis ? gameGetPadAxisValue(dodge) : 0.f;
        if (axis != 0.f)
            ship.state = axis > 0.f ? LevelBShipRollUp : LevelBShipRollDown;
        else if (dodgeHeld)
        {
            if (isHeld(ship, GameControlLeft))
                ship.state = LevelBShipRollUp;
            else if (isHeld(ship, GameControlRight))
                ship.state = LevelBShipRollDown;
        }
    }
    if (ship.state == LevelBShipRollUp || ship.state == LevelBShipRollDown)
    {
        const bool up = ship.state == LevelBShipRollUp;
        ship.rollTimer += dt;
        ship.stepX = 0.f;
        ship.stepY = dt * (up ? -shipSpeed : shipSpeed) * rollSpeedFactor;
        levelBSetShipAnimation(ship, up ? LevelBShipAnimRollUp : LevelBShipAnimRollDown);
    }
    else if (ship.state == LevelBShipDestroyed)
    {
        levelBSetShipAnimation(ship, LevelBShipAnimExplosion);
        ship.stepX = 0.f;
        ship.stepY = 0.f;
    }
    if (ship.rollTimer > rollSeconds)
    {
        ship.rollTimer = 0.f;
        ship.state = LevelBShipNormal;
    }
}

void levelBMoveShip(LevelBShip& ship)
{
    ship.x += ship.stepX;
    ship.y += ship.stepY;
    if (ship.x < 40.f)
    {
        ship.x = 40.f;
        // With the step cleared the ship does not lean forward or back against an edge, and the
        // autopilot branch below has nothing to take back.
        ship.stepX = 0.f;
    }
    if (ship.x > 1560.f)
    {
        ship.x = 1560.f;
        ship.stepX = 0.f;
    }
    // Between these clock values the step is undone, so pullTowardsBand alone sets the height. For
    // the first 300 and the last 200 of the airlock, steering and pull add up.
    if (levelBClock < 3300.f || levelBClock > 4600.f)
    {
        if (ship.y < 40.f)
        {
            ship.y = 40.f;
            ship.stepY = 0.f;
        }
        if (ship.y > 690.f)
        {
            ship.y = 690.f;
            ship.stepY = 0.f;
        }
    }
    else
    {
        // The airlock's autopilot moves the ships instead.
        ship.x -= ship.stepX;
        ship.y -= ship.stepY;
    }
    if (!canSteer(ship))
        return;
    if (ship.stepX > 0.f)
        levelBSetShipAnimation(ship, LevelBShipAnimForward);
    else if (ship.stepX < 0.f)
        levelBSetShipAnimation(ship, LevelBShipAnimBack);
    else if (ship.stepY > 0.f)
        levelBSetShipAnimation(ship, LevelBShipAnimDown);
    else if (ship.stepY < 0.f)
        levelBSetShipAnimation(ship, LevelBShipAnimUp);
    else
        levelBSetShipAnimation(ship, LevelBShipAnimNormal);
}

void levelBUpdateShip(LevelBShip& ship)
{
    const float dt = gameGetFrameTime();
    levelBUpdateShipInput(ship);
    levelBMoveShip(ship);
    // Runs once per death, since life is set to 0, which is not below zero, and a destroyed ship
    // cannot be hit.
    if (ship.life < 0.f)
    {
        gameDecreaseCombo(ship.player, 60);
        ship.state = LevelBShipDestroyed;
        ship.life = 0.f;
        ship.deathTimer = 0.f;
        gameLoseLife(ship.player);
        levelBSetShipAnimation(ship, LevelBShipAnimExplosion);
        gameStopShieldWave(ship.player);
        levelBPlayExplosion(true);
    }
    if (gameGetLives(ship.player) >= 0)
    {
        const float respawnSeconds = gameGetMode() == GameModeArcade ? 7.f : 3.5f;
        if (ship.state == LevelBShipDestroyed)
        {
            // Life climbs while the ship is gone: over 3.5 s it gains about 31 a second and would
            // reach 110, but the return sets it to 100.
            ship.life += dt * 110.f / respawnSeconds;
            ship.deathTimer += dt;
            if (ship.deathTimer > respawnSeconds)
            {
                ship.state = LevelBShipRespawning;
                ship.blinkTimer = 0.f;
                ship.life = 100.f;
                levelBSetShipAnimation(ship, LevelBShipAnimNormal);
            }
        }
        else if (ship.state == LevelBShipRespawning)
        {
            ship.blinkTimer += dt;
            // For 2 s the ship can steer and fire but not be hit, as the collisions skip every
            // state but normal.
            if (ship.blinkTimer > 2.f)
            {
                ship.state = LevelBShipNormal;
                ship.blinkTimer = 0.f;
            }
        }
    }
    // Alone, ship 1's lives decide; with two players both must be below zero, so one can play on.
    const bool onePlayer = !twoPlayers();
    if ((onePlayer && gameGetLives(1) < 0) || (gameGetLives(1) < 0 && gameGetLives(2) < 0))
        levelBState = LevelBStateGameOver;
}

void levelBDrawShips()
{
    drawShip(levelBShip1);
    if (twoPlayers())
        drawShip(levelBShip2);
    gameUpdateBomb(2);
}

void levelBCollideShips()
{
    LevelBShip* ships[2] = {&levelBShip1, &levelBShip2};
    const int count = twoPlayers() ? 2 : 1;
    if (count == 2)
        pushApart();
    for (int s = 0; s < count; ++s)
        if (ships[s]->state == LevelBShipNormal)
            collideEnemies(*ships[s]);
    for (int s = 0; s < count; ++s)
        if (ships[s]->state == LevelBShipNormal)
            collideTrain(*ships[s]);
    collideShots(levelBEnemyShots, ships, count);
    collideShots(levelBTrainShots, ships, count);
    for (int s = 0; s < count; ++s)
        if (ships[s]->state == LevelBShipNormal)
            collideBeams(*ships[s]);
}

void levelBUpdateTeamCharge()
{
    if (!twoPlayers() || levelBShip1.state == LevelBShipDestroyed || levelBShip2.state == LevelBShipDestroyed)
        return;
    // Fans are fired after the walk: a record pushed in front of the walk would be lost to
    // the next removal.
    ChargeFan fans[8];
    int fanCount = 0;
    for (auto it = levelBPlayerShots.begin(); it != levelBPlayerShots.end();)
    {
        ChargeFan fan = {0.f, 0.f, 0, nullptr};
        // The damage depends on who catches: 12 when ship 1 does, 6 when ship 2 does. The two
        // calls cannot both count one shot, as it has one owner.
        if (!chargeFrom(*it, levelBShip1, levelBShip2, 40.f, 12, fan) &&
            !chargeFrom(*it, levelBShip2, levelBShip1, 20.f, 6, fan))
        {
            ++it;
            continue;
        }
        it = levelBPlayerShots.erase(it);
        // Fans past the eighth are dropped; a ninth would take at least 25 catches in one call.
        if (fan.owner && fanCount < 8)
            fans[fanCount++] = fan;
    }
    // Three shots for each fan, 30 degrees apart (0.5235983 is pi / 6), each with the fan's full
    // damage.
    for (int f = 0; f < fanCount; ++f)
        for (float angle : {-0.5235983f, 0.f, 0.5235983f})
            levelBFirePlayerShot(fans[f].x, fans[f].y, angle, fans[f].damage, 1200.f, fans[f].owner);
}

int levelBGetTeamCharge()
{
    return teamCharge;
}

void levelBResetTeamCharge()
{
    teamCharge = 0;
}
