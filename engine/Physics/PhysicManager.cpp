/*
 * Runs the physics step and looks after the groups by id. update applies the queued removals and
 * additions, integrates gravity and forces, clears old contacts, detects collisions by grid or by
 * group, and then moves the bodies, either in one go or through the predicted events in time
 * order. The order matters: detection relies on the new velocities and on empty contact records,
 * and the static neighbours it gathers have to be indexed before any event is resolved. The
 * manager deletes its groups when it dies, but not the bodies still waiting in a queue.
 */
#include "Physics/PhysicManager.h"

#include <thread>

#include "Geometry/FloatHelpers.h"
#include "Geometry/GeometryPrototypes.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"
#include "Physics/PhysicsTolerances.h"
#include "Physics/Sensor.h"
#include "utils/ScopedLock.h"
#include "utils/ScriptFactory.h"

namespace mivop
{
    PhysicManager* PhysicManager::instance = nullptr;

    PhysicManager* PhysicManager::getInstance()
    {
        if (!instance)
            instance = new PhysicManager();
        return instance;
    }

    void PhysicManager::kill()
    {
        // Cleared first: the bodies that the groups delete find no manager to leave.
        PhysicManager* doomed = instance;
        instance = nullptr;
        delete doomed;
    }

    // Whichever thread first calls getInstance is recorded as the stepping thread, so that call
    // belongs on the main thread.
    PhysicManager::PhysicManager() : stepThread(std::this_thread::get_id())
    {
        registerPrototypes();
    }

    PhysicManager::~PhysicManager()
    {
        clearEvents();
        {
            // Queued bodies are not ours: they only stop counting as held.
            tools::ScopedLock removalsLock(removalsMutex);
            tools::ScopedLock additionsLock(additionsMutex);
            for (auto& entry : pendingAdditions)
                entry.first->inManager = false;
            pendingAdditions.clear();
            pendingRemovals.clear();
        }
        // Moved out first, so that a body deleted with its group finds no group left in the
        // manager.
        std::map<int, PhysicGroup*> owned;
        owned.swap(groups);
        for (auto& entry : owned)
            delete entry.second;
        clearGrid();
    }

    void PhysicManager::registerPrototypes()
    {
        tools::PrototypeFactory<tools::Scriptable, std::string>& types =
            tools::ScriptFactory::getInstance()->getTypePrototypes();
        types.registerPrototype("DynamicObject", new DynamicObject(), true);
        types.registerPrototype("Sensor", new Sensor(), true);
        types.registerPrototype("ColliderObject", new ColliderObject(), true);
        registerGeometryPrototypes();
    }

    void PhysicManager::skipNextUpdate()
    {
        // Both flags also start out true, so the first update of a new manager is skipped as well.
        skipUpdate = true;
        autoResume = true;
    }

    void PhysicManager::update(float dt)
    {
        // Time beyond the limit is dropped, not made up later: a frame of 0.5 s advances the world
        // by 0.125 s.
        if (dt > longestStep)
            dt = longestStep;
        if (skipUpdate)
        {
            if (autoResume)
            {
                skipUpdate = false;
                autoResume = false;
            }
            return;
        }
        ++stepCount;

        flushRemovals();
        flushAdditions();
        // A step of zero length still counts and still applies the queues, but leaves last step's
        // contacts in place.
        if (dt <= zeroTolerance)
            return;

        integrateBodies(dt);
        // Has to precede detection, which may report touching pairs to the bodies at once;
        // clearing afterwards would lose those contacts.
        resetContacts();
        // The static bodies near the moving ones are gathered by the detection.
        staticNeighbours.clear();
        ++staticStamp;
        if (gridEnabled)
            detectCollisionsByGrid(dt);
        else
            detectCollisionsByGroup(dt);
        indexStaticNeighbours();

        // Without events one walk both moves and ends the step. With events a body may be moved
        // several times, so endStep waits until all motion is done and runs once for each body.
        if (events.empty())
        {
            moveObjects(dt);
        }
        else
        {
            processEvents(dt);
            endStepAll();
        }
        // An event resolved outside a step has no static neighbours to keep out of.
        staticNeighbours.clear();
        ++staticStamp;
        contactsCleared = false;
    }

    void PhysicManager::integrateBodies(float dt)
    {
        // Gravity first, then forces, for every active body in group and id order.
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
            {
                PhysicObject* object = entry.second;
                if (object->isActive() && object->isApplyingGravity() && !object->isGravityApplied())
                    object->applyGravity(gravityDirection, gravityMagnitude);
            }
        // Worked out anew each step: one active sensor is enough to rule out the lazy way of
        // moving bodies between events.
        sensorsMove = false;
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
                if (entry.second->isActive())
                {
                    entry.second->integrateForces(dt);
                    sensorsMove = sensorsMove || entry.second->isSensor();
                }
    }

    void PhysicManager::resetContacts()
    {
        // Contacts describe one step only.
        const Vector2<float> none;
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
            {
                PhysicObject* object = entry.second;
                // Inactive bodies are reset too, so no body carries a contact over from an earlier
                // step.
                object->clearContacts();
                object->setCollisionNormal(none);
                object->setSupportForce(0.f);
            }
        contactsCleared = true;
    }

    void PhysicManager::moveObjects(float dt)
    {
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
            {
                if (entry.second->isActive())
                    entry.second->move(dt);
                // Outside the test for activity: inactive bodies end the step as well.
                entry.second->endStep();
            }
    }

    void PhysicManager::endStepAll()
    {
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
                entry.second->endStep();
    }

    // Groups.

    PhysicGroup* PhysicManager::createGroup(int id)
    {
        if (groups.count(id))
            return nullptr;
        PhysicGroup* group = new PhysicGroup(id);
        groups[id] = group;
        return group;
    }

    bool PhysicManager::addGroup(PhysicGroup* group)
    {
        // On false the manager has taken nothing over, and the group still belongs to the caller.
        if (!group || groups.count(group->getId()))
            return false;
        groups[group->getId()] = group;
        for (auto& entry : group->getObjects())
        {
            entry.second->inManager = true;
            // Bodies may have been offered to the grid before, when they joined the group; a cell
            // records a body only once, so repeating it adds no duplicate there.
            insertIntoGrid(entry.second);
        }
        return true;
    }

    PhysicGroup* PhysicManager::getGroup(int id) const
    {
        const auto found = groups.find(id);
        return found == groups.end() ? nullptr : found->second;
    }

    void PhysicManager::removeGroup(int id)
    {
        // Only the map entry goes. The group stays alive and is no longer deleted with the
        // manager, so the caller has to keep a pointer and delete it. An unknown id does nothing.
        groups.erase(id);
    }
}
