/*
 * Runs level B as a state machine: levelBUpdate hands each frame to the handler for levelBState.
 * Ordinary play lasts until the convoy clock passes 282 seconds, then the convoy phase replaces
 * the enemy waves; pause, restart and game over have their own branches. The play, convoy and
 * restart handlers draw the frame themselves. State, clocks and record lists are globals shared
 * with the level's other code. levelBLoad must come first and levelBDeinit last, while levelBReset
 * rewinds the level without unloading it.
 */
#include "game/levelB/LevelB.h"

#include <SFML/Audio/Music.hpp>

#include "Graphics/Sprite.h"
#include "game/GameAudio.h"
#include "game/GameEffects.h"
#include "game/GameFlow.h"
#include "game/GameHiScores.h"
#include "game/GameMenu.h"
#include "game/GameOptions.h"
#include "game/GameProgress.h"
#include "game/GameRadio.h"
#include "game/GameShared.h"
#include "game/GameVideo.h"
#include "game/GameWrapper.h"
#include "game/levelB/LevelBConvoy.h"
#include "game/levelB/LevelBEnemies.h"
#include "game/levelB/LevelBHud.h"
#include "game/levelB/LevelBRecords.h"
#include "game/levelB/LevelBResources.h"
#include "game/levelB/LevelBScenery.h"
#include "game/levelB/LevelBSeams.h"
#include "game/levelB/LevelBShips.h"
#include "game/levelB/LevelBShots.h"
#include "game/levelB/LevelBWaves.h"
#include "utils/Random.h"

int levelBState = LevelBStateRestart;
int levelBSavedState = LevelBStatePlay;
float levelBClock = 0.f;
// Seconds of play, counted by updatePlay and compared with convoyArrival and convoyMessageEnd.
float levelBConvoyClock = 0.f;
bool levelBSasMessageShown = false;
bool levelBConvoyMessageShown = false;

GameList<LevelBEnemy> levelBEnemies;
GameList<LevelBTrainPart> levelBTrain;
GameList<LevelBPlayerShot> levelBPlayerShots;
GameList<LevelBEnemyShot> levelBEnemyShots;
GameList<LevelBTrainShot> levelBTrainShots;
GameList<LevelBLaserBeam> levelBLaserBeams;
GameList<LevelBDebris> levelBDebris;
GameList<LevelBGrenade> levelBGrenades;

namespace
{
    const float convoyArrival = 282.f;
    const float convoyMessageEnd = 300.f;
    const int keyNum1 = 27;
    const int keyNum2 = 28;

    // Layers without a music object are skipped, so the actions can take a reference.
    void forEachMusicLayer(void (*action)(sf::Music&))
    {
        for (int track = 0; track < GameMusicLayerCount; ++track)
            if (sf::Music* music = gameGetMusicLayer(track))
                action(*music);
    }

    void stopMusic(sf::Music& music)
    {
        music.stop();
    }

    void playWhenSilent(sf::Music& music)
    {
        // A track whose file did not open has nothing to play (and SFML would complain).
        if (music.getStatus() != sf::Music::Playing && music.getDuration() > sf::Time::Zero)
            music.play();
    }

    bool twoPlayers()
    {
        return gameGetPlayerCount() == 2;
    }

    /// The ships' two steps of a frame: the input step, then the full update (which runs the
    /// input step again).
    void updateShips()
    {
        levelBUpdateShipInput(levelBShip1);
        if (twoPlayers())
            levelBUpdateShipInput(levelBShip2);
        levelBUpdateShip(levelBShip1);
        if (twoPlayers())
            levelBUpdateShip(levelBShip2);
    }

    void updateShotsAndHits()
    {
        levelBUpdateDebris();
        levelBUpdateShots();
        levelBCollideShips();
        levelBCollidePlayerShots();
    }

    void updatePlay()
    {
        forEachMusicLayer(playWhenSilent);
        levelBConvoyClock += gameGetFrameTime();
        levelBUpdateBackgrounds();
        gameUpdateShieldWaves();
        updateShips();
        levelBUpdateWaves(false);
        updateShotsAndHits();
        gameUpdateMusicByCombo();
        levelBDraw(false);
        // Checked after drawing, so this frame is still shown as ordinary play. Remaining wave
        // enemies are freed, and the next update goes to updateBossPhase.
        if (levelBConvoyClock > convoyArrival)
        {
            levelBFreeEnemies();
            levelBState = LevelBStateBoss;
        }
    }

    void updateBossPhase()
    {
        if (sf::Music* boss = gameGetBossLoopMusic())
            playWhenSilent(*boss);
        // The flag keeps the message from being requested again each frame. The upper limit
        // matters once the flag is cleared below, as it stops the message from coming back.
        if (levelBConvoyClock > convoyArrival && levelBConvoyClock < convoyMessageEnd && !levelBConvoyMessageShown)
        {
            gameShowRadioMessage("CONVOI LOURDEMENT ARME EN APPROCHE ! DETRUISEZ LE IMMEDIATEMENT ! BONNE CHANCE SOLDAT !",
                                 470, 700);
            levelBConvoyMessageShown = true;
        }
        if (levelBConvoyClock > convoyMessageEnd && levelBConvoyMessageShown)
        {
            gameClearRadioMessage();
            levelBConvoyMessageShown = false;
        }
        levelBUpdateBackgrounds();
        gameUpdateShieldWaves();
        updateShips();
        levelBUpdateTrain(false);
        updateShotsAndHits();
        gameUpdateMusicByCombo();
        levelBDraw(false);
    }

    // Lasts a single frame. The layers are stopped so that updatePlay, on the next update, starts
    // them from the beginning.
    void updateRestart()
    {
        forEachMusicLayer(stopMusic);
        levelBUpdateWaves(true);
        levelBState = LevelBStatePlay;
        levelBDraw(false);
    }

    // Leaves the level for the menu after the closing video. levelBUpdate returns straight after
    // it, so neither the player keys nor the fade run on a level that is already reset.
    void gameOver()
    {
        gameComputeHiScoreRanks();
        levelBReset();
        levelBState = LevelBStateRestart;
        gameOpenVideo(3);
        gameSetCurrentVideo(3);
        gamePlayVideo();
        gameCloseVideo();
        gameSetState(GameStateMenu);
        gameShowMenuPage(5);
    }

    void playerTwoLeaves()
    {
        // Parked far outside the picture, because levelBDraw places player 2's shield wave at
        // these coordinates whatever the player count.
        levelBShip2.x = 10000.f;
        levelBShip2.y = 10000.f;
        levelBShip2.stepX = 0.f;
        levelBShip2.stepY = 0.f;
        gameDecreaseCombo(2, gameGetComboAverage());
        levelBShip2.life = 0.f;
        gameSetPlayerCount(1);
    }

    /// Everything the level's lists hold, freed; the convoy is not rebuilt.
    void freeEverything()
    {
        levelBFreeEnemies();
        levelBFreeTrain();
        levelBTrainFlags.built = false;
        levelBTrainFlags.ended = false;
        levelBFreeAllShots();
    }
}

// Returns one of the two global ships, never null. With one player no random number is drawn; with
// two, an odd number picks ship 1.
LevelBShip* levelBPickTarget()
{
    if (!twoPlayers())
        return &levelBShip1;
    return levelBRandom() % 2 == 1 ? &levelBShip1 : &levelBShip2;
}

int levelBRandom()
{
    return tools::random();
}

void levelBLoad()
{
    levelBLoadResources();
    levelBCreateBackgrounds();
    levelBResetBackgrounds();
    gameLoadLayeredMusic();
    levelBInitShip1();
    // Set up with one player as well, so ship 2 holds valid values before anyone joins.
    levelBInitShip2();
    levelBState = LevelBStatePlay;
#ifdef MIVO_TEST_SEAMS
    // Last, so that the steps above do not overwrite what it sets.
    levelBSeamsApplyStart();
#endif
}

void levelBUpdate()
{
    switch (levelBState)
    {
    case LevelBStatePlay:
        updatePlay();
        break;
    case LevelBStateBoss:
        updateBossPhase();
        break;
    case LevelBStatePause:
        levelBUpdatePause();
        break;
    case LevelBStateRestart:
        updateRestart();
        break;
    case LevelBStateGameOver:
        gameOver();
        return;
    default:
        break;
    }
    // The level may have been left this frame (quit from the pause menu).
    if (gameGetState() != GameStateLevelB)
        return;
    // Key 1 lets player 2 leave and key 2 lets them join, also while paused. The else keeps both
    // from happening in one frame.
    if (gameGetKeyState(keyNum1) == 1 && twoPlayers())
        playerTwoLeaves();
    else if (gameGetKeyState(keyNum2) == 1 && !twoPlayers())
    {
        // The ship is made ready before the count becomes 2, since the count is what brings it
        // into the updates.
        levelBInitShip2();
        gameSetPlayerCount(2);
    }
    gameUpdateFade();
}

// Releases what levelBLoad and play have built up. levelBState is left as it is; the next
// levelBLoad sets it.
void levelBDeinit()
{
    forEachMusicLayer(stopMusic);
    if (sf::Music* boss = gameGetBossLoopMusic())
        boss->stop();
    // Leaving without a reset (Shift+Escape) must not leave a record or a clock behind for
    // the next visit.
    freeEverything();
    levelBResetClock();
    levelBConvoyClock = 0.f;
    levelBSasMessageShown = false;
    levelBConvoyMessageShown = false;
    levelBResetPause();
    levelBResetTeamCharge();
    levelBDeleteHudSprites();
    levelBDeleteBackgrounds();
    levelBDeleteShips();
    levelBDeleteSounds();
}

// Later calls cover earlier ones: front scenery passes over ships and shots, the pause picture
// lies under the bars and buttons, and the fade comes last so that it covers everything.
void levelBDraw(bool showPausePicture)
{
    levelBDrawBackLayers();
    levelBDrawEnemies();
    if (levelBState == LevelBStateBoss)
        levelBDrawTrain();
    levelBDrawShips();
    levelBDrawShots();
    levelBDrawGrenades();
    levelBDrawFrontLayers();
    levelBDrawDebris();
    gameDrawShieldWave(1, 2, gameMakeVector(levelBShip1.x, levelBShip1.y));
    gameDrawShieldWave(2, 2, gameMakeVector(levelBShip2.x, levelBShip2.y));
    if (showPausePicture && levelBHud.pausePicture)
    {
        gameSetPosition(levelBHud.pausePicture, 800.f, 450.f);
        gameDraw(levelBHud.pausePicture);
    }
    levelBDrawHudBars();
    levelBDrawLifeBars();
    levelBDrawPauseButtons();
    gameDrawRadioMessage();
    gameDrawFade();
}

// Does not touch levelBState, so the caller chooses what follows: gameOver sets the restart state,
// levelBEndLevel sets play.
void levelBReset()
{
    forEachMusicLayer(stopMusic);
    levelBUpdateWaves(true);
    levelBFreeEnemies();
    levelBFreeTrain();
    levelBUpdateTrain(true);
    levelBFreeAllShots();
    levelBResetClock();
    levelBConvoyClock = 0.f;
    levelBConvoyMessageShown = false;
    // Only arcade mode puts the scenery and ships back to their start; in other modes they keep
    // their current values.
    if (gameGetMode() == GameModeArcade)
    {
        levelBResetBackgrounds();
        levelBInitShip1();
        if (twoPlayers())
            levelBInitShip2();
    }
}

// Story mode unlocks the next level and moves on to level C. Any other mode asks for level B
// again, so the level repeats.
void levelBEndLevel()
{
    const bool story = gameGetMode() == GameModeStory;
    if (story)
        gameSetLevelUnlocked(2, 1);
    levelBReset();
    levelBState = LevelBStatePlay;
    levelBConvoyClock = 0.f;
    levelBTrainFlags.ended = false;
    gameRequestState(story ? GameStateLevelC : GameStateLevelB);
}
