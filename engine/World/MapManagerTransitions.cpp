/*
 * Makes maps current and carries sprites, above all the player, from one map to another. Requests
 * by id, by map pointer and by warp zone end in placeInMap when the target is loaded, and in
 * crossToScene when it is known to the world map alone. A null sprite stands for the tracked
 * sprite of the current map, so the questions of who moves and on which layer must be settled
 * before currentMap changes. Entering a map raises mapChanged, which the streaming code reads.
 */
#include "World/MapManager.h"

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Graphics/Sprite.h"
#include "Physics/PhysicObject.h"
#include "World/Entity.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/Scene.h"
#include "World/WorldMap.h"
#include "World/Zone.h"

namespace mivom
{
    // Moves no sprite and sends no MapChanged event, unlike enterCurrentMap. Null clears the
    // previous map as well.
    void MapManager::setCurrentMap(Map* map)
    {
        previousMap = map ? currentMap : nullptr;
        currentMap = map;
        if (map)
            map->onEnter(previousMap);
        mapChanged = true;
    }

    // Records the request for the end of the next update(); a later request replaces an earlier
    // one. The position is copied, so the caller's object need not outlive the call.
    void MapManager::requestMapChange(int id, const mivop::Vector2<float>* position)
    {
        pendingChange.mapId = id;
        pendingChange.hasPosition = position != nullptr;
        if (position)
            pendingChange.position = *position;
    }

    bool MapManager::isPlayerMove(const Sprite* sprite) const
    {
        return !sprite || (currentMap && sprite == currentMap->getTrackedSprite());
    }

    int MapManager::resolveLayer(const Sprite* sprite, int layer, bool player) const
    {
        // A layer of 0 or more is taken as given. A negative one falls back to the tracked layer
        // for the player, to the sprite's own layer for others, and to 0 without either.
        if (layer >= 0)
            return layer;
        if (player && currentMap)
            return currentMap->getTrackedSpriteLayer();
        const MapLayer* own = sprite ? sprite->getLayer() : nullptr;
        return own ? own->getId() : 0;
    }

    void MapManager::enterCurrentMap(Map* map)
    {
        // The map left tells its observers (the camera) where the player went.
        if (currentMap)
        {
            Event changed(this, MapChanged, map);
            currentMap->notify(&changed);
        }
        previousMap = currentMap;
        currentMap = map;
        map->onEnter(previousMap);
        mapChanged = true;
    }

    void MapManager::placeInMap(Map* map, Sprite* sprite, int layer, bool deferred,
                                const mivop::Vector2<float>* position, bool player)
    {
        // Both are read before the map change and the removal, which could alter them.
        MapLayer* oldLayer = sprite->getLayer();
        const mivop::Vector2<float> worldPosition = sprite->getPosition(0);
        if (player)
            enterCurrentMap(map);

        // A deferred move needs an old layer to leave; a sprite without one is placed at once. A
        // given position counts from the new map and is stored here as a world position: (10, 20)
        // in a map at (800, 0) becomes (810, 20).
        if (deferred && oldLayer)
        {
            // Both layers apply their queues at their next update: the sprite keeps its
            // world position through the removal, and the addition turns it into the new
            // map's coordinates.
            if (position)
                sprite->setPosition(*position + toVector(map->getPosition()), 0);
            oldLayer->queueSpriteRemoval(sprite);
            map->getLayer(layer, true)->queueSpriteAddition(sprite);
            if (player)
                map->trackQueuedSprite(sprite, layer);
            return;
        }
        if (oldLayer)
            oldLayer->removeSprite(sprite);
        if (player)
            map->setTrackedSprite(sprite, layer, true);
        else
            map->getLayer(layer, true)->addSprite(sprite, true);
        // Set once the sprite has joined its new layer. Without a given position it goes back to
        // the world position it had before the move.
        if (position)
            sprite->setPosition(*position, 1);
        else
            sprite->setPosition(worldPosition, 0);
        if (player)
            map->armWarpZonesFor(sprite);
    }

    void MapManager::moveToMap(Map* map, int, Sprite* sprite, int layer, bool deferred,
                               const mivop::Vector2<float>* position)
    {
        if (!map)
            return;
        const bool player = isPlayerMove(sprite);
        if (!sprite)
            sprite = currentMap ? currentMap->getTrackedSprite() : nullptr;
        // Without a sprite nothing moves and the map does not become current, whereas changeMap
        // enters the map even then.
        if (!sprite)
            return;
        mapChanged = true;
        placeInMap(map, sprite, resolveLayer(sprite, layer, player), deferred, position, player);
    }

    void MapManager::changeMap(int id, Sprite* sprite, int layer, bool deferred, const mivop::Vector2<float>* position)
    {
        const bool player = isPlayerMove(sprite);
        if (!sprite)
            sprite = currentMap ? currentMap->getTrackedSprite() : nullptr;
        Map* target = getMap(id);
        if (!target)
        {
            // The id is not among the registered maps. The player can still cross to another scene
            // through the world map; other sprites stay where they are.
            if (player && worldMap)
                crossToScene(id, sprite, layer, position, player);
            return;
        }
        if (!sprite && !player)
            return;
        if (!sprite)
        {
            // The player has no sprite yet: the map still becomes current.
            enterCurrentMap(target);
            return;
        }
        mapChanged = true;
        placeInMap(target, sprite, resolveLayer(sprite, layer, player), deferred, position, player);
    }

    void MapManager::notifyTransition(int type, const std::string& left, const std::string& entered)
    {
        // Index 0 is the scene left, index 1 the scene entered, and an empty name means none. The
        // array dies with this call, so observers must copy a name they want to keep.
        std::string names[2] = {left, entered};
        Event transition(this, type, names);
        notify(&transition);
    }

    // Returns the target map, or null if it could not be found. The new scene is loaded and
    // entered while the old scene's map objects still exist, since enterCurrentMap notifies
    // through the map left and passes it to onEnter.
    Map* MapManager::crossToScene(int id, Sprite* sprite, int layer, const mivop::Vector2<float>* position,
                                  bool player)
    {
        const Map* entry = worldMap->getMap(id);
        const Scene* indexed = entry && entry->getZone() ? entry->getZone()->getScene() : nullptr;
        Scene* left = sceneOf(currentMap);
        // Copied, because the final event needs this name after the scene itself has been
        // destroyed.
        const std::string leftName = left ? left->getName() : std::string();
        const std::string enteredName = indexed ? indexed->getName() : std::string();
        // Must come before the sprite leaves its layer and before currentMap changes, as
        // resolveLayer reads both.
        const int trackedLayer = resolveLayer(sprite, layer, player);
        if (indexed)
            notifyTransition(MapTransitionStarted, leftName, enteredName);

        // The sprite leaves the scene before the scene's maps go: it waits outside any layer.
        mivop::Vector2<float> worldPosition;
        if (sprite)
        {
            worldPosition = sprite->getPosition(0);
            if (MapLayer* own = sprite->getLayer())
                own->removeSprite(sprite);
            sprite->setPosition(worldPosition, 0);
        }
        if (left)
        {
            // Jobs are stopped and maps released before the resource groups go. The scene itself
            // stays until unloadScene below.
            deinitAll();
            if (autoResourceLoading)
                left->unloadResourceGroups();
        }
        Map* target = nullptr;
        if (indexed)
        {
            loadScene(indexed->getFileName());
            // The world map's entry told which scene file to read; the map to enter is the one
            // registered by loading that file.
            target = getMap(id);
        }
        if (target && sprite)
        {
            enterCurrentMap(target);
            if (player)
                target->setTrackedSprite(sprite, trackedLayer, true);
            else
                target->getLayer(trackedLayer, true)->addSprite(sprite, true);
            if (position)
                sprite->setPosition(*position, 1);
            else
                sprite->setPosition(worldPosition, 0);
            if (player)
                target->armWarpZonesFor(sprite);
        }
        if (indexed)
        {
            if (left)
            {
                // Entering the target made the map left the previous one, and it is about to be
                // deleted with its scene.
                if (previousMap && sceneOf(previousMap) == left)
                    previousMap = nullptr;
                unloadScene(leftName);
            }
            parallaxZone = nullptr;
            if (autoResourceLoading && target && sceneOf(target))
                sceneOf(target)->loadResourceGroups();
            notifyTransition(MapTransitionFinished, leftName, enteredName);
        }
        return target;
    }

    // A negative direction means that no warp was triggered. A registered target is entered
    // directly; one that only the world map knows leads through crossToScene.
    void MapManager::warpThrough(int direction, Sprite* sprite, int layer)
    {
        if (direction < 0 || !currentMap)
            return;
        const Map::WarpZone* warpZone = currentMap->getWarpZone(direction);
        if (!warpZone || warpZone->getTargetMapId() < 0)
            return;
        const int targetId = warpZone->getTargetMapId();
        if (Map* target = getMap(targetId))
            moveToMap(target, direction, sprite, layer, false, nullptr);
        else if (worldMap && worldMap->getMap(targetId))
        {
            const bool player = isPlayerMove(sprite);
            Sprite* moved = sprite ? sprite : currentMap->getTrackedSprite();
            crossToScene(targetId, moved, layer, nullptr, player);
        }
        else
            return;

        // Contacts of the map left must not act in the new one.
        const Sprite* moved = sprite ? sprite : (currentMap ? currentMap->getTrackedSprite() : nullptr);
        // With a null sprite, currentMap is by now the map entered, and its tracked sprite is the
        // one just moved.
        if (const Entity* entity = dynamic_cast<const Entity*>(moved))
            if (mivop::PhysicObject* body = entity->getPhysicObject())
                body->clearContacts();
    }
}
