// The physics manager's broad phase: which pairs of bodies are tested, by groups or by
// the cells of the spatial grid, and the swept bounding-circle test that lets a pair through.
#include "Physics/PhysicManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "Physics/GridCell.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"
#include "Physics/PhysicsTolerances.h"

namespace mivop
{
    // Decides whether the bodies of two groups are tested against each other, returning false when
    // neither group asks for it. On false, respond is left as the caller set it, so callers start
    // it at false. secondLeads tells the caller that g2's settings were used and that its body
    // goes first into collide.
    bool PhysicManager::pairRule(const PhysicGroup& g1, const PhysicGroup& g2, bool& respond, bool& secondLeads)
    {
        secondLeads = false;
        if (&g1 == &g2)
        {
            // Self-testing takes precedence: a group that tests itself takes respond from
            // isSelfColliding, even if it also lists its own id as an interaction.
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
        // When both groups list each other, the one with the lower id decides. With ids 1 and 2,
        // the call (1, 2) stops here and uses group 1's response; the call (2, 1) falls through to
        // the next branch, which again uses group 1 and sets secondLeads. The outcome therefore
        // doesn't depend on argument order.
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

    // Drops the contact from both bodies, since either may hold a record of the other. The
    // emptiness checks spare the removal call for bodies without contacts, which matters because
    // this runs for pairs that fail the broad test.
    void PhysicManager::forgetPairContacts(PhysicObject* a, PhysicObject* b)
    {
        if (!a->getContacts().empty())
            a->removeContact(b);
        if (!b->getContacts().empty())
            b->removeContact(a);
    }

    // Takes a snapshot of every body of every group, in group order, for the pair loops. Indices
    // into broadEntries are kept in the bodies, groupRanges and the cell lists, so the vector must
    // not change until the detection ends.
    void PhysicManager::gatherBroadEntries()
    {
        broadEntries.clear();
        groupRanges.clear();
        // A new stamp makes the broadIndex values left in bodies by earlier snapshots invalid
        // without visiting those bodies; memberOf compares the stamps before using an index.
        ++broadStamp;
        std::size_t groupIndex = 0;
        for (auto group = groups.begin(); group != groups.end(); ++group, ++groupIndex)
        {
            const std::size_t first = broadEntries.size();
            for (auto& entry : group->second->getObjects())
            {
                PhysicObject* object = entry.second;
                Vector2<float> position;
                object->copyPosition(position);
                Vector2<float> velocity;
                object->copyLinearVelocity(velocity);
                // The rules follow the group that the body's id names, normally its own.
                std::size_t named = groupIndex;
                if (object->getGroupId() != group->first)
                {
                    // The distance from begin() numbers groups just as groupIndex does, so it can
                    // serve as a column of gridPairRules. An id without a group gets noGroup,
                    // which memberOf must filter out before the table is indexed.
                    const auto found = groups.find(object->getGroupId());
                    named = found == groups.end() ? noGroup
                                                  : static_cast<std::size_t>(std::distance(groups.begin(), found));
                }
                object->broadStamp = broadStamp;
                object->broadIndex = broadEntries.size();
                broadEntries.push_back(BroadEntry{object, position.getX(), position.getY(),
                                                  object->getBoundingRadius(), object->getMaxSpeed(),
                                                  object->isActive(), object->isStatic(), groupIndex, named,
                                                  object->getGridCell(), object->getObjectId(),
                                                  object->getGroupId(), velocity.getX(), velocity.getY(),
                                                  isSolid(object)});
            }
            // The range is half-open and is pushed for empty groups too, which keeps groupRanges
            // aligned with the position of the group in groups.
            groupRanges.push_back(std::make_pair(first, broadEntries.size()));
        }
    }

    // Works out pairRule once for each ordered pair of groups, so that testGridPair needs a single
    // lookup. The row is the group of the detecting body, the column the group of the body it
    // found.
    void PhysicManager::gatherGridPairRules()
    {
        const std::size_t count = groups.size();
        gridPairRules.assign(count * count, GridPairRule{false, false, false});
        std::size_t i = 0;
        for (auto first = groups.begin(); first != groups.end(); ++first, ++i)
        {
            std::size_t j = 0;
            for (auto second = groups.begin(); second != groups.end(); ++second, ++j)
            {
                const PhysicGroup& own = *first->second;
                const PhysicGroup& other = *second->second;
                // pairRule gets the lower id first whichever side detects, so the entries [i][j]
                // and [j][i] agree on whether to test and respond.
                const bool lowerFirst = own.getId() <= other.getId();
                GridPairRule& rule = gridPairRules[i * count + j];
                bool secondLeads = false;
                rule.pairs = pairRule(lowerFirst ? own : other, lowerFirst ? other : own, rule.respond, secondLeads);
                // Turns "second leads" into "the detecting body leads". If group 2 lists group 1
                // but not the reverse, secondLeads is true: in row 1 lowerFirst is true, giving
                // false, and in row 2 it is false, giving true. Group 2's body leads from both
                // sides.
                rule.detectingLeads = lowerFirst != secondLeads;
            }
        }
    }

    // A tighter check than the one on maximum speeds, used just before the narrow phase. It adds
    // the length of the relative velocity whatever its direction: with radii 1 and 2, relative
    // velocity (3, 4) and dt 0.1, the reach is 1 + 2 + 0.5 plus touchingSlack.
    bool PhysicManager::boundsMeet(const BroadEntry& a, const BroadEntry& b, float dt)
    {
        // The shapes lie inside their bounding circles and move along straight lines over
        // the step, so circles that stay apart under the actual relative motion leave the
        // narrow phase nothing to find.
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        const float rx = a.vx - b.vx;
        const float ry = a.vy - b.vy;
        const float reach = a.radius + b.radius + std::sqrt(rx * rx + ry * ry) * dt + touchingSlack;
        return dx * dx + dy * dy < reach * reach;
    }

    // Tests one pair of the by-group detection, with a as the leader. Any outcome other than a
    // reported collision ends at the bottom, where old contacts between the two are dropped.
    void PhysicManager::testGatheredPair(const BroadEntry& a, const BroadEntry& b, float dt, bool respond)
    {
        // The swept bounding-circle test of boundingCirclesMayTouch, on the gathered values.
        if (a.active && b.active)
        {
            const float dx = a.x - b.x;
            const float dy = a.y - b.y;
            // With radii 1 and 2, maximum speeds 10 and 5 and dt 0.1, the reach is 3 + 1.5 = 4.5.
            // Comparing squares avoids a square root.
            const float reach = a.radius + b.radius + (a.maxSpeed + b.maxSpeed) * dt;
            // A moving body close to a solid static one is noted before the collision test and
            // independently of its result, so a wall that isn't touched in this step can still be
            // listed. The pair must be one that responds.
            if (a.isStatic != b.isStatic && respond && (a.isStatic ? a.solid : b.solid))
            {
                const BroadEntry& moving = a.isStatic ? b : a;
                // The margin grows with the moving body's radius alone; isNearStatic uses the same
                // formula on live values.
                const float guard = reach + correctionReach * moving.radius;
                if (dx * dx + dy * dy < guard * guard)
                    staticNeighbours.push_back(StaticNeighbour{moving.object, a.isStatic ? a.object : b.object});
            }
            // The order runs from cheap to costly: collide is reached only after both circle tests
            // pass.
            if (dx * dx + dy * dy < reach * reach && boundsMeet(a, b, dt) && collide(a.object, b.object, dt, respond))
                return;
        }
        if (!contactsCleared)
            forgetPairContacts(a.object, b.object);
    }

    // Tests every pair of bodies whose groups interact, without using the grid. The rules come
    // from the group that holds the body, not from the one its id names.
    void PhysicManager::detectCollisionsByGroup(float dt)
    {
        // Positions, radii and speeds are read once: the pair loops below are quadratic.
        gatherBroadEntries();
        std::size_t firstIndex = 0;
        for (auto first = groups.begin(); first != groups.end(); ++first, ++firstIndex)
        {
            // Starting at first visits each unordered pair of groups once, including a group with
            // itself.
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
                // pairRule may hand the lead to the second group, and the leading group's body
                // must be the first argument of collide, so the ranges are swapped rather than the
                // rule.
                const std::pair<std::size_t, std::size_t> leading = secondLeads ? other : own;
                const std::pair<std::size_t, std::size_t> following = secondLeads ? own : other;
                for (std::size_t w = leading.first; w < leading.second; ++w)
                    for (std::size_t c = following.first; c < following.second; ++c)
                        if (broadEntries[w].object != broadEntries[c].object)
                            testGatheredPair(broadEntries[w], broadEntries[c], dt, respond);
            }
        }
    }

    // Live-value counterpart of the circle test in testGridPair, for bodies that have no usable
    // entry in the snapshot.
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

    bool PhysicManager::isNearStatic(PhysicObject* body, PhysicObject* wall, float dt)
    {
        Vector2<float> pa;
        Vector2<float> pb;
        body->copyPosition(pa);
        wall->copyPosition(pb);
        const float radius = body->getBoundingRadius();
        const float reach = radius * (1.f + correctionReach) + wall->getBoundingRadius() +
                            (body->getMaxSpeed() + wall->getMaxSpeed()) * dt;
        return (pa - pb).getSquaredLength() < reach * reach;
    }

    // Tells a that the pair is left to b, or was already handled from there. For cells that aren't
    // neighbours it also records the pair, so it must be called only once the pair is about to be
    // tested; a call made earlier would make the other side skip an untested pair.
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
        // A negative coordinate marks a body outside the grid, which never counts as neighbouring.
        // Cells (3, 4) and (4, 5) are neighbours; (3, 4) and (5, 4) are not.
        const bool neighbouring = cellA.getX() >= 0 && cellA.getY() >= 0 && cellB.getX() >= 0 &&
                                  cellB.getY() >= 0 && std::abs(cellA.getX() - cellB.getX()) <= 1 &&
                                  std::abs(cellA.getY() - cellB.getY()) <= 1;
        if (!neighbouring)
            return !testedPairs.insert(a, b);
        // The lower group id tests, then the lower object id within a group. If a is body 7 of
        // group 2 and b is body 9 of group 1, this returns true and the pair is left to b.
        return b->getGroupId() != a->getGroupId() ? b->getGroupId() < a->getGroupId()
                                                  : b->getObjectId() < a->getObjectId();
    }

    // Returns one number for either kind of member: below broadEntries.size() it is an entry of
    // the snapshot, from there on a position in cellStrangers. With 100 entries, the third
    // stranger becomes 102.
    std::size_t PhysicManager::memberOf(PhysicObject* object)
    {
        if (object->broadStamp == broadStamp && broadEntries[object->broadIndex].namedGroupIndex != noGroup)
            return object->broadIndex;
        // A stranger is added again for every cell that lists it, so one body can have several
        // numbers; duplicates are recognised later by the stamp in the body itself.
        cellStrangers.push_back(object);
        return broadEntries.size() + cellStrangers.size() - 1;
    }

    // Flattens the cells' lists into one array. Must run after gatherBroadEntries, because
    // memberOf relies on the current stamp and indices.
    void PhysicManager::gatherCellMembers()
    {
        cellStarts.clear();
        cellMembers.clear();
        cellStrangers.clear();
        outsideMembers.clear();
        for (const GridCell* cell : grid)
        {
            cellStarts.push_back(cellMembers.size());
            for (PhysicObject* object : cell->getObjectList())
                cellMembers.push_back(memberOf(object));
        }
        // The closing offset lets the last cell be read like the others, as the range from
        // cellStarts[c] to cellStarts[c + 1]. Cells holding 2, 0 and 3 bodies give the offsets 0,
        // 2, 2, 5.
        cellStarts.push_back(cellMembers.size());
        for (auto& outside : outsideGridObjects)
            outsideMembers.push_back(memberOf(outside.second));
        memberStamps.assign(broadEntries.size(), 0);
    }

    // Same decision as the overload on bodies, from gathered values. It can leave out the group
    // lookup, since b comes from the snapshot and was therefore found in a group.
    bool PhysicManager::testedFromOtherSide(const BroadEntry& a, const BroadEntry& b)
    {
        if (!b.active || b.isStatic)
            return false;
        const Vector2<int> cellA = a.gridCell;
        const Vector2<int> cellB = b.gridCell;
        const bool neighbouring = cellA.getX() >= 0 && cellA.getY() >= 0 && cellB.getX() >= 0 &&
                                  cellB.getY() >= 0 && std::abs(cellA.getX() - cellB.getX()) <= 1 &&
                                  std::abs(cellA.getY() - cellB.getY()) <= 1;
        if (!neighbouring)
            return !testedPairs.insert(a.object, b.object);
        return b.groupId != a.groupId ? b.groupId < a.groupId : b.objectId < a.objectId;
    }

    // Tests a detecting body a, which is active and not static, against a gathered body b from its
    // surroundings. Old contacts are dropped if the circles stay apart or no collision is found,
    // but not when the pair is left to the other side.
    void PhysicManager::testGridPair(const BroadEntry& a, const BroadEntry& b, float dt)
    {
        const GridPairRule& rule = gridPairRules[a.groupIndex * groups.size() + b.namedGroupIndex];
        if (!rule.pairs)
            return;
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        const float distance2 = dx * dx + dy * dy;
        const float reach = a.radius + b.radius + (a.maxSpeed + b.maxSpeed) * dt;
        // A static body runs no detection, so the neighbour has to be noted here, from the moving
        // body's side.
        if (b.isStatic && b.active && b.solid && rule.respond)
        {
            const float guard = reach + correctionReach * a.radius;
            if (distance2 < guard * guard)
                staticNeighbours.push_back(StaticNeighbour{a.object, b.object});
        }
        // The swept test first: it is symmetric and cheap, so a pair that fails it may
        // fail it again from the other side.
        if (!b.active || distance2 >= reach * reach)
        {
            if (!contactsCleared)
                forgetPairContacts(a.object, b.object);
            return;
        }
        // Each unordered pair once.
        if (testedFromOtherSide(a, b))
            return;
        PhysicObject* leader = rule.detectingLeads ? a.object : b.object;
        PhysicObject* follower = rule.detectingLeads ? b.object : a.object;
        // contactsCleared must stay the last operand: if it were checked first, collide would be
        // skipped whenever the contacts had already been cleared.
        if ((!boundsMeet(a, b, dt) || !collide(leader, follower, dt, rule.respond)) && !contactsCleared)
            forgetPairContacts(a.object, b.object);
    }

    // Does the work of testGridPair for a stranger, reading the group rule, positions and speeds
    // live. A body whose id names no group is passed over.
    void PhysicManager::testUngatheredGridPair(const PhysicGroup& own, PhysicObject* a, PhysicObject* b, float dt)
    {
        const PhysicGroup* other = getGroup(b->getGroupId());
        if (!other)
            return;
        bool respond = false;
        bool secondLeads = false;
        const bool lowerFirst = own.getId() <= other->getId();
        if (!pairRule(lowerFirst ? own : *other, lowerFirst ? *other : own, respond, secondLeads))
            return;
        if (b->isStatic() && b->isActive() && respond && isNearStatic(a, b, dt))
            noteStaticNeighbour(a, b, respond);
        if (!b->isActive() || !boundingCirclesMayTouch(a, b, dt))
        {
            forgetPairContacts(a, b);
            return;
        }
        if (testedFromOtherSide(a, b))
            return;
        // The same expression as detectingLeads in gridPairRules, so both paths order the
        // arguments of collide alike.
        PhysicObject* leader = lowerFirst != secondLeads ? a : b;
        PhysicObject* follower = leader == a ? b : a;
        if (!collide(leader, follower, dt, respond))
            forgetPairContacts(a, b);
    }

    // For every active, non-static body, collects the bodies around its cell and tests them.
    // Static and inactive bodies start no search and are met only as neighbours.
    void PhysicManager::detectCollisionsByGrid(float dt)
    {
        testedPairs.clear();
        // Positions, radii, speeds, the group rules and the cells' lists are read once per
        // detection.
        gatherBroadEntries();
        gatherGridPairRules();
        gatherCellMembers();
        const std::size_t gathered = broadEntries.size();
        auto group = groups.begin();
        for (std::size_t groupIndex = 0; groupIndex < groupRanges.size(); ++groupIndex, ++group)
            for (std::size_t index = groupRanges[groupIndex].first; index < groupRanges[groupIndex].second; ++index)
            {
                const BroadEntry& own = broadEntries[index];
                if (!own.active || own.isStatic)
                    continue;

                // The bodies of the 3 x 3 cells around a's cell, then those outside the grid,
                // each once however many of the cells record it.
                neighbours.clear();
                // Raising the stamp once per detecting body makes all earlier "seen" marks stale,
                // so nothing has to be reset between bodies.
                ++gridStamp;
                // The body marks itself as seen in both places to avoid meeting itself. The stamp
                // in the object is needed as well, because a gathered body whose id names no group
                // appears in the cells as a stranger.
                own.object->gridStamp = gridStamp;
                memberStamps[index] = gridStamp;
                const auto gather = [&](std::size_t member) {
                    if (member < gathered)
                    {
                        if (memberStamps[member] == gridStamp)
                            return;
                        memberStamps[member] = gridStamp;
                    }
                    else
                    {
                        PhysicObject* stranger = cellStrangers[member - gathered];
                        if (stranger->gridStamp == gridStamp)
                            return;
                        stranger->gridStamp = gridStamp;
                    }
                    neighbours.push_back(member);
                };
                // A body outside the grid meets what lies along the grid's edge nearest to it.
                Vector2<int> cell = own.gridCell;
                if (cell.getX() < 0 || cell.getY() < 0)
                    cell = nearestCell(Vector2<float>(own.x, own.y));
                // The block is clipped at the grid's borders: around cell (0, 0) it covers columns
                // 0 to 1 and rows 0 to 1, four cells instead of nine.
                const int lastColumn = std::min(cell.getX() + 1, gridSize.getX() - 1);
                const int lastRow = std::min(cell.getY() + 1, gridSize.getY() - 1);
                for (int column = std::max(cell.getX() - 1, 0); column <= lastColumn; ++column)
                    for (int row = std::max(cell.getY() - 1, 0); row <= lastRow; ++row)
                    {
                        // Cells are numbered column by column, which has to match the order of
                        // grid that gatherCellMembers walked. With 10 rows, column 2 and row 3
                        // give cell 23.
                        const std::size_t c = static_cast<std::size_t>(column) * gridSize.getY() + row;
                        for (std::size_t m = cellStarts[c]; m < cellStarts[c + 1]; ++m)
                            gather(cellMembers[m]);
                    }
                for (std::size_t member : outsideMembers)
                    gather(member);

                for (std::size_t member : neighbours)
                {
                    if (member < gathered)
                        testGridPair(own, broadEntries[member], dt);
                    else
                        testUngatheredGridPair(*group->second, own.object, cellStrangers[member - gathered], dt);
                }
            }
    }
}
