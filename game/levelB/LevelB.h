#ifndef GAME_LEVELB_LEVELB_H
#define GAME_LEVELB_LEVELB_H

// Level B as the shell sees it (see GameLevelContract in game/GameFlow.h).

namespace sf
{
    class Sound;
}

/// The level's sound objects, made once per run by its loader: the ring of 50 player-shot
/// sounds, the ring of 50 enemy-shot sounds and the explosion.
struct LevelBSounds
{
    sf::Sound* playerShots[50];
    sf::Sound* enemyShots[50];
    sf::Sound* explosion;
};

/// Loads the level's resources and builds its records (loader thread).
void levelBLoad();

/// One frame of the level: controls, play and drawing.
void levelBUpdate();

/// Stops the level's sounds and frees what its loader made.
void levelBDeinit();

// What the shell's shared gameplay and audio call in the level

/// The level's share of a bomb centred on (x, y): every frame while it runs (finished
/// false), and every frame after it (finished true).
void levelBBombBlast(float x, float y, bool finished);

/// The level's sounds, or null while its loader has not made them.
const LevelBSounds* levelBGetSounds();

// What the level's own topics call in its flow

/// One frame's picture; `showPausePicture` adds the pause picture over the action.
void levelBDraw(bool showPausePicture);

/// The level back to its start: music stopped, waves reset, every enemy, convoy record, shot,
/// beam, grenade and debris freed (a fresh convoy built), both clocks at 0; in arcade mode
/// also the scenery and the ships.
void levelBReset();

/// The convoy is beaten and the ships are out: story mode unlocks level C and goes there,
/// arcade mode starts the level over with the scores kept.
void levelBEndLevel();

#endif
