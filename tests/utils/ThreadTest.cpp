/*
 * Checks the mutex, its scoped lock and the thread wrapper with real threads. The mutex tests try
 * the lock from a second thread or let several threads compete for it. The thread tests start a
 * handler bound to an object's method, then check its argument, its running flag and that waiting
 * or destruction joins it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/WaitUntil.h"
#include "utils/Handler.h"
#include "utils/ScopedLock.h"
#include "utils/Thread.h"

namespace
{
    class Worker : public tools::Thread
    {
    public:
        Worker() { setHandler(new tools::Handler<Worker>(this, &Worker::run)); }

        // The argument is stored before the running flag is raised, and the loop then holds the
        // thread until the test sets stop. The flag thus stays up long enough to be seen.
        void run(void* argument)
        {
            received = argument;
            setRunning(true);
            while (!stop.load())
                std::this_thread::yield();
            setRunning(false);
        }

        void* received = nullptr;
        std::atomic<bool> stop{false};
    };
}

TEST(Mutex, TryLockFailsWhileHeldAndSucceedsAfterUnlock)
{
    tools::Mutex mutex;
    EXPECT_TRUE(mutex.tryLock());
    // Starts as true, so that the expected false can only come from the other thread.
    bool fromOtherThread = true;
    std::thread([&] { fromOtherThread = mutex.tryLock(); }).join();
    EXPECT_FALSE(fromOtherThread);
    mutex.unlock();
    std::thread([&] {
        fromOtherThread = mutex.tryLock();
        // The thread that got the lock gives it back itself before it ends.
        if (fromOtherThread)
            mutex.release();
    }).join();
    EXPECT_TRUE(fromOtherThread);
}

TEST(Mutex, ContendedLockWaitsForTheHolder)
{
    tools::Mutex mutex;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
            {
                tools::ScopedLock lock(mutex);
                // counter is a plain int, so only the lock keeps increments from being lost: 8
                // threads times 10,000 make 80,000.
                ++counter;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 80000);
}

TEST(Mutex, ScopedLockUnlocksWhenLeftByAnException)
{
    tools::Mutex mutex;
    try
    {
        tools::ScopedLock lock(&mutex);
        throw std::runtime_error("leave");
    }
    catch (const std::runtime_error&)
    {
    }
    // This succeeds only if unwinding out of the try block released the lock.
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

TEST(Thread, RunsTheHandlerWithTheStartArgumentUntilItReturns)
{
    Worker worker;
    int token = 0;
    EXPECT_FALSE(worker.isRunning());
    worker.start(&token);
    // Waiting comes before stop is set; the other way round, run could raise and drop the flag
    // between two polls. The result is checked only after the thread has been joined.
    const bool started = testing_support::waitUntil([&] { return worker.isRunning(); });
    worker.stop = true;
    worker.wait();
    EXPECT_TRUE(started);
    EXPECT_FALSE(worker.isRunning());
    EXPECT_EQ(worker.received, &token);
}

TEST(Thread, DestroyingAStartedThreadJoinsIt)
{
    struct Task
    {
        void run(void*)
        {
            // Keeps the task busy while the thread object leaves its scope, so a destructor that
            // did not wait would most likely find finished still false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        }
        std::atomic<bool> finished{false};
    } task;
    {
        tools::Thread thread;
        thread.setHandler(new tools::Handler<Task>(&task, &Task::run));
        thread.start(nullptr);
    }
    EXPECT_TRUE(task.finished);
}
