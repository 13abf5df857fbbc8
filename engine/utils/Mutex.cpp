/*
 * Forwards each operation to an implementation object that the constructor allocates and the
 * destructor deletes; release and unlock make the same call.
 */
#include "utils/Mutex.h"

#include "utils/StdMutex_impl.h"

namespace tools
{
    Mutex::Mutex() : impl(new StdMutex_impl) {}

    Mutex::~Mutex()
    {
        delete impl;
    }

    void Mutex::lock()
    {
        impl->lock();
    }

    void Mutex::unlock()
    {
        impl->unlock();
    }

    bool Mutex::tryLock()
    {
        return impl->tryLock();
    }

    void Mutex::release()
    {
        impl->unlock();
    }
}
