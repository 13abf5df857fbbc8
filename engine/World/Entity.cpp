#include "World/Entity.h"

#include "Core/SFMLManager.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/FloatHelpers.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "World/Map.h"

namespace mivom
{
    namespace
    {
        /// Steering shorter than this (squared) moves nothing.
        const double negligibleSteering = mivop::zeroTolerance;

        /// Pixels a second that a unit of steering moves an entity without a body.
        const float bodilessSpeed = 100.f;

        /// The object that the physics world holds under the body's group and object id,
        /// or null.
        mivop::PhysicObject* worldObjectOf(const mivop::PhysicObject& body)
        {
            mivop::PhysicManager* world = mivop::PhysicManager::getExistingInstance();
            mivop::PhysicGroup* group = world ? world->getGroup(body.getGroupId()) : nullptr;
            return group ? group->getObject(body.getObjectId()) : nullptr;
        }

        /// Takes the body out of the physics world. When the world holds a clone of it under
        /// its ids, the clone is deleted; the body itself is left to the caller.
        void leaveWorld(mivop::PhysicObject& body)
        {
            mivop::PhysicObject* held = worldObjectOf(body);
            if (held)
                mivop::PhysicManager::getExistingInstance()->removeObjectNow(&body, body.getGroupId(), held != &body);
        }

        /// A moving body around the sprite's bounding rectangle; without a texture, a
        /// moving body without shape.
        mivop::PhysicObject* makeBodyFor(const Sprite& sprite)
        {
            const Graphic::BoundingShape area = sprite.getBoundingRectangle();
            if (!area.get())
                return new mivop::DynamicObject();
            return new mivop::DynamicObject(new mivop::BoundingConvex(*area.get()));
        }
    }

    Entity::Entity() : mind(nullptr), body(nullptr), group(nullptr), speed(-1.f), steeringAsForce(false) {}

    Entity::Entity(const Entity& other)
        : Sprite(other),
          mind(cloneMind(other.mind)),
          body(other.body ? other.body->clone() : nullptr),
          group(nullptr),
          speed(other.speed),
          steeringAsForce(false)
    {
        if (body)
            body->setOwner(this);
    }

    Entity::Entity(const Sprite& sprite, bool withPhysics)
        : Sprite(sprite), mind(nullptr), body(nullptr), group(nullptr), speed(-1.f), steeringAsForce(false)
    {
        if (!withPhysics)
            return;
        body = makeBodyFor(sprite);
        body->setOwner(this);
    }

    Entity::~Entity()
    {
        deleteMind();
        removePhysicObject(true);
    }

    Entity* Entity::fromSprite(Sprite* sprite, bool withPhysics)
    {
        if (!sprite)
            return nullptr;
        Entity* entity = new Entity(*sprite, withPhysics);
        delete sprite;
        return entity;
    }

    Entity* Entity::clone() const
    {
        return new Entity(*this);
    }

    // Body

    void Entity::removePhysicObject(bool destroy)
    {
        if (body && destroy)
        {
            leaveWorld(*body);
            delete body;
        }
        body = nullptr;
    }

    void Entity::replaceBody(mivop::PhysicObject* object)
    {
        if (object == body)
            return;
        removePhysicObject(true);
        body = object;
        if (body)
            body->setOwner(this);
    }

    mivop::PhysicObject* Entity::findLiveBody() const
    {
        if (!body)
            return nullptr;
        mivop::PhysicObject* held = worldObjectOf(*body);
        return dynamic_cast<mivop::DynamicObject*>(held) ? held : body;
    }

    // Placement

    void Entity::setPosition(const mivop::Vector2<float>& position, int mode)
    {
        const mivop::Vector2<float> offset = getParentOffset();
        const mivop::Vector2<float> world = mode == 1 ? position + offset : position;
        const mivop::Vector2<float> local = mode == 1 ? position : position - offset;
        if (body)
            body->setPosition(world, true);
        Sprite::setPosition(local, 1);
    }

    mivop::Vector2<float> Entity::getCurrentPosition(int mode) const
    {
        if (body && mode == 0)
            return body->getPosition();
        return Sprite::getPosition(mode);
    }

    // Frame step

    void Entity::onFrameUpdate()
    {
        // Without a Mind nothing steers.
        mivop::Vector2<float> steering;
        if (mind)
        {
            computeSteering();
            steering = getSteeringDirection();
        }
        mivop::PhysicObject* live = findLiveBody();

        if (live)
        {
            const double x = steering.getX();
            const double y = steering.getY();
            if (x * x + y * y > negligibleSteering)
            {
                const float gain = speed >= 0.f ? speed : live->getMaxSpeed();
                const mivop::Vector2<float> push = steering * gain;
                if (steeringAsForce)
                    live->addForce(push);
                else
                    live->setLinearVelocity(live->getLinearVelocity() + push);
            }
            // The sprite's own placement: the entity's would move the body again.
            Sprite::setPosition(live->getPosition(), 0);
            setRotation(live->getAngle());
        }
        else if (steering.getX() != 0.f || steering.getY() != 0.f)
        {
            // Nothing steers a still entity: it keeps its place without a move of nothing.
            move(steering * (SFMLManager::getInstance()->getFrameTime() * bodilessSpeed));
        }
        Sprite::onFrameUpdate();
    }

    // Script block

    std::ostream& operator<<(std::ostream& stream, const Entity& entity)
    {
        writeSpriteBody(stream, entity);
        if (entity.body)
            entity.body->writeBody(stream);
        return stream;
    }

    void Entity::writeBody(std::ostream& stream)
    {
        stream << "\t\t\tEntity\n\t\t\t{\n" << *this << "\t\t\t}\n";
    }

    bool Entity::readItemOpening(std::istream& stream)
    {
        std::string word;
        if (!(stream >> word))
            return false;
        if (word == "{")
            return true;
        return static_cast<bool>(stream >> word) && word == "{";
    }

    void Entity::readBody(std::istream& stream)
    {
        // The physics manager registers the body and shape block types.
        mivop::PhysicManager::getInstance();
        std::string word;
        while (stream >> word && word != "}")
        {
            if (word == "{")
                continue;
            if (word == "Sprite")
            {
                if (readItemOpening(stream))
                    readSpriteBody(stream, *this);
            }
            else if (word == "DynamicObject")
            {
                if (!readItemOpening(stream))
                    continue;
                mivop::DynamicObject* read = new mivop::DynamicObject();
                read->readBody(stream);
                replaceBody(read);
            }
            else
            {
                // The drawable's keys run up to the block's "}", which ends the entity too.
                readProperties(stream, this, word);
                return;
            }
        }
    }

    void Entity::addChild(const std::string& typeName, tools::Scriptable* child)
    {
        if (mivop::PhysicObject* object = dynamic_cast<mivop::PhysicObject*>(child))
            replaceBody(object);
        else
            Sprite::addChild(typeName, child);
    }
}
