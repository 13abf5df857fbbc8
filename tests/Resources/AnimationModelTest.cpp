// Animation models: keys of a sprite mapped to sets of animation names, read from a model
// file of their own or from a script block, and kept by the data manager.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "Resources/Animation.h"
#include "Resources/AnimationFixture.h"
#include "Resources/AnimationModel.h"
#include "Resources/DataManager.h"
#include "support/CaptureReports.h"
#include "utils/ScriptFactory.h"

using mivom::AnimationModel;

namespace
{
    class AnimationModels : public testing_support::AnimationFixture
    {
    };

    typedef std::set<std::string> Names;
}

TEST_F(AnimationModels, ModelFileIsLoadedAndLookedUpByItsOwnName)
{
    // The walk line occurs twice and its names are merged into one set without repeats; lonely is
    // a key with no names behind it.
    const std::string path = write("models/hero.model",
                                   "// the hero's animations\n"
                                   "AnimationModel hero\n"
                                   "{\n"
                                   "\twalk hero_walk2   hero_walk1\n"
                                   "idle hero_idle\n"
                                   "walk hero_walk1 hero_walk3\n"
                                   "lonely\n"
                                   "}\n");
    ASSERT_TRUE(data().loadAnimationModel(path, 0, "Hero"));

    AnimationModel* model = data().getAnimationModel("hero", "Hero");
    ASSERT_NE(nullptr, model);
    EXPECT_TRUE(model->isLoaded());
    EXPECT_EQ(Names({"hero_walk1", "hero_walk2", "hero_walk3"}), model->getAnimationNames("walk"));
    EXPECT_EQ(Names({"hero_idle"}), model->getAnimationNames("idle"));
    // A key with no names and a key the file lacks both give an empty set, so the result doesn't
    // tell them apart.
    EXPECT_EQ(Names(), model->getAnimationNames("lonely"));
    EXPECT_EQ(Names(), model->getAnimationNames("run"));
    // Every name read counts, the repeated one too.
    EXPECT_EQ(5, model->getNameCount());
    // The file opens with walk, yet the names of idle are expected: idle sorts before lonely and
    // walk.
    EXPECT_EQ(Names({"hero_idle"}), model->getFirstNames());

    data().unloadAnimationModel("hero");
    EXPECT_EQ(nullptr, data().getAnimationModel("hero", "Hero"));
}

TEST_F(AnimationModels, FileThatCannotBeReadIsNotKept)
{
    // Writing a file inside it makes models/folder exist, so the second load below meets a real
    // folder and not just another missing path.
    write("models/folder/readme", "");
    EXPECT_FALSE(data().loadAnimationModel(at("models/missing.model"), 0, "Hero"));
    EXPECT_FALSE(data().loadAnimationModel(at("models/folder"), 0, "Hero"));
    EXPECT_TRUE(data().getAnimationModels().empty());
}

TEST_F(AnimationModels, HeaderWithoutBraceIsReportedWithItsLine)
{
    const std::string path = write("models/broken.model", "AnimationModel broken\nwalk a b\n");
    // The capture has to be in place before the model is built, because the constructor does the
    // parsing. A missing brace still leaves the model loaded and named, with no names read.
    testing_support::CaptureReports reports;
    AnimationModel model(path);
    EXPECT_TRUE(model.isLoaded());
    EXPECT_EQ("broken", model.getName());
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ("Error while parsing AnimationModel, missing { at 0 in " + path + "\n", reports.str());
}

TEST_F(AnimationModels, ScriptBlockNamesTheModelAndFillsItsKeys)
{
    // The factory makes a script's objects from prototypes registered under the block's keyword.
    // The fixture kills the factory after the test, so a registration doesn't carry over to the
    // next one.
    tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype("AnimationModel", new AnimationModel(),
                                                                                 false);
    const std::string script = write("models/hero.txt", "AnimationModel hero\n{\nwalk hero_walk1 hero_walk2\nidle hero_idle\n}\n");
    testing_support::CaptureReports reports;
    tools::Scriptable* object = tools::ScriptFactory::getInstance()->loadScriptFile(script);
    AnimationModel* model = dynamic_cast<AnimationModel*>(object);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ("hero", model->getName());
    EXPECT_EQ("Create AnimationModel hero\n", reports.str());
    EXPECT_EQ(Names({"hero_walk1", "hero_walk2"}), model->getAnimationNames("walk"));
    EXPECT_TRUE(model->isLoaded());

    // objectName is stored here as a key like any other, and the text is split at the space into
    // two names.
    model->setValue("objectName", "a b");
    EXPECT_EQ(Names({"a", "b"}), model->getAnimationNames("objectName"));
    delete object;
}

TEST(AnimationModel, NamesAddedInCodeDoNotCountAsRead)
{
    AnimationModel model;
    mivom::Animation animation;
    animation.setName("hero_run");
    EXPECT_TRUE(model.addAnimationName("run", "hero_run2"));
    EXPECT_FALSE(model.addAnimationName("run", "hero_run2"));
    EXPECT_FALSE(model.addAnimationName("run", ""));
    // addAnimation files the animation's own name, hero_run, under the key. Duplicates, empty
    // names and null animations are refused with false.
    EXPECT_TRUE(model.addAnimation("run", &animation));
    EXPECT_FALSE(model.addAnimation("run", nullptr));
    // isEmpty goes by the names read, not by the table: it holds here although run already has two
    // names.
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(Names({"hero_run", "hero_run2"}), model.getAnimationNames("run"));
}

TEST(AnimationModel, RemovingTheLastNameLeavesTheKeyUntilAMissOnIt)
{
    AnimationModel model;
    std::istringstream body("walk a\n}\n");
    model.readBody(body);
    EXPECT_EQ(1, model.getNameCount());

    EXPECT_TRUE(model.removeAnimationName("walk", "a"));
    EXPECT_EQ(0, model.getNameCount());
    EXPECT_EQ(1u, model.getTable().count("walk"));
    // The key outlives its last name with an empty set. This second removal misses, returns false
    // and drops the key; the third finds no key and returns false too.
    EXPECT_FALSE(model.removeAnimationName("walk", "a"));
    EXPECT_EQ(0u, model.getTable().count("walk"));
    EXPECT_FALSE(model.removeAnimationName("walk", "a"));
}
