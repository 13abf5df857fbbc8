#ifndef TOOLS_SHAREDCOUNTEDREF_H
#define TOOLS_SHAREDCOUNTEDREF_H

#include "utils/SharedCounted.h"

namespace tools
{
    /// A counted handle; a layer without data of its own.
    template <class T>
    class SharedCountedRef : public SharedCounted<T>
    {
    public:
        using SharedCounted<T>::SharedCounted;
        SharedCountedRef() = default;
        SharedCountedRef(const SharedCounted<T>& other) : SharedCounted<T>(other) {}
    };
}

#endif
