#ifndef MIVOM_EVENTOBSERVABLE_H
#define MIVOM_EVENTOBSERVABLE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <SFML/Window/Event.hpp>

namespace mivom
{
    class Event;
    class EventObserver;

    /// Something observers register on, per event number. notify hands an engine event to
    /// the observers registered on this observable for its number, in registration order;
    /// notifyWindowEvent does the same with a window event and onWindowEvent.
    ///
    /// Dispatch works on a snapshot of the observers, so a reaction may add or remove
    /// registrations: a registration added during a dispatch is first reached by the next
    /// one, and one removed (or whose observer was destroyed) is not called any more, even
    /// within the dispatch in progress. A copy of an observable starts with no observers.
    class EventObservable
    {
    public:
        EventObservable() = default;

        /// Registers a first observer for a type, as addObserver does.
        EventObservable(int type, EventObserver* observer);

        /// The copy has no observers.
        EventObservable(const EventObservable&);

        /// Keeps this observable's own observers.
        EventObservable& operator=(const EventObservable&);

        /// Removes every registration.
        virtual ~EventObservable();

        /// Registers the observer for the type; an observer added twice is called twice.
        /// A null observer is ignored.
        void addObserver(int type, EventObserver* observer);

        /// Removes every registration of the observer for the type; an unknown type or
        /// observer changes nothing.
        void removeObserver(int type, EventObserver* observer);

        /// Removes every registration for the type.
        void removeObservers(int type);

        /// Removes every registration.
        void removeAllObservers();

        /// Calls onEvent of each observer registered here for the event's type.
        void notify(Event* event);

        /// Calls onWindowEvent of each observer registered here for the event's kind, under
        /// the engine's window event number (see WindowEventType).
        void notifyWindowEvent(const sf::Event& event);

        /// Number of registrations for the type.
        std::size_t countObservers(int type) const;

        /// True when the type has at least one registration.
        bool hasObservers(int type) const { return countObservers(type) > 0; }

    private:
        friend class EventObserver;

        /// One entry of a type's list; serial numbers grow with each registration, so every
        /// list stays sorted by serial.
        struct Registration
        {
            EventObserver* observer;
            std::uint64_t serial;
        };
        typedef std::vector<Registration> Registrations;

        /// Calls the action on every observer of the type that is still registered when its
        /// turn comes. Returns false when this observable was destroyed by a reaction.
        template <class Call>
        bool dispatch(int type, Call call);

        /// True when the registration is still in the type's list.
        bool isRegistered(int type, std::uint64_t serial) const;

        /// Erases the matching registrations of one list and tells their observers.
        template <class Match>
        void eraseFromType(std::map<int, Registrations>::iterator entry, Match match);

        /// Called by a dying observer: erases all its registrations.
        void forgetObserver(EventObserver* observer);

        /// Lowers the observer's count of registrations here.
        void unlinkObserver(EventObserver* observer, int count);

        std::map<int, Registrations> observers;
        std::uint64_t nextSerial = 0;

        /// Counts removals, so that a dispatch during which nothing was removed skips the
        /// checks of its snapshot.
        std::uint64_t removals = 0;

        /// Set during dispatch: raised by the destructor so that a dispatch whose reaction
        /// deleted this observable stops at once.
        bool* destroyedFlag = nullptr;
    };
}

#endif
