#ifndef MIVOM_ENTITY_H
#define MIVOM_ENTITY_H

#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "Graphics/Sprite.h"

namespace mivop
{
    class PhysicObject;
}

namespace mivom
{
    class Behavior;
    class EntityGroup;
    class Mind;

    /// A sprite of the world that can carry a physics body and a steering Mind ("Entity"
    /// blocks).
    ///
    /// Every frame it asks its Mind for a steering direction and hands it to its body: added
    /// to the body's velocity, or applied as a force, times the steering gain (`speed`; a
    /// negative gain means the body's maximum speed). The sprite is then placed where the
    /// body is. Without a body, the sprite itself moves by the direction times 100 pixels a
    /// second; without a Mind nothing steers, and the frame step only advances the
    /// animation, as for a plain sprite.
    ///
    /// The body that moves may be a clone living in the physics world (a map puts clones of
    /// its layers' bodies there): the frame step looks up the world's body of the same
    /// group and object id and follows it when it is a moving body, else it uses its own.
    ///
    /// The entity owns its Mind and its body. Its world position is its body's position
    /// whenever it has a body. The entity knows its Mind by name only: what it does with it
    /// (behaviours, steering) is in Scripting/EntityMind.cpp, beside the steering.
    ///
    /// Block, as written: the sprite's keys, then the body's "DynamicObject" block:
    ///
    ///     Entity
    ///     {
    ///         animationName laser
    ///         position { x 0 y 0 }
    ///         ...
    ///         DynamicObject
    ///         {
    ///             physicObjectId 7
    ///             ...
    ///         }
    ///     }
    ///
    /// The reader also takes "Sprite N { ... }" and "DynamicObject N { ... }" items (the
    /// number is optional and not used) before the sprite's keys.
    class Entity : public Sprite
    {
    public:
        /// No Mind, no body, no group; gain -1, steering by velocity.
        Entity();

        /// The sprite part and the gain; clones of the Mind and the body. The copy is in no
        /// group and steers by velocity.
        Entity(const Entity& other);

        /// A copy of the sprite; with physics, a new moving body whose bounding shape is the
        /// sprite's bounding rectangle (a body without shape when the sprite has no texture).
        Entity(const Sprite& sprite, bool withPhysics);

        /// Deletes the Mind and the body; the body's clone in the physics world, if any,
        /// leaves the world and is deleted too.
        ~Entity() override;

        /// An entity made from the sprite (see the constructor); the sprite is deleted.
        static Entity* fromSprite(Sprite* sprite, bool withPhysics);

        Entity* clone() const override;

        // Behaviours; each makes the Mind when there is none. The Mind owns what it is given.

        /// Adds an active behaviour.
        void addBehavior(Behavior* behavior, float weight);

        /// Adds a default behaviour. A new Mind holds it in both lists (the default list with
        /// a clone of its own).
        void addDefaultBehavior(Behavior* behavior, float weight);

        /// Mind::setBehavior: replaces the active behaviour of the same name.
        void setBehavior(Behavior* behavior, float weight);

        // These do nothing without a Mind (the removals then give (-1, null)).

        /// Takes the behaviour's entry out of the active list and returns its weight and
        /// behaviour; the caller owns the behaviour again.
        std::pair<float, Behavior*> removeBehavior(Behavior* behavior);
        std::pair<float, Behavior*> removeBehaviorByName(const std::string& name);

        /// Deletes every active behaviour.
        void clearBehaviors();

        Mind* getMind() const { return mind; }

        mivop::PhysicObject* getPhysicObject() const { return body; }

        /// Stores the pointer, nothing else: the entity owns the body from now on, and a body
        /// held before is not deleted.
        void setPhysicObject(mivop::PhysicObject* object) { body = object; }

        /// Forgets the body. With destroy, the body (and its clone in the physics world)
        /// leaves the world and is deleted; without, the caller owns it.
        void removePhysicObject(bool destroy);

        /// The steering gain: negative means the body's maximum speed.
        float getSpeed() const { return speed; }
        void setSpeed(float gain) { speed = gain; }

        /// Whether the steering is applied as a force rather than added to the velocity.
        bool isSteeringAsForce() const { return steeringAsForce; }
        void setSteeringAsForce(bool asForce) { steeringAsForce = asForce; }

        /// The group that holds the entity, or null.
        EntityGroup* getGroup() const { return group; }
        void setGroup(EntityGroup* owner) { group = owner; }

        /// Places the body, when there is one, at the world position (its grid cell
        /// refreshed), then the sprite at the local position. Mode 1: the position is local
        /// to the owning map; any other mode: world coordinates.
        void setPosition(const mivop::Vector2<float>& position, int mode) override;
        using Sprite::setPosition;

        /// Mode 0 with a body: the body's position. Otherwise the sprite's (Sprite::getPosition).
        virtual mivop::Vector2<float> getCurrentPosition(int mode) const;

        /// Asks the Mind for the steering, with the body's velocity (or (0, 0)) as input.
        /// Nothing without a Mind.
        void computeSteering();

        /// The frame step: steering, the body's velocity or force, the sprite placed and
        /// turned as the body, then the animation step.
        void onFrameUpdate() override;

        // Script block.

        /// Writes the whole "Entity" block.
        void writeBody(std::ostream& stream) override;

        /// Reads an "Entity" block body word by word up to its "}" (or the end of the input).
        void readBody(std::istream& stream) override;

        /// A physics body becomes the entity's body (the one held before is deleted); other
        /// children go to the sprite.
        void addChild(const std::string& typeName, tools::Scriptable* child) override;

        /// Writes the sprite's keys and the body's block, without the entity's own lines.
        friend std::ostream& operator<<(std::ostream& stream, const Entity& entity);

    private:
        Entity& operator=(const Entity&) = delete;

        /// The body that moves: the physics world's moving body of the same group and object
        /// id, else the entity's own.
        mivop::PhysicObject* findLiveBody() const;

        /// Takes the body and deletes the one held before (leaving the world with it).
        void replaceBody(mivop::PhysicObject* object);

        /// The Mind, made empty when there is none.
        Mind& ensureMind();

        /// A copy of the Mind, or null for none.
        static Mind* cloneMind(const Mind* other);

        /// Deletes the Mind, when there is one.
        void deleteMind();

        /// The direction the Mind's last steering gave; (0, 0) without a Mind.
        mivop::Vector2<float> getSteeringDirection() const;

        /// Reads the "N {" that follows an item word; false when the "{" is not there.
        static bool readItemOpening(std::istream& stream);

        Mind* mind;
        mivop::PhysicObject* body;
        EntityGroup* group;
        float speed;
        bool steeringAsForce;
    };
}

#endif
