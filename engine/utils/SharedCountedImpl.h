#ifndef TOOLS_SHAREDCOUNTEDIMPL_H
#define TOOLS_SHAREDCOUNTEDIMPL_H

#include "utils/SharedCountedBase.h"

namespace tools
{
    /// The control block that owns an object of type T.
    template <class T>
    class SharedCountedImpl : public SharedCountedBase
    {
    public:
        explicit SharedCountedImpl(T* object) : object(object) {}

        void dispose() override { delete object; }

    private:
        T* object;
    };
}

#endif
