#include <gtest/gtest.h>

#ifdef MIVO_TEST_SEAMS

#include <filesystem>
#include <string>
#include <vector>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>

#include "Core/InputEvents.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "game/GameAudio.h"
#include "game/GameFlow.h"
#include "game/GameProgress.h"
#include "game/GameSeams.h"
#include "game/GameShared.h"
#include "platform/PadVibration.h"
#include "support/RunDirectory.h"

// The layered music, the volumes as they apply to the running level, and the pads' rumble
// timers over the recording vibration layer. Sound plays through OpenAL's null driver.

namespace
{
    /// Tracks 0..4 and the boss loop, as "v0 v1 v2 v3 v4 | boss".
    std::string volumes()
    {
        std::string text;
        for (int track = 0; track < GameMusicLayerCount; ++track)
            text += std::to_string(static_cast<int>(gameGetMusicLayer(track)->getVolume() + 0.5f)) + " ";
        return text + "| " + std::to_string(static_cast<int>(gameGetBossLoopMusic()->getVolume() + 0.5f));
    }

    void setVolumes(float volume)
    {
        for (int track = 0; track < GameMusicLayerCount; ++track)
            gameGetMusicLayer(track)->setVolume(volume);
        gameGetBossLoopMusic()->setVolume(volume);
    }

    class GameAudioTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(tree.isEntered());
            std::filesystem::create_directories(tree.data("Commun"));
            for (int track = 1; track <= 5; ++track)
                writeTrack("MUSIQUE/MusicProt3Piste" + std::to_string(track) + ".OGG");
            writeTrack("Audio/C_Musique/BossBoucle.OGG");
            gameSeamsResetFlow();
            gameSeamsResetProgress();
            gameResetPlayers();
            gameSetMode(GameModeArcade);
            gameSetPlayerCount(2);
            mivom::SFMLManager::getInstance()->setFrameTime(0.02f);
        }

        void TearDown() override
        {
            gameDeinitAudio();
            gameSeamsResetFlow();
            gameSeamsResetProgress();
            mivom::InputManager::kill();
            mivom::SFMLManager::kill();
            platform::takePadVibrationRequests();
        }

        /// A tenth of a second of silence.
        void writeTrack(const std::string& relative)
        {
            const std::string path = tree.data(relative);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            sf::OutputSoundFile file;
            ASSERT_TRUE(file.openFromFile(path, 22050, 1)) << path;
            const std::vector<sf::Int16> silence(2205, 0);
            file.write(silence.data(), silence.size());
        }

        void setCombos(float combo1, float combo2)
        {
            gameGetPlayerStats(1)->combo = combo1;
            gameGetPlayerStats(2)->combo = combo2;
        }

        testing_support::InGameTree tree;
    };
}

TEST_F(GameAudioTest, LayersFollowTheComboAverage)
{
    struct Case
    {
        const char* name;
        float combo1, combo2;
        float musicVolume;
        const char* volumes;
    };
    const Case cases[] = {
        {"x1.0: one layer", 10.f, 10.f, 1.f, "100 0 0 0 0 | 100"},
        {"x3.5: three layers, the boss loop at the music volume", 35.f, 35.f, 1.f, "100 100 100 0 0 | 100"},
        {"the mean of both players: x4.0", 60.f, 20.f, 1.f, "100 100 100 100 0 | 100"},
        {"x6.0: all five", 60.f, 60.f, 1.f, "100 100 100 100 100 | 100"},
        {"at half the music volume", 20.f, 20.f, 0.5f, "50 50 0 0 0 | 50"},
    };
    for (const Case& c : cases)
    {
        gameDeinitAudio();
        gameGetProgress().musicVolume = c.musicVolume;
        gameLoadLayeredMusic();
        setCombos(c.combo1, c.combo2);
        gameUpdateMusicByCombo();
        EXPECT_EQ(c.volumes, volumes()) << c.name;
        EXPECT_EQ(gameGetComboAverage() / 10, gameGetMusicLayers()) << c.name;
        EXPECT_TRUE(gameGetMusicLayer(0)->getDuration() > sf::Time::Zero) << "the tracks are opened";
    }

    // Only a change of the number applies again.
    setVolumes(33.f);
    gameUpdateMusicByCombo();
    EXPECT_EQ("33 33 33 33 33 | 33", volumes());
    setCombos(30.f, 30.f);
    gameUpdateMusicByCombo();
    EXPECT_EQ("50 50 50 0 0 | 50", volumes());
}

TEST_F(GameAudioTest, SetMusicLayersKeepsToTheFiveTracks)
{
    struct Case
    {
        int audible, count;
        const char* volumes;
    };
    const Case cases[] = {
        {7, 5, "100 100 100 100 100 | 100"},
        {3, 7, "100 100 100 0 0 | 100"},
        {-1, 5, "0 0 0 0 0 | 100"},
        {1, 2, "100 0 33 33 33 | 100"},
        {4, -3, "33 33 33 33 33 | 100"},
    };
    gameLoadLayeredMusic();
    for (const Case& c : cases)
    {
        setVolumes(33.f);
        gameSetMusicLayers(c.audible, c.count);
        EXPECT_EQ(c.volumes, volumes()) << c.audible << " of " << c.count;
    }
}

TEST_F(GameAudioTest, AVolumeChangeKeepsTheRunningLevelsLayers)
{
    GameFlowLinks& links = gameSeamsFlowLinks();
    links.initShared = [] {};
    links.playLoadingVideo = [] {};
    links.levels[1] = {[] { gameLoadLayeredMusic(); }, [] {}, [] {}};
    gameSetState(GameStateLevelB);
    setCombos(35.f, 35.f);
    gameUpdateMusicByCombo();
    ASSERT_EQ("100 100 100 0 0 | 100", volumes());

    gameSetMusicVolumeSetting(0.5f);
    EXPECT_EQ("50 50 50 0 0 | 50", volumes()) << "the three layers stay audible";
    gameSetMusicVolumeSetting(1.5f);
    EXPECT_EQ(0.5f, gameGetMusicVolumeSetting()) << "1.5 is not stored";
    EXPECT_EQ("50 50 50 0 0 | 50", volumes());
    gameSetMusicVolumeSetting(0.8f, GameSaveLater);
    EXPECT_EQ("80 80 80 0 0 | 80", volumes()) << "a dragged slider applies at once";
    gameSetSoundVolumeSetting(0.1f);
    EXPECT_EQ("80 80 80 0 0 | 80", volumes());
    EXPECT_EQ(0.1f, gameGetSoundVolumeSetting());

    // Outside level B the shell's layers are not the level's music: they are left alone.
    links.deinitMenu = [] {};
    links.initMenu = [] {};
    links.resetPlayers = [] {};
    gameSetState(GameStateMenu);
    gameSetMusicVolumeSetting(0.2f);
    EXPECT_EQ("80 80 80 0 0 | 80", volumes());
    gameApplyVolumeSettings();
    EXPECT_EQ(0.2f, gameGetMusicVolumeSetting());
}

TEST_F(GameAudioTest, RumbleStopsOnceItsTimeIsOver)
{
    mivom::InputManager* input = mivom::InputManager::getInstance();
    mivom::Joystick::PadDriver pads;
    pads.buttonCount = [](unsigned) { return 12u; };
    pads.hasAxis = [](unsigned, int) { return false; };
    pads.axisPosition = [](unsigned, int) { return 0.f; };
    input->setPadDriver(pads);
    input->onWindowEvent(testing_support::padConnectionEvent(sf::Event::JoystickConnected, 0));
    platform::takePadVibrationRequests();

    gameStartRumble(0, 30000, 10000, 0.05f);
    gameStartRumble(1, 500, 600, 0.05f);  // pad 1 is not connected
    gameStartRumble(2, 1, 1, 1.f);        // not a pad that rumbles
    struct Frame
    {
        bool rumbling0;
        float timer0;
        bool rumbling1;
        float timer1;
    };
    const Frame frames[] = {
        {true, 0.03f, true, 0.f},
        {true, 0.01f, true, 0.f},
        {false, 0.f, true, 0.f},
    };
    for (const Frame& frame : frames)
    {
        gameUpdateRumble();
        EXPECT_EQ(frame.rumbling0, gameIsRumbling(0));
        EXPECT_NEAR(frame.timer0, gameGetRumbleTimeLeft(0), 1e-6f);
        EXPECT_EQ(frame.rumbling1, gameIsRumbling(1));
        EXPECT_EQ(frame.timer1, gameGetRumbleTimeLeft(1)) << "a pad that is not there does not count down";
    }
    // Once pad 1 connects, its rumble is over at the next frame.
    input->onWindowEvent(testing_support::padConnectionEvent(sf::Event::JoystickConnected, 1));
    gameUpdateRumble();
    EXPECT_FALSE(gameIsRumbling(1));

    const std::vector<platform::PadVibrationRequest> requests = platform::takePadVibrationRequests();
    ASSERT_EQ(4u, requests.size());
    const unsigned expected[4][3] = {{0, 30000, 10000}, {1, 500, 600}, {0, 0, 0}, {1, 0, 0}};
    for (std::size_t i = 0; i < requests.size(); ++i)
    {
        EXPECT_EQ(expected[i][0], requests[i].pad) << i;
        EXPECT_EQ(expected[i][1], requests[i].vibration.leftMotor) << i;
        EXPECT_EQ(expected[i][2], requests[i].vibration.rightMotor) << i;
    }
}

#endif
