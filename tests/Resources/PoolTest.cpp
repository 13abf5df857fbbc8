/*
 * Covers a pool that lends out a fixed number of elements, lowest free index first, and a thread
 * pool whose elements are workers with a thread of their own. A pool has no elements until
 * allocate makes its array; acquire then marks one as in use or, with none free, gives null and
 * reports the pool as exhausted until something is released. Shutting down a thread pool clears
 * the in-use mark that each worker's loop tests, and the workers must have stopped when the call
 * returns. One helper element counts the calls the pool makes on it, the other loops until its
 * mark is cleared.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Resources/Pool.h"
#include "Resources/ThreadPool.h"
#include "support/WaitUntil.h"
#include "utils/Handler.h"

using testing_support::waitUntil;

namespace
{
    /// An element that counts how often the pool took and gave it back, and its destructions.
    class CountingElement : public mivom::PoolElement
    {
    public:
        ~CountingElement() override { ++destroyed; }

        void setInUse(bool inUse) override
        {
            // The base class keeps the mark that isInUse reports, so the override has to pass the
            // call on before counting it.
            PoolElement::setInUse(inUse);
            ++(inUse ? taken : freed);
        }

        int taken = 0;
        int freed = 0;
        // Static, because it is read after the elements are gone; a test that uses it sets it to 0
        // first, since elements of other tests count too.
        static int destroyed;
    };
    int CountingElement::destroyed = 0;

    /// A worker that loops while its element is in use and lowers its running flag last;
    /// `stopped` counts the workers of every pool that left their loop.
    class LoopWorker : public mivom::PoolElement, public tools::Thread
    {
    public:
        LoopWorker() { setHandler(new tools::Handler<LoopWorker>(this, &LoopWorker::run)); }

        void run(void*)
        {
            setRunning(true);
            // The in-use mark doubles as the stop signal: giving the element back is what ends the
            // loop.
            while (isInUse())
            {
                ++loops;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Counted before the running flag falls, so that code waiting for that flag does not
            // go on to read the count too early.
            ++stopped;
            setRunning(false);
        }

        // Atomic because the worker's thread raises it while the test's thread polls it to see
        // that the loop was entered.
        std::atomic<int> loops{0};
        static std::atomic<int> stopped;
    };
    std::atomic<int> LoopWorker::stopped{0};

    /// Takes every free worker of a pool and starts its thread.
    void startAll(mivom::ThreadPool<LoopWorker>& pool)
    {
        // The loop ends on the null of a failed acquire, so the pool is reported as exhausted
        // afterwards.
        while (LoopWorker* worker = pool.acquire())
            worker->start(worker);
    }
}

TEST(Pool, PoolOfOneHandsOutItsElementOnceUntilReleased)
{
    mivom::Pool<CountingElement> pool(1);
    pool.allocate();
    CountingElement* first = pool.acquire();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getIndex(), 0);
    EXPECT_TRUE(first->isInUse());
    // Lending the last element does not count as exhaustion yet; only the failed acquire that
    // follows sets it.
    EXPECT_FALSE(pool.isExhausted());

    EXPECT_EQ(pool.acquire(), nullptr);
    EXPECT_TRUE(pool.isExhausted());

    pool.release(0);
    EXPECT_FALSE(pool.isExhausted());
    EXPECT_FALSE(first->isInUse());
    EXPECT_EQ(pool.acquire(), first);
    EXPECT_EQ(first->getIndex(), 0);
    // Taking and giving back go through the element's own setInUse.
    EXPECT_EQ(first->taken, 2);
    EXPECT_EQ(first->freed, 1);
}

TEST(Pool, AcquireHandsOutTheLowestFreeIndex)
{
    mivom::Pool<CountingElement> pool(5);
    pool.allocate();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pool.acquire()->getIndex(), i);
    pool.release(2);
    CountingElement* again = pool.acquire();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, pool.getElement(2));
    EXPECT_EQ(again->getIndex(), 2);
    EXPECT_EQ(pool.acquire(), nullptr);
}

TEST(Pool, ReleaseAllFreesAndRenumbersEveryElement)
{
    mivom::Pool<CountingElement> pool(3);
    pool.allocate();
    while (pool.acquire())
    {
    }
    ASSERT_TRUE(pool.isExhausted());
    // An index overwritten from outside is put right by releaseAll, which gives each element its
    // array position again.
    pool.getElement(1)->setIndex(42);
    pool.releaseAll();
    EXPECT_FALSE(pool.isExhausted());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(pool.getElement(i)->isInUse());
        EXPECT_EQ(pool.getElement(i)->getIndex(), i);
    }
}

TEST(Pool, PoolWithoutItsArrayIgnoresReleasesAndHasNothingToGive)
{
    mivom::Pool<CountingElement> pool(4);
    EXPECT_FALSE(pool.isAllocated());
    pool.release(0);
    pool.releaseAll();
    pool.shutdown();
    EXPECT_EQ(pool.acquire(), nullptr);
    // Set by the failed acquire just above: without an array there is nothing to lend.
    EXPECT_TRUE(pool.isExhausted());
    EXPECT_EQ(pool.getElement(0), nullptr);
}

TEST(Pool, ReleaseOutsideTheArrayChangesNothing)
{
    mivom::Pool<CountingElement> pool(2);
    pool.allocate();
    pool.acquire();
    pool.acquire();
    // The third acquire fails on purpose and marks the pool as exhausted, so a release that
    // wrongly took effect would show in the flag.
    pool.acquire();
    // The two indexes lie just outside the valid range of 0 to 1, one on each side.
    pool.release(-1);
    pool.release(2);
    EXPECT_TRUE(pool.isExhausted());
    EXPECT_TRUE(pool.getElement(0)->isInUse());
    EXPECT_TRUE(pool.getElement(1)->isInUse());
}

TEST(Pool, ArrayIsMadeOnceAndDestroyedWithThePool)
{
    CountingElement::destroyed = 0;
    {
        mivom::Pool<CountingElement> pool(3);
        pool.allocate();
        CountingElement* first = pool.getElement(0);
        pool.allocate();
        EXPECT_EQ(pool.getElement(0), first);
        EXPECT_EQ(pool.getCount(), 3);
        // An element has no index until it is first acquired, and the array position is not
        // visible in it before that.
        EXPECT_EQ(first->getIndex(), -1);
    }
    // Three and not six: the second allocate made no further elements.
    EXPECT_EQ(CountingElement::destroyed, 3);
}

TEST(ThreadPool, ShutdownReturnsAtOnceWithoutArrayOrStartedWorkers)
{
    mivom::ThreadPool<LoopWorker> withoutArray(2);
    withoutArray.shutdown();
    EXPECT_FALSE(withoutArray.isAllocated());

    mivom::ThreadPool<LoopWorker> neverStarted(2);
    neverStarted.allocate();
    // The worker is in use but its thread was never started, so shutdown must not wait for it to
    // stop running.
    neverStarted.acquire();
    neverStarted.shutdown();
    EXPECT_FALSE(neverStarted.getElement(0)->isInUse());
    EXPECT_FALSE(neverStarted.getElement(0)->isRunning());
}

TEST(ThreadPool, ShutdownStopsAndJoinsEveryWorker)
{
    mivom::ThreadPool<LoopWorker> pool(3);
    pool.allocate();
    startAll(pool);
    EXPECT_TRUE(pool.isExhausted());
    // Let every worker enter its loop before it is asked to stop.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(waitUntil([&] { return pool.getElement(i)->loops.load() > 0; })) << "worker " << i;

    pool.shutdown();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(pool.getElement(i)->isRunning());
        EXPECT_FALSE(pool.getElement(i)->isInUse());
    }
    EXPECT_FALSE(pool.isExhausted());
}

TEST(ThreadPool, DestroyingThePoolStopsItsWorkers)
{
    // The counter is shared by the workers of every test, so it starts again from 0 here.
    LoopWorker::stopped = 0;
    auto* pool = new mivom::ThreadPool<LoopWorker>(2);
    pool->allocate();
    startAll(*pool);
    // The result is kept and checked only after the delete, so the pool is destroyed even when the
    // wait fails.
    const bool looping = waitUntil([&] { return pool->getElement(0)->loops > 0 && pool->getElement(1)->loops > 0; });
    delete pool;
    EXPECT_TRUE(looping);
    // Both workers left their loops before their threads went with the array.
    EXPECT_EQ(LoopWorker::stopped, 2);
}

TEST(ThreadPool, StoppedWorkersCanBeTakenAndStartedAgain)
{
    mivom::ThreadPool<LoopWorker> pool(1);
    pool.allocate();
    startAll(pool);
    pool.shutdown();
    // Shutdown leaves the array in place, so the same worker can be lent out and its thread
    // started a second time.
    LoopWorker* worker = pool.acquire();
    ASSERT_NE(worker, nullptr);
    worker->start(worker);
    ASSERT_TRUE(waitUntil([&] { return worker->loops.load() > 0; }));
    pool.shutdown();
    EXPECT_FALSE(worker->isRunning());
}
