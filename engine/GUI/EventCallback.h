#ifndef MIVOM_EVENTCALLBACK_H
#define MIVOM_EVENTCALLBACK_H

namespace mivom
{
    class Event;

    /// Something an event dispatcher calls with the engine events of one type.
    class EventCallback
    {
    public:
        virtual ~EventCallback() = default;

        /// Called with the event being dispatched; the event lives for the call only.
        virtual void call(Event* event) = 0;
    };
}

#endif
