#ifndef TOOLS_SCOPEDLOCK_H
#define TOOLS_SCOPEDLOCK_H

#include "utils/Mutex.h"

namespace tools
{
    /// Holds a mutex for the extent of a scope, also when the scope is left by an exception.
    class ScopedLock
    {
    public:
        explicit ScopedLock(Mutex* mutex) : mutex(mutex) { mutex->lock(); }
        explicit ScopedLock(Mutex& mutex) : ScopedLock(&mutex) {}
        ~ScopedLock() { mutex->unlock(); }

        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;

    private:
        Mutex* mutex;
    };
}

#endif
