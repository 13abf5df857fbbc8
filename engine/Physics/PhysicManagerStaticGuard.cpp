// The physics manager's guard of static bodies: position corrections, which the pairs of
// moving bodies apply one after another without re-testing, never carry a moving body
// into a static one. Under a pile such pushes add up step after step and would otherwise
// drive the bodies along a wall through it.
#include "Physics/PhysicManager.h"

#include <algorithm>
#include <functional>

#include "Geometry/BoundingShape.h"
#include "Geometry/FloatHelpers.h"
#include "Physics/PhysicObject.h"

namespace mivop
{
    bool PhysicManager::byBody(const StaticNeighbour& a, const StaticNeighbour& b)
    {
        return std::less<const PhysicObject*>()(a.body, b.body);
    }

    bool PhysicManager::isSolid(const PhysicObject* body)
    {
        return !body->isSensor() && !body->hasNoResponse();
    }

    void PhysicManager::noteStaticNeighbour(PhysicObject* body, PhysicObject* wall, bool respond)
    {
        if (respond && wall->isActive() && isSolid(wall))
            staticNeighbours.push_back(StaticNeighbour{body, wall});
    }

    void PhysicManager::indexStaticNeighbours()
    {
        std::stable_sort(staticNeighbours.begin(), staticNeighbours.end(), byBody);
        for (const StaticNeighbour& neighbour : staticNeighbours)
            neighbour.body->nearStaticStamp = staticStamp;
    }

    Vector2<float> PhysicManager::pushOutsideStatic(PhysicObject* body, Vector2<float> push)
    {
        if (body->nearStaticStamp != staticStamp || push.getLength() < zeroTolerance)
            return push;
        BoundingShape* shape = nullptr;
        body->getBoundingShape(shape);
        if (!shape || !shape->getGeomShape())
            return push;
        const StaticNeighbour key{body, nullptr};
        const auto range = std::equal_range(staticNeighbours.begin(), staticNeighbours.end(), key, byBody);
        for (auto it = range.first; it != range.second; ++it)
        {
            BoundingShape* wallShape = nullptr;
            it->wall->getBoundingShape(wallShape);
            if (!wallShape || !wallShape->getGeomShape())
                continue;
            // The push as a motion over one unit of time, swept against the static body.
            PairContact contact;
            if (!findContact(shape, push, push.getLength(), wallShape, Vector2<float>(), 0.f, 1.f, contact))
                continue;
            Vector2<float> normal = contact.normal;
            if (contact.time > zeroTolerance)
            {
                // Stop where the body would first touch the static body.
                push = push * contact.time;
            }
            else if (normal.normalize() > zeroTolerance && push.dot(normal) < 0.f)
            {
                // Touching already: keep only the slide along the surface.
                push -= normal * push.dot(normal);
            }
            if (push.getLength() < zeroTolerance)
                return Vector2<float>();
        }
        return push;
    }
}
