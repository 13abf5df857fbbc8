/*
 * Holds the state and default behaviour that the kinds of physics body share: reading and writing
 * a body as text, owning its bounding shape, and keeping the contacts and push total of the
 * current step. The body's position is stored nowhere but in the bounding shape's geometry, so
 * position calls go through the shape and fall back to (0, 0), null or no action without one. A
 * move that asks for it ends in updateGridCell, which reports the new cell to the manager for
 * bodies the manager holds. addContact and accumulateCorrection build up per-step data until
 * clearContacts resets both.
 */
#include "Physics/PhysicObject.h"

#include <cmath>
#include <sstream>

#include "Geometry/BoundingShape.h"
#include "Geometry/FloatHelpers.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivop
{
    std::atomic<int> PhysicObject::nextObjectId(0);

    PhysicObject::PhysicObject() : objectId(nextObjectId++) {}

    // The shape and the filter normal are duplicated because each body deletes its own in the
    // destructor, while listener, callback and owner stay shared. The group id is copied although
    // the copy is in no group yet; setGroupId is what actually adds it.
    PhysicObject::PhysicObject(const PhysicObject& other)
        : tools::Scriptable(),
          objectId(nextObjectId++),
          groupId(other.groupId),
          active(other.active),
          boundingKind(other.boundingKind),
          listener(other.listener),
          boundingShape(other.boundingShape ? other.boundingShape->clone() : nullptr),
          noCollisionNormal(other.noCollisionNormal ? new Vector2<float>(*other.noCollisionNormal) : nullptr),
          shadowMode(other.shadowMode),
          owner(other.owner),
          rangeWidth(other.rangeWidth),
          rangeCentre(other.rangeCentre),
          staticFlag(other.staticFlag),
          createdBySvg(other.createdBySvg),
          noResponse(other.noResponse),
          callback(other.callback),
          userData(other.userData)
    {
    }

    // The existing instance is asked for, so destroying a body never creates a manager. The
    // derived part is already gone here: any virtual call made on this body during forgetObject
    // reaches the PhysicObject version.
    PhysicObject::~PhysicObject()
    {
        // Leave the manager first, so that no group, queue or grid cell keeps this body.
        if (PhysicManager* manager = PhysicManager::getExistingInstance())
            manager->forgetObject(this);
        inManager = false;
        delete noCollisionNormal;
        delete boundingShape;
        contacts.clear();
    }

    void PhysicObject::writeBody(std::ostream& stream)
    {
        stream << "PhysicObject" << '\n' << "{" << '\n';
        stream << *this;
        stream << "}" << '\n';
    }

    // Works one line behind: a line is kept in previous and handled on the next pass, because only
    // the following line tells whether it was a key or the type name of a "{" block. With
    // "isActive 1" followed by "}", the first pass stores the key line and the second sets the
    // value, then returns.
    void PhysicObject::readBody(std::istream& stream)
    {
        // The manager registers the bounding shape blocks that a body block holds.
        PhysicManager::getInstance();
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        std::string previous;
        for (;;)
        {
            tools::Scriptable* child = nullptr;
            bool consumed = false;
            const std::string line = factory->readLine(stream, &child, previous, &consumed);
            if (child)
            {
                // Ownership passes to addChild, which either keeps the child or deletes it.
                addChild(child->getTypeName(), child);
            }
            else if (consumed)
            {
                // A template now registered with the factory, or a host's block.
            }
            else if (!previous.empty() && tools::startsWith(line, "{"))
            {
                // A nested block of a type nobody builds: kept whole, up to its balancing "}".
                captureUnknownBlock(stream, previous);
                // Without this the type name of the captured block would be taken for a key line
                // on the next pass.
                previous.clear();
                if (!stream)
                    return;
                continue;
            }
            else if (!previous.empty() && !tools::startsWith(previous, "{") && !tools::startsWith(previous, "}"))
            {
                std::string key;
                std::string value;
                tools::splitKeyValue(previous, key, value);
                setValue(key, value);
            }
            // Tested after previous was handled, so the last key before the "}" is not lost. A
            // failed stream ends the loop only once the line is empty, which gives a final
            // non-empty line its own pass.
            if (tools::startsWith(line, "}") || (!stream && line.empty()))
                return;
            // A line that belonged to a built child or a consumed block must not come back as a
            // key.
            previous = child || consumed ? std::string() : line;
        }
    }

    void PhysicObject::addChild(const std::string& name, tools::Scriptable* child)
    {
        BoundingShape* shape = dynamic_cast<BoundingShape*>(child);
        // Both the C++ type and the block name must match; a shape that arrives under another name
        // is deleted like any other child.
        if (shape && (name == "BoundingShape" || name == "BoundingCircle" || name == "BoundingConvex"))
            setBoundingShape(shape);
        else
            delete child;
    }

    void PhysicObject::setValue(const std::string& key, const std::string& value)
    {
        if (key == "isActive")
        {
            // Only the exact text "1" activates the body; "0", "true" or an empty value
            // deactivates it.
            active = value == "1";
        }
        else if (key == "noCollisionNormal")
        {
            // The pointer's presence is what hasNoCollisionNormal reports, so reading this key
            // turns the filter on whatever its value.
            if (!noCollisionNormal)
                noCollisionNormal = new Vector2<float>();
            std::istringstream text(value);
            text >> *noCollisionNormal;
        }
        else if (key == "userData")
        {
            // Kept as text for the body's owner: the engine builds nothing from it.
            userData = value;
        }
        else if (key == "PhysicGroupId")
        {
            // Only stores the id; the body joins no group until setGroupId is called.
            tools::fromString(groupId, value);
        }
        else if (key == "physicObjectId")
        {
            tools::fromString(objectId, value);
        }
        else
        {
            tools::Scriptable::setValue(key, value);
        }
    }

    int PhysicObject::notifyCollision(PhysicObject* other, int info)
    {
        // The listener must not delete this body, since callback is read from it afterwards.
        if (listener)
            listener->onCollision(this, other, info);
        return callback ? callback(this, other) : 0;
    }

    int PhysicObject::getBoundingKind() const
    {
        return boundingShape ? boundingShape->getKind() : 0;
    }

    void PhysicObject::getBoundingShape(BoundingShape*& out) const
    {
        if (boundingShape)
            out = boundingShape;
    }

    Vector2<float> PhysicObject::getPosition() const
    {
        if (!boundingShape || !boundingShape->getGeomShape())
            return Vector2<float>();
        const PoundedPoint<float>& centre = boundingShape->getGeomShape()->getCenter();
        return Vector2<float>(centre.x, centre.y);
    }

    // Writing through the returned pointer moves the body without refreshing its grid cell. The
    // pointer must not be kept across setBoundingShape, which may delete the shape it came from.
    PoundedPoint<float>* PhysicObject::getPositionPtr()
    {
        if (!boundingShape || !boundingShape->getGeomShape())
            return nullptr;
        return &boundingShape->getGeomShape()->getCenter();
    }

    Vector2<float> PhysicObject::getNoCollisionNormal() const
    {
        return noCollisionNormal ? *noCollisionNormal : Vector2<float>();
    }

    void PhysicObject::setPosition(const Vector2<float>& position, bool updateGrid)
    {
        if (!boundingShape || !boundingShape->getGeomShape())
            return;
        PoundedPoint<float>& centre = boundingShape->getGeomShape()->getCenter();
        centre = PoundedPoint<float>(position.getX(), position.getY(), 1.f);
        if (updateGrid)
            updateGridCell();
    }

    void PhysicObject::setBoundingShape(BoundingShape* shape)
    {
        // Both this flag and the old centre have to be taken before the old shape is deleted. A
        // first shape keeps its own centre, and passing the current shape again leaves it in
        // place.
        const bool replacing = boundingShape != nullptr;
        // The shape's own centre (a sensor's position would add its offset).
        const Vector2<float> previousCentre = PhysicObject::getPosition();
        if (shape != boundingShape)
            delete boundingShape;
        boundingShape = shape;
        boundingKind = shape ? shape->getKind() : 0;
        if (replacing)
            setPosition(previousCentre, false);
    }

    // Touching ends count as overlap: centre 10 with width 4 spans 8 to 12, centre 13 with width 2
    // spans 12 to 14, and the result is true. On false, time is left untouched.
    bool PhysicObject::rangeOverlaps(const PhysicObject* other, float& time) const
    {
        const float low = rangeCentre - rangeWidth / 2.f;
        const float high = rangeCentre + rangeWidth / 2.f;
        const float otherLow = other->rangeCentre - other->rangeWidth / 2.f;
        const float otherHigh = other->rangeCentre + other->rangeWidth / 2.f;
        if (otherLow > high || otherHigh < low)
            return false;
        time = 0.f;
        return true;
    }

    void PhysicObject::setNoCollisionNormal(const Vector2<float>& normal)
    {
        delete noCollisionNormal;
        noCollisionNormal = new Vector2<float>(normal);
    }

    void PhysicObject::scale(float sx, float sy)
    {
        if (boundingShape)
            boundingShape->scale(sx, sy);
    }

    void PhysicObject::scale(const Point<float>& factors)
    {
        if (boundingShape)
            boundingShape->scale(factors);
    }

    void PhysicObject::addContact(PhysicObject* other, const Vector2<float>& normal,
                                  const Vector2<float>& point, const Vector2<float>& correctionVector,
                                  const Vector2<float>& ownVelocity, const Vector2<float>& otherVelocity,
                                  float time)
    {
        ContactRecord record;
        record.ownVelocity = ownVelocity;
        record.otherVelocity = otherVelocity;
        record.normal = normal;
        record.point = point;
        record.correction = correctionVector;
        record.other = other;
        record.time = time;
        // A repeated contact replaces the earlier record in its place in the list, so the latest
        // values win.
        for (ContactRecord& existing : contacts)
        {
            if (existing.other == other)
            {
                existing = record;
                return;
            }
        }
        contacts.push_back(record);
    }

    bool PhysicObject::setGroupId(int id)
    {
        PhysicManager* manager = PhysicManager::getInstance();
        // A body lives in one group at a time: leave the one that holds it.
        if (groupId != id)
        {
            // The stored id alone does not prove membership: a copied body or one whose id was
            // read from text may never have been added. Comparing the pointer avoids removing a
            // different body.
            if (PhysicGroup* previous = manager->getGroup(groupId))
                if (previous->getObject(objectId) == this)
                    manager->removeObjectNow(this, groupId, false);
        }
        // Changed only after the removal, which still needs the old id. With an unchanged id the
        // removal is skipped, but addObject is called all the same.
        groupId = id;
        PhysicGroup* group = manager->getGroup(id);
        if (!group)
            group = manager->createGroup(id);
        return group->addObject(this);
    }

    void PhysicObject::translate(const Vector2<float>& offset)
    {
        if (boundingShape && boundingShape->getGeomShape())
            boundingShape->getGeomShape()->translate(offset);
        updateGridCell();
    }

    float PhysicObject::getAngle() const
    {
        return boundingShape ? boundingShape->getAngle() : 0.f;
    }

    void PhysicObject::updateGridCell()
    {
        if (groupId == -1)
            return;
        PhysicManager* manager = PhysicManager::getExistingInstance();
        if (!manager)
            return;
        const Vector2<int> gridSize = manager->getGridSize();
        const Vector2<float> cellSize = manager->getCellSize();
        if (gridSize.getX() < 0 || gridSize.getY() < 0)
            return;

        // The grid is centred on the world origin. With 10 columns of width 32, x = -20 gives (-20
        // + 160) / 32 = 4.375, column 4; x = -170 gives -0.31, which floors to -1 and is outside,
        // where truncation would give column 0.
        Vector2<float> position;
        // Goes through the virtual call, so a derived body is filed under the position it reports,
        // which may differ from its shape's centre.
        copyPosition(position);
        // Floor, not truncation: positions left of or above the grid are outside it.
        const int column = toIntClamped(std::floor(
            (position.getX() + gridSize.getX() * 0.5f * cellSize.getX()) / cellSize.getX()));
        const int row = toIntClamped(std::floor(
            (position.getY() + gridSize.getY() * 0.5f * cellSize.getY()) / cellSize.getY()));
        // A body that leaves the grid is in no cell (-1, -1): the manager tracks it outside.
        const bool inside = column >= 0 && column < gridSize.getX() && row >= 0 && row < gridSize.getY();
        const Vector2<int> cell = inside ? Vector2<int>(column, row) : Vector2<int>(-1, -1);
        if (cell.getX() == gridCell.getX() && cell.getY() == gridCell.getY())
            return;

        // Only a body that the manager holds is recorded.
        if (inManager)
            manager->moveInGrid(cell, this);
        // The cell fields change after moveInGrid, so during that call getGridCell still returns
        // the cell being left.
        previousGridCell = gridCell;
        gridCell = cell;
    }

    // Example with a correction of (3, 0) so far: a push of (5, 0) returns (2, 0) and brings the
    // total to (5, 0), while a push of (2, 0) returns zero. The total is only meaningful within
    // one step, so clearContacts has to run between steps.
    Vector2<float> PhysicObject::accumulateCorrection(const Vector2<float>& v)
    {
        const float length = v.getLength();
        // Also guards the division by length below.
        if (length <= zeroTolerance)
            return Vector2<float>();
        const Vector2<float> direction = v / length;
        const float done = direction.dot(correction);
        Vector2<float> result;
        if (done >= length)
            return Vector2<float>();
        // An opposite or perpendicular push has nothing done in its direction and is applied in
        // full: (-1, 0) against a total of (3, 0) leaves (2, 0).
        if (done > 0.f)
            result = direction * (length - done);
        else
            result = v;
        correction += result;
        return result;
    }

    bool PhysicObject::removeContact(const PhysicObject* other)
    {
        for (std::vector<ContactRecord>::iterator it = contacts.begin(); it != contacts.end(); ++it)
        {
            if (it->other == other)
            {
                contacts.erase(it);
                // Returning at once is needed because erase invalidates the iterator, and enough
                // because addContact keeps one record per body.
                return true;
            }
        }
        return false;
    }

    void PhysicObject::clearContacts()
    {
        contacts.clear();
        correction = Vector2<float>();
    }

    void PhysicObject::setRange(float centre, float width)
    {
        rangeCentre = centre;
        rangeWidth = width;
    }

    // Writes keys without the surrounding braces, which writeBody adds. The group id is not among
    // them, and optional keys appear only when set.
    std::ostream& operator<<(std::ostream& stream, const PhysicObject& object)
    {
        stream << "physicObjectId " << object.objectId << '\n';
        stream << "\t\t\t\t\t\tisActive " << (object.active ? 1 : 0) << '\n';
        if (object.boundingShape)
            object.boundingShape->writeBody(stream);
        if (object.noCollisionNormal)
            stream << "\t\t\t\t\t\tnoCollisionNormal " << *object.noCollisionNormal << '\n';
        // Reading goes line by line, so the text must hold no line break to come back whole.
        if (!object.userData.empty())
            stream << "\t\t\t\t\t\tuserData " << object.userData << '\n';
        return stream;
    }
}
