/*
 * Plays player 1's part in level C for test runs by overwriting the controls it is handed.
 * levelCAutopilot scores positions across the ground with bestX, which weighs the place wantedX
 * asks for against the threats dangerAt finds there, then turns the answer into held directions.
 * The enemies' last positions, kept in lastSeen between frames, give the speeds used to lead the
 * shots, so they are renewed only after the choice is made. The ramming variant picks its own
 * target and ignores danger, while the invulnerable one refreshes the ship's protection and then
 * hands over to levelCAutopilot.
 */
#include "game/levelC/LevelC.h"

#ifdef MIVO_TEST_SEAMS

#include <cmath>
#include <map>

#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/levelC/LevelCBoss.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCShips.h"
#include "game/levelC/LevelCShots.h"

namespace
{
    /// How far behind the scroll line the ship keeps (ground units).
    const double keepBack = -250.0;
    // Half the width of the band in which the ship neither climbs nor drops: from 270 to 230
    // behind the scroll line.
    const double keepSlack = 20.0;
    // Spacing of the positions bestX tries, and also how far off its target the ship may be before
    // it steers, which keeps it from swinging to and fro.
    const float step = 5.f;
    const float reachAhead = 750.f;

    // Where the ship stands against each boss part: its shots reach that part first, and the
    // laser's strip and the turrets' lines are clear of it.
    const float againstWing1 = 330.f;
    const float againstWing2 = 900.f;
    const float againstCentre = 450.f;

    const float playerShotSpeed = 43.f;
    const float bombReach = 110.f;

    /// Where each enemy stood at the autopilot's last frame, to lead the shots.
    struct Seen
    {
        float x;
        float y;
    };
    // The addresses serve only as keys and are never followed, so an entry may outlive its enemy
    // until remember rebuilds the map.
    std::map<const LevelCEnemy*, Seen> lastSeen;

    /// Where the enemy will be when a shot fired now reaches its line.
    float ledX(const LevelCEnemy& enemy, const LevelCShip& ship)
    {
        const auto seen = lastSeen.find(&enemy);
        if (seen == lastSeen.end())
            return enemy.x;
        const float vx = enemy.x - seen->second.x;
        const float vy = enemy.y - seen->second.y;
        // Speed at which shot and enemy draw together. An enemy 700 ahead moving up 8 and sideways
        // 3 a frame gives 43 - 8 = 35, so 20 frames and a lead of 60; one outrunning the shot gets
        // no lead.
        const float closing = playerShotSpeed - vy;
        const float frames = closing > 1.f ? static_cast<float>(enemy.y - ship.y) / closing : 0.f;
        return enemy.x + vx * std::fmax(0.f, frames);
    }

    void remember()
    {
        lastSeen.clear();
        for (const LevelCEnemy& enemy : levelCEnemies)
            lastSeen[&enemy] = {enemy.x, enemy.y};
    }

    void setState(GameControls* controls, int control, int state)
    {
        // The top two bits hold the state and the low 14 bits are kept: 0x0123 with state 2
        // becomes 0x8123.
        std::uint16_t& code = controls->codes[control];
        code = static_cast<std::uint16_t>((code & 0x3FFF) | (state << 14));
    }

    /// Where the ship wants to be across the ground: under the mini boss, a boss part, or the
    /// nearest enemy ahead.
    float wantedX(const LevelCShip& ship)
    {
        // The wings come first because the centre loses hit points only once both are down
        // (takeShots in LevelCBoss.cpp).
        if (levelCBossCentre.active)
            return levelCBossWing1.hitPoints > 0 ? againstWing1 : levelCBossWing2.hitPoints > 0 ? againstWing2 : againstCentre;
        const LevelCEnemy* target = nullptr;
        for (const LevelCEnemy& enemy : levelCEnemies)
        {
            if (enemy.hitPoints <= 0 || enemy.y < ship.y || enemy.y > levelCCamera.scroll + reachAhead)
                continue;
            // The mini boss is taken at once, even with a nearer enemy in the list.
            if (enemy.fireType == LevelCMiniBossFireType)
                return ledX(enemy, ship);
            if (!target || enemy.y < target->y)
                target = &enemy;
        }
        return target ? ledX(*target, ship) : static_cast<float>(ship.x);
    }

    /// How dangerous it is to stand at x: shots and enemies coming down that line, the laser.
    float dangerAt(const LevelCShip& ship, float x)
    {
        float danger = 0.f;
        for (const LevelCShot& shot : levelCShots)
        {
            if (shot.kind <= LevelCShotShip2)
                continue;
            const float dy = static_cast<float>(shot.y - ship.y);
            if (dy < -30.f || dy > 700.f)
                continue;
            // Frames until the shot is level with the ship: 280 ahead at speed 20 gives 280 / 28 =
            // 10, and with vx 4 it is judged 40 further along.
            const float frames = shot.speed + 8.f > 1.f ? dy / (shot.speed + 8.f) : 0.f;
            if (std::fabs(shot.x + shot.vx * frames - x) < 60.f)
                danger += 1.f;
        }
        for (const LevelCEnemy& enemy : levelCEnemies)
        {
            if (enemy.hitPoints <= 0)
                continue;
            const float dy = static_cast<float>(enemy.y - ship.y);
            if (dy > -150.f && dy < 450.f && std::fabs(enemy.x - x) < 110.f)
                danger += 2.f;
        }
        // Counted from the charging stage on, so the ship can leave before the beam fires. With
        // the laser at x 545 the avoided strip runs from 485 to 820, wider than the one that
        // destroys ships.
        if ((levelCLaser.charging || levelCLaser.firing) && x > levelCLaser.x - 60.f && x < levelCLaser.x + 275.f)
            danger += 10.f;
        return danger;
    }

    /// A rammer or a shot about to reach the ship where it stands: worth a bomb.
    bool aboutToBeHit(const LevelCShip& ship)
    {
        if (ship.flags & (LevelCShipInvulnerable | LevelCShipDestroyed))
            return false;
        for (const LevelCEnemy& enemy : levelCEnemies)
        {
            const float dx = static_cast<float>(enemy.x - ship.x);
            const float dy = static_cast<float>(enemy.y - ship.y);
            if (enemy.hitPoints > 0 && enemy.fireType != LevelCMiniBossFireType && dx * dx + dy * dy < bombReach * bombReach)
                return true;
        }
        for (const LevelCShot& shot : levelCShots)
        {
            const float dy = static_cast<float>(shot.y - ship.y);
            // Within one frame's travel plus 45: a shot at speed 20 counts when it is less than 73
            // ahead.
            if (shot.kind > LevelCShotShip2 && std::fabs(shot.x - static_cast<float>(ship.x)) < 45.f && dy > -10.f &&
                dy < shot.speed + 8.f + 45.f)
                return true;
        }
        return false;
    }

    float bestX(const LevelCShip& ship)
    {
        const float wanted = wantedX(ship);
        const float low = static_cast<float>(300 - levelCFieldLeft);
        const float high = static_cast<float>(1060 + levelCFieldRight);
        float best = static_cast<float>(ship.x);
        float bestCost = 1e30f;
        for (float x = low; x <= high; x += step)
        {
            // One danger point costs as much as 3000 units of distance, so a clear place wins over
            // a threatened one nearby; the small last term favours the shorter way.
            const float cost = std::fabs(x - wanted) + 3000.f * dangerAt(ship, x) +
                               0.2f * std::fabs(x - static_cast<float>(ship.x));
            if (cost < bestCost)
            {
                bestCost = cost;
                best = x;
            }
        }
        return best;
    }
}

void levelCAutopilot(GameControls* player)
{
    if (gameGetState() != GameStateLevelC || gameIsLoading() || levelCState != LevelCStatePlay || !levelCShips[0])
        return;
    const LevelCShip& ship = *levelCShips[0];
    const float target = bestX(ship);
    remember();
    // Every control is idled first, so nothing the real player presses gets through.
    for (int control = 0; control < GameControlCount; ++control)
        setState(player, control, GameInputIdle);
    player->moveX = 0.f;
    player->moveY = 0.f;
    setState(player, GameControlFire, GameInputHeld);
    if (aboutToBeHit(ship))
        setState(player, GameControlBomb, GameInputPressed);
    if (target < ship.x - step)
    {
        setState(player, GameControlLeft, GameInputHeld);
        player->moveX = -1.f;
    }
    else if (target > ship.x + step)
    {
        setState(player, GameControlRight, GameInputHeld);
        player->moveX = 1.f;
    }
    const double behind = ship.y - levelCCamera.scroll;
    if (behind > keepBack + keepSlack)
    {
        setState(player, GameControlDown, GameInputHeld);
        player->moveY = -1.f;
    }
    else if (behind < keepBack - keepSlack)
    {
        setState(player, GameControlUp, GameInputHeld);
        player->moveY = 1.f;
    }
}

void levelCRammingAutopilot(GameControls* player)
{
    if (gameGetState() != GameStateLevelC || gameIsLoading() || levelCState != LevelCStatePlay || !levelCShips[0])
        return;
    const LevelCShip& ship = *levelCShips[0];
    const LevelCEnemy* target = nullptr;
    for (const LevelCEnemy& enemy : levelCEnemies)
    {
        if (enemy.hitPoints <= 0)
            continue;
        // A mini boss replaces whatever was chosen, and afterwards no ordinary enemy can replace
        // it; otherwise the lowest y wins.
        if (!target || enemy.fireType == LevelCMiniBossFireType ||
            (target->fireType != LevelCMiniBossFireType && enemy.y < target->y))
            target = &enemy;
    }
    for (int control = 0; control < GameControlCount; ++control)
        setState(player, control, GameInputIdle);
    player->moveX = 0.f;
    player->moveY = 0.f;
    if (!target)
        return;
    if (target->x < ship.x - step)
    {
        setState(player, GameControlLeft, GameInputHeld);
        player->moveX = -1.f;
    }
    else if (target->x > ship.x + step)
    {
        setState(player, GameControlRight, GameInputHeld);
        player->moveX = 1.f;
    }
    if (target->y > ship.y + step)
    {
        setState(player, GameControlUp, GameInputHeld);
        player->moveY = 1.f;
    }
    else if (target->y < ship.y - step)
    {
        setState(player, GameControlDown, GameInputHeld);
        player->moveY = -1.f;
    }
}

void levelCInvulnerableAutopilot(GameControls* player)
{
    if (gameGetState() == GameStateLevelC && !gameIsLoading() && levelCShips[0])
    {
        // Renewed every frame before steering. With the flag set aboutToBeHit answers false, so
        // this run drops no bombs.
        levelCShips[0]->flags |= LevelCShipInvulnerable;
        levelCShips[0]->invulnerableTime = 60;
    }
    levelCAutopilot(player);
}

#endif
