/*
 * Keeps the shared music tracks and two rumble timers in file-level state and turns the player's
 * volume settings into SFML volumes. A changed setting goes into the progression, is saved or
 * deferred, and is then pushed to whichever level runs. In level B, the combo average picks how
 * many tracks are audible, and the last pick is remembered so that a volume change can repeat it.
 * The tracks are made on first need and freed at shut-down; rumbles are started by a call and
 * counted down by a per-frame update.
 */
#include "game/GameAudio.h"

#include <algorithm>
#include <cstdio>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>

#include "Core/InputManager.h"
#include "platform/PadVibration.h"
#include "game/GameFlow.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelA.h"
#include "game/levelB/LevelB.h"
#include "game/levelC/LevelC.h"

namespace
{
    const char* const layerPathFormat = "../../../Data/MUSIQUE/MusicProt3Piste%d.OGG";
    const char* const bossLoopPath = "../../../Data/Audio/C_Musique/BossBoucle.OGG";
    const float fullVolume = 100.f;
    // Factors that turn a 0 to 1 setting straight into an SFML volume: a sound setting of 0.5
    // plays shots at 15 and the explosion at 40.
    const float shotSoundShare = 30.f;
    const float explosionSoundShare = 80.f;
    const int rumblePads = 2;

    /// The layered tracks and the boss loop; made once per run.
    struct GameAudioTable
    {
        sf::Music* layers[GameMusicLayerCount] = {};
        sf::Music* bossLoop = nullptr;
    };

    struct Rumble
    {
        bool rumbling = false;
        float timer = 0.f;
    };

    GameAudioTable* audio = nullptr;
    // The combo's layer count before limiting, so it can exceed the number of tracks.
    int appliedLayers = 0;
    Rumble rumbles[rumblePads];

    bool isRumblePad(int pad)
    {
        return pad >= 0 && pad < rumblePads;
    }

    /// The layers divided by 10: one audible layer per whole x1.0 of the combo.
    int layersForCombo()
    {
        // The average is in tenths: 25 stands for x2.5 and gives 2 layers.
        return gameGetComboAverage() / 10;
    }

    /// The running level's music and sounds at the stored volumes, its music keeping the
    /// layers it had.
    void applyToRunningLevel()
    {
        switch (gameGetState())
        {
        case GameStateLevelA:
            gameSetLevelAMusicLayers(levelAGetMusicLayerCount(), GameMusicLayerCount);
            break;
        case GameStateLevelB:
            // The count is repeated as last applied, whereas level C below works it out again from
            // the current combo.
            gameSetMusicLayers(appliedLayers, GameMusicLayerCount);
            break;
        case GameStateLevelC:
            levelCApplyVolumes(layersForCombo(), GameMusicLayerCount);
            break;
        default:
            break;
        }
    }

    // The setting refers into the progression and is taken before the load, so loading must fill
    // that same object in place. A volume out of range leaves the setting alone, but the save and
    // the update of the level still happen.
    void storeVolume(float& setting, float volume, GameProgressSaving saving)
    {
        // Read first, so that a change to one volume keeps what the file holds of the rest.
        gameLoadProgress();
        if (volume >= 0.f && volume <= 1.f)
            setting = volume;
        if (saving == GameSaveNow)
            gameSaveProgress();
        else
            gameDeferProgressSave();
        applyToRunningLevel();
    }
}

// Layered music

void gameLoadLayeredMusic()
{
    if (audio)
        return;
    audio = new GameAudioTable();
    for (int track = 0; track < GameMusicLayerCount; ++track)
    {
        char path[96];
        // File names count from 1, so index 0 loads Piste1.
        std::snprintf(path, sizeof path, layerPathFormat, track + 1);
        audio->layers[track] = gameCreateMusic(path);
    }
    audio->bossLoop = gameCreateMusic(bossLoopPath);
}

sf::Music* gameGetMusicLayer(int track)
{
    return audio && track >= 0 && track < GameMusicLayerCount ? audio->layers[track] : nullptr;
}

sf::Music* gameGetBossLoopMusic()
{
    return audio ? audio->bossLoop : nullptr;
}

void gameApplyLayeredSoundVolumes()
{
    const LevelBSounds* sounds = levelBGetSounds();
    if (!sounds)
        return;
    const float volume = gameGetSoundVolumeSetting();
    for (sf::Sound* shot : sounds->playerShots)
        if (shot)
            gameSetSoundVolume(shot, volume * shotSoundShare);
    for (sf::Sound* shot : sounds->enemyShots)
        if (shot)
            gameSetSoundVolume(shot, volume * shotSoundShare);
    if (sounds->explosion)
        gameSetSoundVolume(sounds->explosion, volume * explosionSoundShare);
}

void gameSetMusicLayers(int audible, int count)
{
    // Makes sure the table exists, since the lines below use it unchecked.
    gameLoadLayeredMusic();
    gameApplyLayeredSoundVolumes();
    count = std::min(std::max(count, 0), GameMusicLayerCount);
    // Limited after count, because it must not exceed it: 7 audible of 5 becomes 5, and a negative
    // number mutes them all.
    audible = std::min(std::max(audible, 0), count);
    const float volume = gameGetMusicVolumeSetting() * fullVolume;
    for (int track = count - 1; track >= audible; --track)
        gameSetSoundVolume(audio->layers[track], 0.f);
    for (int track = 0; track < audible; ++track)
        gameSetSoundVolume(audio->layers[track], volume);
    gameSetSoundVolume(audio->bossLoop, volume);
}

int gameGetMusicLayers()
{
    return appliedLayers;
}

void gameUpdateMusicByCombo()
{
    const int layers = layersForCombo();
    if (layers != appliedLayers)
        gameSetMusicLayers(layers, GameMusicLayerCount);
    appliedLayers = layers;
}

// Volumes

void gameSetMusicVolumeSetting(float volume, GameProgressSaving saving)
{
    storeVolume(gameGetProgress().musicVolume, volume, saving);
}

void gameSetSoundVolumeSetting(float volume, GameProgressSaving saving)
{
    storeVolume(gameGetProgress().soundVolume, volume, saving);
}

void gameApplyVolumeSettings()
{
    gameSetMusicVolumeSetting(gameGetMusicVolumeSetting());
    gameSetSoundVolumeSetting(gameGetSoundVolumeSetting());
}

// Rumble

void gameStartRumble(int pad, unsigned leftMotor, unsigned rightMotor, float seconds)
{
    if (!isRumblePad(pad))
        return;
    platform::setPadVibration(static_cast<unsigned>(pad), leftMotor, rightMotor);
    rumbles[pad].rumbling = true;
    rumbles[pad].timer = seconds;
}

void gameUpdateRumble()
{
    const float dt = gameGetFrameTime();
    for (int pad = 0; pad < rumblePads; ++pad)
    {
        Rumble& rumble = rumbles[pad];
        if (!mivom::InputManager::getInstance()->getJoystick(pad) || !rumble.rumbling)
        {
            // The rumbling flag is kept for a pad that dropped out, so when it returns, the first
            // update takes the timer from 0 to below 0 and stops the motors.
            rumble.timer = 0.f;
            continue;
        }
        rumble.timer -= dt;
        if (rumble.timer < 0.f)
        {
            platform::setPadVibration(static_cast<unsigned>(pad), 0, 0);
            rumble.rumbling = false;
            rumble.timer = 0.f;
        }
    }
}

bool gameIsRumbling(int pad)
{
    return isRumblePad(pad) && rumbles[pad].rumbling;
}

float gameGetRumbleTimeLeft(int pad)
{
    return isRumblePad(pad) ? rumbles[pad].timer : 0.f;
}

void gameDeinitAudio()
{
    if (!audio)
        return;
    for (sf::Music* layer : audio->layers)
        gameDeleteObject(layer);
    gameDeleteObject(audio->bossLoop);
    delete audio;
    audio = nullptr;
    // At 0, the next combo update that asks for a layer makes the tracks again.
    appliedLayers = 0;
}
