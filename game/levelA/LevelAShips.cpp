/*
 * Turns each player's controls into movement, fire and rolls, and settles the damage the ships
 * take. An update follows one path: input writes stepX and stepY, the boss's hull may shorten or
 * redirect them, and levelAMoveShip adds what remains to the position. Contacts, shots and lasers
 * lower health without ending the ship; the next levelAUpdateShip finds it below zero and starts
 * destruction, reforming or game over. Both ships are globals, and player shots lie in levelALists
 * with an owner pointer telling whose they are. levelAInitPlayer1 and levelAInitPlayer2 must run
 * before their ship is updated.
 */
#include <cmath>
#include <cstdio>
#include <vector>

#include <SFML/Audio/Sound.hpp>

#include "Graphics/Sprite.h"
#include "game/GameControls.h"
#include "game/GameEffects.h"
#include "game/GameMath.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelARecords.h"

// The players' ships: their controls, movement, rolls, fire, confinement under the boss's
// hull, damage, destruction and reforming, their shots and the combo shots.

LevelAShip levelAShip1;
LevelAShip levelAShip2;

namespace
{
    const float shipSpeed = 500.f;
    const float rollSpeedFactor = 1.5f;
    // A roll covers about 500 * 1.5 * 0.48 = 360 pixels, plus what the frame that passes the limit
    // adds.
    const float rollSeconds = 0.48f;
    const float fireInterval = 0.125f;
    const float shipTouchDistance = 70.f;
    const float shotTouchDistance = 35.f;
    const float comboDistance = 40.f;
    const float pi = 3.14159f;

    // Result of the latest levelAComboShots pass, kept for levelAComboShotsHappened; reading it
    // does not clear it.
    bool comboHappened = false;

    // Indexed directly by the animation kind, so the order has to follow the kind constants.
    // levelASetShipAnimation rejects kinds outside its range before reading the table.
    const char* const animationSuffixes[] = {
        "_Face_A", "_Gauche_A", "_Droite_A", "_Arriere_A", "_Avant_A", "_Barrel_Roll_Gauche_A",
        "_Barrel_Roll_Droite_A", "_A", "_A",
    };

    void initShip(LevelAShip& ship, int player, float x, GameControls* controls)
    {
        ship.x = x;
        ship.y = 800.f;
        ship.stepX = ship.stepY = 0.f;
        ship.health = 100.f;
        ship.player = player;
        ship.sprite = levelAMakeImageSprite("A_Pause_A", 0.5f, 0.5f);
        // Set to a kind other than the one asked for next: levelASetShipAnimation returns at once
        // for the current kind, and the new sprite would then keep its first picture. The player
        // number must be set by now too, as the animation's name depends on it.
        ship.animation = LevelAShipRight;
        levelASetShipAnimation(ship, LevelAShipFace);
        ship.invincibleClock = ship.shotClock = ship.rollClock = 0.f;
        ship.state = LevelAShipNormal;
        ship.controls = controls;
        gameUpdateControls(controls);
    }

    int controlState(const LevelAShip& ship, int control)
    {
        return gameGetControlCodeState(ship.controls, control);
    }

    // Writes this frame's step without moving the ship. The steering block is skipped during a
    // roll or after destruction, but the pause control is read in every state.
    void readShipInput(LevelAShip& ship)
    {
        gameUpdateControls(ship.controls);
        const float dt = gameGetFrameTime();
        if (ship.state == LevelAShipNormal || ship.state == LevelAShipInvincible)
        {
            ship.stepX = dt * shipSpeed * ship.controls->moveX;
            // A positive moveY means up while screen y grows downwards, hence the minus. At a
            // frame time of 0.02 s a full deflection gives a step of 10 pixels.
            ship.stepY = dt * -shipSpeed * ship.controls->moveY;
            if (controlState(ship, GameControlBomb) == GameInputPressed)
                gameTriggerBomb(ship.player, ship.x, ship.y);
            // Holding repeats once the clock passes 0.125 s, so at most about eight shots a
            // second. A fresh press inside that interval fires at once, so tapping can outpace
            // holding.
            const int fire = controlState(ship, GameControlFire);
            if ((fire == GameInputPressed && ship.shotClock < fireInterval) ||
                (fire == GameInputHeld && ship.shotClock > fireInterval))
            {
                ship.shotClock = 0.f;
                levelAAddPlayerShot(ship.x, ship.y - 40.f, -1.570795f, 5, 2000.f, &ship);
            }
            ship.shotClock += dt;
            // A dodge bound to a pad axis picks the side by its sign, positive for left. A centred
            // axis, or any other binding, falls through to the held dodge control, which needs
            // left or right held as well; with neither, no roll starts.
            const std::uint16_t* dodge = gameGetControlCode(ship.controls, GameControlDodge);
            const float axis = gameGetControlKind(dodge) == GameControlKindPadAxis ? gameGetPadAxisValue(dodge) : 0.f;
            if (axis != 0.f)
                ship.state = axis > 0.f ? LevelAShipRollLeft : LevelAShipRollRight;
            else if (controlState(ship, GameControlDodge) == GameInputHeld)
            {
                if (controlState(ship, GameControlLeft) == GameInputHeld)
                    ship.state = LevelAShipRollLeft;
                else if (controlState(ship, GameControlRight) == GameInputHeld)
                    ship.state = LevelAShipRollRight;
            }
        }
        // A separate test rather than an else, so a roll begun just above already moves the ship
        // in this frame. It replaces the steered step and cancels vertical movement.
        if (ship.state == LevelAShipRollLeft || ship.state == LevelAShipRollRight)
        {
            const bool left = ship.state == LevelAShipRollLeft;
            ship.rollClock += dt;
            ship.stepX = dt * (left ? -shipSpeed : shipSpeed) * rollSpeedFactor;
            ship.stepY = 0.f;
            levelASetShipAnimation(ship, left ? LevelAShipRollLeftAnimation : LevelAShipRollRightAnimation);
        }
        // The state becomes Normal even if the roll began while Invincible, so the rest of that
        // protection is not resumed.
        if (ship.rollClock > rollSeconds)
        {
            ship.rollClock = 0.f;
            ship.state = LevelAShipNormal;
        }
        // Ignored when already paused, otherwise levelASavedState would be overwritten with the
        // pause state itself, for example when both players press in the same frame.
        if (controlState(ship, GameControlPause) == GameInputPressed && levelAState != LevelAStateTutorial &&
            levelAState != LevelAStatePause)
        {
            levelASavedState = levelAState;
            levelAState = LevelAStatePause;
        }
    }

    void destroyShip(LevelAShip& ship)
    {
        gameDecreaseCombo(ship.player, 60);
        ship.state = LevelAShipDestroyed;
        // Zero rather than the negative value: levelAUpdateShip destroys a ship only below zero,
        // so this keeps the next frame from taking another life. reformShip then refills the bar
        // from here.
        ship.health = 0.f;
        ship.deathClock = 0.f;
        gameLoseLife(ship.player);
        levelASetShipAnimation(ship, LevelAShipExplosion);
        gameStopShieldWave(ship.player);
        levelAPlaySoundUnlessPlaying(levelAAudio.shipExplosion);
    }

    // Carries a destroyed ship through its wait, then through two seconds of invincibility. The
    // wait is 6 s in arcade mode and 3 s otherwise, with the reforming animation in its last
    // second.
    void reformShip(LevelAShip& ship)
    {
        const float dt = gameGetFrameTime();
        const float reform = gameGetMode() == GameModeArcade ? 6.f : 3.f;
        if (ship.state == LevelAShipDestroyed)
        {
            // Refills slightly faster than needed: with a 3 s wait it gains about 36.7 a second
            // and passes 100 after some 2.7 s. The exact 100 is restored when the wait ends.
            ship.health += dt * 110.f / reform;
            ship.deathClock += dt;
            if (ship.deathClock > reform - 1.f)
                levelASetShipAnimation(ship, LevelAShipReformation);
            if (ship.deathClock > reform)
            {
                ship.state = LevelAShipInvincible;
                ship.invincibleClock = 0.f;
                ship.health = 100.f;
                levelASetShipAnimation(ship, LevelAShipFace);
            }
        }
        else if (ship.state == LevelAShipInvincible)
        {
            ship.invincibleClock += dt;
            if (ship.invincibleClock > 2.f)
            {
                ship.state = LevelAShipNormal;
                ship.invincibleClock = 0.f;
            }
        }
    }

    /// One segment of the hull's underside: a X + b Y = c, for X in [from, below).
    struct HullSegment
    {
        float from, below;
        // b is positive in every row and y grows downwards, so a X + b Y < c means the point is
        // above the line, inside the hull.
        float a, b, c;
        // Follows the sign of a: 1 for negative a, where the underside descends to the right; 2
        // for positive a, where it rises to the right; 3 for a flat piece with a = 0 and b = 1.
        int kind;
    };

    // Leaves out X from 645 to 899, which the door tables fill. Neighbouring rows meet at their
    // shared edge: at X = 360 both give Y = 276. Changing one row therefore means checking the
    // next.
    const HullSegment hullFixed[] = {
        {156, 274, -27, 118, 35554, 1}, {274, 360, 44, 43, 27708, 2},   {360, 504, 5, 72, 21672, 2},
        {504, 526, 25, 22, 18452, 2},   {526, 604, 23, 78, 30896, 2},   {604, 645, 0, 1, 218, 3},
        {899, 1018, 0, 1, 225, 3},      {1018, 1041, -11, 23, -6023, 1}, {1041, 1119, 0, 1, 236, 3},
        {1119, 1195, -125, 76, -121939, 1}, {1195, 1270, -37, 75, -17140, 1}, {1270, 1403, 202, 133, 309474, 2},
    };
    const HullSegment hullDoorClosed[] = {
        {645, 723, -35, 78, -5571, 1}, {723, 819, 0, 1, 253, 3}, {819, 899, 7, 20, 10793, 2},
    };
    // Opening the door raises the flat middle from Y = 253 to Y = 92, so a ship can climb into the
    // gap. The outer ends stay at 218 and 225, where the fixed hull joins.
    const HullSegment hullDoorOpen[] = {
        {645, 723, 21, 13, 16379, 2}, {723, 819, 0, 1, 92, 3}, {819, 899, -133, 80, -101567, 1},
    };

    const HullSegment* findSegment(float X)
    {
        for (const HullSegment& segment : hullFixed)
            if (X >= segment.from && X < segment.below)
                return &segment;
        // The two door tables must have the same length, because the conditional yields an array
        // that can be looped over only when both types match.
        for (const HullSegment& segment : levelABoss.doorOpen ? hullDoorOpen : hullDoorClosed)
            if (X >= segment.from && X < segment.below)
                return &segment;
        return nullptr;
    }

    // The angle points from ship 1 to ship 2. Each ship moves 30 pixels away from the other,
    // widening the gap by 60: at angle 0, ship 1 goes left and ship 2 right. The screen limits are
    // applied at the next levelAMoveShip.
    void pushShips(float angle)
    {
        gameStartShieldWave(1, angle);
        gameStartShieldWave(2, angle + pi);
        levelAShip1.x += 30.f * std::cos(angle + pi);
        levelAShip1.y += 30.f * std::sin(angle + pi);
        levelAShip2.x += 30.f * std::cos(angle);
        levelAShip2.y += 30.f * std::sin(angle);
    }

    float distance(float x1, float y1, float x2, float y2)
    {
        return std::hypot(x2 - x1, y2 - y1);
    }

    void hurtByContact(LevelAShip& ship, LevelAEnemy& enemy)
    {
        if (ship.state != LevelAShipNormal || enemy.state != 0 ||
            !(distance(ship.x, ship.y, enemy.x, enemy.y) < shipTouchDistance))
            return;
        // The loss is per call, not scaled by time. Ten such hits bring 100 down to 0, which the
        // ship survives; the eleventh takes it below zero.
        ship.health -= 10.f;
        enemy.hitPoints -= 10.f;
        // An enemy on the ship's centre pushes the shield straight up.
        gameStartShieldWave(ship.player, gameAngleTowards(ship.x, ship.y, enemy.x, enemy.y, -1.570795f));
        gameDecreaseCombo(ship.player, 5);
    }

    /// True when the shot hit the ship (the shot is then to be removed).
    bool hurtByShot(LevelAShip& ship, const LevelAEnemyShot& shot)
    {
        // A rolling, invincible or destroyed ship returns false, so the shot flies on and may
        // still hit the other ship.
        if (ship.state != LevelAShipNormal || !(distance(ship.x, ship.y, shot.x, shot.y) < shotTouchDistance))
            return false;
        if (ship.health >= 0.f)
            ship.health -= static_cast<float>(shot.damage);
        gameStartShieldWave(ship.player, gameAngleTowards(ship.x, ship.y, shot.x, shot.y, -1.570795f));
        gameDecreaseCombo(ship.player, 5);
        return true;
    }

    void hurtByLaser(LevelAShip& ship, const LevelALaser& laser)
    {
        if (ship.state != LevelAShipNormal || !laser.sprite)
            return;
        const mivop::Vector2<float> place = gameGetPositionVector(laser.sprite.get());
        const float lx = place.getX(), ly = place.getY();
        const float w = static_cast<float>(laser.sprite->getFrameWidth());
        const float h = static_cast<float>(laser.sprite->getFrameHeight());
        // Overlap of the laser's frame rectangle with a 70-pixel square centred on the ship.
        if (lx < ship.x + 35.f && ship.x - 35.f < lx + w && ly < ship.y + 35.f && ship.y - 35.f < ly + h)
        {
            // Scaled by frame time because a laser keeps burning: full health lasts half a second.
            ship.health -= 200.f * gameGetFrameTime();
            gameStartShieldWave(ship.player, 1.570795f);
            gameDecreaseCombo(ship.player, 5);
        }
    }
}

bool levelATwoPlayers()
{
    return gameGetPlayerCount() == 2;
}

void levelAInitPlayer1()
{
    initShip(levelAShip1, 1, 400.f, gameGetPlayer1Controls());
}

void levelAInitPlayer2()
{
    initShip(levelAShip2, 2, 1200.f, gameGetPlayer2Controls());
    levelAShip2.deathClock = 0.f;
}

void levelAUpdateShip(LevelAShip& ship)
{
    readShipInput(ship);
    // Must come between input and movement, since it works by changing the step that
    // levelAMoveShip is about to add.
    if (levelABossPhase != 0)
        levelACollideShipWithBoss(ship);
    levelAMoveShip(ship);
    if (ship.health < 0.f)
        destroyShip(ship);
    // Lives may be 0 and the ship still reforms for a last try; at -1 it stays destroyed. With two
    // players, the game ends once both counts are below zero.
    if (gameGetLives(ship.player) >= 0)
        reformShip(ship);
    if ((!levelATwoPlayers() && gameGetLives(1) < 0) || (gameGetLives(1) < 0 && gameGetLives(2) < 0))
        levelAState = LevelAStateGameOver;
}

void levelADrawShip(LevelAShip& ship)
{
    if (!ship.sprite)
        return;
    // Hides the ship for 0.04 s out of every 0.4 s, which makes it blink while invincible.
    if (ship.state == LevelAShipInvincible && static_cast<int>(ship.invincibleClock * 25.f) % 10 == 0)
        return;
    gameSetPosition(ship.sprite.get(), ship.x, ship.y);
    gameDraw(ship.sprite.get());
}

// Builds the animation's name from the player's chosen ship and the kind: ship 2 with the first
// suffix gives "Vaisseau_2_Face_A". An unchanged kind returns early, so callers may ask every
// frame without restarting the animation.
void levelASetShipAnimation(LevelAShip& ship, int kind)
{
    if (kind == ship.animation || kind < 0 || kind > LevelAShipExplosion)
        return;
    const int number = gameGetPlayerShip(ship.player);
    char name[80];
    if (kind == LevelAShipReformation)
        std::snprintf(name, sizeof name, "Reformation_Vaisseau_%d%s", number, animationSuffixes[kind]);
    else if (kind == LevelAShipExplosion)
        std::snprintf(name, sizeof name, "Explosion_Vaisseau_%d%s", number, animationSuffixes[kind]);
    else
        std::snprintf(name, sizeof name, "Vaisseau_%d%s", number, animationSuffixes[kind]);
    gameSetSpriteAnimation(ship.sprite.get(), name, "");
    gameSetRelativeOrigin(ship.sprite.get(), 0.5f, 0.5f);
    ship.animation = kind;
}

void levelASetShipAnimationPlaying(bool playing, LevelAShip& ship)
{
    if (!ship.sprite)
        return;
    if (playing)
        ship.sprite->playAnimation();
    else
        ship.sprite->pauseAnimation();
}

void levelAAddPlayerShot(float x, float y, float angle, int power, float speed, LevelAShip* owner)
{
    levelAPlayNextShotSound(levelAAudio.playerShotSounds, levelAAudio.playerShotIndex);
    LevelAPlayerShot& shot = levelALists.playerShots.pushFront();
    shot.x = x;
    shot.y = y;
    shot.angle = angle;
    shot.power = power;
    shot.speed = speed;
    shot.owner = owner;
}

void levelAUpdatePlayerShots()
{
    const float dt = gameGetFrameTime();
    GameList<LevelAPlayerShot>& shots = levelALists.playerShots;
    for (auto it = shots.begin(); it != shots.end();)
    {
        it->x += std::cos(it->angle) * dt * it->speed;
        it->y += std::sin(it->angle) * dt * it->speed;
        // erase returns the following element, so the loop advances exactly once either way. A
        // shot exactly on the border is kept.
        it = (it->x < 0.f || it->x > 1600.f || it->y < 0.f || it->y > 900.f) ? shots.erase(it) : std::next(it);
    }
}

void levelACollidePlayers()
{
    const bool two = levelATwoPlayers();
    if (two && levelAShip1.state == LevelAShipNormal && levelAShip2.state == LevelAShipNormal &&
        distance(levelAShip1.x, levelAShip1.y, levelAShip2.x, levelAShip2.y) < shipTouchDistance)
    {
        // Two ships on the same spot part along the x axis.
        pushShips(gameAngleTowards(levelAShip1.x, levelAShip1.y, levelAShip2.x, levelAShip2.y, 0.f));
    }
    for (LevelAEnemy& enemy : levelALists.enemies)
    {
        hurtByContact(levelAShip1, enemy);
        if (two)
            hurtByContact(levelAShip2, enemy);
    }
    GameList<LevelAEnemyShot>& shots = levelALists.enemyShots;
    for (auto it = shots.begin(); it != shots.end();)
    {
        // Ship 1 is tested first and the second test is skipped on a hit, so one shot hurts at
        // most one ship. Lasers below are not consumed and can burn both.
        const bool hit = hurtByShot(levelAShip1, *it) || (two && hurtByShot(levelAShip2, *it));
        it = hit ? shots.erase(it) : std::next(it);
    }
    for (const LevelALaser& laser : levelALists.lasers)
    {
        hurtByLaser(levelAShip1, laser);
        if (two)
            hurtByLaser(levelAShip2, laser);
    }
}

bool levelAComboShots()
{
    comboHappened = false;
    if (!levelATwoPlayers() || levelAShip1.state == LevelAShipDestroyed || levelAShip2.state == LevelAShipDestroyed)
        return false;
    struct NewShot
    {
        float x, y, angle;
        int power;
        LevelAShip* owner;
    };
    std::vector<NewShot> made;
    GameList<LevelAPlayerShot>& shots = levelALists.playerShots;
    for (auto it = shots.begin(); it != shots.end();)
    {
        // A shot passing near the other player's ship is swapped for two, still owned by its
        // shooter. Those of player 2 leave ship 1 diagonally up to both sides with power 6; those
        // of player 1 leave ship 2 horizontally with power 7.
        if (it->owner == &levelAShip2 && distance(it->x, it->y, levelAShip1.x, levelAShip1.y) <= comboDistance)
        {
            made.push_back({levelAShip1.x + 40.f, levelAShip1.y, -0.7853975f, 6, &levelAShip2});
            made.push_back({levelAShip1.x - 40.f, levelAShip1.y, -2.3561926f, 6, &levelAShip2});
            it = shots.erase(it);
        }
        else if (it->owner == &levelAShip1 && distance(it->x, it->y, levelAShip2.x, levelAShip2.y) <= comboDistance)
        {
            made.push_back({levelAShip2.x + 40.f, levelAShip2.y, 0.f, 7, &levelAShip1});
            made.push_back({levelAShip2.x - 40.f, levelAShip2.y, pi, 7, &levelAShip1});
            it = shots.erase(it);
        }
        else
            ++it;
    }
    // Added once the pass is over, so that they are not examined again in it.
    for (const NewShot& shot : made)
        levelAAddPlayerShot(shot.x, shot.y, shot.angle, shot.power, 1200.f, shot.owner);
    comboHappened = !made.empty();
    return comboHappened;
}

bool levelAComboShotsHappened()
{
    return comboHappened;
}

// Tests the point 50 pixels above where the ship is about to be. If it falls inside the hull, one
// coordinate is placed on the surface and that axis's step is zeroed, so the ship slides along
// instead of stopping dead.
void levelACollideShipWithBoss(LevelAShip& ship)
{
    const float dt = gameGetFrameTime();
    float X = ship.x + ship.stepX;
    float Y = ship.y + ship.stepY - 50.f;
    const HullSegment* segment = findSegment(X);
    // The loops below advance by dt, so a zero frame time would never let them finish.
    if (!segment || !(dt > 0.f) || !(segment->a * X + segment->b * Y < segment->c))
        return;
    const float a = segment->a, b = segment->b, c = segment->c;
    // Limit on how far one frame may shift the ship along the other axis: a full step's share in a
    // diagonal move, about 7.07 pixels when the step is 10.
    const float T = std::sqrt(2.f) * shipSpeed * dt / 2.f;
    const auto lineY = [&](float atX) { return (c - a * atX) / b; };
    const auto lineX = [&](float atY) { return (c - b * atY) / a; };
    // The test on a also protects lineX, which divides by it.
    const bool slideUp = ship.stepY < 0.f && a != 0.f;
    if (segment->kind == 1 && ship.stepX > 0.f)
    {
        // X and stepX shrink together, so X stays equal to ship.x + ship.stepX and the final
        // position lies on the line. With the door closed, a ship at x = 690, y = 288.2 stepping
        // 10 right is lowered to about 292.7; that is within a limit of 7.07, so the step stays
        // whole.
        while (!(std::fabs(lineY(X) + 50.f - ship.y) <= T || ship.stepX < 0.f))
        {
            X -= dt;
            ship.stepX -= dt;
        }
        ship.y = lineY(X) + 50.f;
        ship.stepY = 0.f;
    }
    else if (segment->kind == 2 && ship.stepX < 0.f)
    {
        while (!(std::fabs(lineY(X) + 50.f - ship.y) <= T || ship.stepX > 0.f))
        {
            X += dt;
            ship.stepX += dt;
        }
        ship.y = lineY(X) + 50.f;
        ship.stepY = 0.f;
    }
    else if ((segment->kind == 1 || segment->kind == 2) && slideUp)
    {
        // Reached when the ship climbs without also moving sideways into the slope. The climb is
        // kept and x follows the surface, dropping any sideways step.
        while (!(std::fabs(lineX(Y) - ship.x) <= T || ship.stepY > 0.f))
        {
            Y += dt;
            ship.stepY += dt;
        }
        ship.x = lineX(Y);
        ship.stepX = 0.f;
    }
    else if (segment->kind == 3 && ship.stepY < 0.f)
    {
        // The closed door's flat part, c = 253, stops the ship at y = 303. The sideways step is
        // left alone.
        ship.y = c + 50.f;
        ship.stepY = 0.f;
    }
}

void levelAMoveShip(LevelAShip& ship)
{
    if (ship.state == LevelAShipDestroyed)
        return;
    ship.x += ship.stepX;
    ship.y += ship.stepY;
    if (ship.x < 240.f || ship.x > 1360.f)
    {
        ship.x = ship.x < 240.f ? 240.f : 1360.f;
        // Clearing the step also makes the choice of animation below treat a ship pressed against
        // the edge as not moving that way.
        ship.stepX = 0.f;
    }
    if (ship.y < 40.f || ship.y > 860.f)
    {
        ship.y = ship.y < 40.f ? 40.f : 860.f;
        ship.stepY = 0.f;
    }
    // Rolls keep the animation that readShipInput gave them.
    if (ship.state != LevelAShipNormal && ship.state != LevelAShipInvincible)
        return;
    int kind = LevelAShipFace;
    if (ship.stepX > 0.f)
        kind = LevelAShipRight;
    else if (ship.stepX < 0.f)
        kind = LevelAShipLeft;
    else if (ship.stepY > 0.f)
        kind = LevelAShipBack;
    else if (ship.stepY < 0.f)
        kind = LevelAShipForward;
    levelASetShipAnimation(ship, kind);
}
