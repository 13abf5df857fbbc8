#include "game/GameFlow.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "Core/InputManager.h"
#include "Core/Keyboard.h"
#include "Core/SFMLManager.h"
#include "Graphics/Camera.h"
#include "game/GameControls.h"
#include "game/GameMenu.h"
#include "game/GameSeams.h"
#include "game/GameShared.h"
#include "game/GameVideo.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelA.h"
#include "game/levelB/LevelB.h"
#include "game/levelC/LevelC.h"

signed char gameLevelNumber = 0;

namespace
{
    const char* const windowTitle = "Lumivane";
    const char* const iconPath = "../../../Data/Commun/myicon2.png";
    const unsigned iconWidth = 50;
    const unsigned iconHeight = 38;
    const unsigned framerateLimit = 50;

    /// The game's screen: 1600 x 900, which the window keeps the shape of.
    const int screenWidth = 1600;
    const int screenHeight = 900;

    const GameFlowLinks realLinks = {
        gameInitShared,
        gameDeinitShared,
        gameResetPlayers,
        gameInitMenu,
        gameUpdateMenu,
        gameDrawMenu,
        gameDeinitMenu,
        gameDeleteVideoPlayer,
        gamePlayLoadingVideo,
        {{levelALoad, levelAUpdate, levelADeinit}, {levelBLoad, levelBUpdate, levelBDeinit}, {levelCLoad, levelCUpdate, levelCDeinit}},
    };

    GameFlowLinks links = realLinks;

    int currentState = GameStateIntro;
    int pendingState = GameStateNone;

    /// Written by the loader thread, read by the main thread's loading loop.
    std::atomic<unsigned char> loadingFlag(0);

    /// The camera that the shell updates every frame; made on the first frame.
    mivom::Camera* gameCamera = nullptr;

    /// Set when a level loader ran in this frame: the level's first update waits for the next
    /// frame, which starts with fresh input and a restarted clock.
    bool loaderRanThisFrame = false;

    /// The thread of the level loader; joinable from its start until the main thread has
    /// waited for it.
    std::thread loaderThread;

    void run(GameTask task)
    {
        if (task)
            task();
    }

    bool isStateValue(int state)
    {
        return state >= GameStateMenu && state <= GameStateNoop8;
    }

    /// The contract of the level that the state runs, or null.
    const GameLevelContract* levelOfState(int state)
    {
        if (state < GameStateLevelA || state > GameStateLevelC)
            return nullptr;
        return &links.levels[state - GameStateLevelA];
    }

    void enterLevel(int state)
    {
        gameLevelNumber = static_cast<signed char>(state - GameStateLevelA + 1);
        gameRunLoader(levelOfState(state)->load);
    }

    void playVideoTask()
    {
        gamePlayVideo();
    }

    /// The logo video plays on a second thread while the menu is built, then the intro video;
    /// the menu follows.
    void runIntro()
    {
        gameOpenLogoVideo();
        gameSetCurrentVideo(GameVideoLogo);
        gameRunWithThread(links.initMenu, playVideoTask);
        gameCloseVideo();
        gameOpenIntroVideo();
        gameSetCurrentVideo(GameVideoIntro);
        gamePlayVideo();
        gameSetState(GameStateMenu);
    }

    /// The window's icon, from a file that must be at least the icon's size; the icon is its
    /// top-left 50 x 38 pixels. Nothing when the file is missing, unreadable or smaller.
    void setWindowIcon()
    {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(iconPath, ignored))
            return;
        sf::Image file;
        if (!file.loadFromFile(iconPath) || file.getSize().x < iconWidth || file.getSize().y < iconHeight)
            return;
        sf::Image icon;
        icon.create(iconWidth, iconHeight);
        icon.copy(file, 0, 0, sf::IntRect(0, 0, static_cast<int>(iconWidth), static_cast<int>(iconHeight)));
        mivom::SFMLManager::getInstance()->setWindowIcon(icon);
    }

    /// Keeps a window (not full screen) at the screen's 16:9 shape, its height kept, within
    /// the desktop; a window of that shape already is left alone.
    void keepWindowShape()
    {
        mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
        if (!sfml->getWindow() || sfml->isFullscreen())
            return;
        const mivop::Vector2<int> size = gameGetWindowSize();
        int height = size.getY();
        int width = height * screenWidth / screenHeight;
        const int desktopWidth = static_cast<int>(sfml->getDesktopMode().width);
        if (desktopWidth > 0 && width > desktopWidth)
        {
            height = desktopWidth * screenHeight / screenWidth;
            width = height * screenWidth / screenHeight;
        }
        if (width == size.getX() && height == size.getY())
            return;
        sfml->setVideoMode(static_cast<unsigned>(width), static_cast<unsigned>(height), false,
                           sfml->getVideoMode().bitsPerPixel);
    }

    bool isShiftEscapePressed()
    {
        const mivom::Keyboard* keyboard = mivom::InputManager::getInstance()->getKeyboard(0);
        return keyboard && gameGetKeyState(sf::Keyboard::Escape) == mivom::KeyPressed && keyboard->isShiftDown();
    }
}

bool gameInit()
{
    // A console program on Linux has no console window of its own to hide.
    mivom::SFMLManager::getInstance()->setWindowTitle(windowTitle);
    setWindowIcon();
    gameInitControls();
    gameCreateWrapperCameras();
    gameSetState(GameStateMenu);
    gameSetFramerateLimit(framerateLimit);
    gameSeamsInit();
    return true;
}

bool gameUpdate()
{
    gameSeamsFrameStart();
    loaderRanThisFrame = false;
    keepWindowShape();
    if (!gameCamera)
        gameCamera = gameCreateCamera(mivop::Vector2<float>(screenWidth, screenHeight),
                                      mivop::Vector2<float>(screenWidth / 2, screenHeight / 2));
    gameHandleStateRequests();
    if (!loaderRanThisFrame)
        gameUpdateState();
    gameCamera->update();
    gameDrawState();
    return gameSeamsFrameEnd(gameIsRunning());
}

bool gameDeinit()
{
    gameLeaveState();
    // A game that ends otherwise than by quitting (its window closed) frees the menu and the
    // video player too, so that no music or clip is left streaming at exit.
    if (currentState != GameStateQuit)
    {
        run(links.deinitMenu);
        run(links.deleteVideoPlayer);
    }
    run(links.deinitShared);
    gameDeleteObject(gameCamera);
    gameCamera = nullptr;
    gameDeleteWrapperCameras();
    gameSeamsStop();
    return true;
}

int gameGetState()
{
    return currentState;
}

void gameSetState(int state)
{
    if (!isStateValue(state) || state == currentState)
        return;
    gameLeaveState();
    currentState = state;
    gameEnterState();
}

void gameRequestState(int state)
{
    if (isStateValue(state) && state != currentState)
        pendingState = state;
}

int gameGetPendingState()
{
    return pendingState;
}

void gameApplyPendingState()
{
    if (pendingState == GameStateNone)
        return;
    gameLeaveState();
    currentState = pendingState;
    gameEnterState();
    pendingState = GameStateNone;
}

bool gameIsRunning()
{
    return currentState != GameStateQuit;
}

void gameEnterState()
{
    run(links.initShared);
    switch (currentState)
    {
    case GameStateMenu:
        run(links.resetPlayers);
        run(links.initMenu);
        break;
    case GameStateLevelA:
    case GameStateLevelB:
    case GameStateLevelC:
        enterLevel(currentState);
        break;
    case GameStateIntro:
        runIntro();
        break;
    default:
        break;
    }
}

void gameLeaveState()
{
    if (const GameLevelContract* level = levelOfState(currentState))
        run(level->deinit);
    else if (currentState == GameStateQuit)
    {
        run(links.deinitMenu);
        run(links.deleteVideoPlayer);
    }
}

void gameUpdateState()
{
    if (const GameLevelContract* level = levelOfState(currentState))
        run(level->update);
    else if (currentState == GameStateMenu)
        run(links.updateMenu);
}

void gameDrawState()
{
    if (currentState == GameStateMenu)
        run(links.drawMenu);
}

void gameHandleStateRequests()
{
    if (isShiftEscapePressed())
    {
        // Back to the menu at once; a level requested before must not follow one frame later.
        pendingState = GameStateNone;
        gameSetState(GameStateMenu);
        return;
    }
    gameApplyPendingState();
}

void gameRunLoader(GameTask loader)
{
    if (!loader)
        return;
    // Raised before the thread starts, so that the loading loop cannot miss a loader that
    // has not begun yet.
    loadingFlag = 1;
    loaderThread = std::thread([loader] {
        loadingFlag = 1;
        loader();
        loadingFlag = 0;
    });
    run(links.playLoadingVideo);
    gameWaitForLoader();
    gameRestartFrameClock();
    loaderRanThisFrame = true;
}

void gameWaitForLoader()
{
    if (loaderThread.joinable() && loaderThread.get_id() != std::this_thread::get_id())
        loaderThread.join();
}

void gameRunWithThread(GameTask mainFn, GameTask threadFn)
{
    gameRunWithThreadThen(mainFn, threadFn, nullptr);
}

void gameRunWithThreadThen(GameTask mainFn, GameTask threadFn, GameTask thenFn)
{
    sf::RenderWindow* window = gameGetWindow();
    if (window)
        window->setActive(false);
    std::thread second([threadFn] {
        run(threadFn);
        loadingFlag = 2;
    });
    run(mainFn);
    second.join();
    run(thenFn);
    if (window)
        window->setActive(true);
}

unsigned char gameIsLoading()
{
    return loadingFlag;
}

#ifdef MIVO_TEST_SEAMS
GameFlowLinks& gameSeamsFlowLinks()
{
    return links;
}

void gameSeamsResetFlow()
{
    links = realLinks;
    currentState = GameStateIntro;
    pendingState = GameStateNone;
    gameLevelNumber = 0;
    loadingFlag = 0;
    loaderRanThisFrame = false;
}
#endif
