/*
 * Resolves the entity a cutscene action works on and handles the entityName line for derived
 * actions. entityGiven records which source wins: set by a non-null pointer, it makes start leave
 * entity alone; cleared, it lets start look the name up in the registry.
 */
#include "Scripting/EntityAction.h"

#include "Core/Identifiable.h"
#include "Core/ObjectRegistry.h"
#include "Scripting/ActionBlock.h"
#include "World/Entity.h"

namespace mivom
{
    EntityAction::EntityAction() : entity(nullptr), entityGiven(false) {}

    EntityAction::EntityAction(const std::string& name) : entityName(name), entity(nullptr), entityGiven(false) {}

    EntityAction::EntityAction(Entity* target) : entity(target), entityGiven(target != nullptr) {}

    void EntityAction::start()
    {
        if (entityGiven || entityName.empty())
            return;
        // The result replaces the previous run's pointer even when it is null, so an entity that
        // has gone isn't kept.
        entity = dynamic_cast<Entity*>(ObjectRegistry::getInstance()->find(entityName));
    }

    void EntityAction::setEntity(Entity* target)
    {
        entity = target;
        entityGiven = target != nullptr;
    }

    bool EntityAction::readEntityKey(const std::string& key, std::istream& stream)
    {
        // Nothing is consumed from the stream here, so the caller can go on to test its own keys.
        if (key != "entityName")
            return false;
        readWord(stream, entityName);
        return true;
    }

    void EntityAction::writeEntityKey(std::ostream& stream) const
    {
        if (!entityName.empty())
            writeWordKey(stream, "entityName", entityName);
    }

    std::string EntityAction::missingEntity() const
    {
        return entityName.empty() ? std::string("no entity") : "no entity named " + entityName;
    }
}
