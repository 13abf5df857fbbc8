#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include "Graphics/Sprite.h"
#include "Resources/AnimationState.h"
#include "game/GameMenuSettings.h"
#include "game/GameMenuSupport.h"
#include "support/CaptureReports.h"

// The menu state over the generated tree: its pages and the way back, the level locks and
// the hidden level keys, the cursor, the second player and the menu music.

using game_menu_test::Bytes;

namespace
{
    class GameMenuTest : public game_menu_test::MenuTest
    {
    public:
        void clickPlay() { clickOn("M_play1", 850.f, 80.f); }
        void clickOptions() { clickOn("M_options1", 820.f, 250.f); }
        void clickCredits() { clickOn("M_credits1", 200.f, 480.f); }
        void clickStoryA() { clickOn("M_lvl1_1", 460.f, 160.f); }
        void clickStoryB() { clickOn("M_lvl2_1", 820.f, 160.f); }
        void pressEscape() { tap(sf::Keyboard::Escape); }
        void waitThenClickPlay()
        {
            waitOutInputDelay();
            clickPlay();
        }

        /// The logo: the main page's last added button, so its first.
        GameMenuButton* logo() { return &*gameGetMenuScreen(GameMenuPageMain)->buttons.begin(); }

        int logoFrame()
        {
            const mivom::AnimationState* state = logo()->sprite->getAnimationState();
            return state ? state->getCurrentFrameIndex() : -1;
        }
    };
}

TEST_F(GameMenuTest, PagesAndTheWayBack)
{
    struct Step
    {
        const char* name;
        void (GameMenuTest::*action)();
        int page;
        int selected;
    };
    const auto escape = &GameMenuTest::pressEscape;
    const Step steps[] = {
        {"during the first second a click does nothing", &GameMenuTest::clickPlay, GameMenuPageMain, 0},
        {"the second over, play shows the level page", &GameMenuTest::waitThenClickPlay, GameMenuPageLevels, 0},
        {"a locked level does not react", &GameMenuTest::clickStoryB, GameMenuPageLevels, 0},
        {"story A opens the options", &GameMenuTest::clickStoryA, GameMenuPageOptions, GameStateLevelA},
        {"Escape goes back to the level page and forgets the level", escape, GameMenuPageLevels, 0},
        {"Escape again: the main page", escape, GameMenuPageMain, 0},
        {"Escape on the main page stays there", escape, GameMenuPageMain, 0},
        {"credits", &GameMenuTest::clickCredits, GameMenuPageCredits, 0},
        {"and back", escape, GameMenuPageMain, 0},
        {"the options with no level selected", &GameMenuTest::clickOptions, GameMenuPageOptions, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        (this->*step.action)();
        EXPECT_EQ(step.page, gameGetMenuPage());
        EXPECT_EQ(step.selected, gameGetSelectedLevel());
    }
    EXPECT_EQ(GameModeStory, gameGetMode());

    // No level selected: no play button is drawn or pressed.
    EXPECT_EQ(colourOf("M_optn_bck"), pixel(1050, 170));
    click(1050, 170);
    EXPECT_EQ(GameStateNone, gameGetPendingState());
    EXPECT_EQ(GameMenuPageOptions, gameGetMenuPage());
}

TEST_F(GameMenuTest, LevelButtonsOpenAsTheLevelsBeforeThemAreFinished)
{
    // Bytes 1 2 3 of the file open story B and arcade A, story C and arcade B, arcade C.
    waitOutInputDelay();
    clickPlay();
    struct Case
    {
        const char* image;
        float x, y;
        int openedBy;  // 0: always open
        int state;
        int mode;
    };
    const Case cases[] = {
        {"M_lvl1_", 460.f, 160.f, 0, GameStateLevelA, GameModeStory},
        {"M_lvl2_", 820.f, 160.f, 1, GameStateLevelB, GameModeStory},
        {"M_lvl3_", 1180.f, 160.f, 2, GameStateLevelC, GameModeStory},
        {"M_lvl1Arc_", 460.f, 420.f, 1, GameStateLevelA, GameModeArcade},
        {"M_lvl2Arc_", 825.f, 420.f, 2, GameStateLevelB, GameModeArcade},
        {"M_lvl3Arc_", 1180.f, 420.f, 3, GameStateLevelC, GameModeArcade},
    };
    for (int opened = 0; opened <= 3; ++opened)
    {
        if (opened > 0)
            gameSetLevelUnlocked(opened, 1);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.image) + " with the levels up to " + std::to_string(opened) + " finished");
            const bool open = c.openedBy <= opened;
            // The pointer elsewhere: an open button shows image 1, a closed one image 0.
            frame([&] { pointer(10, 890); });
            EXPECT_EQ(colourOf((std::string(c.image) + (open ? "1" : "0")).c_str()),
                      pixel(static_cast<unsigned>(c.x) + 150, static_cast<unsigned>(c.y) + 100));
            clickOn((std::string(c.image) + "1").c_str(), c.x, c.y);
            EXPECT_EQ(open ? GameMenuPageOptions : GameMenuPageLevels, gameGetMenuPage());
            EXPECT_EQ(open ? c.state : 0, gameGetSelectedLevel());
            if (open)
            {
                EXPECT_EQ(c.mode, gameGetMode());
                tap(sf::Keyboard::Escape);
            }
        }
    }
}

TEST_F(GameMenuTest, HiddenKeysOpenAndCloseTheLevelsWithBothModifiersHeld)
{
    waitOutInputDelay();
    struct Case
    {
        const char* name;
        sf::Keyboard::Key key;
        bool control, alt;
        Bytes levels;  // the file's first three bytes afterwards; empty: no file
    };
    const Case cases[] = {
        {"without the modifiers nothing happens", sf::Keyboard::Numpad9, false, false, {}},
        {"with one of them nothing happens", sf::Keyboard::Numpad9, true, false, {}},
        {"all", sf::Keyboard::Numpad9, true, true, {1, 1, 1}},
        {"none", sf::Keyboard::Numpad0, true, true, {0, 0, 0}},
        {"level B's byte", sf::Keyboard::Numpad2, true, true, {0, 1, 0}},
        {"level A's byte", sf::Keyboard::Numpad1, true, true, {1, 1, 0}},
        {"level C's byte", sf::Keyboard::Numpad3, true, true, {1, 1, 1}},
        {"another keypad key does nothing", sf::Keyboard::Numpad5, true, true, {1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tap(c.key, c.control, c.alt);
        EXPECT_EQ(c.levels, fileBytes(0, 3));
    }
    // The settings table names what the README says.
    EXPECT_EQ(sf::Keyboard::Numpad9, gameHiddenKeys[0].key);
    EXPECT_EQ(sf::Keyboard::Numpad0, gameHiddenKeys[4].key);
}

TEST_F(GameMenuTest, PlayersMoveAndClickTheCursorAndThePointerFollowsOnlyWithTheFocus)
{
    waitOutInputDelay();
    frame([&] { pointer(1000, 700); });
    EXPECT_FLOAT_EQ(1000.f, gameGetCursorX());

    // D (player 1's right) held: 15 units a frame; the pointer is moved with the cursor.
    frame([&] { key(sf::Keyboard::D, true); });
    EXPECT_FLOAT_EQ(1015.f, gameGetCursorX());
    ASSERT_EQ(1u, game_menu_test::warps().size());
    EXPECT_EQ(std::make_pair(15, 0), game_menu_test::warps()[0]);
    // Z (up): the cursor and the pointer go up the screen.
    frame([&] {
        key(sf::Keyboard::D, false);
        key(sf::Keyboard::Z, true);
    });
    EXPECT_FLOAT_EQ(685.f, gameGetCursorY());
    EXPECT_EQ(std::make_pair(0, -15), game_menu_test::warps().back());

    frame([&] { key(sf::Keyboard::Z, false); });

    // A pad keeps steering without the focus (the keyboard does not), but the pointer is then
    // the user's: the cursor moves, the pointer stays.
    gameCopyControls(gameGetPlayer1Controls(), gameGetControlPreset(4));
    connectPad(0);
    game_menu_test::padAxes()[0][0] = 100.f;
    focused = false;
    game_menu_test::warps().clear();
    const float x = gameGetCursorX();
    frame();
    EXPECT_FLOAT_EQ(x + 15.f, gameGetCursorX());
    EXPECT_TRUE(game_menu_test::warps().empty());
    focused = true;
    frame();
    EXPECT_EQ(1u, game_menu_test::warps().size());
    game_menu_test::padAxes()[0][0] = 0.f;
    gameCopyControls(gameGetPlayer1Controls(), gameGetControlPreset(0));

    // Player 1's fire (Space) over the play button works as the left mouse button.
    const std::pair<int, int> play = centreOf("M_play1", 850.f, 80.f);
    frame([&] { pointer(play.first, play.second); });
    frame([&] { key(sf::Keyboard::Space, true); });
    frame();
    EXPECT_EQ(GameMenuPageMain, gameGetMenuPage());
    frame([&] { key(sf::Keyboard::Space, false); });
    EXPECT_EQ(GameMenuPageLevels, gameGetMenuPage());
}

TEST_F(GameMenuTest, SecondPlayerJoinsAndLeavesOnTheOptionsPageOnly)
{
    waitOutInputDelay();
    connectPad(1);
    EXPECT_EQ(1, gameGetPlayerCount());
    tap(sf::Keyboard::Return);
    EXPECT_EQ(1, gameGetPlayerCount()) << "Return on the main page";
    clickOptions();
    tap(sf::Keyboard::Return);
    EXPECT_EQ(2, gameGetPlayerCount());
    tap(sf::Keyboard::Num1);
    EXPECT_EQ(1, gameGetPlayerCount());

    // Start on pad 1: player 2 joins with the pad layout on that pad.
    frame([&] { padButton(1, 7, true); });
    frame([&] { padButton(1, 7, false); });
    EXPECT_EQ(2, gameGetPlayerCount());
    const GameControls* expected = gameGetControlPreset(6);
    for (int control = 0; control < GameControlCount; ++control)
        EXPECT_EQ(expected->codes[control] & 0x3FFF, gameGetPlayer2Controls()->codes[control] & 0x3FFF) << control;
}

TEST_F(GameMenuTest, MenuMusicStopsForALevelAndStartsAgainWhenTheMenuIsEnteredAgain)
{
    EXPECT_TRUE(gameIsMenuMusicPlaying());
    // The loading video of a level stops it.
    gameStopMenuMusic();
    EXPECT_FALSE(gameIsMenuMusicPlaying());
    // Back in the menu after the level: it plays again, from its start, on the main page.
    gameInitMenu();
    EXPECT_TRUE(gameIsMenuMusicPlaying());
    EXPECT_EQ(GameMenuPageMain, gameGetMenuPage());
    EXPECT_FLOAT_EQ(1.f, gameGetMenuInputDelay());
}

TEST_F(GameMenuTest, LogoPlaysWhenThePointerComesOnItAndOpensTheWebPage)
{
    waitOutInputDelay();
    const datagen::ManifestEntry* anim = manifest.find("anim", "BoutonBk_anim");
    ASSERT_NE(nullptr, anim);
    frame([&] { pointer(10, 890); });
    EXPECT_EQ(colourOf("M_title"), pixel(300, 90)) << "the title above the page";
    // Centred on (800, 795).
    EXPECT_EQ(sf::Color(anim->colour.r, anim->colour.g, anim->colour.b), pixel(800 - anim->width / 2 + 3, 795));
    EXPECT_EQ(colourOf("M_bck"), pixel(static_cast<unsigned>(800 - anim->width / 2 - 2), 795));

    // The pointer comes on it: the animation runs once from its first frame, and again from
    // its first frame each time the pointer comes back.
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit == 0 ? "first visit" : "second visit");
        frame([&] { pointer(800, 795); });
        EXPECT_EQ(0, logoFrame());
        EXPECT_EQ(GameButtonHovered, gameGetButtonVisual(logo()));
        frames(30);
        EXPECT_EQ(anim->frames - 1, logoFrame());
        EXPECT_FALSE(logo()->sprite->getAnimationState()->isPlaying());
        frame([&] { pointer(10, 890); });
    }

    testing_support::CaptureReports reports;
    click(800, 795);
#ifdef MIVO_PRINT_WEB_PAGE
    EXPECT_EQ(std::string("Web page ") + gameLogoWebAddress + "\n", reports.str());
#endif
    EXPECT_EQ(GameMenuPageMain, gameGetMenuPage());
}

#endif
