#ifndef TIMER_H
#define TIMER_H

#include <cstdint>
#include <string>

#include "platform/Clock.h"

/// Measures elapsed time with a monotonic counter, and limits the share of a thread's
/// time that a long job takes (the frame limiter).
class Timer
{
public:
    /// Not started: both counts are 0. The clock is the system's unless a test gives one.
    explicit Timer(const platform::Clock& clock = platform::systemClock());

    /// Starts measuring from now.
    void start();

    /// Clears both counts, then starts measuring from now.
    void reset();

    /// Samples the counter.
    void update();

    /// Samples the counter; seconds since the start.
    double getElapsedSeconds();

    /// Samples the counter; milliseconds since the start.
    double getElapsedMilliseconds();

    /// Samples the counter and writes "[Timer] name : milliseconds" on the standard output.
    void print(const std::string& name);

    /// Once more than minSeconds have passed since the start, sleeps until targetSeconds
    /// have passed (at least 1 ms) and starts a new slice; does nothing before that.
    void limitFrameRate(float minSeconds, float targetSeconds);

private:
    std::int64_t startTicks;
    std::int64_t currentTicks;
    std::int64_t frequency;
    const platform::Clock* clock;
};

#endif
