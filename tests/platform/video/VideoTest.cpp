/*
 * Plays generated clips through Video and checks what a caller sees: the texture's pixels, the
 * frame index, the time's end and the state of the sound. Time moves only through update(), so the
 * tests step it by hand and need no real clock. The fixture holds the graphics context, a folder
 * for clip files and two ready specs, one wide with a tone and one small, odd-sized and silent.
 * Pictures are read back from the texture and compared with the colour formula of test_clips. The
 * later tests cover the states without a playing clip: empty, stopped and failed to load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>

#include "platform/video/TestClips.h"
#include "platform/video/Video.h"
#include "support/Display.h"
#include "support/TempDir.h"

using datagen::ChromaFormat;
using platform::Video;

namespace
{
    // As a float this is slightly less than 0.04, so the frame has to change even when the summed
    // steps fall a rounding error short of k / 25.
    const float frameStep = 1.f / 25.f;

    // Sets up graphics and sound for tests that create textures and play audio.
    class VideoTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            REQUIRE_DISPLAY();
            // One context for the whole test keeps the connection to the X server open.
            context = std::make_unique<sf::Context>();
            // Selects OpenAL Soft's silent output, so no sound device is needed. The last
            // argument, 0, keeps a driver that is already chosen in the environment. It must run
            // before the first sound is opened, as the variable is read when the library starts.
            setenv("ALSOFT_DRIVERS", "null", 0);
        }

        /// Writes a clip of known frames to a file of the test's folder and returns its path.
        std::string writeClip(const std::string& name, const datagen::TheoraClipSpec& spec)
        {
            const std::vector<std::uint8_t> bytes = test_clips::encode(spec);
            // Built from a range rather than a C string, so the zero bytes of the clip survive.
            return folder.write(name, std::string(bytes.begin(), bytes.end()));
        }

        /// Whether the video's texture holds frame `frame` of the test clips' colours.
        ::testing::AssertionResult shows(const Video& video, int frame)
        {
            // Copies the pixels back from graphics memory, so the video must have a texture. The
            // expected ramps are scaled to the texture's own size, which is why the size is
            // checked separately.
            const sf::Image pixels = video.getTexture()->copyToImage();
            return test_clips::holdsFrame(pixels.getPixelsPtr(), int(pixels.getSize().x), int(pixels.getSize().y),
                                          frame);
        }

        // Declared first and so destroyed last among the members; videos local to a test are gone
        // before it.
        std::unique_ptr<sf::Context> context;
        testing_support::TempDir folder;
        // One second long: 25 frames at 25 a second, with sound.
        const datagen::TheoraClipSpec wide = test_clips::makeSpec(320, 180, 0, 0, ChromaFormat::Yuv420, 25, true);
        // No sound, and a picture that starts at an odd place inside its coded frame.
        const datagen::TheoraClipSpec odd = test_clips::makeSpec(75, 43, 11, 13, ChromaFormat::Yuv444, 5, false);
    };
}

TEST_F(VideoTest, ShowsTheFrameOfEachTimeUntilTheClipsLength)
{
    const std::string path = writeClip("clips/wide.ogv", wide);
    Video video;
    ASSERT_TRUE(video.loadFromFile(path)) << video.getError();
    EXPECT_EQ(video.getName(), path);
    EXPECT_EQ(video.getWidth(), 320u);
    EXPECT_EQ(video.getHeight(), 180u);
    EXPECT_EQ(video.getFrameCount(), 25u);
    EXPECT_FLOAT_EQ(video.getDuration(), 1.f);
    EXPECT_FLOAT_EQ(video.getFrameRate(), 25.f);
    ASSERT_NE(video.getTexture(), nullptr);
    EXPECT_EQ(video.getTexture()->getSize(), sf::Vector2u(320, 180));
    EXPECT_TRUE(video.getTexture()->isSmooth());
    EXPECT_EQ(video.getTextureRect(), sf::IntRect(0, 0, 320, 180));

    // Loading alone must show the first frame, before any update.
    EXPECT_EQ(video.getFrameIndex(), 0);
    EXPECT_TRUE(shows(video, 0));
    // 24 steps reach frame 24 at 0.96 s, which still has to be shown for its full 0.04 s. The 25th
    // step reaches the length of 1 s and ends the video, with the last frame left standing.
    for (int k = 1; k < 25; ++k)
    {
        video.update(frameStep);
        ASSERT_EQ(video.getFrameIndex(), k);
        EXPECT_TRUE(shows(video, k));
        EXPECT_FALSE(video.isDone());
    }
    video.update(frameStep);
    EXPECT_TRUE(video.isDone());
    EXPECT_EQ(video.getFrameIndex(), 24);
}

TEST_F(VideoTest, StepsMoveTheTimeOnlyForward)
{
    // One call to update() on a freshly loaded video, and the state it must lead to.
    struct Step
    {
        const char* name;
        float seconds;
        int frame;
        bool done;
    };
    // Frames last 0.04 s, so 0.039 stays on frame 0 and 0.2 gives 0.2 * 25 = 5. Negative and
    // undefined steps count as nothing, while anything past the end, even infinity, stops on the
    // last frame, 24.
    const Step steps[] = {
        {"nothing", 0.f, 0, false},
        {"a negative step", -0.5f, 0, false},
        {"an undefined step", std::numeric_limits<float>::quiet_NaN(), 0, false},
        {"just short of a frame", 0.039f, 0, false},
        {"five frames at once", 0.2f, 5, false},
        {"past the end", 10.f, 24, true},
        {"an endless step", std::numeric_limits<float>::infinity(), 24, true},
    };
    const std::vector<std::uint8_t> bytes = test_clips::encode(wide);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Loaded anew for each step, so the times do not add up.
        Video video;
        ASSERT_TRUE(video.loadFromMemory(bytes.data(), bytes.size(), "wide"));
        video.update(step.seconds);
        // Needed beside the picture check: red repeats every five frames, so frame 5 has the same
        // colours as frame 0.
        EXPECT_EQ(video.getFrameIndex(), step.frame);
        EXPECT_TRUE(shows(video, step.frame));
        EXPECT_EQ(video.isDone(), step.done);
    }
}

TEST_F(VideoTest, PictureOfAnOddSizeAtAnOffsetFillsItsTexture)
{
    Video video;
    // Loaded first so that the second load has to replace a texture and rectangle of another size.
    ASSERT_TRUE(video.loadFromFile(writeClip("wide.ogv", wide)));
    const std::vector<std::uint8_t> bytes = test_clips::encode(odd);
    ASSERT_TRUE(video.loadFromMemory(bytes.data(), bytes.size(), "../Data/odd clip.ogv"));
    EXPECT_EQ(video.getName(), "../Data/odd clip.ogv");
    EXPECT_EQ(video.getWidth(), 75u);
    EXPECT_EQ(video.getHeight(), 43u);
    // A clip of another size gets the whole of its own picture, not the old clip's rectangle.
    EXPECT_EQ(video.getTextureRect(), sf::IntRect(0, 0, 75, 43));
    EXPECT_TRUE(shows(video, 0));

    // Drawn stretched to twice its size, as the game fills its window.
    sf::RenderTexture target;
    // Exactly twice 75x43, so a target pixel belongs to the picture's pixel at half its
    // coordinates.
    ASSERT_TRUE(target.create(150, 86));
    target.clear(sf::Color::Black);
    video.setScale(2.f, 2.f);
    target.draw(video);
    // A render texture's content is ready to be read only after display().
    target.display();
    const sf::Image shot = target.getTexture().copyToImage();
    // Two points near opposite corners and one in the middle; (146, 82) falls on picture pixel
    // (73, 41). Smoothing blends neighbours, but the ramps rise by only about 2 across and 4 down
    // per pixel, which stays within the tolerance.
    for (const sf::Vector2u at : {sf::Vector2u(3, 3), sf::Vector2u(75, 43), sf::Vector2u(146, 82)})
    {
        const test_clips::Rgb expected = test_clips::colourAt(0, int(at.x / 2), int(at.y / 2), 75, 43);
        const sf::Color pixel = shot.getPixel(at.x, at.y);
        EXPECT_NEAR(pixel.r, expected.r, test_clips::colourTolerance) << at.x << ", " << at.y;
        EXPECT_NEAR(pixel.g, expected.g, test_clips::colourTolerance) << at.x << ", " << at.y;
        EXPECT_NEAR(pixel.b, expected.b, test_clips::colourTolerance) << at.x << ", " << at.y;
    }
}

TEST_F(VideoTest, RestartRewindsPictureTimeAndSound)
{
    Video video;
    ASSERT_TRUE(video.loadFromFile(writeClip("wide.ogv", wide)));
    ASSERT_TRUE(video.hasSound());
    // Loading does not start the sound; the first update does, and the same holds after a restart.
    EXPECT_EQ(video.getSoundStatus(), sf::SoundSource::Stopped);
    video.update(frameStep);
    EXPECT_EQ(video.getSoundStatus(), sf::SoundSource::Playing);
    // Played to the end, so that the restart has to bring back a finished clip.
    while (!video.isDone())
        video.update(frameStep);

    video.restart();
    EXPECT_FALSE(video.isDone());
    EXPECT_EQ(video.getTime(), 0.f);
    EXPECT_EQ(video.getFrameIndex(), 0);
    EXPECT_TRUE(shows(video, 0));
    EXPECT_EQ(video.getSoundStatus(), sf::SoundSource::Stopped);
    video.update(frameStep);
    EXPECT_EQ(video.getSoundStatus(), sf::SoundSource::Playing);
    // Starts at 1 for the update just made. The loop sees frames 1 to 24, and the 25th update ends
    // the clip, just as on the first run.
    int steps = 1;
    while (!video.isDone())
    {
        EXPECT_TRUE(shows(video, steps));
        video.update(frameStep);
        ++steps;
    }
    EXPECT_EQ(steps, 25);
}

TEST_F(VideoTest, ClipWithoutSoundPlaysSilently)
{
    Video video;
    ASSERT_TRUE(video.loadFromFile(writeClip("odd.ogv", odd)));
    EXPECT_FALSE(video.hasSound());
    video.update(frameStep);
    EXPECT_EQ(video.getSoundStatus(), sf::SoundSource::Stopped);
    // The picture moves on by the given time, with no sound to lead it.
    EXPECT_EQ(video.getFrameIndex(), 1);
}

TEST_F(VideoTest, ClipOfNoFramesIsDoneAtOnce)
{
    Video video;
    ASSERT_TRUE(video.loadFromFile(writeClip("empty.ogv", test_clips::makeSpec(32, 16, 0, 0, ChromaFormat::Yuv420, 0,
                                                                                 false))));
    // With a length of 0 there is nothing to wait for: the video is done without an update, and
    // index -1 says that no frame is shown.
    EXPECT_TRUE(video.isDone());
    EXPECT_EQ(video.getFrameCount(), 0u);
    EXPECT_EQ(video.getDuration(), 0.f);
    EXPECT_EQ(video.getFrameIndex(), -1);
    video.update(frameStep);
    EXPECT_TRUE(video.isDone());
}

TEST_F(VideoTest, StopClosesTheClip)
{
    Video video;
    ASSERT_TRUE(video.loadFromFile(writeClip("wide.ogv", wide)));
    video.update(frameStep);
    video.stop();
    EXPECT_FALSE(video.hasClip());
    EXPECT_FALSE(video.hasSound());
    EXPECT_TRUE(video.isDone());
    EXPECT_EQ(video.getName(), "");
    EXPECT_EQ(video.getWidth(), 0u);
    EXPECT_EQ(video.getFrameCount(), 0u);
    // Both calls must be harmless without a clip, and must not bring the old one back.
    video.update(frameStep);
    video.restart();
    EXPECT_FALSE(video.hasClip());
}

TEST_F(VideoTest, FailedLoadLeavesNoClipAndSaysWhy)
{
    const std::string good = writeClip("wide.ogv", wide);
    const std::string text = folder.write("notes.ogv", "not a video");
    struct Case
    {
        const char* name;
        std::string path;
        const char* reason;
    };
    // A folder is reported like a missing file, while a file that can be read but is no clip gets
    // the reader's own message.
    const Case cases[] = {
        {"a missing file", folder.path() + "missing.ogv", "no such file"},
        {"a folder", folder.path() + "clips", "no such file"},
        {"a file that is not a clip", text, "not an Ogg file"},
    };
    // The table above holds only the path; the folder has to exist before the loop tries to load
    // it.
    std::filesystem::create_directories(folder.path() + "clips");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Video video;
        // A clip is loaded first, so the failed load has something to drop: keeping the old clip
        // would be wrong here.
        ASSERT_TRUE(video.loadFromFile(good));
        EXPECT_FALSE(video.loadFromFile(c.path));
        EXPECT_NE(video.getError().find(c.reason), std::string::npos) << video.getError();
        EXPECT_FALSE(video.hasClip());
        EXPECT_EQ(video.getName(), "");
        EXPECT_TRUE(video.isDone());
        // The same object must be usable after a failure, and a successful load clears the old
        // message.
        ASSERT_TRUE(video.loadFromFile(good));
        EXPECT_EQ(video.getError(), "");
    }
}
