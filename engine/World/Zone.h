#ifndef MIVOM_ZONE_H
#define MIVOM_ZONE_H

#include <string>

#include "utils/Scriptable.h"

namespace mivom
{
    /// A zone of a scene, holding maps ("Zone" blocks). For now a script object that the
    /// factory can clone, with its name; the zone itself comes later.
    class Zone : public tools::Scriptable
    {
    public:
        Zone() = default;
        Zone(const Zone&) = default;
        ~Zone() override = default;

        Zone* clone() const override;

        std::string getName() const { return name; }
        void setName(const std::string& newName) { name = newName; }

    private:
        std::string name;
    };
}

#endif
