#include "game/GameVideo.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>

#include "Core/EventManager.h"
#include "game/GameFlow.h"
#include "game/GameWrapper.h"

namespace
{
    /// How long the loading loop waits between two looks at the loader.
    const sf::Time loadingPollInterval = sf::milliseconds(10);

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

    void showBlack(sf::RenderWindow& window)
    {
        window.clear(sf::Color::Black);
        window.display();
    }
}

void gameDeleteVideoPlayer() {}

void gameOpenLogoVideo() {}

void gameOpenIntroVideo() {}

void gameCloseVideo() {}

void gameSetCurrentVideo(int) {}

bool gamePlayVideo()
{
    return false;
}

void gamePlayLoadingVideo()
{
    sf::RenderWindow* window = gameGetWindow();
    while (gameIsLoading())
    {
        if (window)
        {
            keepWindowRequests(*window);
            showBlack(*window);
        }
        sf::sleep(loadingPollInterval);
    }
    if (window)
        showBlack(*window);
}
