#ifndef TOOLS_MUTEX_H
#define TOOLS_MUTEX_H

namespace tools
{
    class Mutex_impl;

    /// A non-recursive lock: a thread never locks a mutex it already holds.
    /// A contended lock blocks without consuming the processor.
    class Mutex
    {
    public:
        Mutex();
        virtual ~Mutex();

        virtual void lock();
        virtual void unlock();

        /// Takes the lock when it is free; false (and nothing changed) when it is held.
        virtual bool tryLock();

        /// The same as unlock.
        virtual void release();

    private:
        Mutex(const Mutex&) = delete;
        Mutex& operator=(const Mutex&) = delete;

        Mutex_impl* impl;
    };
}

#endif
