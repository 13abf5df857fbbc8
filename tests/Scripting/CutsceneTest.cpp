/*
 * Drives cutscenes without a window and checks which calls they make on their actions. Scripted
 * actions append a line to one shared log whenever the cutscene starts, updates or ends them, and
 * a helper cuts that log into one list per frame, which the tests compare with the expected lists.
 * Tests that look at the log directly clear it first, since it outlives a single test. Other tests
 * build the cutscene from text through the script factory, whose prototypes have to be registered
 * before the read and are dropped with the factory after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Scripting/Action.h"
#include "Scripting/ActionBreak.h"
#include "Scripting/Cutscene.h"
#include "support/CaptureReports.h"
#include "support/ScriptBlocks.h"
#include "support/TempDir.h"
#include "utils/ScriptFactory.h"

using mivom::Action;
using mivom::Cutscene;

// The cutscene's lifecycle: actions started, updated and ended in turn, stops, replays,
// copies and actions that give up; its block read from text, whole or cut short.

namespace
{
    // Shared by every TracedAction, clones included, so the order of calls across several actions
    // shows up in one sequence.
    std::vector<std::string> trace;

    /// An action that finishes after a number of updates (never with -1, gives up with
    /// a reason) and traces what the cutscene calls.
    class TracedAction : public Action, public tools::Scriptable
    {
    public:
        // The count is compared after it has been incremented, so 1 finishes in the first update,
        // while 0 is not reached, just like -1.
        TracedAction(const std::string& name = "a", int updates = 1, const std::string& reason = std::string())
            : name(name), updates(updates), reason(reason)
        {
            // Read back through getTypeName() in typesOf, and the name expected in brackets in the
            // reports of an action that gives up.
            typeName = "TracedAction";
        }

        // Copies the progress in done as well, which does no harm because start() sets it back to
        // 0.
        TracedAction* clone() const override { return new TracedAction(*this); }

        void start() override
        {
            trace.push_back("start " + name);
            // Needed for replays: with updates at 2, a count left at 2 would go on to 3 and never
            // match again.
            done = 0;
        }

        void update(float) override
        {
            trace.push_back("update " + name);
            // Equality rather than a threshold, so the action finishes or gives up once per start.
            // With updates at 2, the first call brings done to 1 and the second to 2, which ends
            // it.
            if (++done == updates)
                reason.empty() ? setFinished(true) : giveUp(reason);
        }

        void end() override { trace.push_back("end " + name); }

    private:
        std::string name;
        int updates;
        std::string reason;
        int done = 0;
    };

    /// What each update of a played cutscene calls, frame by frame, until it has finished
    /// (at most `limit` frames).
    std::vector<std::vector<std::string>> playFrames(Cutscene& cutscene, int limit = 20)
    {
        trace.clear();
        cutscene.play();
        // The first entry holds what play() itself calls, before any update, so a run of n updates
        // returns n + 1 entries.
        std::vector<std::vector<std::string>> frames{trace};
        // The limit keeps an action that never finishes from looping forever; the caller then gets
        // limit + 1 entries and a cutscene that is still unfinished.
        for (int frame = 0; frame < limit && !cutscene.isFinished(); ++frame)
        {
            trace.clear();
            cutscene.update(0.02f);
            frames.push_back(trace);
        }
        return frames;
    }

    /// The cutscene that a text holds, read through the script factory as a file is.
    std::unique_ptr<Cutscene> readCutscene(const std::string& text)
    {
        // Done on every call because the fixture kills the factory after each test; a test that
        // reads several texts registers the same name again.
        tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype("Cutscene", new Cutscene(), true);
        std::istringstream input(text);
        tools::Scriptable* object = testing_support::readObject(input);
        // Null when the text gave no object or one of another type. Such an object is deleted
        // here, since the returned pointer could not own it, and callers must test the result.
        Cutscene* cutscene = dynamic_cast<Cutscene*>(object);
        if (!cutscene)
            delete object;
        return std::unique_ptr<Cutscene>(cutscene);
    }

    std::vector<std::string> typesOf(const Cutscene& cutscene)
    {
        std::vector<std::string> types;
        // Action and Scriptable are separate bases, hence the cast across from one to the other;
        // being a reference cast, it throws for an action that is not Scriptable.
        for (Action* action : cutscene.getActions())
            types.push_back(dynamic_cast<tools::Scriptable&>(*action).getTypeName());
        return types;
    }

    class CutscenePlayTest : public ::testing::Test
    {
    protected:
        // Drops the factory singleton, so prototypes registered by one test do not reach the next.
        void TearDown() override { tools::ScriptFactory::kill(); }
    };
}

TEST_F(CutscenePlayTest, EachActionRunsInTurnAndTheNextStartsInTheFrameItsPredecessorEnds)
{
    Cutscene cutscene;
    cutscene.addAction(new TracedAction("a", 1));
    cutscene.addAction(new TracedAction("b", 2));
    cutscene.addAction(new TracedAction("c", 1));
    // Handing over costs no frame of its own: 1 + 2 + 1 updates give four frames after the entry
    // for play().
    const std::vector<std::vector<std::string>> expected = {
        {"start a"},
        {"update a", "end a", "start b"},
        {"update b"},
        {"update b", "end b", "start c"},
        {"update c", "end c"},
    };
    EXPECT_EQ(playFrames(cutscene), expected);
    EXPECT_TRUE(cutscene.isFinished());
    EXPECT_FALSE(cutscene.isPlaying());
    // The index is back at 0 after the end, so it cannot tell a finished cutscene from one at its
    // first action.
    EXPECT_EQ(cutscene.getCurrentIndex(), 0u);

    // Once finished, updates do nothing.
    trace.clear();
    cutscene.update(0.02f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(CutscenePlayTest, ACutsceneWithoutActionsStopsOnItsFirstUpdate)
{
    Cutscene cutscene;
    cutscene.play();
    EXPECT_TRUE(cutscene.isPlaying());
    EXPECT_FALSE(cutscene.isFinished());
    // play() does not notice that there is nothing to run; the end is only found by an update.
    cutscene.update(0.02f);
    EXPECT_TRUE(cutscene.isFinished());
}

TEST_F(CutscenePlayTest, StoppingAPlayOnceCutsceneKeepsItFromPlayingAgain)
{
    struct Case
    {
        bool playOnce;
        bool canPlayAfterStop;
    };
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases)
    {
        Cutscene cutscene;
        cutscene.setPlayOnce(c.playOnce);
        EXPECT_TRUE(cutscene.canPlay());
        cutscene.play();
        cutscene.stop();
        EXPECT_TRUE(cutscene.isFinished());
        EXPECT_FALSE(cutscene.isPlaying()) << c.playOnce;
        EXPECT_EQ(cutscene.canPlay(), c.canPlayAfterStop) << c.playOnce;
        // play() works even where canPlay() has just returned false, so honouring playOnce is up
        // to the caller.
        cutscene.play();
        EXPECT_TRUE(cutscene.isPlaying()) << "play does not ask canPlay, " << c.playOnce;
    }
}

TEST_F(CutscenePlayTest, AReplayPlaysEveryActionAgainFromItsStart)
{
    Cutscene cutscene;
    cutscene.addAction(new TracedAction("a", 2));
    cutscene.addAction(new mivom::ActionBreak(0.05f));
    cutscene.addAction(new TracedAction("b", 1));
    const std::vector<std::vector<std::string>> first = playFrames(cutscene);
    // a: 2 updates; the pause of 0.05 s: 3 frames of 0.02 s; b: 1.
    ASSERT_EQ(first.size(), 7u);
    // The entry for play() plus 2 + 3 + 1 updates make the 7 entries. Equal runs also show that
    // the pause counts its time from zero again; leftover time would shorten the second run.
    EXPECT_EQ(playFrames(cutscene), first);
}

TEST_F(CutscenePlayTest, AnActionThatGivesUpIsReportedInOneLineAndTheNextOneRuns)
{
    // Read from text to give the cutscene its name, which the report starts with.
    std::unique_ptr<Cutscene> cutscene = readCutscene("Cutscene intro\n{\n}\n");
    ASSERT_TRUE(cutscene);
    cutscene->addAction(new TracedAction("a", 1));
    cutscene->addAction(new TracedAction("b", 2, "nothing to wait for"));
    cutscene->addAction(new TracedAction("c", 1));
    testing_support::CaptureReports reports;
    const std::vector<std::vector<std::string>> expected = {
        {"start a"},
        {"update a", "end a", "start b"},
        {"update b"},
        {"update b", "end b", "start c"},
        {"update c", "end c"},
    };
    EXPECT_EQ(playFrames(*cutscene), expected);
    // Reports count actions from 1, so b, at index 1, is action 2.
    EXPECT_EQ(reports.str(), "Cutscene intro : action 2 (TracedAction) ends unfinished, nothing to wait for\n");

    // A replay gives up again, and says so again.
    playFrames(*cutscene);
    // The capture keeps accumulating, so the second run adds its line to the first.
    EXPECT_EQ(reports.str(), "Cutscene intro : action 2 (TracedAction) ends unfinished, nothing to wait for\n"
                             "Cutscene intro : action 2 (TracedAction) ends unfinished, nothing to wait for\n");
}

TEST_F(CutscenePlayTest, InterruptEndsOnlyTheRunningAction)
{
    Cutscene cutscene;
    cutscene.addAction(new TracedAction("a", 1));
    // Never finishes by itself, so it is surely the running action when interrupt() comes: the
    // single update ends a and starts b, and c is never started.
    cutscene.addAction(new TracedAction("b", -1));
    cutscene.addAction(new TracedAction("c", 1));
    cutscene.play();
    cutscene.update(0.02f);
    trace.clear();
    cutscene.interrupt();
    EXPECT_EQ(trace, (std::vector<std::string>{"end b"}));
    EXPECT_TRUE(cutscene.isFinished());

    // Nothing runs any more: interrupting again ends nothing.
    trace.clear();
    cutscene.interrupt();
    EXPECT_TRUE(trace.empty());
}

TEST_F(CutscenePlayTest, ACopyHoldsCopiesOfTheActionsAndPlaysOnItsOwn)
{
    Cutscene original;
    original.setPlayOnce(true);
    original.addAction(new TracedAction("a", 1));
    original.addAction(new TracedAction("b", 1));
    std::unique_ptr<Cutscene> copy(original.clone());
    ASSERT_EQ(copy->getActions().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NE(copy->getActions()[i], original.getActions()[i]);
    EXPECT_TRUE(copy->isPlayOnce());
    // One entry for play() and one for each of the two copied actions.
    EXPECT_EQ(playFrames(*copy).size(), 3u);
    EXPECT_FALSE(original.isPlaying());
}

TEST_F(CutscenePlayTest, ReadsItsActionsInBlockOrderAndSkipsOtherWords)
{
    // Mixes braces on the same line and on the next, and empty blocks, which still yield an
    // action. The stray words and the Break block must add nothing to the list.
    std::unique_ptr<Cutscene> cutscene = readCutscene(
        "Cutscene intro\n"
        "{\n"
        "unknown words here ActionBreak { time 2 } ActionBreak\n"
        "{\ntime 0.5\n}\n"
        "ActionDialog { TextBox\ntext \"Hello there\"\n}\n"
        "ActionSetStat { statType int\n}\n"
        "ActionChangeEntityPosition { } ActionChangeEntityAnimation { } ActionEntitySeek { }\n"
        "ActionEntityFlip { } ActionEntityChangeState { } ActionEntityChangeVelocity { }\n"
        "ActionEnableController { } ActionShakeCamera { } Break { time 9 }\n"
        "}\n");
    ASSERT_TRUE(cutscene);
    const std::vector<std::string> expected = {
        "ActionBreak", "ActionBreak", "ActionDialog", "ActionSetStat", "ActionChangeEntityPosition",
        "ActionChangeEntityAnimation", "ActionEntitySeek", "ActionEntityFlip", "ActionEntityChangeState",
        "ActionEntityChangeVelocity", "ActionEnableController", "ActionShakeCamera",
    };
    EXPECT_EQ(typesOf(*cutscene), expected);
    EXPECT_EQ(dynamic_cast<mivom::ActionBreak&>(*cutscene->getActions()[0]).getTime(), 2.f);
    EXPECT_EQ(dynamic_cast<mivom::ActionBreak&>(*cutscene->getActions()[1]).getTime(), 0.5f);
    EXPECT_EQ(cutscene->getName(), "intro");
    // The block has no playOnce, so this is the default.
    EXPECT_FALSE(cutscene->isPlayOnce());
}

TEST_F(CutscenePlayTest, PlayOnceIsFalseOnlyForTheWordZero)
{
    struct Case
    {
        const char* value;
        bool playOnce;
    };
    // The value is treated as a word, not as a number or a boolean: "00" and "false" both count as
    // true.
    const Case cases[] = {{"0", false}, {"1", true}, {"yes", true}, {"00", true}, {"false", true}};
    for (const Case& c : cases)
    {
        std::unique_ptr<Cutscene> cutscene =
            readCutscene(std::string("Cutscene\n{\nplayOnce ") + c.value + " ActionBreak { time 2 }\n}\n");
        ASSERT_TRUE(cutscene) << c.value;
        EXPECT_EQ(cutscene->isPlayOnce(), c.playOnce) << c.value;
        // The action after the value shows that playOnce takes a single word and leaves the rest
        // to be read.
        EXPECT_EQ(cutscene->getActions().size(), 1u) << c.value;
    }
}

TEST_F(CutscenePlayTest, ACutsceneOfATemplateCopiesTheTemplatesActions)
{
    testing_support::TempDir dir;
    const std::string path = dir.write("scene.txt",
                                       "template Cutscene shared\n{\nActionBreak { time 2 }\nActionBreak { time 3 }\n}\n"
                                       "shared intro\n{\nplayOnce 1\n}\n");
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    factory->getTypePrototypes().registerPrototype("Cutscene", new Cutscene(), true);
    std::unique_ptr<tools::Scriptable> loaded(factory->loadScriptFile(path));
    Cutscene* cutscene = dynamic_cast<Cutscene*>(loaded.get());
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->getName(), "intro");
    EXPECT_TRUE(cutscene->isPlayOnce());
    ASSERT_EQ(cutscene->getActions().size(), 2u);
    // The second action has the template's second time, so the order is kept too.
    EXPECT_EQ(dynamic_cast<mivom::ActionBreak&>(*cutscene->getActions()[1]).getTime(), 3.f);
    // Pauses of 2 s and 3 s need about 250 updates of 0.02 s, far beyond the default limit of 20.
    playFrames(*cutscene, 1000);
    EXPECT_TRUE(cutscene->isFinished());
}

TEST_F(CutscenePlayTest, EveryCutShortBlockEndsTheReadAtTheEndOfTheInput)
{
    const std::string whole =
        "Cutscene intro\n{\nplayOnce 1\n"
        "ActionBreak { time 2 }\n"
        "ActionShakeCamera { shakeTime 0.5 minXY { x 2 y 3 } maxXY { x 4 y 5 } frequency 10 }\n"
        "ActionEnableController { enable 1 }\n"
        "ActionSetStat { statType float\nstatSection \"a b\"\nstatName c\nstatValue 2.5\n}\n"
        "ActionEntityChangeVelocity { entityName e x_component 1 y_component 2 }\n"
        "ActionEntityChangeState { entityName e state 3 isDoneWhenLeaveState 1 }\n"
        "ActionEntityFlip { entityName e flipX 0 flipY 1 }\n"
        "ActionEntitySeek { entityName e Seek { currentTarget { x 1 y 2 } activateDistance 3 } noGravity }\n"
        "ActionChangeEntityAnimation { entityName e animationName walk loops 2 reverse 1 }\n"
        "ActionChangeEntityPosition { entityName e destinationPosition { x 1 y 2 } destinationMap 4 }\n"
        "ActionDialog { text \"Hi\"\niconImageName face.png\ntranslation table 3\ncustomTextbox box\n}\n"
        "}\n";
    std::unique_ptr<Cutscene> full = readCutscene(whole);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->getActions().size(), 11u);
    std::size_t previousCount = 0;
    // Cuts the text after every possible character. A longer piece may never yield fewer actions
    // than a shorter one, and a read that missed the end of the input would hang here.
    for (std::size_t length = 0; length < whole.size(); ++length)
    {
        std::unique_ptr<Cutscene> cut = readCutscene(whole.substr(0, length));
        // A piece too short to give a cutscene counts as zero actions.
        const std::size_t count = cut ? cut->getActions().size() : 0;
        EXPECT_GE(count, previousCount) << "cut at " << length;
        EXPECT_LE(count, 11u);
        previousCount = count;
    }

    // A failed stream ends the read as well.
    Cutscene cutscene;
    // The text itself is well formed and starts inside the block, as readBody expects, so only the
    // state of the stream can keep the action out.
    std::istringstream failed("ActionBreak { time 2 }\n}\n");
    failed.setstate(std::ios::failbit);
    cutscene.readBody(failed);
    EXPECT_TRUE(cutscene.getActions().empty());
}
