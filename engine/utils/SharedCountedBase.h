#ifndef TOOLS_SHAREDCOUNTEDBASE_H
#define TOOLS_SHAREDCOUNTEDBASE_H

#include <atomic>

namespace tools
{
    /// The control block of counted handles. Both counts change atomically, so handles
    /// to one object may be copied and dropped on different threads; the release that
    /// brings the use count to zero deletes the object, then the block.
    class SharedCountedBase
    {
    public:
        SharedCountedBase() : useCount(1), weakCount(1) {}
        virtual ~SharedCountedBase() = default;

        /// Deletes the owned object.
        virtual void dispose() = 0;

        /// Deletes the control block itself.
        virtual void destroy() { delete this; }

        void addRef() { useCount.fetch_add(1, std::memory_order_relaxed); }

        /// One handle fewer; the last one deletes the object. Returns the new count.
        long release()
        {
            const long count = useCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
            if (count == 0)
            {
                dispose();
                weakRelease();
            }
            return count;
        }

        /// Drops the block's own reference; the last one deletes the block.
        long weakRelease()
        {
            const long count = weakCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
            if (count == 0)
                destroy();
            return count;
        }

        long getUseCount() const { return useCount.load(std::memory_order_acquire); }

    private:
        SharedCountedBase(const SharedCountedBase&) = delete;
        SharedCountedBase& operator=(const SharedCountedBase&) = delete;

        std::atomic<long> useCount;
        std::atomic<long> weakCount;
    };
}

#endif
