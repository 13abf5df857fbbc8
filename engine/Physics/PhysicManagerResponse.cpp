// The physics manager's collision response: the predicted collisions of the step resolved
// in time order, with the world moved up to each of them.
#include "Physics/PhysicManager.h"

#include <algorithm>

#include "Geometry/FloatHelpers.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"
#include "Physics/PhysicsTolerances.h"

namespace mivop
{
    // The event belongs to the manager until clearEvents deletes it. It refers to the bodies by
    // plain pointer, so forgetObject must set its kind to 0 when one of them goes away.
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

    // Takes the event out of the queue and hands it to the caller, who must delete it, since
    // clearEvents no longer sees it. Among equal times the first queued wins, and times of 1e9 or
    // more are never returned.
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
        // While no sensor moves, the lazy variant does the work, moving just the pair that
        // collides instead of the whole world at each impact.
        if (!sensorsMove)
        {
            processEventsLazily(dt);
            return;
        }
        float elapsed = 0.f;
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            CollisionEvent* event = events[i];
            if (event->time >= 1e9f)
                break;
            // Event times count from the start of the step, so the part already travelled is taken
            // off. With a margin of 0.01 and dt 0.1, events at 0.03 and 0.08 give steps of 0.02
            // and 0.05, leaving 0.03 for the final advance.
            event->time -= elapsed;
            // Move the world to just before the impact.
            if (event->time > impactMargin)
            {
                const float step = event->time - impactMargin;
                advanceObjects(step);
                elapsed += step;
                dt -= step;
            }
            resolveEvent(event);
        }
        advanceObjects(dt);
        clearEvents();
    }

    // Gives each body its own clock, so that one is moved only when an event needs it and once
    // more at the end. The queue must already be sorted by time, because moveUpTo never goes back.
    void PhysicManager::processEventsLazily(float dt)
    {
        // The events are in time order already; elapsed is the time the world has reached.
        ++moveStamp;
        float elapsed = 0.f;
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            CollisionEvent* event = events[i];
            if (event->time >= 1e9f)
                break;
            event->time -= elapsed;
            // The world reaches just before the impact; only this pair needs to be there.
            if (event->time > impactMargin)
            {
                const float step = event->time - impactMargin;
                elapsed += step;
                dt -= step;
            }
            // Cancelled events are skipped before their bodies are touched, since those may have
            // been deleted. The clock above has advanced regardless, which keeps later events
            // correct.
            if (event->kind != CollisionEvent::ResolveKind)
                continue;
            moveUpTo(event->first, elapsed);
            moveUpTo(event->second, elapsed);
            resolveEvent(event);
        }
        // Each step was added to elapsed and taken from dt, so this sum is the full length of the
        // step.
        const float end = elapsed + dt;
        for (auto& group : groups)
            for (auto& entry : group.second->getObjects())
                moveUpTo(entry.second, end);
        clearEvents();
    }

    // Moves the body by the time it still lacks: one already at 0.02 and wanted at 0.07 moves for
    // 0.05. A request for an earlier or equal time does nothing.
    void PhysicManager::moveUpTo(PhysicObject* body, float time)
    {
        if (body->moveStamp != moveStamp)
        {
            body->moveStamp = moveStamp;
            body->movedTime = 0.f;
        }
        if (time <= body->movedTime)
            return;
        if (body->isActive())
            body->move(time - body->movedTime);
        // The time is recorded for an inactive body too, so if a later event wakes it, it does not
        // travel for the time it spent inactive.
        body->movedTime = time;
    }

    void PhysicManager::advanceObjects(float dt)
    {
        for (auto& group : groups)
            group.second->moveObjects(dt);
    }

    // Resolves one predicted collision: it computes the impulse, separates the bodies, stores
    // contacts and new velocities, then informs both. Masses, velocities and contact arms are read
    // first, so the separation does not alter the impulse. Both masses must be non-zero.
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
        if (vP.getLength() < zeroTolerance)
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
        // The velocity of P's contact point relative to Q's, including the part due to each body's
        // spin.
        const Vector2<float> relative = vP + rP.perpendicular() * spinP - vQ - rQ.perpendicular() * spinQ;
        // Masses of 2, restitution 0.5, no arms, n = (-1, 0) and vP = (4, 0) against a resting Q
        // give 1.5 * 4 / (0.5 + 0.5) = 6. Without damping P then slows to 4 - 6 / 2 = 1, while Q
        // fails the test below and keeps its velocity.
        const float impulse = -(1.f + restitution) * n.dot(relative) /
                              (1.f / massP + 1.f / massQ + armP * armP * inertiaP + armQ * armQ * inertiaQ);

        // Separate the pair: P takes the push, unless only Q may move. No push carries a
        // moving body into a static one: what P cannot take of it, Q takes.
        if (depth >= zeroTolerance && depth < 1000.f)
        {
            if (!p->isStatic() || q->isStatic())
            {
                const Vector2<float> allowed = p->isStatic() ? push : pushOutsideStatic(p, push);
                // The event keeps the correction really applied, because addContact reads it
                // below.
                event->correction = applyCorrection(p, allowed);
                // If the push is (-3, 0) and P can take only (-1, 0), the blocked (-2, 0) goes to
                // Q as (2, 0), itself checked against static bodies.
                const Vector2<float> blocked = push - allowed;
                if (!q->isStatic() && blocked.getLength() >= zeroTolerance)
                    applyCorrection(q, pushOutsideStatic(q, -blocked));
            }
            else
            {
                event->correction = applyCorrection(q, pushOutsideStatic(q, -push));
            }
        }

        p->setCollisionNormalType(q->getCollisionNormalType());
        q->setCollisionNormalType(p->getCollisionNormalType());

        // A body's velocity changes only while it moves against its normal.
        Vector2<float> newP = vP;
        Vector2<float> newQ = vQ;
        if (n.dot(vP) < 0.f)
            newP = vP + n * (impulse / massP) * (1.f - dampingP);
        // Q's own normal is -n, so a positive product here means Q is moving against it, the
        // mirror of the test for P.
        if (n.dot(vQ) > 0.f)
            newQ = vQ - n * (impulse / massQ) * (1.f - dampingQ);
        // Unlike the linear velocities, the spins take the impulse whichever way the bodies move,
        // with opposite signs for P and Q.
        const float newSpinP = spinP + impulse * armP * inertiaP;
        const float newSpinQ = spinQ - impulse * armQ * inertiaQ;

        if (!p->hasNoResponse() && !p->isStatic())
        {
            // The contact is added before newP is clipped, so this hit is on record when
            // clipToContacts runs. It receives the velocities from before the impulse.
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

        // The callbacks come last, so they find positions and velocities already updated. Static
        // bodies and those without response are informed as well.
        p->onContact(q, event->info);
        p->notifyCollision(q, event->info);
        q->onContact(p, event->info);
        q->notifyCollision(p, event->info);
    }

    // Moves the body by what accumulateCorrection grants, which may differ from the push, and
    // returns that amount. The qualified getPosition call uses the base class version even if a
    // derived class overrides it.
    Vector2<float> PhysicManager::applyCorrection(PhysicObject* body, const Vector2<float>& push)
    {
        const Vector2<float> applied = body->accumulateCorrection(push);
        body->setPosition(body->PhysicObject::getPosition() + applied, true);
        return applied;
    }

    // Deletes the events still in the queue. It must not run while an event is being resolved, as
    // resolveEvent reads the event up to its last callback.
    void PhysicManager::clearEvents()
    {
        for (CollisionEvent* event : events)
            delete event;
        events.clear();
    }
}
