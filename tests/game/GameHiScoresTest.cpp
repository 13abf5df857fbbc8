/*
 * Drives the hi-score name entry with simulated keys, clicks and pad axes, and checks the name,
 * cursor, entry state and saved table. endGame() sets the scores and ranks them, after which two
 * calls of frame() bring a ranked player from the starting state to the pad entry. Input then goes
 * through frame(), directly or through helpers such as tap(), clickIcon() and the scripted play().
 * Frame time is fixed at 0.02 s, so repeat delays can be counted in frames. The input and data
 * managers are singletons that TearDown kills, which lets a table-driven test rebuild everything
 * between rows.
 */
#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Window/Event.hpp>

#include "Core/InputEvents.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "Resources/DataManager.h"
#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/GameHiScores.h"
#include "game/GameMenuScreen.h"
#include "game/GameProgress.h"
#include "game/GameShared.h"
#include "support/RunDirectory.h"

// The name entry of the hi-score page, frame by frame over the engine's real keyboard, mouse
// and pads (fed with window events), in a data tree of the test's own. The cursor is placed
// by hand where gameUpdateMenuCursor would put it.

namespace
{
    // Positions by axis number, read by the pad driver. An axis that was not set reads as 0, a
    // stick at rest.
    std::map<int, float> padAxes;

    // The pad number is ignored, so pads share the same axes. Buttons are not simulated here;
    // tests send them as window events.
    mivom::Joystick::PadDriver testPad()
    {
        mivom::Joystick::PadDriver driver;
        driver.buttonCount = [](unsigned) { return 12u; };
        driver.hasAxis = [](unsigned, int) { return true; };
        driver.axisPosition = [](unsigned, int axis) { return padAxes[axis]; };
        return driver;
    }

    class GameHiScoresTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(run.isEntered());
            // Puts a Commun directory in the tree, the one that holds Progression.bin.
            run.get().writeData("Commun/.keep", "");
            padAxes.clear();
            gameSeamsResetProgress();
            gameSeamsResetNameEntries();
            gameInitControls();
            input = mivom::InputManager::getInstance();
            input->addKeyboard();
            input->addMouse();
            input->setPadDriver(testPad());
            // The time step that the repeat delays are measured in: 10 frames stand for 0.2 s.
            mivom::SFMLManager::getInstance()->setFrameTime(0.02f);
            // An empty function, so that a request to move the pointer does nothing during the
            // test.
            gameSeamsSetPointerWarp([](int, int) {});
            pointerX = pointerY = 0.f;
            // Arcade mode with level number 1 makes table 1 the one that scores are ranked in,
            // which table1() reads back.
            gameSetMode(GameModeArcade);
            gameLevelNumber = 1;
            screen = gameBuildHiScoreScreen();
        }

        void TearDown() override
        {
            delete screen;
            gameSeamsSetPointerWarp(nullptr);
            gameSeamsResetNameEntries();
            // SetUp adds a keyboard and a mouse without checking for existing ones, and the tests
            // use index 0. Killing the manager gives the next SetUp an empty one.
            mivom::InputManager::kill();
            mivom::DataManager::kill();
        }

        /// The players' scores at the end of a game; they are ranked in arcade table 1.
        void endGame(int players, int score1, int score2 = 0)
        {
            // Both scores are written even for one player, so player 2 has 0 rather than a score
            // from an earlier game. The ranks are computed last, from these values.
            gameSetPlayerCount(players);
            gameGetPlayerStats(1)->score = score1;
            gameGetPlayerStats(2)->score = score2;
            gameComputeHiScoreRanks();
        }

        /// One frame as the menu runs it: the devices' step, the frame's events, the players'
        /// controls, the cursor (its click from the real mouse and fire controls, placed where
        /// the test's pointer rests) and the page's update.
        void frame(const std::function<void()>& events = nullptr)
        {
            // The order matters: the device step comes before the new events, and the controls are
            // read after them, so a press made in this frame reaches the page in this frame.
            input->update();
            if (events)
                events();
            for (int player = 0; player < gameGetPlayerCount(); ++player)
                gameUpdateControls(gameGetPlayerControls(player));
            gameUpdateMenuCursor();
            // The position is overwritten after the cursor's update, which keeps the click it
            // worked out but puts it where the test wants it.
            GameMenuCursor& cursor = gameGetMenuCursor();
            cursor.x = pointerX;
            cursor.y = pointerY;
            gameUpdateScreen(screen);
        }

        void frames(int count)
        {
            for (int k = 0; k < count; ++k)
                frame();
        }

        void keyboardEvent(sf::Event::EventType type, sf::Keyboard::Key key)
        {
            input->getKeyboard(0)->onWindowEvent(testing_support::keyEvent(type, key));
        }

        /// A key pressed in one frame and released in the next.
        void tap(sf::Keyboard::Key key)
        {
            // The release gets a frame of its own, so that a second tap of the same key counts as
            // a new press.
            frame([&] { keyboardEvent(sf::Event::KeyPressed, key); });
            frame([&] { keyboardEvent(sf::Event::KeyReleased, key); });
        }

        void type(char c)
        {
            // Sends the character alone, with no key press, so it cannot also trigger a control
            // bound to that key.
            frame([&] { input->getKeyboard(0)->onWindowEvent(testing_support::textEvent(static_cast<sf::Uint32>(c))); });
        }

        void mouseEvent(sf::Event::EventType type)
        {
            input->getMouse(0)->onWindowEvent(testing_support::mouseButtonEvent(type, sf::Mouse::Left));
        }

        /// The pointer onto player i's device icon, where it then rests, and a click there.
        void clickIcon(int player)
        {
            pointerX = 400.f;
            // Player 0's icon is at y 330 and player 1's at 630. The pointer is not moved away
            // afterwards, which the SPACE row relies on.
            pointerY = 330.f + 300.f * static_cast<float>(player);
            frame([&] { mouseEvent(sf::Event::MouseButtonPressed); });
            frame([&] { mouseEvent(sf::Event::MouseButtonReleased); });
        }

        /// Plays a script of words: U D (up, down: a key tap, then the repeat time waited out),
        /// R L B F (right, left, bomb, fire taps), ICON (a click on player 1's icon), BS RET
        /// (BackSpace, Return taps), 'c (the character c typed), SPACE (the space bar, player 1's
        /// fire, pressed with its character), WAIT (a frame without input).
        void play(const std::string& script)
        {
            // Words are split at whitespace, so a space cannot be written as a quoted character;
            // SPACE covers that case.
            std::istringstream words(script);
            for (std::string word; words >> word;)
            {
                if (word == "U" || word == "D")
                {
                    // The script's letters are not the keys: U, D, R and L press Z, S, D and Q, B
                    // presses the F key, and F presses the space bar.
                    tap(word == "U" ? sf::Keyboard::Z : sf::Keyboard::S);
                    // Twelve frames make 0.24 s, longer than the delay of about 0.2 s that the
                    // stick test finds at full deflection, so the next U or D changes the letter
                    // at once.
                    frames(12);
                }
                else if (word == "R")
                    tap(sf::Keyboard::D);
                else if (word == "L")
                    tap(sf::Keyboard::Q);
                else if (word == "B")
                    tap(sf::Keyboard::F);
                else if (word == "F")
                    tap(sf::Keyboard::Space);
                else if (word == "ICON")
                    clickIcon(0);
                else if (word == "BS")
                    tap(sf::Keyboard::BackSpace);
                else if (word == "RET")
                    tap(sf::Keyboard::Return);
                else if (word == "WAIT")
                    frame();
                else if (word == "SPACE")
                {
                    // Key press and character arrive in the same frame, as one key that is both
                    // fire and text. With the pointer on the icon, this shows that typing takes
                    // the space and fire does not click.
                    frame([&] {
                        keyboardEvent(sf::Event::KeyPressed, sf::Keyboard::Space);
                        input->getKeyboard(0)->onWindowEvent(testing_support::textEvent(' '));
                    });
                    frame([&] { keyboardEvent(sf::Event::KeyReleased, sf::Keyboard::Space); });
                }
                else if (word.size() == 2 && word[0] == '\'')
                    type(word[1]);
                else
                    ADD_FAILURE() << "unknown word " << word;
            }
        }

        /// Table 1 as "NAME score" lines joined by commas.
        std::string table1()
        {
            const GameHiScoreEntry* entries = gameGetHiScoreTable(1);
            std::string text;
            // Stops at the first empty name or at the end of the table, so an empty table gives an
            // empty string.
            for (int i = 0; i < GameHiScoreEntryCount && entries[i].name[0]; ++i)
                text += (text.empty() ? "" : ", ") + std::string(entries[i].name) + " " + std::to_string(entries[i].score);
            return text;
        }

        // Belongs to the fixture object, so the directory and its files last through the TearDown
        // and SetUp calls made inside a test.
        testing_support::InGameTree run;
        mivom::InputManager* input = nullptr;
        GameMenuScreen* screen = nullptr;
        float pointerX = 0.f;
        float pointerY = 0.f;
    };
}

// Each row plays its script on a fresh entry for one player with 500 points, then compares the
// whole outcome.
TEST_F(GameHiScoresTest, NameEntryByPadAndByKeyboard)
{
    struct Case
    {
        const char* name;
        const char* script;
        const char* entered;
        // In the pad entry this is the index of the letter being changed, so "Ab" gives 1. When
        // typing it is the place after the last letter, so "AZoe" gives 4.
        int cursor;
        int state;
        const char* table;
    };
    // For "R R B", the name grows from A to Aa to Aaa with the cursor at 2, then bomb removes the
    // last letter and leaves Aa with the cursor at 1. Twelve R words add nine letters, which fills
    // the ten places, and the other three change nothing.
    const Case cases[] = {
        {"the pad entry starts at A", "", "A", 0, GameNameEntryPad, ""},
        {"up from A gives z, then a, then b", "U", "z", 0, GameNameEntryPad, ""},
        {"up twice", "U U", "a", 0, GameNameEntryPad, ""},
        {"up three times", "U U U", "b", 0, GameNameEntryPad, ""},
        {"down from A gives z, then y", "D D", "y", 0, GameNameEntryPad, ""},
        {"right opens the next place with a", "R U", "Ab", 1, GameNameEntryPad, ""},
        {"left comes back; letters change where the cursor is", "R L U", "za", 0, GameNameEntryPad, ""},
        {"the cursor stops at the tenth place", "R R R R R R R R R R R R", "Aaaaaaaaaa", 9, GameNameEntryPad, ""},
        {"bomb deletes the last letter and the cursor follows it", "R R B", "Aa", 1, GameNameEntryPad, ""},
        {"bomb on the only letter leaves an empty name, the cursor at 0", "B B", "", 0, GameNameEntryPad, ""},
        {"an empty name is not validated by fire", "B F", "", 0, GameNameEntryPad, ""},
        {"a letter comes back on the empty place", "B U", "z", 0, GameNameEntryPad, ""},
        {"right does not leave a hole after an empty place", "B R", "", 0, GameNameEntryPad, ""},
        {"fire validates into the table", "R U F", "Ab", 1, GameNameEntryNone, "Ab 500"},
        {"the icon switches to typing, after the last letter", "ICON", "A", 1, GameNameEntryKeyboard, ""},
        {"typed characters follow", "ICON 'Z 'o 'e", "AZoe", 4, GameNameEntryKeyboard, ""},
        {"a frame without a typed character stores nothing", "ICON WAIT WAIT 'x WAIT", "Ax", 2,
         GameNameEntryKeyboard, ""},
        {"twelve characters keep the first ten",
         "ICON BS '1 '2 '3 '4 '5 '6 '7 '8 '9 '0 'a 'b", "1234567890", 10, GameNameEntryKeyboard, ""},
        {"BackSpace deletes before the cursor, and on an empty name does nothing", "ICON BS BS BS", "", 0,
         GameNameEntryKeyboard, ""},
        {"Return does not validate an empty name", "ICON BS RET", "", 0, GameNameEntryKeyboard, ""},
        {"Return validates a typed name", "ICON BS 'Z 'O 'E RET", "ZOE", 3, GameNameEntryNone, "ZOE 500"},
        {"the fire key types a space and does not switch back, the pointer on the icon",
         "ICON 'b SPACE", "Ab ", 3, GameNameEntryKeyboard, ""},
        {"back to the pad: the cursor on the last letter", "ICON 'b ICON", "Ab", 1, GameNameEntryPad, ""},
        {"back to the pad with an empty name gives a", "ICON BS ICON", "a", 0, GameNameEntryPad, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp, so each row first undoes the previous one; the
        // last row is closed by the framework's TearDown.
        TearDown();
        SetUp();
        // The tree is shared by the rows, so a score saved by an earlier one, such as "Ab 500",
        // would otherwise still be on disk.
        std::remove("../../../Data/Commun/Progression.bin");
        endGame(1, 500);
        frame();  // the ranked player's entry starts
        EXPECT_EQ(GameNameEntryStarting, gameGetNameEntryState(0));
        // Leaves the starting state, so the script's first word already acts on the pad entry.
        frame();
        play(c.script);
        EXPECT_EQ(c.entered, std::string(gameGetNameEntryName(0)));
        EXPECT_EQ(c.cursor, gameGetNameEntryCursor(0));
        EXPECT_EQ(c.state, gameGetNameEntryState(0));
        EXPECT_EQ(c.table, table1());
        // The score stays pending until the name has been validated.
        EXPECT_EQ(c.state != GameNameEntryNone, gameHasPendingHiScore(0));
    }
}

TEST_F(GameHiScoresTest, TheStickSetsTheRepeatTimeAndArrowsShowTheDirection)
{
    struct Case
    {
        const char* name;
        float axisY;             // pad 0's vertical axis, negative up
        float firstChangeAfter;  // seconds from the first change to the second
        int arrows;              // in the frame of the first change
    };
    const Case cases[] = {
        {"fully up: about every 0.2 s", -100.f, 0.2f, 1},
        {"half up: about every 0.7 s", -50.f, 0.7f, 1},
        {"fully down", 100.f, 0.2f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Preset 4 makes player 1 use the pad, so that the axis set below moves his letters.
        gameCopyControls(gameGetPlayer1Controls(), gameGetControlPreset(4));
        input->onWindowEvent(testing_support::padConnectionEvent(sf::Event::JoystickConnected, 0));
        endGame(1, 500);
        frames(2);
        // Set after the entry has reached the pad state and held for the whole loop, so frame 0 of
        // the loop is the first to see the stick.
        padAxes[sf::Joystick::Y] = c.axisY;
        std::vector<int> changes;
        std::vector<int> arrows;
        std::string last = gameGetNameEntryName(0);
        // 100 frames make 2 s, room for two changes even at the slower delay of 0.7 s.
        for (int k = 0; k < 100; ++k)
        {
            frame();
            arrows.push_back(gameGetNameEntryArrows(0));
            if (gameGetNameEntryName(0) != last)
                changes.push_back(k);
            last = gameGetNameEntryName(0);
        }
        ASSERT_GE(changes.size(), 2u);
        EXPECT_EQ(0, changes[0]) << "the first change comes at once";
        EXPECT_EQ(c.arrows, arrows[0]);
        EXPECT_EQ(0, arrows[1]) << "the arrow lights in the frame of the change only";
        // Twelve frames between changes make 0.24 s, inside the 0.2 to 0.25 s allowed at full
        // deflection; thirteen make 0.26 s and fail. At half deflection, 36 frames make 0.72 s and
        // pass.
        const float interval = 0.02f * static_cast<float>(changes[1] - changes[0]);
        EXPECT_GE(interval, c.firstChangeAfter);
        EXPECT_LE(interval, c.firstChangeAfter + 0.05f);
    }
}

TEST_F(GameHiScoresTest, TwoPlayersEnterTheirNamesEachOnHisOwn)
{
    // Player 2 steers pad 0 and moves and validates while player 1 holds his up key, whose
    // repeat time runs all along.
    gameCopyControls(gameGetPlayer2Controls(), gameGetControlPreset(4));
    input->onWindowEvent(testing_support::padConnectionEvent(sf::Event::JoystickConnected, 0));
    endGame(2, 500, 300);
    frames(2);
    EXPECT_EQ(GameNameEntryPad, gameGetNameEntryState(0));
    EXPECT_EQ(GameNameEntryPad, gameGetNameEntryState(1));

    // Z stays down until the release further on, so player 1's repeat delay is running while
    // player 2 acts.
    frame([&] { keyboardEvent(sf::Event::KeyPressed, sf::Keyboard::Z); });
    padAxes[sf::Joystick::X] = 100.f;  // right
    frame();
    // The stick goes back to rest for a frame, so that a single "right" is entered and the name is
    // "Aa" when the button validates it.
    padAxes[sf::Joystick::X] = 0.f;
    frame();
    frame([&] { input->onWindowEvent(testing_support::padButtonEvent(sf::Event::JoystickButtonPressed, 0, 0)); });
    EXPECT_EQ(GameNameEntryNone, gameGetNameEntryState(1)) << "player 2 is not held up by player 1's repeat time";
    EXPECT_EQ(GameNameEntryPad, gameGetNameEntryState(0));
    // Player 1 has the better score but has not validated yet, so the table holds player 2 alone.
    EXPECT_EQ("Aa 300", table1());
    EXPECT_TRUE(gameIsNameEntryActive());

    frame([&] {
        keyboardEvent(sf::Event::KeyReleased, sf::Keyboard::Z);
        input->onWindowEvent(testing_support::padButtonEvent(sf::Event::JoystickButtonReleased, 0, 0));
    });
    clickIcon(0);
    tap(sf::Keyboard::Return);
    EXPECT_FALSE(gameIsNameEntryActive());
    // Read from the game rather than written out, because the letter depends on how long Z was
    // held.
    const std::string player1 = gameGetNameEntryName(0);
    // Player 1 entered his name last and still comes first: the table is ordered by score, not by
    // time of entry.
    EXPECT_EQ(player1 + " 500, Aa 300", table1());
}

TEST_F(GameHiScoresTest, OnlyOnePlayerTypesAtATime)
{
    endGame(2, 500, 300);
    frames(2);
    clickIcon(0);
    EXPECT_EQ(GameNameEntryKeyboard, gameGetNameEntryState(0));
    // Player 2's click takes the keyboard over, which sends player 1 back to the pad entry with
    // his name unchanged.
    clickIcon(1);
    EXPECT_EQ(GameNameEntryPad, gameGetNameEntryState(0));
    EXPECT_EQ(GameNameEntryKeyboard, gameGetNameEntryState(1));
    // The character goes to the player who is typing: player 2 gets "Aq" and player 1 keeps "A".
    type('q');
    EXPECT_EQ("A", std::string(gameGetNameEntryName(0)));
    EXPECT_EQ("Aq", std::string(gameGetNameEntryName(1)));
}

#endif
