#ifndef MIVOM_EVENTDISPATCHER_H
#define MIVOM_EVENTDISPATCHER_H

#include <cstddef>
#include <functional>
#include <map>

#include "Core/EventObserver.h"
#include "GUI/EventCallback.h"

namespace mivom
{
    /// A table of callbacks by engine event type: dispatch calls every callback registered
    /// under the event's type, in registration order. As an observer it dispatches every
    /// engine event it receives.
    ///
    /// A callback added while a dispatch runs is first called by the next dispatch. A
    /// callback must not delete the dispatcher that calls it.
    class EventDispatcher : public EventObserver
    {
    public:
        EventDispatcher() = default;

        /// Deletes every callback.
        ~EventDispatcher() override;

        EventDispatcher(const EventDispatcher&) = delete;
        EventDispatcher& operator=(const EventDispatcher&) = delete;

        /// Dispatches the event.
        void onEvent(Event* event) override;

        /// Calls the callbacks of the event's type; nothing for a null event.
        void dispatch(Event* event);

        /// Adds a callback for the type and owns it; a null callback is ignored.
        void addCallback(int type, EventCallback* callback);

        /// Adds a function as a callback for the type.
        void addCallback(int type, const std::function<void(Event*)>& function);

        std::size_t countCallbacks(int type) const { return callbacks.count(type); }

    private:
        std::multimap<int, EventCallback*> callbacks;
    };
}

#endif
