#ifndef MIVOM_ENTITYGROUP_H
#define MIVOM_ENTITYGROUP_H

#include <atomic>
#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>

#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"

namespace mivop
{
    class PhysicGroup;
    class PhysicObject;
}

namespace mivom
{
    class Entity;
    class Map;

    /// A set of entities keyed by their ids, with the physics group of their bodies
    /// ("EntityGroup" blocks). Map layers hold groups; a group's physics group has the
    /// group's id and is made when the first entity with a body joins.
    ///
    /// Ids: a process-wide counter numbers groups, from 0. Every group made takes one number
    /// from it, a group built with an explicit id too (so the next group skips one), and a
    /// copy takes a fresh one.
    ///
    /// Ownership: the group owns its entities (each with its body) and its physics group.
    /// A map layer that holds the physics group among its own takes it over
    /// (setPhysicGroupOwned(false)) and deletes it with its own; the group then leaves it
    /// when it goes, after taking its entities' bodies out of it.
    ///
    /// Block, read word by word up to its "}":
    ///
    ///     EntityGroup
    ///     {
    ///         position { x 10 y 0 }
    ///         Entity laser
    ///         {
    ///             ...
    ///         }
    ///     }
    ///
    /// Each "Entity" item (its name optional and not used) adds an entity read from its
    /// block; "position" moves the entities read so far by the vector; other words are
    /// skipped.
    class EntityGroup : public tools::Scriptable
    {
    public:
        /// The entities keyed by their ids.
        typedef std::map<std::uint64_t, Entity*> Entities;

        /// Empty, with the next number of the counter.
        EntityGroup();

        /// Empty, with that id; the counter still advances.
        explicit EntityGroup(int id);

        /// Clones of the entities (each under its own new id), now in this group, and a copy
        /// of the physics group; a fresh id.
        EntityGroup(const EntityGroup& other);

        /// Deletes the entities (their bodies taken out of the physics group first) and the
        /// physics group, unless a map layer took it over.
        ~EntityGroup() override;

        EntityGroup* clone() const override;

        int getId() const { return id; }
        void setId(int newId) { id = newId; }

        /// False when an entity of that id is in the group already (the caller keeps it).
        /// Otherwise the group takes the entity, becomes its group, adds its body (if any) to
        /// the physics group and returns true. Null gives false.
        bool addEntity(Entity* entity);

        /// Takes the entity out of the table (its body out of the physics group) and deletes
        /// it; false for null or an entity not in the group.
        bool removeEntity(Entity* entity);

        /// The entity of that id, or null (for a negative id without a lookup).
        Entity* getEntity(std::int64_t entityId) const;

        const Entities& getEntities() const { return entities; }

        /// The physics group of the entities' bodies, or null before the first body.
        mivop::PhysicGroup* getPhysicGroup() const { return physicGroup; }

        /// Adds the object to the physics group, made with the group's id when missing.
        void addPhysicObject(mivop::PhysicObject* object);

        /// Whether the group deletes its physics group (true until a map layer takes it over).
        bool isPhysicGroupOwned() const { return ownsPhysicGroup; }
        void setPhysicGroupOwned(bool owned) { ownsPhysicGroup = owned; }

        /// Gives every entity the map as its parent.
        void setParentMap(Map* map);

        /// Moves every entity by the offset.
        void move(const mivop::Vector2<float>& offset);

        /// Runs every entity's init step (Graphic::onInit).
        virtual void initEntities();

        /// A hook run before the entities are drawn; nothing here.
        virtual void onDraw() {}

        /// "EntityGroup", "{", each entity's block in id order, "}".
        void writeBody(std::ostream& stream) override;

        /// Reads the block above from after its "{" up to its "}" or the end of the input.
        void readBody(std::istream& stream) override;

        /// An entity child joins the group (deleted when refused); other children are deleted.
        void addChild(const std::string& name, tools::Scriptable* child) override;

        /// "position": moves the entities by the vector; other keys are ignored.
        void setValue(const std::string& key, const std::string& value) override;

    private:
        EntityGroup& operator=(const EntityGroup&) = delete;

        /// Adds the entity, deleting it when the group refuses it.
        void adopt(Entity* entity);

        /// Reads the entity item that follows the word "Entity".
        void readEntity(std::istream& stream);

        int id;
        Entities entities;
        mivop::PhysicGroup* physicGroup;
        bool ownsPhysicGroup;

        static std::atomic<int> nextId;
    };
}

#endif
