/*
 * Keeps the items of one map layer in tables by id or name and draws the visible ones through a
 * single list sorted by depth. Sprites, shapes, texts and attached sprites stand both in a table
 * and in drawList, so taking one out means updating both, and adding one clears drawListSorted. A
 * layer goes through prepareItems and init, then update and render each frame, then deinit, which
 * ends in releaseItems. Sprites can also be queued to enter or leave; the queues have locks of
 * their own and take effect in flushRemovals and flushAdditions. Attached sprites and entity
 * groups that were not adopted are used here but not deleted.
 */
#include "World/MapLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <SFML/Graphics/RenderTarget.hpp>

#include "Core/SFMLManager.h"
#include "Geometry/BoundingShape.h"
#include "Geometry/Point.h"
#include "Graphics/Background.h"
#include "Graphics/Camera.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteBatch.h"
#include "Graphics/Text.h"
#include "Particles/ParticleManager.h"
#include "Particles/ParticleSystem.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "World/Entity.h"
#include "World/EntityGroup.h"
#include "World/Map.h"
#include "World/Zone.h"
#include "World/ZoneLayerParallax.h"
#include "utils/Logger.h"
#include "utils/ScopedLock.h"

namespace mivom
{
    namespace
    {
        /// The depth the draw list is sorted by, as Graphic::compareDepth compares it:
        /// drawables that are not sprites stand at depth 0.
        int sortDepth(const sf::Drawable* drawable)
        {
            const Sprite* sprite = dynamic_cast<const Sprite*>(drawable);
            return sprite ? sprite->getDepth() : 0;
        }

        /// What a camera sees, as a rectangle of the world; a turned view counts with the
        /// square around its circle.
        sf::FloatRect visibleArea(const Camera& camera)
        {
            const sf::Vector2f centre = camera.getCenter();
            // A view may have a negative size, which mirrors the picture; the absolute values keep
            // the rectangle's width and height positive.
            sf::Vector2f half(std::abs(camera.getSize().x) / 2.f, std::abs(camera.getSize().y) / 2.f);
            if (camera.getRotation() != 0.f)
            {
                // Half the diagonal reaches the corners at any angle. A turned view of 800 by 600
                // has halves 400 and 300, so the radius is 500 and the area a square of 1000 by
                // 1000 around the centre.
                const float radius = std::sqrt(half.x * half.x + half.y * half.y);
                half = sf::Vector2f(radius, radius);
            }
            return sf::FloatRect(centre - half, half * 2.f);
        }

        /// The area of a sprite, shape or text with its own transform; false for any other
        /// kind of drawable, which is always drawn.
        bool boundsOf(const sf::Drawable* drawable, sf::FloatRect& bounds)
        {
            if (const sf::Sprite* sprite = dynamic_cast<const sf::Sprite*>(drawable))
                bounds = sprite->getGlobalBounds();
            else if (const sf::Shape* shape = dynamic_cast<const sf::Shape*>(drawable))
                bounds = shape->getGlobalBounds();
            else if (const sf::Text* text = dynamic_cast<const sf::Text*>(drawable))
                bounds = text->getGlobalBounds();
            else
                return false;
            return true;
        }

        /// Whether the item's area, centred on its own position, holds the point.
        bool holdsAroundPosition(const Graphic& item, const sf::Transformable& place, const mivop::Vector2<float>& point)
        {
            const Graphic::BoundingShape area = item.getBoundingRectangle();
            if (!area.get())
                return false;
            const sf::Vector2f position = place.getPosition();
            // The rectangle is moved onto the item's position before the test, so wherever its
            // centre was does not matter. The item comes in twice, as Graphic for its rectangle
            // and as sf::Transformable for its position.
            area->getCenter() = mivop::PoundedPoint<float>(position.x, position.y, 1.f);
            return area->contains(mivop::Point<float>(point.getX(), point.getY()));
        }

        /// The geometric shape of a body's bounding shape, turned by its angle; null without one.
        tools::SharedCounted<mivop::GeomShape<float>> bodyShape(const mivop::PhysicObject& object)
        {
            mivop::BoundingShape* bounds = nullptr;
            object.getBoundingShape(bounds);
            if (!bounds)
                return tools::SharedCounted<mivop::GeomShape<float>>(nullptr);
            tools::SharedCounted<mivop::GeomShape<float>> shape = bounds->getShape();
            if (shape.get())
                shape->rotate(bounds->getAngle());
            return shape;
        }

        /// Deletes a graphic that leaves its layer when it is marked delete-on-removal; else
        /// it lives on, no longer pending removal, and no longer points at the layer or map.
        void release(Graphic* graphic)
        {
            // The graphic may be freed here, so callers first take it out of its table and the
            // draw list.
            if (graphic->isDeleteOnRemoval())
            {
                delete graphic;
                return;
            }
            graphic->setPendingRemoval(false);
            graphic->setLayer(nullptr);
            graphic->setParent(nullptr);
        }
    }

    namespace
    {
        /// Takes the item out of its table when the table holds it under its id; false when
        /// the table holds another item, or none, under that id.
        template <class Table, class Item>
        bool takeOut(Table& table, Item* item)
        {
            // The pointer is compared as well as the id, so an item whose id is now held by
            // another one does not push that one out.
            if (!item)
                return false;
            const auto found = table.find(item->getId());
            if (found == table.end() || found->second != item)
                return false;
            table.erase(found);
            return true;
        }

        /// Every item of the table moved by the offset.
        template <class Table>
        void moveEach(Table& table, const mivop::Vector2<float>& offset)
        {
            for (auto& entry : table)
                entry.second->move(offset);
        }

        /// Every item of the table drawn as it is, in key order.
        template <class Table>
        void drawEach(const Table& table, sf::RenderTarget& target)
        {
            for (const auto& entry : table)
                target.draw(*entry.second);
        }
    }

    MapLayer::MapLayer() : MapLayer(0, nullptr) {}

    // itemsReady is set once prepareItems has run, initialised once init has dealt with the
    // background too. They are separate so that the items can be prepared ahead of init and
    // released without a full deinit.
    MapLayer::MapLayer(int id, Map* map) : id(id), map(map), background(nullptr), initialised(false), itemsReady(false),
          drawListSorted(false)
    {
    }

    // Takes over the identity, transform and flags but no items, queues or background. A copy of
    // an initialised layer counts as initialised, so sprites that flushAdditions puts into it are
    // initialised at once.
    MapLayer::MapLayer(const MapLayer& other)
        : sf::Drawable(other),
          sf::Transformable(other),
          tools::Scriptable(other),
          id(other.id),
          map(other.map),
          background(nullptr),
          initialised(other.initialised),
          itemsReady(other.itemsReady),
          drawListSorted(false)
    {
    }

    // Queues are settled first, so that queued sprites are in the tables when these are deleted.
    // Entity groups the layer adopted go next, then the physics groups of the remaining entity
    // groups are handed back, which takes them out of physicGroups before that table's contents
    // are deleted. Attached sprites are left to their owners.
    MapLayer::~MapLayer()
    {
        flushRemovals();
        flushAdditions();
        // Entities first: their bodies leave the physics groups deleted below.
        for (EntityGroup* group : std::set<EntityGroup*>(ownedEntityGroups))
            destroyEntityGroup(group);
        // A group that lives on takes its physics group back.
        for (auto& entry : entityGroups)
            removePhysicGroup(entry.second->getPhysicGroup());
        delete background;
        // A sprite waiting for removal without the delete-on-removal mark is meant to outlive the
        // layer, so it is passed over; the shapes and texts below follow the same rule.
        for (auto& entry : sprites)
            if (!entry.second->isPendingRemoval() || entry.second->isDeleteOnRemoval())
                delete entry.second;
        for (auto& entry : shapes)
            if (!entry.second->isPendingRemoval() || entry.second->isDeleteOnRemoval())
                delete entry.second;
        for (auto& entry : texts)
            if (!entry.second->isPendingRemoval() || entry.second->isDeleteOnRemoval())
                delete entry.second;
        for (auto& entry : physicGroups)
            delete entry.second;
        for (auto& entry : particleSystems)
            delete entry.second;
    }

    // The copy constructor carries no items, so the copy of a filled layer would come out empty
    // without a word. Such a layer is refused with null, which callers have to check.
    MapLayer* MapLayer::clone() const
    {
        if (!isEmpty())
        {
            tools::Logger::report(stderr, "Error while copying MapLayer %d : a layer that holds items cannot be copied\n",
                                  id);
            return nullptr;
        }
        return new MapLayer(*this);
    }

    bool MapLayer::isEmpty() const
    {
        // Sprites still waiting in the addition queue do not count until a flush puts them into
        // the table.
        return !background && drawList.empty() && sprites.empty() && shapes.empty() && texts.empty() &&
               physicGroups.empty() && entityGroups.empty() && particleSystems.empty() && attachedSprites.empty();
    }

    Zone* MapLayer::getZone() const
    {
        return map ? map->getZone() : nullptr;
    }

    mivop::Vector2<float> MapLayer::getOffset() const
    {
        if (!map)
            return mivop::Vector2<float>();
        // Where the layer's content is drawn: the map's position plus the zone's parallax shift
        // for this layer's id, if there is one. With the map at (100, 0) and a parallax offset of
        // (10, 5) the result is (110, 5). The layer's own position is not part of it.
        mivop::Vector2<float> offset = toVector(map->getPosition());
        if (const Zone* zone = map->getZone())
            if (const ZoneLayerParallax* parallax = zone->findParallax(id))
                offset += parallax->getOffset();
        return offset;
    }

    void MapLayer::unlist(const sf::Drawable* drawable)
    {
        // Removes every entry equal to the pointer and does nothing when there is none;
        // flushRemovals relies on that for sprites that are no longer listed.
        drawList.remove(const_cast<sf::Drawable*>(drawable));
    }

    // Adding items

    bool MapLayer::addSprite(Sprite* sprite, bool isLocalPosition)
    {
        // The insert is part of the test: a null sprite or an id already in use returns false
        // before the sprite or the draw list is touched, and the sprite remains the caller's.
        if (!sprite || !sprites.insert(std::make_pair(sprite->getId(), sprite)).second)
            return false;
        // Items are stored relative to the map. A sprite given in world coordinates at (130, 20),
        // with the map at (100, 0), is moved to (30, 20); a local one is kept where it is.
        if (!isLocalPosition && map)
            sprite->move(-toVector(map->getPosition()));
        sprite->setParent(map);
        sprite->setLayer(this);
        drawList.push_back(sprite);
        drawListSorted = false;
        return true;
    }

    bool MapLayer::addShape(Shape* shape, bool addOffset)
    {
        if (!shape || !shapes.insert(std::make_pair(shape->getId(), shape)).second)
            return false;
        // The flag works the other way round from addSprite's: true asks for the shift, and the
        // shift is added, not taken off.
        if (addOffset && map)
            shape->move(toVector(map->getPosition() + getPosition()));
        shape->setParent(map);
        shape->setLayer(this);
        drawList.push_back(shape);
        drawListSorted = false;
        return true;
    }

    bool MapLayer::addText(Text* text, bool isLocalPosition)
    {
        if (!text || !texts.insert(std::make_pair(text->getId(), text)).second)
            return false;
        if (!isLocalPosition && map)
            text->move(toVector(map->getPosition() - getPosition()));
        text->setParent(map);
        text->setLayer(this);
        drawList.push_back(text);
        drawListSorted = false;
        return true;
    }

    void MapLayer::attachSprite(Sprite* sprite)
    {
        if (!sprite)
            return;
        // For a new id this creates an empty slot. For a known one it holds the former sprite,
        // which leaves the draw list but is not deleted, because attached sprites belong to
        // somebody else.
        Sprite*& slot = attachedSprites[sprite->getId()];
        if (slot && slot != sprite)
            unlist(slot);
        slot = sprite;
        if (map)
            sprite->move(toVector(map->getPosition() + getPosition()));
        sprite->setParent(map);
        // Without a layer pointer the sprite does not count as one of this layer's own, and
        // flushAdditions of another layer will not try to take it out of here.
        sprite->setLayer(nullptr);
        drawList.push_back(sprite);
        drawListSorted = false;
    }

    void MapLayer::addEntityGroup(EntityGroup* group)
    {
        if (!group)
            return;
        const auto held = entityGroups.find(group->getId());
        // A different group under the same id is deleted only when the layer adopted it; otherwise
        // it just loses its place in the table to the new one.
        if (held != entityGroups.end() && held->second != group && ownedEntityGroups.count(held->second))
            destroyEntityGroup(held->second);
        entityGroups[group->getId()] = group;
        // When the layer already holds this physics group, the entity group must not delete it as
        // well, so it gives up ownership. addPhysicGroup does the same for the opposite order of
        // calls.
        if (group->getPhysicGroup() && findPhysicGroup(group->getPhysicGroup()->getId()) == group->getPhysicGroup())
            group->setPhysicGroupOwned(false);
        if (map)
            group->move(toVector(map->getPosition() + getPosition()));
        group->setParentMap(map);
    }

    // addEntityGroup plus ownership: the layer deletes an adopted group when it is destroyed or
    // when another group takes its id.
    void MapLayer::adoptEntityGroup(EntityGroup* group)
    {
        addEntityGroup(group);
        ownedEntityGroups.insert(group);
    }

    void MapLayer::destroyEntityGroup(EntityGroup* group)
    {
        // This erase is why the destructor walks a copy of the set: erasing from the set it
        // iterates over would invalidate its iterator.
        ownedEntityGroups.erase(group);
        const auto entry = entityGroups.find(group->getId());
        // The id may meanwhile belong to another group, whose entry has to stay.
        if (entry != entityGroups.end() && entry->second == group)
            entityGroups.erase(entry);
        // Its entities take their bodies out of its physics group, which stays the layer's
        // when the layer took it over.
        delete group;
    }

    bool MapLayer::addPhysicGroup(mivop::PhysicGroup* group)
    {
        // A refused group, null or with an id already held, is neither moved nor taken over, so
        // the caller still owns it.
        if (!group || physicGroups.count(group->getId()))
            return false;
        if (map)
            group->translate(toVector(map->getPosition() + getPosition()));
        physicGroups[group->getId()] = group;
        // The physics group of one of the layer's entity groups is the layer's from now on.
        for (auto& entry : entityGroups)
            if (entry.second->getPhysicGroup() == group)
                entry.second->setPhysicGroupOwned(false);
        if (initialised)
        {
            // The physics world gets a copy and the layer keeps the original, which it deletes
            // itself. If the manager does not take the copy, it is deleted here, since nobody else
            // has it. Before init nothing is added to the world at this point.
            mivop::PhysicGroup* copy = new mivop::PhysicGroup(*group);
            if (!mivop::PhysicManager::getInstance()->addGroup(copy))
                delete copy;
        }
        return true;
    }

    bool MapLayer::addParticleSystem(ParticleSystem* system)
    {
        // Systems are keyed by name, so a second one of the same name is refused and stays with
        // the caller.
        if (!system || !particleSystems.insert(std::make_pair(system->getName(), system)).second)
            return false;
        system->setLayer(this);
        return true;
    }

    void MapLayer::setBackground(Background* newBackground)
    {
        // Without this test, setting the current background again would delete it and then store
        // the dangling pointer. Null is allowed and just removes the background.
        if (newBackground == background)
            return;
        delete background;
        background = newBackground;
        if (background)
        {
            background->setParent(map);
            background->setLayer(this);
        }
    }

    // Removing items

    template <class Table, class Item>
    void MapLayer::removeGraphic(Table& table, Item* item)
    {
        // Leaves the item alive with no layer and no parent, so it belongs to the caller from here
        // on. Its position is not converted; flushRemovals and flushAdditions do that themselves
        // where the world position has to survive.
        if (!takeOut(table, item))
            return;
        item->setParent(nullptr);
        item->setLayer(nullptr);
        unlist(item);
    }

    void MapLayer::removeSprite(Sprite* sprite)
    {
        removeGraphic(sprites, sprite);
    }

    void MapLayer::removeShape(Shape* shape)
    {
        removeGraphic(shapes, shape);
    }

    void MapLayer::removeText(Text* text)
    {
        removeGraphic(texts, text);
    }

    void MapLayer::removePhysicGroup(mivop::PhysicGroup* group)
    {
        if (!group)
            return;
        const auto found = physicGroups.find(group->getId());
        if (found == physicGroups.end() || found->second != group)
            return;
        // The group is only taken out of the table, not deleted, and the entity groups that use it
        // own it again. The copy in the physics world is not touched here.
        physicGroups.erase(found);
        for (auto& entry : entityGroups)
            if (entry.second->getPhysicGroup() == group)
                entry.second->setPhysicGroupOwned(true);
    }

    void MapLayer::removePhysicObject(mivop::PhysicObject* object)
    {
        if (!object)
            return;
        // The group is found by the id the body carries, so a body whose group this layer does not
        // hold is left alone.
        if (mivop::PhysicGroup* group = findPhysicGroup(object->getGroupId()))
            group->removeObject(object, false);
    }

    void MapLayer::removePhysicGroupsFromWorld()
    {
        mivop::PhysicManager* physics = mivop::PhysicManager::getInstance();
        // Goes by id, because the world holds copies and not these objects. The layer's own groups
        // stay in its table.
        for (const auto& entry : physicGroups)
            physics->removeGroup(entry.first);
    }

    void MapLayer::removeParticleSystem(ParticleSystem* system)
    {
        // The system is dropped from the table but not deleted, so the destructor no longer frees
        // it.
        if (system)
            particleSystems.erase(system->getName());
    }

    void MapLayer::removeAllParticleSystems()
    {
        ParticleManager::getInstance()->removeSystems(particleSystems);
    }

    // Deferred additions and removals

    void MapLayer::queueSpriteAddition(Sprite* sprite)
    {
        if (!sprite)
            return;
        tools::ScopedLock lock(additionsLock);
        // insert keeps what is already there: queueing the same id again before the next flush has
        // no effect.
        pendingAdditions.insert(std::make_pair(sprite->getId(), sprite));
    }

    void MapLayer::queueSpriteRemoval(Sprite* sprite)
    {
        if (!sprite)
            return;
        // Removals and additions have separate locks, and each flush holds its lock just for the
        // swap, so neither is held while sprites are worked on.
        tools::ScopedLock lock(removalsLock);
        pendingRemovals.insert(std::make_pair(sprite->getId(), sprite));
    }

    void MapLayer::flushRemovals()
    {
        // The queue is taken under its lock and worked through outside it, so that what the
        // sprites do meanwhile may queue again.
        Sprites queued;
        {
            // Swapping with an empty table leaves the queue empty and holds the lock only briefly,
            // however many sprites are waiting.
            tools::ScopedLock lock(removalsLock);
            queued.swap(pendingRemovals);
        }
        for (auto& entry : queued)
        {
            Sprite* sprite = entry.second;
            const auto found = sprites.find(entry.first);
            if (found != sprites.end() && found->second == sprite)
                sprites.erase(found);
            unlist(sprite);
            // A sprite that another layer's queued addition took meanwhile is that layer's.
            if (sprite->getLayer() && sprite->getLayer() != this)
                continue;
            // Read while the parent is still set and written back once it is gone: clearing the
            // parent in between changes what the stored position is relative to, and the sprite
            // would jump by the map's position.
            const mivop::Vector2<float> position = sprite->getPosition(0);
            sprite->setParent(nullptr);
            sprite->setLayer(nullptr);
            sprite->setPosition(position, 0);
        }
    }

    void MapLayer::flushAdditions()
    {
        Sprites queued;
        {
            tools::ScopedLock lock(additionsLock);
            queued.swap(pendingAdditions);
        }
        for (auto& entry : queued)
        {
            Sprite* sprite = entry.second;
            // A sprite still in another layer (whose queued removal has not come yet) leaves
            // it now, keeping its world position.
            MapLayer* other = sprite->getLayer();
            if (other && other != this)
            {
                // The same save and restore as in flushRemovals. addSprite then receives a world
                // position, which is why it is called below with isLocalPosition false.
                const mivop::Vector2<float> position = sprite->getPosition(0);
                other->removeSprite(sprite);
                sprite->setPosition(position, 0);
            }
            // A refused sprite is not initialised, and neither is one that is already in this
            // table, since its id is taken. Before init the sprite is just stored, and the loop in
            // prepareItems initialises it.
            if (addSprite(sprite, false) && initialised)
                sprite->init();
        }
    }

    void MapLayer::flushQueues()
    {
        // Removals come first, so an id that is freed can be taken by a new sprite in the same
        // flush. A sprite in both queues is taken out and put back, and so ends up in the layer.
        flushRemovals();
        flushAdditions();
    }

    // Lookups

    Sprite* MapLayer::findSprite(std::uint64_t graphicId) const
    {
        const auto found = sprites.find(graphicId);
        return found == sprites.end() ? nullptr : found->second;
    }

    Shape* MapLayer::findShape(std::uint64_t graphicId) const
    {
        const auto found = shapes.find(graphicId);
        return found == shapes.end() ? nullptr : found->second;
    }

    Text* MapLayer::findText(std::uint64_t graphicId) const
    {
        const auto found = texts.find(graphicId);
        return found == texts.end() ? nullptr : found->second;
    }

    mivop::PhysicGroup* MapLayer::findPhysicGroup(int groupId) const
    {
        const auto found = physicGroups.find(groupId);
        return found == physicGroups.end() ? nullptr : found->second;
    }

    ParticleSystem* MapLayer::findParticleSystem(const std::string& name) const
    {
        const auto found = particleSystems.find(name);
        return found == particleSystems.end() ? nullptr : found->second;
    }

    mivop::PhysicObject* MapLayer::findPhysicObject(int objectId, int groupId) const
    {
        // A groupId of -1 searches all groups. Body ids are looked up per group, so if two groups
        // hold the same id the first group in table order wins.
        for (const auto& entry : physicGroups)
            if (groupId == -1 || entry.first == groupId)
                if (mivop::PhysicObject* object = entry.second->getObject(objectId))
                    return object;
        return nullptr;
    }

    // Hit tests

    Sprite* MapLayer::pickSprite(const mivop::Vector2<float>& point) const
    {
        // The first hit in id order is returned, which need not be the sprite drawn on top;
        // pickSprites returns all hits for callers that want to choose by depth.
        for (const auto& entry : sprites)
            if (holdsAroundPosition(*entry.second, *entry.second, point))
                return entry.second;
        return nullptr;
    }

    std::vector<Sprite*> MapLayer::pickSprites(const mivop::Vector2<float>& point) const
    {
        std::vector<Sprite*> hits;
        for (const auto& entry : sprites)
            if (holdsAroundPosition(*entry.second, *entry.second, point))
                hits.push_back(entry.second);
        return hits;
    }

    Text* MapLayer::pickText(const mivop::Vector2<float>& point) const
    {
        for (const auto& entry : texts)
            if (holdsAroundPosition(*entry.second, *entry.second, point))
                return entry.second;
        return nullptr;
    }

    Shape* MapLayer::pickShape(const mivop::Vector2<float>& point) const
    {
        const mivop::Point<float> target(point.getX(), point.getY());
        for (const auto& entry : shapes)
        {
            // The rectangle is used where it stands, without being centred on the shape's position
            // as is done for sprites and texts.
            const Graphic::BoundingShape area = entry.second->getBoundingRectangle();
            if (area.get() && area->contains(target))
                return entry.second;
        }
        return nullptr;
    }

    // Tests the shape turned by the body's angle, so a point that lies only in the unturned
    // outline is no hit. Bodies without a bounding shape are skipped.
    mivop::PhysicObject* MapLayer::pickPhysicObject(const mivop::Vector2<float>& point) const
    {
        const mivop::Point<float> target(point.getX(), point.getY());
        for (const auto& group : physicGroups)
            for (const auto& entry : group.second->getObjects())
            {
                const tools::SharedCounted<mivop::GeomShape<float>> shape = bodyShape(*entry.second);
                if (shape.get() && shape->contains(target))
                    return entry.second;
            }
        return nullptr;
    }

    // Bulk moves

    void MapLayer::moveAll(const mivop::Vector2<float>& offset)
    {
        // Moves the items themselves, not the layer's transform. Attached sprites, entity groups,
        // particle systems and the background stay where they are.
        moveEach(sprites, offset);
        moveEach(shapes, offset);
        moveEach(texts, offset);
        for (auto& entry : physicGroups)
            entry.second->translate(offset);
    }

    void MapLayer::setSprites(const Sprites& table)
    {
        // A layer given its own table would otherwise move its items by its position once more.
        // The three setters below have the same guard.
        if (&table == &sprites)
            return;
        sprites = table;
        moveEach(sprites, toVector(getPosition()));
    }

    void MapLayer::setShapes(const Shapes& table)
    {
        if (&table == &shapes)
            return;
        shapes = table;
        moveEach(shapes, toVector(getPosition()));
    }

    void MapLayer::setTexts(const Texts& table)
    {
        if (&table == &texts)
            return;
        texts = table;
        moveEach(texts, toVector(getPosition()));
    }

    void MapLayer::setPhysicGroups(const PhysicGroups& table)
    {
        if (&table == &physicGroups)
            return;
        physicGroups = table;
        for (auto& entry : physicGroups)
            entry.second->translate(toVector(getPosition()));
    }

    // Life cycle and frame

    void MapLayer::dropIfPendingRemoval(Sprites::iterator& entry)
    {
        // Moves the iterator on in both cases, which is why the loops that call this have no
        // increment of their own.
        Sprite* sprite = entry->second;
        if (!sprite->isPendingRemoval())
        {
            ++entry;
            return;
        }
        // The sprite leaves the list and the table before release, which may delete it.
        unlist(sprite);
        entry = sprites.erase(entry);
        release(sprite);
    }

    void MapLayer::init()
    {
        if (initialised)
            return;
        // Returns at once when the items were prepared earlier, so that init then has just the
        // background left to do.
        prepareItems();
        if (background)
            background->init();
        initialised = true;
    }

    void MapLayer::prepareItems()
    {
        if (initialised || itemsReady)
            return;
        // initialised is still false here, so the flush stores queued sprites without initialising
        // them and the loop below does it once for each.
        flushRemovals();
        flushAdditions();
        // The tracked sprite is initialised by whoever tracks it.
        const Sprite* tracked = map ? map->getTrackedSprite() : nullptr;
        for (Sprites::iterator entry = sprites.begin(); entry != sprites.end();)
        {
            if (entry->second != tracked)
                entry->second->init();
            // Checked after init, so a sprite that is marked for removal while it is initialised
            // leaves right away.
            dropIfPendingRemoval(entry);
        }
        for (auto& entry : attachedSprites)
            if (entry.second != tracked)
                entry.second->init();
        for (auto& entry : entityGroups)
            entry.second->initEntities();
        for (auto& entry : particleSystems)
            entry.second->init();
        itemsReady = true;
    }

    void MapLayer::deinit()
    {
        if (!initialised)
            return;
        // Cleared before the items are released: the flush at the end of releaseItems must not
        // initialise sprites that are added while the layer shuts down.
        initialised = false;
        if (background)
            background->deinit();
        releaseItems();
    }

    void MapLayer::releaseItems()
    {
        // Goes by itemsReady and not by initialised, so a layer that was prepared but never went
        // through init can be released too, and a second call does nothing.
        if (!itemsReady)
            return;
        itemsReady = false;
        for (Sprites::iterator entry = sprites.begin(); entry != sprites.end();)
        {
            // Deinitialised before the drop, because a sprite marked delete-on-removal no longer
            // exists afterwards.
            entry->second->deinit();
            dropIfPendingRemoval(entry);
        }
        for (auto& entry : particleSystems)
            entry.second->deinit();
        flushRemovals();
        flushAdditions();
    }

    template <class Table>
    void MapLayer::sweep(Table& table, bool frameUpdate)
    {
        for (typename Table::iterator entry = table.begin(); entry != table.end();)
        {
            auto* item = entry->second;
            if (!item->isPendingRemoval())
            {
                // Stepped past first: the frame update may take the item out of the table.
                ++entry;
                if (frameUpdate && initialised)
                    item->frameUpdate();
                continue;
            }
            // Items of a layer that is not initialised are removed without the hook.
            if (initialised)
                item->onDeinit();
            unlist(item);
            entry = table.erase(entry);
            release(item);
        }
    }

    void MapLayer::update()
    {
        // Handled apart from the sweeps, since the background is in no table. It is deleted
        // whenever it is pending removal, as the layer owns it.
        if (background && background->isPendingRemoval())
        {
            background->deinit();
            delete background;
            background = nullptr;
        }
        // Sprites and texts get their frame update here, while shapes are only checked for
        // removal. The flushes come last, so that what the frame updates queued takes effect in
        // the same frame.
        sweep(sprites, true);
        sweep(shapes, false);
        sweep(texts, true);
        flushRemovals();
        flushAdditions();
    }

    void MapLayer::draw(sf::RenderTarget& target, sf::RenderStates) const
    {
        // Draws the background alone, at the layer's own transform; the items are drawn by render.
        if (initialised)
            drawBackground(target, false, nullptr);
    }

    void MapLayer::drawBackground(sf::RenderTarget& target, bool applyOffset, const Camera*) const
    {
        if (!initialised || !background)
            return;
        if (!applyOffset)
        {
            target.draw(*background, sf::RenderStates(getTransform()));
            return;
        }
        // With the offset, the map and parallax translation replaces the layer's own transform;
        // the two are not combined.
        target.draw(*background, sf::RenderStates(sf::Transform().translate(toSfVector(getOffset()))));
    }

    void MapLayer::render(sf::RenderTarget& target, bool applyOffset, const Camera* camera)
    {
        if (!initialised)
            return;
        // Attached sprites know no layer to tell of their depth changes: checked each frame.
        if (!drawListSorted || !attachedSprites.empty())
            sortDrawList();
        // Drawn through a translation by the offset, a transformable item stands where moving
        // it by the offset would put it, and its own transform need not be computed again.
        const sf::Vector2f offset = toSfVector(getOffset());
        // With a zero offset the items are drawn without the extra transform.
        const bool moved = applyOffset && (offset.x != 0.f || offset.y != 0.f);
        const sf::RenderStates atOffset(sf::Transform().translate(offset));
        // The camera's view, in the items' own coordinates.
        sf::FloatRect seen;
        if (camera)
        {
            seen = visibleArea(*camera);
            if (applyOffset)
            {
                // Moving the view back by the offset spares moving the bounds of each item. A view
                // from x 0 to 800 with an offset of 100 becomes -100 to 700, so an item at x -50
                // is drawn, and appears at world x 50.
                seen.left -= offset.x;
                seen.top -= offset.y;
            }
        }
        for (sf::Drawable* drawable : drawList)
        {
            sf::FloatRect bounds;
            // Drawables without known bounds fail boundsOf and so are never culled; without a
            // camera nothing is.
            if (camera && boundsOf(drawable, bounds) && !bounds.intersects(seen))
                continue;
            // A drawable that is not transformable is drawn where it is, even when the layer has
            // an offset.
            if (moved && dynamic_cast<sf::Transformable*>(drawable))
                target.draw(*drawable, atOffset);
            else
                target.draw(*drawable);
        }
        // Particle systems move only while their layer is drawn.
        const float frameTime = SFMLManager::getInstance()->getFrameTime();
        // Advances each system by one frame's time per call, so rendering the layer twice in a
        // frame moves its particles twice.
        for (auto& entry : particleSystems)
            entry.second->update(frameTime);
    }

    void MapLayer::sortDrawList()
    {
        // Each depth is looked up once, not once per comparison; an ordered list is left as
        // it is.
        drawListSorted = true;
        std::vector<std::pair<int, sf::Drawable*>> keyed;
        keyed.reserve(drawList.size());
        for (sf::Drawable* drawable : drawList)
            keyed.emplace_back(sortDepth(drawable), drawable);
        // Compares the depth alone, so that the stable sort keeps drawables of equal depth in the
        // order they were added. A text, a sprite of depth 2, a sprite of depth 1 and a shape come
        // out as text, shape, depth 1, depth 2; the last is drawn on top.
        const auto byDepth = [](const std::pair<int, sf::Drawable*>& a, const std::pair<int, sf::Drawable*>& b) {
            return a.first < b.first;
        };
        if (std::is_sorted(keyed.begin(), keyed.end(), byDepth))
            return;
        std::stable_sort(keyed.begin(), keyed.end(), byDepth);
        // The sorted pointers are written back into the existing list, which has exactly as many
        // entries as keyed because keyed was built from it.
        auto item = keyed.begin();
        for (sf::Drawable*& drawable : drawList)
            drawable = (item++)->second;
    }

    // Plain drawing

    void MapLayer::drawContent(sf::RenderTarget& target) const
    {
        // Draws by kind in this fixed order, physics shapes at the bottom and texts on top,
        // without depth sorting, culling or offset and whether or not the layer is initialised.
        // Attached sprites, entity groups and particle systems have to be drawn separately.
        drawPhysicShapes(target);
        drawBackgroundPlain(target);
        drawSprites(target);
        drawShapes(target);
        drawTexts(target);
    }

    void MapLayer::drawBackgroundPlain(sf::RenderTarget& target) const
    {
        if (background)
            target.draw(*background);
    }

    void MapLayer::drawSprites(sf::RenderTarget& target) const
    {
        // Runs of sprites on one texture go out in one draw call each, with the same pixels.
        SpriteBatch batch;
        batch.begin(target);
        // Sprites go out in id order here, so their depth has no influence on which one covers
        // another.
        for (const auto& entry : sprites)
            batch.draw(*entry.second);
        batch.end();
    }

    void MapLayer::drawShapes(sf::RenderTarget& target) const
    {
        drawEach(shapes, target);
    }

    void MapLayer::drawTexts(sf::RenderTarget& target) const
    {
        drawEach(texts, target);
    }

    void MapLayer::drawAttachedSprites(sf::RenderTarget& target) const
    {
        drawEach(attachedSprites, target);
    }

    void MapLayer::drawEntityGroups(sf::RenderTarget& target) const
    {
        for (const auto& group : entityGroups)
        {
            // The group's hook runs before its entities are drawn, so what it changes on them
            // shows in the same frame.
            group.second->onDraw();
            for (const auto& entity : group.second->getEntities())
                target.draw(*entity.second);
        }
    }

    void MapLayer::drawPhysicShapes(sf::RenderTarget& target) const
    {
        for (const auto& group : physicGroups)
            for (const auto& entry : group.second->getObjects())
            {
                mivop::BoundingShape* bounds = nullptr;
                entry.second->getBoundingShape(bounds);
                const tools::SharedCounted<mivop::GeomShape<float>> shape =
                    bounds ? bounds->getShape() : tools::SharedCounted<mivop::GeomShape<float>>(nullptr);
                if (!shape.get())
                    continue;
                // A temporary drawable around the body's geometry. The counted reference above is
                // declared first and so outlives it, which keeps the raw pointer valid during the
                // draw.
                Shape drawn(shape.get());
                target.draw(drawn);
            }
    }
}
