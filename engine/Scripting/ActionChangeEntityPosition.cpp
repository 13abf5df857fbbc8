/*
 * Moves an entity to a position, and into another map and layer when a map is set. start does the
 * map change and works out a world position; update then applies that position and finishes, so
 * start has to run first for the LOCAL offset to count. The map is kept as an id with a separate
 * flag, so 0 needs no special meaning as an id. Layer -1 stands for "not chosen": the two map
 * setters fill it in but leave another value alone.
 */
#include "Scripting/ActionChangeEntityPosition.h"

#include "World/MapLayer.h"
#include "World/MapManager.h"
#include "Scripting/ActionBlock.h"
#include "World/Entity.h"
#include "World/Map.h"

namespace mivom
{
    ActionChangeEntityPosition::ActionChangeEntityPosition() : ActionChangeEntityPosition(std::string()) {}

    ActionChangeEntityPosition::ActionChangeEntityPosition(Entity* entity)
        : ActionChangeEntityPosition(entity, mivop::Vector2<float>(), LocalBasis)
    {
    }

    ActionChangeEntityPosition::ActionChangeEntityPosition(Entity* entity, const mivop::Vector2<float>& position,
                                                           int basis)
        : ActionChangeEntityPosition(entity, position, basis, nullptr, -1)
    {
    }

    ActionChangeEntityPosition::ActionChangeEntityPosition(Entity* entity, const mivop::Vector2<float>& position,
                                                           int basis, Map* map, int layerId)
        : ActionChangeEntityPosition(std::string(), position, basis, map, layerId)
    {
        setEntity(entity);
    }

    ActionChangeEntityPosition::ActionChangeEntityPosition(const std::string& entityName)
        : ActionChangeEntityPosition(entityName, mivop::Vector2<float>(), LocalBasis)
    {
    }

    ActionChangeEntityPosition::ActionChangeEntityPosition(const std::string& entityName,
                                                           const mivop::Vector2<float>& position, int basis)
        : ActionChangeEntityPosition(entityName, position, basis, nullptr, -1)
    {
    }

    ActionChangeEntityPosition::ActionChangeEntityPosition(const std::string& entityName,
                                                           const mivop::Vector2<float>& position, int basis,
                                                           Map* map, int layerId)
        : EntityAction(entityName),
          destinationPosition(position),
          destinationBasis(basis),
          hasDestinationMap(false),
          destinationMapId(0),
          destinationLayer(-1),
          worldPosition(position)
    {
        typeName = "ActionChangeEntityPosition";
        // Runs after the layer was set to -1, so the layerId given here is taken over as it is,
        // with or without a map.
        setDestinationMap(map, layerId);
    }

    ActionChangeEntityPosition* ActionChangeEntityPosition::clone() const
    {
        return new ActionChangeEntityPosition(*this);
    }

    void ActionChangeEntityPosition::start()
    {
        EntityAction::start();
        // This is already the result for WORLD, and for LOCAL when no map is found.
        worldPosition = destinationPosition;
        Entity* entity = getEntity();
        if (!entity)
            return;

        Map* map = hasDestinationMap ? MapManager::getInstance()->getMap(destinationMapId) : nullptr;
        if (map)
            joinMap(*entity, *map, destinationLayer);
        else
            map = entity->getParent();
        // A LOCAL (10, 5) in a map at (100, 20) becomes (110, 25). It is worked out once, so a map
        // that moves after start does not shift the target.
        if (destinationBasis == LocalBasis && map)
            worldPosition = destinationPosition + positionOf(*map);
    }

    void ActionChangeEntityPosition::update(float)
    {
        if (Entity* entity = getEntity())
            entity->setPosition(worldPosition, 0);
        setFinished(true);
    }

    void ActionChangeEntityPosition::writeBody(std::ostream& stream)
    {
        stream << "ActionChangeEntityPosition\n{\n";
        writeEntityKey(stream);
        writeVectorKey(stream, "destinationPosition", destinationPosition);
        writeWordKey(stream, "destinationBasis", basisWord(destinationBasis));
        // The map before the layer: reading the map sets a layer of -1 to 0.
        if (hasDestinationMap)
            writeIntKey(stream, "destinationMap", destinationMapId);
        // Written even when it is -1, since reading destinationMap alone would turn that into 0.
        writeIntKey(stream, "destinationLayer", destinationLayer);
        stream << "}\n";
    }

    void ActionChangeEntityPosition::readBody(std::istream& stream)
    {
        readActionWords(stream, [&](const std::string& key) {
            if (readEntityKey(key, stream))
                return;
            if (key == "destinationPosition")
                stream >> destinationPosition;
            else if (key == "destinationBasis")
                readBasisWord(stream, destinationBasis);
            else if (key == "destinationMap")
            {
                // Starts from the id already kept, so a value that is no number changes no id,
                // though the map still counts as set.
                int mapId = destinationMapId;
                readIntWord(stream, mapId);
                setDestinationMapId(mapId);
            }
            else if (key == "destinationLayer")
                readIntWord(stream, destinationLayer);
        });
        worldPosition = destinationPosition;
    }

    void ActionChangeEntityPosition::setDestinationMap(Map* map, int layerId)
    {
        // Null drops the flag but leaves the old id in place; getDestinationMapId therefore means
        // something only while the flag is set.
        hasDestinationMap = map != nullptr;
        if (map)
            destinationMapId = map->getId();
        // A kept layer of 3 stays 3 when 5 is passed, while a kept -1 becomes 5. This happens for
        // a null map too.
        if (destinationLayer == -1)
            destinationLayer = layerId;
    }

    void ActionChangeEntityPosition::setDestinationMapId(int mapId)
    {
        hasDestinationMap = true;
        destinationMapId = mapId;
        if (destinationLayer == -1)
            destinationLayer = 0;
    }

    void ActionChangeEntityPosition::setDestinationPosition(const mivop::Vector2<float>& position, int basis)
    {
        destinationPosition = position;
        destinationBasis = basis;
        // Gives getWorldPosition a value before a run; for LOCAL, start adds the map's offset
        // later.
        worldPosition = position;
    }

    void ActionChangeEntityPosition::joinMap(Entity& entity, Map& map, int layerId)
    {
        if (MapLayer* current = entity.getLayer())
        {
            // Taken from the layer being left, so with -1 an entity from layer 2 goes to layer 2
            // of the new map.
            if (layerId == -1)
                layerId = current->getId();
            // Leaving comes before joining, so the entity is not listed in two layers at once.
            current->removeSprite(&entity);
        }
        // The destination layer is made when the map has none of that id yet.
        if (MapLayer* layer = map.getLayer(layerId, true))
            layer->addSprite(&entity, true);
        else
            entity.setParent(&map);
    }

    mivop::Vector2<float> ActionChangeEntityPosition::positionOf(const Map& map)
    {
        return mivop::Vector2<float>(map.getPosition().x, map.getPosition().y);
    }
}
