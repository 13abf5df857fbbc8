/*
 * Feeds script text to gameParseInputScript and checks what comes back, built only when
 * MIVO_TEST_SEAMS is defined. The first test parses one long text and compares the resulting
 * actions row by row with a table in frame order. The second puts a bad line after a good one and
 * checks the refusal, the line number in the message and that the caller's script is left alone.
 */
#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <string>
#include <vector>

#include "game/GameInputScript.h"

namespace
{
    // The list {"idle"} holds the autopilot names the parser accepts, which is why "autopilot
    // nobody" is refused further down. A function that returns a value cannot use ASSERT_TRUE, so
    // a failed parse is recorded here and the caller's size check stops the test.
    GameInputScript parse(const std::string& text, std::string& error)
    {
        GameInputScript script;
        EXPECT_TRUE(gameParseInputScript(text, {"idle"}, script, error)) << error;
        return script;
    }
}

TEST(GameInputScriptTest, ReadsEveryCommandAndSortsByFrame)
{
    std::string error;
    // "9 close" stands first although its frame is late, so the result must be sorted. Lines of
    // one frame keep their text order: close still comes before "9 state 3".
    const GameInputScript script = parse(
        "# comment line\n"
        "\n"
        "9 close\n"
        "2 key Escape down shift   # trailing comment\n"
        "2 key 57 tap control alt\n"
        "3 key Return up\n"
        "4 type a\n"
        "4 type space\n"
        "5 button middle tap\n"
        "5 pointer -3 700\n"
        "6 wheel -2\n"
        "7 pad 3 axis PovY -100\n"
        "7 pad 3 connect 12\n"
        "7 pad 3 button 31 down\n"
        "8 pad 3 disconnect\n"
        "8 resize 1000 700\n"
        "8 autopilot idle\n"
        "8 autopilot off\n"
        "9 state 3\n"
        "10 gameover 4200\n"
        "10 gameover 900 700\n",
        error);
    // For pad actions first is the pad and second the button or axis, while value takes the axis
    // position or the number after connect. "7 pad 3 axis PovY -100" becomes 3, 7, -100.
    struct Expected
    {
        int frame;
        GameScriptAction::Kind kind;
        int first, second;
        float value;
    };
    const Expected expected[] = {
        {2, GameScriptAction::KeyDown, 36, 0, 0.f},        {2, GameScriptAction::KeyTap, 57, 0, 0.f},
        {3, GameScriptAction::KeyUp, 58, 0, 0.f},          {4, GameScriptAction::TypeCharacter, 'a', 0, 0.f},
        {4, GameScriptAction::TypeCharacter, ' ', 0, 0.f}, {5, GameScriptAction::ButtonTap, 2, 0, 0.f},
        {5, GameScriptAction::Pointer, -3, 700, 0.f},      {6, GameScriptAction::Wheel, 0, 0, -2.f},
        {7, GameScriptAction::PadAxis, 3, 7, -100.f},      {7, GameScriptAction::PadConnect, 3, 0, 12.f},
        {7, GameScriptAction::PadButtonDown, 3, 31, 0.f},  {8, GameScriptAction::PadDisconnect, 3, 0, 0.f},
        {8, GameScriptAction::Resize, 1000, 700, 0.f},     {8, GameScriptAction::Autopilot, 0, 0, 0.f},
        {8, GameScriptAction::Autopilot, 0, 0, 0.f},       {9, GameScriptAction::Close, 0, 0, 0.f},
        {9, GameScriptAction::RequestState, 3, 0, 0.f},   {10, GameScriptAction::EndGame, 4200, 0, 0.f},
        {10, GameScriptAction::EndGame, 900, 700, 0.f},
    };
    // Must stop the test on a mismatch, as the loop runs to script.size() and would read past the
    // end of the table.
    ASSERT_EQ(sizeof expected / sizeof expected[0], script.size());
    for (std::size_t k = 0; k < script.size(); ++k)
    {
        EXPECT_EQ(expected[k].frame, script[k].frame) << k;
        EXPECT_EQ(expected[k].kind, script[k].kind) << k;
        EXPECT_EQ(expected[k].first, script[k].first) << k;
        EXPECT_EQ(expected[k].second, script[k].second) << k;
        EXPECT_EQ(expected[k].value, script[k].value) << k;
    }
    EXPECT_TRUE(script[0].shift);
    EXPECT_FALSE(script[0].control);
    EXPECT_TRUE(script[1].control && script[1].alt && !script[1].shift);
    // Entries 13 and 14 are the two autopilot lines. Their kind and numbers are equal, so the name
    // is what tells them apart.
    EXPECT_EQ("idle", script[13].name);
    EXPECT_EQ("", script[14].name);
}

TEST(GameInputScriptTest, RefusesABadLineAndNamesIt)
{
    // Several rows sit just past a limit: pad button 31 and axis position -100 parse in the test
    // above, 32 and 101 do not. Others have a missing, surplus or unknown word.
    const char* const bad[] = {
        "x key A down",        "0 key A down",         "3",                   "3 key",
        "3 key A press",       "3 key A down meta",    "3 key F16 down",      "3 type ab",
        "3 button 8 down",     "3 pointer 1",          "3 wheel 0",           "3 pad 8 connect",
        "3 pad 0 connect 33",  "3 pad 0 button 32 up", "3 pad 0 axis W 1",    "3 pad 0 axis X 101",
        "3 pad 0 axis X nan",  "3 resize 0 700",       "3 close now",         "3 autopilot nobody",
        "3 state 0",           "3 state 9",            "3 state",             "3 jump",
        "3 gameover",          "3 gameover -1",        "3 gameover 1 2 3",    "3 gameover x",
    };
    for (const char* line : bad)
    {
        GameInputScript script;
        // One action beforehand makes both kinds of damage visible: a parser that cleared the
        // script would leave 0 entries, one that appended "1 close" before failing would leave 2.
        script.push_back(GameScriptAction());
        std::string error;
        EXPECT_FALSE(gameParseInputScript(std::string("1 close\n") + line + "\n", {"idle"}, script, error)) << line;
        EXPECT_EQ(0u, error.find("line 2: ")) << line << ": " << error;
        EXPECT_EQ(1u, script.size()) << "the script given stays as it was";
    }
}

#endif
