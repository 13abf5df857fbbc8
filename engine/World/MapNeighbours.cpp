/*
 * Keeps a map's links to the maps around it and its warp zones, both keyed by direction.
 * Neighbours are held as map ids and looked up in the map manager when asked for. A check arms a
 * warp zone while the point is not past its limit, then reports the zone's direction once when the
 * point is found past it. Setting, adding or rebuilding a zone leaves it disarmed, so a check or
 * an arming call must first see the point on the near side.
 */
#include "World/MapManager.h"
#include "Geometry/Point.h"
#include "Geometry/Segment.h"
#include "Graphics/Sprite.h"
#include "World/Map.h"

namespace mivom
{
    // Neighbours

    Map* Map::getNeighbour(int direction) const
    {
        const auto found = neighbours.find(direction);
        if (found == neighbours.end())
            return nullptr;
        return MapManager::getInstance()->getMap(found->second);
    }

    // An entry is kept whatever the manager returns for its id, with no null test here, so callers
    // have to check the values.
    std::map<int, Map*> Map::getNeighbours() const
    {
        std::map<int, Map*> found;
        const MapManager* manager = MapManager::getInstance();
        for (const auto& entry : neighbours)
            found[entry.first] = manager->getMap(entry.second);
        return found;
    }

    // Keeps the directions that share at least one bit with the mask: with mask 5, keys 1 and 4
    // pass and key 2 does not. Ids that give no map are left out, so the values are non-null.
    std::map<int, Map*> Map::getNeighbours(int mask) const
    {
        std::map<int, Map*> found;
        const MapManager* manager = MapManager::getInstance();
        for (const auto& entry : neighbours)
            if ((entry.first & mask) != 0)
                if (Map* map = manager->getMap(entry.second))
                    found[entry.first] = map;
        return found;
    }

    // A null map changes nothing: a link already set for the direction stays.
    void Map::setNeighbour(int direction, const Map* map)
    {
        if (map)
            neighbours[direction] = map->getId();
    }

    int Map::getDirectionTo(const Map* map) const
    {
        if (!map)
            return -1;
        // Walks from the highest key down, so when keys 1 and 4 both hold the map's id the answer
        // is 4.
        for (auto entry = neighbours.rbegin(); entry != neighbours.rend(); ++entry)
            if (entry->second == map->getId())
                return entry->first;
        return -1;
    }

    // Warp zones

    Map::WarpZone* Map::getWarpZone(int direction)
    {
        const auto found = warpZones.find(direction);
        return found == warpZones.end() ? nullptr : &found->second;
    }

    void Map::setWarpZone(const WarpZone& warpZone)
    {
        // Without a limit the call is dropped, and a zone already stored for that direction stays
        // as it was.
        if (!warpZone.getLimit())
            return;
        WarpZone& stored = warpZones[warpZone.getDirection()];
        stored = warpZone;
        stored.setActive(false);
    }

    void Map::addWarpZone(mivop::Segment<float>* limit, int direction, bool invNormal, int targetMapId)
    {
        WarpZone& stored = warpZones[direction];
        stored.setLimit(limit);
        stored.setDirection(direction);
        stored.setInvNormal(invNormal);
        stored.setTargetMapId(targetMapId);
        stored.setActive(false);
    }

    void Map::removeWarpZone(int direction)
    {
        warpZones.erase(direction);
    }

    void Map::clearWarpTarget(int direction)
    {
        if (WarpZone* warpZone = getWarpZone(direction))
            warpZone->setTargetMapId(-1);
    }

    void Map::swapWarpZones(int a, int b)
    {
        const auto first = warpZones.find(a);
        if (first == warpZones.end())
            return;
        // Must be a copy, taken before the assignment below overwrites the entry it comes from.
        const WarpZone formerA = first->second;
        const auto second = warpZones.find(b);
        if (second != warpZones.end())
            first->second = second->second;
        warpZones[b] = formerA;
    }

    // A zone already present keeps its target id and only gets new geometry; a new one takes the
    // neighbour's id, or -1 without a neighbour. On a 640 by 480 map whose right neighbour is 7, a
    // new right zone runs from (640, 0) to (640, 480) and leads to 7.
    void Map::addEdgeWarpZones()
    {
        const float w = size.getX();
        const float h = size.getY();
        struct Edge
        {
            int direction;
            mivop::Point<float> first, second;
            bool invNormal;
        };
        // Opposite edges run the same way, left and right both from y 0 to h, so each pair needs
        // differing invNormal values.
        const Edge edges[] = {
            {MapDirectionRight, mivop::Point<float>(w, 0.f), mivop::Point<float>(w, h), false},
            {MapDirectionDown, mivop::Point<float>(0.f, h), mivop::Point<float>(w, h), true},
            {MapDirectionLeft, mivop::Point<float>(0.f, 0.f), mivop::Point<float>(0.f, h), true},
            {MapDirectionUp, mivop::Point<float>(0.f, 0.f), mivop::Point<float>(w, 0.f), false},
        };
        for (const Edge& edge : edges)
        {
            mivop::Segment<float>* limit = new mivop::Segment<float>(edge.first, edge.second);
            WarpZone* existing = getWarpZone(edge.direction);
            if (existing)
            {
                existing->setLimit(limit);
                existing->setDirection(edge.direction);
                existing->setInvNormal(edge.invNormal);
                existing->setActive(false);
                continue;
            }
            // A neighbour declared without a limit keeps leading where it was declared to.
            const auto neighbour = neighbours.find(edge.direction);
            const int target = neighbour == neighbours.end() ? -1 : neighbour->second;
            addWarpZone(limit, edge.direction, edge.invNormal, target);
        }
    }

    int Map::checkWarpZones()
    {
        if (!trackedSprite)
            return -1;
        return checkWarpZonesAt(toVector(trackedSprite->sf::Transformable::getPosition()));
    }

    // The armed state belongs to the zone, not to the sprite, so this shares it with the tracked
    // sprite's check.
    int Map::checkWarpZonesFor(const Sprite* sprite)
    {
        if (!sprite)
            return -1;
        return checkWarpZonesAt(toVector(sprite->sf::Transformable::getPosition()));
    }

    // Arms without reporting; zones the sprite is already past keep their state.
    void Map::armWarpZonesFor(const Sprite* sprite)
    {
        if (!sprite)
            return;
        const mivop::Vector2<float> point = toVector(sprite->sf::Transformable::getPosition());
        for (auto& entry : warpZones)
            if (entry.second.getLimit() && !entry.second.isPastLimit(point))
                entry.second.setActive(true);
    }

    // For one zone, a point seen before the limit, then past it twice, gives -1, the direction,
    // then -1. A point that starts past a disarmed zone gives -1 until it has come back.
    int Map::checkWarpZonesAt(const mivop::Vector2<float>& point)
    {
        for (auto& entry : warpZones)
        {
            WarpZone& warpZone = entry.second;
            if (!warpZone.getLimit())
                continue;
            if (!warpZone.isPastLimit(point))
                warpZone.setActive(true);
            else if (warpZone.isActive())
            {
                warpZone.setActive(false);
                // Later zones are not looked at in this call; at a corner, a second armed zone is
                // reported by the next call if the point is still past it.
                return warpZone.getDirection();
            }
        }
        return -1;
    }
}
