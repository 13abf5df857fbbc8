/*
 * Calls the functions registered for an engine event's type. An event received as an observer goes
 * to dispatch, which walks the matching entries of a multimap. Plain functions are wrapped in a
 * FunctionCallback, so both kinds share one table, and the table's entries are deleted with the
 * dispatcher.
 */
#include "GUI/EventDispatcher.h"

#include <iterator>

#include "Core/Event.h"

namespace mivom
{
    namespace
    {
        /// A function held as a callback.
        class FunctionCallback : public EventCallback
        {
        public:
            explicit FunctionCallback(const std::function<void(Event*)>& function) : function(function) {}

            void call(Event* event) override { function(event); }

        private:
            std::function<void(Event*)> function;
        };
    }

    EventDispatcher::~EventDispatcher()
    {
        for (const auto& entry : callbacks)
            delete entry.second;
    }

    void EventDispatcher::onEvent(Event* event)
    {
        dispatch(event);
    }

    void EventDispatcher::dispatch(Event* event)
    {
        if (!event)
            return;
        // Callbacks added meanwhile go after the range: counting it first leaves them out.
        auto range = callbacks.equal_range(event->getType());
        // If the first of two callbacks adds a third, the count stays 2; inserting into a multimap
        // leaves the iterator valid.
        const std::ptrdiff_t count = std::distance(range.first, range.second);
        auto callback = range.first;
        for (std::ptrdiff_t i = 0; i < count; ++i, ++callback)
            callback->second->call(event);
    }

    void EventDispatcher::addCallback(int type, EventCallback* callback)
    {
        if (callback)
            callbacks.emplace(type, callback);
    }

    void EventDispatcher::addCallback(int type, const std::function<void(Event*)>& function)
    {
        // An empty function is refused here, because calling one would throw
        // std::bad_function_call.
        if (function)
            addCallback(type, new FunctionCallback(function));
    }
}
