#ifndef GAME_LEVELB_LEVELBSCENERY_H
#define GAME_LEVELB_LEVELBSCENERY_H

// Level B's scrolling scenery: fourteen picture layers in three phases of the scenery clock
// (the starfield up to 3000, the airlock up to 4800 with the ships on autopilot, then the
// inside of the station, whose layers speed up step by step).

namespace mivom
{
    class Sprite;
}

enum LevelBLayer
{
    LevelBLayerStars1,
    LevelBLayerStars2,
    LevelBLayerDome1,
    LevelBLayerDome2,
    LevelBLayerFifth1,
    LevelBLayerFifth2,
    LevelBLayerTower,
    LevelBLayerThird1,
    LevelBLayerThird2,
    LevelBLayerFront1,
    LevelBLayerFront2,
    LevelBLayerMist,
    LevelBLayerAirlockFront,
    LevelBLayerAirlockBack,
    LevelBLayerCount
};

/// The fourteen layer sprites (the old ones deleted), six of them at their creation places.
void levelBCreateBackgrounds();

/// Every layer at its start x, y 0.
void levelBResetBackgrounds();

/// One frame of scrolling; advances the scenery clock.
void levelBUpdateBackgrounds();

/// The layers drawn behind the action (the star layers always, the station's after 3000).
void levelBDrawBackLayers();

/// The airlock front, the two front layers and the mist (after 3000).
void levelBDrawFrontLayers();

void levelBDeleteBackgrounds();

mivom::Sprite* levelBGetLayerSprite(int layer);
float levelBGetLayerX(int layer);

/// The final phase's speed multiplier (4 at program start, up to 10).
int levelBGetSpeedStep();

/// True once the star layer has been replaced by "B_background" (1 or 2).
bool levelBIsStarLayerSwapped(int layer);

#ifdef MIVO_TEST_SEAMS
/// Test builds: what lasts for the program's run back to its start (speed step 4, no layer
/// swapped).
void levelBSeamsResetScenery();
#endif

float levelBGetClock();
void levelBResetClock();

#endif
