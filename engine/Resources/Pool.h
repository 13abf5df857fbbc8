#ifndef MIVOM_POOL_H
#define MIVOM_POOL_H

#include <type_traits>

#include "Resources/PoolElement.h"

namespace mivom
{
    /// A fixed array of reusable elements, made once and then handed out and taken back by
    /// index, so that nothing is allocated while the program runs. T derives from
    /// mivom::PoolElement. The pool has no lock: only the thread that owns it uses it.
    template <class T>
    class Pool
    {
        static_assert(std::is_base_of<PoolElement, T>::value, "pooled types derive from mivom::PoolElement");

    public:
        /// A pool of `count` elements whose array is not made yet (see allocate).
        explicit Pool(int count) : count(count > 0 ? count : 0), elements(nullptr), exhausted(false) {}

        /// Destroys the array with its elements; the count becomes 0.
        virtual ~Pool()
        {
            delete[] elements;
            elements = nullptr;
            count = 0;
        }

        /// Takes the first free element: marks it in use, stores its position as its index and
        /// returns it. When every element is taken (or there is no array), sets the exhausted
        /// flag and returns null.
        virtual T* acquire()
        {
            for (int i = 0; elements && i < count; ++i)
            {
                T& element = elements[i];
                if (element.isInUse())
                    continue;
                element.setInUse(true);
                element.setIndex(i);
                exhausted = false;
                return &element;
            }
            exhausted = true;
            return nullptr;
        }

        /// Gives every element back (see releaseAll); thread pools also stop their workers.
        virtual void shutdown() { releaseAll(); }

        /// Gives back the element at `index`; nothing when there is no array or the index is
        /// outside it.
        virtual void release(int index)
        {
            if (!elements || index < 0 || index >= count)
                return;
            elements[index].setInUse(false);
            exhausted = false;
        }

        /// Gives back every element and renumbers each to its position; nothing when there is
        /// no array.
        virtual void releaseAll()
        {
            if (!elements)
                return;
            for (int i = 0; i < count; ++i)
            {
                elements[i].setInUse(false);
                elements[i].setIndex(i);
            }
            exhausted = false;
        }

        /// Makes the array of `count` default-built elements unless it exists already.
        void allocate()
        {
            if (!elements && count > 0)
                elements = new T[count];
        }

        /// Whether the array exists.
        bool isAllocated() const { return elements != nullptr; }

        /// The number of elements, fixed when the pool is built.
        int getCount() const { return count; }

        /// Whether the last acquire found no free element.
        bool isExhausted() const { return exhausted; }

        /// The element at `index`, or null when there is no array or the index is outside it.
        T* getElement(int index) { return elements && index >= 0 && index < count ? &elements[index] : nullptr; }

    protected:
        int count;
        T* elements;
        bool exhausted;

    private:
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
    };
}

#endif
