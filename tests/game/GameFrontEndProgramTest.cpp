#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/GameMenuSettings.h"
#include "support/Display.h"
#include "support/DrivenGame.h"
#include "support/TextInk.h"
#include "support/X11Window.h"

// The front end of the real program, end to end: a generated data tree, an X server of its
// own, real pointer and key events through xdotool, and each screen told by its manifest
// colour at a point no button or text covers. The trace (one line a frame) says when the
// menu listens and which page and state the game is in.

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

    /// A point of the screen that no button, slider or text of any page covers.
    const int probeX = 1500;
    const int probeY = 850;

    Bytes floatBytes(float value)
    {
        unsigned char bytes[4];
        std::memcpy(bytes, &value, 4);
        return Bytes(bytes, bytes + 4);
    }

    /// One run of the program on its own display, driven from outside.
    class FrontEnd : public testing_support::DrivenGame
    {
    public:
        explicit FrontEnd(const std::string& script = std::string()) : DrivenGame(withScript(script)) {}

        /// Waits until the probe shows the screen's colour.
        bool waitForScreen(const char* background)
        {
            return waitForColour(probeX, probeY, manifest.imageColour(background));
        }

        /// The pointer's screen position after the key was held for some frames.
        std::pair<int, int> pointerAfterHolding(const std::string& name, long frames)
        {
            xdotool("keydown " + name);
            waitFrames(frames);
            xdotool("keyup " + name);
            waitFrames(2);
            std::pair<int, int> at(-1, -1);
            testing_support::x11PointerPosition(at.first, at.second);
            return at;
        }

        /// Waits until the progression file holds those bytes at that offset.
        bool waitForBytes(std::size_t offset, const Bytes& bytes, double seconds = 30)
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < deadline)
            {
                const Bytes file = progression();
                if (file.size() >= offset + bytes.size() &&
                    std::equal(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(offset)))
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return false;
        }

        /// Every line of the output is one the test expects.
        void expectOutputOnly(const std::vector<std::string>& allowed) const
        {
            for (const std::string& line : textLines(program.getOutput()))
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), line), allowed.end()) << line;
        }

    private:
        static GameRunOptions withScript(const std::string& script)
        {
            GameRunOptions options;
            options.script = script;
            return options;
        }
    };

    const char* const vsyncLine = "Setting vertical sync not supported";

}

#define REQUIRE_FRONT_END_TOOLS()                                                                       \
    do                                                                                                  \
    {                                                                                                   \
        if (!testing_support::hasCommand("Xvfb") || !testing_support::hasCommand("xdotool"))            \
            GTEST_SKIP() << "needs Xvfb and xdotool";                                                   \
    } while (false)

TEST(GameFrontEndProgramTest, FromTheMainPageIntoLevelAAndBackThenLeave)
{
    REQUIRE_FRONT_END_TOOLS();
    FrontEnd game;
    ASSERT_TRUE(game.isReady()) << game.program.getOutput();

    ASSERT_TRUE(game.waitForPage(0));
    ASSERT_TRUE(game.waitForScreen("M_bck"));
    ASSERT_TRUE(game.click(1000, 130));  // play
    ASSERT_TRUE(game.waitForPage(1));
    ASSERT_TRUE(game.waitForScreen("M_arcd_bck"));

    // A fresh tree: story B is locked, shows its closed image and keeps the level page.
    EXPECT_EQ(game.manifest.imageColour("M_lvl2_0"), game.screenAt(970, 260));
    ASSERT_TRUE(game.click(970, 260));
    ASSERT_TRUE(game.waitFrames(5));
    EXPECT_EQ("1", traceValue(game.lastFrame(), "page"));
    EXPECT_EQ(game.manifest.imageColour("M_arcd_bck"), game.screenAt(probeX, probeY));
    EXPECT_TRUE(game.progression().empty()) << "nothing written yet";

    // Story A: the options page, which writes the progression file with its defaults.
    ASSERT_TRUE(game.click(610, 260));
    ASSERT_TRUE(game.waitForPage(2));
    ASSERT_TRUE(game.waitForScreen("M_optn_bck"));
    Bytes defaults(331, 0);
    const Bytes one = floatBytes(1.f);
    std::copy(one.begin(), one.end(), defaults.begin() + 3);
    std::copy(one.begin(), one.end(), defaults.begin() + 7);
    ASSERT_TRUE(game.waitForBytes(0, defaults));
    EXPECT_EQ(331u, game.progression().size());

    // Play: the loading video while level A loads, then level A's intro, whose right HUD
    // panel covers the probe.
    ASSERT_TRUE(game.click(1050, 170));
    ASSERT_TRUE(game.waitFor([](const std::string& line) {
        return traceValue(line, "state") == "3" && traceValue(line, "level") == "1";
    }));
    EXPECT_TRUE(game.waitForScreen("A_HUD_droite"));

    // Shift+Escape: back to the main page.
    ASSERT_TRUE(game.key("shift+Escape"));
    ASSERT_TRUE(game.waitForPage(0));
    ASSERT_TRUE(game.waitForScreen("M_bck"));

    // The hidden keys, with both modifiers held: all levels open, then none.
    struct Hidden
    {
        const char* key;
        Bytes levels;
    };
    const Hidden hidden[] = {{"KP_9", {1, 1, 1}}, {"KP_0", {0, 0, 0}}};
    for (const Hidden& h : hidden)
    {
        SCOPED_TRACE(h.key);
        ASSERT_TRUE(game.xdotool("keydown ctrl keydown alt"));
        ASSERT_TRUE(game.key(h.key));
        ASSERT_TRUE(game.xdotool("keyup alt keyup ctrl"));
        EXPECT_TRUE(game.waitForBytes(0, h.levels));
    }

    // The logo: this build writes the web page's address instead of opening it.
    ASSERT_TRUE(game.click(800, 795));
    EXPECT_EQ(0, game.leave(10.0)) << "status 0";
    std::vector<std::string> allowed = {vsyncLine};
#ifdef MIVO_PRINT_WEB_PAGE
    allowed.push_back(std::string("Web page ") + gameLogoWebAddress);
    EXPECT_NE(std::string::npos, game.program.getOutput().find(allowed.back())) << game.program.getOutput();
#endif
    game.expectOutputOnly(allowed);
}

TEST(GameFrontEndProgramTest, VolumesAndAControlBindingOnTheOptionsPage)
{
    REQUIRE_FRONT_END_TOOLS();
    // The reference text is drawn on the test's shared display, before the run's own.
    REQUIRE_DISPLAY();
    // The music slider's label: right-aligned on (356 + 165, 184 - 30.666666), size 30.
    const TextPlace labelPlace = {425, 132, 110, 43, 521.f, 184.f - 30.666666f, false};
    const Ink fifty = referenceInk("050%", 30, labelPlace);
    ASSERT_GT(inkMismatch(fifty, referenceInk("060%", 30, labelPlace)), 0.1) << "the comparison tells labels apart";

    FrontEnd game;
    ASSERT_TRUE(game.isReady()) << game.program.getOutput();
    ASSERT_TRUE(game.waitForPage(0));
    ASSERT_TRUE(game.click(970, 300));  // options
    ASSERT_TRUE(game.waitForPage(2));
    ASSERT_TRUE(game.waitForScreen("M_optn_bck"));
    ASSERT_TRUE(game.waitForBytes(3, floatBytes(1.f)));

    // The music slider grabbed at 360 (4 px right of its x) and dragged 41 px right: 0.5.
    ASSERT_TRUE(game.xdotool("mousemove --sync 360 160") && game.xdotool("mousedown 1") && game.waitFrames(2));
    ASSERT_TRUE(game.xdotool("mousemove --sync 380 160") && game.waitFrames(2));
    ASSERT_TRUE(game.xdotool("mousemove --sync 401 160") && game.waitFrames(3));
    ASSERT_TRUE(game.xdotool("mouseup 1") && game.waitFrames(2));
    EXPECT_TRUE(game.waitForBytes(3, {0x00, 0x00, 0x00, 0x3F}));
    const sf::Color background = game.manifest.imageColour("M_optn_bck");
    const Ink label = screenInk(game.window, labelPlace, background);
    EXPECT_LT(inkMismatch(fifty, label), 0.03) << "the label reads 050% (" << label.width << " x " << label.height
                                             << " against " << fifty.width << " x " << fifty.height << ")";

    // One wheel notch down over the sound slider: 0.99.
    ASSERT_TRUE(game.xdotool("mousemove --sync 400 220") && game.xdotool("click 5"));
    EXPECT_TRUE(game.waitForBytes(7, {0xA4, 0x70, 0x7D, 0x3F}));

    // The down row captures W: held, W then moves the pointer down; S no longer does.
    const auto captureDown = [&] {
        EXPECT_TRUE(game.click(810, 395));
        return game.waitFor([](const std::string& line) { return traceValue(line, "capture") == "2"; });
    };
    ASSERT_TRUE(captureDown());
    ASSERT_TRUE(game.key("w"));
    ASSERT_TRUE(game.waitFor([](const std::string& line) { return traceValue(line, "capture").empty(); }));
    std::pair<int, int> before(0, 0);
    ASSERT_TRUE(testing_support::x11PointerPosition(before.first, before.second));
    const std::pair<int, int> afterW = game.pointerAfterHolding("w", 4);
    EXPECT_EQ(before.first, afterW.first);
    EXPECT_GT(afterW.second, before.second) << "W moves the pointer down";
    const std::pair<int, int> afterS = game.pointerAfterHolding("s", 4);
    EXPECT_EQ(afterW, afterS) << "S no longer moves it";

    // Escape during a capture cancels it, keeps the binding and the page.
    ASSERT_TRUE(game.xdotool("mousemove --sync 810 395"));
    ASSERT_TRUE(captureDown());
    ASSERT_TRUE(game.key("Escape"));
    ASSERT_TRUE(game.waitFor([](const std::string& line) { return traceValue(line, "capture").empty(); }));
    ASSERT_TRUE(game.waitFrames(3));
    EXPECT_EQ("2", traceValue(game.lastFrame(), "page"));
    std::pair<int, int> again(0, 0);
    ASSERT_TRUE(testing_support::x11PointerPosition(again.first, again.second));
    EXPECT_GT(game.pointerAfterHolding("w", 4).second, again.second) << "W still moves the pointer down";

    ASSERT_TRUE(game.key("Escape"));
    EXPECT_EQ(0, game.leave(10.0)) << "status 0";
    game.expectOutputOnly({vsyncLine});
}

TEST(GameFrontEndProgramTest, AfterAGameOverATypedNameEntersItsTable)
{
    REQUIRE_FRONT_END_TOOLS();
    REQUIRE_DISPLAY();
    // The first name of table 1: centred on (640, 220), size 65.
    const TextPlace namePlace = {540, 192, 200, 56, 640.f, 220.f, true};
    const Ink zoe = referenceInk("ZOE", 65, namePlace);
    ASSERT_GT(inkMismatch(zoe, referenceInk("ZDE", 65, namePlace)), 0.1) << "the comparison tells names apart";

    // Level A (arcade, one player) is entered and ends at once, as lost, with 4200 points.
    FrontEnd game("2 state 3\n10 gameover 4200\n");
    ASSERT_TRUE(game.isReady()) << game.program.getOutput();
    ASSERT_TRUE(game.waitFor([](const std::string& line) {
        return traceValue(line, "page") == "5" && traceValue(line, "entry") == "20";
    }));
    ASSERT_TRUE(game.waitForScreen("M_HiScr_bck"));

    // The keyboard icon beside the prompt switches to typing; the name starts as "A".
    ASSERT_TRUE(game.click(400, 330));
    ASSERT_TRUE(game.waitFor([](const std::string& line) { return traceValue(line, "entry") == "30"; }));
    ASSERT_TRUE(game.key("BackSpace"));
    // Escape does nothing during an entry.
    ASSERT_TRUE(game.key("Escape"));
    EXPECT_EQ("5", traceValue(game.lastFrame(), "page"));
    for (const char* letter : {"Z", "O", "E"})
        ASSERT_TRUE(game.key(std::string("shift+") + letter));
    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.waitFor([](const std::string& line) {
        return traceValue(line, "page") == "5" && traceValue(line, "entry").empty();
    }));

    // The file: arcade level A's table holds ZOE with 4200 at its top.
    Bytes entry(16, 0);
    std::memcpy(entry.data(), "ZOE", 3);
    const std::int32_t score = 4200;
    std::memcpy(entry.data() + 12, &score, 4);
    EXPECT_TRUE(game.waitForBytes(11 + 80 * 1, entry));

    // The page: the name under "Niveau 1", at (640, 220).
    ASSERT_TRUE(game.waitFrames(3));
    const Ink shown = screenInk(game.window, namePlace, game.manifest.imageColour("M_HiScr_bck"));
    EXPECT_LT(inkMismatch(zoe, shown), 0.03) << "ZOE on the page (" << shown.width << " x " << shown.height
                                           << " against " << zoe.width << " x " << zoe.height << ")";

    ASSERT_TRUE(game.key("Escape"));
    EXPECT_EQ(0, game.leave(10.0)) << "status 0";
    game.expectOutputOnly({vsyncLine});
}

#endif
