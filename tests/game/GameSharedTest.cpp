/*
 * Drives the players' records and the shared bomb through the game's global functions and compares
 * what they hold afterwards. The fixture hooks the bomb's blasts into a list of strings and fixes
 * the frame time, so a bomb's second is counted in frames instead of waited for. The rule tests
 * are tables: a row gives the settings and both records, performs its action and names the records
 * expected. Records, settings and a running bomb outlive a single test or row, so a bomb has to
 * run out before the next row and the settings are put back after each test.
 */
#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <string>
#include <vector>

#include "Core/SFMLManager.h"
#include "game/GameFlow.h"
#include "game/GameSeams.h"
#include "game/GameShared.h"
#include "game/GameTrace.h"
#include "game/GameWrapper.h"

// The players' records and the shared rules of score, combo, lives and bombs, run without a
// window (the bomb then ripples nothing, and its blasts come to the test).

namespace
{
    // At 0.02 s a frame, 50 updates make up the bomb's second; the frame counts below (49, 51, 52,
    // 60) are placed around that number.
    const float frameTime = 0.02f;

    /// The blasts the bomb asked for, as "kind:x,y" or "finished".
    std::vector<std::string> blasts;

    // Coordinates are cut to whole numbers so that a blast compares as plain text: level kind 1 at
    // (640.0, 360.0) becomes "1:640,360". The finishing call keeps neither kind nor place.
    void recordBlast(int levelKind, float x, float y, bool finished)
    {
        blasts.push_back(finished ? "finished"
                                  : std::to_string(levelKind) + ":" + std::to_string(static_cast<int>(x)) + "," +
                                        std::to_string(static_cast<int>(y)));
    }

    /// The frames of a level that draws the bomb of its kind.
    void bombFrames(int count, int levelKind = 1)
    {
        // No time passes by itself here: each call stands for one frame time, so 60 calls are 1.2
        // s.
        for (int i = 0; i < count; ++i)
            gameUpdateBomb(levelKind);
    }

    // Rows fill this by position, so the order of the fields matters. The combo is held at ten
    // times its multiplier: 25.f scores x2.5.
    struct Record
    {
        int bombs;
        int score;
        float combo;
        int lives;
    };

    // Writes straight into the game's own record, past the rules, so that a test can start from
    // states such as combo 59 or -1 lives. Anything else in the record stays as it was.
    void setRecord(int player, const Record& record)
    {
        GamePlayerStats* stats = gameGetPlayerStats(player);
        stats->bombs = record.bombs;
        stats->score = record.score;
        stats->combo = record.combo;
        stats->lives = record.lives;
    }

    // Records are compared as text so that a mismatch prints all four values at once.
    std::string text(const GamePlayerStats* stats)
    {
        return "bombs " + std::to_string(stats->bombs) + ", score " + std::to_string(stats->score) + ", combo " +
               std::to_string(stats->combo) + ", lives " + std::to_string(stats->lives);
    }

    std::string text(const Record& record)
    {
        // The last member is filled with 0 and has no effect on the comparison, since the text
        // leaves it out.
        GamePlayerStats stats = {record.bombs, record.score, record.combo, record.lives, 0};
        return text(&stats);
    }

    class GameSharedTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The frame time has to be set before the leftover bomb is run down, because updates
            // of zero time would take nothing off it. The hook is already in place by then, so
            // that bomb's calls land in the list too, hence the second clear.
            gameSeamsResetFlow();
            gameResetPlayers();
            gameSeamsSetBombBlastHook(recordBlast);
            blasts.clear();
            mivom::SFMLManager::getInstance()->setFrameTime(frameTime);
            // Whatever bomb an earlier test left runs out.
            bombFrames(60);
            blasts.clear();
        }

        void TearDown() override
        {
            gameDeinitShared();
            // Without this the game would keep calling into this file's list from later tests.
            gameSeamsSetBombBlastHook(nullptr);
            // SetUp chooses no mode, player count or difficulty of its own, so a later test that
            // sets none starts from these values.
            gameSetMode(GameModeArcade);
            gameSetPlayerCount(2);
            gameSetDifficulty(1);
            gameSeamsResetFlow();
            mivom::SFMLManager::kill();
        }
    };
}

TEST_F(GameSharedTest, ScoreComboBombAndLifeRules)
{
    struct Case
    {
        const char* name;
        int mode;
        int players;
        int difficulty;
        Record before1, before2;
        // A plain function pointer: the lambdas capture nothing and reach the game only through
        // its global functions.
        void (*act)();
        Record after1, after2;
        bool bombRunning;
    };
    const Record fresh = {3, 0, 10.f, 3};
    const int story = GameModeStory, arcade = GameModeArcade;
    // The first row works out as 0 + 100 x 30 x 0.1 x 1.5 = 450. The truncating row gives 5 + 7 x
    // 25 x 0.1 = 22.5, kept as 22. The capped row would reach 2147483000 + 9000, beyond a 32-bit
    // int, and stays at 2147483647.
    const Case cases[] = {
        // Score: truncation of score + points x combo x 0.1 x the difficulty factor.
        {"story: player 2's points go to player 1 at player 1's combo, difficulty 1.5", story, 2, 2, {3, 0, 30.f, 3},
         fresh, [] { gameAddScore(2, 100); }, {3, 450, 30.f, 3}, fresh, false},
        {"arcade: difficulty 0 scores 0.6", arcade, 2, 0, fresh, fresh, [] { gameAddScore(2, 100); }, fresh,
         {3, 60, 10.f, 3}, false},
        {"arcade: difficulty 1 at x2.5 drops the fraction", arcade, 2, 1, {3, 5, 25.f, 3}, fresh,
         [] { gameAddScore(1, 7); }, {3, 22, 25.f, 3}, fresh, false},
        {"a difficulty outside 0..2 scores 1.0", arcade, 1, 5, fresh, fresh, [] { gameAddScore(1, 100); },
         {3, 100, 10.f, 3}, fresh, false},
        {"a score stops at the largest it holds", arcade, 1, 2, {3, 2147483000, 60.f, 3}, fresh,
         [] { gameAddScore(1, 1000); }, {3, 2147483647, 60.f, 3}, fresh, false},
        // Combo: 10 to 60, +2 a step.
        {"combo 59 + 2 stops at 60", arcade, 2, 1, {3, 0, 59.f, 3}, fresh, [] { gameIncreaseCombo(1); },
         {3, 0, 60.f, 3}, fresh, false},
        {"combo 60 stays", arcade, 2, 1, {3, 0, 60.f, 3}, fresh, [] { gameIncreaseCombo(1); }, {3, 0, 60.f, 3},
         fresh, false},
        {"combo 12 - 5 stops at 10", arcade, 2, 1, {3, 0, 12.f, 3}, fresh, [] { gameDecreaseCombo(1, 5); }, fresh,
         fresh, false},
        {"combo 30 - 5", arcade, 2, 1, fresh, {3, 0, 30.f, 3}, [] { gameDecreaseCombo(2, 5); }, fresh,
         {3, 0, 25.f, 3}, false},
        {"story: player 2's combo is player 1's", story, 2, 1, fresh, fresh, [] { gameIncreaseCombo(2); },
         {3, 0, 12.f, 3}, fresh, false},
        // Bombs picked up.
        {"a bomb picked up", arcade, 2, 1, {2, 0, 10.f, 3}, fresh, [] { gameAddBomb(1); }, fresh, fresh, false},
        {"story: a fourth bomb goes to the partner", story, 2, 1, fresh, {1, 0, 10.f, 3}, [] { gameAddBomb(1); },
         fresh, {2, 0, 10.f, 3}, false},
        {"arcade: a fourth bomb is lost", arcade, 2, 1, fresh, {1, 0, 10.f, 3}, [] { gameAddBomb(1); }, fresh,
         {1, 0, 10.f, 3}, false},
        // Lives.
        {"story: player 1 at 0 lives takes one of player 2's", story, 2, 1, {3, 0, 10.f, 0}, {3, 0, 10.f, 2},
         [] { gameLoseLife(1); }, {3, 0, 10.f, 0}, {3, 0, 10.f, 1}, false},
        {"story: with player 2 at 0 too, player 1 drops to -1", story, 2, 1, {3, 0, 10.f, 0}, {3, 0, 10.f, 0},
         [] { gameLoseLife(1); }, {3, 0, 10.f, -1}, {3, 0, 10.f, 0}, false},
        {"arcade: each keeps his own lives", arcade, 2, 1, {3, 0, 10.f, 0}, {3, 0, 10.f, 2}, [] { gameLoseLife(1); },
         {3, 0, 10.f, -1}, {3, 0, 10.f, 2}, false},
        {"story with one player: no partner to take from", story, 1, 1, {3, 0, 10.f, 0}, {3, 0, 10.f, 2},
         [] { gameLoseLife(1); }, {3, 0, 10.f, -1}, {3, 0, 10.f, 2}, false},
        // Bombs dropped: one at a time for both players, for one second.
        {"a bomb costs one of the player's own, in story mode too", story, 2, 1, fresh, fresh,
         [] { gameTriggerBomb(2, 0.f, 0.f); }, fresh, {2, 0, 10.f, 3}, true},
        {"a second bomb within 1 s takes nothing", arcade, 2, 1, fresh, fresh,
         [] {
             gameTriggerBomb(1, 0.f, 0.f);
             // 49 frames are 0.98 s, so the first bomb still has 0.02 s to run and both later
             // drops are refused: player 1 pays once, 3 to 2, and player 2 keeps his 3.
             bombFrames(49);
             gameTriggerBomb(2, 0.f, 0.f);
             gameTriggerBomb(1, 0.f, 0.f);
         },
         {2, 0, 10.f, 3}, fresh, true},
        {"after 1 s the next bomb goes", arcade, 2, 1, fresh, fresh,
         [] {
             gameTriggerBomb(1, 0.f, 0.f);
             // 51 frames are 1.02 s, one frame beyond the last blast. The second drop is paid for
             // as well, 3 to 1, and leaves a new bomb running.
             bombFrames(51);
             gameTriggerBomb(1, 0.f, 0.f);
         },
         {1, 0, 10.f, 3}, fresh, true},
        {"no bomb without one in hand", arcade, 2, 1, {0, 0, 10.f, 3}, fresh, [] { gameTriggerBomb(1, 0.f, 0.f); },
         {0, 0, 10.f, 3}, fresh, false},
        // One player: player 2 takes no part, but for his lives.
        {"one player: player 2's score, combo, bombs are left alone", arcade, 1, 1, fresh, {2, 0, 10.f, 3},
         [] {
             // A pickup and a drop that both went through would bring player 2 back to 2 bombs;
             // the row tells that apart by expecting no bomb to be running.
             gameAddScore(2, 100);
             gameIncreaseCombo(2);
             gameAddBomb(2);
             gameTriggerBomb(2, 0.f, 0.f);
         },
         fresh, {2, 0, 10.f, 3}, false},
        {"one player: player 2 still loses a life", arcade, 1, 1, fresh, fresh, [] { gameLoseLife(2); }, fresh,
         {3, 0, 10.f, 2}, false},
    };
    for (const Case& c : cases)
    {
        // The bomb of the row before has to be over, or it would refuse this row's drop and still
        // count as running at the end.
        bombFrames(60);
        gameSetMode(c.mode);
        gameSetPlayerCount(c.players);
        gameSetDifficulty(c.difficulty);
        setRecord(1, c.before1);
        setRecord(2, c.before2);
        c.act();
        EXPECT_EQ(text(c.after1), text(gameGetPlayerStats(1))) << c.name;
        EXPECT_EQ(text(c.after2), text(gameGetPlayerStats(2))) << c.name;
        EXPECT_EQ(c.bombRunning, gameGetBombTimeLeft() > 0.f) << c.name;
    }
}

TEST_F(GameSharedTest, SettingsShipsAndComboAverage)
{
    struct Case
    {
        int difficulty;
        float factor;
    };
    // -1 and 3 lie just outside the range and get the factor 1, not that of the nearest end (0.6
    // or 1.5).
    for (const Case& c : {Case{0, 0.6f}, Case{1, 1.f}, Case{2, 1.5f}, Case{-1, 1.f}, Case{3, 1.f}})
    {
        gameSetDifficulty(c.difficulty);
        EXPECT_EQ(c.factor, gameGetDifficultyFactor()) << c.difficulty;
    }

    struct Average
    {
        const char* name;
        int mode;
        int players;
        int average;
    };
    // The mean is (30 + 15) / 2 = 22.5, cut to 22. The unequal combos let the other rows tell
    // player 1's own value from a mean.
    gameGetPlayerStats(1)->combo = 30.f;
    gameGetPlayerStats(2)->combo = 15.f;
    for (const Average& c : {Average{"arcade, two players: the mean, truncated", GameModeArcade, 2, 22},
                             Average{"story: player 1's", GameModeStory, 2, 30},
                             Average{"one player: player 1's", GameModeArcade, 1, 30}})
    {
        gameSetMode(c.mode);
        gameSetPlayerCount(c.players);
        EXPECT_EQ(c.average, gameGetComboAverage()) << c.name;
    }

    // Any count but 1 makes two players.
    for (int count : {0, 2, 3})
    {
        gameSetPlayerCount(count);
        EXPECT_EQ(2, gameGetPlayerCount()) << count;
    }
    gameSetPlayerCount(1);
    EXPECT_EQ(1, gameGetPlayerCount());

    // Ships 1..5 only; any player but 1 is player 2, with one player too.
    gameSetPlayerShip(1, 6);
    // 6 and 0 are both ignored rather than moved to the nearest ship: player 1 keeps the ship 1 he
    // had after the reset in SetUp.
    gameSetPlayerShip(1, 0);
    EXPECT_EQ(1, gameGetPlayerShip(1));
    gameSetPlayerShip(1, 5);
    gameSetPlayerShip(3, 4);
    EXPECT_EQ(5, gameGetPlayerShip(1));
    EXPECT_EQ(4, gameGetPlayerShip(2));
    // Resetting either record puts both ships back.
    gameResetPlayerStats(gameGetPlayerStats(1));
    EXPECT_EQ(1, gameGetPlayerShip(1));
    EXPECT_EQ(2, gameGetPlayerShip(2));
}

TEST_F(GameSharedTest, TheBombBlastsForOneSecondThenTellsLevelBItIsOver)
{
    mivom::SFMLManager::getInstance()->setFrameTime(0.f);
    gameUpdateBomb(1);
    EXPECT_EQ(std::vector<std::string>{"finished"}, blasts) << "a frame of no time runs no bomb that was not dropped";

    mivom::SFMLManager::getInstance()->setFrameTime(frameTime);
    for (int levelKind : {1, 2, 3})
    {
        blasts.clear();
        gameTriggerBomb(1, 640.f, 360.f);
        // 50 frames blast and two come after the end, which is reported on each of them, not just
        // once. The bomb is then over, so the next level kind's drop goes through.
        bombFrames(52, levelKind);
        std::vector<std::string> expected(50, std::to_string(levelKind) + ":640,360");
        expected.insert(expected.end(), {"finished", "finished"});
        EXPECT_EQ(expected, blasts) << levelKind;
        // Gives back the bomb that the drop cost.
        gameAddBomb(1);
    }
}

TEST_F(GameSharedTest, TraceShowsThePlayersWhileALevelRuns)
{
    GameFlowLinks& links = gameSeamsFlowLinks();
    // With empty links, entering the level runs no loading, video or level code, so the test needs
    // neither window nor data.
    links.initShared = [] {};
    links.playLoadingVideo = [] {};
    links.levels[0] = {[] {}, [] {}, [] {}};
    // Set before the level is entered and expected unchanged in the trace afterwards; the -1 shows
    // that negative lives are printed as they are.
    setRecord(1, {2, 450, 30.f, 1});
    setRecord(2, {3, 60, 12.f, -1});
    EXPECT_EQ(std::string::npos, gameComposeTraceLine(1, 1600, 900).find("score1=")) << "not outside a level";

    gameSetState(GameStateLevelA);
    const std::string line = gameComposeTraceLine(2, 1600, 900);
    EXPECT_NE(std::string::npos,
              line.find(" score1=450 combo1=30.000 lives1=1 bombs1=2 score2=60 combo2=12.000 lives2=-1 bombs2=3"))
        << line;
    // The bomb's field is there only while a bomb runs. One frame after the drop it reads 1 - 0.02
    // = 0.980.
    EXPECT_EQ(std::string::npos, line.find("bomb=")) << line;
    gameTriggerBomb(1, 0.f, 0.f);
    bombFrames(1);
    EXPECT_NE(std::string::npos, gameComposeTraceLine(3, 1600, 900).find(" bomb=0.980"));
}

#endif
