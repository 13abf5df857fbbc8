#ifndef TOOLS_SHAREDCOUNTED_H
#define TOOLS_SHAREDCOUNTED_H

#include "utils/SharedCounter.h"

namespace tools
{
    /// A counted handle: an object pointer and its counter. Copying adds a reference,
    /// destroying or reassigning releases one; the last release deletes the object.
    template <class T>
    class SharedCounted
    {
    public:
        SharedCounted() : pointer(nullptr) {}

        /// Takes ownership of a freshly allocated object (null gives an empty handle).
        explicit SharedCounted(T* object) : pointer(object), counter()
        {
            if (object)
                counter = SharedCounter(object);
        }

        /// Shares the object of a handle to a derived type.
        template <class U>
        SharedCounted(const SharedCounted<U>& other) : pointer(other.pointer), counter(other.counter)
        {
        }

        SharedCounted(const SharedCounted& other) = default;
        SharedCounted& operator=(const SharedCounted& other) = default;
        ~SharedCounted() = default;

        /// The held pointer (null for an empty handle).
        T* get() const { return pointer; }

        T* operator->() const { return pointer; }

        /// Number of handles sharing the object; 0 when empty.
        long getUseCount() const { return counter.getUseCount(); }

    private:
        template <class U>
        friend class SharedCounted;

        T* pointer;
        SharedCounter counter;
    };
}

#endif
