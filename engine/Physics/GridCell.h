#ifndef MIVOP_GRIDCELL_H
#define MIVOP_GRIDCELL_H

#include <vector>

#include "Geometry/Vector2.h"

namespace mivop
{
    class BoundingShape;
    class PhysicObject;

    /// One cell of the physics manager's spatial grid: an area and the bodies recorded
    /// in it, with optional finer cells inside it that are searched first.
    class GridCell
    {
    public:
        /// A cell at (column, row) over area (owned).
        GridCell(const Vector2<int>& index, BoundingShape* area);

        /// Deletes its children and its area.
        virtual ~GridCell();

        /// Null when the area does not overlap the body's bounding shape; else the first
        /// child (searched depth first) that finds one, else this cell.
        GridCell* findCell(const PhysicObject* body);

        /// Records the body (once).
        void addObject(PhysicObject* body);

        /// Erases the body; false when it was not recorded.
        bool removeObject(const PhysicObject* body);

        /// Whether the body is recorded here.
        bool holds(const PhysicObject* body) const;

        /// A copy of the recorded bodies, in the order they were recorded.
        std::vector<PhysicObject*> getObjects() const { return objects; }

        /// The recorded bodies themselves.
        const std::vector<PhysicObject*>& getObjectList() const { return objects; }

        /// Adds a finer cell inside this one (now owned).
        void addChild(GridCell* child) { children.push_back(child); }
        const std::vector<GridCell*>& getChildren() const { return children; }

        const Vector2<int>& getIndex() const { return index; }
        const BoundingShape* getArea() const { return area; }

    private:
        GridCell(const GridCell&) = delete;
        GridCell& operator=(const GridCell&) = delete;

        std::vector<GridCell*> children;
        /// Bodies by pointer: object ids are unique only within a group.
        std::vector<PhysicObject*> objects;
        Vector2<int> index;
        BoundingShape* area;
    };

    /// Whether two bounding shapes overlap, at rest: a circle test first, then the exact
    /// test of their kinds.
    bool boundingShapesOverlap(const BoundingShape* a, const BoundingShape* b);
}

#endif
