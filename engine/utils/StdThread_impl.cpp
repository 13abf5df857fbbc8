#include "utils/StdThread_impl.h"

#include "platform/Threads.h"

namespace tools
{
    StdThread_impl::~StdThread_impl()
    {
        wait();
    }

    void StdThread_impl::start(void* startArgument)
    {
        // A thread started again first waits for the one it replaces.
        wait();
        argument = startArgument;
        thread = std::thread([this] {
            if (handler)
                handler->call(argument);
        });
    }

    void StdThread_impl::close()
    {
        // The system thread is released when it is joined; there is no handle to give back.
    }

    void StdThread_impl::exit(int code)
    {
        platform::exitCurrentThread(code);
    }

    void StdThread_impl::yield()
    {
        std::this_thread::yield();
    }

    void StdThread_impl::wait()
    {
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
            thread.join();
    }
}
