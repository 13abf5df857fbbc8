/*
 * Turns differences of a clock's tick counter into seconds and milliseconds, and uses them to put
 * a working thread to sleep between slices of work. Each reading samples the clock afresh against
 * the stored start, so start or reset has to come before the first reading.
 */
#include "utils/Timer.h"

#include <cmath>

#include "utils/Logger.h"

Timer::Timer(const platform::Clock& clock)
    : startTicks(0), currentTicks(0), frequency(clock.frequency()), clock(&clock)
{
}

void Timer::start()
{
    startTicks = clock->ticks();
}

void Timer::reset()
{
    startTicks = 0;
    currentTicks = 0;
    startTicks = clock->ticks();
}

void Timer::update()
{
    currentTicks = clock->ticks();
}

double Timer::getElapsedSeconds()
{
    update();
    // With 1000 ticks a second, 1250 ticks since the start give 1.25 seconds.
    return static_cast<double>(currentTicks - startTicks) / static_cast<double>(frequency);
}

double Timer::getElapsedMilliseconds()
{
    return getElapsedSeconds() * 1000.0;
}

void Timer::print(const std::string& name)
{
    const double milliseconds = getElapsedMilliseconds();
    if (name.empty())
        tools::Logger::print("[Timer] ", milliseconds, ", ", 63, "src\\MivoT\\utils\\Timer\n");
    else
        tools::Logger::print("[Timer] ", name, " : ", milliseconds, "\n");
}

void Timer::limitFrameRate(float minSeconds, float targetSeconds)
{
    const float elapsed = static_cast<float>(getElapsedSeconds());
    if (elapsed <= minSeconds)
        return;

    unsigned pause = 1;
    if (elapsed < targetSeconds)
    {
        const float diff = targetSeconds - elapsed;
        const float diffMilliseconds = diff * 1000.0f;
        if (diff < 0.0f || diff > targetSeconds)
            tools::Logger::print("Sleep Wrong Diff ", diffMilliseconds);
        // For a target of 0.5 and 0.25 elapsed, this is 250 ms.
        pause = static_cast<unsigned>(std::floor(diffMilliseconds));
    }
    clock->sleepMilliseconds(pause);
    // Restarting after the sleep keeps the pause out of the next slice.
    reset();
}
