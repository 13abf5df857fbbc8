/*
 * Runs the level's boss and its grenades on two shared lists, levelBTrain and levelBGrenades.
 * levelBUpdateTrain stores the frame time, builds the cars once and then calls the update function
 * each record was given at spawn. Cars move by the progress flags and also set them; parts read
 * their car's position and `arrived` to follow, aim and fire. Order in levelBTrain matters: a car
 * is followed by its three parts, and both the beaten test and the drawing rely on that. Grenades
 * live on their own after launch and burst into ordinary enemy shots.
 */
#include "game/levelB/LevelBConvoy.h"

#include <cmath>

#include "Graphics/Sprite.h"
#include "game/GameMath.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelB/LevelB.h"
#include "game/levelB/LevelBEnemies.h"
#include "game/levelB/LevelBShips.h"
#include "game/levelB/LevelBShots.h"

LevelBTrainFlags levelBTrainFlags = {};

namespace
{
    const float pi = 3.1415927f;
    const float degreesPerRadian = 180.f / pi;
    const float carY = 750.f;
    const float carStep = 5.f;
    const float convoyShotSpeed = 450.f;
    const float vanished = -10000.f;

    // Shared by the updates below, since the update pointer takes only the record.
    // levelBUpdateTrain sets it before walking the list.
    float trainFrameTime = 0.f;

    void updateCar(LevelBTrainPart& car);
    void updateLauncher(LevelBTrainPart& part);
    void updateWagonTurret(LevelBTrainPart& part);
    void updateGunTurret(LevelBTrainPart& part);

    struct PartKind
    {
        // Offset from the car's anchor, the lower left of its picture; y grows downwards, so -321
        // lies above the car's y.
        float dx, dy;
        int kind;
        float hp;
        float damage;
        float interval;     ///< divided by the difficulty factor when `scaledInterval`
        bool scaledInterval;
        float firstShot;
        const char* sprite;
        void (*update)(LevelBTrainPart&);
        // Radians by which a gun turret aims beside its target while sweeping, first added, then
        // subtracted. It also tells a car's two guns apart: updateGunTurret takes 1.9 as turret A
        // and 1.5 as the other.
        float sweep;
    };

    // Each car's parts in the order they follow it in the list.
    const PartKind locoParts[] = {
        {129.f, -321.f, LevelBTrainLocoLauncher, 200.f, 5.f, 1.f, true, 1.f, "B_Boss_Loco_Laser", updateLauncher, 0.f},
        {350.f, -250.f, LevelBTrainLocoGun, 150.f, 3.f, 0.05f, false, 0.05f, "B_Boss_Loco_Turret", updateGunTurret, 1.5f},
        {350.f, -150.f, LevelBTrainLocoGun, 150.f, 3.f, 0.05f, false, 0.05f, "B_Boss_Loco_Turret", updateGunTurret, 1.9f},
    };
    const PartKind middleParts[] = {
        {550.f, -150.f, LevelBTrainLauncher8, 120.f, 5.f, 2.f, true, 1.f, "B_Boss_Loco_Laser", updateLauncher, 0.f},
        {150.f, -150.f, LevelBTrainLauncher7, 120.f, 5.f, 2.f, true, 1.f, "B_Boss_Loco_Laser", updateLauncher, 0.f},
        {390.f, -200.f, LevelBTrainWagonPart, 200.f, 5.f, 1.f, true, 1.f, "B_Boss_Wagon_Turret", updateWagonTurret, 0.f},
    };
    const PartKind rearParts[] = {
        {350.f, -250.f, LevelBTrainWagonPart, 120.f, 1.f, 0.05f, false, 0.05f, "B_Boss_Loco_Turret", updateGunTurret, 1.5f},
        {350.f, -150.f, LevelBTrainWagonPart, 120.f, 1.f, 0.05f, false, 0.05f, "B_Boss_Loco_Turret", updateGunTurret, 1.9f},
        {390.f, -200.f, LevelBTrainWagonPart, 150.f, 5.f, 1.f, true, 1.f, "B_Boss_Wagon_Turret", updateWagonTurret, 0.f},
    };

    struct CarKind
    {
        float startX;
        float radius;
        const char* sprite;
        // Must point at three entries: levelBSpawnTrainCar reads that many without checking a
        // length.
        const PartKind* parts;
    };

    // Indexed by the car number, which is also stored as the record's `kind`, so the order has to
    // match the LevelBTrain constants for the three cars.
    const CarKind cars[] = {
        {-1150.f, 900.f, "B_Boss_Loco", locoParts},
        {-1850.f, 500.f, "B_Boss_wagon_2_idle", middleParts},
        {-2550.f, 500.f, "B_Boss_wagon_2_idle", rearParts},
    };

    bool hasHitPoints(const LevelBTrainPart& part)
    {
        return part.hp > 0;
    }

    /// Places the part on its car.
    void place(LevelBTrainPart& part)
    {
        part.x = part.car->x + part.offsetX;
        part.y = part.car->y + part.offsetY;
    }

    // Turns by at most `rate` radians per second towards the target ship, or towards ship 1 when
    // the part has no target.
    void turn(LevelBTrainPart& part, float rate)
    {
        const LevelBShip* target = part.target ? part.target : &levelBShip1;
        const float wanted = gameAngleTowards(part.x, part.y, target->x, target->y, part.angle);
        part.angle = levelBTurnTowards(part.angle, wanted, rate * trainFrameTime);
    }

    // A destroyed part keeps its record and is only moved far off the screen, so the car still has
    // three records behind it. This has to be the last step of an update, because place() brings
    // the part back.
    void vanishWhenDestroyed(LevelBTrainPart& part)
    {
        if (part.hp < 1)
            part.x = vanished;
    }

    void updateLauncher(LevelBTrainPart& part)
    {
        const LevelBTrainPart& car = *part.car;
        place(part);
        if (!car.arrived)
            gameSetRotation(part.sprite, 180.f);
        else if (levelBTrainFlags.rearBeaten && hasHitPoints(part))
        {
            gameSetSpriteAnimation(part.sprite, "B_Boss_Loco_Laser", nullptr);
            turn(part, 1.f);
            gameSetRotation(part.sprite, part.angle * degreesPerRadian);
        }
        // The timer runs only from arrival on, so the first grenade leaves firstShot seconds after
        // it, 150 from the launcher's centre along its angle.
        if (car.arrived)
        {
            part.fireTimer -= trainFrameTime;
            if (part.fireTimer <= 0.f && hasHitPoints(part))
            {
                levelBSpawnGrenade(part.x + 150.f * std::cos(part.angle), part.y + 150.f * std::sin(part.angle),
                                   part.angle);
                part.fireTimer = part.fireInterval;
            }
        }
        vanishWhenDestroyed(part);
    }

    void updateWagonTurret(LevelBTrainPart& part)
    {
        const LevelBTrainPart& car = *part.car;
        // The middle wagon's turret is left where it was made until the rear wagon is beaten.
        if (car.kind == LevelBTrainMiddle && !levelBTrainFlags.rearBeaten)
        {
            // Made at -1850 + 390 = -1460, it stays off the screen while its wagon makes the first
            // run across.
            vanishWhenDestroyed(part);
            return;
        }
        if (!car.arrived)
        {
            place(part);
            gameSetRotation(part.sprite, 180.f);
        }
        else if (hasHitPoints(part))
        {
            gameSetSpriteAnimation(part.sprite, "B_Boss_Wagon_Turret", nullptr);
            // From here only x follows the car, because y is animated: the turret rises 1.6 a
            // frame from 550, where place() left it, and stops at about 351.6 after 124 frames.
            // Calling place() here would push it down again each frame.
            part.x = car.x + part.offsetX;
            if (part.y > 352.f)
                part.y -= 1.6f;
            turn(part, 1.f);
            gameSetRotation(part.sprite, part.angle * degreesPerRadian);
            part.fireTimer -= trainFrameTime;
            if (part.fireTimer <= 0.f && part.y > 0.f)
            {
                levelBFireTrainShot(part.x + 206.f * std::cos(part.angle), part.y + 206.f * std::sin(part.angle),
                                    part.angle, part.shotDamage, convoyShotSpeed, part.kind);
                part.fireTimer = part.fireInterval;
            }
        }
        vanishWhenDestroyed(part);
    }

    void updateGunTurret(LevelBTrainPart& part)
    {
        const float t = trainFrameTime;
        // Runs from spawn, arrived or not: 15 s until the first sweep, then 8 s of sweeping and 3
        // s of rest in turn. Firing needs `sweeping`, so the rest is also the pause in the fire.
        part.sweepTimer -= t;
        if (part.sweepTimer < 0.f)
        {
            part.sweeping = !part.sweeping;
            if (part.sweeping)
            {
                part.sweepA = 1.f;
                part.sweepStage = 0;
                part.sweepTimer = 8.f;
            }
            else
                part.sweepTimer = 3.f;
        }
        const LevelBShip* target = part.target ? part.target : &levelBShip1;
        float wanted = gameAngleTowards(part.x, part.y, target->x, target->y, part.angle);
        if (part.sweeping)
        {
            // One cycle lasts about 3.5 s: 1 s straight at the target (A), 1 s with the offset
            // added (B), 1.5 s with it subtracted (C), then A again. sweepStage lets each
            // hand-over happen once, since a timer that has run out stays below zero.
            if (part.sweepA > 0.f)
                part.sweepA -= t;
            if (part.sweepA < 0.f && part.sweepStage == 0)
            {
                part.sweepB = 1.f;
                part.sweepStage = 1;
            }
            if (part.sweepB > 0.f)
            {
                part.sweepB -= t;
                wanted += part.sweep;
            }
            if (part.sweepB < 0.f && part.sweepStage == 1)
            {
                part.sweepC = 1.5f;
                part.sweepStage = 2;
            }
            if (part.sweepC > 0.f)
            {
                part.sweepC -= t;
                wanted -= part.sweep;
            }
            if (part.sweepC < 0.f && part.sweepStage == 2)
            {
                part.sweepA = 1.f;
                part.sweepStage = 0;
            }
        }
        place(part);
        const bool turretA = part.sweep > 1.7f;
        const LevelBTrainPart& car = *part.car;
        if (car.arrived)
        {
            // At 0.2 radians per second the gun does not reach an offset of 1.5 or 1.9; the offset
            // only sets the direction. Stage B moves it about 0.2 one way and C about 0.3 back,
            // which spreads the stream of shots around the target.
            const float rate = part.sweeping ? 0.2f : 1.f;
            part.angle = levelBTurnTowards(part.angle, wanted, rate * t);
            gameSetRotation(part.sprite, (part.angle + (turretA ? -0.1f : 0.1f)) * degreesPerRadian);
            part.fireTimer -= t;
        }
        else
            gameSetRotation(part.sprite, 180.f);
        // The timer also runs during the rest, so the first shot comes as soon as a sweep begins.
        if (part.fireTimer <= 0.f && part.y > 0.f && car.arrived && part.sweeping && hasHitPoints(part))
        {
            // Shots leave slightly off the gun's angle, about 10 degrees to one side for turret A
            // and 2.5 to the other for its twin. The muzzle point uses the same direction, so the
            // shot flies straight out of it.
            const float direction = part.angle + (turretA ? -0.174f : 0.043f);
            levelBFireTrainShot(part.x + 120.f * std::cos(direction), part.y + 120.f * std::sin(direction), direction,
                                part.shotDamage, convoyShotSpeed, part.kind);
            part.fireTimer = part.fireInterval;
        }
        vanishWhenDestroyed(part);
    }

    /// The three records that follow the car in the list are its parts.
    bool partsDestroyed(LevelBTrainPart& car)
    {
        // Finds the car by address, then judges up to three records behind it by position, not by
        // their `car` pointer. Taking one out from between would let the next car's records into
        // the count. A car not in the list counts as not beaten.
        for (auto it = levelBTrain.begin(); it != levelBTrain.end(); ++it)
        {
            if (&*it != &car)
                continue;
            int count = 0;
            for (++it; it != levelBTrain.end() && count < 3; ++it, ++count)
                if (it->hp > 0)
                    return false;
            return true;
        }
        return false;
    }

    void arrive(LevelBTrainPart& car)
    {
        car.arrived = true;
        gameSetSpriteAnimation(car.sprite, "B_Boss_Wagon_Anim", nullptr);
        gameSetRelativeOrigin(car.sprite, 0.f, 1.f);
    }

    void updateCar(LevelBTrainPart& car)
    {
        LevelBTrainFlags& flags = levelBTrainFlags;
        // A car can be beaten only after its first run is over. Steps in this function are per
        // frame, not scaled by the frame time. A beaten car keeps rolling left on later frames,
        // and the return keeps the switch from moving it too.
        if (car.firstMoveDone && partsDestroyed(car))
        {
            if (car.kind == LevelBTrainRear)
            {
                car.x -= 8.f;
                flags.rearBeaten = true;
            }
            else if (car.kind == LevelBTrainMiddle)
            {
                car.x -= 8.f;
                flags.middleBeaten = true;
            }
            else
            {
                car.x -= carStep;
                car.radius = 500.f;
                flags.trainBeaten = true;
            }
            return;
        }
        switch (car.kind)
        {
        // From -2550 to 900 takes 690 frames of 5; the next call marks the wagon as arrived, which
        // lets its parts fire.
        case LevelBTrainRear:
            if (!car.firstMoveDone)
            {
                if (car.x < 900.f)
                    car.x += carStep;
                else
                {
                    car.firstMoveDone = true;
                    arrive(car);
                }
            }
            break;
        // Runs through to 1600, the right edge of the screen, and waits there. Once the rear wagon
        // is beaten it backs up to 900 in 140 frames and arrives.
        case LevelBTrainMiddle:
            if (!car.firstMoveDone)
            {
                if (car.x < 1600.f)
                    car.x += carStep;
                else
                    car.firstMoveDone = true;
            }
            else if (flags.rearBeaten && !car.arrived)
            {
                if (car.x > 900.f)
                    car.x -= carStep;
                else if (!car.animSwapped)
                {
                    car.animSwapped = true;
                    arrive(car);
                }
            }
            break;
        // The locomotive runs out to 2650, backs up to 1600 when the rear wagon is beaten and
        // holds there until the middle wagon is beaten too. The last stretch to 700 takes 180
        // frames, and only then may its parts fire.
        default:
            if (!car.firstMoveDone)
            {
                if (car.x < 2650.f)
                    car.x += carStep;
                else
                    car.firstMoveDone = true;
            }
            else if (flags.rearBeaten && !car.arrived)
            {
                if (car.x > 1600.f)
                    car.x -= carStep;
                else if (flags.middleBeaten)
                {
                    if (car.x > 700.f)
                        car.x -= carStep;
                    else
                        car.arrived = true;
                }
            }
            break;
        }
    }

    void tint(LevelBTrainPart& part)
    {
        if (part.hitFlash > 0.f)
        {
            // Red for a hit by ship 1, blue for any other hitter. The flash time runs down here,
            // so only while the part is being drawn.
            const bool byShip1 = part.lastHitter == &levelBShip1;
            gameSetColor(byShip1 ? gameMakeColor(255, 0, 0, 255) : gameMakeColor(0, 0, 255, 255), part.sprite);
            part.hitFlash -= gameGetFrameTime();
        }
        else
            gameSetColor(gameMakeColor(255, 255, 255, 255), part.sprite);
    }

    void drawRecord(LevelBTrainPart& part)
    {
        if (!part.sprite)
            return;
        if (part.car != &part)
            tint(part);
        gameSetPosition(part.sprite, part.x, part.y);
        gameDraw(part.sprite);
    }

    /// The ships climb to their height, then fly right; true once the ship is past 1550.
    bool flyOut(LevelBShip& ship, float height, float dt)
    {
        if (ship.y > height)
            ship.y -= 200.f * dt;
        else
            ship.x += 700.f * dt;
        return ship.x > 1550.f;
    }
}

void levelBSpawnTrainCar(int carKind)
{
    const CarKind& kind = cars[carKind];
    // The parts first (each at the head), then the car in front of them.
    for (int i = 2; i >= 0; --i)
        levelBTrain.pushFront();
    // Pushing to the head leaves the car followed by its parts, ahead of cars built earlier. The
    // `car` pointers need records to keep their addresses while the list grows.
    LevelBTrainPart& car = levelBTrain.pushFront();
    car.kind = carKind;
    car.x = kind.startX;
    car.y = carY;
    car.radius = kind.radius;
    car.car = &car;
    car.update = updateCar;
    car.target = levelBPickTarget();
    car.sprite = gameCreateAnimatedSprite(kind.sprite);
    gameSetRelativeOrigin(car.sprite, 0.f, 1.f);
    const float f = gameGetDifficultyFactor();
    auto it = std::next(levelBTrain.begin());
    for (int i = 0; i < 3; ++i, ++it)
    {
        const PartKind& p = kind.parts[i];
        LevelBTrainPart& part = *it;
        part.kind = p.kind;
        part.car = &car;
        part.x = car.x + p.dx;
        part.y = car.y + p.dy;
        // Cut to a whole number: at a factor of 1.25, damage 3 gives 3.75 and is stored as 3,
        // while a scaled interval of 2 s becomes 1.6 s.
        part.hp = static_cast<int>(p.hp * f);
        part.shotDamage = static_cast<int>(p.damage * f);
        part.fireInterval = p.scaledInterval ? p.interval / f : p.interval;
        part.fireTimer = p.firstShot;
        part.radius = 60.f;
        part.angle = 180.f;
        part.update = p.update;
        part.sweep = p.sweep;
        part.offsetX = p.dx;
        part.offsetY = p.dy;
        part.sweepTimer = 15.f;
        part.target = levelBPickTarget();
        part.sprite = gameCreateAnimatedSprite(p.sprite);
        gameSetRelativeOrigin(part.sprite, 0.5f, 0.5f);
        gameSetRotation(part.sprite, 180.f);
    }
}

// Parts read their car through `car` on every update, so a car must not go without its parts
// before the next levelBUpdateTrain.
GameList<LevelBTrainPart>::Iterator levelBFreeTrainPart(GameList<LevelBTrainPart>::Iterator part)
{
    gameDeleteObject(part->sprite);
    return levelBTrain.erase(part);
}

// Leaves `built` and `ended` alone; levelBUpdateTrain(true) clears those. On a reset this has to
// run first, or the new convoy would be added in front of the old one.
void levelBFreeTrain()
{
    for (auto it = levelBTrain.begin(); it != levelBTrain.end();)
        it = levelBFreeTrainPart(it);
    trainFrameTime = 0.f;
    levelBTrainFlags.rearBeaten = false;
    levelBTrainFlags.middleBeaten = false;
    levelBTrainFlags.trainBeaten = false;
}

void levelBUpdateTrain(bool reset)
{
    LevelBTrainFlags& flags = levelBTrainFlags;
    trainFrameTime = gameGetFrameTime();
    if (reset)
    {
        flags.built = false;
        flags.ended = false;
    }
    if (!flags.built)
    {
        // The last car built stands first, so the list runs rear, middle, locomotive. Each car
        // moves before its own parts are placed on it, and a beaten flag reaches the cars behind
        // it in the same frame.
        levelBSpawnTrainCar(0);
        levelBSpawnTrainCar(1);
        levelBSpawnTrainCar(2);
        flags.built = true;
    }
    if (reset)
        return;
    for (LevelBTrainPart& part : levelBTrain)
        part.update(part);
    if (flags.trainBeaten)
    {
        // Both calls are made before the results are combined; joined directly with &&, ship 2
        // would not move until ship 1 was out.
        const bool first = flyOut(levelBShip1, 150.f, trainFrameTime);
        const bool two = gameGetPlayerCount() == 2;
        const bool second = two ? flyOut(levelBShip2, 200.f, trainFrameTime) : true;
        if (first && second)
            flags.ended = true;
    }
    if (flags.ended)
        levelBEndLevel();
}

void levelBDrawTrain()
{
    // Per car: the part drawn behind it first, the car, then the two others.
    for (auto it = levelBTrain.begin(); it != levelBTrain.end(); ++it)
    {
        if (it->car != &*it)
            continue;
        LevelBTrainPart& car = *it;
        LevelBTrainPart* parts[3] = {nullptr, nullptr, nullptr};
        auto p = std::next(it);
        // Stops at the first record of another car; parts not found stay null and are skipped when
        // drawing.
        for (int i = 0; i < 3 && p != levelBTrain.end() && p->car == &car; ++i, ++p)
            parts[i] = &*p;
        // List order behind the car: rear wagon B, A, turret; middle 8, 7, turret;
        // locomotive launcher, B, A.
        LevelBTrainPart* order[4];
        // The record drawn first lies lowest. For both wagons that is parts[2], the wagon turret,
        // so it comes up from behind the wagon as it rises.
        if (car.kind == LevelBTrainLoco)
            order[0] = parts[0], order[1] = &car, order[2] = parts[1], order[3] = parts[2];
        else if (car.kind == LevelBTrainMiddle)
            order[0] = parts[2], order[1] = &car, order[2] = parts[1], order[3] = parts[0];
        else
            order[0] = parts[2], order[1] = &car, order[2] = parts[1], order[3] = parts[0];
        for (LevelBTrainPart* record : order)
            if (record)
                drawRecord(*record);
    }
}

void levelBSpawnGrenade(float x, float y, float angle)
{
    // The sprite gets no position here; levelBUpdateGrenades sets it, so an update has to come
    // before the grenade's first drawing.
    mivom::Sprite* sprite = gameCreateAnimatedSprite("Boss_Grenade_B");
    gameSetRelativeOrigin(sprite, 0.5f, 0.5f);
    levelBGrenades.pushFront(LevelBGrenade{x, y, angle, 0.f, sprite});
}

void levelBUpdateGrenades()
{
    const float dt = gameGetFrameTime();
    for (auto it = levelBGrenades.begin(); it != levelBGrenades.end();)
    {
        // Rolled anew for each grenade on every frame, from 3.5 to 5.4 s. At age 3.5 about one
        // roll in 20 ends the flight, and the chance grows with each further 0.1 s, so a burst is
        // likely well before 5.4.
        const float lifetime = 3.5f + static_cast<float>(levelBRandom() % 20) / 10.f;
        if (lifetime > it->age)
        {
            it->x += 90.f * dt * std::cos(it->angle);
            it->y += 90.f * dt * std::sin(it->angle);
            it->age += dt;
            gameSetPosition(it->sprite, it->x, it->y);
            ++it;
            continue;
        }
        // A ring of 17 shots, 22.5 degrees apart, from -180 to 180 degrees, so the first and the
        // last both fly left. The damage of 10 is not scaled by the difficulty.
        for (int i = -8; i <= 8; ++i)
            levelBFireEnemyShot(it->x, it->y, static_cast<float>(i) * pi / 8.f, 10, 100.f, 0);
        gameDeleteObject(it->sprite);
        it = levelBGrenades.erase(it);
    }
}

void levelBFreeGrenades()
{
    for (LevelBGrenade& grenade : levelBGrenades)
        gameDeleteObject(grenade.sprite);
    levelBGrenades.clear();
}

void levelBDrawGrenades()
{
    for (LevelBGrenade& grenade : levelBGrenades)
        gameDraw(grenade.sprite);
}
