#ifndef MIVOM_POOLELEMENT_H
#define MIVOM_POOLELEMENT_H

#include <atomic>

namespace mivom
{
    /// The base of every element kept in a mivom::Pool: an in-use flag and the element's
    /// place in the pool's array. The flag is atomic because a worker thread polls its own
    /// flag while the owning thread releases it to stop the worker.
    class PoolElement
    {
    public:
        /// Not in use, index -1.
        PoolElement();

        /// Copies the flag and the index.
        PoolElement(const PoolElement& other);
        PoolElement& operator=(const PoolElement& other);

        virtual ~PoolElement() = default;

        /// Marks the element taken or free; derived elements reset themselves here.
        virtual void setInUse(bool inUse);

        /// A hook for derived elements; the pool never calls it.
        virtual void onPoolEvent(void* argument);

        /// Whether the element is taken.
        bool isInUse() const;

        /// The element's place in its pool, -1 before the pool first handed it out.
        int getIndex() const;

        /// Sets the element's place in its pool (done by the pool).
        void setIndex(int index);

    private:
        std::atomic<bool> inUse;
        int index;
    };
}

#endif
