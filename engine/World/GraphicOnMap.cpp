// What a graphic asks of the map that owns it and of the map manager. It lives with the
// maps, so that the graphics know a map by name only.
#include "Graphics/Graphic.h"

#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/MapManager.h"

namespace mivom
{
    mivop::Vector2<float> Graphic::getParentOffset() const
    {
        if (!parent)
            return mivop::Vector2<float>();
        return toVector(parent->getPosition());
    }

    mivop::Vector2<float> Graphic::getParentSize() const
    {
        return parent ? parent->getSize() : mivop::Vector2<float>();
    }

    void Graphic::setDepth(int newDepth)
    {
        if (newDepth == depth)
            return;
        depth = newDepth;
        if (layer)
            layer->markDrawListUnsorted();
    }

    bool Graphic::areMapUpdatesDisabled()
    {
        return !MapManager::getInstance()->isUpdateEnabled();
    }
}
