#ifndef TOOLS_STDMUTEX_IMPL_H
#define TOOLS_STDMUTEX_IMPL_H

#include <mutex>

#include "utils/Mutex_impl.h"

namespace tools
{
    /// The engine's lock over the C++ library's mutex: contended lockers sleep in the kernel.
    class StdMutex_impl : public Mutex_impl
    {
    public:
        void lock() override { mutex.lock(); }
        void unlock() override { mutex.unlock(); }
        bool tryLock() override { return mutex.try_lock(); }

    private:
        std::mutex mutex;
    };
}

#endif
