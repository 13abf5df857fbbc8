/*
 * Scrolls level B's layers and advances the scenery clock that picks the phase. An update first
 * changes the numbers in layerX, then copies them to the sprites; the tests for the end of a
 * layer's path read the sprites, so they see the position of the last copy. Updates and draws use
 * the sprites that levelBCreateBackgrounds makes. The swap flags and the speed step outlive both
 * creating and resetting the layers.
 */
#include "game/levelB/LevelBScenery.h"

#include "Graphics/Sprite.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelB/LevelBRecords.h"

namespace
{
    // startX is the scroll position that a reset gives; createX is where the new sprite stands
    // until the first update puts it at its scroll position.
    struct LayerKind
    {
        const char* picture;
        float startX;
        float createX;
    };

    // Indexed by LevelBLayer, so the rows must keep the order of that enum.
    const LayerKind layerKinds[LevelBLayerCount] = {
        {"B_background1", -1600.f, 0.f}, {"B_background1", 1600.f, 0.f}, {"B_fond2", 3200.f, 0.f},
        {"B_fond2", 7742.f, 4542.f},     {"B_fond3", 3200.f, -4800.f},   {"B_fond3", 9600.f, -11200.f},
        {"B_fond4", 3900.f, 700.f},      {"B_fond6", 3200.f, 0.f},       {"B_fond6", 9185.f, 6400.f},
        {"B_fond7", 3200.f, 0.f},        {"B_fond7", 6400.f, 3200.f},    {"B_fond8", 3200.f, 0.f},
        {"B_fond9", 1663.f, 0.f},        {"B_fond10", 1663.f, 0.f},
    };

    const float starfieldStep = 4.2f;

    mivom::Sprite* sprites[LevelBLayerCount] = {};
    // The two airlock layers share one x.
    float layerX[LevelBLayerCount] = {};

    bool secondLayerSwapped = false;
    bool firstLayerSwapped = false;
    int speedStep = 4;
    float speedTimer = 0.f;

    // Both airlock layers read the front layer's slot, so moving that one slot moves both and they
    // cannot drift apart.
    int xIndex(int layer)
    {
        return layer == LevelBLayerAirlockBack ? LevelBLayerAirlockFront : layer;
    }

    float displayedX(int layer)
    {
        float x = 0.f;
        float y = 0.f;
        gameGetPosition(sprites[layer], &x, &y);
        return x;
    }

    void place(int layer)
    {
        gameSetLocalPosition(sprites[layer], layerX[xIndex(layer)], 0.f);
    }

    /// The star layer shows the station's background from now on; the old sprite goes.
    void swapToBackground(int layer)
    {
        gameDeleteObject(sprites[layer]);
        sprites[layer] = gameCreateImageSprite("B_background");
    }

    void move(int first, int last, float dx)
    {
        for (int layer = first; layer <= last; ++layer)
            layerX[layer] += dx;
    }

    void wrap(int layer, bool atOrAbove, float limit, float to)
    {
        const float x = displayedX(layer);
        if (atOrAbove ? x >= limit : x <= limit)
            layerX[layer] = to;
    }

    // One frame inside the station. Stars, domes, fifth layers and tower drift right, the third
    // and front layers left, at a share of speedStep except for the tower's fixed 0.05. At step 4
    // the front layers move 6.4 a call and the stars 0.88; at step 10 it is 16 and 2.2.
    void updateStation()
    {
        if (!secondLayerSwapped)
        {
            swapToBackground(LevelBLayerStars2);
            secondLayerSwapped = true;
        }
        const float k = static_cast<float>(speedStep);
        move(LevelBLayerStars1, LevelBLayerStars2, k * 0.22f);
        move(LevelBLayerDome1, LevelBLayerDome2, k * 0.18f);
        move(LevelBLayerFifth1, LevelBLayerFifth2, k * 0.15f);
        layerX[LevelBLayerTower] += 0.05f;
        move(LevelBLayerThird1, LevelBLayerThird2, -k * 0.22f);
        move(LevelBLayerFront1, LevelBLayerFront2, -k * 1.6f);
        for (int layer : {LevelBLayerStars1, LevelBLayerStars2})
        {
            if (displayedX(layer) < 3190.f)
                continue;
            // The first star layer changes its picture only when it jumps from the right end back
            // to the left, while the second has changed at the start of the phase.
            if (layer == LevelBLayerStars1 && !firstLayerSwapped)
            {
                swapToBackground(LevelBLayerStars1);
                firstLayerSwapped = true;
            }
            layerX[layer] = -3200.f;
        }
        for (int layer : {LevelBLayerDome1, LevelBLayerDome2})
            wrap(layer, true, 4530.f, -4542.f);
        for (int layer : {LevelBLayerFifth1, LevelBLayerFifth2})
            wrap(layer, true, 4795.f, -6400.f);
        for (int layer : {LevelBLayerThird1, LevelBLayerThird2})
            wrap(layer, false, -5950.f, 5985.f);
        for (int layer : {LevelBLayerFront1, LevelBLayerFront2})
            wrap(layer, false, -3150.f, 3200.f);
        // Stops before the two airlock layers, which this phase neither moves nor places.
        for (int layer = 0; layer < LevelBLayerAirlockFront; ++layer)
            place(layer);
        speedTimer += gameGetFrameTime();
        // One step more after each 2 s: from 4 to the limit of 10 takes six steps, a little over
        // 12 s.
        if (speedStep < 10 && speedTimer > 2.f)
        {
            speedStep += 1;
            speedTimer = 0.f;
        }
    }

    // A step of 7 cannot jump across the band of 400 to 500. A ship at y 200 enters it after 29
    // calls, at 403, and is then left alone.
    void pullTowardsBand(LevelBShip& ship)
    {
        if (ship.y < 400.f)
            ship.y += 7.f;
        else if (ship.y > 500.f)
            ship.y -= 7.f;
    }
}

void levelBCreateBackgrounds()
{
    for (int layer = 0; layer < LevelBLayerCount; ++layer)
    {
        gameDeleteObject(sprites[layer]);
        sprites[layer] = gameCreateImageSprite(layerKinds[layer].picture);
        if (layerKinds[layer].createX != 0.f)
            gameSetPosition(sprites[layer], layerKinds[layer].createX, 0.f);
    }
}

void levelBResetBackgrounds()
{
    for (int layer = 0; layer < LevelBLayerCount; ++layer)
        layerX[layer] = layerKinds[layer].startX;
}

void levelBUpdateBackgrounds()
{
    const float clock = levelBClock;
    if (clock <= 3000.f)
    {
        for (int layer : {LevelBLayerStars1, LevelBLayerStars2})
        {
            if (displayedX(layer) <= -3190.f)
                layerX[layer] = 3200.f;
            else
                layerX[layer] -= starfieldStep;
        }
        for (int layer = 0; layer < LevelBLayerCount; ++layer)
            place(layer);
    }
    else if (clock < 4800.f)
    {
        // The airlock.
        for (int layer = 0; layer < LevelBLayerAirlockBack; ++layer)
            if (layer != LevelBLayerFifth2 && layer != LevelBLayerMist)
                layerX[layer] -= starfieldStep;
        for (int layer = 0; layer < LevelBLayerCount; ++layer)
            place(layer);
        pullTowardsBand(levelBShip1);
        pullTowardsBand(levelBShip2);
    }
    else if (clock > 4800.f)
        updateStation();
    // Runs at 100 a second, so the airlock begins after 30 s and ends after 48 s.
    levelBClock += gameGetFrameTime() * 100.f;
}

void levelBDrawBackLayers()
{
    gameDraw(sprites[LevelBLayerStars1]);
    gameDraw(sprites[LevelBLayerStars2]);
    if (levelBClock <= 3000.f)
        return;
    // The airlock's back comes last here and its front first in levelBDrawFrontLayers, so whatever
    // is drawn between the two calls passes through the airlock.
    for (int layer : {LevelBLayerDome1, LevelBLayerDome2, LevelBLayerFifth1, LevelBLayerFifth2, LevelBLayerTower,
                      LevelBLayerThird1, LevelBLayerThird2, LevelBLayerAirlockBack})
        gameDraw(sprites[layer]);
}

void levelBDrawFrontLayers()
{
    if (levelBClock <= 3000.f)
        return;
    for (int layer : {LevelBLayerAirlockFront, LevelBLayerFront1, LevelBLayerFront2, LevelBLayerMist})
        gameDraw(sprites[layer]);
}

void levelBDeleteBackgrounds()
{
    for (mivom::Sprite*& sprite : sprites)
    {
        gameDeleteObject(sprite);
        // Cleared so that a later levelBCreateBackgrounds does not delete the same sprite twice.
        sprite = nullptr;
    }
}

mivom::Sprite* levelBGetLayerSprite(int layer)
{
    return layer >= 0 && layer < LevelBLayerCount ? sprites[layer] : nullptr;
}

float levelBGetLayerX(int layer)
{
    return layer >= 0 && layer < LevelBLayerCount ? layerX[xIndex(layer)] : 0.f;
}

int levelBGetSpeedStep()
{
    return speedStep;
}

bool levelBIsStarLayerSwapped(int layer)
{
    return layer == 1 ? firstLayerSwapped : secondLayerSwapped;
}

#ifdef MIVO_TEST_SEAMS
void levelBSeamsResetScenery()
{
    secondLayerSwapped = false;
    firstLayerSwapped = false;
    speedStep = 4;
    speedTimer = 0.f;
}
#endif

float levelBGetClock()
{
    return levelBClock;
}

void levelBResetClock()
{
    levelBClock = 0.f;
}
