#include "Core/EventObserver.h"

#include "Core/EventObservable.h"

namespace mivom
{
    EventObserver::EventObserver(const EventObserver&) {}

    EventObserver& EventObserver::operator=(const EventObserver&)
    {
        return *this;
    }

    EventObserver::~EventObserver()
    {
        // Each observable drops its entries and tells this observer, which empties the table.
        while (!subscriptions.empty())
            subscriptions.begin()->first->forgetObserver(this);
    }
}
