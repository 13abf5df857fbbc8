#ifndef MIVOP_PHYSICMANAGER_H
#define MIVOP_PHYSICMANAGER_H

#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "Geometry/IntersectionCircleCircle.h"
#include "Geometry/IntersectionConvexCircle.h"
#include "Geometry/IntersectionConvexConvex.h"
#include "Geometry/Vector2.h"
#include "Geometry/WorldPolygon.h"
#include "Physics/CollisionEvent.h"
#include "Physics/PairSet.h"
#include "utils/Mutex.h"

namespace mivop
{
    class BoundingShape;
    class GridCell;
    class PhysicGroup;
    class PhysicObject;

    /// The singleton that owns the physics world: the groups by id, the queues of bodies
    /// waiting to be added or removed, the world gravity, the collisions predicted for the
    /// current step and the optional spatial grid. The game object steps it once a frame.
    ///
    /// Step: pending removals and additions are applied, gravity and forces integrated,
    /// last step's contacts forgotten, collisions detected (by groups, or by grid cells in
    /// grid mode), and the bodies moved, sub-stepping up to each predicted collision in
    /// time order and resolving it. An empty world costs the flushes and one walk over an
    /// empty group map.
    ///
    /// Threads: addObject and removeObject may be called from another thread while the
    /// main thread steps the world; they only touch the pending queues, each under its own
    /// mutex (the removals' one first when both are held). Everything else is main thread.
    ///
    /// Cost: detection by groups tests every pair the group rules name (quadratic in the
    /// groups' sizes, each pair first by its swept bounding circles, read once per step);
    /// detection by grid tests each moving body against the bodies of its 3 x 3 cells and
    /// those outside the grid. The scratch lists grow to the world's size and are reused.
    ///
    /// The work lives in files named after their concern: PhysicManager.cpp (the step and
    /// the groups), PhysicManagerPending.cpp (the queues), PhysicManagerBroadPhase.cpp
    /// (which pairs are tested), PhysicManagerNarrowPhase.cpp (whether and when a pair
    /// meets), PhysicManagerResponse.cpp (resolving the collisions in time order) and
    /// PhysicManagerGrid.cpp (the spatial grid).
    class PhysicManager
    {
    public:
        // Life and step.

        /// The manager, created on first use (which registers the physics and geometry
        /// block types with the script factory).
        static PhysicManager* getInstance();

        /// The manager when it exists, else null; never creates it.
        static PhysicManager* getExistingInstance() { return instance; }

        /// Deletes the manager (with its groups and their bodies); nothing when there is none.
        static void kill();

        virtual ~PhysicManager();

        /// One physics step of dt seconds, at most 0.125.
        void update(float dt);

        /// The next update does nothing, then the world runs again.
        void skipNextUpdate();

        /// Number of steps that ran (skipped ones left out).
        unsigned getStepCount() const { return stepCount; }

        // Pending queues.

        /// Applies the queued removals, then the queued additions.
        void flushPending();

        /// Queues a body to be added to the group of its group id at the next flush. False
        /// for null or a body already queued (the first entry is kept).
        bool addObject(PhysicObject* object);

        /// Queues the removal of a body (with destroy, it is deleted after the removal). A
        /// second request for the same body merges with the first; destroy is never taken
        /// back. Returns whether the request was queued (false only for null).
        bool removeObject(PhysicObject* object, bool destroy);

        /// Removes at once: false when no group has that id; else the body leaves the grid
        /// and the group's removeObject answers.
        bool removeObjectNow(PhysicObject* object, int groupId, bool destroy);

        /// Called by a body that is being deleted: takes it out of the pending queues, of
        /// the group that holds it and of the grid.
        void forgetObject(PhysicObject* object);

        // Groups and gravity.

        /// A new empty group under that id; null when the id is taken.
        PhysicGroup* createGroup(int id);

        /// Stores a group (now owned) under its id; false when the id is taken. In grid
        /// mode its bodies are put into the grid.
        bool addGroup(PhysicGroup* group);

        PhysicGroup* getGroup(int id) const;

        /// Forgets the group without deleting it.
        void removeGroup(int id);

        const std::map<int, PhysicGroup*>& getGroups() const { return groups; }

        Vector2<float> getGravityDirection() const { return gravityDirection; }
        void setGravityDirection(const Vector2<float>& direction) { gravityDirection = direction; }
        float getGravityMagnitude() const { return gravityMagnitude; }
        void setGravityMagnitude(float magnitude) { gravityMagnitude = magnitude; }

        // Broad phase.

        /// Tests the pairs of bodies that the groups' rules name, each unordered pair once.
        void detectCollisionsByGroup(float dt);

        /// Tests each active moving body against the bodies of the 3 x 3 cells around it (for
        /// a body outside the grid, around the cell of the grid nearest to it) and against the
        /// bodies outside the grid.
        void detectCollisionsByGrid(float dt);

        /// Whether the two bodies' bounding circles, swept by their maximum speeds over dt,
        /// may meet.
        bool boundingCirclesMayTouch(PhysicObject* a, PhysicObject* b, float dt);

        // Narrow phase.

        /// Tests one pair over dt. A touching pair is queued for resolution when respond is
        /// set, else reported to both bodies when they touch now. True when the pair
        /// touches within the step.
        bool collide(PhysicObject* first, PhysicObject* second, float dt, bool respond);

        /// Whether a contact along normal with a body moving at velocity is ignored by
        /// body's filter normal.
        bool isNormalFiltered(PhysicObject* body, const Vector2<float>& normal, const Vector2<float>& velocity);

        // Collision response.

        void queueEvent(PhysicObject* first, PhysicObject* second, float time, const Vector2<float>& normal,
                        const Vector2<float>& reverseNormal, const Vector2<float>& correction,
                        const Vector2<float>& point, int info);

        /// Takes the queued event of the smallest time (the first queued among equal times)
        /// out of the queue; null when none. The caller deletes it.
        CollisionEvent* popEarliestEvent();

        /// Moves the world through dt, stopping just before each predicted collision to
        /// resolve it.
        void processEvents(float dt);

        /// move(dt) on every active body of every group.
        void advanceObjects(float dt);

        /// Impulse, position correction and contact records of one collision.
        void resolveEvent(CollisionEvent* event);

        /// Deletes every queued event.
        void clearEvents();

        const std::vector<CollisionEvent*>& getEvents() const { return events; }

        // Spatial grid.

        /// Builds a grid of columns x rows cells of cellSize centred on the world origin
        /// (replacing any grid) and records the groups' bodies in it. Grid mode itself is
        /// switched with setGridEnabled.
        void setupGrid(const Vector2<float>& cellSize, int columns, int rows);

        /// Detection by grid cells instead of by groups; bodies are recorded while it is on.
        void setGridEnabled(bool enabled);
        bool isGridEnabled() const { return gridEnabled; }

        /// Deletes the cells; both sizes go back to (-1, -1).
        void clearGrid();

        /// Grid mode only: records the body in every cell its shape overlaps, or among the
        /// bodies outside the grid when it overlaps none.
        void insertIntoGrid(PhysicObject* object);

        /// Grid mode only: moves the body from the cell of its current grid cell (or from
        /// outside the grid) to newCell, or outside the grid when newCell is none of its cells.
        void moveInGrid(const Vector2<int>& newCell, PhysicObject* object);

        /// Erases the body from every cell and from the bodies outside the grid.
        void removeFromGrid(PhysicObject* object);

        Vector2<int> getGridSize() const { return gridSize; }
        Vector2<float> getCellSize() const { return cellSize; }

        /// The cell at (column, row), or null outside the grid.
        GridCell* getCell(int column, int row) const;

        /// Registers the thirteen physics and geometry block types with the script factory.
        void registerPrototypes();

    private:
        PhysicManager();
        PhysicManager(const PhysicManager&) = delete;
        PhysicManager& operator=(const PhysicManager&) = delete;

        // Step.

        /// The gravity phase, then the force phase, of the active bodies.
        void integrateBodies(float dt);

        /// Forgets every body's contacts, correction, collision normal and support force.
        void resetContacts();

        /// move(dt) on active bodies, then endStep on every body.
        void moveObjects(float dt);
        void endStepAll();

        // Pending queues.

        struct PendingRemoval
        {
            bool destroy;
            unsigned long order;
        };

        /// The items of one sorted flush, taken from a pending map.
        struct PendingItem
        {
            PhysicObject* object;
            int objectId;
            unsigned long order;
        };

        void flushRemovals();
        void flushAdditions();
        static void sortPending(std::vector<PendingItem>& items);

        // Collision response.

        /// A static body that a moving body may reach within the step, or be pushed into.
        struct StaticNeighbour
        {
            PhysicObject* body;
            PhysicObject* wall;
        };

        /// Remembers that the static body wall stands near the moving body (when wall is
        /// a solid static body and the pair is resolved).
        void noteStaticNeighbour(PhysicObject* body, PhysicObject* wall, bool respond);

        /// Whether a body pushes others back: neither a sensor nor without response.
        static bool isSolid(const PhysicObject* body);

        /// The order of the static neighbours: by moving body.
        static bool byBody(const StaticNeighbour& a, const StaticNeighbour& b);

        /// Sorts the static neighbours by moving body and stamps those bodies.
        void indexStaticNeighbours();

        /// The part of a position push that keeps the body out of the static bodies near
        /// it: the push stops where it would enter one, and a push into a static body the
        /// body touches keeps only its part along the surface.
        Vector2<float> pushOutsideStatic(PhysicObject* body, Vector2<float> push);

        /// processEvents for a world whose moving bodies move independently of each other
        /// (no sensor follows a body): a body is moved only when an event names it and at
        /// the end of the step, through each stretch of time it missed at once.
        void processEventsLazily(float dt);

        /// Moves an active body from where its motion in the collision phase stopped to
        /// time (both from the start of the phase).
        void moveUpTo(PhysicObject* body, float time);

        /// Moves the body by what accumulateCorrection leaves of the push; returns that.
        static Vector2<float> applyCorrection(PhysicObject* body, const Vector2<float>& push);

        // Broad phase.

        /// Drops the contact records that a and b hold of each other.
        static void forgetPairContacts(PhysicObject* a, PhysicObject* b);

        /// The rule that pairs the bodies of two groups, the same in both detection modes:
        /// a group pairs its own bodies when it is self-testing (resolving them when it is
        /// self-colliding) or lists its own id; two groups pair when either lists the other,
        /// the lister of lower id leading (its bodies come first, its flag says whether the
        /// contacts are resolved). False when the groups do not pair.
        static bool pairRule(const PhysicGroup& g1, const PhysicGroup& g2, bool& respond, bool& secondLeads);

        /// What the swept bounding-circle test needs of a body, read once per detection.
        struct BroadEntry
        {
            PhysicObject* object;
            float x;
            float y;
            float radius;
            float maxSpeed;
            bool active;
            bool isStatic;
            /// Indices in id order of the group that holds the body and of the one that its
            /// group id names (noGroup when there is none; normally the same group).
            std::size_t groupIndex;
            std::size_t namedGroupIndex;
            Vector2<int> gridCell;
            int objectId;
            int groupId;
            float vx;
            float vy;
            /// isSolid of the body.
            bool solid;
        };

        /// Whether the two gathered bodies' bounding circles, moving at their velocities,
        /// come within touchingSlack of each other during the step; when not, the narrow
        /// phase cannot find a contact.
        static bool boundsMeet(const BroadEntry& a, const BroadEntry& b, float dt);

        /// The rule of pairRule for two groups as the grid detection of a body of the first
        /// meets a body of the second.
        struct GridPairRule
        {
            bool pairs;
            bool respond;
            /// The body whose detection runs leads the pair.
            bool detectingLeads;
        };

        /// Fills broadEntries with the bodies of every group, in group and id order, and
        /// groupRanges with where each group's bodies lie in it.
        void gatherBroadEntries();

        static constexpr std::size_t noGroup = static_cast<std::size_t>(-1);

        /// Fills the cell member lists, the outside members and the member stamps.
        void gatherCellMembers();

        /// The member that stands for a body in the cell lists.
        std::size_t memberOf(PhysicObject* object);

        /// The group rules for every pair of groups, by their indices in id order.
        void gatherGridPairRules();

        /// The grid detection's test of the moving body a against a body b near it, both
        /// gathered.
        void testGridPair(const BroadEntry& a, const BroadEntry& b, float dt);

        /// The same for a body b near a that no group of the manager holds.
        void testUngatheredGridPair(const PhysicGroup& own, PhysicObject* a, PhysicObject* b, float dt);

        /// testPair on two gathered bodies, with the swept test on the gathered values.
        void testGatheredPair(const BroadEntry& a, const BroadEntry& b, float dt, bool respond);

        /// Whether the static body wall stands near enough to the moving body for its
        /// position corrections to reach it.
        bool isNearStatic(PhysicObject* body, PhysicObject* wall, float dt);

        /// Whether the grid detection of body a meets a pair that the detection of the
        /// moving body b tests (or has tested) already.
        bool testedFromOtherSide(const PhysicObject* a, const PhysicObject* b);

        /// testedFromOtherSide on gathered bodies.
        bool testedFromOtherSide(const BroadEntry& a, const BroadEntry& b);

        // Narrow phase.

        /// The narrow phase's answer for one pair, before the sign convention is applied.
        struct PairContact
        {
            float time;
            Vector2<float> normal;
            Vector2<float> correction;
            Vector2<float> point;
        };

        /// Tests two placed shapes moving at their velocities over dt by their kinds (two
        /// polygons, two circles, a polygon and a circle); false when they do not touch.
        bool findContact(BoundingShape* shapeP, const Vector2<float>& vP, float speedP, BoundingShape* shapeQ,
                         const Vector2<float>& vQ, float speedQ, float dt, PairContact& contact,
                         const WorldPolygon* placedP = nullptr, const WorldPolygon* placedQ = nullptr);

        /// The polygon of a gathered body as placed now, worked out once per detection and
        /// again when the body has moved; null for a circle or a body not gathered.
        const WorldPolygon* placedPolygon(const PhysicObject* body, const BoundingShape* shape);

        /// What a cached world polygon was worked out from.
        struct PlacedKey
        {
            unsigned stamp;
            const BoundingShape* shape;
            float x;
            float y;
            float angle;
        };

        // Spatial grid.

        /// The cell of the grid nearest to a point (the cell under it when it is inside).
        Vector2<int> nearestCell(const Vector2<float>& point) const;

        /// Forgets the body among those outside the grid.
        void forgetOutsideGrid(const PhysicObject* object);

        /// The cells overlapping the square around a circle (inclusive column and row range);
        /// false when it misses the grid.
        bool cellRange(const Vector2<float>& centre, float radius, int& firstColumn, int& lastColumn,
                       int& firstRow, int& lastRow) const;

        std::vector<CollisionEvent*> events;
        Vector2<float> gravityDirection;
        float gravityMagnitude = 9.81f;
        std::map<int, PhysicGroup*> groups;
        tools::Mutex additionsMutex;
        /// Bodies waiting to be added, each with the order in which it was queued.
        std::map<PhysicObject*, unsigned long> pendingAdditions;
        tools::Mutex removalsMutex;
        std::map<PhysicObject*, PendingRemoval> pendingRemovals;
        /// Order of the requests in each queue (each counter under its queue's mutex).
        unsigned long additionsCounter = 0;
        unsigned long removalsCounter = 0;
        /// Cells by column then row (column * rows + row).
        std::vector<GridCell*> grid;
        bool gridEnabled = false;
        Vector2<float> cellSize = Vector2<float>(-1.f, -1.f);
        Vector2<int> gridSize = Vector2<int>(-1, -1);
        /// Bodies outside the grid by group id and object id, tested against every moving
        /// body in grid mode.
        std::map<std::pair<int, int>, PhysicObject*> outsideGridObjects;
        /// Pairs of moving bodies more than one cell apart tested in the current grid
        /// detection (closer pairs are tested from the side visited first).
        PairSet testedPairs;
        /// Stamp of the body whose neighbours the grid detection is gathering.
        unsigned gridStamp = 0;
        std::vector<BroadEntry> broadEntries;
        /// For each group in id order: first and one-past-last index in broadEntries.
        std::vector<std::pair<std::size_t, std::size_t>> groupRanges;
        /// No body of a group holds a contact record: the step has just cleared them and no
        /// body has been told of a contact since, so a pair that fails has none to forget.
        bool contactsCleared = false;
        /// Stamp of the current gathering of broad-phase entries.
        unsigned broadStamp = 0;
        /// World polygons of the gathered bodies, by broad-phase index, with their keys.
        std::vector<WorldPolygon> placedPolygons;
        std::vector<PlacedKey> placedKeys;
        /// gridPairRules[first * groups + second], for group indices in id order.
        std::vector<GridPairRule> gridPairRules;
        /// The grid's cells as lists of members, read once per grid detection: a member below
        /// broadEntries.size() is a gathered body, one above it names an entry of
        /// cellStrangers (a body that no group of the manager holds). Cell c holds
        /// cellMembers[cellStarts[c]] up to cellMembers[cellStarts[c + 1]].
        std::vector<std::size_t> cellStarts;
        std::vector<std::size_t> cellMembers;
        std::vector<PhysicObject*> cellStrangers;
        /// The bodies outside the grid, as members.
        std::vector<std::size_t> outsideMembers;
        /// Per gathered body: the stamp of the body whose neighbours were last gathered.
        std::vector<unsigned> memberStamps;
        /// Scratch list of the members near one body in the grid detection.
        std::vector<std::size_t> neighbours;
        /// The static bodies near each moving body in this step, by moving body.
        std::vector<StaticNeighbour> staticNeighbours;
        unsigned staticStamp = 0;
        /// The step's collision phase moving its bodies lazily: its stamp, and whether an
        /// active sensor (which follows its body as that moves) rules it out.
        unsigned moveStamp = 0;
        bool sensorsMove = false;
        /// Scratch list of a flush.
        std::vector<PendingItem> flushItems;
        /// The removal flush is running (on the main thread, holding removalsMutex).
        bool flushingRemovals = false;
        // Narrow-phase tests, reused so that their point lists are allocated once.
        IntersectionConvexConvex convexConvexTest;
        IntersectionConvexCircle convexCircleTest;
        IntersectionCircleCircle circleCircleTest;
        /// The thread that built the manager, the one that steps the world.
        std::thread::id stepThread;
        bool skipUpdate = true;
        bool autoResume = true;
        unsigned stepCount = 0;

        static PhysicManager* instance;
    };
}

#endif
