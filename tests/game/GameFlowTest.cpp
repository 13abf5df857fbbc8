/*
 * Checks the order in which the flow calls its links by comparing one space-joined log with an
 * expected string. SetUp resets the flow and installs link functions that append to a shared
 * vector; run() plays a list of text steps and returns the log. StateMachine drives this from a
 * table, calling SetUp and TearDown around the rows it plays. The two tests after it check the
 * loader's thread, the frame clock and the run-with-thread helpers. With MIVO_TEST_SEAMS
 * undefined, a single skipped test stands in for them.
 */
#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Window/Event.hpp>

#include "Core/InputEvents.h"
#include "Core/InputManager.h"
#include "Core/Keyboard.h"
#include "Core/SFMLManager.h"
#include "game/GameFlow.h"
#include "game/GameSeams.h"
#include "game/GameVideo.h"
#include "game/GameVideoSupport.h"
#include "support/Display.h"

// The game's state machine, run frame by frame without a window, with recorders in place of
// the menu, the videos, the shared initialisation and the three levels.

namespace
{
    // Filled by the links and emptied by SetUp. It has no lock: the loader appends from its own
    // thread, and playLoadingVideo holds back its entry until the loading flag drops, which also
    // keeps the order "load, loading" fixed.
    std::vector<std::string> calls;

    /// What level A's update does: 0 nothing, else the state it switches to (a negative one
    /// is requested rather than set).
    int levelAUpdateSwitch = 0;

    /// Level A's records, made by its loader and freed by its deinit; its update writes them,
    /// so that a use after the deinit fails under the address sanitizer.
    int* levelARecords = nullptr;

    void record(const std::string& call)
    {
        calls.push_back(call);
    }

    /// A loader records the state it sees, the level number and the loading flag.
    template <char Level>
    void load()
    {
        // State 4 loads level B as number 2 with the flag at 1, which gives "B.load:4:2:1". The
        // casts to int make the values print as numbers even when their type is character-sized.
        std::ostringstream call;
        call << Level << ".load:" << gameGetState() << ":" << static_cast<int>(gameLevelNumber) << ":"
             << static_cast<int>(gameIsLoading());
        // The empty parentheses zero the eight ints, so levelAUpdate can increment them at once.
        // Levels B and C have updates that touch no records.
        if (Level == 'A')
            levelARecords = new int[8]();
        record(call.str());
    }

    // The two writes bracket the switch: the first needs the records alive on entry, the second
    // needs them still alive after a request.
    void levelAUpdate()
    {
        record("A.update");
        levelARecords[0] += 1;
        if (levelAUpdateSwitch > 0)
        {
            gameSetState(levelAUpdateSwitch);
            // The level's deinit has run: the update ends here.
            return;
        }
        // The sign is stripped here, so -4 requests state 4. A request leaves level A loaded until
        // the next frame, so the write below still has its array.
        if (levelAUpdateSwitch < 0)
            gameRequestState(-levelAUpdateSwitch);
        levelARecords[1] += 1;
    }

    void levelADeinit()
    {
        record("A.deinit");
        delete[] levelARecords;
        // Null after the free, so that the delete in TearDown does nothing when the level has
        // already been left.
        levelARecords = nullptr;
    }

    /// The loading loop waits for the loader, as the real one does, and records once it ends.
    void playLoadingVideo()
    {
        while (gameIsLoading())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        record("loading");
    }

    class GameFlowTest : public ::testing::Test
    {
    protected:
        // StateMachine also calls this by hand, on top of the framework's own call, so it must
        // bear being run again: the log is emptied, the switch zeroed and the keyboard added at
        // most once.
        void SetUp() override
        {
            gameSeamsResetFlow();
            calls.clear();
            levelAUpdateSwitch = 0;
            GameFlowLinks& links = gameSeamsFlowLinks();
            links.initShared = [] { record("init"); };
            links.resetPlayers = [] { record("reset"); };
            links.initMenu = [] { record("menu.init"); };
            links.updateMenu = [] { record("menu.update"); };
            links.drawMenu = [] { record("menu.draw"); };
            links.deinitMenu = [] { record("menu.deinit"); };
            links.deleteVideoPlayer = [] { record("video.delete"); };
            links.playLoadingVideo = playLoadingVideo;
            // States 3, 4 and 5 use entries 0, 1 and 2, and the loaders then see level numbers 1,
            // 2 and 3.
            links.levels[0] = {load<'A'>, levelAUpdate, levelADeinit};
            links.levels[1] = {load<'B'>, [] { record("B.update"); }, [] { record("B.deinit"); }};
            links.levels[2] = {load<'C'>, [] { record("C.update"); }, [] { record("C.deinit"); }};

            mivom::InputManager* input = mivom::InputManager::getInstance();
            // The input manager is a singleton that outlives a test, so the keyboard may already
            // exist; clearing it keeps one row's keys out of the next.
            if (!input->getKeyboard(0))
                input->addKeyboard();
            input->getKeyboard(0)->clear();
        }

        void TearDown() override
        {
            // Needed by rows that end inside level A without a deinit, such as "set 1" then "set
            // 3".
            delete[] levelARecords;
            levelARecords = nullptr;
            gameDeleteVideoPlayer();
            gameSeamsResetFlow();
        }

        /// One engine frame without a window: the devices' frame step, the frame's key
        /// events, the update hook.
        void frame(bool shiftEscape)
        {
            mivom::InputManager* input = mivom::InputManager::getInstance();
            // The devices step before the events arrive, so a key pressed in this frame still
            // counts as new when gameUpdate reads it.
            input->update();
            if (shiftEscape)
            {
                mivom::Keyboard* keyboard = input->getKeyboard(0);
                keyboard->onWindowEvent(testing_support::keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape, true));
                // Press and release land in the same frame, so the shortcut has to be noticed
                // although the key is already up when gameUpdate runs.
                keyboard->onWindowEvent(testing_support::keyEvent(sf::Event::KeyReleased, sf::Keyboard::Escape, true));
            }
            running = gameUpdate();
        }

        /// Runs the steps, each recorded as [step] before what it calls: "set N",
        /// "request N", "frame", "shift-escape" (a frame in which Shift+Escape is pressed),
        /// "deinit".
        std::string run(const std::vector<std::string>& steps)
        {
            for (const std::string& step : steps)
            {
                record("[" + step + "]");
                std::istringstream words(step);
                std::string verb;
                // Steps without a number, such as "frame", leave this at 0, and their branches do
                // not read it.
                int state = 0;
                words >> verb >> state;
                if (verb == "set")
                    gameSetState(state);
                else if (verb == "request")
                    gameRequestState(state);
                else if (verb == "frame")
                    frame(false);
                else if (verb == "shift-escape")
                    frame(true);
                else if (verb == "deinit")
                    gameDeinit();
                else
                    ADD_FAILURE() << "unknown step " << step;
            }
            std::string joined;
            // The separator is skipped while the text is empty, so the result has no leading space
            // and can be compared exactly.
            for (const std::string& call : calls)
                joined += (joined.empty() ? "" : " ") + call;
            return joined;
        }

        bool running = true;
        game_video_test::VideoTree videos;
    };
}

// Each row gives its steps, the exact log they must produce, and the current and pending states
// left at the end.
TEST_F(GameFlowTest, StateMachine)
{
    struct Case
    {
        const char* name;
        int levelASwitch;
        std::vector<std::string> steps;
        const char* calls;
        int state;
        int pending;
        bool playsVideos = false;
    };
    // Two rows show how a frame is divided. When level A switches to the menu inside its own
    // update, the frame goes on to menu.draw without menu.update; when Shift+Escape switches, it
    // comes before the update, so both run. In the chaining row, A.update requests state 4 in the
    // first frame, the second frame does the switch and no update, and B.update follows in the
    // third.
    const Case cases[] = {
        {"the first switch leaves the intro, which does nothing, and enters the menu", 0, {"set 1"},
         "[set 1] init reset menu.init", 1, 0},
        {"set ignores 0, 9 and the current state", 0, {"set 1", "set 0", "set 9", "set 1"},
         "[set 1] init reset menu.init [set 0] [set 9] [set 1]", 1, 0},
        {"request ignores 0, 9 and the current state", 0, {"set 1", "request 0", "request 9", "request 1", "frame"},
         "[set 1] init reset menu.init [request 0] [request 9] [request 1] [frame] menu.update menu.draw", 1, 0},
        {"a later request replaces an earlier one", 0, {"set 1", "request 3", "request 4"},
         "[set 1] init reset menu.init [request 3] [request 4]", 1, 4},
        {"a request switches at the start of the next frame; the level's first update comes a frame later", 0,
         {"set 1", "request 4", "frame", "frame"},
         "[set 1] init reset menu.init [request 4] [frame] init B.load:4:2:1 loading [frame] B.update", 4, 0},
        {"set switches inside the call", 0, {"set 1", "set 3"}, "[set 1] init reset menu.init [set 3] init A.load:3:1:1 loading",
         3, 0},
        {"leave, store, shared init, enter", 0, {"set 3", "set 5"},
         "[set 3] init A.load:3:1:1 loading [set 5] A.deinit init C.load:5:3:1 loading", 5, 0},
        {"Shift+Escape in a level shows the menu in the same frame", 0, {"set 3", "frame", "shift-escape"},
         "[set 3] init A.load:3:1:1 loading [frame] A.update [shift-escape] A.deinit init reset menu.init menu.update menu.draw",
         1, 0},
        {"Shift+Escape drops a pending request", 0, {"set 3", "request 4", "shift-escape", "frame"},
         "[set 3] init A.load:3:1:1 loading [request 4] [shift-escape] A.deinit init reset menu.init menu.update menu.draw "
         "[frame] menu.update menu.draw",
         1, 0},
        {"Shift+Escape in the menu does nothing", 0, {"set 1", "shift-escape"},
         "[set 1] init reset menu.init [shift-escape] menu.update menu.draw", 1, 0},
        {"a level that ends itself in its update returns at once", GameStateMenu, {"set 3", "frame", "frame"},
         "[set 3] init A.load:3:1:1 loading [frame] A.update A.deinit init reset menu.init menu.draw [frame] menu.update menu.draw",
         1, 0},
        {"story chaining: the next level follows the frame after the request", -GameStateLevelB,
         {"set 3", "frame", "frame", "frame"},
         "[set 3] init A.load:3:1:1 loading [frame] A.update [frame] A.deinit init B.load:4:2:1 loading [frame] B.update", 4, 0},
        {"quitting ends the run; the deinit frees the menu and the video player", 0, {"set 1", "set 6", "deinit"},
         "[set 1] init reset menu.init [set 6] init [deinit] menu.deinit video.delete", 6, 0},
        {"closing the window in a level runs its deinit once, then frees the menu and the video player", 0,
         {"set 3", "frame", "deinit"},
         "[set 3] init A.load:3:1:1 loading [frame] A.update [deinit] A.deinit menu.deinit video.delete", 3, 0},
        {"closing the window in the menu frees the menu and the video player", 0, {"set 1", "frame", "deinit"},
         "[set 1] init reset menu.init [frame] menu.update menu.draw [deinit] menu.deinit video.delete", 1, 0},
        {"the intro builds the menu beside the logo video, then enters the menu", 0, {"set 1", "set 7"},
         "[set 1] init reset menu.init [set 7] init menu.init init reset menu.init", 1, 0, true},
    };
    // The intro's two videos, short; playing them needs a display.
    videos.write(GameVideoLogo, game_video_test::ClipShape{32, 18, 2, false});
    videos.write(GameVideoIntro, game_video_test::ClipShape{32, 18, 2, false});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Just the intro row plays real clips; the other rows run without a display.
        if (c.playsVideos && !testing_support::hasDisplay())
            continue;
        testing_support::keepGLDriverLoaded();
        SetUp();
        // Must follow SetUp, which sets the switch back to 0.
        levelAUpdateSwitch = c.levelASwitch;
        EXPECT_EQ(c.calls, run(c.steps));
        EXPECT_EQ(c.state, gameGetState());
        EXPECT_EQ(c.pending, gameGetPendingState());
        EXPECT_EQ(c.state != GameStateQuit, gameIsRunning());
        // Frees what the row left behind before the next SetUp. The framework's own TearDown runs
        // once more after the loop and finds the records already null.
        TearDown();
    }
}

TEST_F(GameFlowTest, LoaderRunsOnItsOwnThreadAndTheFrameClockRestartsAfterIt)
{
    // Static, so that the lambda can write them without a capture.
    static std::thread::id loaderThread;
    static unsigned char flagSeenByLoader = 0;
    gameSeamsFlowLinks().levels[0].load = [] {
        loaderThread = std::this_thread::get_id();
        flagSeenByLoader = gameIsLoading();
        // Long enough to show in the clock check below, whose bound of 0.29 s leaves 10 ms of
        // tolerance.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
    sfml->startClock();
    const float before = sfml->getCurrentTime();

    gameSetState(GameStateLevelA);

    // An id that was not assigned would also differ from this thread's, so it is the flag of 1 on
    // the next line that proves the loader ran.
    EXPECT_NE(std::this_thread::get_id(), loaderThread);
    EXPECT_EQ(1, flagSeenByLoader);
    EXPECT_EQ(0, gameIsLoading());
    // The clock restarted once the loader had returned: the next frame does not carry the
    // time spent loading.
    EXPECT_GE(sfml->getCurrentTime() - before, 0.29f);

    // A null loader is accepted and leaves the flag at 0.
    gameRunLoader(nullptr);
    EXPECT_EQ(0, gameIsLoading());
}

TEST_F(GameFlowTest, RunWithThreadRunsBothThenTheFollowUpAndRaisesTheFlag)
{
    static std::vector<std::string> order;
    static std::thread::id secondThread;
    // The vector is static and would keep its entries if the test were repeated in one process.
    order.clear();
    gameRunWithThreadThen(
        [] { order.push_back("main"); },
        [] {
            secondThread = std::this_thread::get_id();
            // The delay lets "main" be appended first, so the order is predictable and the two
            // appends do not meet.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            order.push_back("thread");
        },
        [] { order.push_back("then"); });
    EXPECT_EQ((std::vector<std::string>{"main", "thread", "then"}), order);
    EXPECT_NE(std::this_thread::get_id(), secondThread);
    // The flag ends at 2 here, unlike a level load, which shows 1 while it runs and 0 afterwards.
    EXPECT_EQ(2, gameIsLoading());

    // Both functions may be null; the flag keeps its value.
    gameRunWithThread(nullptr, nullptr);
    EXPECT_EQ(2, gameIsLoading());
}

#else

// A plain TEST can share the suite name because the fixture of that name is not compiled in this
// branch.
TEST(GameFlowTest, NeedsTheTestSeams)
{
    GTEST_SKIP() << "the flow's tests replace its links: build with MIVO_TEST_SEAMS on (scripts/test)";
}

#endif
