#ifndef TOOLS_SHAREDCOUNTER_H
#define TOOLS_SHAREDCOUNTER_H

#include "utils/SharedCountedImpl.h"

namespace tools
{
    /// One reference to a control block (or none).
    class SharedCounter
    {
    public:
        SharedCounter() : block(nullptr) {}

        /// Makes a block owning the object. When that allocation fails the object is
        /// deleted and the failure passes on to the caller.
        template <class T>
        explicit SharedCounter(T* object) : block(nullptr)
        {
            try
            {
                block = new SharedCountedImpl<T>(object);
            }
            catch (...)
            {
                delete object;
                throw;
            }
        }

        SharedCounter(const SharedCounter& other) : block(other.block)
        {
            if (block)
                block->addRef();
        }

        SharedCounter& operator=(const SharedCounter& other)
        {
            if (other.block == block)
                return *this;
            if (other.block)
                other.block->addRef();
            if (block)
                block->release();
            block = other.block;
            return *this;
        }

        ~SharedCounter()
        {
            if (block)
                block->release();
            block = nullptr;
        }

        /// Number of handles sharing the block; 0 for an empty counter.
        long getUseCount() const { return block ? block->getUseCount() : 0; }

    private:
        SharedCountedBase* block;
    };
}

#endif
