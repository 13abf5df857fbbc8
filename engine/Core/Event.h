#ifndef MIVOM_EVENT_H
#define MIVOM_EVENT_H

namespace mivom
{
    class EventObservable;

    /// An engine event: a number (see EngineEventType), an optional pointer to data whose
    /// meaning depends on the number, and the observable that sends it. Senders build events
    /// on their own stack and send them at once; the data is valid only during the call.
    class Event
    {
    public:
        /// An event without data.
        Event(EventObservable* sender, int type);

        /// An event carrying data, which it does not own.
        Event(EventObservable* sender, int type, void* data);

        virtual ~Event() = default;

        int getType() const { return type; }
        void setType(int newType) { type = newType; }

        /// The observable that sends the event; may be null.
        EventObservable* getSender() const { return sender; }

    private:
        int type;

    public:
        /// What the event carries, not owned; null by default.
        void* data;

    private:
        EventObservable* sender;
    };
}

#endif
