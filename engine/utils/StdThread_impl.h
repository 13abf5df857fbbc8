#ifndef TOOLS_STDTHREAD_IMPL_H
#define TOOLS_STDTHREAD_IMPL_H

#include <thread>

#include "utils/Thread_impl.h"

namespace tools
{
    /// The engine's thread over std::thread. Destroying it joins a thread still attached.
    class StdThread_impl : public Thread_impl
    {
    public:
        ~StdThread_impl() override;

        void start(void* argument) override;
        void close() override;
        void exit(int code) override;
        void yield() override;
        void wait() override;

    private:
        std::thread thread;
        void* argument = nullptr;
    };
}

#endif
