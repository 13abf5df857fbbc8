/*
 * Runs the boss fight as a sequence of phases held in levelABossPhase, with the boss's own state
 * in levelABoss and its parts, projectiles and explosions in the lists of levelALists.
 * levelAResetBoss must build all this before levelAStepBoss runs, once per frame. A step moves the
 * boss, carries its parts along by the same amount, lets them attack, and during the fight tests
 * player shots and ships against them. Destroying the generators opens the door, which releases
 * grenades and minions and bares the heart; the heart's end starts the explosions. The two draw
 * functions paint the result in layers.
 */
#include <cmath>

#include <SFML/Audio/Sound.hpp>

#include "Graphics/Sprite.h"
#include "game/GameEffects.h"
#include "game/GameMath.h"
#include "game/GameProgress.h"
#include "game/GameRadio.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelARecords.h"
#include "utils/Random.h"

// The boss: its parts and their lists, its sequence (arriving, radio text, fight, blowing up,
// destroyed), its attacks, the hits it takes, the harm it does and its two drawing layers.

LevelABoss levelABoss;

namespace
{
    const float pi = 3.14159f;
    // Screen y grows downwards, so this angle points straight down, towards the players.
    const float halfPi = 1.570795f;
    const float degrees = 180.f / pi;
    // The x where the boss stops. From its start at -1156 that is 1982 to travel, about 7.3
    // seconds at 273 a second.
    const float parkX = 826.f;
    const int keySpace = 57;
    const int keyEscape = 36;

    float factor()
    {
        return gameGetDifficultyFactor();
    }

    // The fraction is cut off: with a factor of 1.25, 50 points become 62.
    int scaled(float points)
    {
        return static_cast<int>(factor() * points);
    }

    void place(mivom::Sprite* sprite, float x, float y)
    {
        if (sprite)
            gameSetPosition(sprite, x, y);
    }

    void draw(mivom::Sprite* sprite, float x, float y)
    {
        if (!sprite)
            return;
        gameSetPosition(sprite, x, y);
        gameDraw(sprite);
    }

    // The offsets are taken from the boss's position at the moment of the call, so levelAResetBoss
    // sets that position first. Afterwards the turret follows by adding the boss's steps.
    void addTurret(float dx, float dy, int mode)
    {
        LevelABossTurret& turret = levelALists.turrets.pushFront();
        turret.x = levelABoss.x + dx;
        turret.y = levelABoss.y + dy;
        turret.angle = halfPi;
        turret.hitPoints = scaled(100.f);
        turret.mode = mode;
        turret.target = &levelAShip1;
        turret.sprite = levelAMakeAnimatedSprite("Boss_Tourelle_A", 0.5f, 0.5f);
    }

    void addLaser(float dx, float dy, float angle, float turn)
    {
        LevelABossLaser& laser = levelALists.bossLasers.pushFront();
        laser.x = levelABoss.x + dx;
        laser.y = levelABoss.y + dy;
        laser.angle = angle;
        // A first value only: both lasers start at angles outside the sweep limits, so
        // updateLasers replaces this step on the first frame that they are active.
        laser.angularStep = gameGetFrameTime() * turn * factor();
        laser.hitPoints = scaled(100.f);
        laser.sprite = levelAMakeAnimatedSprite("Boss_Laser_A", 0.5f, 0.5f);
        laser.beam = levelAMakeAnimatedSprite("Laser_A", 0.5f, 0.f);
    }

    // The kind picks the attack in updateCannons: 0 drops a barrage, 1 fires a single shot, and 2
    // is a grenade launcher that waits for the door. A larger starting fireClock brings the first
    // attack forward.
    void addCannon(float dx, float dy, int hitPoints, int kind, float fireClock)
    {
        LevelABossCannon& cannon = levelALists.cannons.pushFront();
        cannon.x = levelABoss.x + dx;
        cannon.y = levelABoss.y + dy;
        cannon.hitPoints = hitPoints;
        cannon.kind = kind;
        cannon.fireClock = fireClock;
        cannon.sprite = levelAMakeAnimatedSprite("Canon_Boss_A", 0.5f, 0.5f);
    }

    void addGenerator(float dx, float dy, const char* image, const char* gauge)
    {
        LevelABossGenerator& generator = levelALists.generators.pushFront();
        generator.x = levelABoss.x + dx;
        generator.y = levelABoss.y + dy;
        generator.hitPoints = scaled(150.f);
        generator.sprite = levelAMakeImageSprite(image, 0.5f, 0.5f);
        generator.gauge = levelAMakeImageSprite(gauge, 0.f, 0.f);
    }

    // Phase 0 is the arrival, 1 the radio text, 2 the fight, 3 the explosions and 4 the end. Parts
    // compare the number directly where they need the phases before or after the fight.
    bool fighting()
    {
        return levelABossPhase == 2;
    }

    // Moves the phase from arrival to fight. Arcade mode goes straight from 0 to 2, while other
    // modes stop at 1 for the radio text. It runs before the parts are updated, so they see the
    // new phase in the same frame.
    void updateIntro()
    {
        const float dt = gameGetFrameTime();
        if (levelABossPhase == 0 && levelABossInPlace())
        {
            if (gameGetMode() == GameModeArcade)
                levelABossPhase = 2;
            else
            {
                gameShowRadioMessage("Vous devez détruire ces deux générateurs pour désactiver le bouclier.", 450, 340);
                levelABossPhase = 1;
            }
        }
        if (levelABossPhase == 1)
        {
            levelABoss.introClock += dt;
            // Space is accepted once the text has run for more than 6 seconds, escape at any time,
            // and after 18 seconds the fight starts without a key.
            if ((gameGetKeyState(keySpace) == 2 && levelABoss.introClock > 6.f) || levelABoss.introClock > 18.f ||
                gameGetKeyState(keyEscape) == 1)
            {
                levelABossPhase = 2;
                levelABoss.introClock = 0.f;
            }
        }
        if (levelABossPhase == 2 && gameGetMode() == GameModeStory)
            gameClearRadioMessage();
    }

    void moveBoss()
    {
        if (levelABossPhase == 4)
            return;
        LevelABoss& boss = levelABoss;
        // The last step may carry the boss past parkX, and the next frame steps back by the exact
        // difference. For example, at 824 with a step of 4.5 it reaches 828.5, then moves by -2.5
        // to 826. The parts add the same steps, so they keep their offsets through the correction.
        if (boss.x < parkX)
            boss.stepX = gameGetFrameTime() * 273.f;
        else if (boss.x > parkX)
            boss.stepX = parkX - boss.x;
        else
        {
            boss.stepX = 0.f;
            boss.x = parkX;
        }
        boss.x += boss.stepX;
        boss.y += boss.stepY;
    }

    /// The wanted angle from (x, y) towards the ship; `previous` when it stands there.
    float aimAt(float x, float y, const LevelAShip& ship, float previous)
    {
        const float d = std::hypot(ship.x - x, ship.y - y);
        // Without this test, a ship exactly on the part would cause a division by zero.
        if (!(d > 0.f))
            return previous;
        // The arc cosine gives only 0 to pi, so the sign comes from whether the ship is above or
        // below. A ship straight below gives +pi/2, one straight above -pi/2.
        const float w = std::acos((ship.x - x) / d);
        return ship.y <= y ? -w : w;
    }

    // Turns the angle by at most one step along the shorter way round. Both corrections by a full
    // turn serve that: from 3.0 towards -3.0 the difference is -6, so w becomes about 3.28 and the
    // angle grows through pi instead of going all the way back. Within one step of the target the
    // angle stays put, which prevents jitter.
    void turnTowards(float& angle, float w, float turn)
    {
        if (angle > pi)
            angle -= 6.28318f;
        else if (angle < -pi)
            angle += 6.28318f;
        if (w - angle > pi)
            w -= 6.28318f;
        else if (w - angle < -pi)
            w += 6.28318f;
        if (std::fabs(w - angle) > turn)
            angle += w > angle ? turn : -turn;
    }

    // Alternates between a burst of three single shots (mode 0) and one fan of three (mode 1),
    // with a pause of 2 seconds divided by the difficulty factor before each.
    void fireTurret(LevelABossTurret& turret)
    {
        const float dt = gameGetFrameTime();
        const float a = turret.angle;
        turret.fireClock += dt;
        // fireClock keeps running during a burst and is reset only at its end, so this test stays
        // open for all three shots. At factor 1 they leave about 2.3, 2.6 and 2.9 seconds after
        // the reset.
        if (!(turret.fireClock > 2.f / factor()))
            return;
        if (turret.mode == 0)
        {
            turret.burstClock += dt;
            if (turret.burstClock > 0.3f / factor())
            {
                turret.burstClock = 0.f;
                turret.burstCount += 1;
                // The muzzle lies 100 along the barrel and 21 to one side. Pointing straight down,
                // that is x - 21 and y + 100; the fan below uses the other side, x + 21 and y +
                // 80.
                levelAAddEnemyShot(turret.x + 100.f * std::cos(a) + 21.f * std::cos(a + halfPi),
                                   turret.y + 100.f * std::sin(a) + 21.f * std::sin(a + halfPi), a, 10, 350.f, 3);
                if (turret.burstCount >= 3)
                {
                    turret.fireClock = 0.f;
                    turret.burstCount = 0;
                    turret.mode = 1;
                }
            }
        }
        else
        {
            const float x = turret.x + 80.f * std::cos(a) - 21.f * std::cos(a + halfPi);
            const float y = turret.y + 80.f * std::sin(a) - 21.f * std::sin(a + halfPi);
            // pi / 20 is 9 degrees, so the fan spans 18 degrees.
            levelAAddEnemyShot(x, y, a - pi / 20.f, 10, 250.f, 3);
            levelAAddEnemyShot(x, y, a, 10, 250.f, 3);
            levelAAddEnemyShot(x, y, a + pi / 20.f, 10, 250.f, 3);
            turret.fireClock = 0.f;
            turret.mode = 0;
            turret.sprite->restartAnimation();
            turret.sprite->playAnimation();
        }
    }

    void updateTurrets()
    {
        const bool two = levelATwoPlayers();
        for (LevelABossTurret& turret : levelALists.turrets)
        {
            // moveBoss has already set this frame's step. The parts must add it exactly once, or
            // they drift away from the body.
            turret.x += levelABoss.stepX;
            turret.y += levelABoss.stepY;
            if (fighting() && turret.hitPoints > 0)
            {
                turret.target = &levelAShip1;
                // With two players the nearer ship is the target, and ship 2 wins a tie.
                if (two && std::hypot(levelAShip2.x - turret.x, levelAShip2.y - turret.y) <=
                               std::hypot(levelAShip1.x - turret.x, levelAShip1.y - turret.y))
                    turret.target = &levelAShip2;
                const float w = aimAt(turret.x, turret.y, *turret.target, turret.angle);
                turnTowards(turret.angle, w, gameGetFrameTime() * 0.3f * factor());
                if (!levelABossInPlace())
                    turret.sprite->stopAnimation();
                else
                    fireTurret(turret);
            }
            else if (levelABossPhase >= 3)
                turret.hitPoints = 0;
            else if (levelABossPhase < 2)
                turret.sprite->stopAnimation();
        }
    }

    void updateLasers()
    {
        const float dt = gameGetFrameTime();
        for (LevelABossLaser& laser : levelALists.bossLasers)
        {
            laser.x += levelABoss.stepX;
            laser.y += levelABoss.stepY;
            // A laser needs the fight, the parked boss and hit points left. From phase 3 on its
            // hit points are forced to 0, which also stops levelADrawBossFront from drawing the
            // beam.
            if (fighting() && levelABossInPlace() && laser.hitPoints > 0)
            {
                // The aim swings between 45 and 135 degrees. Past either limit the step gets the
                // sign that leads back, and between them it keeps its last value. The lasers start
                // at 180 and 0 degrees, so they first swing inwards.
                if (laser.angle > 2.3561925f)
                    laser.angularStep = dt * -0.3f * factor();
                if (laser.angle < 0.7853975f)
                    laser.angularStep = dt * 0.3f * factor();
                // The beam starts 30 out from the mount. Its origin is the top centre of its
                // image, which hangs down unrotated, hence the quarter turn taken off the angle.
                place(laser.beam.get(), laser.x + 30.f * std::cos(laser.angle), laser.y + 30.f * std::sin(laser.angle));
                gameSetRotation(laser.beam.get(), (laser.angle - halfPi) * degrees);
                laser.angle += laser.angularStep;
            }
            else if (levelABossPhase >= 3)
                laser.hitPoints = 0;
            else if (!fighting())
                laser.sprite->stopAnimation();
        }
    }

    void updateCannons()
    {
        const float dt = gameGetFrameTime();
        for (LevelABossCannon& cannon : levelALists.cannons)
        {
            cannon.x += levelABoss.stepX;
            cannon.y += levelABoss.stepY;
            place(cannon.sprite.get(), cannon.x, cannon.y);
            if (!fighting())
            {
                cannon.sprite->restartAnimation();
                cannon.sprite->stopAnimation();
                continue;
            }
            if (levelABossInPlace())
            {
                // Launchers let their clocks stand still until the door is open, so the head
                // starts given in levelAResetBoss still count then.
                if (cannon.kind == 2 && levelABoss.doorOpen)
                {
                    cannon.fireClock += dt;
                    cannon.animClock += dt;
                    // The launchers' 10 seconds do not depend on the difficulty, unlike the 3
                    // seconds of the other cannons.
                    if (cannon.fireClock > 10.f)
                    {
                        cannon.fireClock = cannon.animClock = 0.f;
                        LevelABossGrenade& grenade = levelALists.grenades.pushFront();
                        grenade.x = cannon.x;
                        grenade.y = cannon.y + 20.f;
                        grenade.angle = halfPi;
                        grenade.sprite = levelAMakeAnimatedSprite("Boss_Grenade_A", 0.5f, 0.5f);
                    }
                }
                else if (cannon.kind != 2)
                {
                    cannon.fireClock += dt;
                    cannon.animClock += dt;
                    if (cannon.fireClock > 3.f / factor())
                    {
                        cannon.fireClock = cannon.animClock = 0.f;
                        if (cannon.kind == 1)
                            levelAAddEnemyShot(cannon.x, cannon.y + 20.f, halfPi, 10, 200.f, 3);
                        else
                        {
                            LevelABossBarrage& barrage = levelALists.barrages.pushFront();
                            barrage.x = cannon.x;
                            barrage.y = cannon.y + 20.f;
                            barrage.sprite = levelAMakeAnimatedSprite("Barrage_Loading_A", 0.5f, 0.5f);
                        }
                    }
                }
            }
            // animClock is set to 0 with each attack, so the firing animation plays for the half
            // second after it and is then put back to its start and held.
            if (cannon.animClock < 0.5f)
                cannon.sprite->playAnimation();
            else
            {
                cannon.sprite->restartAnimation();
                cannon.sprite->stopAnimation();
            }
        }
    }

    void updateBarrages()
    {
        const float dt = gameGetFrameTime();
        GameList<LevelABossBarrage>& barrages = levelALists.barrages;
        for (auto it = barrages.begin(); it != barrages.end();)
        {
            it->clock += dt;
            // After 0.375 seconds the loading picture gives way to the real barrage. Setting the
            // clock to -20 keeps the swap from happening again: the fall from about y 290 to 940
            // at 250 a second lasts under 3 seconds.
            if (it->clock > 0.375f)
            {
                it->sprite = levelAMakeAnimatedSprite("Boss_Barrage_A", 0.5f, 0.5f);
                it->clock = -20.f;
            }
            if (it->y < 940.f)
            {
                it->y += 250.f * dt;
                place(it->sprite.get(), it->x, it->y);
                ++it;
            }
            else
                it = barrages.erase(it);
        }
    }

    void updateGrenades()
    {
        const float dt = gameGetFrameTime();
        GameList<LevelABossGrenade>& grenades = levelALists.grenades;
        for (auto it = grenades.begin(); it != grenades.end();)
        {
            // The limit is drawn anew every frame, from 2.5 to 4.4 seconds. No grenade bursts
            // before 2.5; at exactly that age one draw in twenty sets it off, and the chance rises
            // with age until 4.4 makes it certain.
            const float threshold = 2.5f + static_cast<float>(tools::random() % 20) / 10.f;
            if (threshold > it->age)
            {
                it->x += std::cos(it->angle) * 2.f * 70.f * dt;
                it->y += std::sin(it->angle) * 2.f * 70.f * dt;
                it->age += dt;
                place(it->sprite.get(), it->x, it->y);
                ++it;
                continue;
            }
            // The 17 shots are 22.5 degrees apart. The first and the last both point left, so they
            // cover 16 directions.
            for (int i = -8; i <= 8; ++i)
                levelAAddEnemyShot(it->x, it->y, static_cast<float>(i) * pi / 8.f, 10, 100.f, 3);
            it = grenades.erase(it);
        }
    }

    void updateGenerators()
    {
        for (LevelABossGenerator& generator : levelALists.generators)
        {
            generator.x += levelABoss.stepX;
            generator.y += levelABoss.stepY;
            mivom::Sprite* sprite = generator.sprite.get();
            place(sprite, generator.x, generator.y - 17.f);
            gameSetRelativeOrigin(sprite, 0.5f, 0.5f);
            // Half the frame size leads from the generator's centre to its top left corner, where
            // the gauge is placed.
            const int w = sprite ? sprite->getFrameWidth() / 2 : 0;
            const int h = sprite ? sprite->getFrameHeight() / 2 : 0;
            mivom::Sprite* gauge = generator.gauge.get();
            place(gauge, generator.x - static_cast<float>(w), generator.y - 17.f - static_cast<float>(h));
            if (gauge)
            {
                // The visible part of the gauge shrinks with the hit points: at factor 1, 75 of
                // 150 points show 40 of 81 pixels. hitGenerators removes a generator at 0 or less,
                // so the width does not turn negative.
                const int width = static_cast<int>(81.f * static_cast<float>(generator.hitPoints) / (factor() * 150.f));
                gameSetTextureRect(mivop::Vector2<int>(0, 0), mivop::Vector2<int>(width, gauge->getFrameHeight()), gauge);
            }
        }
        // The door opens when the last generator is gone. The flag lets the opening animation be
        // made once, and it also starts the launchers and the minion waves.
        if (levelALists.generators.empty() && !levelABoss.doorOpen)
        {
            levelABoss.door = levelAMakeAnimatedSprite("Anim_Boss_Porte_A", 0.5f, 0.5f);
            levelABoss.doorOpen = true;
        }
    }

    // Sends up to five waves of minions once the door is open, then updates the minions in the
    // shared enemy list and removes the finished ones.
    void updateMinions()
    {
        LevelABoss& boss = levelABoss;
        const float dt = gameGetFrameTime();
        if (boss.doorOpen && boss.minionWaves < 5 && levelABossPhase != 4)
        {
            boss.minionWaveTimer += dt;
            if (boss.minionWaveTimer > 10.f)
            {
                // Timer B starts a quarter of a second ahead of A, so the two sides take turns. A
                // wave ends when six minions have come, three from each side, after about 1.5
                // seconds; the next one waits 10 seconds.
                boss.minionTimerA += dt;
                boss.minionTimerB += dt;
                if (boss.minionTimerA > 0.5f)
                {
                    boss.minionTimerA = 0.f;
                    levelASpawnEnemy(LevelAEnemyMinion, 1);
                    boss.minionCount += 1;
                }
                if (boss.minionTimerB > 0.5f)
                {
                    boss.minionTimerB = 0.f;
                    levelASpawnEnemy(LevelAEnemyMinion, -1);
                    boss.minionCount += 1;
                }
                if (boss.minionCount > 5)
                {
                    boss.minionCount = 0;
                    boss.minionWaveTimer = 0.f;
                    boss.minionWaves += 1;
                }
            }
        }
        GameList<LevelAEnemy>& enemies = levelALists.enemies;
        for (auto it = enemies.begin(); it != enemies.end();)
        {
            if (it->type != LevelAEnemyMinion)
            {
                ++it;
                continue;
            }
            levelAUpdateMinion(*it);
            // The iterator stays on this minion, so the next pass updates it again. The loop gets
            // past it only because its state or hit points no longer meet this test; a change to
            // levelAExplodeEnemy must keep that true.
            if (it->hitPoints <= 0.f && it->state == 0)
            {
                levelAExplodeEnemy(*it);
                continue;
            }
            // In state 1 a minion stays for 0.6 seconds and is then removed. In any other state it
            // is removed once it is below y 1000.
            if (it->y <= 1000.f && it->state == 1 && it->clock < 0.6f)
            {
                it->clock += dt;
                ++it;
            }
            else if (it->y > 1000.f || it->state == 1)
                it = levelARemoveEnemy(it);
            else
                ++it;
        }
    }

    /// The flash of a part hit lately: red while it lasts, then white.
    void fadeFlash(float& flash, mivom::Sprite* sprite)
    {
        if (flash > 0.f)
        {
            flash -= gameGetFrameTime();
            gameSetColor(gameMakeColor(255, 0, 0, 255), sprite);
        }
        // Setting the flash to exactly 0 makes white be applied once, after which an idle part's
        // colour is left alone.
        if (flash < 0.f)
        {
            flash = 0.f;
            gameSetColor(gameMakeColor(255, 255, 255, 255), sprite);
        }
    }

    /// A part hit by the shot: debris, flash, the shot removed by the caller.
    void partHit(float& flash, const LevelAPlayerShot& shot)
    {
        flash = 0.05f;
        // A random turn of 0 to 19 degrees is shared by all eight pieces, which fly 45 degrees
        // apart.
        const float b = static_cast<float>(tools::random() % 20) / 180.f * pi;
        for (int i = 0; i < 8; ++i)
            levelAAddDebris(shot.x, shot.y, b + static_cast<float>(i) * pi / 4.f);
    }

    void scoreFor(const LevelAPlayerShot& shot, int points)
    {
        // A shot without an owner does damage but earns nobody points or combo.
        if (!shot.owner)
            return;
        gameAddScore(shot.owner->player, points);
        gameIncreaseCombo(shot.owner->player);
    }

    /// The player shots against one part, whose box is |dx| < halfWidth and shot y < y + below.
    template <class Part>
    void hitPart(Part& part, float halfWidth, float below, int& hitPoints)
    {
        GameList<LevelAPlayerShot>& shots = levelALists.playerShots;
        // The loop ends as soon as the part has no hit points left, so it scores once and the
        // remaining shots fly on to whatever is tested next.
        for (auto it = shots.begin(); it != shots.end() && hitPoints > 0;)
        {
            // The box has no upper edge: a shot inside the width counts anywhere above the lower
            // edge, so a fast one cannot jump over the part between two frames. A turret at y 210
            // is hit by shots with y below 260.
            if (std::fabs(it->x - part.x) < halfWidth && it->y < part.y + below)
            {
                partHit(part.flash, *it);
                hitPoints -= it->power;
                if (hitPoints < 1)
                    scoreFor(*it, 100);
                it = shots.erase(it);
            }
            else
                ++it;
        }
        fadeFlash(part.flash, part.sprite.get());
    }

    /// The player shots against turrets or lasers; a part shot down becomes its wreck, once.
    template <class Part>
    void hitMountedParts(GameList<Part>& parts, const char* wreck)
    {
        for (Part& part : parts)
            if (part.hitPoints > 0)
                hitPart(part, 50.f, 50.f, part.hitPoints);
            else
                fadeFlash(part.flash, part.sprite.get());
        // The value -100 marks a part whose wreck is already in place, so the sprite is swapped
        // once. Wrecks stay in the list, and so go on being moved and drawn with the boss.
        for (Part& part : parts)
            if (part.hitPoints < 1 && part.hitPoints != -100)
            {
                // The new sprite knows nothing of the old one's place or rotation, so both are set
                // again.
                part.sprite = levelAMakeAnimatedSprite(wreck, 0.5f, 0.5f);
                place(part.sprite.get(), part.x, part.y);
                gameSetRotation(part.sprite.get(), part.angle * degrees);
                part.hitPoints = -100;
            }
    }

    void hitTurrets()
    {
        hitMountedParts(levelALists.turrets, "Boss_Tourelle_Detruite_A");
    }

    void hitLasers()
    {
        hitMountedParts(levelALists.bossLasers, "Boss_Laser_Detruit_A");
    }

    void hitCannons()
    {
        GameList<LevelABossCannon>& cannons = levelALists.cannons;
        // Launchers are left out here and in the removal below, so they last as long as the boss.
        for (LevelABossCannon& cannon : cannons)
            if (cannon.kind != 2)
                hitPart(cannon, 15.f, 25.f, cannon.hitPoints);
        for (auto it = cannons.begin(); it != cannons.end();)
            it = it->kind != 2 && it->hitPoints <= 0 ? cannons.erase(it) : std::next(it);
    }

    // The shield is a circle of radius 250 cut to a band from 200 left to 76 right of the boss's
    // centre. The generators, at -261 and 153 with a half width of 40, lie outside the band and
    // can be hit.
    bool absorbedByShield(const LevelAPlayerShot& shot)
    {
        const LevelABoss& boss = levelABoss;
        return std::hypot(shot.x - (boss.x - 50.f), shot.y - (boss.y + 9.f)) < 250.f && boss.x - 200.f < shot.x &&
               shot.x < boss.x + 76.f;
    }

    void hitGenerators()
    {
        GameList<LevelAPlayerShot>& shots = levelALists.playerShots;
        GameList<LevelABossGenerator>& generators = levelALists.generators;
        for (LevelABossGenerator& generator : generators)
        {
            for (auto it = shots.begin(); it != shots.end() && generator.hitPoints > 0;)
            {
                // This test sits inside the loop over generators, so the shield holds while at
                // least one of them stands and ends with the last.
                if (absorbedByShield(*it))
                {
                    // An absorbed shot throws debris but must not make a part flash, so the flash
                    // time goes into a throwaway variable.
                    float ignored = 0.f;
                    partHit(ignored, *it);
                    it = shots.erase(it);
                }
                else if (std::fabs(it->x - generator.x) < 40.f && it->y < generator.y + 10.f)
                {
                    partHit(generator.flash, *it);
                    generator.hitPoints -= it->power;
                    if (generator.hitPoints <= 0)
                        scoreFor(*it, 100);
                    it = shots.erase(it);
                }
                else
                    ++it;
            }
            fadeFlash(generator.flash, generator.sprite.get());
        }
        for (auto it = generators.begin(); it != generators.end();)
            it = it->hitPoints <= 0 ? generators.erase(it) : std::next(it);
    }

    void hitHeart()
    {
        LevelABoss& boss = levelABoss;
        const float hx = boss.x - 126.f, hy = boss.y - 67.f;
        GameList<LevelAPlayerShot>& shots = levelALists.playerShots;
        for (auto it = shots.begin(); it != shots.end();)
        {
            if (hx < it->x && it->x < hx + 134.f && it->y < hy + 134.f)
            {
                partHit(boss.heartFlash, *it);
                boss.heartHitPoints -= it->power;
                boss.heartFlash = 0.05f;
                if (boss.heartHitPoints <= 0)
                {
                    // The fight phase ends in this same frame and fadeFlash is not called for the
                    // heart again, so a heart left red would stay red through the explosions.
                    gameSetColor(gameMakeColor(255, 255, 255, 255), boss.heart.get());
                    boss.heartFlash = 0.f;
                    scoreFor(*it, 1000);
                }
                it = shots.erase(it);
            }
            else
                ++it;
        }
        fadeFlash(boss.heartFlash, boss.heart.get());
    }

    // Called for every frame of contact and for each beam or barrage touching the ship: one source
    // takes 100 health a second, two take 200.
    void hurt(LevelAShip& ship)
    {
        ship.health -= 100.f * gameGetFrameTime();
        gameStartShieldWave(ship.player, halfPi);
        gameDecreaseCombo(ship.player, 5);
    }

    void hurtByBeams(LevelAShip& ship)
    {
        if (ship.state != LevelAShipNormal || !levelABossInPlace())
            return;
        for (const LevelABossLaser& laser : levelALists.bossLasers)
        {
            if (laser.hitPoints <= 0 || !laser.beam)
                continue;
            // The beam harms only while its frame covers more than 10000 pixels, so an animation
            // frame of 100 by 100 does nothing yet.
            if (!(laser.beam->getFrameWidth() * laser.beam->getFrameHeight() > 10000))
                continue;
            const float t = std::tan(laser.angle);
            // The distance from the ship to the line through the laser at its angle. At 45 degrees
            // t is 1; a ship 100 to the right and 130 below gives 30 / 1.41, about 21, which is a
            // hit. The line runs both ways, so the test below also requires the ship to be under
            // the laser.
            const float d = std::fabs(t * (laser.x - ship.x) + ship.y - laser.y) / std::sqrt(t * t + 1.f);
            if (static_cast<int>(d) < 25 && laser.y < ship.y)
                hurt(ship);
        }
    }

    void hurtByBarrages(LevelAShip& ship)
    {
        if (ship.state != LevelAShipNormal)
            return;
        for (const LevelABossBarrage& barrage : levelALists.barrages)
            if (std::fabs(ship.x - barrage.x) < 90.f && std::fabs(ship.y - barrage.y) < 32.f)
                hurt(ship);
    }

    void updateDefeat()
    {
        LevelABoss& boss = levelABoss;
        if (levelABossPhase == 2 && boss.heartHitPoints <= 0)
        {
            // The test on phase 2 makes this change happen once. Setting minionWaves to 5 meets
            // the limit in updateMinions, so no more minions are sent.
            levelABossPhase = 3;
            boss.minionWaves = 5;
        }
        if (levelABossPhase == 3)
        {
            // The clock counts three steps a second and the count starts at 1, so the first
            // explosion comes after a third of a second and the 30th after about 10 seconds. That
            // one raises the count to 31 and ends the phase.
            boss.explosionClock += 3.f * gameGetFrameTime();
            // One explosion per frame until the clock's count is caught up, so that a long
            // frame cannot jump over a step.
            if (boss.explosionClock >= static_cast<float>(boss.explosionCount))
            {
                int d = 0, c = 0;
                // Places with x from 631 to 899 and y above 100 are drawn again, which keeps
                // explosions out of the lower middle of the area.
                do
                {
                    d = tools::random() % 1200;
                    c = tools::random() % 230;
                } while (430 < d && d < 700 && c > 100);
                LevelABossExplosion& explosion = levelALists.explosions.pushFront();
                explosion.x = static_cast<float>(d + 200);
                explosion.y = static_cast<float>(c);
                explosion.sprite = levelAMakeAnimatedSprite("Boss_Explosion_A", 0.5f, 0.5f);
                place(explosion.sprite.get(), explosion.x, explosion.y);
                if (levelAAudio.enemyExplosion)
                    gamePlaySound(levelAAudio.enemyExplosion);
                boss.explosionCount += 1;
            }
            if (boss.explosionCount > 30)
            {
                gameSetLevelUnlocked(1, 1);
                levelABossPhase = 4;
            }
        }
    }
}

bool levelABossInPlace()
{
    // The tolerance of 10 either side, x between 816 and 836, covers the small overshoot that
    // moveBoss corrects, so attacks do not stutter as the boss stops.
    return levelABoss.x + 10.f > parkX && levelABoss.x - 10.f < parkX;
}

void levelAClearBossLists()
{
    LevelALists& lists = levelALists;
    lists.turrets.clear();
    lists.bossLasers.clear();
    lists.grenades.clear();
    lists.cannons.clear();
    lists.barrages.clear();
    lists.generators.clear();
    // Enemies leave one by one through levelARemoveEnemy, which returns the next position, instead
    // of by a plain clear. This takes every enemy in the list, not just the minions.
    for (auto it = lists.enemies.begin(); it != lists.enemies.end();)
        it = levelARemoveEnemy(it);
    lists.explosions.clear();
}

// Puts the boss off to the left with all its parts. The lists are emptied first, so a second call
// does not double the parts, and the position is set before the add calls, which place parts
// relative to it.
void levelAResetBoss()
{
    levelAClearBossLists();
    LevelABoss& boss = levelABoss;
    boss.x = -1156.f;
    boss.y = 0.f;
    boss.stepX = boss.stepY = 0.f;
    levelABossPhase = 0;
    // The heart's points are fixed, while those of turrets, lasers, generators and ordinary
    // cannons grow with the difficulty factor.
    boss.heartHitPoints = 300;
    boss.heartFlash = 0.f;
    boss.doorOpen = false;
    // Starting at 8 of the 10 seconds, the first wave begins about 2 seconds after the door opens.
    boss.minionWaveTimer = 8.f;
    boss.minionTimerA = 0.f;
    boss.minionTimerB = 0.25f;
    boss.minionCount = boss.minionWaves = 0;
    boss.introClock = 0.f;
    boss.explosionClock = 0.f;
    boss.explosionCount = 1;
    boss.body = levelAMakeAnimatedSprite("EnemyBoss_A", 0.5f, 0.5f);
    boss.shield = levelAMakeImageSprite("A_Boss_Bouclier_A", 0.f, 0.f);
    boss.door = levelAMakeImageSprite("A_Boss_Porte_A", 0.5f, 0.5f);
    boss.heart = levelAMakeAnimatedSprite("Boss_Coeur_A", 0.f, 0.f);
    boss.arrow = levelAMakeAnimatedSprite("Fleche_A", 0.f, 0.f);

    addTurret(-427.f, 210.f, 0);
    addTurret(312.f, 135.f, 1);
    addLaser(-581.f, 289.f, pi, 0.3f);
    addLaser(484.f, 212.f, 0.f, -0.3f);
    const int cannonPoints = scaled(50.f);
    const float late = 1.5f / factor();
    addCannon(-437.f, 274.f, cannonPoints, 1, 0.f);
    addCannon(-385.f, 270.f, cannonPoints, 0, late);
    addCannon(-330.f, 263.f, cannonPoints, 1, 0.f);
    addCannon(225.f, 237.f, cannonPoints, 1, late);
    addCannon(285.f, 232.f, cannonPoints, 0, 0.f);
    addCannon(346.f, 223.f, cannonPoints, 1, late);
    const float launcherX[6] = {-572.f, -484.f, -416.f, -346.f, 228.f, 385.f};
    // The clocks are the multiples of 1.5 from 0 to 7.5 in mixed order, so grenades come from
    // changing places 1.5 seconds apart. The first leaves 2.5 seconds after the door opens.
    const float launcherClock[6] = {6.f, 0.f, 3.f, 7.5f, 4.5f, 1.5f};
    for (int i = 0; i < 6; ++i)
        addCannon(launcherX[i], 0.f, 100, 2, launcherClock[i]);
    addGenerator(-261.f, 229.f, "A_Shield_1_A", "A_Boss_Barre_De_Vie_1_A");
    addGenerator(153.f, 215.f, "A_Shield_2_A", "A_Boss_Barre_De_Vie_2_A");
}

// The order matters: the phase is settled first, then the boss's step, which the parts add to
// their own positions before anything is tested for hits. updateDefeat comes last, so it sees the
// heart's damage from this frame.
void levelAStepBoss()
{
    updateIntro();
    moveBoss();
    updateTurrets();
    updateLasers();
    updateCannons();
    updateBarrages();
    updateGenerators();
    updateMinions();
    if (fighting())
    {
        hitTurrets();
        hitLasers();
        hitCannons();
        // The shield must take its shots before hitHeart looks at the list. The other way round,
        // shots above the heart's lower edge would reach it while the generators still stand.
        hitGenerators();
        hitHeart();
        hurtByBeams(levelAShip1);
        hurtByBarrages(levelAShip1);
        if (levelATwoPlayers())
        {
            hurtByBeams(levelAShip2);
            hurtByBarrages(levelAShip2);
        }
    }
    updateGrenades();
    updateDefeat();
}

void levelADrawBossBack()
{
    const LevelABoss& boss = levelABoss;
    // Ordinary cannons are painted before the body and so partly lie under it, while the launchers
    // come after the body and the heart.
    for (LevelABossCannon& cannon : levelALists.cannons)
        if (cannon.kind != 2)
            draw(cannon.sprite.get(), cannon.x, cannon.y);
    draw(boss.door.get(), boss.x - 62.f, boss.y + 120.f);
    draw(boss.body.get(), boss.x, boss.y);
    draw(boss.heart.get(), boss.x - 126.f, boss.y - 67.f);
    for (LevelABossCannon& cannon : levelALists.cannons)
        if (cannon.kind == 2)
            draw(cannon.sprite.get(), cannon.x, cannon.y);
    for (LevelABossGenerator& generator : levelALists.generators)
    {
        // The shield is painted once per generator, so it looks denser with two and disappears
        // with the last.
        draw(boss.shield.get(), boss.x - 197.f, boss.y + 84.f);
        if (generator.sprite)
            gameDraw(generator.sprite.get());
        if (generator.gauge)
            gameDraw(generator.gauge.get());
    }
    // The list still holds destroyed turrets, so this loop paints their wrecks too, at the angle
    // they had when they fell.
    for (LevelABossTurret& turret : levelALists.turrets)
    {
        gameSetRotation(turret.sprite.get(), turret.angle * degrees);
        draw(turret.sprite.get(), turret.x, turret.y);
    }
    for (LevelABossLaser& laser : levelALists.bossLasers)
    {
        gameSetRotation(laser.sprite.get(), laser.angle * degrees);
        draw(laser.sprite.get(), laser.x, laser.y);
    }
}

void levelADrawBossFront()
{
    const LevelABoss& boss = levelABoss;
    // Barrages, beams, grenades and explosions are drawn where the step functions last placed
    // their sprites, so no position is set here.
    for (LevelABossBarrage& barrage : levelALists.barrages)
        if (barrage.sprite)
            gameDraw(barrage.sprite.get());
    for (LevelABossLaser& laser : levelALists.bossLasers)
        if (laser.hitPoints > 0 && laser.beam)
            gameDraw(laser.beam.get());
    if (levelABossPhase == 1)
    {
        // During the radio text two arrows appear near the generators that the message asks the
        // player to destroy.
        draw(boss.arrow.get(), boss.x - 280.f, boss.y + 250.f);
        draw(boss.arrow.get(), boss.x + 130.f, boss.y + 250.f);
    }
    for (LevelABossGrenade& grenade : levelALists.grenades)
        if (grenade.sprite)
            gameDraw(grenade.sprite.get());
    for (LevelABossExplosion& explosion : levelALists.explosions)
        if (explosion.sprite)
            gameDraw(explosion.sprite.get());
}
