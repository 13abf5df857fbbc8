#ifndef GAME_GAMEEFFECTS_H
#define GAME_GAMEEFFECTS_H

// The screen effects the levels share: a full-screen fade to black and back, the shield
// wave drawn over a player's ship through that player's shader, and the life bar drawn
// through its own shader. Everything runs on the main thread, except gameInitTransition,
// which level C's loader also calls.

#include "Geometry/Vector2.h"

/// The phases of the fade.
enum GameFadePhase
{
    GameFadeIn = 0,
    GameFadeHold = 1,
    GameFadeOut = 2,
    GameFadeIdle = 3
};

// The fade: black over the screen, its alpha rising over fadeIn seconds, opaque for hold
// seconds, falling over fadeOut seconds. With dt the frame time:
//   fading in:  timer += dt, alpha = timer / fadeIn x 255 (at most 255); at fadeIn: hold
//   holding:    timer += dt, alpha 255; at hold: fading out, timer = fadeOut
//   fading out: timer -= dt, alpha = timer / fadeOut x 255 (at least 0); at 0: idle
//   idle:       alpha 0
// Alpha is truncated to a byte. Example: fadeIn 1 s in frames of 0.25 s gives 63, 127, 191,
// 255, then the hold.

/// Loads the overlay's image and makes the overlay (again: the old one is deleted); idle.
void gameInitTransition();

/// Starts a fade; each duration of 0 or less lasts 0.01 s.
void gameStartFade(float fadeIn, float hold, float fadeOut);

/// One frame of the fade; the levels call it every frame.
void gameUpdateFade();

/// Draws the overlay.
void gameDrawFade();

int gameGetFadePhase();

/// The overlay's alpha as the last update left it.
int gameGetFadeAlpha();

// Shields and the life bar

/// Loads the four shield shaders, the life bar's shader and the three textures, once; both
/// waves stopped. Every function below calls it first.
void gameLoadShieldShaders();

/// The player's wave (player 1 for 1, player 2 otherwise) runs for 1.2 s from now, turned by
/// the angle (degrees, as the shader reads it).
void gameStartShieldWave(int player, float angle);

/// Both waves' time left goes down by the frame time.
void gameUpdateShieldWaves();

void gameStopShieldWave(int player);

/// The seconds the player's wave has left; 0 or below when it is over.
float gameGetShieldWaveTimeLeft(int player);

/// While the player's wave has time left: the shield at the position, through the player's
/// shader with "TimeVague" = (time left - 0.5) x 2 (1.4 at the start, -1.0 at the end) and
/// "Angle" = the wave's angle. Level kind 3 draws level C's shield and shader; kind 2 level
/// C's shield unturned through the shader of levels A and B; any other kind level A's.
void gameDrawShieldWave(int player, int levelKind, const mivop::Vector2<float>& position);

/// The life bar at (x, y), turned (degrees) and scaled, its shader told the height of the
/// gauge (0..1) and a time of its own per index.
void gameDrawLifeBar(float x, float y, float rotation, float height, int index, float scale);

/// Frees the overlay, the shaders and the textures (game shut-down).
void gameDeinitEffects();

#endif
