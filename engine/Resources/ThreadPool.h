#ifndef MIVOM_THREADPOOL_H
#define MIVOM_THREADPOOL_H

#include <chrono>
#include <thread>
#include <type_traits>

#include "Resources/Pool.h"
#include "utils/Thread.h"

namespace mivom
{
    /// A pool whose elements are also worker threads (T derives from mivom::PoolElement and
    /// tools::Thread). A worker loops while its element is in use and clears its running flag
    /// as its last act, so releasing the elements asks every worker to stop.
    template <class T>
    class ThreadPool : public Pool<T>
    {
        static_assert(std::is_base_of<tools::Thread, T>::value, "thread pool elements derive from tools::Thread");

    public:
        explicit ThreadPool(int count) : Pool<T>(count) {}

        /// Stops the workers before their threads are destroyed with the array.
        ~ThreadPool() override { shutdown(); }

        /// Releases every element, then, worker by worker, joins its thread and waits (polling
        /// every 10 ms) until its running flag is down. Returns at once when the array was never
        /// made or no worker was started.
        void shutdown() override
        {
            this->releaseAll();
            for (int i = 0; this->elements && i < this->count; ++i)
            {
                T& worker = this->elements[i];
                worker.wait();
                while (worker.isRunning())
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    };
}

#endif
