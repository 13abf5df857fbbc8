/*
 * Lets test builds watch level B, start it part way through and fly it without a player. The trace
 * and the autopilot read the level's shared records, and the autopilot answers only by writing
 * player 1's controls. levelBSeamsApplyStart sets the two clocks and may hand over to beatCars,
 * which edits a newly built convoy; levelBSeamsResetRun puts back what one run leaves behind for
 * the next. Without MIVO_TEST_SEAMS none of it is built.
 */
#include "game/levelB/LevelBSeams.h"

#ifdef MIVO_TEST_SEAMS

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/GameShared.h"
#include "game/GameTrace.h"
#include "game/levelB/LevelBConvoy.h"
#include "game/levelB/LevelBHud.h"
#include "game/levelB/LevelBRecords.h"
#include "game/levelB/LevelBScenery.h"
#include "game/levelB/LevelBShips.h"
#include "game/levelB/LevelBWaves.h"

namespace
{
    void traceShip(GameTraceLine& line, const char* name, const LevelBShip& ship)
    {
        const std::string key(name);
        line.addPoint(key.c_str(), ship.x, ship.y);
        line.add((key + ".hp").c_str(), static_cast<double>(ship.life));
        line.add((key + ".state").c_str(), ship.state);
    }

    // Tested from the end backwards, because earlier flags stay set: with rear and middle beaten
    // the answer is 2, not 1.
    int bossPhase()
    {
        const LevelBTrainFlags& flags = levelBTrainFlags;
        if (flags.ended)
            return 4;
        if (flags.trainBeaten)
            return 3;
        if (flags.middleBeaten)
            return 2;
        return flags.rearBeaten ? 1 : 0;
    }

    // A car is the record whose car pointer is itself; its other parts point to it. Null when the
    // convoy has no car of that kind.
    LevelBTrainPart* carOfKind(int kind)
    {
        for (LevelBTrainPart& part : levelBTrain)
            if (part.car == &part && part.kind == kind)
                return &part;
        return nullptr;
    }

    /// A fresh convoy whose first `count` cars (rear, then middle) are beaten and gone, the
    /// next car at its firing place.
    void beatCars(int count)
    {
        levelBUpdateTrain(true);
        LevelBTrainFlags& flags = levelBTrainFlags;
        LevelBTrainPart* rear = carOfKind(LevelBTrainRear);
        LevelBTrainPart* middle = carOfKind(LevelBTrainMiddle);
        LevelBTrainPart* loco = carOfKind(LevelBTrainLoco);
        if (!rear || !middle || !loco)
            return;
        for (LevelBTrainPart& part : levelBTrain)
            if (part.car == rear || (count > 1 && part.car == middle))
                part.hp = 0;
        rear->x = -3000.f;
        rear->firstMoveDone = true;
        flags.rearBeaten = true;
        middle->firstMoveDone = true;
        loco->firstMoveDone = true;
        if (count == 1)
        {
            middle->x = 900.f;
            loco->x = 1600.f;
            return;
        }
        middle->x = -3000.f;
        flags.middleBeaten = true;
        loco->x = 700.f;
    }

    // The state sits in the top two bits and the code keeps its lower 14: state 2 on code 0x0041
    // gives 0x8041. The state must be 0 to 3.
    void setState(GameControls* controls, int control, int state)
    {
        std::uint16_t& code = controls->codes[control];
        code = static_cast<std::uint16_t>((code & 0x3FFF) | (state << 14));
    }

    /// The height to line up with: the convoy's target part in the boss state, else the
    /// nearest living enemy ahead; -1 when there is none.
    float wantedHeight(const LevelBShip& ship)
    {
        if (levelBState == LevelBStateBoss)
        {
            // Takes the first match in list order, not the nearest. The cars themselves are
            // skipped; only their parts are targets.
            for (const LevelBTrainPart& part : levelBTrain)
                if (part.car != &part && part.car->arrived && part.hp > 0 && part.x > -5000.f)
                    return part.y;
            return -1.f;
        }
        float best = -1.f;
        float bestDistance = 1e9f;
        for (const LevelBEnemy& enemy : levelBEnemies)
        {
            if (enemy.dying || enemy.hitRadius == 0 || enemy.x < ship.x || enemy.x > 1600.f)
                continue;
            if (enemy.kind == LevelBElephantHigh || enemy.kind == LevelBElephantLow)
                if (enemy.shielded)
                    continue;
            // Only the horizontal distance counts, so an enemy far above or below can win; on a
            // tie the first in the list stays.
            const float d = enemy.x - ship.x;
            if (d < bestDistance)
            {
                bestDistance = d;
                best = enemy.y;
            }
        }
        return best;
    }

    template <class Shot>
    bool threatened(const GameList<Shot>& shots, const LevelBShip& ship, float& fromY)
    {
        // Takes the first shot in the list within 70, twice the distance at which collideShots
        // lets a shot hit. The cast serves the walk alone; no shot is changed.
        for (const Shot& shot : const_cast<GameList<Shot>&>(shots))
            if (std::hypot(shot.x - ship.x, shot.y - ship.y) < 70.f)
            {
                fromY = shot.y;
                return true;
            }
        return false;
    }
}

void levelBTraceSection(GameTraceLine& line)
{
    if (gameGetState() != GameStateLevelB)
        return;
    line.add("sub", levelBState);
    line.add("clock", static_cast<double>(levelBClock));
    line.add("clock.convoy", static_cast<double>(levelBConvoyClock));
    line.add("enemies", static_cast<long>(levelBEnemies.size()));
    line.add("shots", std::to_string(levelBPlayerShots.size()) + "," + std::to_string(levelBEnemyShots.size()) + "," +
                          std::to_string(levelBTrainShots.size()));
    line.add("parts", static_cast<long>(levelBTrain.size()));
    traceShip(line, "ship1", levelBShip1);
    if (gameGetPlayerCount() == 2)
        traceShip(line, "ship2", levelBShip2);
    if (levelBState == LevelBStateBoss)
        line.add("boss", bossPhase());
}

void levelBSeamsApplyStart()
{
    const char* start = std::getenv("MIVO_SEAM_LEVELB_START");
    if (!start || !*start)
        return;
    char* end = nullptr;
    const float seconds = std::strtof(start, &end);
    long beaten = 0;
    // "48,1" gives 48 s and one beaten car; "48" alone gives none.
    if (*end == ',')
        beaten = std::strtol(end + 1, &end, 10);
    // Leftover text, as in "48,1x", refuses the whole value and nothing is changed. The negated
    // comparison also refuses a NaN, which a plain seconds < 0 would let through.
    if (*end != '\0' || !(seconds >= 0.f) || seconds > 1000.f || beaten < 0 || beaten > 2)
        return;
    levelBConvoyClock = seconds;
    levelBClock = seconds * 100.f;
    if (beaten > 0)
        beatCars(static_cast<int>(beaten));
}

void levelBSeamsResetRun()
{
    levelBResetWaveTimers();
    levelBSeamsResetScenery();
    levelBResetTeamCharge();
    levelBResetPause();
    levelBState = LevelBStateRestart;
    levelBSavedState = LevelBStatePlay;
    levelBClock = 0.f;
    levelBConvoyClock = 0.f;
    levelBSasMessageShown = false;
    levelBConvoyMessageShown = false;
    levelBTrainFlags = LevelBTrainFlags{};
}

void levelBAutopilot(GameControls* player1)
{
    player1->moveX = 0.f;
    player1->moveY = 0.f;
    // Everything is released first, so each early return below leaves no control held over from
    // the last call.
    for (int control = 0; control < GameControlCount; ++control)
        setState(player1, control, GameInputIdle);
    if (gameGetState() != GameStateLevelB || levelBState == LevelBStatePause)
        return;
    const LevelBShip& ship = levelBShip1;
    if (levelBTrainFlags.trainBeaten)
        return;
    setState(player1, GameControlFire, GameInputHeld);
    float fromY = 0.f;
    // Rolling stops the fire: only a ship low on life dodges.
    if (ship.state == LevelBShipNormal && ship.life < 50.f &&
        (threatened(levelBEnemyShots, ship, fromY) || threatened(levelBTrainShots, ship, fromY)))
    {
        setState(player1, GameControlDodge, GameInputHeld);
        // y grows downwards. The ship rolls away from the shot unless that edge is near: with the
        // shot below, a ship at 300 rolls up but one at 200 rolls down.
        const bool up = fromY > ship.y ? ship.y > 220.f : ship.y > 520.f;
        setState(player1, up ? GameControlUp : GameControlDown, GameInputHeld);
        return;
    }
    // Far enough left to stay out of the cars' reach and the enemies' paths.
    const float homeX = 150.f;
    // The dead zone, 20 wide, is more than one step of 10 (500 a second at 0.02 s), so the ship
    // settles instead of swinging to and fro.
    if (ship.x < homeX - 10.f)
        player1->moveX = 1.f;
    else if (ship.x > homeX + 10.f)
        player1->moveX = -1.f;
    const float height = wantedHeight(ship);
    if (height < 0.f)
        return;
    // moveY is positive upwards, because levelBUpdateShipInput turns its sign: a smaller y needs
    // moveY 1.
    if (height < ship.y - 8.f)
        player1->moveY = 1.f;
    else if (height > ship.y + 8.f)
        player1->moveY = -1.f;
}

#endif
