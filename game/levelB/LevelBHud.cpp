/*
 * Builds level B's HUD, pause, shot and debris sprites, draws the bars and life displays, and runs
 * the pause menu a frame at a time. The sprites live in one shared struct that has to be filled
 * before anything is drawn or paused. Outside pause, restart and game over, drawing puts the two
 * bars back at their places relative to the camera; during a pause the same bars are moved as
 * shutters. The menu's progress is kept in a small file-local record, and leaving the menu either
 * restores the saved sub-state or resets the level and goes to the main menu.
 */
#include "game/levelB/LevelBHud.h"

#include <SFML/Audio/Music.hpp>

#include "Graphics/Sprite.h"
#include "game/GameAudio.h"
#include "game/GameControls.h"
#include "game/GameEffects.h"
#include "game/GameFlow.h"
#include "game/GameMenuScreen.h"
#include "game/GameOptions.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelB/LevelB.h"
#include "game/levelB/LevelBRecords.h"
#include "game/levelB/LevelBShips.h"

// Zeroed at start, so the pointers are null until levelBCreateHudSprites runs; levelBRestButtons
// relies on that.
LevelBHudSprites levelBHud = {};

namespace
{
    // These values index LevelBHudSprites::buttons, so their order must match the one in the
    // header.
    enum PauseButton
    {
        ButtonResume = 0,
        ButtonOptions = 1,
        ButtonQuit = 2
    };

    // Distances are in pixels per call, not per second. The top bar has 450 to travel at 15 a call
    // (30 calls) and the bottom bar 300 at 10.5 (29 calls), so both meet at y 450 at nearly the
    // same moment.
    const float shutterMiddle = 450.f;
    const float bottomBarRest = 750.f;
    const float topBarStep = 15.f;
    const float bottomBarStep = 10.5f;
    const float buttonDrop = 7.f;
    const float buttonRise = 30.f;

    // What the menu remembers between frames. The click handler only sets these fields;
    // levelBUpdatePause acts on the two flags later in the same frame, after the drawing.
    struct PauseMenu
    {
        int step = 1;
        bool optionsOpen = false;
        bool quitChosen = false;
    };

    PauseMenu pause;

    mivom::Sprite* makeSprite(const char* picture, float rx, float ry)
    {
        mivom::Sprite* sprite = gameCreateImageSprite(picture);
        gameSetRelativeOrigin(sprite, rx, ry);
        return sprite;
    }

    // A missing sprite counts as height 0, so placement sums still work without one.
    float frameHeight(mivom::Sprite* sprite)
    {
        return sprite ? static_cast<float>(sprite->getFrameHeight()) : 0.f;
    }

    float frameWidth(mivom::Sprite* sprite)
    {
        return sprite ? static_cast<float>(sprite->getFrameWidth()) : 0.f;
    }

    mivop::Vector2<float> positionOf(mivom::Sprite* sprite)
    {
        return gameGetPositionVector(sprite);
    }

    void moveBy(mivom::Sprite* sprite, float dx, float dy)
    {
        const mivop::Vector2<float> at = positionOf(sprite);
        gameSetPosition(sprite, at.getX() + dx, at.getY() + dy);
    }

    // Runs on every paused frame, so it touches only tracks that are playing; a stopped track
    // stays stopped, and a layer that does not exist is passed over.
    void pauseMusic()
    {
        for (int track = 0; track < GameMusicLayerCount; ++track)
            if (sf::Music* music = gameGetMusicLayer(track))
                if (music->getStatus() == sf::Music::Playing)
                    music->pause();
        if (sf::Music* boss = gameGetBossLoopMusic())
            if (boss->getStatus() == sf::Music::Playing)
                boss->pause();
    }

    // Lowers each button 7 a call until it reaches its floor, which it may pass by less than 7.
    // The options button starts 100 higher and stops 100 higher, so all three fall the same
    // distance: with a height of 50, that is 250, or 36 calls.
    void dropButtons()
    {
        const float topBarX = positionOf(levelBHud.topBar).getX();
        const float topBarWidth = gameGetSize(levelBHud.topBar).getX();
        for (int i = 0; i < 3; ++i)
        {
            const float floor = i == ButtonOptions ? 100.f : 200.f;
            if (positionOf(levelBHud.buttons[i]).getY() < floor && topBarX > 500.f + 100.f * i - topBarWidth)
                moveBy(levelBHud.buttons[i], 0.f, buttonDrop);
        }
    }

    bool pauseReleased()
    {
        return gameGetControlCodeState(gameGetPlayer1Controls(), GameControlPause) == GameInputReleased ||
               gameGetControlCodeState(gameGetPlayer2Controls(), GameControlPause) == GameInputReleased;
    }

    /// Step 1: the shutters close; true once the top bar is down (the pause picture shows).
    bool closeShutters()
    {
        bool closed = false;
        const float topHeight = gameGetSize(levelBHud.topBar).getY();
        if (positionOf(levelBHud.topBar).getY() < shutterMiddle - topHeight)
            moveBy(levelBHud.topBar, 0.f, topBarStep);
        else
        {
            // The pause control is read only once the top bar is down, so a release while the
            // shutters are still closing does not reopen them.
            if (pauseReleased())
                pause.step = 2;
            // The last step can overshoot, so the bar is set exactly on the middle line; its
            // origin is at its top, hence the height taken off.
            gameSetPosition(levelBHud.topBar, 800.f, shutterMiddle - frameHeight(levelBHud.topBar));
            closed = true;
        }
        if (positionOf(levelBHud.bottomBar).getY() > shutterMiddle)
            moveBy(levelBHud.bottomBar, 0.f, -bottomBarStep);
        else
            gameSetPosition(levelBHud.bottomBar, 800.f, shutterMiddle);
        return closed;
    }

    /// Step 2: the shutters open; once open, back to the saved sub-state.
    void openShutters()
    {
        if (positionOf(levelBHud.bottomBar).getY() < bottomBarRest)
            moveBy(levelBHud.bottomBar, 0.f, bottomBarStep);
        const float topHeight = gameGetSize(levelBHud.topBar).getY();
        // The bar climbs in steps of 15 from 450 minus its height; the 1 of slack stops a tiny
        // rounding remainder from costing one more step.
        if (positionOf(levelBHud.topBar).getY() > 1.f - topHeight)
        {
            moveBy(levelBHud.topBar, 0.f, -topBarStep);
            // dropButtons still runs while the shutters open, so a button above its floor rises by
            // 30 - 7 = 23 a frame. The rise must stay larger than the drop or the buttons would
            // never leave.
            for (mivom::Sprite* button : levelBHud.buttons)
                moveBy(button, 0.f, -buttonRise);
        }
        else
        {
            // The bars need no tidying here: once the sub-state is no longer pause,
            // levelBDrawHudBars puts them back. The step returns to 1 so that the next pause
            // begins by closing.
            levelBState = levelBSavedState;
            pause.step = 1;
            levelBRestButtons();
        }
    }

    // A button's origin is the middle of its left edge, so half the height is taken off to find
    // its top. One at y 200 and 60 high is hit from y 170 to 230, both edges included.
    bool underCursor(mivom::Sprite* button)
    {
        const mivop::Vector2<float> at = positionOf(button);
        const float dx = gameGetCursorX() - at.getX();
        const float dy = gameGetCursorY() - (at.getY() - frameHeight(button) / 2.f);
        return dx >= 0.f && dx <= frameWidth(button) && dy >= 0.f && dy <= frameHeight(button);
    }

    // Acts on the release of the click and ignores it while the options are open, so a click meant
    // for them cannot press a button underneath. Resume also works before the shutters have
    // finished closing.
    void clickButtons()
    {
        if (gameGetCursorClickState() != GameInputReleased || pause.optionsOpen)
            return;
        for (int i = 0; i < 3; ++i)
        {
            if (!underCursor(levelBHud.buttons[i]))
                continue;
            if (i == ButtonResume)
                pause.step = 2;
            else if (i == ButtonOptions)
                pause.optionsOpen = true;
            else
                pause.quitChosen = true;
        }
    }
}

// Deleting first keeps a second visit from leaking the earlier sprites. The images must already be
// loaded under these names, and the buttons must exist before levelBRestButtons places them.
void levelBCreateHudSprites()
{
    levelBDeleteHudSprites();
    LevelBHudSprites& hud = levelBHud;
    hud.topBar = makeSprite("B_HUD_haut_B", 0.5f, 0.f);
    hud.bottomBar = makeSprite("B_HUD_bas_B", 0.5f, 0.f);
    hud.pausePicture = makeSprite("B_Pause_B", 0.5f, 0.5f);
    hud.topEffect = makeSprite("B_HUDFX_haut_B", 0.5f, 0.f);
    hud.bottomEffect = makeSprite("B_HUDFX_bas_B", 0.5f, 0.f);
    hud.buttons[ButtonQuit] = makeSprite("B_BoutonPause_2_B", 0.f, 0.5f);
    hud.buttons[ButtonResume] = makeSprite("B_BoutonPause_0_B", 0.f, 0.5f);
    hud.buttons[ButtonOptions] = makeSprite("B_BoutonPause_1_B", 0.f, 0.5f);
    hud.lifeFrame = gameCreateImageSprite("B_Vie_Vide_B");
    hud.enemyShot = makeSprite("B_Tir_ennemi_B", 0.5f, 0.5f);
    hud.turretShot = makeSprite("B_Tir_Tourelle_B", 0.5f, 0.5f);
    hud.ship1Shot = makeSprite("B_Tir_Vaisseau_1_B", 0.5f, 0.5f);
    hud.ship2Shot = makeSprite("B_Tir_Vaisseau_2_B", 0.5f, 0.5f);
    hud.debris = makeSprite("B_Debris_B", 0.5f, 0.5f);
    gameSetPosition(hud.topBar, 800.f, -frameHeight(hud.topBar));
    gameSetPosition(hud.bottomBar, 800.f, bottomBarRest);
    levelBRestButtons();
}

void levelBDeleteHudSprites()
{
    LevelBHudSprites& hud = levelBHud;
    // Each sprite member of the struct has to be listed here: the reset below forgets the
    // pointers, so one left out could no longer be deleted.
    mivom::Sprite* all[] = {hud.topBar,    hud.bottomBar,  hud.pausePicture, hud.topEffect,  hud.bottomEffect,
                            hud.buttons[0], hud.buttons[1], hud.buttons[2],   hud.lifeFrame,  hud.enemyShot,
                            hud.turretShot, hud.ship1Shot,  hud.ship2Shot,    hud.debris};
    for (mivom::Sprite* sprite : all)
        gameDeleteObject(sprite);
    hud = LevelBHudSprites{};
}

void levelBRestButtons()
{
    // levelBResetPause may come here when no sprites exist, and then there is nothing to place.
    if (!levelBHud.buttons[ButtonResume])
        return;
    const float h = frameHeight(levelBHud.buttons[ButtonResume]);
    gameSetPosition(levelBHud.buttons[ButtonResume], 200.f, -h);
    gameSetPosition(levelBHud.buttons[ButtonOptions], 600.f, -h - 100.f);
    gameSetPosition(levelBHud.buttons[ButtonQuit], 1000.f, -h);
}

void levelBDrawHudBars()
{
    LevelBHudSprites& hud = levelBHud;
    const float left = static_cast<float>(gameGetCameraLeft());
    const float top = static_cast<float>(gameGetCameraTop());
    // In these three sub-states the bars stay where they were last put; placing them here during a
    // pause would undo each shutter step.
    if (levelBState != LevelBStatePause && levelBState != LevelBStateRestart && levelBState != LevelBStateGameOver)
    {
        gameSetPosition(hud.topBar, left + 800.f, top - frameHeight(hud.topBar));
        gameSetPosition(hud.bottomBar, left + 800.f, top + bottomBarRest);
    }
    const mivop::Vector2<float> topBar = positionOf(hud.topBar);
    const mivop::Vector2<float> bottomBar = positionOf(hud.bottomBar);
    gameSetPosition(hud.bottomEffect, bottomBar.getX(), bottomBar.getY());
    // Lines up the lower edges of glow and bar. With a bar 120 high at y -120 and a glow 150 high,
    // the glow goes to -120 + 120 - 150 = -150, and both end at y 0.
    gameSetPosition(hud.topEffect, topBar.getX(),
                    topBar.getY() + frameHeight(hud.topBar) - frameHeight(hud.topEffect));
    gameDraw(hud.bottomEffect);
    gameDraw(hud.topEffect);
    gameDraw(hud.topBar);
    gameDraw(hud.bottomBar);
    gameDrawScore(1, 70.f, 750.f);
    gameDrawCombo(1, 215.f, 750.f);
    if (gameGetPlayerCount() == 2)
    {
        gameDrawScore(2, 1310.f, 750.f);
        gameDrawCombo(2, 1455.f, 750.f);
    }
}

void levelBDrawLifeBars()
{
    mivom::Sprite* frame = levelBHud.lifeFrame;
    gameSetPosition(frame, 60.f, 785.f);
    gameSetScale(frame, 0.65f, 0.65f);
    gameDraw(frame);
    // Life becomes a fraction of 100, so 50 gives 0.5; a ship refilled to 110 gives 1.1, more than
    // a full bar.
    gameDrawLifeBar(302.f, 790.f, 90.f, levelBShip1.life / 100.f, 1, 0.65f);
    if (gameGetPlayerCount() == 2)
    {
        // The one frame sprite serves both players: it is drawn for the first, then moved and
        // drawn again with the scale set above.
        gameSetPosition(frame, 1290.f, 785.f);
        gameDraw(frame);
        gameDrawLifeBar(1297.f, 849.f, -90.f, levelBShip2.life / 100.f, 1, 0.65f);
    }
    gameDrawLifeIcons(1, 90.f, 840.f);
    gameDrawLifeIcons(2, 1385.f, 840.f);
    gameDrawBombIcons(1, 245.f, 850.f);
    gameDrawBombIcons(2, 1230.f, 850.f);
}

void levelBDrawPauseButtons()
{
    for (mivom::Sprite* button : levelBHud.buttons)
        gameDraw(button);
}

// Controls are refreshed before the shutters read them, and the cursor before the clicks are
// tested. Drawing comes after all movement, and the options are drawn last so that they lie on
// top.
void levelBUpdatePause()
{
    pauseMusic();
    gameUpdateControls(gameGetPlayer1Controls());
    gameUpdateControls(gameGetPlayer2Controls());
    dropButtons();
    bool showPicture = false;
    if (pause.step == 1)
        showPicture = closeShutters();
    else
        openShutters();
    gameUpdateMenuCursor();
    clickButtons();
    levelBDraw(showPicture);
    if (pause.quitChosen)
    {
        pause.quitChosen = false;
        levelBReset();
        levelBResetPause();
        gameSetState(GameStateMenu);
        return;
    }
    if (pause.optionsOpen)
    {
        gameOpenPauseOptions();
        gameUpdatePauseOptions();
        gameDrawPauseOptions();
        if (gameTakePauseOptionsClosed())
        {
            pause.optionsOpen = false;
            // The pause control still works under the options and may have started the opening;
            // going back to step 1 closes the shutters again.
            pause.step = 1;
        }
    }
}

void levelBResetPause()
{
    pause = PauseMenu();
    levelBRestButtons();
}

int levelBGetPauseStep()
{
    return pause.step;
}
