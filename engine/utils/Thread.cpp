/*
 * Forwards starting and waiting to a platform object made by the constructor, and guards the
 * running flag with a mutex.
 */
#include "utils/Thread.h"

#include "utils/StdThread_impl.h"

namespace tools
{
    Thread::Thread() : impl(new StdThread_impl), running(false) {}

    Thread::~Thread()
    {
        delete impl;
    }

    void Thread::start(void* argument)
    {
        impl->start(argument);
    }

    void Thread::setHandler(BaseHandler* handler)
    {
        // The previous handler is deleted here, so it must not be running or be the one passed in.
        delete impl->handler;
        impl->handler = handler;
    }

    void Thread::wait()
    {
        impl->wait();
    }

    bool Thread::isRunning()
    {
        mutex.lock();
        const bool value = running;
        mutex.unlock();
        return value;
    }

    void Thread::setRunning(bool value)
    {
        mutex.lock();
        running = value;
        mutex.unlock();
    }
}
