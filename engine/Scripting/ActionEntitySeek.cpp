/*
 * Walks an entity to a point by lending its mind a copy of a stored Seek. The stored Seek is a
 * template that is never handed out; start clones it, update polls the clone for arrival, and end
 * removes and deletes it. The address of the clone is the link between the three, and is checked
 * against the mind's list before the clone is used. The body's gravity setting is saved and given
 * back along the same path.
 */
#include "Scripting/ActionEntitySeek.h"

#include "Physics/DynamicObject.h"
#include "Scripting/ActionBlock.h"
#include "Scripting/Mind.h"
#include "Scripting/Seek.h"
#include "World/Entity.h"
#include "World/Map.h"

namespace mivom
{
    namespace
    {
        mivop::DynamicObject* movingBodyOf(Entity& entity)
        {
            return dynamic_cast<mivop::DynamicObject*>(entity.getPhysicObject());
        }
    }

    ActionEntitySeek::ActionEntitySeek() : ActionEntitySeek(std::string(), nullptr, WorldBasis) {}

    ActionEntitySeek::ActionEntitySeek(const std::string& entityName, Seek* seek, int destinationBasis)
        : EntityAction(entityName),
          seek(seek),
          destinationBasis(destinationBasis),
          flipLookX(false),
          flipLookY(false),
          noGravity(false),
          activeSeek(nullptr),
          gravityCleared(false),
          gravityWasOn(false)
    {
        typeName = "ActionEntitySeek";
    }

    ActionEntitySeek::ActionEntitySeek(Entity* entity, Seek* seek, int destinationBasis)
        : ActionEntitySeek(std::string(), seek, destinationBasis)
    {
        setEntity(entity);
    }

    // Clones the Seek so that each action deletes its own. The run state starts empty: a copied
    // activeSeek would let the copy's end remove the behaviour that the original handed out.
    ActionEntitySeek::ActionEntitySeek(const ActionEntitySeek& other)
        : EntityAction(other),
          tools::Scriptable(other),
          seek(other.seek ? other.seek->clone() : nullptr),
          destinationBasis(other.destinationBasis),
          flipLookX(other.flipLookX),
          flipLookY(other.flipLookY),
          noGravity(other.noGravity),
          activeSeek(nullptr),
          gravityCleared(false),
          gravityWasOn(false)
    {
    }

    ActionEntitySeek::~ActionEntitySeek()
    {
        delete seek;
    }

    ActionEntitySeek* ActionEntitySeek::clone() const
    {
        return new ActionEntitySeek(*this);
    }

    void ActionEntitySeek::start()
    {
        EntityAction::start();
        // Cleared before the early return, so a run without a Seek or an entity holds no pointer
        // from an earlier one.
        activeSeek = nullptr;
        Entity* entity = getEntity();
        if (!seek || !entity)
            return;

        // The map offset goes into the clone only, so replays do not add it twice. With a target
        // of (10, 5) and a map at (100, 200), the clone heads for (110, 205). An entity without a
        // map keeps the target as written.
        Seek* handed = seek->clone();
        if (destinationBasis == LocalBasis)
            if (const Map* map = entity->getParent())
                handed->setTargetPosition(handed->getTargetPosition() +
                                          mivop::Vector2<float>(map->getPosition().x, map->getPosition().y));
        entity->addBehavior(handed, 1.f);
        activeSeek = handed;
    }

    void ActionEntitySeek::update(float)
    {
        Entity* entity = getEntity();
        if (!entity)
            return giveUp(missingEntity());
        if (!seek)
            return giveUp("no Seek to follow");
        // Must come before activeSeek is dereferenced below: a clone taken out of the mind
        // elsewhere may already be deleted.
        if (!isSeekActive(*entity))
            return giveUp("its Seek was taken from entity " + getEntityName());

        if (noGravity)
            clearGravity(*entity);
        const mivop::PhysicObject* body = entity->getPhysicObject();
        const mivop::Vector2<float> velocity = body ? body->getLinearVelocity() : mivop::Vector2<float>();
        // A component of exactly 0 counts as flipped: a velocity of (2, 0) gives flipX false and
        // flipY true.
        if (flipLookX)
            entity->setFlipX(!(velocity.getX() > 0.f));
        if (flipLookY)
            entity->setFlipY(!(velocity.getY() > 0.f));

        if (activeSeek->isArrived())
        {
            // end calls this again; the gravityCleared flag makes the second call do nothing.
            restoreGravity(entity);
            setFinished(true);
        }
    }

    void ActionEntitySeek::end()
    {
        Entity* entity = getEntity();
        restoreGravity(entity);
        // The clone is deleted only while the mind still lists it, since removing it hands it back
        // to this action.
        if (entity && activeSeek && isSeekActive(*entity))
            delete entity->removeBehavior(activeSeek).second;
        activeSeek = nullptr;
    }

    void ActionEntitySeek::writeBody(std::ostream& stream)
    {
        stream << "ActionEntitySeek\n{\n";
        writeEntityKey(stream);
        if (seek)
            writeIndented(stream, *seek);
        writeWordKey(stream, "destinationBasis", basisWord(destinationBasis));
        writeFlagKey(stream, "flipLookX", flipLookX);
        writeFlagKey(stream, "flipLookY", flipLookY);
        if (noGravity)
            stream << "\tnoGravity\n";
        stream << "}\n";
    }

    void ActionEntitySeek::readBody(std::istream& stream)
    {
        readActionWords(stream, [&](const std::string& key) {
            if (readEntityKey(key, stream))
                return;
            if (key == "Seek")
            {
                // The key has already been consumed, so readBody continues from what follows it. A
                // second Seek block replaces the first through setSeek.
                Seek* read = new Seek(mivop::Vector2<float>(), 1.f, 5.f);
                read->readBody(stream);
                setSeek(read);
            }
            else if (key == "destinationBasis")
                readBasisWord(stream, destinationBasis);
            else if (key == "flipLookX")
                readFlagWord(stream, flipLookX);
            else if (key == "flipLookY")
                readFlagWord(stream, flipLookY);
            else if (key == "noGravity")
                noGravity = true;
        });
    }

    void ActionEntitySeek::setSeek(Seek* newSeek)
    {
        // Without this check, passing the Seek already held would delete it and keep a dangling
        // pointer.
        if (newSeek == seek)
            return;
        delete seek;
        seek = newSeek;
    }

    void ActionEntitySeek::setFlipLook(bool x, bool y)
    {
        flipLookX = x;
        flipLookY = y;
    }

    // Compares addresses without dereferencing activeSeek, so it also works when the clone no
    // longer exists.
    bool ActionEntitySeek::isSeekActive(const Entity& entity) const
    {
        const Mind* mind = entity.getMind();
        if (!mind || !activeSeek)
            return false;
        for (const PoundedBehavior& entry : mind->getActiveBehaviors())
            if (entry.second == activeSeek)
                return true;
        return false;
    }

    void ActionEntitySeek::clearGravity(Entity& entity)
    {
        mivop::DynamicObject* body = movingBodyOf(entity);
        if (!body)
            return;
        // update calls this every time, but the setting is saved only once. A second save would
        // read the false written below, and gravity that was on would not come back.
        if (!gravityCleared)
        {
            gravityWasOn = body->isUsingGravity();
            gravityCleared = true;
        }
        body->setUsesGravity(false);
    }

    void ActionEntitySeek::restoreGravity(Entity* entity)
    {
        if (!gravityCleared)
            return;
        // The saved setting is used up even when the entity or its body is gone.
        gravityCleared = false;
        if (mivop::DynamicObject* body = entity ? movingBodyOf(*entity) : nullptr)
            body->setUsesGravity(gravityWasOn);
    }
}
