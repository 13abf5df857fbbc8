/*
 * Entities enter through addEntity(), which keys them by id, records this group as theirs and
 * passes any body on to the physics group, made on first need. The block reader, addChild() and
 * adopt() end there too, and adopt() deletes what is refused. They leave through removeEntity(),
 * which the destructor also uses, so a body is out of the physics group before its entity deletes
 * it. An entity needs its final id and body before it joins, because both are read only at that
 * moment.
 */
#include "World/EntityGroup.h"

#include <sstream>

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"
#include "World/Entity.h"
#include "utils/Logger.h"

namespace mivom
{
    // The counter is atomic, so two groups built at the same time on different threads cannot draw
    // the same number.
    std::atomic<int> EntityGroup::nextId(0);

    EntityGroup::EntityGroup() : id(nextId++), physicGroup(nullptr), ownsPhysicGroup(true) {}

    EntityGroup::EntityGroup(int id) : id(id), physicGroup(nullptr), ownsPhysicGroup(true)
    {
        // With the counter at 3, building a group with id 9 moves it to 4; the next default group
        // gets 4, and 3 is never handed out.
        ++nextId;
    }

    EntityGroup::EntityGroup(const EntityGroup& other)
        : tools::Scriptable(other),
          id(nextId++),
          physicGroup(other.physicGroup ? new mivop::PhysicGroup(*other.physicGroup) : nullptr),
          ownsPhysicGroup(true)
    {
        // Each clone has an id of its own, and is kept under it, as every entity is.
        for (const auto& entry : other.entities)
        {
            Entity* copy = entry.second->clone();
            copy->setGroup(this);
            entities[copy->getId()] = copy;
        }
    }

    EntityGroup::~EntityGroup()
    {
        // Entities go while the physics group still exists, since removeEntity() takes their
        // bodies out of it. The lookup there uses the entity's current id, so the loop relies on
        // each key still matching that id.
        while (!entities.empty())
            removeEntity(entities.begin()->second);
        if (ownsPhysicGroup)
            delete physicGroup;
    }

    EntityGroup* EntityGroup::clone() const
    {
        return new EntityGroup(*this);
    }

    bool EntityGroup::addEntity(Entity* entity)
    {
        // insert() leaves the table untouched when the id is taken, so a refusal changes neither
        // the entity nor the physics group.
        if (!entity || !entities.insert(std::make_pair(entity->getId(), entity)).second)
            return false;
        entity->setGroup(this);
        if (mivop::PhysicObject* body = entity->getPhysicObject())
            addPhysicObject(body);
        return true;
    }

    bool EntityGroup::removeEntity(Entity* entity)
    {
        if (!entity)
            return false;
        const auto found = entities.find(entity->getId());
        // The pointer is compared as well as the id: another entity that merely shares the id is
        // neither erased nor deleted.
        if (found == entities.end() || found->second != entity)
            return false;
        entities.erase(found);
        // The physics group must not keep the body that the entity deletes.
        mivop::PhysicObject* body = entity->getPhysicObject();
        // The same pointer check guards the physics group, which may hold a different object under
        // the body's id.
        if (physicGroup && body && physicGroup->getObject(body->getObjectId()) == body)
            physicGroup->removeObject(body, false);
        delete entity;
        return true;
    }

    Entity* EntityGroup::getEntity(std::int64_t entityId) const
    {
        // The keys are unsigned: without this test, -1 would be cast to 18446744073709551615 and
        // looked up as a real id.
        if (entityId < 0)
            return nullptr;
        const auto found = entities.find(static_cast<std::uint64_t>(entityId));
        return found == entities.end() ? nullptr : found->second;
    }

    void EntityGroup::addPhysicObject(mivop::PhysicObject* object)
    {
        if (!physicGroup)
            physicGroup = new mivop::PhysicGroup(id);
        physicGroup->addObject(object);
    }

    void EntityGroup::setParentMap(Map* map)
    {
        for (auto& entry : entities)
            entry.second->setParent(map);
    }

    void EntityGroup::move(const mivop::Vector2<float>& offset)
    {
        for (auto& entry : entities)
            entry.second->move(offset);
    }

    void EntityGroup::initEntities()
    {
        for (auto& entry : entities)
            entry.second->onInit();
    }

    void EntityGroup::writeBody(std::ostream& stream)
    {
        stream << "EntityGroup\n{\n";
        for (auto& entry : entities)
            entry.second->writeBody(stream);
        stream << "}\n";
    }

    void EntityGroup::readBody(std::istream& stream)
    {
        std::string word;
        while (stream >> word && word != "}")
        {
            if (word == "Entity")
                readEntity(stream);
            else if (word == "position")
            {
                // The vector is an offset, not a place, so several items add up: x 10 and then x 5
                // shift an entity read before both by 15.
                mivop::Vector2<float> offset;
                stream >> offset;
                move(offset);
            }
        }
    }

    void EntityGroup::readEntity(std::istream& stream)
    {
        Entity* entity = new Entity();
        entity->setGroup(this);
        // The name is optional: "Entity {" and "Entity laser {" both open a block.
        std::string word;
        const bool opened = stream >> word && (word == "{" || (stream >> word && word == "{"));
        if (opened)
            entity->readBody(stream);
        else
            tools::Logger::report(stderr, "Error while loading Entity %llu : invalid syntax near Entity, '{' missing\n",
                                  static_cast<unsigned long long>(entity->getId()));
        // Joining comes last, so that addEntity() sees the body which readBody() may have created.
        // An entity whose "{" was missing joins too, with its default content.
        adopt(entity);
    }

    void EntityGroup::adopt(Entity* entity)
    {
        if (!addEntity(entity))
            delete entity;
    }

    void EntityGroup::addChild(const std::string&, tools::Scriptable* child)
    {
        if (Entity* entity = dynamic_cast<Entity*>(child))
            adopt(entity);
        else
            delete child;
    }

    void EntityGroup::setValue(const std::string& key, const std::string& value)
    {
        if (key != "position")
            return;
        std::istringstream text(value);
        mivop::Vector2<float> offset;
        text >> offset;
        move(offset);
    }
}
