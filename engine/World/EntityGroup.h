#ifndef MIVOM_ENTITYGROUP_H
#define MIVOM_ENTITYGROUP_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A group of entities ("EntityGroup" blocks). For now a script object that the
    /// factory can clone; the group itself comes later.
    class EntityGroup : public tools::Scriptable
    {
    public:
        EntityGroup() = default;
        EntityGroup(const EntityGroup&) = default;
        ~EntityGroup() override = default;

        EntityGroup* clone() const override;
    };
}

#endif
