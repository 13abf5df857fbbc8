#ifndef MIVOM_EVENTMANAGER_H
#define MIVOM_EVENTMANAGER_H

#include <cstddef>
#include <list>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include "Core/EventObservable.h"

namespace mivom
{
    /// Collects the window's events of a frame and hands each to the observers registered
    /// for its kind (under the numbers of WindowEventType). Being an observable itself, it is
    /// also the engine's global channel for engine events.
    ///
    /// The frame's events are kept until clearEvents, at the end of the frame; each one is
    /// dispatched once, however many times pollEvents runs in the frame.
    class EventManager : public EventObservable
    {
    public:
        /// The singleton, created on first use.
        static EventManager* getInstance();

        /// The singleton when it exists, else null; for code that must not make one.
        static EventManager* getExistingInstance() { return instance; }

        /// Deletes the singleton; nothing when there is none.
        static void kill();

        EventManager() = default;
        ~EventManager() override = default;

        /// Takes the pending events of the SFML manager's window (nothing without a window)
        /// and dispatches every event of the frame not dispatched yet, oldest first.
        void pollEvents();

        /// The same with the pending events of the given window.
        void pollEvents(sf::Window& window);

        /// Appends an event to the frame's list as if the window had sent it; the next
        /// pollEvents dispatches it (also when that poll comes after the end of the frame).
        /// Kinds the engine does not number are dropped.
        void addEvent(const sf::Event& event);

        /// Empties the frame's list of the events handed out (end of the frame).
        void clearEvents();

        /// The window events of the current frame, oldest first.
        const std::list<sf::Event>& getEvents() const { return events; }

    private:
        EventManager(const EventManager&) = delete;
        EventManager& operator=(const EventManager&) = delete;

        /// Dispatches the events of the list that were not dispatched yet.
        void dispatchNewEvents();

        std::list<sf::Event> events;

        /// How many events at the front of the list have been dispatched.
        std::size_t dispatchedCount = 0;

        static EventManager* instance;
    };
}

#endif
