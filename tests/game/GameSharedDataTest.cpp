#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/GameProgram.h"
#include "support/OwnDisplay.h"

// The real program's shared initialisation over the generated data tree: every shader,
// picture, animation and font that the shared gameplay and effects load is where they look.

TEST(GameSharedDataTest, SharedInitialisationFindsEverythingInTheGeneratedTree)
{
    if (!testing_support::hasCommand("Xvfb"))
        GTEST_SKIP() << "needs Xvfb";
    testing_support::GameTree tree;
    ASSERT_TRUE(testing_support::generateGameData(tree.getRoot()));

    testing_support::GameRunOptions options;
    options.frames = 5;
    const testing_support::GameRunResult run = testing_support::runGame(tree, options);
    ASSERT_EQ(0, run.status) << run.output;
    for (const std::string& line : testing_support::textLines(run.output))
        EXPECT_EQ("Setting vertical sync not supported", line);
    EXPECT_FALSE(std::filesystem::exists(tree.getRoot() + "Data/Commun/Progression.bin"))
        << "nothing is saved while nothing changes";
}

#endif
