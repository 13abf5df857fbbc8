#include "Physics/PhysicManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "Geometry/BoundingConvex.h"
#include "Geometry/FloatHelpers.h"
#include "Geometry/BoundingShape.h"
#include "Geometry/GeometryPrototypes.h"
#include "Geometry/Rectangle.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/GridCell.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"
#include "Physics/Sensor.h"
#include "utils/ScopedLock.h"
#include "utils/ScriptFactory.h"

namespace mivop
{
    PhysicManager* PhysicManager::instance = nullptr;

    namespace
    {
        /// The longest step the world takes at once, in seconds.
        const float longestStep = 0.125f;
    }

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
        skipUpdate = true;
        autoResume = true;
    }

    void PhysicManager::update(float dt)
    {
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
        if (dt <= 0.0001f)
            return;

        integrateBodies(dt);
        resetContacts();
        if (gridEnabled)
            detectCollisionsByGrid(dt);
        else
            detectCollisionsByGroup(dt);

        if (events.empty())
        {
            moveObjects(dt);
        }
        else
        {
            processEvents(dt);
            endStepAll();
        }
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
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
                if (entry.second->isActive())
                    entry.second->integrateForces(dt);
    }

    void PhysicManager::resetContacts()
    {
        // Contacts describe one step only.
        const Vector2<float> none;
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
            {
                PhysicObject* object = entry.second;
                object->clearContacts();
                object->setCollisionNormal(none);
                object->setSupportForce(0.f);
            }
    }

    void PhysicManager::moveObjects(float dt)
    {
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
            {
                if (entry.second->isActive())
                    entry.second->move(dt);
                entry.second->endStep();
            }
    }

    void PhysicManager::endStepAll()
    {
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
                entry.second->endStep();
    }

    // Pending queues.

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
        if (!group || groups.count(group->getId()))
            return false;
        groups[group->getId()] = group;
        for (auto& entry : group->getObjects())
        {
            entry.second->inManager = true;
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
        groups.erase(id);
    }

    // Detection.

    bool PhysicManager::pairRule(const PhysicGroup& g1, const PhysicGroup& g2, bool& respond, bool& secondLeads)
    {
        secondLeads = false;
        if (&g1 == &g2)
        {
            if (g1.isSelfTesting())
            {
                respond = g1.isSelfColliding();
                return true;
            }
            if (g1.hasInteraction(g1.getId()))
            {
                respond = g1.respondsTo(g1.getId());
                return true;
            }
            return false;
        }
        const bool firstLists = g1.hasInteraction(g2.getId());
        const bool secondLists = g2.hasInteraction(g1.getId());
        if (firstLists && (!secondLists || g1.getId() < g2.getId()))
        {
            respond = g1.respondsTo(g2.getId());
            return true;
        }
        if (secondLists)
        {
            respond = g2.respondsTo(g1.getId());
            secondLeads = true;
            return true;
        }
        return false;
    }

    void PhysicManager::forgetPairContacts(PhysicObject* a, PhysicObject* b)
    {
        if (!a->getContacts().empty())
            a->removeContact(b);
        if (!b->getContacts().empty())
            b->removeContact(a);
    }

    void PhysicManager::gatherBroadEntries()
    {
        broadEntries.clear();
        groupRanges.clear();
        for (auto& group : groups)
        {
            const std::size_t first = broadEntries.size();
            for (auto& entry : group.second->getObjects())
            {
                PhysicObject* object = entry.second;
                Vector2<float> position;
                object->copyPosition(position);
                broadEntries.push_back(BroadEntry{object, position.getX(), position.getY(),
                                                  object->getBoundingRadius(), object->getMaxSpeed(),
                                                  object->isActive()});
            }
            groupRanges.push_back(std::make_pair(first, broadEntries.size()));
        }
    }

    void PhysicManager::testGatheredPair(const BroadEntry& a, const BroadEntry& b, float dt, bool respond)
    {
        // The swept bounding-circle test of boundingCirclesMayTouch, on the gathered values.
        if (a.active && b.active)
        {
            const float dx = a.x - b.x;
            const float dy = a.y - b.y;
            const float reach = a.radius + b.radius + (a.maxSpeed + b.maxSpeed) * dt;
            if (dx * dx + dy * dy < reach * reach && collide(a.object, b.object, dt, respond))
                return;
        }
        forgetPairContacts(a.object, b.object);
    }

    void PhysicManager::detectCollisionsByGroup(float dt)
    {
        // Positions, radii and speeds are read once: the pair loops below are quadratic.
        gatherBroadEntries();
        std::size_t firstIndex = 0;
        for (auto first = groups.begin(); first != groups.end(); ++first, ++firstIndex)
        {
            std::size_t secondIndex = firstIndex;
            for (auto second = first; second != groups.end(); ++second, ++secondIndex)
            {
                bool respond = false;
                bool secondLeads = false;
                if (!pairRule(*first->second, *second->second, respond, secondLeads))
                    continue;

                const std::pair<std::size_t, std::size_t> own = groupRanges[firstIndex];
                if (first == second)
                {
                    // Each unordered pair of the group once.
                    for (std::size_t a = own.first; a < own.second; ++a)
                        for (std::size_t b = a + 1; b < own.second; ++b)
                            testGatheredPair(broadEntries[a], broadEntries[b], dt, respond);
                    continue;
                }
                const std::pair<std::size_t, std::size_t> other = groupRanges[secondIndex];
                const std::pair<std::size_t, std::size_t> leading = secondLeads ? other : own;
                const std::pair<std::size_t, std::size_t> following = secondLeads ? own : other;
                for (std::size_t w = leading.first; w < leading.second; ++w)
                    for (std::size_t c = following.first; c < following.second; ++c)
                        if (broadEntries[w].object != broadEntries[c].object)
                            testGatheredPair(broadEntries[w], broadEntries[c], dt, respond);
            }
        }
    }

    bool PhysicManager::boundingCirclesMayTouch(PhysicObject* a, PhysicObject* b, float dt)
    {
        Vector2<float> pa;
        Vector2<float> pb;
        a->copyPosition(pa);
        b->copyPosition(pb);
        const float reach =
            a->getBoundingRadius() + b->getBoundingRadius() + (a->getMaxSpeed() + b->getMaxSpeed()) * dt;
        return (pa - pb).getSquaredLength() < reach * reach;
    }

    namespace
    {
        /// Moves a shape's centre for a test, and back exactly afterwards.
        class CentreShift
        {
        public:
            CentreShift(BoundingShape* shape, const Vector2<float>& offset)
                : centre(shape->getGeomShape()->getCenter()), saved(centre), moved(!offset.isNull())
            {
                if (moved)
                    shape->translate(offset);
            }
            ~CentreShift()
            {
                if (moved)
                    centre = saved;
            }

        private:
            PoundedPoint<float>& centre;
            PoundedPoint<float> saved;
            bool moved;
        };
    }

    bool PhysicManager::findContact(BoundingShape* shapeP, const Vector2<float>& vP, float speedP,
                                    BoundingShape* shapeQ, const Vector2<float>& vQ, float speedQ, float dt,
                                    PairContact& contact)
    {
        const int kindP = shapeP->getKind();
        const int kindQ = shapeQ->getKind();
        if (kindP == BoundingShape::KindConvex && kindQ == BoundingShape::KindConvex)
        {
            convexConvexTest.setup(shapeP, vP, vQ, dt, shapeQ);
            if (!convexConvexTest.compute() || convexConvexTest.getTimeOfImpact() > dt)
                return false;
            contact = PairContact{convexConvexTest.getTimeOfImpact(), convexConvexTest.getNormal(),
                                  convexConvexTest.getPenetration(), convexConvexTest.getContactPoint()};
            return true;
        }
        if (kindP == kindQ)
        {
            const Point<float> centreP = shapeP->getCenter();
            const Point<float> centreQ = shapeQ->getCenter();
            const Vector2<float> d(centreQ.x - centreP.x, centreQ.y - centreP.y);
            const float radiusP = shapeP->getBoundingRadius();
            const float reach = radiusP + shapeQ->getBoundingRadius();
            if (vP.getSquaredLength() < 0.0001f && vQ.getSquaredLength() < 0.0001f)
            {
                if (d.getSquaredLength() >= reach * reach)
                    return false;
                // At rest and overlapping: push P straight away from Q.
                const float distance = d.getLength();
                const Vector2<float> towardsQ = distance > 0.0001f ? d / distance : Vector2<float>(1.f, 0.f);
                contact = PairContact{0.f, -towardsQ, -towardsQ * (reach - distance),
                                      Vector2<float>(centreP.x, centreP.y) + towardsQ * radiusP};
                return true;
            }
            const float sweep = reach + (speedQ + speedP) * dt;
            if (d.getSquaredLength() >= sweep * sweep)
                return false;
            circleCircleTest.setup(shapeP, vP, vQ, dt, shapeQ);
            if (!circleCircleTest.compute() || circleCircleTest.getTimeOfImpact() > dt)
                return false;
            // The circle test's normal points from P towards Q.
            contact = PairContact{circleCircleTest.getTimeOfImpact(), -circleCircleTest.getNormal(),
                                  circleCircleTest.getPenetration(), circleCircleTest.getContactPoint()};
            return true;
        }
        // The convex and circle test takes the polygon first; its normal points towards the circle.
        const bool circleFirst = kindP == BoundingShape::KindCircle && kindQ == BoundingShape::KindConvex;
        const bool convexFirst = kindP == BoundingShape::KindConvex && kindQ == BoundingShape::KindCircle;
        if (!circleFirst && !convexFirst)
            return false;
        if (circleFirst)
            convexCircleTest.setup(shapeQ, vQ, vP, dt, shapeP);
        else
            convexCircleTest.setup(shapeP, vP, vQ, dt, shapeQ);
        if (!convexCircleTest.compute() || convexCircleTest.getTimeOfImpact() > dt)
            return false;
        const Vector2<float> normal = circleFirst ? convexCircleTest.getNormal() : -convexCircleTest.getNormal();
        contact = PairContact{convexCircleTest.getTimeOfImpact(), normal, convexCircleTest.getPenetration(),
                              convexCircleTest.getContactPoint()};
        return true;
    }

    bool PhysicManager::collide(PhysicObject* p, PhysicObject* q, float dt, bool respond)
    {
        p->onStateChanged();
        q->onStateChanged();

        float rangeTime = dt;
        bool rangeFiltered = false;
        if (p->hasRangeFilter())
        {
            if (!p->rangeOverlaps(q, rangeTime))
                return false;
            rangeFiltered = true;
        }
        else if (q->hasRangeFilter())
        {
            if (!q->rangeOverlaps(p, rangeTime))
                return false;
            rangeFiltered = true;
        }

        BoundingShape* shapeP = nullptr;
        BoundingShape* shapeQ = nullptr;
        p->getBoundingShape(shapeP);
        q->getBoundingShape(shapeQ);
        if (!shapeP || !shapeQ || !shapeP->getGeomShape() || !shapeQ->getGeomShape())
            return false;

        Vector2<float> vP;
        Vector2<float> vQ;
        p->copyLinearVelocity(vP);
        q->copyLinearVelocity(vQ);
        PairContact contact;
        bool hit = false;
        {
            // A sensor is tested at its offset position.
            const CentreShift shiftP(shapeP, p->getRotatedOffset());
            const CentreShift shiftQ(shapeQ, q->getRotatedOffset());
            hit = findContact(shapeP, vP, p->getMaxSpeed(), shapeQ, vQ, q->getMaxSpeed(), dt, contact);
        }
        if (!hit)
            return false;

        // One sign convention for every kind of pair: a unit normal pointing towards P, and
        // a correction that pushes P away from Q along it.
        Vector2<float> normal = contact.normal;
        if (normal.normalize() <= 0.0001f)
        {
            // Coincident centres give no direction: take P back the way it came, or any axis.
            const Vector2<float> approach = vP - vQ;
            normal = approach.isNull() ? Vector2<float>(1.f, 0.f) : -approach;
            normal.normalize();
        }
        const Vector2<float> reverseNormal = -normal;
        const Vector2<float> correction = normal * contact.correction.getLength();

        if (p->hasNoCollisionNormal() || q->hasNoCollisionNormal())
            if (isNormalFiltered(p, reverseNormal, vQ) || isNormalFiltered(q, normal, vP))
                return false;

        int info = 0;
        if (rangeFiltered && !(std::fabs(rangeTime) < 0.0001f || (contact.time > rangeTime && rangeTime < dt)))
            info = 1;

        if (respond)
        {
            queueEvent(p, q, contact.time, normal, reverseNormal, correction, contact.point, info);
        }
        else if (std::fabs(contact.time) < 0.0001f)
        {
            // Reported only while the bodies touch now.
            p->onContact(q, info);
            p->notifyCollision(q, 0);
            q->onContact(p, info);
            q->notifyCollision(p, 0);
        }
        return true;
    }

    bool PhysicManager::isNormalFiltered(PhysicObject* body, const Vector2<float>& normal,
                                         const Vector2<float>& velocity)
    {
        const Vector2<float> filter = body->getNoCollisionNormal();
        if (filter.getSquaredLength() <= 0.0001f)
            return false;
        const bool parallel = std::fabs(normal.getY() * filter.getX() - normal.getX() * filter.getY()) < 0.0001f;
        return (normal.dot(filter) > 0.f && parallel) || filter.dot(velocity) < 0.f;
    }

    void PhysicManager::queueEvent(PhysicObject* first, PhysicObject* second, float time,
                                   const Vector2<float>& normal, const Vector2<float>& reverseNormal,
                                   const Vector2<float>& correction, const Vector2<float>& point, int info)
    {
        CollisionEvent* event = new CollisionEvent();
        event->first = first;
        event->second = second;
        event->time = time;
        event->normal = normal;
        event->reverseNormal = reverseNormal;
        event->correction = correction;
        event->point = point;
        event->kind = CollisionEvent::ResolveKind;
        event->info = info;
        events.push_back(event);
    }

    CollisionEvent* PhysicManager::popEarliestEvent()
    {
        std::vector<CollisionEvent*>::iterator earliest = events.end();
        for (auto it = events.begin(); it != events.end(); ++it)
            if ((*it)->time < 1e9f && (earliest == events.end() || (*it)->time < (*earliest)->time))
                earliest = it;
        if (earliest == events.end())
            return nullptr;
        CollisionEvent* event = *earliest;
        events.erase(earliest);
        return event;
    }

    void PhysicManager::processEvents(float dt)
    {
        // Resolving an event never changes the others' predictions, so the queue can be
        // put in time order once (queue order among equal times) and walked, with the time
        // already advanced kept aside instead of subtracted from every event.
        std::stable_sort(events.begin(), events.end(),
                         [](const CollisionEvent* a, const CollisionEvent* b) { return a->time < b->time; });
        float elapsed = 0.f;
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            CollisionEvent* event = events[i];
            if (event->time >= 1e9f)
                break;
            event->time -= elapsed;
            // Move the world to just before the impact.
            if (event->time > 0.0001f)
            {
                const float step = event->time - 0.0001f;
                advanceObjects(step);
                elapsed += step;
                dt -= step;
            }
            resolveEvent(event);
        }
        advanceObjects(dt);
        clearEvents();
    }

    void PhysicManager::advanceObjects(float dt)
    {
        for (auto& group : groups)
            group.second->moveObjects(dt);
    }

    void PhysicManager::resolveEvent(CollisionEvent* event)
    {
        if (!event || event->kind != CollisionEvent::ResolveKind)
            return;
        PhysicObject* p = event->first;
        PhysicObject* q = event->second;
        const Vector2<float> n = event->normal;
        const Vector2<float> contact = event->point;
        const Vector2<float> push = event->correction;
        const float depth = push.getLength();

        Vector2<float> vP;
        Vector2<float> vQ;
        p->copyLinearVelocity(vP);
        q->copyLinearVelocity(vQ);
        if (vP.getLength() < 0.0001f)
            vP = Vector2<float>();

        Vector2<float> positionP;
        Vector2<float> positionQ;
        p->copyPosition(positionP);
        q->copyPosition(positionQ);
        const Vector2<float> rP = contact - positionP;
        const Vector2<float> rQ = contact - positionQ;
        const float massP = p->getMass();
        const float massQ = q->getMass();
        const float dampingP = p->getLinearDamping();
        const float dampingQ = q->getLinearDamping();
        const float inertiaP = p->getInverseInertia();
        const float inertiaQ = q->getInverseInertia();
        const float spinP = p->getAngularVelocity();
        const float spinQ = q->getAngularVelocity();
        const float restitution = p->getBouncingCoef() * q->getBouncingCoef();

        // The impulse along the normal, from the relative velocity at the contact point.
        const float armP = n.dot(rP.perpendicular());
        const float armQ = n.dot(rQ.perpendicular());
        const Vector2<float> relative = vP + rP.perpendicular() * spinP - vQ - rQ.perpendicular() * spinQ;
        const float impulse = -(1.f + restitution) * n.dot(relative) /
                              (1.f / massP + 1.f / massQ + armP * armP * inertiaP + armQ * armQ * inertiaQ);

        // Separate the pair: P takes the push, unless only Q may move.
        if (depth >= 0.0001f && depth < 1000.f)
        {
            if (!p->isStatic() || q->isStatic())
            {
                const Vector2<float> applied = p->accumulateCorrection(push);
                p->setPosition(p->PhysicObject::getPosition() + applied, true);
                event->correction = applied;
            }
            else
            {
                const Vector2<float> applied = q->accumulateCorrection(-push);
                q->setPosition(q->PhysicObject::getPosition() + applied, true);
                event->correction = applied;
            }
        }

        p->setCollisionNormalType(q->getCollisionNormalType());
        q->setCollisionNormalType(p->getCollisionNormalType());

        // A body's velocity changes only while it moves against its normal.
        Vector2<float> newP = vP;
        Vector2<float> newQ = vQ;
        if (n.dot(vP) < 0.f)
            newP = vP + n * (impulse / massP) * (1.f - dampingP);
        if (n.dot(vQ) > 0.f)
            newQ = vQ - n * (impulse / massQ) * (1.f - dampingQ);
        const float newSpinP = spinP + impulse * armP * inertiaP;
        const float newSpinQ = spinQ - impulse * armQ * inertiaQ;

        if (!p->hasNoResponse() && !p->isStatic())
        {
            p->addContact(q, n, contact, event->correction, vP, vQ, event->time);
            p->setCollisionNormal(n);
            p->setSupportForce(dampingQ);
            p->clipToContacts(newP);
            p->setLinearVelocity(newP);
            p->setAngularVelocity(newSpinP, true);
        }
        if (!q->hasNoResponse() && !q->isStatic())
        {
            q->addContact(p, -n, contact, event->correction, vQ, vP, event->time);
            q->setCollisionNormal(-n);
            q->setSupportForce(dampingP);
            q->clipToContacts(newQ);
            q->setLinearVelocity(newQ);
            q->setAngularVelocity(newSpinQ, true);
        }

        p->onContact(q, event->info);
        p->notifyCollision(q, event->info);
        q->onContact(p, event->info);
        q->notifyCollision(p, event->info);
    }

    void PhysicManager::clearEvents()
    {
        for (CollisionEvent* event : events)
            delete event;
        events.clear();
    }

    // Spatial grid.

    void PhysicManager::setupGrid(const Vector2<float>& size, int columns, int rows)
    {
        clearGrid();
        if (columns <= 0 || rows <= 0 || size.getX() <= 0.f || size.getY() <= 0.f)
            return;
        cellSize = size;
        gridSize = Vector2<int>(columns, rows);
        grid.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows; ++row)
            {
                // The grid is centred on the world origin.
                const Vector2<float> centre((column + 0.5f - columns * 0.5f) * size.getX(),
                                            (row + 0.5f - rows * 0.5f) * size.getY());
                BoundingConvex* area = new BoundingConvex(Rectangle<float>(centre, size));
                grid[static_cast<std::size_t>(column) * rows + row] = new GridCell(Vector2<int>(column, row), area);
            }
        if (gridEnabled)
            for (auto& group : groups)
                for (auto& entry : group.second->getObjects())
                    insertIntoGrid(entry.second);
    }

    void PhysicManager::setGridEnabled(bool enabled)
    {
        if (enabled == gridEnabled)
            return;
        gridEnabled = enabled;
        for (GridCell* cell : grid)
            for (PhysicObject* object : cell->getObjects())
                cell->removeObject(object);
        outsideGridObjects.clear();
        if (enabled)
            for (auto& group : groups)
                for (auto& entry : group.second->getObjects())
                    insertIntoGrid(entry.second);
    }

    void PhysicManager::clearGrid()
    {
        for (GridCell* cell : grid)
            delete cell;
        grid.clear();
        outsideGridObjects.clear();
        cellSize = Vector2<float>(-1.f, -1.f);
        gridSize = Vector2<int>(-1, -1);
    }

    GridCell* PhysicManager::getCell(int column, int row) const
    {
        if (column < 0 || row < 0 || column >= gridSize.getX() || row >= gridSize.getY() || grid.empty())
            return nullptr;
        return grid[static_cast<std::size_t>(column) * gridSize.getY() + row];
    }

    bool PhysicManager::cellRange(const Vector2<float>& centre, float radius, int& firstColumn, int& lastColumn,
                                  int& firstRow, int& lastRow) const
    {
        const float left = gridSize.getX() * 0.5f * cellSize.getX();
        const float top = gridSize.getY() * 0.5f * cellSize.getY();
        // A body far away (or at infinity) gives a range outside the grid, not an overflow.
        firstColumn = std::max(0, toIntClamped(std::floor((centre.getX() - radius + left) / cellSize.getX())));
        lastColumn = std::min(gridSize.getX() - 1,
                              toIntClamped(std::floor((centre.getX() + radius + left) / cellSize.getX())));
        firstRow = std::max(0, toIntClamped(std::floor((centre.getY() - radius + top) / cellSize.getY())));
        lastRow = std::min(gridSize.getY() - 1,
                           toIntClamped(std::floor((centre.getY() + radius + top) / cellSize.getY())));
        return firstColumn <= lastColumn && firstRow <= lastRow;
    }

    Vector2<int> PhysicManager::nearestCell(const Vector2<float>& point) const
    {
        const float left = gridSize.getX() * 0.5f * cellSize.getX();
        const float top = gridSize.getY() * 0.5f * cellSize.getY();
        const int column = toIntClamped(std::floor((point.getX() + left) / cellSize.getX()));
        const int row = toIntClamped(std::floor((point.getY() + top) / cellSize.getY()));
        return Vector2<int>(std::min(std::max(column, 0), gridSize.getX() - 1),
                            std::min(std::max(row, 0), gridSize.getY() - 1));
    }

    void PhysicManager::forgetOutsideGrid(const PhysicObject* object)
    {
        for (auto it = outsideGridObjects.begin(); it != outsideGridObjects.end();)
            it = it->second == object ? outsideGridObjects.erase(it) : std::next(it);
    }

    void PhysicManager::insertIntoGrid(PhysicObject* object)
    {
        if (!gridEnabled || grid.empty() || !object)
            return;
        BoundingShape* shape = nullptr;
        object->getBoundingShape(shape);
        if (!shape || !shape->getGeomShape())
            return;
        const Point<float> centre = shape->getCenter();
        int firstColumn = 0;
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
        // Only the cells under the shape's bounding circle can overlap it.
        bool recorded = false;
        if (cellRange(Vector2<float>(centre.x, centre.y), shape->getBoundingRadius(), firstColumn, lastColumn,
                      firstRow, lastRow))
            for (int row = firstRow; row <= lastRow; ++row)
                for (int column = firstColumn; column <= lastColumn; ++column)
                    if (GridCell* found = getCell(column, row)->findCell(object))
                    {
                        found->addObject(object);
                        object->gridCell = found->getIndex();
                        recorded = true;
                    }
        if (!recorded)
            moveInGrid(Vector2<int>(-1, -1), object);
    }

    void PhysicManager::moveInGrid(const Vector2<int>& newCell, PhysicObject* object)
    {
        if (!gridEnabled || grid.empty())
            return;
        if (GridCell* current = getCell(object->gridCell.getX(), object->gridCell.getY()))
            current->removeObject(object);
        forgetOutsideGrid(object);
        if (GridCell* target = getCell(newCell.getX(), newCell.getY()))
            target->addObject(object);
        else
            outsideGridObjects[std::make_pair(object->getGroupId(), object->getObjectId())] = object;
    }

    void PhysicManager::removeFromGrid(PhysicObject* object)
    {
        for (GridCell* cell : grid)
            cell->removeObject(object);
        forgetOutsideGrid(object);
    }

    bool PhysicManager::testedFromOtherSide(const PhysicObject* a, const PhysicObject* b)
    {
        // Only a moving body of the manager runs a detection of its own.
        if (!b->isActive() || b->isStatic() || !getGroup(b->getGroupId()))
            return false;
        // Two moving bodies in neighbouring cells find each other: the one visited first
        // (groups, then bodies, in id order) tests the pair. Farther pairs are found only
        // through the cells a body was first recorded in, so they are remembered instead.
        const Vector2<int> cellA = a->getGridCell();
        const Vector2<int> cellB = b->getGridCell();
        const bool neighbouring = cellA.getX() >= 0 && cellA.getY() >= 0 && cellB.getX() >= 0 &&
                                  cellB.getY() >= 0 && std::abs(cellA.getX() - cellB.getX()) <= 1 &&
                                  std::abs(cellA.getY() - cellB.getY()) <= 1;
        if (!neighbouring)
            return !testedPairs.insert(a, b);
        return b->getGroupId() != a->getGroupId() ? b->getGroupId() < a->getGroupId()
                                                  : b->getObjectId() < a->getObjectId();
    }

    void PhysicManager::detectCollisionsByGrid(float dt)
    {
        testedPairs.clear();
        for (auto& groupEntry : groups)
        {
            const PhysicGroup& group = *groupEntry.second;
            for (auto& entry : group.getObjects())
            {
                PhysicObject* a = entry.second;
                if (!a->isActive() || a->isStatic())
                    continue;

                // The bodies of the 3 x 3 cells around a's cell, then those outside the grid,
                // each once however many of the cells record it.
                neighbours.clear();
                a->gridStamp = ++gridStamp;
                // A body outside the grid meets what lies along the grid's edge nearest to it.
                Vector2<int> cell = a->getGridCell();
                if (cell.getX() < 0 || cell.getY() < 0)
                {
                    Vector2<float> position;
                    a->copyPosition(position);
                    cell = nearestCell(position);
                }
                const int lastColumn = std::min(cell.getX() + 1, gridSize.getX() - 1);
                const int lastRow = std::min(cell.getY() + 1, gridSize.getY() - 1);
                for (int column = std::max(cell.getX() - 1, 0); column <= lastColumn; ++column)
                    for (int row = std::max(cell.getY() - 1, 0); row <= lastRow; ++row)
                        if (GridCell* near = getCell(column, row))
                            for (PhysicObject* b : near->getObjectList())
                                if (b->gridStamp != gridStamp)
                                {
                                    b->gridStamp = gridStamp;
                                    neighbours.push_back(b);
                                }
                for (auto& outside : outsideGridObjects)
                    if (outside.second->gridStamp != gridStamp)
                    {
                        outside.second->gridStamp = gridStamp;
                        neighbours.push_back(outside.second);
                    }

                for (PhysicObject* b : neighbours)
                {
                    const PhysicGroup* other = getGroup(b->getGroupId());
                    if (!other)
                        continue;
                    bool respond = false;
                    bool secondLeads = false;
                    const bool lowerFirst = group.getId() <= other->getId();
                    if (!pairRule(lowerFirst ? group : *other, lowerFirst ? *other : group, respond, secondLeads))
                        continue;

                    // The swept test first: it is symmetric and cheap, so a pair that fails it
                    // may fail it again from the other side.
                    if (!b->isActive() || !boundingCirclesMayTouch(a, b, dt))
                    {
                        forgetPairContacts(a, b);
                        continue;
                    }
                    // Each unordered pair once.
                    if (testedFromOtherSide(a, b))
                        continue;

                    PhysicObject* leader = lowerFirst != secondLeads ? a : b;
                    PhysicObject* follower = leader == a ? b : a;
                    if (!collide(leader, follower, dt, respond))
                        forgetPairContacts(a, b);
                }
            }
        }
    }
}
