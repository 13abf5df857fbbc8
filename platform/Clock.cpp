/*
 * Gives the engine's timers one process-wide clock that counts in nanoseconds and sleeps on the
 * calling thread.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace platform
{
    namespace
    {
        class SteadyClock : public Clock
        {
        public:
            std::int64_t ticks() const override
            {
                return std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch()).count();
            }

            // Must match the unit of ticks(): a difference of 1500000000 ticks divided by this is
            // 1.5 seconds.
            std::int64_t frequency() const override { return 1000000000; }

            void sleepMilliseconds(unsigned milliseconds) const override
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            }
        };
    }

    const Clock& systemClock()
    {
        // Built on the first call and shared by later ones.
        static const SteadyClock clock;
        return clock;
    }
}
