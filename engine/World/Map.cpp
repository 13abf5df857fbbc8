/*
 * Keeps a stack of layers ordered by descending id and forwards queries, updates and drawing to
 * them in that order, so the highest id is drawn first and lies at the back. prepare() puts clones
 * of the layers' bodies into the physics world, readies the items and sorts the layers; init()
 * then starts the layers, and only after that does update() do anything. deinit() and release()
 * undo this in turn. Two flags record the progress: itemsReady for prepare(), initialised for
 * init(). The map deletes the layers it still holds when it is cleared or destroyed.
 */
#include "World/Map.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/Background.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "World/MapLayer.h"
#include "World/MapManager.h"

namespace mivom
{
    namespace
    {
        // Read once when a map is built or cleared; a later change of the window size does not
        // reach the map through this function.
        mivop::Vector2<float> windowSize()
        {
            const SFMLManager* sfml = SFMLManager::getInstance();
            return mivop::Vector2<float>(static_cast<float>(sfml->getWidth()), static_cast<float>(sfml->getHeight()));
        }
    }

    Map::Map() : Map(0) {}

    Map::Map(int id)
        : id(id),
          size(windowSize()),
          trackedSprite(nullptr),
          trackedSpriteLayer(0),
          initialised(false),
          itemsReady(false),
          zone(nullptr)
    {
    }

    // The copy takes the placement, id, size and file path. Layers, neighbours and warp zones are
    // not copied, and both progress flags start false, so the copy has to go through prepare() or
    // init() itself.
    Map::Map(const Map& other)
        : sf::Drawable(other),
          sf::Transformable(other),
          EventObservable(other),
          tools::Scriptable(other),
          id(other.id),
          size(other.size),
          filePath(other.filePath),
          trackedSprite(nullptr),
          trackedSpriteLayer(0),
          initialised(false),
          itemsReady(false),
          zone(nullptr)
    {
    }

    Map::~Map()
    {
        // Nothing may keep a map that is gone.
        if (MapManager* manager = MapManager::getExistingInstance())
            manager->onMapDestroyed(this);
        for (MapLayer* layer : layers)
            delete layer;
    }

    Map* Map::clone() const
    {
        return new Map(*this);
    }

    // The id and file path stay. The tracked sprite is forgotten because it may have belonged to
    // one of the deleted layers.
    void Map::clear()
    {
        size = windowSize();
        for (MapLayer* layer : layers)
            delete layer;
        layers.clear();
        neighbours.clear();
        warpZones.clear();
        name.clear();
        trackedSprite = nullptr;
        trackedSpriteLayer = 0;
        setPosition(0.f, 0.f);
    }

    // Layers

    void Map::addLayer(MapLayer* layer)
    {
        if (!layer)
            return;
        // Walks past the layers with a greater id only. With 5, 3, 1 in the list, a new layer 3
        // stops at the old 3 and goes in before it, so among equal ids the newest is drawn first
        // and getLayer() finds it first.
        Layers::iterator place = layers.begin();
        while (place != layers.end() && (*place)->getId() > layer->getId())
            ++place;
        layers.insert(place, layer);
        layer->setMap(this);
    }

    MapLayer* Map::createLayer(int layerId)
    {
        MapLayer* layer = new MapLayer(layerId, this);
        addLayer(layer);
        // On a running map init() has already gone through the layers, so a late one must be
        // started here; before that, init() will reach it.
        if (initialised)
            layer->init();
        return layer;
    }

    MapLayer* Map::getLayer(int layerId, bool create)
    {
        for (MapLayer* layer : layers)
            if (layer->getId() == layerId)
                return layer;
        return create ? createLayer(layerId) : nullptr;
    }

    // The id is the current number of layers and the layer goes to the end, whatever the ids
    // already there. Three calls on an empty map give 0, 1, 2; the descending order, 2, 1, 0,
    // comes only with sortLayers(), which prepare() runs.
    MapLayer* Map::appendLayer()
    {
        MapLayer* layer = new MapLayer(static_cast<int>(layers.size()), this);
        layers.push_back(layer);
        return layer;
    }

    MapLayer* Map::appendSpriteLayer(Sprite* sprite)
    {
        MapLayer* layer = appendLayer();
        layer->addSprite(sprite, true);
        return layer;
    }

    // Unlinks the layer without deleting it: the caller has to keep or delete it, as the map's
    // destructor no longer reaches it.
    void Map::removeLayer(MapLayer* layer)
    {
        if (!layer)
            return;
        layers.remove(layer);
        layer->setMap(nullptr);
    }

    // The index is a place in the list, not a layer id: with layers 7, 4, 2, index 0 means layer
    // 7. An index past the end gives null, and a negative one gives the first layer's background.
    Background* Map::getLayerBackground(int index) const
    {
        Layers::const_iterator layer = layers.begin();
        for (int i = 0; i < index && layer != layers.end(); ++i)
            ++layer;
        return layer == layers.end() ? nullptr : (*layer)->getBackground();
    }

    void Map::setTrackedSprite(Sprite* sprite, int layerId, bool isLocalPosition)
    {
        trackedSprite = sprite;
        getLayer(layerId, true)->addSprite(sprite, isLocalPosition);
        trackedSpriteLayer = layerId;
    }

    // Unlike setTrackedSprite(), this does not add the sprite to the layer; it only makes sure
    // that the layer exists.
    void Map::trackQueuedSprite(Sprite* sprite, int layerId)
    {
        trackedSprite = sprite;
        getLayer(layerId, true);
        trackedSpriteLayer = layerId;
    }

    void Map::sortLayers()
    {
        // std::list::sort is stable: layers of one id keep their order.
        layers.sort([](const MapLayer* a, const MapLayer* b) { return a->getId() > b->getId(); });
    }

    // Queries

    Sprite* Map::findSprite(std::uint64_t graphicId) const
    {
        for (const MapLayer* layer : layers)
            if (Sprite* sprite = layer->findSprite(graphicId))
                return sprite;
        return nullptr;
    }

    Shape* Map::findShape(std::uint64_t graphicId) const
    {
        for (const MapLayer* layer : layers)
            if (Shape* shape = layer->findShape(graphicId))
                return shape;
        return nullptr;
    }

    Text* Map::findText(std::uint64_t graphicId) const
    {
        for (const MapLayer* layer : layers)
            if (Text* text = layer->findText(graphicId))
                return text;
        return nullptr;
    }

    mivop::PhysicObject* Map::findPhysicObject(int objectId, int groupId) const
    {
        for (const MapLayer* layer : layers)
            if (mivop::PhysicObject* object = layer->findPhysicObject(objectId, groupId))
                return object;
        return nullptr;
    }

    // The match is by object and group id, not by pointer, so a physics world clone that carries
    // the ids of a layer's body leads to that layer as well.
    MapLayer* Map::findLayerOfPhysicObject(const mivop::PhysicObject* object) const
    {
        if (!object)
            return nullptr;
        for (MapLayer* layer : layers)
            if (layer->findPhysicObject(object->getObjectId(), object->getGroupId()))
                return layer;
        return nullptr;
    }

    std::list<mivop::PhysicObject*> Map::getPhysicObjects(int groupId) const
    {
        std::list<mivop::PhysicObject*> found;
        for (const MapLayer* layer : layers)
            if (const mivop::PhysicGroup* group = layer->findPhysicGroup(groupId))
                for (const auto& entry : group->getObjects())
                    found.push_back(entry.second);
        return found;
    }

    Sprite* Map::pickSprite(const mivop::Vector2<float>& point) const
    {
        for (const MapLayer* layer : layers)
            if (Sprite* sprite = layer->pickSprite(point))
                return sprite;
        return nullptr;
    }

    // Hits stay grouped by layer, in list order.
    std::vector<Sprite*> Map::pickSprites(const mivop::Vector2<float>& point) const
    {
        std::vector<Sprite*> hits;
        for (const MapLayer* layer : layers)
        {
            const std::vector<Sprite*> found = layer->pickSprites(point);
            hits.insert(hits.end(), found.begin(), found.end());
        }
        return hits;
    }

    // Life cycle and frame

    void Map::init()
    {
        // A second call does nothing until deinit() has cleared the flag. The map may have been
        // prepared earlier, in which case prepare() returns at once and only the start of the
        // layers is left to do.
        if (initialised)
            return;
        prepare();
        for (MapLayer* layer : layers)
            layer->init();
        onInit();
        initialised = true;
    }

    void Map::prepare()
    {
        if (initialised || itemsReady)
            return;
        // The physics world works on clones in world coordinates; the layers keep their own
        // bodies in map coordinates.
        mivop::PhysicManager* physics = mivop::PhysicManager::getInstance();
        const mivop::Vector2<float> offset = toVector(getPosition());
        for (MapLayer* layer : layers)
            for (const auto& group : layer->getPhysicGroups())
                for (const auto& entry : group.second->getObjects())
                {
                    mivop::PhysicObject* original = entry.second;
                    mivop::PhysicObject* clone = original->clone();
                    clone->setOwner(original);
                    // The clone must answer to the same id as the layer's body: release() finds it
                    // that way, and so does an entity looking for the body that really moves.
                    clone->setObjectId(original->getObjectId());
                    // Turns map coordinates into world coordinates: on a map at (800, 0), a body
                    // at (10, 20) gets a clone at (810, 20).
                    clone->translate(offset);
                    physics->addObject(clone);
                }
        for (MapLayer* layer : layers)
            layer->prepareItems();
        sortLayers();
        for (auto& entry : warpZones)
            entry.second.setActive(true);
        itemsReady = true;
    }

    void Map::deinit()
    {
        // A map that was prepared but never initialised still has clones in the physics world, so
        // either flag is enough to go on.
        if (!initialised && !itemsReady)
            return;
        initialised = false;
        for (MapLayer* layer : layers)
            layer->deinit();
        release();
        if (MapManager* manager = MapManager::getExistingInstance())
            manager->onMapDeinitialised(this);
    }

    void Map::release()
    {
        // Undoes prepare() once; clearing the flag lets prepare() run again later. The layers must
        // still hold their bodies here, since the ids of the clones to remove are read from them.
        if (!itemsReady)
            return;
        itemsReady = false;
        for (MapLayer* layer : layers)
            layer->releaseItems();
        // The world finds its clone by the group and object ids of the layer's own body.
        mivop::PhysicManager* physics = mivop::PhysicManager::getInstance();
        for (MapLayer* layer : layers)
            for (const auto& group : layer->getPhysicGroups())
                for (const auto& entry : group.second->getObjects())
                    physics->removeObject(entry.second, true);
    }

    void Map::update()
    {
        if (!initialised)
            return;
        for (MapLayer* layer : layers)
            layer->update();
    }

    void Map::draw(sf::RenderTarget& target, sf::RenderStates states) const
    {
        // Drawing also drives the frame step, so drawing the map twice in one frame updates its
        // layers twice. The cast is needed because SFML declares draw() const.
        const_cast<Map*>(this)->update();
        states.transform *= getTransform();
        for (const MapLayer* layer : layers)
            target.draw(*layer, states);
    }

    // The content is shifted by (x, y) while the map itself is set to (x, y), so the two agree for
    // a map that starts at the origin: placeAt(800, 0) then moves both by 800.
    void Map::placeAt(float x, float y)
    {
        const mivop::Vector2<float> offset(x, y);
        for (MapLayer* layer : layers)
            layer->moveAll(offset);
        setPosition(x, y);
    }

    void Map::drawContent()
    {
        // Without a render texture nothing is drawn. The layers get the target alone, without the
        // map's transform that draw() applies.
        sf::RenderTexture* target = SFMLManager::getInstance()->getRenderTexture();
        if (!target)
            return;
        for (MapLayer* layer : layers)
            layer->drawContent(*target);
    }

    void Map::drawLayersBehind(int layerId, sf::RenderTarget& target, LayerDrawing drawing) const
    {
        for (const MapLayer* layer : layers)
        {
            // Stopping at the first id that is not greater relies on the descending order. With
            // layers 5, 3, 1 and layerId 3, only 5 is drawn; layer 3 itself belongs to neither
            // this pass nor the one in front.
            if (layer->getId() <= layerId)
                break;
            (layer->*drawing)(target);
        }
    }

    void Map::drawLayersInFront(int layerId, sf::RenderTarget& target, LayerDrawing drawing) const
    {
        for (const MapLayer* layer : layers)
            if (layer->getId() < layerId)
                (layer->*drawing)(target);
    }

    void Map::drawContentBehind(int layerId, sf::RenderTarget& target)
    {
        drawLayersBehind(layerId, target, &MapLayer::drawContent);
    }

    void Map::drawContentInFront(int layerId, sf::RenderTarget& target)
    {
        drawLayersInFront(layerId, target, &MapLayer::drawContent);
    }

    void Map::drawBackgroundsBehind(int layerId, sf::RenderTarget& target)
    {
        drawLayersBehind(layerId, target, &MapLayer::drawBackgroundPlain);
    }

    void Map::drawBackgroundsInFront(int layerId, sf::RenderTarget& target)
    {
        drawLayersInFront(layerId, target, &MapLayer::drawBackgroundPlain);
    }
}
