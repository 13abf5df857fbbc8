// The camera's side that faces the world: which map it is on, keeping the view inside
// that map while letting it pass into neighbours of the same zone, and following map
// changes. It lives with the maps, so that the graphics know a map by name only.
#include "Graphics/Camera.h"

#include "Core/EngineEventType.h"
#include "Graphics/LightManager.h"
#include "World/Map.h"
#include "World/MapManager.h"
#include "World/Zone.h"

namespace mivom
{
    namespace
    {
        /// Whether the camera must stop at the map's edge in that direction: there is no
        /// neighbour there, or the neighbour lies in a zone of another name.
        bool isClosedTowards(const Map& current, int direction)
        {
            const Map* neighbour = current.getNeighbour(direction);
            if (!neighbour)
                return true;
            const Zone* here = current.getZone();
            const Zone* there = neighbour->getZone();
            return here && there && here->getName() != there->getName();
        }

        /// One axis of the clamp: the case it is in, found from the view's centre relative
        /// to the map (r), half the view's size (half), the map's size (extent) and the
        /// pending move (pending). towardsEnd is the right or down direction bit.
        struct AxisCase
        {
            bool present = false;
            bool hit = false;
            bool towardsEnd = false;
            float value = 0.f;
        };

        AxisCase findAxisCase(float r, float half, float extent, float pending)
        {
            AxisCase axis;
            axis.present = true;
            if (r + half >= extent)
            {
                axis.hit = r - half + pending <= 0.f;
                axis.towardsEnd = !axis.hit;
                axis.value = -(r - half);
            }
            else if (r - half <= 0.f)
            {
                axis.hit = r + half + pending >= extent;
                axis.towardsEnd = axis.hit;
                axis.value = -(r + half - extent);
            }
            else
            {
                const float moved = r + pending;
                if (moved + half > extent)
                {
                    axis.hit = true;
                    axis.towardsEnd = true;
                    axis.value = pending - (moved + half - extent);
                }
                else if (moved - half < 0.f)
                {
                    axis.hit = true;
                    axis.value = pending - (moved - half);
                }
                else
                    axis.present = false;
            }
            return axis;
        }

        /// Applies one axis case to the pending component; pendingSet is raised when it corrects it.
        void clampAxis(const AxisCase& axis, const Map& current, int startBit, int endBit, float centre, float origin,
                       float half, float extent, float& pending, bool& pendingSet)
        {
            if (!axis.present || !isClosedTowards(current, axis.towardsEnd ? endBit : startBit))
                return;
            if (axis.hit)
            {
                pending = axis.value;
                return;
            }
            const float allowed = axis.towardsEnd ? origin + extent - half : origin + half;
            const float correction = allowed - centre;
            const bool further = axis.towardsEnd ? pending > 0.f : pending < 0.f;
            pending = further ? correction : pending + correction;
            pendingSet = true;
        }
    }

    void Camera::trackCurrentMap()
    {
        map = MapManager::getInstance()->getCurrentMap();
    }

    void Camera::clampToMap()
    {
        if (!map)
            return;
        const Map* current = MapManager::getInstance()->getCurrentMap();
        if (!current)
            return;

        const sf::Vector2f centre = getCenter();
        const float hw = getSize().x / 2.f;
        const float hh = getSize().y / 2.f;
        const sf::Vector2f origin = current->getPosition();
        const mivop::Vector2<float> extent = current->getSize();
        float px = pendingMove.getX();
        float py = pendingMove.getY();

        const AxisCase vertical = findAxisCase(centre.y - origin.y, hh, extent.getY(), py);
        const AxisCase horizontal = findAxisCase(centre.x - origin.x, hw, extent.getX(), px);
        clampAxis(horizontal, *current, MapDirectionLeft, MapDirectionRight, centre.x, origin.x, hw, extent.getX(), px,
                  pendingMoveSet);
        clampAxis(vertical, *current, MapDirectionUp, MapDirectionDown, centre.y, origin.y, hh, extent.getY(), py, pendingMoveSet);
        pendingMove.set(px, py);
    }

    void Camera::onMapChanged(Map* next)
    {
        previousMapId = map ? map->getId() : -1;
        setMap(next);
        mivop::Vector2<float> position;
        if (LightManager::getInstance()->isEnabled() && getTargetPosition(position))
            LightManager::getInstance()->setLightMapPosition(position - mivop::Vector2<float>(512.f, 512.f));
        if (next)
            next->addObserver(MapChanged, this);
        setRotation(0.f);
    }

    void Camera::setMap(Map* newMap)
    {
        map = newMap;
        if (!target && newMap)
        {
            const sf::Vector2f corner = newMap->getPosition();
            setCenter(corner + getSize() / 2.f);
        }
    }

    void Camera::refresh()
    {
        if (previousMapId >= 0)
        {
            if (Map* previous = MapManager::getInstance()->getMap(previousMapId))
                previous->removeObserver(MapChanged, this);
            previousMapId = -1;
        }
        if (followEnabled)
            followTarget();
        if (clampToMapEnabled)
            clampToMap();
    }
}
