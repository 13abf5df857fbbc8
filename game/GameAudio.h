#ifndef GAME_GAMEAUDIO_H
#define GAME_GAMEAUDIO_H

// The audio the levels share: the layered music (five tracks played together, of which the
// players' combo decides how many are heard, and the boss loop), the player's music and sound
// volumes, which apply at once to the running level, and the pads' rumble timers.
//
// Volumes are settings from 0 to 1 kept in the progression file (game/GameProgress.h); SFML
// plays them on its 0 to 100 scale.

#include "game/GameProgress.h"

namespace sf
{
    class Music;
}

/// The layered tracks.
const int GameMusicLayerCount = 5;

// Layered music

/// Makes the five tracks and the boss loop, once per run (level B's loader calls it).
void gameLoadLayeredMusic();

/// Track 0..4, or null before gameLoadLayeredMusic and for any other index.
sf::Music* gameGetMusicLayer(int track);

/// The boss loop, or null before gameLoadLayeredMusic.
sf::Music* gameGetBossLoopMusic();

/// Level B's sounds at the sound volume: its two rings of shot sounds at x 30, its explosion
/// at x 80; nothing while level B has not made them.
void gameApplyLayeredSoundVolumes();

/// The first `audible` tracks of `count` (both limited to the five tracks) at the music
/// volume, the others silent; the boss loop at the music volume.
void gameSetMusicLayers(int audible, int count);

/// The number of layers last made audible by the combo.
int gameGetMusicLayers();

/// Once per frame in level B: one layer per whole x1.0 of the combo average; applied when the
/// number changes.
void gameUpdateMusicByCombo();

// Volumes

/// Stores the volume when it is from 0 to 1 (ignored otherwise), saves the progression file
/// (at once or with the next save), and applies the volumes to the running level, its music
/// keeping as many audible layers as it had. A dragged slider sets the value with
/// GameSaveLater on every frame and once more with GameSaveNow when the drag ends.
void gameSetMusicVolumeSetting(float volume, GameProgressSaving saving = GameSaveNow);
void gameSetSoundVolumeSetting(float volume, GameProgressSaving saving = GameSaveNow);

/// Applies the volumes that the progression file holds.
void gameApplyVolumeSettings();

// Rumble

/// Runs the pad's motors (0..65535) for the seconds given; gameUpdateRumble stops them.
void gameStartRumble(int pad, unsigned leftMotor, unsigned rightMotor, float seconds);

/// Once per frame on the options page: for pads 0 and 1, a connected pad that rumbles counts
/// its time down by the frame time and is stopped once it is below 0; a pad that is not
/// connected or not rumbling has its timer at 0.
void gameUpdateRumble();

/// Whether pad 0 or 1 rumbles, and the time it has left.
bool gameIsRumbling(int pad);
float gameGetRumbleTimeLeft(int pad);

/// Stops and deletes the tracks (game shut-down).
void gameDeinitAudio();

#endif
