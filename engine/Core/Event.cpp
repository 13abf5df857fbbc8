/*
 * Both constructors just store their arguments; without data the pointer is null.
 */
#include "Core/Event.h"

namespace mivom
{
    Event::Event(EventObservable* sender, int type) : type(type), data(nullptr), sender(sender) {}

    Event::Event(EventObservable* sender, int type, void* data) : type(type), data(data), sender(sender) {}
}
