/*
 * Builds and runs the options page, both as a page of the menu and laid over a running level. Its
 * buttons carry a small index in their tag, and the shared update and draw functions use it to
 * pick a slider, a control row, a preset or a player tab. Those functions share the state kept
 * here: the two sliders, the control record being edited, the input capture in progress and the
 * open state over a level. Captures and presets write straight into the edited record, while
 * volumes, difficulty and language go through the game's setters. Over a level the return button
 * must be updated before the others, because it reads the frame's input for them.
 */
#include "game/GameOptions.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <SFML/Window/Keyboard.hpp>

#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Graphics/Sprite.h"
#include "game/GameAudio.h"
#include "game/GameControls.h"
#include "game/GameMenu.h"
#include "game/GameMenuScreen.h"
#include "game/GameShared.h"
#include "game/GameText.h"

namespace
{
    /// A volume slider: its value 0..1 and where its drag stands.
    enum SliderState
    {
        // No drag and nothing to store; the update leaves the value alone.
        SliderIdle = 0,
        // The press landed on the slider, but no held frame has moved the value yet.
        SliderGrabbed = 1,
        // The click is held and the value follows the cursor.
        SliderDragging = 2,
        // The value is settled: the next pass through the end of sliderUpdate scales the bar,
        // stores the volume, saves it and goes back to idle.
        SliderToApply = 3
    };

    struct Slider
    {
        float value = 0.f;
        int state = SliderIdle;
    };

    const int musicSlider = 0;
    const int soundSlider = 1;

    /// The bar's pivot in its image; the hit rectangle is moved by it too.
    const float barOriginX = 14.f;
    const float barOriginY = 46.f;

    /// Pixels of cursor movement from the slider's x to a full value.
    const float sliderLength = 90.f;

    /// A wheel notch changes the value by this much.
    const float wheelStep = 1.f / 100.f;

    const int difficultyCount = 3;
    const int languageCount = 2;
    const char* const languageNames[languageCount] = {"Francais", "English"};
    // Indexed by language first, then difficulty, so the languages must stand in the same order as
    // in languageNames: [1][2] is "Hard".
    const char* const difficultyNames[languageCount][difficultyCount] = {
        {"Facile", "Moyen", "Difficile"},
        {"Easy", "Medium", "Hard"},
    };

    /// The rows from top to bottom: the control each one binds and its images.
    struct ControlRow
    {
        int control;
        const char* images;
    };

    // A row's index here is its button's tag and also its place on the page. The array is sized by
    // GameControlCount, so a control added without a row would still compile and leave a null
    // image format for the build loop.
    const ControlRow controlRows[GameControlCount] = {
        {GameControlUp, "M_ctl_up%01d"},       {GameControlDown, "M_ctl_down%01d"},
        {GameControlLeft, "M_ctl_left%01d"},   {GameControlRight, "M_ctl_right%01d"},
        {GameControlFire, "M_ctl_fire%01d"},   {GameControlBomb, "M_ctl_bomb%01d"},
        {GameControlDodge, "M_ctl_action%01d"}, {GameControlPause, "M_ctl_pause%01d"},
    };

    /// The preset buttons from top to bottom and the preset each one copies.
    struct PresetButton
    {
        const char* images;
        unsigned preset;
    };

    // Page order is not preset order: the third button, tag 2, copies preset 4. The loop that
    // creates these buttons repeats the count 8 and has to change with the table.
    const PresetButton presetButtons[8] = {
        {"Mctl_config_kb1%01d", 0}, {"Mctl_config_kbm1%01d", 1}, {"Mctl_config_gp1%01d", 4},
        {"Mctl_config_gp1b%01d", 5}, {"Mctl_config_kb2%01d", 2}, {"Mctl_config_kbm2%01d", 3},
        {"Mctl_config_gp2%01d", 6}, {"Mctl_config_gp2b%01d", 7},
    };

    const float rowX = 700.f;
    const float rowTop = 310.f;
    const float rowStep = 60.f;
    const float bindingTextX = 1200.f;
    const float bindingIconX = 950.f;
    const float bindingIconDrop = 16.f;
    const int bindingTextSize = 25;

    /// The input code of Escape, which cancels a capture and is never taken.
    const int escapeKey = sf::Keyboard::Escape;

    Slider sliders[2];

    // Null until a tab or gameSetEditedControls chooses a record; read it through edited(), which
    // then falls back to player 1's.
    GameControls* editedRecord = nullptr;
    int editedTab = 0;
    // 0 when no capture runs, else the control plus one, so that a control numbered 0 can still be
    // told from none.
    int capturing = 0;
    // The cell of the edited record that the capture will overwrite.
    std::uint16_t* targetCode = nullptr;
    // The cell of the input chosen during a capture; null while the capture still waits for one.
    std::uint16_t* capturedCode = nullptr;
    // One sprite shared by the rows, created at the first draw and deleted by gameDeinitOptions.
    mivom::Sprite* bindingIcon = nullptr;

    // Closing takes two steps because it happens in the middle of the page's own update: after
    // JustClosed the page is still updated and drawn until gameTakePauseOptionsClosed reports the
    // closing and sets Closed.
    enum PauseOptions
    {
        PauseOptionsClosed = 0,
        PauseOptionsOpen = 1,
        PauseOptionsJustClosed = 2
    };

    int pauseOptions = PauseOptionsClosed;

    GameControls* edited()
    {
        return editedRecord ? editedRecord : gameGetPlayer1Controls();
    }

    bool isPressedOrHeld(int state)
    {
        return state == GameInputPressed || state == GameInputHeld;
    }

    // The sliders

    /// Stores the slider's value as its volume; the music slider also sets the menu music's.
    void applySlider(int slider, GameProgressSaving saving)
    {
        const float value = sliders[slider].value;
        if (slider == musicSlider)
        {
            gameSetMusicVolumeSetting(value, saving);
            // The setting runs from 0 to 1 but the menu music's volume from 0 to 100, so 0.5 is
            // passed as 50.
            gameSetMenuMusicVolume(value * 100.f);
        }
        else
            gameSetSoundVolumeSetting(value, saving);
    }

    // The bar shows the volume by its size: it is scaled in both directions about its pivot, so at
    // 0.5 it is half as wide and half as high. Call it after each change of a slider's value,
    // since sliderDraw places the sprite but does not scale it.
    void scaleBar(GameMenuButton* button, float value)
    {
        gameSetScale(button->sprite.get(), value, value);
        gameSetOrigin(gameMakeVector(barOriginX, barOriginY), button->sprite.get());
    }

    // Runs in two stages: the first starts a drag or takes the wheel while the cursor is on the
    // bar, the second carries a started drag through to its release. A press followed at once by a
    // release, with no held frame between, saves the value unchanged.
    void sliderUpdate(GameMenuButton* button)
    {
        Slider& slider = sliders[button->tag];
        const GameMenuCursor& cursor = gameGetMenuCursor();
        if (gameGetButtonVisual(button) != GameButtonActivated)
        {
            gameSetButtonVisual(button, GameButtonNormal);
            if (gameCursorOnButton(button))
            {
                gameSetButtonVisual(button, GameButtonHovered);
                mivom::Mouse* mouse = mivom::InputManager::getInstance()->getMouse(0);
                // A missing mouse counts as no notches, and no notches leave the slider's state
                // untouched. Three notches up take 0.50 to 0.53.
                if (const int notches = mouse ? mouse->takeWheelDelta() : 0)
                {
                    slider.value = std::clamp(slider.value + static_cast<float>(notches) * wheelStep, 0.f, 1.f);
                    // The wheel needs no drag: with the click idle, this state reaches the last
                    // block of the same update, which applies and saves the value.
                    slider.state = SliderToApply;
                }
                if (cursor.click == GameInputPressed)
                {
                    gameSetPressedButton(button);
                    slider.state = SliderGrabbed;
                }
            }
        }
        if (slider.state != SliderIdle)
        {
            // This tests the slider's state and not the cursor's place, so a drag goes on when the
            // cursor leaves the hit rectangle.
            if (cursor.click == GameInputHeld)
            {
                slider.state = SliderDragging;
                gameSetButtonVisual(button, GameButtonPressed);
                // For the sliders at x 356, a cursor at 401 gives 45 / 90 = 0.5, and one at 500
                // gives 1.6, held to 1.
                const float value = std::clamp((cursor.x - button->positions[0].getX()) / sliderLength, 0.f, 1.f);
                if (value != slider.value)
                {
                    slider.value = value;
                    scaleBar(button, value);
                    // Saved once the drag ends, not on every frame of it.
                    applySlider(button->tag, GameSaveLater);
                }
                return;
            }
            // An idle slider does not get here, so it leaves alone a press that belongs to another
            // button.
            if (cursor.click == GameInputReleased)
            {
                gameSetPressedButton(nullptr);
                slider.state = SliderToApply;
            }
        }
        if (slider.state == SliderToApply)
        {
            gameSetButtonVisual(button, GameButtonNormal);
            // A drag has already scaled the bar, but a value set by the wheel or by
            // gameArmVolumeSliders has not been shown yet.
            scaleBar(button, slider.value);
            slider.state = SliderIdle;
            applySlider(button->tag, GameSaveNow);
        }
    }

    void sliderDraw(GameMenuButton* button)
    {
        const float value = sliders[button->tag].value;
        const float x = button->positions[0].getX();
        const float y = button->positions[0].getY();
        // The bar's pivot sits on the slider's point, so its top-left corner lands at
        // (x - 14 value, y - 46 value): the full bar covers the hit rectangle.
        gameSetLocalPosition(button->sprite.get(), x, y);
        gameDraw(button->sprite.get());
        char label[16];
        // The cast drops the fraction: 0.505 is shown as 050%, and a full slider as 100%.
        std::snprintf(label, sizeof label, "%03d%%", static_cast<int>(value * 100.f));
        gameDrawText(label, x + 165.f, y - 30.666666f, 30, "yr");
    }

    void addSlider(GameMenuScreen* screen, int slider, float x, float y)
    {
        GameMenuButton* button = gameAddMenuButton(screen, x, y, nullptr, "M_vol", 0, 0, 0, sliderUpdate, sliderDraw);
        button->tag = slider;
        // The image goes on the button's own sprite, which can be scaled and pivoted without
        // touching the shared sprite that draws the other buttons' images.
        button->sprite->setImage(gameGetImage("M_vol"), true);
        scaleBar(button, sliders[slider].value);
        // The hit rectangle was set at the button's point along with image 0, while the bar is
        // drawn from its pivot, so it is moved to match: a slider at (356, 184) reacts from (342,
        // 138). This has to follow the creation of the button.
        button->hitRect.x -= barOriginX;
        button->hitRect.y -= barOriginY;
    }

    // The arrows

    void difficultyDown(GameMenuButton*)
    {
        // The arrows stop at the ends and do not wrap round; at 0 the click changes nothing.
        if (gameGetDifficulty() > 0)
            gameSetDifficulty(gameGetDifficulty() - 1);
    }

    void difficultyUp(GameMenuButton*)
    {
        if (gameGetDifficulty() < difficultyCount - 1)
            gameSetDifficulty(gameGetDifficulty() + 1);
    }

    void languageDown(GameMenuButton*)
    {
        if (gameGetLanguage() > 0)
            gameSetLanguage(gameGetLanguage() - 1);
    }

    void languageUp(GameMenuButton*)
    {
        if (gameGetLanguage() < languageCount - 1)
            gameSetLanguage(gameGetLanguage() + 1);
    }

    // The control rows

    void startRowCapture(GameMenuButton* button)
    {
        gameStartCapture(controlRows[button->tag].control);
    }

    void rowUpdate(GameMenuButton* button)
    {
        const int control = controlRows[button->tag].control;
        // The row is handled before the button: a click that starts a capture does so in the call
        // below, so the search for an input begins on the next update and not in the one that
        // fired the button.
        gameUpdateControlRow(control);
        gameDefaultButtonUpdate(button);
        // The default update has just put the visual back to normal or hovered, so the capturing
        // row is marked again on each update.
        if (capturing == control + 1)
            gameSetButtonVisual(button, GameButtonPressed);
    }

    void rowDraw(GameMenuButton* button)
    {
        gameDrawControlBinding(controlRows[button->tag].control, rowTop + rowStep * static_cast<float>(button->tag),
                               bindingTextX, bindingIconX);
        gameDefaultButtonDraw(button);
    }

    /// Up and left read against the axis, down and right along it, the others either way.
    int rowDirection(int control)
    {
        switch (control)
        {
        case GameControlUp:
        case GameControlLeft:
            return -1;
        case GameControlDown:
        case GameControlRight:
            return +1;
        default:
            return 0;
        }
    }

    std::string bindingName(const std::uint16_t* code)
    {
        const int input = gameGetControlInput(code);
        switch (gameGetControlKind(code))
        {
        case GameControlKindKey:
            return mivom::Keyboard::getKeyName(static_cast<unsigned>(input));
        case GameControlKindMouseButton:
            return mivom::Mouse::getKeyName(static_cast<unsigned>(input));
        case GameControlKindMouseAxis:
        {
            const char* const axes[] = {"mouseX", "mouseY", "wheel"};
            // An axis number outside the three names yields no text instead of reading past the
            // array.
            return input >= 0 && input < 3 ? axes[input] : "";
        }
        case GameControlKindPadButton:
            return mivom::Joystick::getKeyName(static_cast<unsigned>(input));
        case GameControlKindPadAxis:
            return mivom::Joystick::getAxisName(input);
        default:
            return std::string();
        }
    }

    const char* bindingIconImages(int kind)
    {
        if (kind == GameControlKindMouseButton || kind == GameControlKindMouseAxis)
            return "M_ctr_logom%01d";
        if (kind == GameControlKindPadButton || kind == GameControlKindPadAxis)
            return "M_ctr_logogp%01d";
        // Also the icon of a control that has no binding.
        return "M_ctr_logokg%01d";
    }

    // The presets and the player tabs

    void copyPreset(GameMenuButton* button)
    {
        // Overwrites the edited record in place, whichever player's it is.
        gameCopyControls(edited(), gameGetControlPreset(presetButtons[button->tag].preset));
    }

    void editTab(GameMenuButton* button)
    {
        editedTab = button->tag;
        editedRecord = button->tag == 0 ? gameGetPlayer1Controls() : gameGetPlayer2Controls();
    }

    /// Pressing player 2's tab while he has not joined makes him join (in the menu only: a
    /// running level keeps its players).
    void tabUpdate(GameMenuButton* button)
    {
        gameDefaultButtonUpdate(button);
        // The pressed visual appears while the click is held, so player 2 joins before the release
        // that fires editTab. The test follows the default update because that call sets this
        // frame's visual.
        if (button->tag == 1 && gameGetPlayerCount() == 1 && gameGetButtonVisual(button) == GameButtonPressed &&
            !gameArePauseOptionsOpen())
            gameSetPlayerCount(2);
    }

    void tabDraw(GameMenuButton* button)
    {
        const bool twoPlayers = gameGetPlayerCount() == 2;
        // Set at each draw because the update resets it; this keeps the chosen tab looking
        // pressed. Player 2's tab is not marked while he has not joined, even if it was the last
        // one chosen.
        if (editedTab == button->tag && (button->tag == 0 || twoPlayers))
            gameSetButtonVisual(button, GameButtonPressed);
        const float x = button->positions[0].getX() + 130.f;
        const float y = button->positions[0].getY() + 60.f;
        if (button->tag == 0 || twoPlayers)
        {
            gameDefaultButtonDraw(button);
            if (button->tag == 1)
                gameDrawText("vous pourrez vous retirer\ndu jeu gace à la touche 1", x, y, 20, "c");
            return;
        }
        gameDrawText("appuyez sur start | enter\npour vous joindre à la partie", x, y, 20, "c");
        gameDrawMenuImage(gameGetImage("M_ctl_player23"), button->positions[0].getX(), button->positions[0].getY());
    }

    // Play and return

    void playUpdate(GameMenuButton* button)
    {
        // With no level selected the button is neither updated nor drawn, so it cannot fire. It
        // shares its place, (900, 120), with the return button, which has its own condition.
        if (gameGetSelectedLevel() != 0)
            gameDefaultButtonUpdate(button);
    }

    void playDraw(GameMenuButton* button)
    {
        if (gameGetSelectedLevel() != 0)
            gameDefaultButtonDraw(button);
    }

    void startLevel(GameMenuButton*)
    {
        gameStartSelectedLevel();
    }

    void closePauseOptions(GameMenuButton*)
    {
        pauseOptions = PauseOptionsJustClosed;
    }

    /// Over a level the page runs the frame's input itself: the players' controls, the cursor,
    /// the pads' rumble, and Escape, which cancels a capture or else closes the page. Players
    /// neither join nor leave here.
    void returnUpdate(GameMenuButton* button)
    {
        // In the menu the page is not open in this sense, so the input is not read from here.
        if (pauseOptions != PauseOptionsOpen)
            return;
        gameUpdateMenuInput();
        if (gameMenuShowsPage(GameMenuPageOptions))
            gameUpdateRumble();
        if (gameGetKeyState(sf::Keyboard::Escape) == mivom::KeyReleased)
        {
            // As this button is updated first, a cancelled capture is gone before its row runs in
            // the same frame, and the page stays open; a second Escape closes it.
            if (capturing != 0)
                gameCancelCapture();
            else
                pauseOptions = PauseOptionsJustClosed;
        }
        gameDefaultButtonUpdate(button);
    }

    void returnDraw(GameMenuButton* button)
    {
        if (pauseOptions == PauseOptionsOpen)
            gameDefaultButtonDraw(button);
    }

    void optionsDraw(GameMenuScreen* screen)
    {
        // The names come after the default draw so that they lie over the background.
        gameDefaultScreenDraw(screen);
        // Both indexes are clamped before the lookup: a language of 5 would be shown as entry 1.
        const int language = std::clamp(gameGetLanguage(), 0, languageCount - 1);
        const int difficulty = std::clamp(gameGetDifficulty(), 0, difficultyCount - 1);
        gameDrawText(difficultyNames[language][difficulty], 282.f, 448.f, 40, "c");
        gameDrawText(languageNames[language], 283.f, 722.f, 40, "c");
    }
}

GameMenuScreen* gameBuildOptionsScreen()
{
    GameMenuScreen* screen = gameCreateMenuScreen(gameGetImage("M_optn_bck"), nullptr, optionsDraw);
    addSlider(screen, musicSlider, 356.f, 184.f);
    addSlider(screen, soundSlider, 356.f, 241.f);
    gameAddMenuButton(screen, 128.f, 438.f, difficultyDown, "M_larrow%01d", 0, 1, 1, nullptr, nullptr);
    gameAddMenuButton(screen, 378.f, 438.f, difficultyUp, "M_rarrow%01d", 0, 1, 1, nullptr, nullptr);
    gameAddMenuButton(screen, 128.f, 713.f, languageDown, "M_larrow%01d", 0, 1, 1, nullptr, nullptr);
    gameAddMenuButton(screen, 378.f, 713.f, languageUp, "M_rarrow%01d", 0, 1, 1, nullptr, nullptr);
    for (int row = 0; row < GameControlCount; ++row)
    {
        // The rows stand 60 apart from 310, so the row with tag 7 is at 730; rowDraw works out the
        // same height from the tag for the binding's text.
        GameMenuButton* button = gameAddMenuButton(screen, rowX, rowTop + rowStep * static_cast<float>(row),
                                                   startRowCapture, controlRows[row].images, 0, 1, 2, rowUpdate, rowDraw);
        button->tag = row;
    }
    for (int k = 0; k < 8; ++k)
    {
        GameMenuButton* button = gameAddMenuButton(screen, 1280.f, 320.f + 40.f * static_cast<float>(k), copyPreset,
                                                   presetButtons[k].images, 0, 1, 1, nullptr, nullptr);
        button->tag = k;
    }
    gameAddMenuButton(screen, 700.f, 150.f, editTab, "M_ctl_player1%01d", 0, 1, 2, tabUpdate, tabDraw)->tag = 0;
    gameAddMenuButton(screen, 1300.f, 150.f, editTab, "M_ctl_player2%01d", 0, 1, 2, tabUpdate, tabDraw)->tag = 1;
    gameAddMenuButton(screen, 900.f, 120.f, startLevel, "M_play%01d", 1, 1, 2, playUpdate, playDraw);
    // Added last, so updated first: over a level it reads the frame's input for the others.
    gameAddMenuButton(screen, 900.f, 120.f, closePauseOptions, "M_return%01d", 1, 1, 2, returnUpdate, returnDraw);
    return screen;
}

// Loads both sliders from the stored settings. The sliders are built at 0, and the ToApply state
// lets a later update scale the bars and apply the volumes without any drag.
void gameArmVolumeSliders()
{
    sliders[musicSlider] = {gameGetMusicVolumeSetting(), SliderToApply};
    sliders[soundSlider] = {gameGetSoundVolumeSetting(), SliderToApply};
}

float gameGetSliderValue(int slider)
{
    // Any number other than the sound slider's gives the music value.
    return slider == soundSlider ? sliders[soundSlider].value : sliders[musicSlider].value;
}

void gameDeinitOptions()
{
    // Drops the pointers to control cells along with the capture.
    gameCancelCapture();
    gameDeleteObject(bindingIcon);
    bindingIcon = nullptr;
}

// Control capture

int gameGetCapturingControl()
{
    return capturing;
}

// The old binding stays as it was, because the target cell is written only when a capture
// completes.
void gameCancelCapture()
{
    capturing = 0;
    capturedCode = nullptr;
    targetCode = nullptr;
}

void gameStartCapture(int control)
{
    // The target is fixed here, so choosing another tab during the capture does not redirect it.
    targetCode = gameGetControlCode(edited(), control);
    capturedCode = nullptr;
    capturing = control + 1;
}

int gameGetEditedPlayer()
{
    return editedTab;
}

void gameSetEditedControls(GameControls* controls)
{
    // Null is ignored and keeps the current record. The tab is not changed, so gameGetEditedPlayer
    // still gives the last tab chosen.
    if (controls)
        editedRecord = controls;
}

GameControls* gameGetEditedControls()
{
    return edited();
}

void gameDrawControlBinding(int control, float y, float textX, float iconX)
{
    const std::uint16_t* code = gameGetControlCode(edited(), control);
    gameDrawText(bindingName(code).c_str(), textX, y, bindingTextSize, "ur");

    if (!bindingIcon)
        bindingIcon = gameCreateEmptySprite();
    char name[32];
    // The format takes 1 while the bound input is pressed or held and 0 otherwise, so the icon
    // lights up as the player tries the control.
    std::snprintf(name, sizeof name, bindingIconImages(gameGetControlKind(code)),
                  isPressedOrHeld(gameGetControlCodeState(edited(), control)) ? 1 : 0);
    bindingIcon->setImage(gameGetImage(name), true);
    gameSetRelativeOrigin(bindingIcon, 0.5f, 0.5f);
    // With the origin at the icon's middle, this point is its centre: 326 for the first row, whose
    // text is at 310.
    gameSetLocalPosition(bindingIcon, iconX, y + bindingIconDrop);
    gameDraw(bindingIcon);
}

// Outside its own capture a row just reads its control, which keeps the state shown by the icon
// current. During a capture it goes through two stages over several frames: wait for an input,
// then wait for that input's release and copy its code to the target.
void gameUpdateControlRow(int control)
{
    if (capturing != control + 1)
    {
        gameReadControl(gameGetControlCode(edited(), control), rowDirection(control));
        return;
    }
    if (capturedCode)
    {
        // Taken once the chosen input is released.
        gameReadControl(capturedCode, 0);
        if (gameGetControlStateOrNone(capturedCode) == GameInputReleased)
        {
            // Copied before the pointers are cleared; setting capturing to 0 then returns the row
            // to plain reading on the next update.
            gameCopyControlCode(targetCode, capturedCode);
            capturedCode = nullptr;
            targetCode = nullptr;
            capturing = 0;
        }
        return;
    }
    std::uint16_t* found = gameCaptureInput();
    // None of these ends the capture; the row goes on waiting and searches again on its next
    // update. Escape is left for the cancelling code.
    if (!found || gameGetControlKind(found) == GameControlKindNone ||
        (gameGetControlKind(found) == GameControlKindKey && gameGetControlInput(found) == escapeKey))
        return;
    // Found active now: its release is what ends the capture, whatever state the cell held.
    *found = static_cast<std::uint16_t>((*found & 0x3FFF) | (GameInputPressed << 14));
    capturedCode = found;
}

// The pause options

void gameOpenPauseOptions()
{
    pauseOptions = PauseOptionsOpen;
}

void gameResetPauseOptions()
{
    // Closes without a report: gameTakePauseOptionsClosed will return 0 afterwards.
    pauseOptions = PauseOptionsClosed;
}

bool gameArePauseOptionsOpen()
{
    return pauseOptions == PauseOptionsOpen;
}

void gameUpdatePauseOptions()
{
    // JustClosed passes this test too, but returnUpdate then does nothing, so the page no longer
    // reads the frame's input.
    if (pauseOptions != PauseOptionsClosed)
        gameUpdateScreen(gameGetMenuScreen(GameMenuPageOptions));
}

void gameDrawPauseOptions()
{
    if (pauseOptions != PauseOptionsClosed)
        gameDrawScreen(gameGetMenuScreen(GameMenuPageOptions));
}

// Returns 1 once for each closing by the button or Escape, and taking it is what finally stops the
// page's update and drawing. A caller that does not ask leaves the page on the screen.
int gameTakePauseOptionsClosed()
{
    if (pauseOptions != PauseOptionsJustClosed)
        return 0;
    pauseOptions = PauseOptionsClosed;
    return 1;
}

#ifdef MIVO_TEST_SEAMS
// Puts the sliders, the edited record, the capture and the page back to their starting values; the
// icon sprite is kept.
void gameSeamsResetOptions()
{
    sliders[musicSlider] = Slider();
    sliders[soundSlider] = Slider();
    editedRecord = nullptr;
    editedTab = 0;
    gameCancelCapture();
    pauseOptions = PauseOptionsClosed;
}
#endif
