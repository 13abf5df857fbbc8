#ifndef GAME_LEVELB_LEVELBRESOURCES_H
#define GAME_LEVELB_LEVELBRESOURCES_H

// Level B's data files: its images, animation files and sounds, loaded once per run of the
// program, and the sound objects made from them (two rings of 50 shot sounds and the
// explosion).

namespace sf
{
    class Sound;
}

/// Sounds, layered music, images (each loaded once per run), the music layers set to loop,
/// the sound volumes, and the HUD, pause, shot and debris sprites.
void levelBLoadResources();

/// The five sound files, once per run, and the 101 sound objects, made again after
/// levelBDeleteSounds.
void levelBLoadSounds();

/// Deletes the sound objects that levelBLoadSounds made (the sound files stay loaded).
void levelBDeleteSounds();

/// The image and animation tables, in table order, once per run.
void levelBLoadImages();

/// Plays slot `index` (0..49) of the player-shot or enemy-shot ring.
void levelBPlayShotSound(bool playerRing, int index);

/// The explosion "B_Boom", unless it is playing already (`onlyWhenSilent`).
void levelBPlayExplosion(bool onlyWhenSilent);

#endif
