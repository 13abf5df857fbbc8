#ifndef MIVOM_EVENTOBSERVER_H
#define MIVOM_EVENTOBSERVER_H

#include <map>

#include <SFML/Window/Event.hpp>

namespace mivom
{
    class Event;
    class EventObservable;

    /// Receives the two channels of events: engine events sent by the observables it is
    /// registered on, and window events handed out by the event manager.
    ///
    /// An observer knows where it is registered: when it is destroyed it removes itself from
    /// every observable, so no observable is left calling a dead object. A copy of an
    /// observer is registered nowhere.
    class EventObserver
    {
    public:
        EventObserver() = default;

        /// The copy starts registered nowhere.
        EventObserver(const EventObserver&);

        /// Keeps this observer's own registrations.
        EventObserver& operator=(const EventObserver&);

        /// Removes every registration of this observer.
        virtual ~EventObserver();

        /// An engine event from an observable this observer is registered on; nothing by default.
        virtual void onEvent(Event*) {}

        /// A window event of a kind this observer is registered for; nothing by default.
        virtual void onWindowEvent(const sf::Event&) {}

    private:
        friend class EventObservable;

        /// Registrations held on each observable, counted.
        std::map<EventObservable*, int> subscriptions;
    };
}

#endif
