#ifndef MIVOM_ACTIONCHANGEENTITYPOSITION_H
#define MIVOM_ACTIONCHANGEENTITYPOSITION_H

#include <istream>
#include <ostream>
#include <string>

#include "Geometry/Vector2.h"
#include "Scripting/EntityAction.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Entity;
    class Map;

    /// Puts an entity at a place, possibly in another map: its first update places the
    /// entity (in world coordinates worked out at start) and finishes, with or without an
    /// entity.
    ///
    /// The destination map is kept by its id and looked up in the map manager when the
    /// action starts, so a map loaded after the cutscene is found, and one unloaded since is
    /// not used (the entity then stays in its map). With a destination map the entity joins
    /// it (see joinMap); the layer id -1 means the id of the entity's current layer.
    ///
    /// With the LOCAL basis (the default) the position is relative to the destination map,
    /// or, without one, to the map the entity is in; with WORLD it is a world position.
    ///
    /// Block: "ActionChangeEntityPosition", "{", "entityName" and a word,
    /// "destinationPosition" and a vector block, "destinationBasis" and "LOCAL" or "WORLD",
    /// "destinationMap" and a map id (the layer becomes 0 unless one is given),
    /// "destinationLayer" and a layer id, "}".
    class ActionChangeEntityPosition : public EntityAction, public tools::Scriptable
    {
    public:
        /// (0, 0) LOCAL, no destination map, layer -1.
        ActionChangeEntityPosition();
        explicit ActionChangeEntityPosition(Entity* entity);
        ActionChangeEntityPosition(Entity* entity, const mivop::Vector2<float>& position, int basis);
        ActionChangeEntityPosition(Entity* entity, const mivop::Vector2<float>& position, int basis, Map* map,
                                   int layerId);
        explicit ActionChangeEntityPosition(const std::string& entityName);
        ActionChangeEntityPosition(const std::string& entityName, const mivop::Vector2<float>& position, int basis);
        ActionChangeEntityPosition(const std::string& entityName, const mivop::Vector2<float>& position, int basis,
                                   Map* map, int layerId);

        ActionChangeEntityPosition* clone() const override;

        void start() override;
        void update(float dt) override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        /// Keeps the map's id (none for null); the layer id only while the one kept is -1.
        void setDestinationMap(Map* map, int layerId);

        /// The destination map by id; the layer becomes 0 while it is -1.
        void setDestinationMapId(int mapId);
        void clearDestinationMap() { hasDestinationMap = false; }

        void setDestinationPosition(const mivop::Vector2<float>& position, int basis);

        const mivop::Vector2<float>& getDestinationPosition() const { return destinationPosition; }
        int getDestinationBasis() const { return destinationBasis; }
        bool getHasDestinationMap() const { return hasDestinationMap; }
        int getDestinationMapId() const { return destinationMapId; }
        int getDestinationLayer() const { return destinationLayer; }

        /// The world position that the update of this run places the entity at.
        const mivop::Vector2<float>& getWorldPosition() const { return worldPosition; }

    private:
        /// The entity moves into the map: it leaves its current layer and joins the map's
        /// layer of id layerId (-1: the id of the layer it leaves), which is made when the map
        /// has none of that id; where no layer can be had, the map only becomes its parent.
        void joinMap(Entity& entity, Map& map, int layerId);

        /// The map's world position.
        static mivop::Vector2<float> positionOf(const Map& map);

        mivop::Vector2<float> destinationPosition;
        int destinationBasis;
        bool hasDestinationMap;
        int destinationMapId;
        int destinationLayer;

        mivop::Vector2<float> worldPosition;
    };
}

#endif
