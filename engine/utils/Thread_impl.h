#ifndef TOOLS_THREAD_IMPL_H
#define TOOLS_THREAD_IMPL_H

#include "utils/BaseHandler.h"

namespace tools
{
    /// What the platform provides behind a tools::Thread. It owns the handler it runs.
    class Thread_impl
    {
    public:
        virtual ~Thread_impl()
        {
            delete handler;
            handler = nullptr;
        }

        /// Starts a system thread that calls the handler with the argument.
        virtual void start(void* argument) = 0;

        /// Releases the system's handle of the thread; the thread itself runs on.
        virtual void close() = 0;

        /// Ends the calling thread with the given code.
        virtual void exit(int code) = 0;

        /// Lets another thread run.
        virtual void yield() = 0;

        /// Blocks until the thread has ended; returns at once when none runs.
        virtual void wait() = 0;

        BaseHandler* handler = nullptr;
    };
}

#endif
