/*
 * Keeps a list of registrations per event number and mirrors their count in each observer's
 * subscriptions table, so that either side can be destroyed first. Both notify calls go through
 * dispatch, which walks a copy of the list and looks registrations up again only once something
 * has been removed. Removals go through eraseFromType, which keeps the two tables in step.
 */
#include "Core/EventObservable.h"

#include <algorithm>

#include "Core/Event.h"
#include "Core/EventObserver.h"
#include "Core/WindowEventType.h"

namespace mivom
{
    EventObservable::EventObservable(int type, EventObserver* observer)
    {
        addObserver(type, observer);
    }

    // Copying the lists would leave registrations that the observers' own tables know nothing
    // about.
    EventObservable::EventObservable(const EventObservable&) {}

    EventObservable& EventObservable::operator=(const EventObservable&)
    {
        return *this;
    }

    EventObservable::~EventObservable()
    {
        // The flag lives on the stack of the innermost running dispatch, which reads it right
        // after the reaction returns and then leaves this object alone.
        if (destroyedFlag)
            *destroyedFlag = true;
        removeAllObservers();
    }

    void EventObservable::addObserver(int type, EventObserver* observer)
    {
        if (!observer)
            return;
        // Serials only grow and entries are appended, which gives isRegistered the sorted list its
        // binary search needs.
        observers[type].push_back(Registration{observer, nextSerial++});
        ++observer->subscriptions[this];
    }

    void EventObservable::removeObserver(int type, EventObserver* observer)
    {
        auto entry = observers.find(type);
        if (entry != observers.end())
            eraseFromType(entry, [observer](const Registration& r) { return r.observer == observer; });
    }

    void EventObservable::removeObservers(int type)
    {
        auto entry = observers.find(type);
        if (entry != observers.end())
            eraseFromType(entry, [](const Registration&) { return true; });
    }

    void EventObservable::removeAllObservers()
    {
        // Everything matches, so each call erases the whole map entry and the loop comes to an
        // end.
        while (!observers.empty())
            eraseFromType(observers.begin(), [](const Registration&) { return true; });
    }

    void EventObservable::notify(Event* event)
    {
        if (event)
            dispatch(event->getType(), [event](EventObserver* observer) { observer->onEvent(event); });
    }

    void EventObservable::notifyWindowEvent(const sf::Event& event)
    {
        const int type = toWindowEventType(event.type);
        if (type >= 0)
            dispatch(type, [&event](EventObserver* observer) { observer->onWindowEvent(event); });
    }

    std::size_t EventObservable::countObservers(int type) const
    {
        auto entry = observers.find(type);
        return entry == observers.end() ? 0 : entry->second.size();
    }

    template <class Call>
    bool EventObservable::dispatch(int type, Call call)
    {
        auto entry = observers.find(type);
        if (entry == observers.end())
            return true;

        // A reaction may grow or erase the live list, which would invalidate iterators into it.
        const Registrations snapshot = entry->second;
        const std::uint64_t removalsAtStart = removals;

        // Lets the destructor stop this dispatch; undone however the dispatch ends.
        struct DispatchScope
        {
            EventObservable* observable;
            bool* outerFlag;
            bool destroyed = false;
            ~DispatchScope()
            {
                // When the observable is gone, an enclosing dispatch of it must stop too.
                if (!destroyed)
                    observable->destroyedFlag = outerFlag;
                else if (outerFlag)
                    *outerFlag = true;
            }
        } scope{this, destroyedFlag};
        // A nested dispatch keeps the outer call's flag in outerFlag. If its reaction deletes the
        // observable, the inner call returns false and raises the outer flag, so both loops stop.
        destroyedFlag = &scope.destroyed;

        for (const Registration& registration : snapshot)
        {
            if (removals != removalsAtStart && !isRegistered(type, registration.serial))
                continue;
            call(registration.observer);
            // This test must come before the next turn of the loop, which reads the member
            // removals.
            if (scope.destroyed)
                return false;
        }
        return true;
    }

    bool EventObservable::isRegistered(int type, std::uint64_t serial) const
    {
        auto entry = observers.find(type);
        if (entry == observers.end())
            return false;
        const Registrations& list = entry->second;
        // With serials 3, 5 and 9, a search for 5 stops on 5, while one for 6 stops on 9 and the
        // comparison below rejects it.
        auto found = std::lower_bound(list.begin(), list.end(), serial,
                                      [](const Registration& r, std::uint64_t s) { return r.serial < s; });
        return found != list.end() && found->serial == serial;
    }

    template <class Match>
    void EventObservable::eraseFromType(std::map<int, Registrations>::iterator entry, Match match)
    {
        Registrations& list = entry->second;
        std::map<EventObserver*, int> removed;
        auto kept = std::remove_if(list.begin(), list.end(), [&](const Registration& r) {
            if (!match(r))
                return false;
            // Counted while matching, because remove_if leaves unspecified values behind the kept
            // elements.
            ++removed[r.observer];
            return true;
        });
        if (kept != list.end())
            ++removals;
        list.erase(kept, list.end());
        if (list.empty())
            observers.erase(entry);
        for (const auto& observer : removed)
            unlinkObserver(observer.first, observer.second);
    }

    void EventObservable::forgetObserver(EventObserver* observer)
    {
        for (auto entry = observers.begin(); entry != observers.end();)
        {
            // Taken first, since eraseFromType may erase this map entry; iterators to other
            // entries stay valid.
            auto next = std::next(entry);
            eraseFromType(entry, [observer](const Registration& r) { return r.observer == observer; });
            entry = next;
        }
        // Entries of other observers may remain; this one must not be linked here any more.
        observer->subscriptions.erase(this);
    }

    void EventObservable::unlinkObserver(EventObserver* observer, int count)
    {
        auto link = observer->subscriptions.find(this);
        if (link == observer->subscriptions.end())
            return;
        // The count spans all types: with three registrations here, removing two leaves the link
        // at 1, and it goes with the last one.
        link->second -= count;
        if (link->second <= 0)
            observer->subscriptions.erase(link);
    }
}
