#ifndef TOOLS_THREAD_H
#define TOOLS_THREAD_H

#include "utils/Mutex.h"

namespace tools
{
    class BaseHandler;
    class Thread_impl;

    /// Runs a handler on a new system thread; the base of the engine's workers.
    /// A thread that was started is joined before the object is destroyed.
    class Thread
    {
    public:
        Thread();
        virtual ~Thread();

        /// Starts the system thread, which calls the handler with the argument.
        virtual void start(void* argument);

        /// Gives the handler to the thread, which owns it from then on.
        void setHandler(BaseHandler* handler);

        /// Blocks until the thread has ended.
        void wait();

        /// The running flag, read under the thread's own mutex.
        bool isRunning();

        /// Writes the running flag under the thread's own mutex.
        void setRunning(bool running);

    private:
        Thread(const Thread&) = delete;
        Thread& operator=(const Thread&) = delete;

        Thread_impl* impl;
        Mutex mutex;
        bool running;
    };
}

#endif
