#ifndef MIVOM_BASESTAT_H
#define MIVOM_BASESTAT_H

#include <string>
#include <typeinfo>

namespace mivom
{
    /// A named value of some type kept by the stat manager; Stat<T> holds the value.
    class BaseStat
    {
    public:
        virtual ~BaseStat() = default;

        /// Copies the value pointed at, which must be of the stat's type; null changes nothing.
        virtual void set(const void* value) = 0;

        /// The address of the value.
        virtual const void* get() const = 0;

        const std::string& getName() const { return name; }

        /// The type of the value.
        const std::type_info& getType() const { return *type; }

    protected:
        BaseStat(const std::string& name, const std::type_info& type) : name(name), type(&type) {}

    private:
        std::string name;
        const std::type_info* type;
    };
}

#endif
