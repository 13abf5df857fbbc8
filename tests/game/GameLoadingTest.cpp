#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <SFML/Graphics/RenderWindow.hpp>

#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "game/GameFlow.h"
#include "game/GameVideo.h"
#include "support/Display.h"
#include "support/X11Window.h"

// A level loads behind the loading loop: the window keeps answering, and what it was asked
// meanwhile reaches the engine once the load is over.

namespace
{
    unsigned long windowHandle = 0;

    void slowLoaderThatClosesTheWindow()
    {
        testing_support::x11RequestClose(windowHandle);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
}

TEST(GameLoadingTest, CloseRequestDuringTheLoadIsKeptForTheNextFrame)
{
    REQUIRE_DISPLAY();
    mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
    sfml->setVideoMode(320, 180, false, 32);
    sfml->createWindow();
    windowHandle = static_cast<unsigned long>(sfml->getWindow()->getSystemHandle());

    gameRunLoader(slowLoaderThatClosesTheWindow);
    EXPECT_EQ(0, gameIsLoading());

    bool closeKept = false;
    for (const sf::Event& event : mivom::EventManager::getInstance()->getEvents())
        closeKept = closeKept || event.type == sf::Event::Closed;
    EXPECT_TRUE(closeKept);

    mivom::EventManager::kill();
    mivom::GUIManager::kill();
    mivom::SFMLManager::kill();
}
