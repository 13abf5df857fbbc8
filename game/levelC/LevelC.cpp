/*
 * Runs level C: loading, the frame loop, pause and endings, and the slanted view that turns ground
 * positions into screen positions. A scroll value advances along the ground and the camera follows
 * it. In play, updateFrame reads the controls, updates the logic, projects the objects and draws
 * them, in that order, since drawing relies on the projected positions. levelCState decides
 * whether a frame plays or shows the pause, and levelCUpdate tests it at the end of the frame to
 * leave the level.
 */
#include "game/levelC/LevelC.h"

#include <cmath>
#include <cstdlib>

#include "Graphics/Sprite.h"
#include "game/GameEffects.h"
#include "game/GameFlow.h"
#include "game/GameMenu.h"
#include "game/GameProgress.h"
#include "game/GameRadio.h"
#include "game/GameShared.h"
#include "game/GameVideo.h"
#include "game/GameWrapper.h"
#include "game/levelC/LevelCBoss.h"
#include "game/levelC/LevelCEnemies.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCHud.h"
#include "game/levelC/LevelCResources.h"
#include "game/levelC/LevelCShips.h"
#include "game/levelC/LevelCShots.h"
#include "game/levelC/LevelCWaves.h"

signed char levelCState = LevelCStatePlay;
LevelCCamera levelCCamera = {};
float levelCFrameFactor = 1.f;
std::int16_t levelCFieldLeft = 0;
std::int16_t levelCFieldRight = 0;

// About 0.866 and 0.5, the factors of the slanted view. They come from library calls and may be
// set during start-up, so globals initialised in other sources should not rely on them.
const double levelCCos = std::cos(-3.14159265358979323846 / 6.0);
const double levelCSin = std::sin(5.0 * 3.14159265358979323846 / 6.0);

namespace
{
    const double startScroll = 450.0;
    const double scrollStep = 8.0;
    const double screenWidth = 1600.0;
    const double screenHeight = 900.0;
    const int escapeKey = 36;

    /// The camera's screen position when it is centred on the ground point (800, scroll).
    double cameraXFor(double scroll)
    {
        return levelCCos * scroll + levelCCos * 800.0 - 800.0;
    }

    double cameraYFor(double scroll)
    {
        return levelCSin * 800.0 - levelCSin * scroll - 450.0;
    }

    /// The video, the hi-score ranks, the menu on its hi-score page (this level's deinit runs
    /// on the way).
    void runEndSequence(GameVideo video)
    {
        gameOpenVideo(static_cast<unsigned char>(video));
        gameSetCurrentVideo(video);
        gamePlayVideo();
        gameCloseVideo();
        gameShowHiScoresAfterGame();
    }

    // Without a background sprite the size is 0 by 0, which makes levelCUpdateCamera move the
    // anchor on every call.
    mivop::Vector2<float> backgroundSize()
    {
        mivom::Sprite* background = levelCImageSprites[LevelCImageBackground];
        return background ? gameGetSize(background) : gameMakeVector(0.f, 0.f);
    }

    void projectTurret(LevelCTurret& turret)
    {
        levelCProject(turret.x, turret.y, turret.screenX, turret.screenY);
    }

    void projectPart(LevelCBossPart& part)
    {
        levelCProject(part.x, part.y, part.screenX, part.screenY);
    }
}

// The result does not have the camera subtracted; drawing does that later. The ground point (800,
// 450) gives about (1082.5, 175), which is the screen centre (800, 450) once the camera at (282.5,
// -275) is taken off.
void levelCProject(float x, float y, float& screenX, float& screenY)
{
    screenX = static_cast<float>(levelCCos) * (x + y);
    screenY = static_cast<float>(levelCSin) * (x - y);
}

void levelCProject(double x, double y, double& screenX, double& screenY)
{
    screenX = levelCCos * (x + y);
    screenY = levelCSin * (x - y);
}

// Inverts levelCProject: dividing by the factors gives x + y and x - y, and half their sum and
// difference are x and y. For (1082.5, 175) that is 625 + 175 = 800 and 625 - 175 = 450.
void levelCUnproject(float screenX, float screenY, float& x, float& y)
{
    const float c2 = static_cast<float>(2.0 * levelCCos);
    const float d2 = static_cast<float>(2.0 * levelCSin);
    x = screenX / c2 + screenY / d2;
    y = screenX / c2 - screenY / d2;
}

void levelCUnproject(double screenX, double screenY, double& x, double& y)
{
    x = screenX / (2.0 * levelCCos) + screenY / (2.0 * levelCSin);
    y = screenX / (2.0 * levelCCos) - screenY / (2.0 * levelCSin);
}

int levelCCameraX()
{
    return static_cast<int>(levelCCamera.x);
}

// Needs no background size, so it can run before the sprites exist.
void levelCResetCamera()
{
    levelCCamera.x = 0.0;
    levelCCamera.y = 0.0;
    levelCCamera.scroll = startScroll;
    levelCCamera.anchorScroll = startScroll;
    levelCCamera.anchorX = cameraXFor(startScroll);
    levelCCamera.anchorY = cameraYFor(startScroll);
    levelCFieldLeft = 0;
    levelCFieldRight = 0;
}

void levelCUpdateCamera()
{
    LevelCCamera& camera = levelCCamera;
    const mivop::Vector2<float> size = backgroundSize();
    // The anchor is the camera position at which the background was last placed. Once the camera
    // has moved further than the picture extends beyond the screen, an edge would show, so the
    // anchor jumps to the current scroll. A picture 1800 high has 900 to spare, which lasts 225
    // steps of 4 pixels.
    if (std::fabs(camera.x - camera.anchorX) > size.getX() - screenWidth ||
        std::fabs(camera.y - camera.anchorY) > size.getY() - screenHeight)
    {
        camera.anchorScroll = camera.scroll;
        camera.anchorX = cameraXFor(camera.scroll);
        camera.anchorY = cameraYFor(camera.scroll);
    }
    // The step is fixed per call and not scaled by frame time. It moves the camera about 6.9
    // pixels right and 4 up; outside play the scroll stands still.
    if (!levelCScrollHeld && levelCState == LevelCStatePlay)
        camera.scroll += scrollStep;
    // Whole pixels only, while the scroll keeps its exact value, so no rounding error builds up.
    camera.x = std::trunc(cameraXFor(camera.scroll));
    camera.y = std::trunc(cameraYFor(camera.scroll));
}

// Loading and leaving

#ifdef MIVO_TEST_SEAMS
namespace
{
    /// Test builds: the ground starts where MIVO_SEAM_LEVELC_CAMERA puts the camera's x.
    void applyStartSeam()
    {
        const char* start = std::getenv("MIVO_SEAM_LEVELC_CAMERA");
        if (!start || !*start)
            return;
        const double cameraX = std::atof(start);
        LevelCCamera& camera = levelCCamera;
        // The inverse of cameraXFor: a camera x of about 282.5 gives a scroll of 450. Text that is
        // not a number reads as 0 and gives about 123.8.
        camera.scroll = (cameraX + 800.0) / levelCCos - 800.0;
        camera.anchorScroll = camera.scroll;
        camera.anchorX = cameraXFor(camera.scroll);
        camera.anchorY = cameraYFor(camera.scroll);
        camera.x = std::trunc(camera.anchorX);
        camera.y = std::trunc(camera.anchorY);
    }
}
#endif

void levelCLoad()
{
    levelCLoadImages();
    levelCResetCamera();
#ifdef MIVO_TEST_SEAMS
    // Must follow levelCResetCamera, which would otherwise overwrite the chosen start.
    applyStartSeam();
#endif
    levelCCreateShips();
    levelCCreateImageSprites();
    levelCCreateAnimatedSprites();
    levelCResetRadio();
    levelCLoadAudio();
    levelCInitHud();
    gameInitTransition();
    // The level does not start in play: updateFrame takes its pause branch until the state becomes
    // LevelCStatePlay.
    levelCState = LevelCStateResume;
}

void levelCDeinit()
{
    levelCFreeShips();
    levelCStopMusic();
    levelCDeleteAudio();
    levelCClearEnemies();
    levelCClearShots();
    levelCDeleteImageSprites();
    // Always: a boss left in its centre's explosion would otherwise greet the next visit with
    // a victory and no fight.
    levelCResetBoss();
    levelCState = LevelCStateResume;
    levelCResetWaves();
    levelCFlushDiagnostics();
}

// One frame

void levelCUpdate()
{
    if (gameGetMode() == GameModeStory)
        levelCUpdateStory();
    else
        levelCUpdateArcade();
    // The fade also advances in levelCUpdateLogic, so it steps twice in a play frame and once in a
    // paused one.
    gameUpdateFade();
    levelCFlushDiagnostics();
    // Tested before the endings, so losing the last life overrides a victory reached in the same
    // frame.
    if (gameGetLives(1) < 0)
        levelCState = LevelCStateDefeat;
    if (levelCState == LevelCStateVictory && gameGetMode() == GameModeStory)
    {
        gameSetLevelUnlocked(3, 1);
        runEndSequence(GameVideoLoading);
        // The end sequence has already run this level's deinit, so nothing of the level may be
        // used after it.
        return;
    }
    if (levelCState == LevelCStateDefeat)
    {
        runEndSequence(GameVideoGameOver);
        return;
    }
    // Quitting only changes the game state; no video or hi-score page is shown.
    if (levelCState == LevelCStateQuit)
        gameSetState(GameStateMenu);
}

namespace
{
    void updateFrame(bool story)
    {
        levelCUpdateHudSlide();
        if (story)
            levelCUpdateRadio();
        if (levelCState == LevelCStatePlay)
        {
            // The factor is 1 for a frame of 0.02 s and 2 for one of 0.04 s. It is set before the
            // steps of this frame so that they do not use the previous value.
            levelCFrameFactor = gameGetFrameTime() / 0.02f;
            gameUpdateShieldWaves();
            levelCUpdateControls();
            levelCUpdateLogic();
            levelCProjectAll();
            levelCDraw();
            // The state can turn to PauseIn during this frame, which is still finished and drawn.
            // The next frame no longer takes this branch, so the music is paused once.
            if (levelCState == LevelCStatePauseIn)
                levelCPauseMusic();
            return;
        }
        if (gameGetKeyState(escapeKey) == 1)
            levelCState = LevelCStateResume;
        // The scroll does not advance outside play; the call only keeps the camera and the anchor
        // up to date.
        levelCUpdateCamera();
        levelCDrawPause();
        if (levelCState == LevelCStateOptions)
            levelCRunOptionsPage();
    }
}

void levelCUpdateStory()
{
    updateFrame(true);
}

void levelCUpdateArcade()
{
    updateFrame(false);
}

void levelCUpdateLogic()
{
    // The camera goes first, so any later step that reads it sees this frame's scroll.
    levelCUpdateCamera();
    levelCUpdateShips();
    levelCUpdateMusicLayers();
    levelCUpdateWaves();
    levelCUpdateEnemies();
    levelCUpdateShots();
    levelCUpdateBoss();
    levelCUpdateLaser();
    gameUpdateFade();
}

void levelCProjectAll()
{
    for (LevelCShot& shot : levelCShots)
        levelCProject(shot.x, shot.y, shot.screenX, shot.screenY);
    for (LevelCEnemy& enemy : levelCEnemies)
        levelCProject(enemy.x, enemy.y, enemy.screenX, enemy.screenY);
    levelCProject(levelCLaser.x, levelCLaser.y, levelCLaser.screenX, levelCLaser.screenY);
    projectPart(levelCBossCentre);
    projectPart(levelCBossWing1);
    projectPart(levelCBossWing2);
    // The boss parts are projected in any case, but their turrets only while the centre is active.
    // Each turret set may be null, so it is tested before use.
    if (!levelCBossCentre.active)
        return;
    if (levelCBossCentre.turrets)
        projectTurret(levelCBossCentre.turrets->turret[1]);
    if (levelCBossWing1.turrets)
        projectTurret(levelCBossWing1.turrets->turret[0]);
    if (levelCBossWing2.turrets)
        projectTurret(levelCBossWing2.turrets->turret[0]);
}

void levelCDraw()
{
    const LevelCCamera& camera = levelCCamera;
    const mivop::Vector2<float> size = backgroundSize();
    const float backgroundX = static_cast<float>(camera.anchorX - camera.x);
    // At the anchor the bottom of the picture meets the bottom of the screen: a height of 1800
    // gives y = -900. As the camera climbs, y rises towards 0, the point where levelCUpdateCamera
    // moves the anchor.
    const float backgroundY = static_cast<float>(camera.anchorY - camera.y - (size.getY() - screenHeight));
    levelCDrawAt(levelCImageSprites[LevelCImageBackground], backgroundX, backgroundY);
    // Only placed here, at the background's position; it is drawn after the ships and the laser so
    // that it covers them.
    gameSetPosition(levelCImageSprites[LevelCImageForeground], backgroundX, backgroundY);
    levelCDrawBoss();
    levelCDrawEnemies();
    levelCDrawShots();
    levelCDrawShips();
    levelCDrawLaser();
    levelCDrawAt(levelCImageSprites[LevelCImageEndLayer], static_cast<float>(levelCEndLayerX - camera.x),
                 static_cast<float>(levelCEndLayerY - camera.y));
    gameDraw(levelCImageSprites[LevelCImageForeground]);
    gameDrawRadioMessage();
    gameUpdateBomb(3);
    levelCDrawHud();
    // Drawn last so that the fade lies over the HUD too.
    gameDrawFade();
}
