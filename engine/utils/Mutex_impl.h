#ifndef TOOLS_MUTEX_IMPL_H
#define TOOLS_MUTEX_IMPL_H

namespace tools
{
    /// What the platform provides behind a tools::Mutex.
    class Mutex_impl
    {
    public:
        virtual ~Mutex_impl() = default;
        virtual void lock() = 0;
        virtual void unlock() = 0;
        virtual bool tryLock() = 0;
    };
}

#endif
