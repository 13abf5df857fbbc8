// Animations read from animation files and folders ("infoAnim"), their frames and the frame
// images they share through the data manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Geometry/Rectangle.h"
#include "Resources/Animation.h"
#include "Resources/AnimationFrame.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/SpriteSheetAnimationFrame.h"
#include "Resources/AnimationFixture.h"
#include "support/CaptureReports.h"
#include "utils/ScriptFactory.h"

using mivom::Animation;
using mivom::AnimationFrame;
using mivom::DataManager;

namespace
{
    /// An animation file of frames img/w0.png, img/w1.png ... lasting 80 ms each.
    std::string animationText(const std::string& name, int declared, int lines, int loops = -1,
                              const std::string& image = "img/w")
    {
        // declared is the number written after Frame and lines is how many frame lines follow;
        // different numbers make a file that claims more frames than it holds. Each line has the
        // path, three colour values and the duration.
        std::ostringstream text;
        text << "Animation " << name << "\n{\nloops " << loops << "\nFrame " << declared << "\n{\n";
        for (int i = 0; i < lines; ++i)
            text << image << i << ".png -1 -1 -1 80\n";
        text << "}\n}\n";
        return text.str();
    }

    // Tests on this fixture load frame images into textures, so each one starts with
    // REQUIRE_DISPLAY.
    class AnimationFiles : public testing_support::AnimationFixture
    {
    };

    // Frame paths used with this fixture name no file on disk. The frames are still counted and
    // kept without their images, so no display is needed.
    class AnimationWithoutImages : public testing_support::AnimationFixture
    {
    };
}

TEST_F(AnimationFiles, LoadsAnimationFolderThroughItsInfoAnim)
{
    REQUIRE_DISPLAY();
    writePng("anims/boss/img/w0.png", 16, 8);
    writePng("anims/boss/img/w1.png", 16, 8);
    write("anims/boss/infoAnim", animationText("boss", 2, 2, 3));

    ASSERT_TRUE(data().loadAnimation(at("anims/boss"), 0, "Boss"));

    Animation* boss = data().getAnimation("boss", "Boss");
    ASSERT_NE(nullptr, boss);
    EXPECT_EQ(boss, data().getAnimationsOfGroup("Boss")["boss"]);
    EXPECT_EQ(2, boss->getFrameCount());
    EXPECT_EQ(3, boss->getLoops());
    EXPECT_EQ(80, boss->getFrameDuration(1));
    // The file spells the path with a forward slash; the frame keeps it with a backslash.
    EXPECT_EQ("img\\w0.png", boss->getFrameImagePath(0));
    EXPECT_EQ(16, boss->getFrameWidth(0));
    EXPECT_EQ(8, boss->getFrameHeight(1));
    EXPECT_EQ(sf::IntRect(0, 0, 16, 8), boss->getFrame(0)->getTextureRect());

    // The frame image is in the data manager under its full path.
    EXPECT_EQ(boss->getFrameImage(0).get(), data().getImage(at("anims/boss/img/w0.png")).get());
}

TEST_F(AnimationFiles, SameFramePathInTwoFoldersGivesTwoImages)
{
    REQUIRE_DISPLAY();
    // Both files name img/w0.png, so the differing widths, 16 and 4, show whether one folder got
    // the other's image.
    writePng("anims/a/img/w0.png", 16, 8);
    writePng("anims/b/img/w0.png", 4, 4);
    write("anims/a/infoAnim", animationText("a", 1, 1));
    write("anims/b/infoAnim", animationText("b", 1, 1));

    ASSERT_TRUE(data().loadAnimation(at("anims/a"), 0, "General"));
    ASSERT_TRUE(data().loadAnimation(at("anims/b"), 0, "General"));

    EXPECT_EQ(16, data().getAnimation("a")->getFrameWidth(0));
    EXPECT_EQ(4, data().getAnimation("b")->getFrameWidth(0));
    EXPECT_NE(data().getAnimation("a")->getFrameImage(0).get(), data().getAnimation("b")->getFrameImage(0).get());
}

TEST_F(AnimationFiles, SharedFrameImageGoesWithItsLastFrame)
{
    REQUIRE_DISPLAY();
    const std::string imageName = at("anims/hero/img/w0.png");
    writePng("anims/hero/img/w0.png", 8, 8);
    // Two animations of one folder, and a frame shown twice in one of them.
    write("anims/hero/walk.anim", "Animation walk\n{\nFrame 2\n{\nimg/w0.png -1 -1 -1 80\n./img/w0.png -1 -1 -1 80\n}\n}\n");
    write("anims/hero/run.anim", "Animation run\n{\nFrame 1\n{\nimg\\w0.png -1 -1 -1 50\n}\n}\n");
    ASSERT_TRUE(data().loadAnimation(at("anims/hero/walk.anim"), 0, "Hero"));
    ASSERT_TRUE(data().loadAnimation(at("anims/hero/run.anim"), 0, "Hero"));
    ASSERT_EQ(data().getAnimation("walk")->getFrameImage(0).get(), data().getAnimation("run")->getFrameImage(0).get());
    // The spellings img/w0.png, ./img/w0.png and img\w0.png lead to one key, so the three frames
    // share a single image.
    EXPECT_EQ(1u, data().getImages().size());

    // What a sprite keeps of the frame it shows.
    const DataManager::ImageHandle shown = data().getAnimation("walk")->getFrameImage(1);

    // This gives up two of the image's three uses; the frame of run still needs it, so the data
    // manager has to keep it.
    data().unloadAnimation("walk");
    EXPECT_EQ(nullptr, data().getAnimation("walk"));
    ASSERT_NE(nullptr, data().getImage(imageName).get());
    EXPECT_EQ(8, data().getAnimation("run")->getFrameWidth(0));

    // With its last frame gone the image leaves the data manager, even though shown still refers
    // to it: a handle held outside the animations doesn't keep it registered.
    data().unloadAnimation("run");
    EXPECT_EQ(nullptr, data().getImage(imageName).get());
    EXPECT_TRUE(data().getImages().empty());
    // The sprite's handle still holds a live texture.
    EXPECT_EQ(8u, shown.getImage()->getSize().x);
}

TEST_F(AnimationFiles, UnloadingByPathRemovesTheAnimationItsFileDeclares)
{
    REQUIRE_DISPLAY();
    writePng("anims/boss/img/w0.png", 4, 4);
    write("anims/boss/infoAnim", animationText("boss", 1, 1));
    ASSERT_TRUE(data().loadAnimation(at("anims/boss"), 0, "Boss"));

    data().unloadAnimation(at("anims/boss"));
    EXPECT_EQ(nullptr, data().getAnimation("boss"));
    EXPECT_TRUE(data().getImages().empty());
}

TEST_F(AnimationFiles, CopyShowsTheSameImagesWholeAndWritesAnInlineBlock)
{
    REQUIRE_DISPLAY();
    writePng("anims/boss/img/w0.png", 12, 6);
    const std::string path = write("anims/boss/infoAnim", animationText("boss", 1, 1));
    Animation original(path);
    // The rectangle is narrowed before cloning so that the copy's full 12 by 6 shows that the
    // setting isn't carried over.
    original.getFrame(0)->setTextureRect(sf::IntRect(1, 1, 2, 2));

    Animation* copy = original.clone();
    EXPECT_EQ(original.getFrameImage(0).get(), copy->getFrameImage(0).get());
    EXPECT_EQ(sf::IntRect(0, 0, 12, 6), copy->getFrame(0)->getTextureRect());

    std::ostringstream fromFile, inline_;
    // An animation built from a file writes only a reference to that file. Its clone has no such
    // link and writes the whole block, with the frame path still relative as in the file.
    original.writeBody(fromFile);
    copy->writeBody(inline_);
    EXPECT_EQ("AnimationFromFile " + path + "\n", fromFile.str());
    EXPECT_EQ("Animation boss\n{\nisSpriteSheet 0\nloops -1\nFrame 1\n{\nimg\\w0.png -1 -1 -1 80\n}\n}\n", inline_.str());
    delete copy;
}

TEST_F(AnimationFiles, SavedAnimationReadsBack)
{
    REQUIRE_DISPLAY();
    writePng("out/img/w0.png", 4, 4);
    writePng("out/img/w1.png", 4, 4);
    Animation saved;
    saved.setName("saved");
    saved.setLoops(2);
    ASSERT_TRUE(saved.appendFrame(at("out/img/w0.png"), 40.f, 255, 0, 255));
    ASSERT_TRUE(saved.appendFrame(at("out/img/w1.png"), 60.f, -1, -1, -1));
    // A frame whose image can't be loaded is refused and isn't added, so the file read back below
    // holds two frames.
    EXPECT_FALSE(saved.appendFrame(at("out/img/missing.png"), 60.f, -1, -1, -1));
    // The folders written and deep don't exist yet; saving has to create them.
    ASSERT_TRUE(saved.saveToFile(at("written/deep/saved.anim")));

    // The file lies in a different folder from the images, so its frame paths have to lead back to
    // out/img from there. Sharing the very same image, checked below, proves that they do.
    Animation read(at("written/deep/saved.anim"));
    EXPECT_EQ("saved", read.getName());
    EXPECT_EQ(2, read.getLoops());
    ASSERT_EQ(2, read.getFrameCount());
    EXPECT_EQ(40, read.getFrameDuration(0));
    EXPECT_EQ(255, read.getFrame(0)->getTransparencyRed());
    EXPECT_EQ(saved.getFrameImage(1).get(), read.getFrameImage(1).get());
    EXPECT_EQ("saved", mivom::readAnimationName(at("written/deep/saved.anim")));
}

TEST_F(AnimationFiles, GridSpriteSheetCutsItsPageIntoCells)
{
    REQUIRE_DISPLAY();
    writePng("sheet/page.png", 256, 128);
    std::string text = "Animation grid\n{\nisSpriteSheet 1\nfileSubRectNumber 4 2\nloops -1\nFrame 6\n{\n";
    // Each frame names the same page; its place in the list decides which cell it shows.
    for (int i = 0; i < 6; ++i)
        text += "page.png -1 -1 -1 50\n";
    write("sheet/infoAnim", text + "}\n}\n");

    Animation grid(at("sheet"));
    ASSERT_EQ(6, grid.getFrameCount());
    // 256 by 128 in 4 columns and 2 rows gives cells of 64 by 64. Frame 5 is in column 5 mod 4 = 1
    // and row 5 / 4 = 1, so its cell starts at 64, 64.
    EXPECT_EQ(sf::IntRect(64, 64, 64, 64), grid.getFrame(5)->getTextureRect());
    const auto* cell = dynamic_cast<mivom::SpriteSheetAnimationFrame*>(grid.getFrame(2));
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(64, cell->getFrameSize().getX());
}

TEST_F(AnimationFiles, ScriptBlockIsReadThroughTheFactory)
{
    REQUIRE_DISPLAY();
    writePng("img/w0.png", 4, 4);
    tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype("Animation", new Animation(), false);
    // A block in a script has no folder: frame paths are relative to the working directory.
    const std::string script = write("scene.txt", "Animation inline\n{\nloops 1\nFrame 1\n{\n" + at("img/w0.png") +
                                                      " -1 -1 -1 25\n}\n}\n");

    tools::Scriptable* object = tools::ScriptFactory::getInstance()->loadScriptFile(script);
    Animation* animation = dynamic_cast<Animation*>(object);
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ("inline", animation->getName());
    EXPECT_TRUE(animation->hasFrames());
    EXPECT_EQ(4, animation->getFrameWidth(0));
    delete object;
}

TEST_F(AnimationWithoutImages, ShortFrameListKeepsTheFramesReadAndSaysSo)
{
    // Three frames declared and two given: loading still succeeds, the count follows the lines
    // that were read, and the gap is only reported.
    write("short/infoAnim", animationText("short", 3, 2));
    testing_support::CaptureReports reports;
    ASSERT_TRUE(data().loadAnimation(at("short"), 0, "General"));

    Animation* animation = data().getAnimation("short");
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ(2, animation->getFrameCount());
    EXPECT_EQ(1, animation->getLastFrameIndex());
    EXPECT_NE(std::string::npos, reports.str().find("short declares 3 frames and holds 2")) << reports.str();
}

TEST_F(AnimationWithoutImages, FrameLineMissingItsValuesDoesNotSwallowTheListEnd)
{
    // The first line lacks its duration and the second has nothing but a path. A reader that went
    // on to the next line for missing values would take the closing brace as one, and the loops
    // line after the list would be lost. Getting 4 back shows that the list ended at its brace.
    write("broken/infoAnim", "Animation broken\n{\nFrame 2\n{\na.png -1 -1 -1\nb.png\n}\nloops 4\n}\n");
    testing_support::CaptureReports reports;
    Animation animation(at("broken"));

    EXPECT_EQ(2, animation.getFrameCount());
    EXPECT_EQ(4, animation.getLoops());
    EXPECT_EQ(-1, animation.getFrame(1)->getTransparencyRed());
    EXPECT_NE(std::string::npos, reports.str().find(" missing pause time for frame 0")) << reports.str();
    EXPECT_NE(std::string::npos, reports.str().find(" missing transparency color ( at least defaulting to -1 -1 -1 ) for frame 1"));
}

TEST_F(AnimationWithoutImages, MissingFileOrFolderIsReportedAndNotRegistered)
{
    // The folder exists but has no infoAnim, which has to fail like the missing file after it.
    write("empty/readme.txt", "nothing here");
    testing_support::CaptureReports reports;
    EXPECT_FALSE(data().loadAnimation(at("empty"), 0, "General"));
    EXPECT_FALSE(data().loadAnimation(at("nowhere.anim"), 0, "General"));
    EXPECT_NE(std::string::npos, reports.str().find("Unable to load animation " + at("empty")));
    EXPECT_TRUE(data().getAnimations().empty());
}

TEST_F(AnimationWithoutImages, FrameLookupsOfAMissingIndex)
{
    Animation animation;
    testing_support::CaptureReports reports;
    EXPECT_EQ(nullptr, animation.getFrame(7));
    // The second lookup checks that a repeated miss is reported again, not just the first time.
    EXPECT_EQ(nullptr, animation.getFrame(7));
    EXPECT_EQ("frame inexistant\nframe inexistant\n", reports.str());
    // The other lookups answer a missing index with zero, an empty handle or an empty string, so
    // callers needn't check the index first.
    EXPECT_EQ(0, animation.getFrameDuration(7));
    EXPECT_EQ(0, animation.getFrameWidth(7));
    EXPECT_EQ(nullptr, animation.getFrameImage(7).get());
    EXPECT_EQ("", animation.getFrameImagePath(7));
}

TEST_F(AnimationWithoutImages, AddingAndRemovingFrames)
{
    Animation animation;
    animation.setDefaultFrameDuration(45.f);
    AnimationFrame* first = new AnimationFrame();
    AnimationFrame* rejected = new AnimationFrame();
    EXPECT_TRUE(animation.addFrame(3, first));
    EXPECT_TRUE(animation.addFrame(5, new AnimationFrame()));
    // Index 3 is taken, so the frame is refused and still belongs to the test, which deletes it
    // below. It has nevertheless been given the default duration of 45.
    EXPECT_FALSE(animation.addFrame(3, rejected));
    EXPECT_EQ(45.f, rejected->getDuration());
    EXPECT_EQ(first, animation.getFrame(3));
    EXPECT_EQ(3, animation.getFirstFrameIndex());
    EXPECT_EQ(2, animation.getFrameCount());
    delete rejected;

    EXPECT_TRUE(animation.removeFrame(first));
    EXPECT_FALSE(animation.removeFrame(3));
    EXPECT_TRUE(animation.hasFrames());
    EXPECT_TRUE(animation.removeFrame(5));
    EXPECT_FALSE(animation.hasFrames());
    // The first index stays at 3 after the last frame is gone, so it doesn't tell whether there
    // are frames; hasFrames does.
    EXPECT_EQ(3, animation.getFirstFrameIndex());
}

TEST_F(AnimationWithoutImages, EveryIndexFindsItsOwnFrameThroughAddsRemovalsAndCopies)
{
    // Dense, holed, negative, sparse and extreme index sets: each index keeps its frame,
    // told apart by its duration (10 ms per place in the set), and no other index finds one.
    const std::vector<std::vector<int>> indexSets = {
        {0, 1, 2, 3, 4, 5}, {0, 1, 3}, {-2, -1, 0}, {0, 1000, 5000000},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (const std::vector<int>& indexes : indexSets)
    {
        Animation animation;
        for (std::size_t k = 0; k < indexes.size(); ++k)
        {
            AnimationFrame* frame = new AnimationFrame();
            // Counting from k + 1 keeps 0 free to mean that no frame was found.
            frame->setDuration(10.f * static_cast<float>(k + 1));
            ASSERT_TRUE(animation.addFrame(indexes[k], frame));
        }
        // Checks each index of the set and its two neighbours. In {0, 1, 3} the durations are 10,
        // 20 and 30; once index 1 is removed, 0 and 3 must still give 10 and 30, and 1 must give
        // 0.
        const auto expectFrames = [&](const Animation& shown, const std::vector<int>& present, const char* stage) {
            for (std::size_t k = 0; k < indexes.size(); ++k)
            {
                const int index = indexes[k];
                const bool kept = std::find(present.begin(), present.end(), index) != present.end();
                EXPECT_EQ(kept ? 10 * static_cast<int>(k + 1) : 0, shown.getFrameDuration(index))
                    << stage << ", index " << index;
                // Computed as long long, since one below the smallest int or above the largest
                // would overflow int.
                for (const long long beside : {static_cast<long long>(index) - 1, static_cast<long long>(index) + 1})
                {
                    const bool anIndex = beside >= std::numeric_limits<int>::min() && beside <= std::numeric_limits<int>::max();
                    // Neighbours that belong to the set are skipped here, as the outer loop checks
                    // them itself; this includes the removed one.
                    if (anIndex && std::find(indexes.begin(), indexes.end(), static_cast<int>(beside)) == indexes.end())
                    {
                        EXPECT_EQ(0, shown.getFrameDuration(static_cast<int>(beside))) << stage << ", beside " << index;
                    }
                }
            }
        };
        expectFrames(animation, indexes, "added");

        std::vector<int> left(indexes.begin(), indexes.end());
        // Taking out the second entry mirrors the removeFrame call below, so each index set needs
        // at least two entries.
        left.erase(left.begin() + 1);
        ASSERT_TRUE(animation.removeFrame(indexes[1]));
        expectFrames(animation, left, "one removed");

        const Animation copy(animation);
        expectFrames(copy, left, "copied");

        Animation replaced;
        // The replacement has to end up with the same frames while the source keeps its own, which
        // the last two checks confirm.
        replaced.setFrames(animation.getFrames(), false);
        expectFrames(replaced, left, "set from the frames");
        expectFrames(animation, left, "after handing its frames out");
    }
}

TEST(AnimationFrameKey, FramePathsAreKeyedByTheirNormalisedFullPath)
{
    struct Case
    {
        const char* directory;
        const char* path;
        const char* key;
    };
    // A .. removes the folder before it: anims/boss with ../shared/w0.png gives
    // anims/shared/w0.png. Leading .. parts have nothing to remove and stay. A path that starts
    // with a backslash counts as absolute and ignores the directory, and an empty directory adds
    // no slash in front.
    const Case cases[] = {
        {"anims/boss", "img/w0.png", "anims/boss/img/w0.png"},
        {"anims\\boss", "img\\w0.png", "anims/boss/img/w0.png"},
        {"anims/boss/", ".//img/./w0.png", "anims/boss/img/w0.png"},
        {"anims/boss", "../shared/w0.png", "anims/shared/w0.png"},
        {"../../../Data/anims", "../img/w0.png", "../../../Data/img/w0.png"},
        {"", "img/w0.png", "img/w0.png"},
        {"/tmp/x", "y.png", "/tmp/x/y.png"},
        {"anims/boss", "\\abs\\w0.png", "/abs/w0.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, AnimationFrame::makeImageKey(c.directory, c.path)) << c.directory << " + " << c.path;
}

TEST(AnimationFrameLine, WritesAndReadsTheFiveFields)
{
    AnimationFrame frame;
    std::istringstream line("img/w0.png 10 20 30 80.5\n");
    line >> frame;
    EXPECT_EQ("img\\w0.png", frame.getImagePath());
    EXPECT_EQ(20, frame.getTransparencyGreen());
    EXPECT_FLOAT_EQ(80.5f, frame.getDuration());
    std::ostringstream written;
    written << frame;
    EXPECT_EQ("img\\w0.png 10 20 30 80.5\n", written.str());

    // The shape is placed by its centre: 10 - 6 / 2 = 7 and 10 - 4 / 2 = 8 give the left and top
    // edges.
    mivop::Rectangle<int> shape(mivop::Vector2<int>(10, 10), mivop::Vector2<int>(6, 4));
    frame.setTextureRectFromShape(shape);
    EXPECT_EQ(sf::IntRect(7, 8, 6, 4), frame.getTextureRect());
}
