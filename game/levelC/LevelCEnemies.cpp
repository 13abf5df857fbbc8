/*
 * Creates, moves, fires, draws and removes the enemy craft held in levelCEnemies. levelCNewEnemy
 * fills a record by kind; levelCUpdateEnemies then refreshes the ground position of the screen
 * corner, moves the craft against it, lets them fire and erases the finished ones. Hit points
 * carry the life cycle between update and drawing: above 0 a craft flies and fires, at 0
 * drawExplosion counts its explosion down, and at -1 the next update erases it. Explosions
 * therefore advance with levelCDrawEnemies, not with the update.
 */
#include "game/levelC/LevelCEnemies.h"

#include <cmath>

#include "Graphics/Sprite.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCHud.h"
#include "game/levelC/LevelCResources.h"
#include "game/levelC/LevelCShots.h"
#include "game/levelC/LevelCWaves.h"
#include "utils/Random.h"

// Under the level's projection this corner works out at x of about -112, which stays put, and y of
// about scroll - 12. While the level scrolls, y gains 8 a frame, so a craft adding 5 to its own y
// still comes 3 nearer the corner.
float levelCBaseX = 0.f;
float levelCBaseY = 0.f;
float levelCEnemyClock = 0.f;
float levelCSpawnCounter = 0.f;

namespace
{
    /// The look and the volley of a fire type.
    struct FireLook
    {
        int fireType;
        const char* animation;
        int hitImage;
        const char* explosion;
    };

    // The hit images of the ordinary craft are found by offset, so the four images from
    // LevelCImageEnemyHit on must stay consecutive and in this order.
    const FireLook fireLooks[] = {
        {0, "NPC1-Anim", LevelCImageEnemyHit, "ExplosionNPC1"},
        {1, "NPC2-Anim", LevelCImageEnemyHit + 1, "ExplosionNPC2"},
        {2, "NPC3-Anim", LevelCImageEnemyHit + 2, "ExplosionNPC3"},
        {5, "MiniBoss-Anim", LevelCImageMiniBossHit, "ExplosionMini_Boss"},
        {7, "NPC4-Anim", LevelCImageEnemyHit + 3, "ExplosionNPC4"},
    };

    const FireLook& lookOf(int fireType)
    {
        for (const FireLook& look : fireLooks)
            if (look.fireType == fireType)
                return look;
        // A fire type without an entry takes the first look, so callers always get a valid
        // reference.
        return fireLooks[0];
    }

    // The mini boss starts with 75 hit points, so its swarm comes after 15 points of damage.
    const int swarmTrigger = 60;

    /// Hit points by difficulty 0, 1 and 2.
    int byDifficulty(int easy, int normal, int hard)
    {
        const int difficulty = gameGetDifficulty();
        return difficulty == 0 ? easy : difficulty == 2 ? hard : normal;
    }

    /// One of three values by spawn column -1, 0 and 1.
    float byColumn(int column, float left, float middle, float right)
    {
        return column < 0 ? left : column > 0 ? right : middle;
    }

    // Overwrites the defaults that levelCNewEnemy has just set, so it must run after them; a kind
    // without a case keeps them all. Kinds 0 and 12 get no x here because their first move
    // computes it from the circle.
    void setUpKind(LevelCEnemy& e, int kind)
    {
        const float bx = levelCBaseX;
        const float by = levelCBaseY;
        // A reference, so what one spawn adds or subtracts staggers the next one, even when that
        // is of another kind.
        float& s = levelCSpawnCounter;
        const int column = e.column;
        switch (kind)
        {
        case 0:
            e.fireType = 1;
            e.hitPoints = byDifficulty(2, 3, 3);
            e.fireDelay = 120;
            e.firePeriod = 300;
            e.phase = s;
            e.centreX = byColumn(column, 950.f, 800.f, 445.f);
            e.centreY = by + byColumn(column, 1100.f, 1100.f, 730.f);
            break;
        case 4:
            e.hitPoints = byDifficulty(2, 4, 4);
            e.fireDelay = 300;
            e.firePeriod = 300;
            e.x = bx + byColumn(column, 400.f, 700.f, 1000.f);
            e.y = by + 900.f;
            e.state = 0;
            e.speedFactor = 1.f;
            break;
        case 5:
        case 6:
            e.hitPoints = 1;
            e.fireDelay = 300;
            e.firePeriod = kind == 5 ? 200 : 400;
            e.x = bx + 900.f + byColumn(column, -185.f, 0.f, 185.f);
            e.y = by + 900.f;
            e.accel = -1.5f;
            // Here state is a sideways direction, -1, 0 or 1, drawn once; move multiplies it by
            // the drift speed.
            if (kind == 6)
                e.state = static_cast<signed char>(levelCRandRange(-1, 1));
            break;
        case 7:
            e.hitPoints = byDifficulty(3, 4, 5);
            e.fireDelay = 200;
            e.firePeriod = 200;
            e.x = bx + byColumn(column, 530.f, 530.f, 1270.f);
            // Successive craft of the middle column line up behind each other with shrinking arcs.
            // From a counter of 0 the first starts at y + 900 with radius 350, the second, at -20,
            // at y + 1100 with radius 310.
            e.y = by + 900.f - (column == 0 ? 10.f * s : 0.f);
            e.state = 0;
            e.t = -9.4f;
            e.radius = 2.f * s + 350.f;
            s -= 20.f;
            break;
        case 8:
        case 9:
            e.fireType = 2;
            e.hitPoints = byDifficulty(2, 3, 4);
            e.fireDelay = 300;
            e.firePeriod = 200;
            e.x = bx + (kind == 8 ? byColumn(column, 530.f, 715.f, 900.f) : byColumn(column, 900.f, 1085.f, 1270.f));
            e.y = by + 900.f;
            e.state = 0;
            break;
        case 12:
            e.fireType = 7;
            e.hitPoints = byDifficulty(2, 3, 4);
            // At a difficulty factor of 1 the first volley is at least 12500 frames away, while
            // the drift of 3 a frame in move takes the craft out of range within about 790.
            e.fireDelay = 25000;
            e.firePeriod = 25000;
            e.phase = 0.f;
            e.accel = 0.01f;
            e.t = s + 1.5f;
            s += 1.f;
            break;
        case 13:
            e.fireType = 2;
            e.hitPoints = byDifficulty(3, 4, 5);
            e.fireDelay = 300;
            e.firePeriod = 150;
            e.x = bx + byColumn(column, 715.f, 920.f, 1198.f);
            e.y = by + byColumn(column, 900.f, 1020.f, 900.f);
            break;
        case LevelCMiniBossKind:
            e.fireType = LevelCMiniBossFireType;
            e.hitPoints = 75;
            e.fireDelay = 300;
            e.firePeriod = 75;
            e.x = 715.f;
            e.y = by + 900.f;
            e.state = 0;
            e.speedFactor = 1.f;
            break;
        case 15:
            e.fireType = 1;
            e.hitPoints = column == 0 ? byDifficulty(1, 2, 2) : byDifficulty(2, 4, 4);
            e.fireDelay = 100;
            e.firePeriod = 150;
            // Kind 7 leaves the shared counter negative, which would shift this row to the left.
            // From 0 the offsets run 0, 120 and so on to 600, then wrap: six places across.
            if (s <= -1.f)
                s = 0.f;
            e.x = bx + 550.f + s;
            e.y = by + 900.f;
            s += 120.f;
            if (s >= 720.f)
                s = 0.f;
            break;
        case 16:
            e.fireType = 1;
            e.hitPoints = byDifficulty(3, 4, 5);
            e.fireDelay = 150;
            e.firePeriod = 500;
            e.x = bx + 480.f;
            e.y = by + 900.f + s;
            e.centreX = 730.f;
            e.centreY = by + 360.f;
            e.phase = 0.f;
            e.state = 0;
            // Spaces the swarm out along y. From 0 the counter wraps after 10 craft (10 x 420 =
            // 4200) or, on the other difficulties, after 19 (19 x 221 = 4199). These are the swarm
            // sizes in moveMiniBoss, so change them together.
            if (gameGetDifficulty() == 0)
            {
                s += 420.f;
                if (s >= 4190.f)
                    s = 0.f;
            }
            else
            {
                s += 221.f;
                if (s >= 4170.f)
                    s = 0.f;
            }
            break;
        default:
            break;
        }
    }

    // Sweeps between two x limits chosen by column: 400 to 750 for -1, 400 to 1100 for 0, 750 to
    // 1100 for 1. The frame that reaches a limit only turns the craft round.
    void patrol(LevelCEnemy& e)
    {
        const float lower = e.column > 0 ? 750.f : 400.f;
        const float upper = e.column < 0 ? 750.f : 1100.f;
        if (e.state == 0)
        {
            if (e.x > lower)
                e.x -= 5.f;
            else
                e.state = 1;
        }
        else
        {
            if (e.x < upper)
                e.x += 5.f;
            else
                e.state = 0;
        }
        e.y += 4.f * e.speedFactor;
    }

    /// Kinds 8 and 9: down to a line, sideways to their lane, then down again.
    void dropIntoLane(LevelCEnemy& e, float line, float lane, float step)
    {
        if (e.state == 0)
        {
            if (e.y > levelCBaseY + line)
                e.y += 5.f;
            else
                e.state = 1;
        }
        else if (e.state == 1)
        {
            // The sign of step tells on which side the lane lies: kind 8 comes from the left with
            // 3, kind 9 from the right with -3.
            if (step > 0.f ? e.x < lane : e.x > lane)
                e.x += step;
            else
                e.state = 2;
            e.y += 6.f;
        }
        else
        {
            e.y += 5.f;
        }
    }

    /// Kind 7: two arcs, then away.
    void arc(LevelCEnemy& e, float dt)
    {
        const float low = levelCBaseY - 10.f;
        if (e.state == 0)
        {
            if (e.y > levelCBaseY)
                e.y -= 6.f;
            else
                e.state = 1;
            return;
        }
        if (e.state == 1)
        {
            if (e.y > low)
                e.y -= 0.05f;
            else
            {
                e.phase = 0.f;
                e.state = 2;
                if (e.column == 1)
                    e.radius = -e.radius;
            }
            return;
        }
        if (e.state == 4)
        {
            // 10 a frame outruns the scroll of 8, so the craft draws away ahead of the camera.
            e.y += 10.f;
            return;
        }
        e.t += dt;
        const bool first = e.state == 2;
        float k;
        if (e.column == 1)
        {
            // The outer columns use a fixed radius of 350, so only column 0 keeps the one from its
            // spawn. The second k lies one radius from the first, which joins the arcs: for column
            // 1, k is 1082 and then 732, and x runs from 1257 to 907 and on to 557.
            e.radius = -350.f;
            k = first ? 370.f - 2.f * e.radius + 12.f : 370.f - e.radius + 12.f;
        }
        else
        {
            if (e.column == -1)
                e.radius = 350.f;
            k = first ? e.radius + 370.f + (100.f - e.radius) * 0.44f
                      : 2.f * e.radius + (100.f - e.radius) * 0.44f + 370.f;
        }
        e.x = std::fabs(std::cos(e.t) * e.radius / 2.f + k);
        e.y = low - std::fabs(std::sin(e.t) * e.radius / 2.f);
        // From -9.4 to about -6.25 is half a turn, so the cosine goes from -1 to 1 and x crosses
        // the arc once. Setting t back starts the second arc at the same end.
        if (first && e.t > -6.25f)
        {
            e.t = -9.4f;
            e.state = 3;
        }
        else if (!first && e.t > -6.3f)
        {
            e.t = -9.4f;
            e.state = 4;
        }
    }

    // Flies in until it is 300 from the corner, then sweeps between x 450 and 1025 by swapping
    // states 1 and 2. Once sweeping, its 8 a frame matches the scroll and holds it at the same
    // height on the screen.
    void moveMiniBoss(LevelCEnemy& e)
    {
        if (e.state == 0)
        {
            if (e.y > levelCBaseY + 300.f)
                e.y -= 1.8f * e.speedFactor;
            else
                e.state = 1;
        }
        else if (e.state == 1)
        {
            if (e.x > 450.f)
                e.x -= 4.f;
            else
                e.state = 2;
        }
        else if (e.state == 2)
        {
            if (e.x < 1025.f)
                e.x += 4.f;
            else
                e.state = 1;
        }
        if (e.state == 1 || e.state == 2)
            e.y += 8.f * e.speedFactor;
        if (e.hitPoints == swarmTrigger)
        {
            const int swarm = gameGetDifficulty() == 0 ? 10 : 19;
            for (int k = 0; k < swarm; ++k)
                levelCSpawnEnemy(16, 0);
            // Taking one point off makes the test above fail from the next frame on, so the swarm
            // is launched once.
            e.hitPoints -= 1;
        }
        // Runs while the mini boss explodes. A paused layer shows that the layers still have to
        // come back; once they play, the test fails and the switch is not repeated.
        if (e.hitPoints == 0 && levelCTrackIsPaused(LevelCTrackLayer1 + 1))
        {
            levelCStopTrack(LevelCTrackMiniBossLoop);
            levelCStopTrack(LevelCTrackMiniBossLaunch);
            for (int track = 0; track < 5; ++track)
                levelCPlayTrack(track);
            levelCMusicMode = 0;
        }
    }

    void move(LevelCEnemy& e, float dt)
    {
        switch (e.kind)
        {
        case 0:
        {
            e.centreY += 5.f;
            // The clock is common to all craft of this kind, so those spawned with different
            // phases keep their spacing on the circle.
            const float angle = levelCEnemyClock + e.phase;
            e.x = e.centreX + 125.f * std::cos(angle);
            e.y = e.centreY - 125.f * std::sin(angle);
            break;
        }
        case 4:
            patrol(e);
            break;
        case 5:
            e.column = 0;
            e.y += e.accel;
            // The speed grows by 1.5 percent a frame, from 1.5 to about 14 in some 150 frames, and
            // then holds.
            if (e.accel > -14.f)
                e.accel *= 1.015f;
            break;
        case 6:
            e.x += e.state * (e.column == -1 ? 0.85f : 0.8f);
            e.y += e.accel;
            if (e.accel > -10.f)
                e.accel *= 1.01f;
            break;
        case 7:
            arc(e, dt);
            break;
        case 8:
            dropIntoLane(e, 170.f, byColumn(e.column, 530.f, 715.f, 921.f), 3.f);
            break;
        case 9:
            dropIntoLane(e, 150.f, byColumn(e.column, 715.f, 900.f, 1033.f), -3.f);
            break;
        case 12:
            e.t += dt;
            e.x = std::cos(e.t + e.phase) * 175.f / 1.8f + byColumn(e.column, 615.f, 800.f, 985.f);
            e.y = (levelCBaseY + 1030.f) - (std::sin(e.t + e.phase) * 175.f / 1.3f + e.accel);
            // For this kind accel is not a speed but the distance already drifted towards the
            // corner.
            e.accel += 3.f;
            break;
        case 13:
            e.y += 5.f;
            break;
        case LevelCMiniBossKind:
            moveMiniBoss(e);
            break;
        case 15:
            e.y += e.column == 0 ? 4.f : 5.f;
            break;
        case 16:
            if (e.state == 0)
            {
                if (e.y > levelCBaseY + 210.f)
                {
                    e.y -= 5.f;
                    // The angle at which the circle passes close to the entry path: x = 730 + 400
                    // cos 2.61 is about 385, near the spawn x of about 368, and y is about 191
                    // from the corner, near the 210 where the circling starts.
                    e.t = 2.61f;
                }
                else
                {
                    e.phase = 0.f;
                    e.state = 1;
                }
            }
            if (e.state == 1)
            {
                e.t += dt;
                e.x = e.centreX + 400.f * std::cos(e.t + e.phase);
                e.y = e.centreY - 400.f / 1.2f * std::sin(e.t + e.phase);
            }
            // Runs in both states, so the centre keeps pace with the scroll while the craft is
            // still flying in.
            e.centreY += 8.f;
            break;
        default:
            e.y -= 1.f;
            break;
        }
    }

    void fireVolley(const LevelCEnemy& e)
    {
        switch (e.fireType)
        {
        case 0:
            levelCNewEnemyShot(e, 0);
            break;
        case 1:
            levelCNewEnemyShot(e, 1);
            break;
        case 2:
            levelCNewEnemyShot(e, 2);
            levelCNewEnemyShot(e, 3);
            levelCNewEnemyShot(e, 4);
            break;
        case LevelCMiniBossFireType:
            levelCNewEnemyShot(e, 5);
            levelCNewEnemyShot(e, 6);
            levelCNewEnemyShot(e, 5);
            break;
        case 7:
            levelCNewEnemyShot(e, 7);
            break;
        default:
            break;
        }
    }

    /// An exploding enemy: a fresh explosion sprite for its first frames, then the explosion
    /// drawn for about 50 frames, then it goes.
    void drawExplosion(LevelCEnemy& e, float x, float y)
    {
        // From flash 0, the sprite is remade at 0 and -1 and drawn from -2 to -50; the 51st call
        // then sets the hit points to -1. The old sprite is deleted before its pointer is
        // overwritten, or it would leak.
        if (e.flash >= -1)
        {
            gameDeleteObject(e.sprite);
            e.sprite = levelCCreateCentredAnimSprite(lookOf(e.fireType).explosion);
            gameSetPosition(e.sprite, x, y);
            if (e.fireType == LevelCMiniBossFireType)
                levelCMiniBossActive = 0;
        }
        else
        {
            levelCDrawAt(e.sprite, x, y);
        }
        e.flash = static_cast<signed char>(e.flash - 1);
        if (e.flash < -50)
            e.hitPoints = -1;
    }
}

LevelCEnemy::~LevelCEnemy()
{
    gameDeleteObject(sprite);
}

// Both ends are included: for -1 and 1 the remainder is taken by 3. b must not be below a, since b
// = a - 1 would divide by zero.
int levelCRandRange(int a, int b)
{
    return a + tools::random() % (b - a + 1);
}

void levelCNewEnemy(LevelCEnemy& e, int kind, int column)
{
    e.column = column;
    e.flash = 0;
    e.hitPoints = 8;
    e.fireDelay = 300;
    e.fireType = 0;
    e.firePeriod = 200;
    e.y = 900.f;
    setUpKind(e, kind);
    gameDeleteObject(e.sprite);
    // Must follow setUpKind, which decides the fire type that selects the animation.
    e.sprite = levelCCreateCentredAnimSprite(lookOf(e.fireType).animation);
    const float factor = gameGetDifficultyFactor();
    e.firePeriod = static_cast<std::int32_t>(e.firePeriod / factor);
    // The random first delay keeps craft spawned together from firing together. A delay of 300 at
    // factor 1.5 gives 100 to 200 frames.
    e.fireDelay = levelCRandRange(static_cast<int>((e.fireDelay / 2) / factor), static_cast<int>(e.fireDelay / factor));
    e.kind = static_cast<unsigned char>(kind);
}

void levelCUpdateEnemies()
{
    // Has to come first, because the moves and the range test below measure from this corner.
    levelCUnproject(static_cast<float>(levelCCamera.x), static_cast<float>(levelCCamera.y), levelCBaseX, levelCBaseY);
    const float dt = gameGetFrameTime();
    levelCEnemyClock += dt;
    for (LevelCEnemy& e : levelCEnemies)
    {
        --e.fireDelay;
        // Only positive values, the hit flash, count down here; negative ones belong to
        // drawExplosion.
        if (e.flash > 0)
            e.flash = static_cast<signed char>(e.flash - 1);
        move(e, dt);
        if (e.fireDelay < 1 && e.hitPoints > 0)
        {
            fireVolley(e);
            e.fireDelay = levelCRandRange(e.firePeriod / 2, e.firePeriod);
        }
        const float ahead = e.y - levelCBaseY;
        // The limit ahead is wide enough for the swarm, whose last craft starts as far as 4878
        // from the corner.
        if (ahead < -1200.f || ahead > 5800.f)
            e.hitPoints = -1;
    }
    // Erasing waits until the loop above has ended. LevelCEnemy can be neither copied nor moved,
    // so the container must erase without shifting its elements, as a linked list does.
    for (auto it = levelCEnemies.begin(); it != levelCEnemies.end();)
        it = it->hitPoints <= -1 ? levelCEnemies.erase(it) : std::next(it);
}

void levelCDrawEnemies()
{
    for (LevelCEnemy& e : levelCEnemies)
    {
        const float x = static_cast<float>(e.screenX - levelCCamera.x);
        const float y = static_cast<float>(e.screenY - levelCCamera.y);
        // The hit image stands in for the animation while flash is positive. Craft at -1 match no
        // branch and are not drawn.
        if (e.hitPoints > 0 && e.flash < 1)
            levelCDrawAt(e.sprite, x, y);
        else if (e.hitPoints > 0)
            levelCDrawAt(levelCImageSprites[lookOf(e.fireType).hitImage], x, y);
        else if (e.hitPoints == 0)
            drawExplosion(e, x, y);
    }
}
