#ifndef MIVOM_ENTITYACTION_H
#define MIVOM_ENTITYACTION_H

#include <istream>
#include <ostream>
#include <string>

#include "Scripting/Action.h"

namespace mivom
{
    class Entity;

    /// What a position of an entity action is relative to: "LOCAL" a map, "WORLD" nothing.
    enum PositionBasis
    {
        WorldBasis = 0,
        LocalBasis = 1
    };

    /// A cutscene action that acts on an entity, given directly or found by the name under
    /// which it is registered in the object registry ("entityName" in every entity action's
    /// block).
    ///
    /// The lookup happens in start, once per run of the cutscene: an entity registered later
    /// is found by the next run, and one destroyed between two runs (the registry forgets
    /// it) is not used again. An entity given with setEntity is kept as it is.
    class EntityAction : public Action
    {
    public:
        /// No name, no entity.
        EntityAction();
        explicit EntityAction(const std::string& name);
        explicit EntityAction(Entity* target);

        /// Looks the entity up by its name, unless one was given directly; an object of that
        /// name that is not an entity counts as none.
        void start() override;

        void setEntityName(const std::string& name) { entityName = name; }
        const std::string& getEntityName() const { return entityName; }

        /// The entity acted on from now on (not owned); null goes back to the name.
        void setEntity(Entity* target);
        Entity* getEntity() const { return entity; }

    protected:
        /// Reads the value of "entityName"; false for any other key.
        bool readEntityKey(const std::string& key, std::istream& stream);

        /// The "entityName" line, when there is a name.
        void writeEntityKey(std::ostream& stream) const;

        /// The reason of an action that cannot work without its entity: "no entity named
        /// <name>" (or "no entity" without a name).
        std::string missingEntity() const;

    private:
        std::string entityName;
        Entity* entity;
        bool entityGiven;
    };
}

#endif
