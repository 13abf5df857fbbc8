#ifndef PLATFORM_CLOCK_H
#define PLATFORM_CLOCK_H

#include <cstdint>

namespace platform
{
    /// A monotonic tick counter and a sleep, the time source of the engine's timers.
    /// Tests hand a timer their own clock to drive it without waiting.
    class Clock
    {
    public:
        virtual ~Clock() = default;

        /// Current value of the monotonic counter.
        virtual std::int64_t ticks() const = 0;

        /// Number of ticks in one second.
        virtual std::int64_t frequency() const = 0;

        /// Blocks the calling thread for the given number of milliseconds.
        virtual void sleepMilliseconds(unsigned milliseconds) const = 0;
    };

    /// The process's steady clock, counting nanoseconds.
    const Clock& systemClock();
}

#endif
