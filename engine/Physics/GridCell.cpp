/*
 * Sorts bodies into a tree of areas, so that a body can be assigned to a small region. findCell
 * walks down from a cell to the deepest match, addObject and removeObject keep the list of the
 * chosen cell, and boundingShapesOverlap decides what lies inside an area. A cell owns its
 * children and its area shape, but not the bodies it lists.
 */
#include "Physics/GridCell.h"

#include <algorithm>

#include "Geometry/BoundingShape.h"
#include "Geometry/IntersectionConvexCircle.h"
#include "Geometry/IntersectionConvexConvex.h"
#include "Physics/PhysicObject.h"

namespace mivop
{
    GridCell::GridCell(const Vector2<int>& index, BoundingShape* area) : index(index), area(area) {}

    GridCell::~GridCell()
    {
        for (GridCell* child : children)
            delete child;
        delete area;
    }

    GridCell* GridCell::findCell(const PhysicObject* body)
    {
        BoundingShape* shape = nullptr;
        body->getBoundingShape(shape);
        // A body without a shape also ends here, because the overlap test answers false for null.
        // Callers must expect a null result.
        if (!boundingShapesOverlap(area, shape))
            return nullptr;
        // The first overlapping child wins, so a body lying across two children is found in the
        // earlier one only. When no child matches, this cell takes it.
        for (GridCell* child : children)
            if (GridCell* found = child->findCell(body))
                return found;
        return this;
    }

    void GridCell::addObject(PhysicObject* body)
    {
        // Keeping entries unique lets removeObject stop after erasing one.
        if (!holds(body))
            objects.push_back(body);
    }

    bool GridCell::removeObject(const PhysicObject* body)
    {
        const auto found = std::find(objects.begin(), objects.end(), body);
        if (found == objects.end())
            return false;
        objects.erase(found);
        return true;
    }

    bool GridCell::holds(const PhysicObject* body) const
    {
        return std::find(objects.begin(), objects.end(), body) != objects.end();
    }

    bool boundingShapesOverlap(const BoundingShape* a, const BoundingShape* b)
    {
        if (!a || !b || !a->getGeomShape() || !b->getGeomShape())
            return false;
        const Point<float> ca = a->getCenter();
        const Point<float> cb = b->getCenter();
        const float dx = cb.x - ca.x;
        const float dy = cb.y - ca.y;
        const float squaredDistance = dx * dx + dy * dy;
        const float reach = a->getBoundingRadius() + b->getBoundingRadius();
        // A cheap rejection before the exact tests: radii 2 and 3 reach 5, so centres 6 apart fail
        // with 36 > 25. Centres exactly 5 apart pass on to the polygon tests, but two circles are
        // then refused by the strict comparison at the end.
        if (squaredDistance > reach * reach)
            return false;

        const int kindA = a->getKind();
        const int kindB = b->getKind();
        const Vector2<float> still;
        // The tests take mutable shapes but only read them.
        BoundingShape* first = const_cast<BoundingShape*>(a);
        BoundingShape* second = const_cast<BoundingShape*>(b);
        if (kindA == BoundingShape::KindConvex && kindB == BoundingShape::KindConvex)
        {
            IntersectionConvexConvex test;
            test.setup(first, still, still, 0.f, second);
            return test.compute();
        }
        if (kindA == BoundingShape::KindConvex && kindB == BoundingShape::KindCircle)
        {
            IntersectionConvexCircle test;
            test.setup(first, still, still, 0.f, second);
            return test.compute();
        }
        if (kindA == BoundingShape::KindCircle && kindB == BoundingShape::KindConvex)
        {
            IntersectionConvexCircle test;
            // The convex shape has to come first in this test, so the arguments are swapped;
            // overlap is symmetric and the answer stays the same.
            test.setup(second, still, still, 0.f, first);
            return test.compute();
        }
        // Two circles, or shapes of no polygon or circle kind, compare as circles.
        return squaredDistance < reach * reach;
    }
}
