/*
 * Plays the level's music and sounds, slides the HUD panels in and out around a pause, and runs
 * the pause menu and the options page. Five music tracks run together as layers, made audible by
 * combo, while levelCMusicMode tells pausing and resuming whether those layers or the boss tracks
 * are in use. levelCState steers the rest: levelCUpdateHudSlide turns the sliding states into
 * paused or play, and the menu, though called from drawing, sets the next state on a click.
 */
#include "game/levelC/LevelCHud.h"

#include <string>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>

#include "Graphics/Sprite.h"
#include "game/GameAudio.h"
#include "game/GameControls.h"
#include "game/GameEffects.h"
#include "game/GameMenuScreen.h"
#include "game/GameOptions.h"
#include "game/GameProgress.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelC/LevelC.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCResources.h"
#include "game/levelC/LevelCShips.h"
#include "game/levelC/LevelCWaves.h"

// Entries are null before levelCLoadAudio and after levelCDeleteAudio, so code that uses a track
// or sound tests it first.
sf::Music* levelCMusic[LevelCTrackCount] = {};
sf::Sound* levelCSounds[LevelCSoundCount] = {};
sf::Sound* levelCExplosionSounds[LevelCExplosionSoundCount] = {};
float levelCHudP1IconsX = 42.f;
float levelCHudP2IconsX = 1170.f;
float levelCHudP1TextX = 20.f;
float levelCHudP2TextX = 1340.f;

namespace
{
    const char* const musicFolder = "../../../Data/Audio/C_Musique/";
    const char* const soundFolder = "../../../Data/Audio/Sounds/";

    // Indexed by track number, so the order must agree with the LevelCTrack constants. The first
    // five are the layers; the sixth opens the first layer's file again.
    const char* const trackFiles[LevelCTrackCount] = {
        "IsoPiste1.OGG", "IsoPiste2.OGG", "IsoPiste3.OGG",      "IsoPiste4.OGG",  "IsoPiste5.OGG",
        "IsoPiste1.OGG", "MiniBossLaunch.OGG", "MiniBossBoucle.OGG", "BossLaunch.OGG", "BossBoucle.OGG",
    };

    struct SoundFile
    {
        const char* name;
        const char* file;
    };

    const SoundFile soundFiles[] = {
        {"Tir1", "Tir1.ogg"},
        {"Tir2", "Tir2.ogg"},
        {"TirMob1", "TirMob1.ogg"},
        {"TirMob2", "TirMob2.ogg"},
        {"ExplosionMobC", "ExplosionMob.ogg"},
        {"ExplosionJoueur", "ExplosionJoueur.ogg"},
        {"LaserBoss", "LaserBoss.ogg"},
        {"ExplosionBossGenerateur", "ExplosionBossGenerateur.ogg"},
        {"ExplosionBossCentre", "ExplosionBossCentre.ogg"},
    };

    const char* const levelSoundNames[LevelCSoundCount] = {"Tir1", "Tir2", "TirMob1", "TirMob2", "LaserBoss"};
    // An sf::Sound starts over when it is played again, so four objects for the same sound let
    // several explosions overlap.
    const char* const explosionSoundNames[LevelCExplosionSoundCount] = {
        "ExplosionMobC", "ExplosionMobC", "ExplosionMobC", "ExplosionMobC",
        "ExplosionJoueur", "ExplosionBossGenerateur", "ExplosionBossCentre",
    };

    // Keeps a later levelCLoadAudio from creating the tracks twice. levelCDeleteAudio must clear
    // it, or the music would stay null after the next load.
    unsigned char levelCMusicLoaded = 0;

    // Pixels a frame. Player 1's texts and icons move with the upper panel and player 2's with the
    // lower, so each pair must share one speed or the texts would drift off their panel.
    const float slideUpper = 15.3f;
    const float slideLower = 15.f;

    void loadMusic()
    {
        if (levelCMusicLoaded)
            return;
        for (int track = 0; track < LevelCTrackCount; ++track)
            levelCMusic[track] = gameCreateMusic((std::string(musicFolder) + trackFiles[track]).c_str());
        levelCMusicLoaded = 1;
    }

    /// The sound objects are made anew at each load; the old ones go.
    void remakeSounds()
    {
        // The sounds are loaded under their names first, because the objects below are created by
        // name alone.
        for (std::size_t k = 0; k < sizeof soundFiles / sizeof soundFiles[0]; ++k)
            gameLoadSound(soundFiles[k].name, (std::string(soundFolder) + soundFiles[k].file).c_str(), nullptr);
        for (int k = 0; k < LevelCSoundCount; ++k)
        {
            gameDeleteObject(levelCSounds[k]);
            levelCSounds[k] = gameCreateSound(levelSoundNames[k]);
        }
        for (int k = 0; k < LevelCExplosionSoundCount; ++k)
        {
            gameDeleteObject(levelCExplosionSounds[k]);
            levelCExplosionSounds[k] = gameCreateSound(explosionSoundNames[k]);
        }
    }

    mivom::Sprite* image(int index)
    {
        return levelCImageSprites[index];
    }

    float xOf(mivom::Sprite* sprite)
    {
        return gameGetPositionVector(sprite).getX();
    }

    void drawLifeBars()
    {
        // A player without a ship gets no bar. The cast to float comes before the division so that
        // the fraction survives.
        if (levelCShips[0])
            gameDrawLifeBar(levelCHudP1IconsX + 362.f, -16.f, 90.f,
                            static_cast<float>(levelCShips[0]->health) / LevelCShipFullHealth, 1, 1.f);
        if (levelCShips[1])
            gameDrawLifeBar(levelCHudP2IconsX + 360.f, 826.f, 90.f,
                            static_cast<float>(levelCShips[1]->health) / LevelCShipFullHealth, 1, 1.f);
    }

    void drawPanels()
    {
        gameDraw(image(LevelCImageUpperPanel));
        gameDraw(image(LevelCImageLowerPanel));
        drawLifeBars();
    }

    GameRect rectOf(mivom::Sprite* sprite)
    {
        const mivop::Vector2<float> at = gameGetPositionVector(sprite);
        const mivop::Vector2<float> size = gameGetSize(sprite);
        return {at.getX(), at.getY(), size.getX(), size.getY()};
    }
}

void levelCPlayTrack(int track)
{
    if (levelCMusic[track])
        levelCMusic[track]->play();
}

void levelCPauseTrack(int track)
{
    if (levelCMusic[track])
        levelCMusic[track]->pause();
}

void levelCStopTrack(int track)
{
    if (levelCMusic[track])
        levelCMusic[track]->stop();
}

namespace
{
    // A track that was not created is neither playing nor paused.
    bool trackIs(int track, sf::SoundSource::Status status)
    {
        return levelCMusic[track] && levelCMusic[track]->getStatus() == status;
    }
}

bool levelCTrackIsPlaying(int track)
{
    return trackIs(track, sf::SoundSource::Playing);
}

bool levelCTrackIsPaused(int track)
{
    return trackIs(track, sf::SoundSource::Paused);
}

// Here a missing track does count as stopped, so a caller waiting for a track to end is not held
// up by it.
bool levelCTrackIsStopped(int track)
{
    return !levelCMusic[track] || levelCMusic[track]->getStatus() == sf::SoundSource::Stopped;
}

void levelCPlaySound(sf::Sound* sound)
{
    if (sound)
        gamePlaySound(sound);
}

void levelCLoadAudio()
{
    loadMusic();
    remakeSounds();
    levelCStopTrack(LevelCTrackUnused);
    // Only the two loop tracks repeat; the launch tracks play once and stop.
    if (levelCMusic[LevelCTrackMiniBossLoop])
        levelCMusic[LevelCTrackMiniBossLoop]->setLoop(true);
    if (levelCMusic[LevelCTrackBossLoop])
        levelCMusic[LevelCTrackBossLoop]->setLoop(true);
    levelCMusicMode = 0;
    // All five layers start together, heard or not, so that they stay in step when one is faded in
    // later.
    for (int track = 0; track < 5; ++track)
        levelCPlayTrack(track);
    // Comes last because the sound objects are new and do not have the player's volumes yet.
    gameApplyVolumeSettings();
}

void levelCDeleteAudio()
{
    for (sf::Music*& music : levelCMusic)
    {
        // The pointers are cleared after deletion so that the null tests elsewhere hold and a
        // second call finds nothing to delete again.
        gameDeleteObject(music);
        music = nullptr;
    }
    levelCMusicLoaded = 0;
    for (sf::Sound*& sound : levelCSounds)
    {
        gameDeleteObject(sound);
        sound = nullptr;
    }
    for (sf::Sound*& sound : levelCExplosionSounds)
    {
        gameDeleteObject(sound);
        sound = nullptr;
    }
}

// Scales the settings by 100 for SFML, whose volumes run from 0 to 100. The layers are left out,
// since setting them here would make the silent ones audible.
void levelCSetAudioVolumes()
{
    const float music = gameGetMusicVolumeSetting() * 100.f;
    const float sound = gameGetSoundVolumeSetting() * 100.f;
    for (int track = LevelCTrackMiniBossLaunch; track < LevelCTrackCount; ++track)
    {
        if (levelCMusic[track])
            levelCMusic[track]->setVolume(music);
    }
    for (sf::Sound* object : levelCSounds)
        if (object)
            gameSetSoundVolume(object, sound);
    for (sf::Sound* object : levelCExplosionSounds)
        if (object)
            gameSetSoundVolume(object, sound);
}

// Gives the first audible layers the music volume and the others 0. They are silenced rather than
// paused, which keeps them in step.
void levelCApplyVolumes(int audible, int count)
{
    levelCSetAudioVolumes();
    const int tracks = count < LevelCTrackUnused ? count : LevelCTrackUnused;
    const int shown = audible < tracks ? audible : tracks;
    const float volume = gameGetMusicVolumeSetting() * 100.f;
    for (int track = 0; track < tracks; ++track)
    {
        if (levelCMusic[track])
            levelCMusic[track]->setVolume(track < shown ? volume : 0.f);
    }
}

void levelCUpdateMusicLayers()
{
    // A combo average of 25 makes two layers audible, 80 is limited to all five, and below 10 none
    // is heard.
    levelCApplyVolumes(gameGetComboAverage() / 10, 5);
}

void levelCPauseMusic()
{
    if (levelCMusicMode == 0)
    {
        for (int track = 0; track < 5; ++track)
            levelCPauseTrack(track);
        return;
    }
    // Only playing tracks are paused, so a launch track that has ended stays stopped and
    // levelCResumeMusic can tell it apart.
    for (int track = LevelCTrackMiniBossLaunch; track < LevelCTrackCount; ++track)
        if (levelCTrackIsPlaying(track))
            levelCPauseTrack(track);
}

void levelCResumeMusic()
{
    if (levelCMusicMode == 0)
    {
        for (int track = 0; track < 5; ++track)
            levelCPlayTrack(track);
        return;
    }
    for (int track = LevelCTrackMiniBossLaunch; track < LevelCTrackCount; ++track)
        if (levelCTrackIsPaused(track))
            levelCPlayTrack(track);
}

void levelCStopMusic()
{
    for (int track = 0; track < LevelCTrackCount; ++track)
        levelCStopTrack(track);
}

// The HUD

void levelCInitHud()
{
    if (levelCState == LevelCStateResume)
    {
        // The layout of a finished slide, for a visit that begins by sliding the panels out. It
        // equals 75 steps from the positions below: 1170 - 75 x 15 = 45 for player 2's icons and
        // 1050 - 75 x 15 = -75 for the lower panel.
        levelCHudP1IconsX = 1189.f;
        levelCHudP2IconsX = 45.f;
        levelCHudP1TextX = 1167.f;
        levelCHudP2TextX = 215.f;
        gameSetPosition(image(LevelCImageUpperPanel), -3.f, 0.f);
        gameSetPosition(image(LevelCImageLowerPanel), -75.f, -13.f);
        return;
    }
    levelCHudP1IconsX = 42.f;
    levelCHudP2IconsX = 1170.f;
    levelCHudP1TextX = 20.f;
    levelCHudP2TextX = 1340.f;
    gameSetPosition(image(LevelCImageUpperPanel), -1150.f, 0.f);
    gameSetPosition(image(LevelCImageLowerPanel), 1050.f, -13.f);
}

// Moves panels, icons and texts one step inwards or outwards by state; in other states, or without
// both panel sprites, it changes nothing.
void levelCUpdateHudSlide()
{
    mivom::Sprite* upper = image(LevelCImageUpperPanel);
    mivom::Sprite* lower = image(LevelCImageLowerPanel);
    if (!upper || !lower)
        return;
    // Read before the move, so the end tests below judge the previous frame's position and the
    // panels take one more step in the frame that ends the slide.
    const float upperX = xOf(upper);
    const float lowerRight = xOf(lower) + gameGetSize(lower).getX();
    float sign;
    if (levelCState == LevelCStatePauseIn)
        sign = 1.f;
    else if (levelCState == LevelCStateResume)
        sign = -1.f;
    else
        return;
    levelCHudP1IconsX += sign * slideUpper;
    levelCHudP2IconsX -= sign * slideLower;
    levelCHudP1TextX += sign * slideUpper;
    levelCHudP2TextX -= sign * slideLower;
    gameMoveBy(upper, gameMakeVector(sign * slideUpper, 0.f));
    gameMoveBy(lower, gameMakeVector(-sign * slideLower, 0.f));
    // Whichever panel arrives first ends the slide for both.
    if (levelCState == LevelCStatePauseIn && (upperX >= 0.f || lowerRight < 1620.f))
        levelCState = LevelCStatePaused;
    else if (levelCState == LevelCStateResume && (upperX <= -1130.f || lowerRight >= 1600.f))
    {
        levelCState = LevelCStatePlay;
        // The music stays paused during the slide and goes on only when play does.
        levelCResumeMusic();
    }
}

void levelCDrawHud()
{
    drawPanels();
    levelCDrawHudTexts();
}

void levelCDrawHudTexts()
{
    // Positions are whole pixels.
    const auto whole = [](float value) { return static_cast<float>(static_cast<int>(value)); };
    // Only x follows the slide; the heights are fixed, with player 1's in the upper panel and
    // player 2's in the lower.
    gameDrawScore(1, whole(levelCHudP1TextX + 50.f), 30.f);
    gameDrawScore(2, whole(levelCHudP2TextX), 795.f);
    gameDrawCombo(1, whole(levelCHudP1TextX + 190.f), 30.f);
    gameDrawCombo(2, whole(levelCHudP2TextX + 170.f), 795.f);
    gameDrawLifeIcons(1, whole(levelCHudP1IconsX - 17.f), 80.f);
    gameDrawLifeIcons(2, whole(levelCHudP2IconsX + 280.f), 755.f);
    gameDrawBombIcons(1, whole(levelCHudP1IconsX - 15.f), 140.f);
    gameDrawBombIcons(2, whole(levelCHudP2IconsX + 280.f), 715.f);
}

void levelCDrawPause()
{
    if (levelCState == LevelCStatePaused)
    {
        gameDraw(image(LevelCImagePauseLogo));
        drawPanels();
        levelCDrawHudTexts();
        levelCDrawPauseMenu();
    }
    else if (levelCState == LevelCStatePauseIn || levelCState == LevelCStateResume)
    {
        // While the panels slide, the level itself is drawn behind them; the pause screen above
        // draws only its own parts.
        levelCDraw();
    }
}

void levelCDrawPauseMenu()
{
    struct Button
    {
        int normal;
        int hovered;
        int state;
    };
    const Button buttons[] = {
        {LevelCImageResume1, LevelCImageResume2, LevelCStateResume},
        {LevelCImageOptions1, LevelCImageOptions2, LevelCStateOptions},
        {LevelCImageQuit1, LevelCImageQuit2, LevelCStateQuit},
    };
    GameRect rects[3];
    // The areas come from the normal images even while the hovered one is shown, so a button does
    // not change its clickable area under the cursor.
    for (int k = 0; k < 3; ++k)
        rects[k] = rectOf(image(buttons[k].normal));
    // Controls and cursor are brought up to date before the hit tests, so that a click is judged
    // at this frame's position.
    for (int i = 0; i < gameGetPlayerCount(); ++i)
        gameUpdateControls(gameGetPlayerControls(i));
    gameUpdateMenuCursor();
    for (int k = 0; k < 3; ++k)
    {
        if (gameRectContains(&rects[k], gameGetCursorX(), gameGetCursorY()))
        {
            gameDraw(image(buttons[k].hovered));
            if (gameGetCursorClickState() == GameInputPressed)
                levelCState = static_cast<signed char>(buttons[k].state);
        }
        else
        {
            gameDraw(image(buttons[k].normal));
        }
    }
}

void levelCRunOptionsPage()
{
    gameOpenPauseOptions();
    gameUpdatePauseOptions();
    gameDrawPauseOptions();
    if (gameTakePauseOptionsClosed())
        levelCState = LevelCStatePaused;
    // Applied every frame, so a changed volume is heard while the page is still open. The layers
    // get theirs from levelCApplyVolumes.
    levelCSetAudioVolumes();
}
