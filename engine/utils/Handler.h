#ifndef TOOLS_HANDLER_H
#define TOOLS_HANDLER_H

#include "utils/BaseHandler.h"

namespace tools
{
    /// An object and one of its member functions; calling the handler calls that
    /// member function on the object with the thread's argument.
    template <class T>
    class Handler : public BaseHandler
    {
    public:
        typedef void (T::*Function)(void* argument);

        Handler(T* object, Function function) : object(object), function(function) {}

        void call(void* argument) override { (object->*function)(argument); }

    private:
        T* object;
        Function function;
    };
}

#endif
