/*
 * Places and draws the side panels with everything attached to them, and runs the pause screen as
 * a small state machine. Most positions are derived from the two panel sprites, so moving a panel
 * carries its scores, gauges and icons along. levelAUpdatePause is called once per frame while
 * paused: it freezes the level, slides the panels according to pausePhase, reads the buttons,
 * draws, and then handles quitting or the options. Resuming restores levelASavedState, which must
 * be set before the pause begins.
 */
#include <SFML/Audio/Music.hpp>

#include "Graphics/Sprite.h"
#include "game/GameControls.h"
#include "game/GameEffects.h"
#include "game/GameFlow.h"
#include "game/GameOptions.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelARecords.h"

// The HUD panels with their glow strips, scores, combos, gauges, lives and bombs, and the
// pause screen whose panels close like doors over the level.

namespace
{
    // Distance per call, not per second. The doors travel 600 units, so closing or opening takes
    // about 40 calls.
    const float doorSlide = 15.f;

    /// 1 while the doors close, 2 while they open.
    int pausePhase = 1;
    // While this is set, clicks on the pause buttons are ignored and levelAUpdatePause runs the
    // options instead.
    bool optionsOpen = false;
    // Set by a click and acted on only after the frame is drawn, so the level is not reset in the
    // middle of an update.
    bool quitRequested = false;

    // This and the helpers below accept a null sprite: reads give 0, while moves and draws do
    // nothing.
    float xOf(mivom::Sprite* sprite)
    {
        return sprite ? gameGetPositionVector(sprite).getX() : 0.f;
    }

    float yOf(mivom::Sprite* sprite)
    {
        return sprite ? gameGetPositionVector(sprite).getY() : 0.f;
    }

    float widthOf(mivom::Sprite* sprite)
    {
        return sprite ? gameGetSize(sprite).getX() : 0.f;
    }

    float frameWidth(mivom::Sprite* sprite)
    {
        return sprite ? static_cast<float>(sprite->getFrameWidth()) : 0.f;
    }

    float frameHeight(mivom::Sprite* sprite)
    {
        return sprite ? static_cast<float>(sprite->getFrameHeight()) : 0.f;
    }

    void move(mivom::Sprite* sprite, float dx, float dy)
    {
        if (sprite)
            gameMove(sprite, dx, dy);
    }

    void setPlace(mivom::Sprite* sprite, float x, float y)
    {
        if (sprite)
            gameSetPosition(sprite, x, y);
    }

    void draw(mivom::Sprite* sprite)
    {
        if (sprite)
            gameDraw(sprite);
    }

    void pauseMusic(sf::Music* music)
    {
        if (music && music->getStatus() == sf::Music::Playing)
            music->pause();
    }

    // Runs on every paused frame, so it must bear repetition; pauseMusic therefore touches only
    // music that is playing.
    void freezeLevel()
    {
        levelAPauseEnemies();
        levelASetShipAnimationPlaying(false, levelAShip1);
        if (levelATwoPlayers())
            levelASetShipAnimationPlaying(false, levelAShip2);
        for (sf::Music* track : levelAAudio.tracks)
            pauseMusic(track);
        pauseMusic(levelAAudio.bossMusic);
    }

    // Undoes the freeze made earlier in the same update. It also sets pausePhase back to 1 and the
    // buttons to their start, so the next pause begins by closing the doors.
    void resumeLevel()
    {
        levelAResumeEnemies();
        levelASetShipAnimationPlaying(true, levelAShip1);
        if (levelAAudio.bossMusic && levelAAudio.bossMusic->getStatus() == sf::Music::Paused)
            levelAAudio.bossMusic->play();
        if (levelATwoPlayers())
            levelASetShipAnimationPlaying(true, levelAShip2);
        levelAState = levelASavedState;
        pausePhase = 1;
        levelAResetPauseButtons();
    }

    /// Closes the doors; true when they are shut (the pause picture shows).
    bool closeDoors()
    {
        mivom::Sprite* left = levelASprites.leftPanel.get();
        mivom::Sprite* right = levelASprites.rightPanel.get();
        bool shut = false;
        // Shut means that the right edge of the left panel has reached x 800, the middle where the
        // right panel stops too.
        if (xOf(left) >= 800.f - widthOf(left))
        {
            // The pause control counts only once the doors are shut, so a release while they are
            // still sliding does not reopen them.
            if (gameGetControlCodeState(levelAShip1.controls, GameControlPause) == GameInputReleased ||
                gameGetControlCodeState(levelAShip2.controls, GameControlPause) == GameInputReleased)
                pausePhase = 2;
            setPlace(left, 800.f - widthOf(left), 0.f);
            shut = true;
        }
        else
            move(left, doorSlide, 0.f);
        if (xOf(right) <= 800.f)
            setPlace(right, 800.f, 0.f);
        else
            move(right, -doorSlide, 0.f);
        return shut;
    }

    void openDoors()
    {
        mivom::Sprite* left = levelASprites.leftPanel.get();
        mivom::Sprite* right = levelASprites.rightPanel.get();
        if (xOf(right) < 1400.f)
            move(right, doorSlide, 0.f);
        // The left panel alone decides when the level resumes: its right edge must be back at x
        // 200.
        if (xOf(left) <= 200.f - widthOf(left))
            resumeLevel();
        else
        {
            move(left, -doorSlide, 0.f);
            for (LevelASprite& button : levelASprites.pauseButtons)
                move(button.get(), -120.f, 0.f);
        }
    }

    void readClicks()
    {
        if (gameGetMouseLeftState() != 0 || optionsOpen)
            return;
        const mivop::Vector2<float> mouse = gameGetMousePosition();
        for (int i = 0; i < 3; ++i)
        {
            mivom::Sprite* button = levelASprites.pauseButtons[i].get();
            if (!button)
                continue;
            const float x = xOf(button), y = yOf(button);
            // Buttons are placed by their left edge and vertical middle, so the hit area runs from
            // x to x plus the width and half the height up and down. The half is a whole number: a
            // height of 75 gives 37.
            const float halfHeight = static_cast<float>(static_cast<int>(frameHeight(button)) / 2);
            if (!(x <= mouse.getX() && mouse.getX() <= x + frameWidth(button) && y - halfHeight <= mouse.getY() &&
                  mouse.getY() <= y + halfHeight))
                continue;
            // From top to bottom the buttons resume, open the options and quit.
            if (i == 0)
                pausePhase = 2;
            else if (i == 1)
            {
                gameOpenPauseOptions();
                optionsOpen = true;
            }
            else
                quitRequested = true;
        }
    }
}

void levelAPlaceHudIntro()
{
    mivom::Sprite* right = levelASprites.rightPanel.get();
    setPlace(right, 800.f, 0.f);
    setPlace(levelASprites.leftPanel.get(), 800.f - frameWidth(right), 0.f);
}

// Parks the three buttons just outside the left edge at heights 200, 400 and 600, from where
// levelAUpdatePause slides them in.
void levelAResetPauseButtons()
{
    for (int i = 0; i < 3; ++i)
    {
        mivom::Sprite* button = levelASprites.pauseButtons[i].get();
        setPlace(button, -frameWidth(button), 200.f + 200.f * static_cast<float>(i));
    }
}

void levelADrawHudPanels()
{
    mivom::Sprite* left = levelASprites.leftPanel.get();
    mivom::Sprite* right = levelASprites.rightPanel.get();
    const float vx = static_cast<float>(gameGetCameraLeft()), vy = static_cast<float>(gameGetCameraTop());
    // During play the panels follow the camera, showing 200 units on each side. In the three
    // states named here they are left where other code has put them, otherwise the doors could not
    // move.
    if (levelAState != LevelAStatePause && levelAState != LevelAStateIntro && levelAState != LevelAStateGameOver)
    {
        setPlace(left, vx + 200.f - widthOf(left), vy);
        setPlace(right, vx + 1400.f, vy);
    }
    mivom::Sprite* leftGlow = levelASprites.leftGlow.get();
    mivom::Sprite* rightGlow = levelASprites.rightGlow.get();
    // The glows hang on the inner edges of the panels, so they are placed after the panels have
    // moved and drawn before them, which keeps the panels on top.
    setPlace(leftGlow, xOf(left) + frameWidth(left) - frameWidth(leftGlow), yOf(left) + 450.f);
    setPlace(rightGlow, xOf(right), yOf(right) + 450.f);
    draw(leftGlow);
    draw(rightGlow);
    draw(left);
    draw(right);
    gameDrawScore(1, static_cast<float>(static_cast<int>(xOf(left) + 819.f)), 30.f);
    gameDrawScore(2, static_cast<float>(static_cast<int>(xOf(right) + 40.f)), 30.f);
    gameDrawCombo(1, xOf(left) + 819.f, 60.f);
    gameDrawCombo(2, xOf(right) + 40.f, 60.f);
}

// One empty gauge sprite serves both players, so it must be drawn at the first place before it is
// moved to the second. Health is divided by 100 to give the filled part: 75 becomes 0.75.
void levelADrawHudGauges()
{
    mivom::Sprite* left = levelASprites.leftPanel.get();
    mivom::Sprite* right = levelASprites.rightPanel.get();
    mivom::Sprite* empty = levelASprites.emptyGauge.get();
    const float vy = static_cast<float>(gameGetCameraTop());
    const float x1 = xOf(left) + frameWidth(left) - frameWidth(empty) - 95.f, y1 = vy + 450.f - 180.f;
    setPlace(empty, x1, y1);
    draw(empty);
    gameDrawLifeBar(x1, y1, 0.f, levelAShip1.health / 100.f, 1, 1.f);
    if (levelATwoPlayers())
    {
        const float x2 = xOf(right) + 95.f, y2 = vy + 450.f + 180.f - frameHeight(empty);
        setPlace(empty, x2, y2);
        draw(empty);
        gameDrawLifeBar(x2, y2, 0.f, levelAShip2.health / 100.f, 1, 1.f);
    }
    gameDrawLifeIcons(1, static_cast<float>(static_cast<int>(xOf(left) + 830.f)), 730.f);
    gameDrawLifeIcons(2, xOf(right) + 45.f, 730.f);
    gameDrawBombIcons(1, xOf(left) + 825.f, 800.f);
    gameDrawBombIcons(2, xOf(right) + 40.f, 800.f);
}

void levelADrawPauseButtons()
{
    for (LevelASprite& button : levelASprites.pauseButtons)
        draw(button.get());
}

void levelAUpdatePause()
{
    // Comes before openDoors, which may resume the level in this same call; in the other order the
    // level would be frozen again at once.
    freezeLevel();
    gameGetMousePosition();
    gameUpdateControls(gameGetPlayer1Controls());
    gameUpdateControls(gameGetPlayer2Controls());
    mivom::Sprite* left = levelASprites.leftPanel.get();
    for (int i = 0; i < 3; ++i)
    {
        mivom::Sprite* button = levelASprites.pauseButtons[i].get();
        // The buttons come in one after another, as the edge of the left door passes 500, 600 and
        // 700. While the doors open, this may still add 75 to a button, but openDoors takes away
        // 120, so it moves out all the same.
        if (xOf(button) < 100.f && xOf(left) > 500.f + 100.f * static_cast<float>(i) - widthOf(left))
            move(button, 75.f, 0.f);
    }
    bool showPicture = false;
    if (pausePhase == 1)
        showPicture = closeDoors();
    else
        openDoors();
    readClicks();
    levelADraw(showPicture);
    if (quitRequested)
    {
        // Cleared before leaving, so the next pause does not quit at once. The return also skips
        // the options.
        quitRequested = false;
        levelAReset();
        gameSetState(GameStateMenu);
        return;
    }
    if (optionsOpen)
    {
        gameOpenPauseOptions();
        gameUpdatePauseOptions();
        gameDrawPauseOptions();
        if (gameTakePauseOptionsClosed())
        {
            optionsOpen = false;
            // Closing the options leads back to the pause screen with its doors shut, not into the
            // level.
            pausePhase = 1;
        }
    }
}

#ifdef MIVO_TEST_SEAMS
// These variables outlive a single pause, so a test has to restore them to start from a known
// state.
void levelASeamsResetPause()
{
    pausePhase = 1;
    optionsOpen = false;
    quitRequested = false;
}
#endif
