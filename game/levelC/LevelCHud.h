#ifndef GAME_LEVELC_LEVELCHUD_H
#define GAME_LEVELC_LEVELCHUD_H

// What level C shows around the play and what it plays: the two HUD panels with the players'
// counters, their slide that opens and closes the pause screen, the pause screen's three
// buttons and the options page, the sounds, and the music: five layered tracks whose audible
// number follows the combo, then the mini boss's and the boss's tracks.

namespace sf
{
    class Music;
    class Sound;
}

/// The music tracks (made once per run).
enum LevelCTrack
{
    LevelCTrackLayer1 = 0,      ///< 0 to 4: the layers
    LevelCTrackUnused = 5,
    LevelCTrackMiniBossLaunch = 6,
    LevelCTrackMiniBossLoop = 7,
    LevelCTrackBossLaunch = 8,
    LevelCTrackBossLoop = 9,
    LevelCTrackCount = 10
};

/// The sound objects of levelCSounds and levelCExplosionSounds.
enum LevelCSound
{
    LevelCSoundFire1 = 0,
    LevelCSoundFire2 = 1,
    LevelCSoundLaser = 4,
    LevelCSoundCount = 5
};

enum LevelCExplosionSound
{
    LevelCSoundEnemyExplosion = 0,   ///< 0 to 3, played in turn
    LevelCSoundPlayerExplosion = 4,
    LevelCSoundWingExplosion = 5,
    LevelCSoundCentreExplosion = 6,
    LevelCExplosionSoundCount = 7
};

extern sf::Music* levelCMusic[LevelCTrackCount];
extern sf::Sound* levelCSounds[LevelCSoundCount];
extern sf::Sound* levelCExplosionSounds[LevelCExplosionSoundCount];

extern float levelCHudP1IconsX;
extern float levelCHudP2IconsX;
extern float levelCHudP1TextX;
extern float levelCHudP2TextX;

void levelCLoadAudio();

/// Deletes the tracks and sound objects that levelCLoadAudio made, so that none is left on
/// the audio device once the level is left; the next load makes them again.
void levelCDeleteAudio();
void levelCSetAudioVolumes();

/// Plays a track / a sound when it exists.
void levelCPlayTrack(int track);
void levelCPauseTrack(int track);
void levelCStopTrack(int track);
bool levelCTrackIsPlaying(int track);
bool levelCTrackIsPaused(int track);
bool levelCTrackIsStopped(int track);
void levelCPlaySound(sf::Sound* sound);

void levelCUpdateMusicLayers();
void levelCPauseMusic();
void levelCResumeMusic();
void levelCStopMusic();

void levelCInitHud();
void levelCUpdateHudSlide();
void levelCDrawHud();
void levelCDrawHudTexts();
void levelCDrawPause();
void levelCDrawPauseMenu();
void levelCRunOptionsPage();

#endif
