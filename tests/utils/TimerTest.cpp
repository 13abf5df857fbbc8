/*
 * Checks elapsed time, frame limiting and printed output of a timer against a clock the tests move
 * by hand. The timer takes the clock by reference, reads its ticks and sleeps through it, so no
 * test waits for real time. A sleep moves the fake clock forward as a real one would and is
 * recorded for comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "utils/Timer.h"

namespace
{
    /// A clock that moves only when told, counting microseconds, and records its sleeps.
    class FakeClock : public platform::Clock
    {
    public:
        std::int64_t ticks() const override { return now; }
        std::int64_t frequency() const override { return 1000000; }
        void sleepMilliseconds(unsigned milliseconds) const override
        {
            sleeps.push_back(milliseconds);
            now += static_cast<std::int64_t>(milliseconds) * 1000;
        }

        // Mutable because the const sleepMilliseconds has to move the time and record the call.
        mutable std::int64_t now = 0;
        mutable std::vector<unsigned> sleeps;
    };
}

TEST(Timer, NeverStartedMeasuresFromZero)
{
    FakeClock clock;
    // With no start the origin is tick 0: 2,500,000 ticks at 1,000,000 per second are 2.5 seconds.
    clock.now = 2500000;
    Timer timer(clock);
    EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 2.5);
    EXPECT_DOUBLE_EQ(timer.getElapsedMilliseconds(), 2500.0);
}

TEST(Timer, FrameLimiterSleepRule)
{
    struct Case
    {
        const char* rule;
        std::int64_t elapsedMicroseconds;
        std::vector<unsigned> sleeps;
        bool restarted;
    };
    // The budget is 16.7 ms and the slot 33 ms. After 20 ms the sleep is 33 - 20 = 13 ms; once the
    // slot is used up it is still 1 ms, never 0.
    const Case cases[] = {
        {"up to the budget nothing happens", 16700, {}, false},
        {"inside the slot it sleeps for the rest of it", 20000, {13}, true},
        {"at the end of the slot it sleeps 1 ms", 33000, {1}, true},
        {"past the slot it sleeps 1 ms", 50000, {1}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        FakeClock clock;
        // A start other than zero tells time since start() apart from time since tick 0.
        clock.now = 1000000;
        Timer timer(clock);
        timer.start();
        clock.now += c.elapsedMicroseconds;
        timer.limitFrameRate(0.0167f, 0.033f);
        EXPECT_EQ(clock.sleeps, c.sleeps);
        const double sinceStart = timer.getElapsedSeconds();
        if (c.restarted)
            EXPECT_DOUBLE_EQ(sinceStart, 0.0);
        else
            EXPECT_NEAR(sinceStart, c.elapsedMicroseconds / 1e6, 1e-9);
    }
}

TEST(Timer, PrintWritesTheNameAndTheMilliseconds)
{
    FakeClock clock;
    Timer timer(clock);
    timer.start();
    clock.now += 1500;
    testing::internal::CaptureStdout();
    timer.print("load");
    // The clock has not moved since the first call, so both lines show the same 1.5.
    timer.print("");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[Timer] load : 1.5\n[Timer] 1.5, 63src\\MivoT\\utils\\Timer\n");
}
