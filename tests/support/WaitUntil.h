#ifndef TESTS_SUPPORT_WAITUNTIL_H
#define TESTS_SUPPORT_WAITUNTIL_H

#include <chrono>
#include <thread>

namespace testing_support
{
    /// Looks at the condition every millisecond until it holds or the time is up; whether it
    /// held. Tests wait for other threads with it, so that a thread that never gets there
    /// fails the test instead of hanging the run.
    template <class Condition>
    bool waitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() >= giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
}

#endif
