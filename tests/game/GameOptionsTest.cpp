#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cstring>

#include "game/GameAudio.h"
#include "game/GameMenuSupport.h"

// The options and controls page over the generated tree: the volume sliders and their file,
// the arrows, the captures of the control rows, the presets and player tabs, and the page
// opened over a level.

using game_menu_test::Bytes;

namespace
{
    const int sliderX = 356;
    const int musicY = 184;
    const int soundY = 241;

    /// The four bytes of a float as the file stores it.
    Bytes floatBytes(float value)
    {
        unsigned char bytes[4];
        std::memcpy(bytes, &value, 4);
        return Bytes(bytes, bytes + 4);
    }

    std::uint16_t withoutState(std::uint16_t code)
    {
        return static_cast<std::uint16_t>(code & 0x3FFF);
    }

    /// A code as GameControls.h lays it out, without its state.
    std::uint16_t codeOf(int inputCode, int device = 0)
    {
        return static_cast<std::uint16_t>((inputCode << 6) | device);
    }

    class GameOptionsTest : public game_menu_test::MenuTest
    {
    public:
        /// The options page, opened from the main page (no level selected).
        void openOptions()
        {
            waitOutInputDelay();
            clickOn("M_options1", 820.f, 250.f);
            ASSERT_EQ(GameMenuPageOptions, gameGetMenuPage());
            frame();
        }

        /// Control row r's centre.
        std::pair<int, int> row(int r) { return centreOf("M_ctl_up0", 700.f, 310.f + 60.f * static_cast<float>(r)); }

        void clickRow(int r) { click(row(r).first, row(r).second); }

        std::uint16_t binding(int control) { return withoutState(gameGetEditedControls()->codes[control]); }
    };
}

TEST_F(GameOptionsTest, SlidersApplyTheStoredVolumesThenFollowTheDragAndTheWheel)
{
    EXPECT_TRUE(progressionFile().empty()) << "nothing is written before the page shows";
    openOptions();
    // The first update of each slider applies the stored volume: the file now exists.
    EXPECT_EQ(floatBytes(1.f), fileBytes(3, 4));
    EXPECT_EQ(floatBytes(1.f), fileBytes(7, 4));

    // The music slider grabbed 4 px right of its x and dragged to 45 px right: 0.5. The file
    // is written once the drag ends, not on every frame of it.
    frame([&] {
        pointer(sliderX + 4, musicY - 20);
        mouseButton(true);
    });
    frame([&] { pointer(sliderX + 20, musicY - 20); });
    frame([&] { pointer(sliderX + 45, musicY - 20); });
    EXPECT_FLOAT_EQ(0.5f, gameGetSliderValue(0));
    EXPECT_EQ(floatBytes(1.f), fileBytes(3, 4)) << "still dragging";
    frame([&] { mouseButton(false); });
    EXPECT_EQ(Bytes({0x00, 0x00, 0x00, 0x3F}), fileBytes(3, 4));
    EXPECT_FLOAT_EQ(0.5f, gameGetMusicVolumeSetting());

    // Dragged beyond either end, the value stays within 0..1.
    frame([&] {
        pointer(sliderX + 4, musicY - 20);
        mouseButton(true);
    });
    frame([&] { pointer(sliderX + 300, musicY - 20); });
    EXPECT_FLOAT_EQ(1.f, gameGetSliderValue(0));
    frame([&] { pointer(sliderX - 300, musicY - 20); });
    frame([&] { mouseButton(false); });
    EXPECT_FLOAT_EQ(0.f, gameGetMusicVolumeSetting());

    // A wheel notch over the sound slider: 0.01 a notch (not a whole division, which is 0).
    struct Notch
    {
        int ticks;
        float value;
    };
    const Notch notches[] = {{-1, 1.f - 0.01f}, {-1, 1.f - 0.01f - 0.01f}, {+1, 1.f - 0.01f - 0.01f + 0.01f}, {+5, 1.f}};
    for (const Notch& notch : notches)
    {
        frame([&] {
            pointer(sliderX + 40, soundY - 20);
            wheel(notch.ticks);
        });
        EXPECT_FLOAT_EQ(notch.value, gameGetSliderValue(1)) << notch.ticks;
        EXPECT_EQ(floatBytes(notch.value), fileBytes(7, 4)) << notch.ticks;
    }
    // The first notch of the list, from 1.0, is the file's A4 70 7D 3F.
    EXPECT_EQ(Bytes({0xA4, 0x70, 0x7D, 0x3F}), floatBytes(1.f - 0.01f));
    // A wheel turned elsewhere changes nothing.
    frame([&] {
        pointer(1500, 850);
        wheel(-3);
    });
    EXPECT_FLOAT_EQ(1.f, gameGetSliderValue(1));
}

TEST_F(GameOptionsTest, ArrowsStopAtTheEndsOfTheirLists)
{
    openOptions();
    struct Case
    {
        const char* name;
        float x, y;
        int difficulty, language;
    };
    const Case cases[] = {
        {"difficulty down", 128.f, 438.f, 0, 0}, {"and it stops at Facile", 128.f, 438.f, 0, 0},
        {"difficulty up", 378.f, 438.f, 1, 0},   {"up again", 378.f, 438.f, 2, 0},
        {"it stops at Difficile", 378.f, 438.f, 2, 0}, {"English", 378.f, 713.f, 2, 1},
        {"there is no third language", 378.f, 713.f, 2, 1}, {"French again", 128.f, 713.f, 2, 0},
        {"and no language before it", 128.f, 713.f, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        clickOn("M_larrow0", c.x, c.y);
        EXPECT_EQ(c.difficulty, gameGetDifficulty());
        EXPECT_EQ(c.language, gameGetLanguage());
    }
}

TEST_F(GameOptionsTest, RowsCaptureTheNextInputOnceItIsReleased)
{
    openOptions();
    connectPad(1);
    struct Case
    {
        const char* name;
        int row;
        int control;
        std::function<void(GameOptionsTest&)> input;
        std::uint16_t bound;  // without its state; 0: the binding stays
    };
    const Case cases[] = {
        {"W on the up row: key 22 of keyboard 0", 0, GameControlUp,
         [](GameOptionsTest& t) {
             t.frame([&] { t.key(sf::Keyboard::W, true); });
             t.frame();
             EXPECT_NE(0, gameGetCapturingControl()) << "taken when released";
             t.frame([&] { t.key(sf::Keyboard::W, false); });
         },
         codeOf(sf::Keyboard::W + 1)},
        {"Escape cancels and keeps the binding", 1, GameControlDown,
         [](GameOptionsTest& t) { t.tap(sf::Keyboard::Escape); }, 0},
        {"pad 1's stick right beyond 50: pad 1 axis 0, taken when the stick comes back", 2, GameControlLeft,
         [](GameOptionsTest& t) {
             game_menu_test::padAxes()[1][0] = 80.f;
             t.frames(3);
             EXPECT_NE(0, gameGetCapturingControl());
             game_menu_test::padAxes()[1][0] = 0.f;
             t.frame();
         },
         codeOf(161 + 0, 1)},
        {"a flick of the stick within a frame is taken too", 3, GameControlRight,
         [](GameOptionsTest& t) {
             game_menu_test::padAxes()[1][1] = -90.f;
             t.frame();
             game_menu_test::padAxes()[1][1] = 0.f;
             t.frame();
         },
         codeOf(161 + 1, 1)},
        {"a wheel notch binds the wheel", 5, GameControlBomb,
         [](GameOptionsTest& t) {
             t.frame([&] { t.wheel(1); });
             t.frame();
         },
         codeOf(110 + 2)},
        {"the right mouse button", 4, GameControlFire,
         [](GameOptionsTest& t) {
             t.frame([&] { t.mouseButton(true, sf::Mouse::Right); });
             t.frame([&] { t.mouseButton(false, sf::Mouse::Right); });
         },
         codeOf(102 + 1)},
        {"pad 1's button 3", 6, GameControlDodge,
         [](GameOptionsTest& t) {
             t.frame([&] { t.padButton(1, 3, true); });
             t.frame([&] { t.padButton(1, 3, false); });
         },
         codeOf(113 + 3, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::uint16_t before = binding(c.control);
        clickRow(c.row);
        ASSERT_EQ(c.control + 1, gameGetCapturingControl());
        c.input(*this);
        EXPECT_EQ(0, gameGetCapturingControl());
        EXPECT_EQ(c.bound ? c.bound : before, binding(c.control));
        EXPECT_EQ(GameMenuPageOptions, gameGetMenuPage()) << "the page stays";
    }
    // Escape with no capture leaves the page.
    tap(sf::Keyboard::Escape);
    EXPECT_EQ(GameMenuPageMain, gameGetMenuPage());
}

TEST_F(GameOptionsTest, ACaptureHoldsTheCursorAndANewDownKeyMovesIt)
{
    openOptions();
    // Right held (D) from before the capture: while it captures, the cursor does not move.
    frame([&] { key(sf::Keyboard::D, true); });
    clickRow(1);
    ASSERT_EQ(GameControlDown + 1, gameGetCapturingControl());
    game_menu_test::warps().clear();
    frames(3);
    EXPECT_TRUE(game_menu_test::warps().empty());
    frame([&] { key(sf::Keyboard::D, false); });

    // W, released, is the new down.
    frame([&] { key(sf::Keyboard::W, true); });
    frame([&] { key(sf::Keyboard::W, false); });
    EXPECT_EQ(0, gameGetCapturingControl());

    game_menu_test::warps().clear();
    frame([&] { key(sf::Keyboard::W, true); });
    frame([&] { key(sf::Keyboard::W, false); });
    ASSERT_FALSE(game_menu_test::warps().empty());
    EXPECT_EQ(std::make_pair(0, 15), game_menu_test::warps()[0]) << "W now moves the pointer down";
    game_menu_test::warps().clear();
    frame([&] { key(sf::Keyboard::S, true); });
    frame([&] { key(sf::Keyboard::S, false); });
    EXPECT_TRUE(game_menu_test::warps().empty()) << "S no longer does";
}

TEST_F(GameOptionsTest, PresetsAndPlayerTabs)
{
    openOptions();
    EXPECT_EQ(0, gameGetEditedPlayer());
    // Player 2's tab pressed with one player: he joins; released, his controls are edited.
    const std::pair<int, int> tab2 = centreOf("M_ctl_player20", 1300.f, 150.f);
    frame([&] {
        pointer(tab2.first, tab2.second);
        mouseButton(true);
    });
    frame();
    EXPECT_EQ(2, gameGetPlayerCount());
    frame([&] { mouseButton(false); });
    EXPECT_EQ(1, gameGetEditedPlayer());
    EXPECT_EQ(gameGetPlayer2Controls(), gameGetEditedControls());

    // The presets top to bottom copy presets 0, 1, 4, 5, 2, 3, 6, 7 into the edited record.
    const unsigned presets[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(k);
        clickOn("Mctl_config_kb10", 1280.f, 320.f + 40.f * static_cast<float>(k));
        for (int control = 0; control < GameControlCount; ++control)
            EXPECT_EQ(withoutState(gameGetControlPreset(presets[k])->codes[control]),
                      withoutState(gameGetPlayer2Controls()->codes[control]));
    }
    // Player 1's record was not touched.
    for (int control = 0; control < GameControlCount; ++control)
        EXPECT_EQ(withoutState(gameGetControlPreset(0)->codes[control]), withoutState(gameGetPlayer1Controls()->codes[control]));
}

TEST_F(GameOptionsTest, OverALevelThePageRunsItsOwnInputAndClosesOnce)
{
    waitOutInputDelay();
    // As a level's pause menu does it, in the level's state.
    gameSeamsFlowLinks().levels[0] = GameLevelContract{nullptr, nullptr, nullptr};
    gameSetState(GameStateLevelA);
    gameShowMenuPage(GameMenuPageOptions);
    gameOpenPauseOptions();
    const auto pauseFrame = [&](const std::function<void()>& events) {
        input->update();
        if (events)
            events();
        gameUpdatePauseOptions();
        gameDrawPauseOptions();
        return gameTakePauseOptionsClosed();
    };
    EXPECT_EQ(0, pauseFrame(nullptr));
    EXPECT_EQ(colourOf("M_return1"), pixel(1050, 170)) << "the return button in place of play";

    // Players neither join nor leave over a level, by key or by tab.
    pauseFrame([&] { key(sf::Keyboard::Return, true); });
    pauseFrame([&] { key(sf::Keyboard::Return, false); });
    const std::pair<int, int> tab2 = centreOf("M_ctl_player20", 1300.f, 150.f);
    pauseFrame([&] {
        pointer(tab2.first, tab2.second);
        mouseButton(true);
    });
    pauseFrame(nullptr);
    pauseFrame([&] { mouseButton(false); });
    EXPECT_EQ(1, gameGetPlayerCount());

    // Escape during a capture cancels it; the page stays.
    const std::pair<int, int> up = centreOf("M_ctl_up0", 700.f, 310.f);
    pauseFrame([&] {
        pointer(up.first, up.second);
        mouseButton(true);
    });
    pauseFrame(nullptr);
    EXPECT_EQ(0, pauseFrame([&] { mouseButton(false); }));
    EXPECT_EQ(GameControlUp + 1, gameGetCapturingControl());
    pauseFrame([&] { key(sf::Keyboard::Escape, true); });
    EXPECT_EQ(0, pauseFrame([&] { key(sf::Keyboard::Escape, false); }));
    EXPECT_EQ(0, gameGetCapturingControl());
    EXPECT_TRUE(gameArePauseOptionsOpen());

    // Escape closes it: reported once.
    pauseFrame([&] { key(sf::Keyboard::Escape, true); });
    EXPECT_EQ(1, pauseFrame([&] { key(sf::Keyboard::Escape, false); }));
    EXPECT_EQ(0, pauseFrame(nullptr));
    EXPECT_FALSE(gameArePauseOptionsOpen());

    // The return button closes it too.
    gameOpenPauseOptions();
    pauseFrame([&] {
        pointer(1050, 170);
        mouseButton(true);
    });
    pauseFrame(nullptr);
    EXPECT_EQ(1, pauseFrame([&] { mouseButton(false); }));
}

#endif
