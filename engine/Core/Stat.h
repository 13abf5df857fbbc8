#ifndef MIVOM_STAT_H
#define MIVOM_STAT_H

#include <string>
#include <typeinfo>

#include "Core/BaseStat.h"

namespace mivom
{
    /// A stat holding a value of type T (int, float, std::string and the float and int
    /// vectors are used).
    template <class T>
    class Stat : public BaseStat
    {
    public:
        Stat(const std::string& name, const T& value) : BaseStat(name, typeid(T)), value(value) {}

        void set(const void* newValue) override
        {
            if (newValue)
                value = *static_cast<const T*>(newValue);
        }

        const void* get() const override { return &value; }

        const T& getValue() const { return value; }

    private:
        T value;
    };
}

#endif
