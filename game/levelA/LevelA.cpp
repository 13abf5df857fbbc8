/*
 * Runs level A as a state machine: each levelAUpdate calls the one handler that levelAState
 * selects, and that handler moves the objects, usually draws the frame and may choose the next
 * state. The normal path goes from intro through tutorial and play to the boss; boss phase 4 then
 * leads to level B in story mode and to a restart in the other modes. Handlers, reset and drawing
 * work on shared globals for ships, lists, sprites and audio, so the order of calls within a frame
 * matters. levelALoad has to run before the first update, and levelADeinit ends the level.
 */
#include "game/levelA/LevelA.h"

#include <cstdio>
#include <string>

#include <SFML/Audio/Music.hpp>

#include "Graphics/Sprite.h"
#include "game/GameAudio.h"
#include "game/GameControls.h"
#include "game/GameEffects.h"
#include "game/GameFlow.h"
#include "game/GameMenu.h"
#include "game/GameProgress.h"
#include "game/GameRadio.h"
#include "game/GameShared.h"
#include "game/GameVideo.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelARecords.h"

// The level's flow: its entry points, the sub-state handlers, restart and reset, the layered
// music and the order in which a frame is drawn.

int levelAState = LevelAStateIntro;
int levelASavedState = LevelAStateIntro;
// Grows by the frame time in the play and boss handlers only, not during intro or tutorial. The
// play handler compares it with the length of the first track to decide when the boss may come.
float levelATime = 0.f;
// levelAUpdate reads this after each handler and takes 4 as the end of the boss fight.
int levelABossPhase = 0;
LevelATutorial levelATutorial;
LevelALists levelALists;

namespace
{
    // The count that levelAUpdateMusic passes on. The tracks are then indexed from 0 to 4, so
    // levelAAudio.tracks needs at least five entries.
    const int trackCount = 5;
    const float tutorialRadioX = 300.f;
    const float tutorialRadioY = 0.f;
    // Pixels per frame, not scaled by the frame time: at 60 frames per second a panel slides 900
    // pixels in a second.
    const float panelSlide = 15.f;

    /// The HUD panels have been put at the centre for the intro.
    bool introPlaced = false;

    // updateIntro fills the places in the order up, down, left, right. Patterns given to format
    // may hold nothing but %s, four at most.
    const char* const moveText =
        "Utilisez la touche '%s' pour avancer, '%s' pour reculer '%s' pour aller à gauche et... '%s' pour aller "
        "à droite !";
    const char* const rollText =
        "Ahhh, là c'est plus compliqué ! Vous devez presser la touche '%s' tout en vous déplaçant vers la "
        "droite ou la gauche pour esquiver dans la direction voulue.";
    const char* const fireText = "Utilisez la touche '%s' pour tirer.";
    const char* const comboText =
        "Lorsqu'un joueur tire derrière un autre cela produit un combo qui diffère selon les vaisseaux "
        "d'origine et d'arrivée du tir. Essayez donc !";

    // All four strings are always passed; printf ignores surplus arguments, so a pattern with a
    // single %s works too. The result is cut after 511 bytes.
    std::string format(const char* pattern, const std::string& a, const std::string& b = std::string(),
                       const std::string& c = std::string(), const std::string& d = std::string())
    {
        char text[512];
        std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str(), c.c_str(), d.c_str());
        return text;
    }

    // A paused music counts as not playing, and so does null.
    bool isPlaying(sf::Music* music)
    {
        return music && music->getStatus() == sf::Music::Playing;
    }

    // Called every frame, so tracks that already play are left alone: play would send them back to
    // their beginning. All tracks run together, the silent ones included, and only their volume
    // decides which layers are heard.
    void startTracks()
    {
        for (sf::Music* track : levelAAudio.tracks)
            if (track && !isPlaying(track))
                track->play();
    }

    void stopMusic(sf::Music* music)
    {
        if (isPlaying(music))
            music->stop();
    }

    int pauseState(LevelAShip& ship)
    {
        return gameGetControlCodeState(ship.controls, GameControlPause);
    }

    void updateIntro()
    {
        levelAStopTracks();
        // Places the panels on the first intro frame only. The flag is cleared when the intro ends
        // and in levelALoad, so that the next intro places them again.
        if (!introPlaced)
        {
            levelAPlaceHudIntro();
            introPlaced = true;
        }
        mivom::Sprite* left = levelASprites.leftPanel.get();
        mivom::Sprite* right = levelASprites.rightPanel.get();
        if (gameGetPositionVector(right).getX() < 1400.f)
            gameMove(right, panelSlide, 0.f);
        // The left panel alone decides when the intro ends: a panel 300 wide has to reach x = -100
        // or less, wherever the right one is by then.
        if (gameGetPositionVector(left).getX() > 200.f - gameGetSize(left).getX())
            gameMove(left, -panelSlide, 0.f);
        else
        {
            levelAState = LevelAStateTutorial;
            const std::string text = format(moveText, levelAGetPlayer1KeyName(GameControlUp),
                                            levelAGetPlayer1KeyName(GameControlDown),
                                            levelAGetPlayer1KeyName(GameControlLeft),
                                            levelAGetPlayer1KeyName(GameControlRight));
            gameShowRadioMessage(text.c_str(), static_cast<int>(tutorialRadioX), static_cast<int>(tutorialRadioY));
            introPlaced = false;
        }
        levelADraw(false);
    }

    void endTutorial()
    {
        gameClearRadioMessage();
        levelAState = LevelAStatePlay;
    }

    void showTutorialText(const std::string& text)
    {
        gameShowRadioMessage(text.c_str(), static_cast<int>(tutorialRadioX), static_cast<int>(tutorialRadioY));
    }

    void updateTutorial()
    {
        if (levelAAudio.tutorialMusic && !isPlaying(levelAAudio.tutorialMusic))
            levelAAudio.tutorialMusic->play();
        levelAStopTracks();
        const std::string roll = format(rollText, levelAGetPlayer1KeyName(GameControlDodge));
        const std::string fire = format(fireText, levelAGetPlayer1KeyName(GameControlFire));

        levelAUpdateBackdrop();
        levelACollidePlayers();
        levelAUpdateShip(levelAShip1);
        levelAUpdateShots();
        levelAUpdateDebris();
        levelAUpdateMusic();
        levelADraw(false);
        if (levelATwoPlayers())
            levelAUpdateShip(levelAShip2);

        const float dt = gameGetFrameTime();
        // The tests below compare floats for equality, so levelAUpdateShip must get its step from
        // this same product. At 0.02 s per frame a full step is 10 pixels, and a shorter one does
        // not count.
        const float full = 500.f * dt;
        LevelATutorial& tutorial = levelATutorial;
        if (tutorial.step == 0)
        {
            // The flags remember each direction, so the four moves may come in any order and on
            // different frames.
            tutorial.movedDown = tutorial.movedDown || levelAShip1.stepY == full;
            tutorial.movedUp = tutorial.movedUp || levelAShip1.stepY == -full;
            tutorial.movedRight = tutorial.movedRight || levelAShip1.stepX == full;
            tutorial.movedLeft = tutorial.movedLeft || levelAShip1.stepX == -full;
            if (tutorial.movedDown && tutorial.movedUp && tutorial.movedRight && tutorial.movedLeft)
            {
                tutorial.step = 1;
                showTutorialText(fire);
            }
        }
        else if (tutorial.step == 1)
        {
            // Only a fresh press counts; a key held down since the previous step has to be
            // released first.
            if (gameGetControlCodeState(levelAShip1.controls, GameControlFire) == GameInputPressed)
            {
                tutorial.step = 2;
                showTutorialText(roll);
            }
        }
        else if (tutorial.step == 2)
        {
            tutorial.rolledRight = tutorial.rolledRight || levelAShip1.state == LevelAShipRollRight;
            tutorial.rolledLeft = tutorial.rolledLeft || levelAShip1.state == LevelAShipRollLeft;
            if (tutorial.rolledRight && tutorial.rolledLeft)
            {
                if (!levelATwoPlayers())
                    endTutorial();
                else
                {
                    tutorial.step = 3;
                    showTutorialText(comboText);
                }
            }
        }
        else if (tutorial.step == 3)
        {
            // The combo pass of this frame has already run inside the shots' update.
            if (levelAComboShotsHappened())
                endTutorial();
        }
        // Either player can cut the tutorial short at any step by holding pause. Player 2's
        // controls are read in a one-player game as well.
        if (pauseState(levelAShip1) == GameInputHeld || pauseState(levelAShip2) == GameInputHeld)
            endTutorial();
    }

    void updatePlay()
    {
        startTracks();
        stopMusic(levelAAudio.tutorialMusic);
        levelATime += gameGetFrameTime();
        levelAUpdateBackdrop();
        levelAUpdateBattle();
        levelAUpdateShip(levelAShip1);
        if (levelATwoPlayers())
            levelAUpdateShip(levelAShip2);
        levelAUpdateEnemies(false);
        levelAUpdateShots();
        levelACollidePlayers();
        levelAHitEnemies();
        levelAUpdateDebris();
        levelAUpdateMusic();
        levelAResetCamera();
        levelADraw(false);
        // Time alone is not enough: the boss waits until the last enemy is gone. The state is
        // tested again because a call earlier in this frame may have changed it, and that change
        // must not be overwritten.
        if (levelAAudio.firstTrackSeconds <= levelATime && levelALists.enemies.empty() &&
            levelAState == LevelAStatePlay)
            levelAState = LevelAStateBoss;
    }

    void updateBoss()
    {
        levelATime += gameGetFrameTime();
        // levelAUpdateMusic further down starts the boss music, because the state is the boss
        // state, and stops it again once the state has changed.
        levelAStopTracks();
        levelAUpdateBackdrop();
        levelAUpdateBattle();
        levelAStepBoss();
        levelAUpdateShip(levelAShip1);
        if (levelATwoPlayers())
            levelAUpdateShip(levelAShip2);
        levelACollidePlayers();
        levelAUpdateShots();
        levelAHitEnemies();
        levelAUpdateDebris();
        levelAUpdateMusic();
        levelAResetCamera();
        levelADraw(false);
    }

    // Fills its slot in the table and also catches state values out of range; such a frame updates
    // and draws nothing.
    void updateUnused() {}

    // Blocks until the video has ended or been skipped. levelAReset then leaves the state at play,
    // which is why levelAUpdate notes the game over before it calls this handler.
    void updateGameOver()
    {
        levelAStopTracks();
        if (gameGetMode() == GameModeArcade || gameGetMode() == GameModeStory)
        {
            gameOpenVideo(GameVideoGameOver);
            gameSetCurrentVideo(GameVideoGameOver);
            gamePlayVideo();
            gameCloseVideo();
        }
        gameComputeHiScoreRanks();
        levelAReset();
    }

    // With the level time back at 0, a whole first track has to pass again before the boss can
    // come.
    void resetWaveClocks()
    {
        levelATime = 0.f;
        levelAWaves.spawnTimer = 1.f;
        levelAWaves.waveTimer = 8.f;
    }

    // Takes a single frame and draws nothing. Unlike levelAReset it does not initialise the ships
    // again, so the players go on with what they have.
    void updateRestart()
    {
        for (sf::Music* track : levelAAudio.tracks)
            if (track)
            {
                // Stopping first makes every track start again from its beginning, in step with
                // the others, whether or not it was playing.
                track->stop();
                track->play();
            }
        levelABombBlast(800.f, 450.f);
        levelAFillStars();
        levelAState = LevelAStatePlay;
        levelAClearBossLists();
        // levelAUpdate tests the boss phase right after this handler, so the phase must have left
        // 4 by then; otherwise the bombs would be given and the restart asked for once more.
        levelAResetBoss();
        resetWaveClocks();
        gameStopShieldWave(1);
        gameStopShieldWave(2);
        levelARemoveAllLasers();
    }

    typedef void (*LevelAStateHandler)();

    // Indexed by the state's value, so the order must follow the state enumeration. A state added
    // without a handler would leave a null entry here.
    const LevelAStateHandler levelAStateHandlers[LevelAStateCount] = {
        updateIntro, updatePlay, levelAUpdatePause, updateBoss, updateUnused, updateTutorial, updateGameOver,
        updateRestart,
    };

    /// Every list emptied and the clocks back to the start (the level is left).
    void clearLevel()
    {
        levelAClearBossLists();
        levelARemoveAllLasers();
        levelALists.enemyShots.clear();
        levelALists.playerShots.clear();
        levelALists.debris.clear();
        levelAClearBackdrop();
        levelAUpdateEnemies(true);
        resetWaveClocks();
    }
}

// Stopping rewinds, so the next startTracks plays from the beginning. Boss and tutorial music are
// left alone.
void levelAStopTracks()
{
    for (sf::Music* track : levelAAudio.tracks)
        stopMusic(track);
}

void levelAResetCamera()
{
    gameSetCameraRotation(0.f);
    gameSetCameraCenter(gameMakeVector(800.f, 450.f));
    gameUpdateCamera();
    gameRefreshCamera();
}

void levelALoad()
{
    levelACreateSprites();
    levelAInitPlayer1();
    // Done for one player too: levelADraw reads the second ship's position and the tutorial reads
    // its pause key in either case.
    levelAInitPlayer2();
    levelAFillStars();
    levelAResetBattle();
    levelAState = LevelAStateIntro;
    introPlaced = false;
    levelAClearBossLists();
    levelAResetBoss();
}

void levelAUpdate()
{
    const bool wasGameOver = levelAState == LevelAStateGameOver;
    const int state = levelAState >= 0 && levelAState < LevelAStateCount ? levelAState : LevelAStateUnused;
    levelAStateHandlers[state]();
    // The pause screen's quit has left the level (its deinit has run).
    if (gameGetState() != GameStateLevelA)
        return;
    // Tested after the handler, so the frame in which the boss ends is complete. Outside story
    // mode the restart handler runs at the next update, not in this one.
    if (levelABossPhase == 4)
    {
        gameAddBomb(1);
        gameAddBomb(2);
        if (gameGetMode() == GameModeStory)
        {
            gameRequestState(GameStateLevelB);
            levelAReset();
        }
        else
            levelAState = LevelAStateRestart;
    }
    gameUpdateFade();
    if (wasGameOver)
    {
        gameComputeHiScoreRanks();
        gameSetState(GameStateMenu);
        gameShowMenuPage(GameMenuPageHiScores);
    }
}

void levelADeinit()
{
    levelAStopTracks();
    clearLevel();
    levelAReleaseSprites();
}

// Starts a new run straight in the play state, without intro or tutorial, and keeps the loaded
// sprites.
void levelAReset()
{
    levelAInitPlayer1();
    if (levelATwoPlayers())
        levelAInitPlayer2();
    levelAFillStars();
    levelAState = LevelAStatePlay;
    levelAUpdateEnemies(true);
    levelAClearBossLists();
    levelAResetBoss();
    resetWaveClocks();
    gameStopShieldWave(1);
    gameStopShieldWave(2);
    levelARemoveAllLasers();
    levelALists.enemyShots.clear();
    levelALists.playerShots.clear();
}

void levelAUpdateMusic()
{
    // One layer for every full ten of average combo: 37 gives 3. The value is stored before any
    // limit, so 80 is kept as 8 although five tracks play. Volumes are set only when this number
    // changes.
    const int layers = gameGetComboAverage() / 10;
    if (layers != levelAAudio.musicLayers)
    {
        gameSetLevelAMusicLayers(layers, trackCount);
        levelAAudio.musicLayers = layers;
    }
    if (levelAState == LevelAStateBoss)
    {
        if (levelAAudio.bossMusic && !isPlaying(levelAAudio.bossMusic))
            levelAAudio.bossMusic->play();
    }
    else
        stopMusic(levelAAudio.bossMusic);
}

void gameSetLevelAMusicLayers(int active, int count)
{
    levelAApplySoundVolumes();
    if (active > count)
        active = count;
    if (active < 0)
        active = 0;
    if (count > trackCount)
        count = trackCount;
    const float volume = gameGetMusicVolumeSetting() * 100.f;
    // Inactive tracks are muted, not stopped, so they stay in step and can come in at the right
    // place. With 3 of 5 active, tracks 4 and 3 go silent and 0 to 2 get the volume; a setting of
    // 0.5 gives 50.
    for (int track = count - 1; track >= active; --track)
        if (levelAAudio.tracks[track])
            gameSetSoundVolume(levelAAudio.tracks[track], 0.f);
    for (int track = 0; track < active; ++track)
        if (levelAAudio.tracks[track])
            gameSetSoundVolume(levelAAudio.tracks[track], volume);
    if (levelAAudio.bossMusic)
        gameSetSoundVolume(levelAAudio.bossMusic, volume);
    if (levelAAudio.tutorialMusic)
        gameSetSoundVolume(levelAAudio.tutorialMusic, volume);
}

int levelAGetMusicLayerCount()
{
    return levelAAudio.musicLayers;
}

// Paints from back to front, so each call covers the ones before it and the fade, coming last,
// covers everything.
void levelADraw(bool drawPauseImage)
{
    levelADrawBackdrop();
    levelADrawBossBack();
    levelADrawDebris();
    levelADrawEnemies();
    // The bomb is advanced here, in the middle of drawing, so a frame must not be drawn twice.
    gameUpdateBomb(1);
    levelADrawShip(levelAShip1);
    if (levelATwoPlayers())
        levelADrawShip(levelAShip2);
    gameDrawShieldWave(1, 1, gameMakeVector(levelAShip1.x, levelAShip1.y));
    gameDrawShieldWave(2, 1, gameMakeVector(levelAShip2.x, levelAShip2.y));
    levelADrawShots();
    // The pause picture covers ships and shots but stays beneath the boss front, the HUD, the
    // pause buttons and the radio message.
    if (drawPauseImage)
    {
        gameSetPosition(levelASprites.pausePicture.get(), 800.f, 450.f);
        gameDraw(levelASprites.pausePicture.get());
    }
    levelADrawBossFront();
    levelADrawHudPanels();
    levelADrawHudGauges();
    levelADrawPauseButtons();
    gameDrawRadioMessage();
    gameDrawFade();
}
