#include "game/GameVideo.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "Core/EventManager.h"
#include "Core/Keyboard.h"
#include "game/GameFlow.h"
#include "game/GameMenu.h"
#include "game/GameSeams.h"
#include "game/GameWrapper.h"
#include "platform/Clock.h"
#include "platform/video/Video.h"
#include "utils/Logger.h"

namespace
{
    const char* const videoFiles[gameVideoCount] = {
        "../../../Data/Menu/logoBelkora.ogv",
        "../../../Data/Menu/intro.ogv",
        "../../../Data/Menu/Loading.ogv",
        "../../../Data/Menu/gameover.ogv",
        "../../../Data/Menu/Victoire_Lumivane.ogv",
        "../../../Data/Menu/D_faite_Lumivane.ogv",
    };

    /// Loop turns that show nothing after an open, so that the first frame shown is decoded.
    const unsigned char framesHiddenAfterOpen = 5;

    /// The pace of a clip that reports no length.
    const float defaultFrameTime = 1.f / 25.f;

    /// What the video clock reads at its first reading.
    const float videoClockStart = 10.f;

    platform::Video* player = nullptr;
    unsigned char skippable = 0;
    /// Open flag i: the clip of video i is the player's current clip.
    unsigned char openFlags[gameVideoCount] = {};
    unsigned char currentVideo = 0;
    unsigned char framesToHide = 0;
    float secondsPerFrame = 0.f;

    /// The thread that opens the videos (the main one); a video played on another thread
    /// leaves the main thread's window context and frame clock alone.
    std::atomic<std::thread::id> openingThread;

    void sleepSeconds(float seconds)
    {
        if (seconds > 0.f)
            std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
    }

    /// The time of the video loops (a test build may run them in a time of its own).
    GameFramePacer::Clock loopClock = gameVideoClockSeconds;
    void (*loopSleep)(float seconds) = sleepSeconds;

    void startPacer(GameFramePacer& pacer)
    {
        pacer.clock = loopClock;
        pacer.start(secondsPerFrame);
    }

    /// Ends the program for a video it cannot play. A level loader may be running: the
    /// program ends once it has returned, and at once then, so that no destructor runs
    /// beside a thread the audio library still streams from.
    [[noreturn]] void endForUnplayableVideo(const char* file, const std::string& reason)
    {
        tools::Logger::report(stderr, "Unable to play the video %s: %s\n", file, reason.c_str());
        gameWaitForLoader();
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(1);
    }

    /// The whole window, whatever the clip's shape.
    void stretchOverWindow(platform::Video& video)
    {
        const mivop::Vector2<int> window = gameGetWindowSize();
        const float width = static_cast<float>(video.getWidth());
        const float height = static_cast<float>(video.getHeight());
        video.setOrigin(width / 2.f, height / 2.f);
        video.setPosition(static_cast<float>(window.getX()) / 2.f, static_cast<float>(window.getY()) / 2.f);
        video.setScale(static_cast<float>(window.getX()) / width, static_cast<float>(window.getY()) / height);
    }

    /// A turn's picture: nothing while frames are hidden, else the video on the window.
    void showFrame(sf::RenderWindow* window)
    {
        if (framesToHide > 0)
        {
            --framesToHide;
            return;
        }
        if (!window)
            return;
        window->draw(*player);
        window->display();
    }

    void showBlack(sf::RenderWindow* window)
    {
        if (!window)
            return;
        window->clear(sf::Color::Black);
        window->display();
    }

    /// The clip's sound plays on its own thread and would go on after the loop: rewinding
    /// the clip stops it.
    void silence(platform::Video& video)
    {
        video.restart();
    }

    bool isSkipKeyPressed()
    {
        return gameGetKeyState(sf::Keyboard::Escape) == mivom::KeyPressed ||
               gameGetKeyState(sf::Keyboard::Space) == mivom::KeyPressed;
    }

    /// Hands the window's close and resize requests on to the engine's next frame; input made
    /// while the game cannot answer it is dropped.
    void keepWindowRequests(sf::RenderWindow& window)
    {
        sf::Event event;
        while (window.pollEvent(event))
        {
            if (event.type == sf::Event::Closed || event.type == sf::Event::Resized)
                mivom::EventManager::getInstance()->addEvent(event);
        }
    }
}

const char* gameVideoFile(GameVideo video)
{
    return videoFiles[video % gameVideoCount];
}

void gameCreateVideoPlayer()
{
    if (!player)
        player = new platform::Video();
}

void gameDeleteVideoPlayer()
{
    delete player;
    player = nullptr;
    // No clip is open any more: opening a video loads it anew.
    for (unsigned char& open : openFlags)
        open = 0;
}

platform::Video* gameGetVideoPlayer()
{
    return player;
}

void gameOpenVideo(unsigned char index)
{
    gameCreateVideoPlayer();
    openingThread = std::this_thread::get_id();
    const int video = index % gameVideoCount;
    if (openFlags[video])
    {
        player->restart();
        return;
    }
    gameCloseVideo();
    if (!player->loadFromFile(videoFiles[video]))
        endForUnplayableVideo(videoFiles[video], player->getError());
    stretchOverWindow(*player);
    const unsigned frames = player->getFrameCount();
    secondsPerFrame = frames > 0 ? player->getDuration() / static_cast<float>(frames) : 0.f;
    framesToHide = framesHiddenAfterOpen;
    openFlags[video] = 1;
}

void gameOpenLogoVideo()
{
    gameOpenVideo(GameVideoLogo);
}

void gameOpenIntroVideo()
{
    gameOpenVideo(GameVideoIntro);
}

void gameCloseVideo()
{
    if (!player || !player->hasClip())
        return;
    for (int video = 0; video < gameVideoCount; ++video)
    {
        if (player->getName() == videoFiles[video])
        {
            player->stop();
            openFlags[video] = 0;
            return;
        }
    }
}

void gameSetCurrentVideo(int index)
{
    currentVideo = static_cast<unsigned char>(index == gameVideoCount ? 0 : index);
}

void gameSetVideoSkippable(unsigned char skip)
{
    skippable = skip;
}

bool gamePlayVideo()
{
    gameCreateVideoPlayer();
    if (!player->hasClip())
        return false;
    sf::RenderWindow* window = gameGetWindow();
    GameFramePacer pacer;
    startPacer(pacer);
    if (window)
        window->setActive(false);
    while (!player->isDone())
    {
        loopSleep(pacer.tick());
        mivom::EventManager::getInstance()->pollEvents();
        if (skippable && isSkipKeyPressed())
            break;
        player->update(pacer.getLastStep());
        showFrame(window);
    }
    silence(*player);
    showBlack(window);
    const bool onOpeningThread = std::this_thread::get_id() == openingThread.load();
    // Played beside the main thread, the window's context goes back to it.
    if (window)
        window->setActive(onOpeningThread);
    if (onOpeningThread)
        gameRestartFrameClock();
    return true;
}

void gamePlayLoadingVideo()
{
    gameCreateVideoPlayer();
    skippable = 0;
    gameOpenVideo(GameVideoLoading);
    gameSetCurrentVideo(GameVideoLoading);
    framesToHide = framesHiddenAfterOpen;
    sf::RenderWindow* window = gameGetWindow();
    GameFramePacer pacer;
    startPacer(pacer);
    while (gameIsLoading())
    {
        loopSleep(pacer.tick());
        if (window)
            keepWindowRequests(*window);
        if (player->isDone())
            player->restart();
        player->update(pacer.getLastStep());
        showFrame(window);
    }
    silence(*player);
    showBlack(window);
    gameStopMenuMusic();
}

float gameVideoClockSeconds()
{
    const platform::Clock& clock = platform::systemClock();
    static const std::int64_t origin = clock.ticks();
    const double seconds = static_cast<double>(clock.ticks() - origin) / static_cast<double>(clock.frequency());
    return videoClockStart + static_cast<float>(seconds);
}

void GameFramePacer::start(float seconds)
{
    frameTime = std::fabs(seconds);
    if (!(frameTime > 0.f) || !std::isfinite(frameTime))
        frameTime = defaultFrameTime;
    lastClock = clock();
    lastStep = 0.f;
}

float GameFramePacer::tick()
{
    const double now = clock();
    double due = lastClock + frameTime;
    lastStep = frameTime;
    // More than a frame late (a stall): the schedule starts again from now rather than
    // rushing through the frames it missed, and the step covers the whole stall.
    if (now - due > frameTime)
    {
        due = now;
        lastStep = static_cast<float>(now - lastClock);
    }
    lastClock = due;
    return due > now ? static_cast<float>(due - now) : 0.f;
}

#ifdef MIVO_TEST_SEAMS
void gameSeamsSetVideoTime(GameFramePacer::Clock clock, void (*sleep)(float seconds))
{
    loopClock = clock ? clock : gameVideoClockSeconds;
    loopSleep = sleep ? sleep : sleepSeconds;
}
#endif
