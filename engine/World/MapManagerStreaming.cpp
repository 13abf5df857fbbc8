/*
 * Runs the map side of a frame and keeps the maps around the current one loaded. Each update first
 * collects finished jobs, then scrolls the parallax, draws the current map with its linked
 * neighbours, checks warp zones, streams if the map has changed, and at the end carries out a
 * requested map change. Streaming sets maps up or releases them through postJob, or directly on
 * the calling thread when no job can be posted. A map listed in jobsInFlight belongs to the
 * worker, so drawing and warping leave it alone until onMapJobDone or takeBack removes the entry.
 */
#include "World/MapManager.h"

#include <algorithm>
#include <functional>
#include <set>

#include <SFML/Graphics/RenderTexture.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/Camera.h"
#include "Graphics/Sprite.h"
#include "World/Entity.h"
#include "World/Map.h"
#include "World/MapBackgroundQueue.h"
#include "World/MapLayer.h"
#include "World/Zone.h"

namespace mivom
{
    namespace
    {
        /// Whether the drawn list takes the link of that direction.
        bool isDrawnLink(int direction, int streamingFlags)
        {
            if ((streamingFlags & MapStreamingHorizontal) && (direction == MapDirectionRight || direction == MapDirectionLeft))
                return true;
            if ((streamingFlags & MapStreamingVertical) && (direction == MapDirectionUp || direction == MapDirectionDown))
                return true;
            // One of the four low bits is enough, so with the diagonal flag a straight link such
            // as 1 passes as well as a corner such as 3.
            return (streamingFlags & MapStreamingDiagonal) && (direction & 15) != 0;
        }

        void appendOnce(std::vector<Map*>& maps, Map* map)
        {
            if (std::find(maps.begin(), maps.end(), map) == maps.end())
                maps.push_back(map);
        }
    }

    // Breaks a direction mask into single directions. While streaming is on, a bit whose next
    // lower bit is also set adds their corner: 3 gives 1, 2, 3 and 6 gives 2, 4, 6. With streaming
    // off, 3 gives 1, 2.
    std::vector<int> MapManager::splitDirections(int directions) const
    {
        std::vector<int> split;
        for (int bit = 1; bit <= 8; bit <<= 1)
        {
            if (!(directions & bit))
                continue;
            split.push_back(bit);
            const int before = bit >> 1;
            if (streamingFlags != 0 && (directions & before))
                split.push_back(before | bit);
        }
        return split;
    }

    std::vector<int> MapManager::streamedDirections() const
    {
        std::vector<int> directions;
        if (streamingFlags & MapStreamingHorizontal)
            directions.insert(directions.end(), {MapDirectionRight, MapDirectionLeft});
        if (streamingFlags & MapStreamingVertical)
            directions.insert(directions.end(), {MapDirectionUp, MapDirectionDown});
        // Corners are two direction bits together: 3 is 1 and 2, 6 is 2 and 4, 12 is 4 and 8, 9 is
        // 8 and 1.
        if (streamingFlags & MapStreamingDiagonal)
            directions.insert(directions.end(), {3, 6, 12, 9});
        return directions;
    }

    // The frame

    void MapManager::update()
    {
        // Served before drawing, so that maps whose jobs are back can take part in this frame.
        // Jobs still out keep the queue served even when background jobs have been switched off
        // meanwhile.
        MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance();
        if (queue && (backgroundJobs != 0 || !jobsInFlight.empty()))
            queue->update();

        const bool changed = currentMap != lastUpdatedMap;
        if (currentMap)
        {
            updateParallax();
            if (changed || drawnMaps.empty())
            {
                lastUpdatedMap = currentMap;
                rebuildDrawnMaps();
            }
            updateAndDrawMaps();
            // A warp raises mapChanged, so the stream() call below can already load around the new
            // map in this frame. The drawn list follows at the next update, when currentMap
            // differs from lastUpdatedMap.
            if (!isInFlight(currentMap))
                warpThrough(currentMap->checkWarpZones(), nullptr, -1);
            if (updateEnabled)
                stream(false);
            mapChanged = false;
        }
        else if (changed)
        {
            lastUpdatedMap = nullptr;
            drawnMaps.clear();
        }

        if (pendingChange.mapId != -1)
        {
            // Copied and reset before the change, so that a request made while changeMap runs is
            // kept for the next update. An id of -1 means that nothing is requested.
            const PendingChange change = pendingChange;
            pendingChange = PendingChange();
            changeMap(change.mapId, nullptr, -1, false, change.hasPosition ? &change.position : nullptr);
        }
    }

    void MapManager::updateParallax()
    {
        if (!parallaxZone)
            parallaxZone = currentMap->getZone();
        if (!parallaxTarget || !parallaxZone)
            return;
        // The current map lies in another zone now: the old zone is reset and the new one taken
        // over, without scrolling in this frame.
        if (parallaxZone != currentMap->getZone())
        {
            parallaxZone->resetAllParallax();
            parallaxZone = currentMap->getZone();
            return;
        }
        const Entity* entity = dynamic_cast<const Entity*>(parallaxTarget);
        const mivop::Vector2<float> position = entity ? entity->getCurrentPosition(0) : parallaxTarget->getPosition(0);
        // The zone scrolls by the movement since the last reference: going from x 100 to 104
        // scrolls by 4, and 104 becomes the new reference.
        const mivop::Vector2<float> delta = position - parallaxReference;
        if (delta.isNull())
            return;
        parallaxZone->scrollParallax(delta);
        parallaxReference = position;
    }

    void MapManager::rebuildDrawnMaps()
    {
        drawnMaps.clear();
        if (streamingFlags != 0)
        {
            // The ring of neighbours, then, for a radius above 1, the maps streaming keeps
            // further out, ring by ring.
            std::vector<Map*> ring(1, currentMap);
            // Even a radius of 0 takes in the direct neighbours.
            const int steps = std::max(streamingRadius, 1);
            for (int step = 0; step < steps; ++step)
            {
                std::vector<Map*> next;
                for (const Map* map : ring)
                    for (const auto& neighbour : map->getNeighbours())
                        if (neighbour.second && neighbour.second != currentMap && isDrawnLink(neighbour.first, streamingFlags))
                        {
                            const std::size_t before = drawnMaps.size();
                            appendOnce(drawnMaps, neighbour.second);
                            // A map goes on to the next ring when it is found for the first time,
                            // so loops of links are not walked again. In a row A, B, C with A
                            // current and radius 2, the rings give B, then C, and the list ends as
                            // B, C, A.
                            if (drawnMaps.size() != before)
                                next.push_back(neighbour.second);
                        }
                ring.swap(next);
            }
        }
        // Comes last, so that among layers of the same id the current map is drawn over its
        // neighbours.
        drawnMaps.push_back(currentMap);
    }

    void MapManager::updateAndDrawMaps()
    {
        // Maps with the worker are left alone until their job is back.
        std::map<int, std::vector<MapLayer*>, std::greater<int>> layersById;
        // Layers are grouped by id across the maps, highest id first: 2, 1, 0 are drawn in that
        // order and 0 ends up on top.
        for (Map* map : drawnMaps)
        {
            if (!map->isInitialised() || isInFlight(map))
                continue;
            if (updateEnabled)
                map->update();
            for (MapLayer* layer : map->getLayers())
                layersById[layer->getId()].push_back(layer);
        }

        SFMLManager* sfml = SFMLManager::getInstance();
        sf::RenderTexture* target = sfml->getRenderTexture();
        if (!target)
            return;
        const Camera* camera = sfml->getCurrentCamera();
        if (camera)
            target->setView(*camera);
        // Within an id, the backgrounds come before the layers, so the background of one map
        // cannot cover what another map shows on that id.
        for (auto& group : layersById)
        {
            for (MapLayer* layer : group.second)
                layer->drawBackground(*target, true, camera);
            for (MapLayer* layer : group.second)
                layer->render(*target, true, camera);
        }
    }

    // Streaming

    void MapManager::stream(bool paused)
    {
        // Runs once per map change. In a row of maps 1, 2, 3, 4 with horizontal streaming and
        // radius 1, going from 2 to 3 makes 2, 3 and 4 wanted; 4 is loaded, 1 is released, and 2
        // and 3 stay as they are.
        if (paused || !mapChanged || !currentMap || !streamingOffset.isNull())
            return;
        const std::vector<int> directions = streamedDirections();
        const std::string tag = currentMap->getName();

        // What to load, by id, with the direction that reached it; what to release.
        std::map<int, std::pair<Map*, int>> toLoad;
        std::set<Map*> wanted;
        std::set<Map*> toRelease;
        // A direction of -1 marks a map that was not reached through a link.
        if (!currentMap->isInitialised() && !isStreamed(currentMap))
            toLoad[currentMap->getId()] = std::make_pair(currentMap, -1);
        wanted.insert(currentMap);

        // The map left is itself a candidate: with links that streaming does not follow, no
        // walk from it would reach it again.
        std::vector<Map*> frontier(1, currentMap);
        std::vector<Map*> previousFrontier;
        if (previousMap && previousMap != currentMap)
        {
            previousFrontier.push_back(previousMap);
            toRelease.insert(previousMap);
        }
        for (int step = 0; step < streamingRadius; ++step)
        {
            std::vector<Map*> next;
            for (const Map* map : frontier)
                for (int direction : directions)
                    if (Map* neighbour = map->getNeighbour(direction))
                    {
                        next.push_back(neighbour);
                        wanted.insert(neighbour);
                        if (!isStreamed(neighbour))
                            toLoad[neighbour->getId()] = std::make_pair(neighbour, direction);
                    }
            std::vector<Map*> previousNext;
            for (const Map* map : previousFrontier)
                for (int direction : directions)
                    if (Map* neighbour = map->getNeighbour(direction))
                        if (neighbour != currentMap)
                        {
                            previousNext.push_back(neighbour);
                            toRelease.insert(neighbour);
                        }
            frontier.swap(next);
            previousFrontier.swap(previousNext);
        }

        for (Map* map : toRelease)
        {
            // The surroundings of the old and the new map overlap, so a map that is still wanted
            // must not be released.
            if (wanted.count(map) || toLoad.count(map->getId()))
                continue;
            if (!isStreamed(map) && !map->isInitialised() && !map->isPrepared() && !isInFlight(map))
                continue;
            // The record goes at once, even if the release is queued, so that a later walk can
            // load the map again.
            streamedMaps.erase(map->getId());
            if (hasBackgroundJob(MapJobDeinit) && postJob(map, MapJobDeinit))
                continue;
            map->deinit();
        }

        std::vector<std::pair<Map*, int>> loads;
        // The loads start out in order of id, which is also their final order when there is no
        // focus.
        for (const auto& entry : toLoad)
            if (!isStreamed(entry.second.first))
                loads.push_back(entry.second);
        if (streamingFocus)
        {
            const mivop::Vector2<float> focus = streamingFocus->getPosition(0);
            const auto distance = [&focus](const Map* map) {
                // Distance is measured to the middle: a map at (0, 0) of size 800 by 600 counts
                // from (400, 300). Squared lengths sort the same way as lengths, and the stable
                // sort keeps the id order for equal distances.
                const mivop::Vector2<float> centre = toVector(map->getPosition()) + map->getSize() * 0.5f;
                return (centre - focus).getSquaredLength();
            };
            std::stable_sort(loads.begin(), loads.end(), [&distance](const std::pair<Map*, int>& a, const std::pair<Map*, int>& b) {
                return distance(a.first) < distance(b.first);
            });
        }
        for (const auto& load : loads)
        {
            Map* map = load.first;
            // Recorded when queued too: a queued map is not queued again, and its release is
            // what takes it out.
            recordStreamed(map, load.second, tag, __FILE__, __LINE__);
            if (hasBackgroundJob(MapJobInit) && postJob(map, MapJobInit))
                continue;
            map->init();
        }
    }

    // Map jobs

    bool MapManager::postJob(Map* map, int flags)
    {
        // Returns true once the worker has the job; false leaves the work to the caller. An
        // earlier job is taken back first, so a map has at most one job out, and the state is
        // tested after that because taking a job back can change it.
        takeBack(map);
        if (flags == MapJobInit && map->isInitialised())
            return false;
        if (flags == MapJobDeinit && !map->isInitialised() && !map->isPrepared())
            return false;
        // A map keeps its key from job to job. A new entry starts at 0 and draws the next number.
        int& key = jobKeys[map];
        if (key <= 0)
            key = nextJobKey++;
        MapBackgroundQueue* queue = MapBackgroundQueue::getInstance();
        if (queue->enqueue(MapLoadRequest(flags, key, map->getId(), "", map, this)) <= 0)
            return false;
        jobsInFlight[map] = key;
        return true;
    }

    // Gives the map back to the calling thread, which must happen before it is set up or released
    // directly. Without a job out, nothing happens.
    void MapManager::takeBack(Map* map)
    {
        const auto found = jobsInFlight.find(map);
        if (found == jobsInFlight.end())
            return;
        // Copied before the erase, which makes found invalid. With the entry gone, onMapJobDone no
        // longer finds a job under this key.
        const int key = found->second;
        jobsInFlight.erase(found);
        if (MapBackgroundQueue* queue = MapBackgroundQueue::getExistingInstance())
            queue->withdraw(key);
        // A deinit whose worker half ran: its main-thread half now.
        if (map->isInitialised() && !map->isPrepared())
            map->deinit();
    }

    // Lets the map be updated and drawn again. The table is ordered by map, so the key has to be
    // searched for; a key that is not there, such as that of a job taken back, is ignored.
    void MapManager::onMapJobDone(const MapLoadResult& result)
    {
        for (auto entry = jobsInFlight.begin(); entry != jobsInFlight.end(); ++entry)
            if (entry->second == result.key)
            {
                jobsInFlight.erase(entry);
                return;
            }
    }
}
