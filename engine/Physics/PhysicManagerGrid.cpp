// The physics manager's spatial grid: its cells and the bodies recorded in them.
#include "Physics/PhysicManager.h"

#include <algorithm>
#include <cmath>

#include "Geometry/BoundingConvex.h"
#include "Geometry/BoundingShape.h"
#include "Geometry/FloatHelpers.h"
#include "Geometry/Rectangle.h"
#include "Physics/GridCell.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"

namespace mivop
{
    // Discards the old grid before checking the arguments, so a non-positive size or count leaves
    // no grid at all. Otherwise it creates one cell per column and row, then records the bodies of
    // every group afresh, since clearGrid dropped their old records. With 4 columns of width 10,
    // column 0 is centred at (0.5 - 2) * 10 = -15 and the grid spans -20 to 20.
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
                // Cells are stored column by column, and getCell must use the same formula: with 3
                // rows, column 2 and row 1 give index 7.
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
        // The flag must change before the bodies are inserted again, because insertIntoGrid
        // returns at once while it is false.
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
        // With negative counts, getCell refuses every index until setupGrid succeeds again.
        cellSize = Vector2<float>(-1.f, -1.f);
        gridSize = Vector2<int>(-1, -1);
    }

    // Returns null for indices outside the grid, which callers rely on: moveInGrid treats a null
    // target as "outside the grid".
    GridCell* PhysicManager::getCell(int column, int row) const
    {
        if (column < 0 || row < 0 || column >= gridSize.getX() || row >= gridSize.getY() || grid.empty())
            return nullptr;
        return grid[static_cast<std::size_t>(column) * gridSize.getY() + row];
    }

    // Gives the cells under a circle's bounding square, both ends included. With 4 columns of
    // width 10, a circle at x = -3 of radius 4 covers (-7 + 20) / 10 = 1.3 to (1 + 20) / 10 = 2.1,
    // so columns 1 to 2. The outputs are written even when the result is false, and are then no
    // usable range.
    bool PhysicManager::cellRange(const Vector2<float>& centre, float radius, int& firstColumn, int& lastColumn,
                                  int& firstRow, int& lastRow) const
    {
        const float left = gridSize.getX() * 0.5f * cellSize.getX();
        const float top = gridSize.getY() * 0.5f * cellSize.getY();
        // A body far away (or at infinity) gives a range outside the grid, not an overflow.
        firstColumn = std::max(0, toIntClamped(std::floor((centre.getX() - radius + left) / cellSize.getX())));
        // The first index is limited only from below and the last only from above, so a circle
        // wholly outside yields first > last. At x = 100 with radius 4 the columns are 11 to 3,
        // and the method returns false.
        lastColumn = std::min(gridSize.getX() - 1,
                              toIntClamped(std::floor((centre.getX() + radius + left) / cellSize.getX())));
        firstRow = std::max(0, toIntClamped(std::floor((centre.getY() - radius + top) / cellSize.getY())));
        lastRow = std::min(gridSize.getY() - 1,
                           toIntClamped(std::floor((centre.getY() + radius + top) / cellSize.getY())));
        return firstColumn <= lastColumn && firstRow <= lastRow;
    }

    // Unlike cellRange, this limits both ends, so a point outside is given the closest border
    // cell. Without a grid the upper limit is -2, an index for which getCell returns null.
    Vector2<int> PhysicManager::nearestCell(const Vector2<float>& point) const
    {
        const float left = gridSize.getX() * 0.5f * cellSize.getX();
        const float top = gridSize.getY() * 0.5f * cellSize.getY();
        const int column = toIntClamped(std::floor((point.getX() + left) / cellSize.getX()));
        const int row = toIntClamped(std::floor((point.getY() + top) / cellSize.getY()));
        return Vector2<int>(std::min(std::max(column, 0), gridSize.getX() - 1),
                            std::min(std::max(row, 0), gridSize.getY() - 1));
    }

    // Compares the stored pointer instead of looking up the key, so the entry is found even if the
    // body's ids differ from those it was recorded under.
    void PhysicManager::forgetOutsideGrid(const PhysicObject* object)
    {
        for (auto it = outsideGridObjects.begin(); it != outsideGridObjects.end();)
            it = it->second == object ? outsideGridObjects.erase(it) : std::next(it);
    }

    // Records the body in the cells that findCell reports for the candidates under its bounding
    // circle. A body across a border can be in several cells, while gridCell holds just the last
    // one found.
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
        // Index (-1, -1) lies in no cell, so moveInGrid files the body under outsideGridObjects.
        if (!recorded)
            moveInGrid(Vector2<int>(-1, -1), object);
    }

    void PhysicManager::moveInGrid(const Vector2<int>& newCell, PhysicObject* object)
    {
        if (!gridEnabled || grid.empty())
            return;
        // Leaves the old place before entering the new one, so a move to the same cell still ends
        // with the body recorded there.
        if (GridCell* current = getCell(object->gridCell.getX(), object->gridCell.getY()))
            current->removeObject(object);
        forgetOutsideGrid(object);
        if (GridCell* target = getCell(newCell.getX(), newCell.getY()))
            target->addObject(object);
        else
            outsideGridObjects[std::make_pair(object->getGroupId(), object->getObjectId())] = object;
    }

    // Visits every cell instead of trusting gridCell, which names one cell while the body may be
    // in several. It does not check gridEnabled, so it also works while the grid is off.
    void PhysicManager::removeFromGrid(PhysicObject* object)
    {
        for (GridCell* cell : grid)
            cell->removeObject(object);
        forgetOutsideGrid(object);
    }
}
