#include "game/levelC/LevelCShips.h"

#include <cmath>
#include <new>

#include "Graphics/Sprite.h"
#include "game/GameControls.h"
#include "game/GameEffects.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCHud.h"
#include "game/levelC/LevelCResources.h"
#include "game/levelC/LevelCShots.h"

LevelCShip* levelCShips[2] = {};
int levelCFireSoundTimer = 10;
int levelCFireSoundCount = 0;

namespace
{
    const int escapeKey = 36;
    const float shipSpeed = 10.f;
    const float scrollDrift = 8.f;
    const int shotPeriod = 7;
    const int fireSoundPeriod = 3;
    const int reappearHealth = 126;
    const int invulnerableFrames = 60;
    const int shieldAngle = 30;
    const float rammingReach = 70.f;
    const int rammingDamage = 20;
    const int comboLoss = 5;
    const float pushDistance = 130.f;
    const float pushStep = 25.f;
    const float edgeRadius = 60.f;
    const float respawnReach = 120.f;
    const float partnerGap = 130.f;
    const double pi = 3.14159;

    bool held(GameControls* controls, int control)
    {
        return gameGetControlCodeState(controls, control) == GameInputHeld;
    }

    int stateOf(GameControls* controls, int control)
    {
        return gameGetControlCodeState(controls, control);
    }

    void project(LevelCShip& ship)
    {
        levelCProject(ship.x, ship.y, ship.screenX, ship.screenY);
    }

    /// Which of the screen's edges the ship touches, by its screen position.
    struct ShipEdges
    {
        bool left, right, top, bottom;
    };

    ShipEdges edgesOf(const LevelCShip& ship, float halfW, float halfH)
    {
        const double sx = ship.screenX - levelCCamera.x;
        const double sy = ship.screenY - levelCCamera.y;
        return {sx < halfW, sx > 1600.0 - halfW, sy < halfH, sy > 900.0 - halfH};
    }

    void readShipControls(LevelCShip& ship, float halfW, float halfH)
    {
        GameControls* controls = ship.controls;
        gameUpdateControls(controls);
        const ShipEdges at = edgesOf(ship, halfW, halfH);
        if (held(controls, GameControlLeft) && !at.left && !at.top && 300 - levelCFieldLeft <= ship.x)
            ship.flags |= LevelCShipMoveLeft;
        else if (held(controls, GameControlRight) && !at.right && !at.bottom && levelCFieldRight + 1060 >= ship.x)
            ship.flags |= LevelCShipMoveRight;

        // A pad's vertical axis reads the other way round.
        const bool upIsAxis = gameGetControlKind(gameGetControlCode(controls, GameControlUp)) == GameControlKindPadAxis;
        if (held(controls, GameControlUp))
        {
            if (upIsAxis && !at.left && !at.bottom)
                ship.flags |= LevelCShipMoveDown;
            else if (!upIsAxis && !at.right && !at.top)
                ship.flags |= LevelCShipMoveUp;
        }
        const bool downIsAxis =
            gameGetControlKind(gameGetControlCode(controls, GameControlDown)) == GameControlKindPadAxis;
        if (held(controls, GameControlDown))
        {
            if (downIsAxis && !at.right && !at.top)
                ship.flags |= LevelCShipMoveUp;
            else if (!downIsAxis && !at.left && !at.bottom)
                ship.flags |= LevelCShipMoveDown;
        }

        const int fire = stateOf(controls, GameControlFire);
        if (fire == GameInputPressed || fire == GameInputHeld)
        {
            ship.flags |= LevelCShipFireRequest;
            if (levelCFireSoundTimer < 0)
            {
                ++levelCFireSoundCount;
                levelCPlaySound(levelCSounds[levelCFireSoundCount % 2 ? LevelCSoundFire1 : LevelCSoundFire2]);
                levelCFireSoundTimer = fireSoundPeriod;
            }
        }
        if (stateOf(controls, GameControlBomb) == GameInputPressed)
            ship.flags |= LevelCShipBombRequest;
        if (stateOf(controls, GameControlPause) == GameInputPressed)
            levelCState = LevelCStatePauseIn;
    }

    /// A destroyed ship is rebuilt by 2 every other frame; whole again at 150, it costs a life.
    void rebuildShip(int index, LevelCShip& ship)
    {
        if (ship.rebuildDelay > 0 || gameGetLives(index + 1) < 0)
        {
            ship.rebuildDelay = static_cast<std::int16_t>(std::trunc(ship.rebuildDelay - levelCFrameFactor));
        }
        else
        {
            ship.rebuildDelay = 1;
            ship.health += 2;
        }
        if (ship.health == reappearHealth && !(ship.flags & LevelCShipReappearing))
            ship.flags |= LevelCShipReappearing;
        if (ship.health != LevelCShipFullHealth)
            return;
        ship.flags &= static_cast<std::uint16_t>(~(LevelCShipReappearing | LevelCShipDestroyed));
        gameLoseLife(index + 1);
        ship.flags |= LevelCShipInvulnerable;
        ship.invulnerableTime = invulnerableFrames;
        levelCRenewAnimSprite(LevelCAnimShipExplosion + index, index ? "_C_ExplosionVaisseauJ2" : "_C_ExplosionVaisseauJ1");
        levelCRenewAnimSprite(LevelCAnimShipAppearing + index, index ? "_C_ApparitionJ2" : "_C_ApparitionJ1");
        levelCPlaceRespawnedShip(index);
    }

    void countInvulnerability(LevelCShip& ship)
    {
        if (ship.invulnerableTime >= 0)
        {
            --ship.invulnerableTime;
            if (ship.invulnerableTime < 0 && (ship.flags & LevelCShipInvulnerable))
            {
                ship.flags &= static_cast<std::uint16_t>(~LevelCShipInvulnerable);
                ship.invulnerableTime = 0;
            }
        }
        ship.rebuildDelay = 0;
    }

    void steer(LevelCShip& ship)
    {
        const bool whole = !(ship.flags & LevelCShipDestroyed);
        const float moveX = ship.controls ? ship.controls->moveX : 0.f;
        const float moveY = ship.controls ? ship.controls->moveY : 0.f;
        if (whole && (ship.flags & LevelCShipMoveLeft))
        {
            ship.vx = levelCFrameFactor * shipSpeed * moveX;
            ship.flags &= static_cast<std::uint16_t>(~LevelCShipMoveLeft);
            ship.flags |= LevelCShipShowLeft;
        }
        else if (whole && (ship.flags & LevelCShipMoveRight))
        {
            ship.vx = levelCFrameFactor * shipSpeed * moveX;
            ship.flags &= static_cast<std::uint16_t>(~LevelCShipMoveRight);
            ship.flags |= LevelCShipShowRight;
        }
        if (whole && (ship.flags & LevelCShipMoveUp))
        {
            ship.vy = levelCFrameFactor * shipSpeed * moveY + scrollDrift;
            ship.flags &= static_cast<std::uint16_t>(~LevelCShipMoveUp);
            ship.flags |= LevelCShipShowForward;
        }
        else if (whole && (ship.flags & LevelCShipMoveDown))
        {
            ship.vy = levelCFrameFactor * shipSpeed * moveY;
            ship.flags &= static_cast<std::uint16_t>(~LevelCShipMoveDown);
            ship.flags |= LevelCShipShowBackward;
        }
        else
        {
            ship.vy = scrollDrift;
            ship.flags |= LevelCShipShowNeutral;
        }
    }

    void fireAndBomb(int index, LevelCShip& ship)
    {
        const bool whole = !(ship.flags & LevelCShipDestroyed);
        if (whole && (ship.flags & LevelCShipFireRequest))
        {
            if (ship.shotCooldown == shotPeriod)
            {
                levelCNewPlayerShot(index);
                ship.shotCooldown = 0;
            }
            ship.flags &= static_cast<std::uint16_t>(~LevelCShipFireRequest);
        }
        if (ship.flags & LevelCShipBombRequest)
        {
            if (whole)
                gameTriggerBomb(index + 1, static_cast<float>(ship.screenX - levelCCamera.x),
                                static_cast<float>(ship.screenY - levelCCamera.y));
            ship.flags &= static_cast<std::uint16_t>(~LevelCShipBombRequest);
        }
    }

    double nextX(const LevelCShip& ship)
    {
        return ship.x + ship.vx;
    }

    double nextY(const LevelCShip& ship)
    {
        return ship.y + ship.vy;
    }

    void ramEnemies()
    {
        const float reach2 = rammingReach * rammingReach;
        for (LevelCEnemy& enemy : levelCEnemies)
        {
            for (int j = 0; j < 2 && enemy.hitPoints >= 1; ++j)
            {
                if (!levelCShipIsWhole(j))
                    continue;
                LevelCShip& ship = *levelCShips[j];
                const double dx = enemy.x - nextX(ship);
                const double dy = enemy.y - nextY(ship);
                if (dx * dx + dy * dy >= reach2)
                    continue;
                if (!(ship.flags & LevelCShipInvulnerable))
                {
                    gameDecreaseCombo(j + 1, comboLoss);
                    if (enemy.fireType == LevelCMiniBossFireType)
                        ship.health = 0;
                    else
                    {
                        ship.health -= rammingDamage;
                        levelCPlayEnemyExplosion();
                    }
                }
                if (ship.health > 0)
                    gameStartShieldWave(j + 1, shieldAngle);
                else
                {
                    levelCDestroyShip(&ship);
                    levelCPlaySound(levelCExplosionSounds[LevelCSoundPlayerExplosion]);
                }
                if (enemy.fireType != LevelCMiniBossFireType)
                    enemy.hitPoints = 0;
            }
        }
    }

    /// A ship whose circle reaches a screen edge stops there; the field's sides push it back.
    void keepOnScreen(LevelCShip& ship)
    {
        const LevelCCamera& camera = levelCCamera;
        const float cornersX[4] = {static_cast<float>(camera.x), static_cast<float>(camera.x + 1600.0),
                                   static_cast<float>(camera.x + 1600.0), static_cast<float>(camera.x)};
        const float cornersY[4] = {static_cast<float>(camera.y), static_cast<float>(camera.y),
                                   static_cast<float>(camera.y + 900.0), static_cast<float>(camera.y + 900.0)};
        float groundX[4], groundY[4];
        for (int k = 0; k < 4; ++k)
            levelCUnproject(cornersX[k], cornersY[k], groundX[k], groundY[k]);
        for (int k = 0; k < 4; ++k)
        {
            const int n = (k + 1) % 4;
            const LevelCLine edge = levelCLineThrough(groundX[k], groundY[k], groundX[n], groundY[n]);
            if (levelCLineCircleCount(edge, static_cast<float>(nextX(ship)), static_cast<float>(nextY(ship)), edgeRadius))
            {
                ship.vx = 0.f;
                ship.vy = scrollDrift;
                break;
            }
        }
        if (ship.x + ship.vx - edgeRadius < 236)
            ship.vx = 5.f;
        if (ship.x + ship.vx + edgeRadius > 1060)
            ship.vx = -5.f;
    }

    void pushApart()
    {
        if (!levelCShipIsWhole(0) || !levelCShipIsWhole(1))
            return;
        LevelCShip& first = *levelCShips[0];
        LevelCShip& second = *levelCShips[1];
        const float dx = static_cast<float>(second.x - first.x);
        const float dy = static_cast<float>(second.y - first.y);
        const float d = levelCFastSqrt(dx * dx + dy * dy);
        if (d >= pushDistance)
            return;
        double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, dx / d)));
        if (std::asin(std::fmax(-1.0, std::fmin(1.0, dy / d))) < 0)
            angle = -angle;
        gameStartShieldWave(1, shieldAngle);
        gameStartShieldWave(2, shieldAngle);
        first.vx += static_cast<float>(pushStep * std::cos(angle + pi));
        first.vy += static_cast<float>(pushStep * std::sin(angle + pi) + scrollDrift);
        second.vx += static_cast<float>(pushStep * std::cos(angle));
        second.vy += static_cast<float>(pushStep * std::sin(angle) + scrollDrift);
        keepOnScreen(first);
        keepOnScreen(second);
    }
}

LevelCShip* levelCNewShip()
{
    LevelCShip* ship = new (std::nothrow) LevelCShip();
    if (!ship)
        return nullptr;
    ship->x = 800.0;
    ship->y = levelCCamera.scroll;
    project(*ship);
    ship->health = LevelCShipFullHealth;
    ship->flags = LevelCShipShowNeutral;
    return ship;
}

void levelCCreateShip(int index)
{
    // A ship that exists keeps its place: the drawing asks for ship 2 on every frame.
    if (levelCShips[index])
    {
        levelCShips[index]->controls = gameGetPlayerControls(index);
        return;
    }
    levelCShips[index] = levelCNewShip();
    if (!levelCShips[index])
        return;
    LevelCShip& ship = *levelCShips[index];
    if (gameGetMode() == GameModeStory)
    {
        if (const LevelCShip* other = levelCShips[1 - index])
        {
            ship.x = other->x + partnerGap;
            project(ship);
        }
    }
    else
    {
        ship.x = 800.0 - partnerGap * index;
        project(ship);
    }
    ship.controls = gameGetPlayerControls(index);
}

void levelCCreateShips()
{
    levelCCreateShip(0);
    if (gameGetPlayerCount() == 2)
        levelCCreateShip(1);
}

void levelCFreeShip(int index)
{
    delete levelCShips[index];
    levelCShips[index] = nullptr;
}

void levelCFreeShips()
{
    levelCFreeShip(0);
    levelCFreeShip(1);
}

bool levelCShipIsWhole(int index)
{
    return index >= 0 && index < 2 && levelCShips[index] && !(levelCShips[index]->flags & LevelCShipDestroyed);
}

void levelCDestroyShip(LevelCShip* ship)
{
    ship->flags |= LevelCShipDestroyed;
    ship->health = 0;
}

void levelCUpdateControls()
{
    const mivop::Vector2<float> size = gameGetSize(levelCAnimSprites[LevelCAnimShipNeutral]);
    const float halfW = size.getX() / 2.f;
    const float halfH = size.getY() / 2.f;
    --levelCFireSoundTimer;
    for (LevelCShip* ship : levelCShips)
    {
        if (ship && ship->controls)
            readShipControls(*ship, halfW, halfH);
    }
    if (gameGetKeyState(escapeKey) == 1)
        levelCState = LevelCStatePauseIn;
}

void levelCUpdateShip(int index)
{
    LevelCShip& ship = *levelCShips[index];
    if (ship.flags & LevelCShipDestroyed)
        rebuildShip(index, ship);
    else
        countInvulnerability(ship);
    ship.vx = 0.f;
    ship.vy = 0.f;
    ship.flags &= static_cast<std::uint16_t>(~LevelCShipShowBits);
    steer(ship);
    levelCCollideShips();
    ship.x += ship.vx;
    ship.y += ship.vy;
    if (ship.shotCooldown < shotPeriod)
        ++ship.shotCooldown;
    fireAndBomb(index, ship);
    project(ship);
}

void levelCUpdateShips()
{
    for (int index = 0; index < 2; ++index)
    {
        if (levelCShips[index])
            levelCUpdateShip(index);
    }
}

void levelCCollideShips()
{
    ramEnemies();
    pushApart();
}

void levelCPlaceRespawnedShip(int index)
{
    if (levelCShipIsWhole(0) && levelCShipIsWhole(1))
    {
        LevelCShip& ship = *levelCShips[index];
        const LevelCShip& other = *levelCShips[1 - index];
        const double dx = nextX(ship) - other.x;
        const double dy = nextY(ship) - other.y;
        if (dx * dx + dy * dy < respawnReach * respawnReach)
        {
            ship.x = ship.x > 800.0 ? other.x - partnerGap : other.x + partnerGap;
            ship.y = levelCCamera.scroll < ship.y ? other.y - partnerGap : other.y + partnerGap;
        }
    }
    gameStartShieldWave(index + 1, shieldAngle);
}

void levelCDrawShip(int index)
{
    const LevelCShip& ship = *levelCShips[index];
    const float x = static_cast<float>(ship.screenX - levelCCamera.x);
    const float y = static_cast<float>(ship.screenY - levelCCamera.y);
    if (ship.health > 0 && !(ship.flags & LevelCShipDestroyed))
    {
        int slot = LevelCAnimShipNeutral;
        if (ship.flags & LevelCShipShowLeft)
            slot = LevelCAnimShipLeft;
        else if (ship.flags & LevelCShipShowRight)
            slot = LevelCAnimShipRight;
        else if (ship.flags & LevelCShipShowForward)
            slot = LevelCAnimShipForward;
        else if (ship.flags & LevelCShipShowBackward)
            slot = LevelCAnimShipBackward;
        levelCDrawAt(levelCAnimSprites[slot + index], x, y);
        gameDrawShieldWave(index + 1, 3, gameMakeVector(x, y));
    }
    else if (ship.health <= 30 && (ship.flags & LevelCShipDestroyed))
        levelCDrawAt(levelCAnimSprites[LevelCAnimShipExplosion + index], x, y);
    else if (ship.health >= 138 && (ship.flags & LevelCShipReappearing))
        levelCDrawAt(levelCAnimSprites[LevelCAnimShipAppearing + index], x, y);
}

void levelCDrawShips()
{
    if (gameGetMode() == GameModeStory)
    {
        if (gameGetPlayerCount() == 2)
            levelCCreateShip(1);
        else
            levelCFreeShip(1);
    }
    for (int index = 0; index < 2; ++index)
    {
        if (levelCShips[index])
            levelCDrawShip(index);
    }
}
