// The physics manager's queues of bodies waiting to enter or leave the world, which
// other threads may fill while the world steps.
#include "Physics/PhysicManager.h"

#include <algorithm>
#include <iterator>
#include <thread>

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"
#include "utils/ScopedLock.h"

namespace mivop
{
    void PhysicManager::flushPending()
    {
        flushRemovals();
        flushAdditions();
    }

    bool PhysicManager::addObject(PhysicObject* object)
    {
        if (!object)
            return false;
        tools::ScopedLock lock(additionsMutex);
        if (!pendingAdditions.insert(std::make_pair(object, additionsCounter)).second)
            return false;
        ++additionsCounter;
        object->inManager = true;
        return true;
    }

    bool PhysicManager::removeObject(PhysicObject* object, bool destroy)
    {
        if (!object)
            return false;
        tools::ScopedLock lock(removalsMutex);
        const auto found = pendingRemovals.find(object);
        if (found != pendingRemovals.end())
        {
            // A later request can ask for the deletion, never take it back.
            found->second.destroy = found->second.destroy || destroy;
            return true;
        }
        pendingRemovals[object] = PendingRemoval{destroy, removalsCounter++};
        return true;
    }

    void PhysicManager::sortPending(std::vector<PendingItem>& items)
    {
        std::sort(items.begin(), items.end(), [](const PendingItem& a, const PendingItem& b) {
            return a.objectId != b.objectId ? a.objectId < b.objectId : a.order < b.order;
        });
    }

    void PhysicManager::flushRemovals()
    {
        tools::ScopedLock removalsLock(removalsMutex);
        if (pendingRemovals.empty())
            return;

        flushItems.clear();
        for (const auto& entry : pendingRemovals)
            flushItems.push_back(PendingItem{entry.first, entry.first->getObjectId(), entry.second.order});
        sortPending(flushItems);

        // Deleting bodies below calls forgetObject, which must not take removalsMutex again.
        flushingRemovals = true;
        for (const PendingItem& item : flushItems)
        {
            // A body deleted by an earlier removal of this flush is no longer queued.
            const auto found = pendingRemovals.find(item.object);
            if (found == pendingRemovals.end())
                continue;
            PhysicObject* object = item.object;
            const bool destroy = found->second.destroy;
            pendingRemovals.erase(found);

            bool wasPending = false;
            {
                tools::ScopedLock additionsLock(additionsMutex);
                wasPending = pendingAdditions.erase(object) > 0;
            }

            PhysicGroup* group = getGroup(object->getGroupId());
            const bool held = group && group->getObject(object->getObjectId()) == object;
            if (wasPending && !held)
            {
                // Only queued: it never reaches a group, and destroy deletes it here.
                object->inManager = false;
                if (destroy)
                    delete object;
            }
            else
            {
                removeObjectNow(object, object->getGroupId(), destroy);
            }
        }
        flushingRemovals = false;
        flushItems.clear();
    }

    void PhysicManager::flushAdditions()
    {
        tools::ScopedLock lock(additionsMutex);
        if (pendingAdditions.empty())
            return;

        flushItems.clear();
        for (const auto& entry : pendingAdditions)
            flushItems.push_back(PendingItem{entry.first, entry.first->getObjectId(), entry.second});
        sortPending(flushItems);
        pendingAdditions.clear();

        for (const PendingItem& item : flushItems)
        {
            PhysicGroup* group = getGroup(item.object->getGroupId());
            if (!group)
                group = createGroup(item.object->getGroupId());
            group->addObject(item.object);
        }
        flushItems.clear();
    }

    void PhysicManager::forgetObject(PhysicObject* object)
    {
        {
            // During the removal flush this thread already holds removalsMutex.
            if (!flushingRemovals)
                removalsMutex.lock();
            pendingRemovals.erase(object);
            if (!flushingRemovals)
                removalsMutex.unlock();
            tools::ScopedLock additionsLock(additionsMutex);
            pendingAdditions.erase(object);
        }

        // The groups, the grid and the events belong to the thread that steps the world;
        // a body deleted on another thread (a loading thread dropping what it read) is in
        // none of them.
        if (std::this_thread::get_id() != stepThread)
            return;
        if (object->inManager)
        {
            PhysicGroup* group = getGroup(object->getGroupId());
            if (group && group->getObject(object->getObjectId()) == object)
                group->removeObject(object, false);
        }
        removeFromGrid(object);

        // No event still to resolve in this step may name the body any more.
        for (CollisionEvent* event : events)
            if (event->first == object || event->second == object)
                event->kind = 0;
    }

    bool PhysicManager::removeObjectNow(PhysicObject* object, int groupId, bool destroy)
    {
        PhysicGroup* group = getGroup(groupId);
        if (!group || !object)
            return false;
        removeFromGrid(object);
        PhysicObject* stored = group->getObject(object->getObjectId());
        if (stored && stored != object)
            removeFromGrid(stored);
        return group->removeObject(object, destroy);
    }
}
