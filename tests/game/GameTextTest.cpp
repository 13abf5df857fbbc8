/*
 * Draws HUD texts and types radio messages, then reads string, position, size and font back from
 * the one HUD text object that the draw functions share. That object keeps what the last draw
 * left, so a marker string set beforehand shows when a call drew nothing. The fixture puts a font
 * into a data tree and fixes the frame time, which sets the typing speed of the radio message. The
 * tests that draw need a display; line wrapping is a plain function and is tested without one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Core/SFMLManager.h"
#include "Graphics/Text.h"
#include "Resources/DataManager.h"
#include "game/GameRadio.h"
#include "game/GameShared.h"
#include "game/GameText.h"
#include "game/GameWrapper.h"
#include "support/CaptureReports.h"
#include "support/Display.h"
#include "support/RunDirectory.h"

// The HUD texts and the radio message, drawn through the real HUD text in a data tree that
// holds the HUD font.

namespace
{
    // A font of the system stands in for the HUD font. Where it is not installed, copy_file throws
    // and the fixture's tests fail in SetUp.
    const char* const fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    class GameTextTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Checked first, since the paths below belong to the tree; a failure here ends SetUp
            // and the test body does not run.
            ASSERT_TRUE(tree.isEntered());
            std::filesystem::create_directories(tree.data("Commun"));
            std::filesystem::copy_file(fontPath, tree.data("Commun/vikingsquad.ttf"));
            mivom::SFMLManager::getInstance()->setFrameTime(0.02f);
        }

        void TearDown() override
        {
            // The HUD text points to its font, so it is released before the managers are killed.
            gameClearRadioMessage();
            gameDeinitHudText();
            mivom::DataManager::kill();
            mivom::SFMLManager::kill();
        }

        /// The HUD text's string as the last text drawn left it.
        std::string shown() const { return gameGetHudText() ? gameGetHudText()->getUtf8String() : "(none)"; }

        testing_support::InGameTree tree;
    };
}

TEST_F(GameTextTest, AlignmentLettersPlaceTheTextAgainstItsPoint)
{
    REQUIRE_DISPLAY();
    // Expected offsets from the point (400, 300), as fractions of the text's own size: "rd" with a
    // text 120 wide puts x at 400 - 120 = 280. The rows also fix which letter wins: l over r, u
    // over d, and c over both, except in fourth place, where it changes nothing. x and y centre
    // one axis each, and capitals count like small letters.
    struct Case
    {
        const char* code;
        float widths;   // x offset in text widths
        float heights;  // y offset in text heights
    };
    const Case cases[] = {
        {"ul", 0.f, 0.f},      {"c", -0.5f, -0.5f},  {"C", -0.5f, -0.5f},  {"rd", -1.f, -1.f},
        {"xy", -0.5f, -0.5f},  {"yr", -1.f, -0.5f},  {"LD", 0.f, -1.f},    {"rl", 0.f, 0.f},
        {"du", 0.f, 0.f},      {"cr", -0.5f, -0.5f}, {"rdc", -0.5f, -0.5f},  {"r c", -0.5f, -0.5f},
        {"r?d", -1.f, -1.f},   {"rd?c", -1.f, -1.f}, {"", 0.f, 0.f},       {"d", 0.f, -1.f},
    };
    // Collects reports during the whole table, so the check after the loop shows that even the odd
    // codes are accepted silently.
    testing_support::CaptureReports reports;
    for (const Case& c : cases)
    {
        gameDrawText("Score 42", 400.f, 300.f, 45, c.code);
        const mivom::Text* text = gameGetHudText();
        ASSERT_NE(nullptr, text);
        const sf::FloatRect bounds = text->getGlobalBounds();
        // With an empty width every horizontal offset would be 0 and a wrong alignment would pass.
        ASSERT_GT(bounds.width, 0.f);
        EXPECT_FLOAT_EQ(400.f + c.widths * bounds.width, text->getPosition().x) << '"' << c.code << '"';
        EXPECT_FLOAT_EQ(300.f + c.heights * bounds.height, text->getPosition().y) << '"' << c.code << '"';
        EXPECT_EQ(45u, text->getCharacterSize());
        EXPECT_EQ(sf::Color::White, text->getFillColor());
    }
    EXPECT_EQ(gameGetFont("font_QT"), gameGetHudText()->getFont()) << "the HUD font from the tree";
    EXPECT_EQ("", reports.str());

    gameDrawSmallText("small", 0.f, 0.f, "ul");
    EXPECT_EQ(20u, gameGetHudText()->getCharacterSize());
}

TEST_F(GameTextTest, TextsAreDrawnAsTheyAre)
{
    REQUIRE_DISPLAY();
    // A printf-style call would take %s, %n and %d as conversions; the text has to come out
    // character for character.
    gameDrawText("%s%n %d 100%", 0.f, 0.f, 30, "ul");
    EXPECT_EQ("%s%n %d 100%", shown());
    gameDrawText("Décor à", 0.f, 0.f, 30, "ul");
    EXPECT_EQ("Décor à", shown());
    // The two accented letters take two bytes each in UTF-8, so 9 bytes have to become 7
    // characters.
    EXPECT_EQ(7u, gameGetHudText()->getString().getSize());

    // Score and combo of the record that scores: player 1's in story mode.
    gameResetPlayers();
    gameSetPlayerCount(2);
    gameGetPlayerStats(1)->score = 450;
    gameGetPlayerStats(1)->combo = 30.f;
    gameGetPlayerStats(2)->score = 60;
    struct Case
    {
        int mode;
        int players;
        void (*draw)();
        const char* text;
    };
    // Scores are padded to six digits and the combo is shown as a tenth of its stored value, 30 as
    // "x 3.0". Player 2's combo is not set above, so "x 1.0" comes from the reset.
    const Case cases[] = {
        {GameModeArcade, 2, [] { gameDrawScore(1, 10.f, 10.f); }, "000450"},
        {GameModeArcade, 2, [] { gameDrawScore(2, 10.f, 10.f); }, "000060"},
        {GameModeStory, 2, [] { gameDrawScore(2, 10.f, 10.f); }, "000450"},
        {GameModeArcade, 2, [] { gameDrawCombo(1, 10.f, 10.f); }, "x 3.0"},
        {GameModeArcade, 2, [] { gameDrawCombo(2, 10.f, 10.f); }, "x 1.0"},
        {GameModeArcade, 1, [] { gameDrawScore(2, 10.f, 10.f); }, "unchanged"},
        {GameModeArcade, 1, [] { gameDrawCombo(2, 10.f, 10.f); }, "unchanged"},
    };
    for (const Case& c : cases)
    {
        gameSetMode(c.mode);
        gameSetPlayerCount(c.players);
        // The marker stays when a draw call does nothing, as for player 2 in a game of one player.
        gameSetHudTextString("unchanged");
        c.draw();
        EXPECT_EQ(c.text, shown()) << c.text;
        // Holds for the "unchanged" rows too, because the size is still that of the row drawn
        // before them; those rows therefore cannot come first.
        EXPECT_EQ(45u, gameGetHudText()->getCharacterSize());
    }
    // TearDown does not touch these settings, so they are put back here.
    gameSetMode(GameModeArcade);
    gameSetPlayerCount(2);
}

TEST(GameRadioWrap, LinesOfTwentyTwoCharacters)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* wrapped;
    };
    // A line breaks at the last space that keeps it within 22 characters, and the line break
    // replaces that space: "Le QG ennemi est en" has 19, and " vue" would make 23. A line break
    // already in the text does not restart the count: 10 + 1 + 4 = 15 characters, and the next
    // word would make 26.
    const Case cases[] = {
        {"the convoy message: 22, 13, 12, 21 and 15 characters",
         "CONVOI LOURDEMENT ARME EN APPROCHE ! DETRUISEZ LE IMMEDIATEMENT ! BONNE CHANCE SOLDAT !",
         "CONVOI LOURDEMENT ARME\nEN APPROCHE !\nDETRUISEZ LE\nIMMEDIATEMENT ! BONNE\nCHANCE SOLDAT !"},
        {"the headquarters message", "Le QG ennemi est en vue !", "Le QG ennemi est en\nvue !"},
        {"accents count as one character each", "éééééééééé éééééééééé éé", "éééééééééé éééééééééé\néé"},
        {"exactly 22 stays whole", "CONVOI LOURDEMENT ARME", "CONVOI LOURDEMENT ARME"},
        {"a run without a space breaks at 22", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAAAA\nAAAAAAAA"},
        {"a long run after a word", "BONJOUR XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
         "BONJOUR\nXXXXXXXXXXXXXXXXXXXXXX\nXXXXXXXX"},
        {"a line break in the text counts as a character", "AAAAAAAAAA\nBBBB BBBBBBBBBB",
         "AAAAAAAAAA\nBBBB\nBBBBBBBBBB"},
        {"a short text", "Bonne chance !", "Bonne chance !"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.wrapped, gameWrapRadioText(c.text)) << c.name;
}

TEST_F(GameTextTest, RadioTypesOneCharacterEveryThreeFramesAndShowsTheLastThreeLines)
{
    REQUIRE_DISPLAY();
    gameShowRadioMessage("ABCDEF", 300, 20);
    std::vector<std::string> frames;
    for (int frame = 1; frame <= 20; ++frame)
    {
        gameDrawRadioMessage();
        frames.push_back(shown());
    }
    // After frame n, n / 3 characters are shown, rounded down: none in frames 1 and 2, "A" from
    // frame 3, all six from frame 18 on.
    const std::vector<std::string> expected = {"",     "",     "A",     "A",     "A",     "AB",     "AB",
                                               "AB",   "ABC",  "ABC",   "ABC",   "ABCD",  "ABCD",   "ABCD",
                                               "ABCDE", "ABCDE", "ABCDE", "ABCDEF", "ABCDEF", "ABCDEF"};
    EXPECT_EQ(expected, frames) << "frames of 0.02 s";
    EXPECT_EQ(sf::Vector2f(490.f, 55.f), gameGetHudText()->getPosition()) << "beside the portrait, top-left";
    EXPECT_EQ(40u, gameGetHudText()->getCharacterSize());

    // A new message replaces the finished one and types from its beginning. It is wrapped first,
    // and each line break takes a typing step like a letter: 23 + 14 + 13 = 50 steps for three
    // lines, then the I.
    gameShowRadioMessage("CONVOI LOURDEMENT ARME EN APPROCHE ! DETRUISEZ LE IMMEDIATEMENT ! BONNE CHANCE SOLDAT !",
                         300, 0);
    // 51 characters: three lines and the first letter of the fourth.
    for (int frame = 0; frame < 51 * 3; ++frame)
        gameDrawRadioMessage();
    EXPECT_EQ("EN APPROCHE !\nDETRUISEZ LE\nI", shown());
    // The wrapped message has 87 characters, so the 36 still to come need 108 frames; 200 run well
    // past the end and show that the last three lines stay.
    for (int frame = 0; frame < 200; ++frame)
        gameDrawRadioMessage();
    EXPECT_EQ("DETRUISEZ LE\nIMMEDIATEMENT ! BONNE\nCHANCE SOLDAT !", shown());

    gameClearRadioMessage();
    gameSetHudTextString("after");
    gameDrawRadioMessage();
    EXPECT_EQ("after", shown()) << "nothing is drawn once the message is cleared";
}
