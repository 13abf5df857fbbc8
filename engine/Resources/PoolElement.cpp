/*
 * Keeps a pool slot's taken flag in an atomic and its position in a plain int, so another thread
 * may poll the flag alone.
 */
#include "Resources/PoolElement.h"

namespace mivom
{
    PoolElement::PoolElement() : inUse(false), index(-1) {}

    // An atomic cannot be copied, so the value is read out.
    PoolElement::PoolElement(const PoolElement& other) : inUse(other.inUse.load()), index(other.index) {}

    PoolElement& PoolElement::operator=(const PoolElement& other)
    {
        inUse.store(other.inUse.load());
        index = other.index;
        return *this;
    }

    void PoolElement::setInUse(bool value)
    {
        inUse.store(value);
    }

    void PoolElement::onPoolEvent(void*) {}

    bool PoolElement::isInUse() const
    {
        return inUse.load();
    }

    int PoolElement::getIndex() const
    {
        return index;
    }

    void PoolElement::setIndex(int value)
    {
        index = value;
    }
}
