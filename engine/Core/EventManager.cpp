#include "Core/EventManager.h"

#include <iterator>

#include "Core/SFMLManager.h"
#include "Core/WindowEventType.h"

namespace mivom
{
    EventManager* EventManager::instance = nullptr;

    EventManager* EventManager::getInstance()
    {
        if (!instance)
            instance = new EventManager();
        return instance;
    }

    void EventManager::kill()
    {
        delete instance;
        instance = nullptr;
    }

    void EventManager::pollEvents()
    {
        sf::RenderWindow* window = SFMLManager::getInstance()->getWindow();
        if (window)
            pollEvents(*window);
        else
            dispatchNewEvents();
    }

    void EventManager::pollEvents(sf::Window& window)
    {
        sf::Event event;
        while (window.pollEvent(event))
            addEvent(event);
        dispatchNewEvents();
    }

    void EventManager::addEvent(const sf::Event& event)
    {
        if (toWindowEventType(event.type) >= 0)
            events.push_back(event);
    }

    void EventManager::clearEvents()
    {
        // An event added after the frame's last poll is still handed out by the next one.
        events.erase(events.begin(), std::next(events.begin(), static_cast<long>(dispatchedCount)));
        dispatchedCount = 0;
    }

    void EventManager::dispatchNewEvents()
    {
        // A reaction may poll again or clear the list: walk by position and re-check.
        while (dispatchedCount < events.size())
        {
            const sf::Event event = *std::next(events.begin(), static_cast<long>(dispatchedCount));
            ++dispatchedCount;
            notifyWindowEvent(event);
        }
    }
}
