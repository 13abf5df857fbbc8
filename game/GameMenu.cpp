/*
 * Runs the menu state: it loads the images, builds the pages once and moves between them. One
 * frame reads input, handles the page's keys and Escape, then updates the current screen, whose
 * button callbacks call back into the page switch or the game flow. The pages, the current and
 * previous screen, the chosen level and the music are file-wide state, so gameInitMenu has to run
 * before a page can be shown. Choosing a level just stores it and opens the options page;
 * gameStartSelectedLevel then requests it. gameDeinitMenu releases everything, and a later
 * gameInitMenu builds it anew.
 */
#include "game/GameMenu.h"

#include <cstdio>

#include <SFML/Audio/Music.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Graphics/Sprite.h"
#include "Resources/Animation.h"
#include "Resources/AnimationState.h"
#include "game/GameAudio.h"
#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/GameHiScores.h"
#include "game/GameMenuScreen.h"
#include "game/GameMenuSettings.h"
#include "game/GameOptions.h"
#include "game/GameProgress.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "platform/WebPage.h"
#include "utils/Logger.h"

namespace
{
    const char* const menuGroup = "";
    const char* const menuMusicPath = "../../../Data/MUSIQUE/Menu.OGG";
    const char* const animationPath = "../../../Data/Menu/BoutonBK/BoutonBK_Anim.anm";
    const char* const logoAnimation = "BoutonBk_anim";
    // Holding input back keeps a key or click that ended the previous state from acting on the
    // main page.
    const float inputDelaySeconds = 1.f;
    const float logoCentreX = 800.f;
    const float logoCentreY = 795.f;

    /// An image of the menu, or a range of them (numbers first, first + 1, ... below end).
    struct MenuImage
    {
        // For a range, both the name and the path are printf formats that take one number; for a
        // single image they are used as they stand.
        const char* name;
        const char* path;
        int first;
        int end;  ///< 0 for a single image
    };

    // Loading and unloading both walk this table, so a new row is handled at both ends. A range
    // excludes its end: 1, 3 loads numbers 1 and 2, and 0, 4 loads 0 to 3. The pages look the
    // images up by these names.
    const MenuImage menuImages[] = {
        {"M_bck", "../../../Data/Menu/fond.png", 0, 0},
        {"M_HiScr_bck", "../../../Data/Menu/HiScoreFond.png", 0, 0},
        {"M_mimg", "../../../Data/Menu/MenuPrincipal.png", 0, 0},
        {"M_ctrl_bck", "../../../Data/Menu/control_fond.png", 0, 0},
        {"M_title", "../../../Data/Menu/Titre.png", 0, 0},
        {"M_play%01d", "../../../Data/Menu/BoutonJouer%01d.png", 1, 3},
        {"M_options%01d", "../../../Data/Menu/BoutonOptions%01d.png", 1, 3},
        {"M_controllers%01d", "../../../Data/Menu/BoutonControlleurs%01d.png", 1, 3},
        {"M_credits%01d", "../../../Data/Menu/BoutonCredits%01d.png", 1, 3},
        {"M_hiscores%01d", "../../../Data/Menu/BoutonScores%01d.png", 1, 3},
        {"M_leave%01d", "../../../Data/Menu/BoutonQuitter%01d.png", 1, 3},
        {"M_return%01d", "../../../Data/Menu/BoutonRetour%01d.png", 1, 3},
        {"M_lvl1_%01d", "../../../Data/Menu/lvl1_%01d.png", 0, 3},
        {"M_lvl2_%01d", "../../../Data/Menu/lvl2_%01d.png", 0, 3},
        {"M_lvl3_%01d", "../../../Data/Menu/lvl3_%01d.png", 0, 3},
        {"M_lvl1Arc_%01d", "../../../Data/Menu/lvl1Arcade_%01d.png", 0, 3},
        {"M_lvl2Arc_%01d", "../../../Data/Menu/lvl2Arcade_%01d.png", 0, 3},
        {"M_lvl3Arc_%01d", "../../../Data/Menu/lvl3Arcade_%01d.png", 0, 3},
        {"M_vol", "../../../Data/Menu/Volume.png", 0, 0},
        {"M_ctl_up%01d", "../../../Data/Menu/BoutonHaut%01d.png", 0, 3},
        {"M_ctl_left%01d", "../../../Data/Menu/BoutonGauche%01d.png", 0, 3},
        {"M_ctl_down%01d", "../../../Data/Menu/BoutonBas%01d.png", 0, 3},
        {"M_ctl_right%01d", "../../../Data/Menu/BoutonDroite%01d.png", 0, 3},
        {"M_ctl_fire%01d", "../../../Data/Menu/BoutonTir2_%01d.png", 0, 3},
        {"M_ctl_bomb%01d", "../../../Data/Menu/BoutonBombe%01d.png", 0, 3},
        {"M_ctl_action%01d", "../../../Data/Menu/BoutonEsquive%01d.png", 0, 3},
        {"M_ctl_pause%01d", "../../../Data/Menu/BoutonPause%01d.png", 0, 3},
        {"M_ctr_logokg%01d", "../../../Data/Menu/Icone_Clavier%01d.png", 0, 2},
        {"M_ctr_logom%01d", "../../../Data/Menu/Icone_Souris%01d.png", 0, 2},
        {"M_ctr_logogp%01d", "../../../Data/Menu/Icone_Manette%01d.png", 0, 2},
        {"M_larrow%01d", "../../../Data/Menu/FlecheGauche%01d.png", 0, 2},
        {"M_rarrow%01d", "../../../Data/Menu/FlecheDroite%01d.png", 0, 2},
        {"M_uarrow%01d", "../../../Data/Menu/FlecheHaut%01d.png", 0, 2},
        {"M_darrow%01d", "../../../Data/Menu/FlecheBas%01d.png", 0, 2},
        {"Mctl_config_kb1%01d", "../../../Data/Menu/ConfigClavierJ1_%01d.png", 0, 2},
        {"Mctl_config_kbm1%01d", "../../../Data/Menu/ConfigClavierJ1Souris_%01d.png", 0, 2},
        {"Mctl_config_kb2%01d", "../../../Data/Menu/ConfigClavierJ2_%01d.png", 0, 2},
        {"Mctl_config_kbm2%01d", "../../../Data/Menu/ConfigClavierJ2Souris_%01d.png", 0, 2},
        {"Mctl_config_gp1%01d", "../../../Data/Menu/ConfigManetteA_%01d.png", 0, 2},
        {"Mctl_config_gp1b%01d", "../../../Data/Menu/ConfigManetteB_%01d.png", 0, 2},
        {"Mctl_config_gp2%01d", "../../../Data/Menu/ConfigManetteC_%01d.png", 0, 2},
        {"Mctl_config_gp2b%01d", "../../../Data/Menu/ConfigManetteD_%01d.png", 0, 2},
        {"M_ctl_player1%01d", "../../../Data/Menu/BoutonJoueur1_%01d.png", 0, 3},
        {"M_ctl_player2%01d", "../../../Data/Menu/BoutonJoueur2_%01d.png", 0, 4},
        {"M_optn_bck", "../../../Data/Menu/FondOptions.png", 0, 0},
        {"M_arcd_bck", "../../../Data/Menu/FondNiveaux.png", 0, 0},
        {"M_cdt", "../../../Data/Menu/credits.jpg", 0, 0},
    };

    /// A level button: its images and place, the level it selects in which mode, and the
    /// progression byte that opens it (0: always open).
    struct LevelButton
    {
        // A name format, filled with 0, 1 and 2 for the closed, open and highlighted picture.
        const char* images;
        float x;
        float y;
        int state;
        int mode;
        int openedBy;
    };

    // A button keeps its row number in its tag, so the rows' order ties buttons to levels. With
    // just level 1's flag set, the story buttons A and B and arcade A are open; story C and arcade
    // B wait for flag 2.
    const LevelButton levelButtons[] = {
        {"M_lvl1_%01d", 460.f, 160.f, GameStateLevelA, GameModeStory, 0},
        {"M_lvl2_%01d", 820.f, 160.f, GameStateLevelB, GameModeStory, 1},
        {"M_lvl3_%01d", 1180.f, 160.f, GameStateLevelC, GameModeStory, 2},
        {"M_lvl1Arc_%01d", 460.f, 420.f, GameStateLevelA, GameModeArcade, 1},
        {"M_lvl2Arc_%01d", 825.f, 420.f, GameStateLevelB, GameModeArcade, 2},
        {"M_lvl3Arc_%01d", 1180.f, 420.f, GameStateLevelC, GameModeArcade, 3},
    };

    /// Player 2 joins with this preset when he presses Start on a pad.
    const unsigned padJoinPreset = 4;
    const int padStartButton = 7;
    const int joinPads = 2;

    // The screens are owned here and freed by freePages. Slot 3 is never filled and stays null, so
    // code that takes a slot number has to expect null.
    GameMenuScreen* pages[GameMenuPageCount] = {};
    GameMenuScreen* currentScreen = nullptr;
    // Where Escape leads. It is one step of memory and not a stack, so gameMenuBack resets it to
    // the main page after using it.
    GameMenuScreen* previousScreen = nullptr;
    int selectedLevel = 0;
    float inputDelay = 0.f;
    // Null until the first entry and again after gameDeinitMenu; the functions other code may call
    // at any time check for that.
    sf::Music* menuMusic = nullptr;
    bool menuBuilt = false;
    bool resourcesLoaded = false;

    // Resources

    void loadMenuResources()
    {
        // A second call must not load the table again, as the unloading runs once for it.
        if (resourcesLoaded)
            return;
        for (const MenuImage& image : menuImages)
        {
            if (image.end == 0)
                gameLoadImage(image.name, image.path, menuGroup);
            else
                gameLoadImageRange(image.name, image.path, image.first, image.end, 1);
        }
        // The animation is loaded by its file but looked up and unloaded by its name,
        // logoAnimation; the two constants have to stay in step.
        gameLoadAnimation(animationPath, menuGroup);
        resourcesLoaded = true;
    }

    // Buttons hold images from this table, so the pages are freed before this runs.
    void unloadMenuResources()
    {
        for (const MenuImage& image : menuImages)
        {
            if (image.end == 0)
                gameUnloadImage(image.name);
            else
                gameUnloadImageRange(image.name, image.first, image.end, 1);
        }
        gameUnloadAnimation(logoAnimation);
        resourcesLoaded = false;
    }

    // The menu music

    void playMenuMusic()
    {
        // Looping is set at each start because gameStopMenuMusic switches it off. The stored
        // setting is scaled by 100 here, so 0.5 plays at volume 50, while gameSetMenuMusicVolume
        // expects a value already scaled.
        menuMusic->setLoop(true);
        gameSetSoundVolume(menuMusic, gameGetMusicVolumeSetting() * 100.f);
        menuMusic->play();
    }

    /// The first entry makes the music and arms the volume sliders; a later entry, after a
    /// level's loading video stopped it, starts it again.
    void startMenuMusic()
    {
        if (!menuMusic)
        {
            menuMusic = gameCreateMusic(menuMusicPath);
            gameArmVolumeSliders();
        }
        // Music that still plays is left alone, so entering the menu again does not throw it back
        // to its beginning.
        if (menuMusic->getStatus() != sf::SoundSource::Playing)
            playMenuMusic();
    }

    // The main page

    void showLevels(GameMenuButton*) { gameShowMenuPage(GameMenuPageLevels); }
    void showOptions(GameMenuButton*) { gameShowMenuPage(GameMenuPageOptions); }
    void showHiScores(GameMenuButton*) { gameShowMenuPage(GameMenuPageHiScores); }
    void showCredits(GameMenuButton*) { gameShowMenuPage(GameMenuPageCredits); }
    void leaveGame(GameMenuButton*) { gameSetState(GameStateQuit); }

    // With MIVO_PRINT_WEB_PAGE defined the address is printed and no browser is opened; the flush
    // brings the line out at once.
    void openMakersPage(GameMenuButton*)
    {
#ifdef MIVO_PRINT_WEB_PAGE
        tools::Logger::report(stdout, "Web page %s\n", gameLogoWebAddress);
        std::fflush(stdout);
#else
        if (!platform::openWebPage(gameLogoWebAddress))
            tools::Logger::report(stdout, "Unable to open the web page %s\n", gameLogoWebAddress);
#endif
    }

    /// The logo's hit rectangle is the visual it shows.
    void fitLogoHitRect(GameMenuButton* button)
    {
        // A visual at or past the count has no entry in the position, image and animation arrays,
        // so it must not be used as an index.
        const int visual = gameGetButtonVisual(button);
        if (visual >= GameButtonVisualCount)
            return;
        const mivop::Vector2<float>& at = button->positions[visual];
        mivop::Vector2<float> size = gameGetImageSize(button->images[visual]);
        // An animation's size takes precedence over the image's. It is measured on the first
        // frame, so the rectangle does not change while the animation plays.
        if (const mivom::Animation* animation = button->animations[visual])
            size = mivop::Vector2<float>(static_cast<float>(animation->getFrameWidth(animation->getFirstFrameIndex())),
                                         static_cast<float>(animation->getFrameHeight(animation->getFirstFrameIndex())));
        button->hitRect = {at.getX(), at.getY(), size.getX(), size.getY()};
        button->hasHitRect = true;
    }

    /// The hovered logo plays its animation once, from its first frame each time the pointer
    /// comes onto it (tag: the pointer was on it in the last frame).
    void logoUpdate(GameMenuButton* button)
    {
        // The old tag has to be read before it is overwritten below. Over three frames with the
        // pointer off, on and on, the tag goes 0, 1, 1 and the playback starts in the second frame
        // alone.
        const bool wasOn = button->tag != 0;
        gameDefaultButtonUpdate(button);
        button->tag = gameCursorOnButton(button) ? 1 : 0;
        if (button->tag && !wasOn && button->animations[GameButtonHovered])
        {
            // A new playback each time, from the first frame with no time carried over.
            mivom::Sprite* sprite = button->sprite.get();
            // The playback set up here survives drawing, because gameDefaultButtonDraw sets an
            // animation only when the sprite has a different one.
            sprite->clearAnimationStates();
            if (mivom::AnimationState* state = sprite->setAnimation(button->animations[GameButtonHovered]))
                state->setLoops(1);
        }
        // This comes last because the update may have changed the visual. The hit tests above
        // therefore used the rectangle fitted in the frame before.
        fitLogoHitRect(button);
    }

    // The title has no button of its own and is drawn along with the logo, beneath it.
    void logoDraw(GameMenuButton* button)
    {
        gameDrawMenuImage(gameGetImage("M_title"), 15.f, 15.f);
        gameDefaultButtonDraw(button);
    }

    mivop::Vector2<float> centredOnLogo(float width, float height)
    {
        // Turns a size into the top left corner that centres it: a 200 by 100 picture goes to
        // (700, 745).
        return mivop::Vector2<float>(logoCentreX - width / 2.f, logoCentreY - height / 2.f);
    }

    void addLogo(GameMenuScreen* screen)
    {
        // The button is made even when the animation is missing. It then has no pictures, but
        // logoDraw still shows the title.
        GameMenuButton* button = gameCreateButton(screen, logoCentreX, logoCentreY, openMakersPage, logoUpdate, logoDraw);
        mivom::Animation* animation = gameGetAnimation(logoAnimation);
        if (!animation)
            return;
        const int first = animation->getFirstFrameIndex();
        const int last = animation->getLastFrameIndex();
        // The first and last frame may differ in size, so the pressed position is worked out on
        // its own. Positions are set before the images because gameSetButtonImage takes the hit
        // rectangle's corner from the normal position.
        button->positions[GameButtonNormal] =
            centredOnLogo(static_cast<float>(animation->getFrameWidth(first)), static_cast<float>(animation->getFrameHeight(first)));
        button->positions[GameButtonHovered] = button->positions[GameButtonNormal];
        button->positions[GameButtonPressed] =
            centredOnLogo(static_cast<float>(animation->getFrameWidth(last)), static_cast<float>(animation->getFrameHeight(last)));
        gameSetButtonImage(button, GameButtonNormal, animation->getFrameImage(first));
        gameSetButtonAnimation(button, GameButtonHovered, animation);
        gameSetButtonImage(button, GameButtonPressed, animation->getFrameImage(last));
    }

    GameMenuScreen* buildMainPage()
    {
        // The numbers 1, 2, 2 give the normal look image 1 and let the hovered and pressed looks
        // share image 2. The logo is added last, which puts it first in the newest-first list, so
        // it is updated first and drawn under the other buttons.
        GameMenuScreen* screen = gameCreateMenuScreen(gameGetImage("M_bck"), nullptr, nullptr);
        gameAddMenuButton(screen, 850.f, 80.f, showLevels, "M_play%01d", 1, 2, 2, nullptr, nullptr);
        gameAddMenuButton(screen, 820.f, 250.f, showOptions, "M_options%01d", 1, 2, 2, nullptr, nullptr);
        gameAddMenuButton(screen, 710.f, 420.f, showHiScores, "M_hiscores%01d", 1, 2, 2, nullptr, nullptr);
        gameAddMenuButton(screen, 580.f, 580.f, leaveGame, "M_leave%01d", 1, 2, 2, nullptr, nullptr);
        gameAddMenuButton(screen, 200.f, 480.f, showCredits, "M_credits%01d", 1, 2, 2, nullptr, nullptr);
        addLogo(screen);
        return screen;
    }

    // The level page

    bool isLevelOpen(const LevelButton& level)
    {
        return level.openedBy == 0 || gameIsLevelUnlocked(level.openedBy) != 0;
    }

    /// An open level shows image 1, or 2 while hovered or pressed; a closed one image 0, and
    /// it does not react.
    void levelUpdate(GameMenuButton* button)
    {
        // The check is made on each update, so a level opened by the hidden keys reacts without
        // rebuilding the page. A closed button skips the default update and can therefore not be
        // activated.
        if (!isLevelOpen(levelButtons[button->tag]))
        {
            gameSetButtonVisual(button, GameButtonNormal);
            return;
        }
        gameDefaultButtonUpdate(button);
        // The three visual slots hold images 0, 1 and 2 here, and image 0 means closed. Normal
        // therefore moves up to slot 1 and hovered to slot 2, while pressed is slot 2 already. The
        // shift does not add up over frames because the default update starts from normal again.
        const int visual = gameGetButtonVisual(button);
        if (visual == GameButtonNormal || visual == GameButtonHovered)
            gameSetButtonVisual(button, visual + 1);
    }

    void selectLevel(GameMenuButton* button)
    {
        // The level is not started here. Its state number waits in selectedLevel until
        // gameStartSelectedLevel, whereas the mode is set at once.
        const LevelButton& level = levelButtons[button->tag];
        selectedLevel = level.state;
        gameSetMode(level.mode);
        gameShowMenuPage(GameMenuPageOptions);
    }

    GameMenuScreen* buildLevelPage()
    {
        GameMenuScreen* screen = gameCreateMenuScreen(gameGetImage("M_arcd_bck"), nullptr, nullptr);
        for (int k = 0; k < static_cast<int>(sizeof levelButtons / sizeof levelButtons[0]); ++k)
        {
            const LevelButton& level = levelButtons[k];
            // The tag must be set for each button, as levelUpdate and selectLevel use it as an
            // index into levelButtons.
            gameAddMenuButton(screen, level.x, level.y, selectLevel, level.images, 0, 1, 2, levelUpdate, nullptr)->tag = k;
        }
        return screen;
    }

    // Needs the images loaded, since the builders look them up by name. The credits page gets no
    // buttons, so Escape is the way out of it.
    void buildPages()
    {
        pages[GameMenuPageMain] = buildMainPage();
        pages[GameMenuPageLevels] = buildLevelPage();
        pages[GameMenuPageOptions] = gameBuildOptionsScreen();
        pages[GameMenuPageCredits] = gameCreateMenuScreen(gameGetImage("M_cdt"), nullptr, nullptr);
        pages[GameMenuPageHiScores] = gameBuildHiScoreScreen();
    }

    void freePages()
    {
        // The loop takes each slot by reference so that it can null it. gameFreeScreen runs before
        // the delete because it also drops the pressed button if that belongs to the page. Empty
        // slots pass through both calls harmlessly.
        for (GameMenuScreen*& page : pages)
        {
            gameFreeScreen(page);
            delete page;
            page = nullptr;
        }
        currentScreen = nullptr;
        previousScreen = nullptr;
    }

    // Keys

    bool isReleased(int key)
    {
        // Menu keys act on the release and not on the press.
        return gameGetKeyState(key) == mivom::KeyReleased;
    }

    /// On the options page: 1 makes player 2 leave, Return makes him join with his controls,
    /// Start on pad 0 or 1 makes him join on that pad.
    void updateSecondPlayerKeys()
    {
        // When 1 and Return are released in the same frame, the later check wins and player 2 is
        // in.
        if (isReleased(sf::Keyboard::Num1))
            gameSetPlayerCount(1);
        if (isReleased(sf::Keyboard::Return))
            gameSetPlayerCount(2);
        for (int pad = 0; pad < joinPads; ++pad)
        {
            const mivom::Joystick* joystick = mivom::InputManager::getInstance()->getJoystick(pad);
            if (!joystick || joystick->getButtonState(padStartButton) != mivom::KeyReleased)
                continue;
            gameSetPlayerCount(2);
            // The preset is copied first and the pad number set afterwards, so the pad that was
            // pressed is the one that stands. The break lets pad 0 win when both pads release
            // Start in one frame.
            gameCopyControls(gameGetPlayer2Controls(), gameGetControlPreset(padJoinPreset));
            gameSetControlsPadDevice(gameGetPlayer2Controls(), pad);
            break;
        }
    }

    bool isModifierDown(const mivom::Keyboard& keyboard, GameKeyModifier modifier)
    {
        switch (modifier)
        {
        case GameModifierShift:
            return keyboard.isShiftDown();
        case GameModifierControl:
            return keyboard.isControlDown();
        // Any modifier other than Shift and Control counts as Alt, so a new enumerator needs a
        // case of its own.
        default:
            return keyboard.isAltDown();
        }
    }

    void updateHiddenKeys()
    {
        const mivom::Keyboard* keyboard = mivom::InputManager::getInstance()->getKeyboard(0);
        if (!keyboard)
            return;
        // All listed modifiers have to be down together; the first one that is up ends the check.
        for (GameKeyModifier modifier : gameHiddenKeyModifiers)
            if (!isModifierDown(*keyboard, modifier))
                return;
        for (const GameHiddenKey& hidden : gameHiddenKeys)
        {
            if (!isReleased(hidden.key))
                continue;
            // Level 0 in the table means all three levels, while 2 touches level 2 alone. The flag
            // is written as given, so an entry can close levels as well as open them.
            for (int level = 1; level <= 3; ++level)
                if (hidden.level == 0 || hidden.level == level)
                    gameSetLevelUnlocked(level, hidden.flag);
        }
    }
}

void gameInitMenu()
{
    // The images come before the pages, which look them up. The player count is set to 1 on this
    // first build only, so a later entry leaves a joined second player in.
    if (!menuBuilt)
    {
        loadMenuResources();
        gameCreateMenuSprites();
        startMenuMusic();
        buildPages();
        gameSetPlayerCount(1);
        menuBuilt = true;
    }
    else
        startMenuMusic();
    // Both pointers go to the main page, so Escape pressed there stays there.
    currentScreen = pages[GameMenuPageMain];
    previousScreen = pages[GameMenuPageMain];
    inputDelay = inputDelaySeconds;
    gameResetPauseOptions();
}

void gameUpdateMenu()
{
    // The frame in which the delay runs out is still skipped. At 0.02 seconds a frame this holds
    // input back for about 50 frames, during which the cursor keeps its last values and the page
    // is still drawn.
    if (inputDelay > 0.f)
    {
        inputDelay -= gameGetFrameTime();
        return;
    }
    // Input comes first, as the pages and buttons below read the cursor and controls it updates.
    gameUpdateMenuInput();
    if (gameMenuShowsPage(GameMenuPageOptions))
    {
        gameUpdateRumble();
        updateSecondPlayerKeys();
    }
    // Going back happens before the screen update, so the page returned to is already the one
    // updated in this frame.
    if (isReleased(sf::Keyboard::Escape))
        gameMenuBack();
    updateHiddenKeys();
    // A callback may change currentScreen during this call. The loop then finishes on the old
    // page, which stays allocated, and the new page gets its first update in the next frame.
    gameUpdateScreen(currentScreen);
}

void gameDrawMenu()
{
    gameDrawScreen(currentScreen);
}

void gameDeinitMenu()
{
    if (!menuBuilt)
        return;
    // The pages go first because their buttons hold images and sprites; the image table is
    // unloaded after them. Clearing menuBuilt at the end makes a second call do nothing.
    freePages();
    unloadMenuResources();
    gameDeinitOptions();
    if (menuMusic)
        menuMusic->stop();
    gameDeleteObject(menuMusic);
    menuMusic = nullptr;
    gameDeleteMenuSprites();
    menuBuilt = false;
}

void gameStopMenuMusic()
{
    if (!menuMusic)
        return;
    // The music object is kept, so the next entry can play it again without loading it.
    menuMusic->stop();
    menuMusic->setLoop(false);
}

void gameSetMenuMusicVolume(float volume)
{
    if (menuMusic)
        gameSetSoundVolume(menuMusic, volume);
}

bool gameIsMenuMusicPlaying()
{
    return menuMusic && menuMusic->getStatus() == sf::SoundSource::Playing;
}

void gameShowMenuPage(int index)
{
    // An index such as 6 or -1 shows the main page, but slot 3 is in range and empty, so it
    // changes nothing. Before the pages are built every slot is empty and the call has no effect.
    if (index < 0 || index >= GameMenuPageCount)
        index = GameMenuPageMain;
    if (!pages[index])
        return;
    previousScreen = currentScreen;
    currentScreen = pages[index];
}

void gameMenuBack()
{
    // A running capture takes Escape for itself: the first press ends the capture and the page
    // stays, a second one leaves it.
    if (gameGetCapturingControl() != 0 && gameMenuShowsPage(GameMenuPageOptions))
    {
        gameCancelCapture();
        return;
    }
    if (gameIsNameEntryActive())
        return;
    selectedLevel = 0;
    // From main to levels to options, the previous page is the level page. The first Escape shows
    // it and sets the previous page to main, and the second Escape reaches main.
    currentScreen = previousScreen ? previousScreen : pages[GameMenuPageMain];
    previousScreen = pages[GameMenuPageMain];
}

GameMenuScreen* gameGetMenuScreen(int index)
{
    return index >= 0 && index < GameMenuPageCount ? pages[index] : nullptr;
}

int gameGetMenuPage()
{
    // The test for a current screen keeps a null one from matching an empty slot such as 3.
    for (int index = 0; index < GameMenuPageCount; ++index)
        if (currentScreen && pages[index] == currentScreen)
            return index;
    return -1;
}

bool gameMenuShowsPage(int index)
{
    // An index out of range yields null, which must not count as equal to a current screen that is
    // null too.
    return currentScreen && gameGetMenuScreen(index) == currentScreen;
}

float gameGetMenuInputDelay()
{
    return inputDelay;
}

int gameGetSelectedLevel()
{
    return selectedLevel;
}

void gameStartSelectedLevel()
{
    previousScreen = pages[GameMenuPageMain];
    // The request has to be made before the selection is cleared in the next line.
    gameRequestState(selectedLevel);
    selectedLevel = 0;
}

void gameShowHiScoresAfterGame()
{
    gameComputeHiScoreRanks();
    // gameInitMenu, the menu's enter action, shows the main page, so the hi-score page has to be
    // chosen after the state change.
    gameSetState(GameStateMenu);
    gameShowMenuPage(GameMenuPageHiScores);
}

#ifdef MIVO_TEST_SEAMS
void gameSeamsResetMenu()
{
    // Just these two values are reset; pages, music and the built flag are left to gameDeinitMenu.
    selectedLevel = 0;
    inputDelay = 0.f;
}
#endif
