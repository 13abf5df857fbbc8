#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/Display.h"
#include "support/DrivenGame.h"
#include "support/TextInk.h"

// The whole story in one run of the real program, on a generated data tree and an X display of
// its own: the main menu, story level A, level B, level C, the victory, the end video, the
// hi-score page, a name typed on the keyboard and validated, the name in the story table on the
// page and in the progression file, and the program left through the main page with status 0.
//
// Every level is played by the "wholeGameInvulnerableLevelA" autopilot, which hands player 1 to
// the running level's own: level A's invulnerable one (with its fair one the ship loses every
// life to level A's boss, and lives carry over from level to level), then the fair ones of
// levels B and C. The menu, the loading of each level and the videos between them
// run as they are. So that the run fits the time of the test command, two levels start further
// on through their test-only start variables:
// - level B starts half a second before its convoy with both wagons beaten (only the last car
//   is fought);
// - level C starts with its camera at 54000, the last waves before the boss.
// Level A has no such variable: it plays in full, its waves lasting the generated tree's short
// first track (20 s), its boss fought to the end. The boss's radio text is skipped with Escape.

using testing_support::findLine;
using testing_support::GameRunOptions;
using testing_support::Ink;
using testing_support::TextPlace;
using testing_support::inkMismatch;
using testing_support::referenceInk;
using testing_support::screenInk;
using testing_support::textLines;
using testing_support::traceValue;

namespace
{
    typedef testing_support::DrivenGame::Bytes Bytes;

    /// From the main page: play, story level A, the options page's play button; the pause key
    /// held through level A's intro skips its tutorial; the autopilot from then on.
    const char* const storyScript =
        "60 pointer 1000 130\n61 button left down\n63 button left up\n"
        "70 pointer 610 260\n71 button left down\n73 button left up\n"
        "80 pointer 1050 170\n81 button left down\n83 button left up\n"
        "84 autopilot wholeGameInvulnerableLevelA\n"
        "90 key Escape down\n200 key Escape up\n";

    /// The first name of the story table: white, size 65, centred on (360, 220).
    const TextPlace namePlace = {260, 192, 200, 56, 360.f, 220.f, true};

    GameRunOptions storyOptions()
    {
        GameRunOptions options;
        options.script = storyScript;
        options.environment.push_back("MIVO_SEAM_LEVELB_START=281.5,2");
        options.environment.push_back("MIVO_SEAM_LEVELC_CAMERA=54000");
        return options;
    }

    bool is(const std::string& line, const char* key, const char* value)
    {
        return traceValue(line, key) == value;
    }
}

TEST(WholeGameProgramTest, StoryFromTheMenuThroughLevelsABAndCToTheNameInTheStoryTable)
{
    if (!testing_support::hasCommand("Xvfb") || !testing_support::hasCommand("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    // The reference name is drawn on the test's shared display, before the run's own.
    REQUIRE_DISPLAY();
    const Ink zoe = referenceInk("ZOE", 65, namePlace);
    ASSERT_GT(inkMismatch(zoe, referenceInk("ZDE", 65, namePlace)), 0.1) << "the comparison tells names apart";

    testing_support::DrivenGame run(storyOptions());
    ASSERT_TRUE(run.isReady()) << run.program.getOutput();

    // Level A to its end; Escape taps skip the boss's radio text (the autopilot keeps them from
    // pausing the level).
    const auto skipRadio = [&](const std::string& line) {
        if (is(line, "state", "3") && is(line, "boss", "1"))
            run.key("Escape");
    };
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return is(line, "state", "4"); }, 250, skipRadio))
        << run.lastFrame();
    // Level B's convoy, then level C to the boss's centre blowing up.
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return is(line, "state", "5"); }, 200)) << run.lastFrame();
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return is(line, "state", "5") && is(line, "boss", "3"); }, 250))
        << run.lastFrame();

    // Won: the end video plays inside the level's last frame, then the hi-score page asks for
    // the name.
    ASSERT_TRUE(run.waitFor([](const std::string& line) {
        return is(line, "page", "5") && is(line, "entry", "20");
    }, 60)) << run.lastFrame();
    EXPECT_EQ(run.manifest.imageColour("M_HiScr_bck"), run.screenAt(1500, 850));
    const Bytes won = run.progression();
    ASSERT_EQ(331u, won.size());
    EXPECT_EQ(Bytes({1, 1, 1}), Bytes(won.begin(), won.begin() + 3)) << "every level finished";

    // The trace: the levels in their order, each ended its own way.
    const std::vector<std::string> lines = textLines(run.program.getTrace());
    const std::size_t levelA = findLine(lines, [](const std::string& l) { return is(l, "state", "3") && is(l, "sub", "1"); });
    ASSERT_LT(levelA, lines.size()) << "level A played";
    const std::size_t heart =
        findLine(lines, [](const std::string& l) { return is(l, "state", "3") && is(l, "boss", "3"); }, levelA);
    ASSERT_LT(heart, lines.size()) << "level A's heart destroyed";
    const std::size_t levelB =
        findLine(lines, [](const std::string& l) { return is(l, "state", "4") && is(l, "level", "2"); }, heart);
    ASSERT_LT(levelB, lines.size());
    EXPECT_EQ("4", traceValue(lines[levelB - 1], "pending")) << "requested by level A";
    const std::size_t convoy = findLine(lines, [](const std::string& l) { return is(l, "state", "4") && is(l, "boss", "3"); }, levelB);
    ASSERT_LT(convoy, lines.size()) << "level B's convoy fought";
    const std::size_t toC = findLine(lines, [](const std::string& l) { return is(l, "state", "4") && is(l, "pending", "5"); }, convoy);
    ASSERT_LT(toC, lines.size()) << "level C requested by level B";
    const std::size_t levelC = findLine(lines, [](const std::string& l) { return is(l, "state", "5") && is(l, "level", "3"); }, toC);
    ASSERT_LT(levelC, lines.size());
    const std::size_t fight = findLine(lines, [](const std::string& l) { return is(l, "state", "5") && is(l, "boss", "2"); }, levelC);
    ASSERT_LT(fight, lines.size()) << "level C's boss fought";
    const std::size_t centre = findLine(lines, [](const std::string& l) { return is(l, "state", "5") && is(l, "boss", "3"); }, fight);
    ASSERT_LT(centre, lines.size());
    std::size_t last = centre;
    while (last + 1 < lines.size() && is(lines[last + 1], "state", "5"))
        ++last;
    const std::int32_t score = std::atoi(traceValue(lines[last], "score1").c_str());
    EXPECT_GT(score, 0) << "points from the three levels";
    ASSERT_LT(last + 1, lines.size());
    EXPECT_EQ("5", traceValue(lines[last + 1], "page")) << "the hi-score page follows the last frame of level C";

    // The name, typed on the keyboard and validated, enters the story table's first line.
    ASSERT_TRUE(run.click(400, 330));
    ASSERT_TRUE(run.waitFor([](const std::string& line) { return is(line, "entry", "30"); }, 60));
    ASSERT_TRUE(run.key("BackSpace"));
    for (const char* letter : {"Z", "O", "E"})
        ASSERT_TRUE(run.key(std::string("shift+") + letter));
    ASSERT_TRUE(run.key("Return"));
    ASSERT_TRUE(run.waitFor([](const std::string& line) {
        return is(line, "page", "5") && traceValue(line, "entry").empty();
    }, 60));
    Bytes entry(16, 0);
    std::memcpy(entry.data(), "ZOE", 3);
    std::memcpy(entry.data() + 12, &score, 4);
    const Bytes saved = run.progression();
    ASSERT_EQ(331u, saved.size());
    EXPECT_EQ(Bytes({1, 1, 1}), Bytes(saved.begin(), saved.begin() + 3));
    EXPECT_EQ(entry, Bytes(saved.begin() + 11, saved.begin() + 27)) << "ZOE and the score at the story table's top";

    // On the page: the name under "Histoire".
    ASSERT_TRUE(run.waitFrames(3));
    const Ink shown = screenInk(run.window, namePlace, run.manifest.imageColour("M_HiScr_bck"));
    EXPECT_LT(inkMismatch(zoe, shown), 0.03) << "ZOE on the page (" << shown.width << " x " << shown.height
                                           << " against " << zoe.width << " x " << zoe.height << ")";

    // Back to the main page and out through its button.
    ASSERT_TRUE(run.key("Escape"));
    EXPECT_EQ(0, run.leave(10.0)) << "status 0";
}

#endif
