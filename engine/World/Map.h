#ifndef MIVOM_MAP_H
#define MIVOM_MAP_H

#include <cstdint>
#include <istream>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include "Core/EventObservable.h"
#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"

namespace sf
{
    class RenderTarget;
}

namespace mivop
{
    class PhysicObject;
    template <class T>
    class Segment;
}

namespace mivom
{
    class MapLayer;
    class Shape;
    class Sprite;
    class Text;
    class Background;
    class Zone;

    /// The sides of a map, as bits: the key of its neighbour and warp-zone tables. A diagonal
    /// is the sum of two bits (3 up-right, 6 down-right, 12 down-left, 9 up-left).
    enum MapDirection
    {
        MapDirectionUp = 1, ///< towards smaller y
        MapDirectionRight = 2,
        MapDirectionDown = 4,
        MapDirectionLeft = 8
    };

    /// One rectangular piece of the world ("Map" blocks): a stack of layers, a size, an id and
    /// a name, the ids of its neighbours by side, and the warp zones that tell when the
    /// tracked sprite leaves it.
    ///
    /// The map's position is its place in the world; its layers' items are in map
    /// coordinates. The layer list is kept in descending order of layer id, so that drawing in
    /// list order puts layer 0 in front; a new layer of an id already present goes before the
    /// older ones of that id (behind them).
    ///
    /// Ownership: the map owns its layers and its warp zones; it knows its zone, its tracked
    /// sprite and its neighbours (by id) without owning them. Whoever deletes a map calls
    /// deinit first.
    ///
    /// Its block, as written (a file re-indents it by brace depth):
    ///
    ///     Map town
    ///     {
    ///         id 3
    ///         size { x 800 y 600 }
    ///         adjacencyInfos
    ///         {
    ///             WarpZone 4            (the neighbour's id, one block per neighbour)
    ///             {
    ///                 direction 2
    ///                 limit SegmentFloat { ... }
    ///                 active 0
    ///                 invNormal 0
    ///             }
    ///         }
    ///         layers
    ///         {
    ///             MapLayer 0 { ... }
    ///         }
    ///         position { x 0 y 0 }      (the transform block, then anything else)
    ///         ...
    ///     }
    ///
    /// Reading is word by word: outside the two sections "id", "size" and "nbLayers" are
    /// known, and the first unknown word hands the rest of the block to the tail reader of
    /// TransformBlock.h, which also keeps unknown nested blocks whole (written back after the
    /// layers). A missing "{" after "size", "layers", "adjacencyInfos" or a layer header gives
    /// one line "Error while loading Map : invalid syntax near <word>, '{' missing".
    class Map : public sf::Drawable, public sf::Transformable, public EventObservable, public tools::Scriptable
    {
    public:
        /// A limit line of a map, in map coordinates, that fires when the watched point
        /// crosses it from the inner side ("WarpZone" blocks). It leads to the map of its
        /// target id and belongs to one side of the map. It owns its limit; a copy owns a
        /// clone of it.
        ///
        /// The point is past the limit (A its first point, B its second, s = -1 with
        /// invNormal, else 1) when s * (perpendicular(A - B) . (A - point)) > 0, with
        /// perpendicular(x, y) = (y, -x).
        ///
        /// Its block: the target id, "{", "direction N", "limit" followed by a "SegmentFloat"
        /// block, "active 1|0", "invNormal 1|0", "}". "active" is set only by exactly "1",
        /// "invNormal" cleared only by exactly "0"; other words are passed over.
        class WarpZone : public tools::Scriptable
        {
        public:
            /// Target -1, direction -1, no limit, disarmed, invNormal false.
            WarpZone();

            /// Takes the limit (which may be null); disarmed.
            WarpZone(mivop::Segment<float>* limit, int direction, bool invNormal, int targetMapId);

            WarpZone(const WarpZone& other);
            WarpZone& operator=(const WarpZone& other);
            ~WarpZone() override;

            WarpZone* clone() const override;

            /// "\t\tWarpZone <target>", "\t\t{", the keys, "\t\t}".
            void writeBody(std::ostream& stream) override;

            /// Reads the block from the target word (or, when the first word is not a number,
            /// from the first key) up to its "}" or the end of the input. A limit of another
            /// kind than a float segment is passed over with one line.
            void readBody(std::istream& stream) override;

            /// The block header "WarpZone <target>" gives the target; other keys go to the
            /// script base.
            void setValue(const std::string& key, const std::string& value) override;

            /// Whether the point (map coordinates) is past the limit; never without a limit of
            /// two points.
            bool isPastLimit(const mivop::Vector2<float>& point) const;

            int getTargetMapId() const { return targetMapId; }
            void setTargetMapId(int id) { targetMapId = id; }
            int getDirection() const { return direction; }
            void setDirection(int side) { direction = side; }
            mivop::Segment<float>* getLimit() const { return limit; }

            /// Takes the new limit and deletes the old one.
            void setLimit(mivop::Segment<float>* newLimit);
            bool isInvNormal() const { return invNormal; }
            void setInvNormal(bool on) { invNormal = on; }
            bool isActive() const { return active; }
            void setActive(bool on) { active = on; }

        private:
            /// Reads the shape kind after "limit" and the block that follows it.
            void readLimit(std::istream& stream);

            int targetMapId;
            int direction;
            mivop::Segment<float>* limit;
            bool invNormal;
            bool active;
        };

        typedef std::list<MapLayer*> Layers;
        typedef std::map<int, int> NeighbourIds;
        typedef std::map<int, WarpZone> WarpZones;

        /// Id 0, the size of the window, no layers, no zone, no neighbours.
        Map();
        explicit Map(int id);

        /// Deletes every layer; the owner calls deinit first.
        ~Map() override;

        /// A map with this one's transform, script state, id, size and file path; no layers,
        /// neighbours or warp zones, no name, zone or tracked sprite, not initialised.
        Map* clone() const override;

        /// Back to an empty map of the window's size at (0, 0): layers deleted, tables
        /// emptied, no name and no tracked sprite. The id, file path, zone and initialised
        /// flag stay.
        void clear();

        // Plain accessors.

        int getId() const { return id; }
        const std::string& getName() const { return name; }
        void setName(const std::string& newName) { name = newName; }
        const std::string& getFilePath() const { return filePath; }
        void setFilePath(const std::string& path) { filePath = path; }

        /// Width and height in pixels.
        mivop::Vector2<float> getSize() const { return size; }
        void setSize(const mivop::Vector2<float>& newSize) { size = newSize; }
        void setSize(float width, float height) { size.set(width, height); }

        /// The zone that holds the map, or null.
        Zone* getZone() const { return zone; }
        void setZone(Zone* newZone) { zone = newZone; }

        Sprite* getTrackedSprite() const { return trackedSprite; }
        int getTrackedSpriteLayer() const { return trackedSpriteLayer; }
        bool isInitialised() const { return initialised; }

        // Layers.

        std::size_t getLayerCount() const { return layers.size(); }

        /// A copy of the list, highest id first.
        Layers getLayers() const { return layers; }

        /// Puts the layer before the first layer whose id is not greater than its own, and
        /// makes this map its map. The map owns it from now on.
        void addLayer(MapLayer* layer);

        /// A new layer of that id, added; initialised at once when the map is.
        MapLayer* createLayer(int layerId);

        /// The first layer of that id in list order; when there is none, a new one when
        /// create is set, else null.
        MapLayer* getLayer(int layerId, bool create);

        /// A new layer whose id is the number of layers, appended at the end of the list.
        MapLayer* appendLayer();

        /// appendLayer, with the sprite added to it (local position).
        MapLayer* appendSpriteLayer(Sprite* sprite);

        /// Takes every occurrence of the layer out of the list, without deleting it, and
        /// clears its map.
        void removeLayer(MapLayer* layer);

        /// The background of the layer at that place in the list (a negative index counts
        /// as 0); null past the end or when that layer has none.
        Background* getLayerBackground(int index) const;

        /// Tracks the sprite: it joins the first layer of that id (made when missing) with
        /// the position as given (local when isLocalPosition), and the warp zones watch it.
        void setTrackedSprite(Sprite* sprite, int layerId, bool isLocalPosition);

        /// Tracks a sprite that a queued addition brings into the layer of that id (made
        /// when missing).
        void trackQueuedSprite(Sprite* sprite, int layerId);

        // Queries across the layers, in list order.

        Sprite* findSprite(std::uint64_t graphicId) const;
        Shape* findShape(std::uint64_t graphicId) const;
        Text* findText(std::uint64_t graphicId) const;
        mivop::PhysicObject* findPhysicObject(int objectId, int groupId) const;

        /// The first layer that holds a body of the object's object id and group id.
        MapLayer* findLayerOfPhysicObject(const mivop::PhysicObject* object) const;

        /// Every body of every layer's physics group of that id.
        std::list<mivop::PhysicObject*> getPhysicObjects(int groupId) const;

        /// The first sprite whose area, centred on its position, holds the point (map
        /// coordinates); null when none.
        Sprite* pickSprite(const mivop::Vector2<float>& point) const;

        /// Every such sprite, in the same order.
        std::vector<Sprite*> pickSprites(const mivop::Vector2<float>& point) const;

        // Life cycle and frame.

        /// prepare (unless the map worker did it), then the layers' backgrounds and onInit.
        /// Nothing when initialised.
        void init();

        /// The half of init that touches only the map's own items and the physics world's
        /// locked queue, so that the map worker may run it: puts a clone of every layer's
        /// body into the physics world (moved by the map's position; the layer keeps its own
        /// in map coordinates), prepares the layers' items, sorts the layers and arms the
        /// warp zones. Nothing when initialised or prepared.
        void prepare();

        /// Whether prepare has run and release not since (init included).
        bool isPrepared() const { return itemsReady; }

        /// Hook at the end of init; nothing here.
        virtual void onInit() {}

        /// Deinitialises the layers' backgrounds, then release; the map manager forgets the
        /// map among its streamed maps. Nothing when neither initialised nor prepared.
        virtual void deinit();

        /// The reverse of prepare, for the map worker too: the layers' items, and the
        /// physics world is asked to remove and delete the clones. Nothing when not prepared.
        void release();

        /// Each layer's update, when initialised.
        virtual void update();

        /// update, then each layer's draw with the map's transform (which draws backgrounds).
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

        /// Moves every item of every layer by (x, y), then puts the map at (x, y).
        void placeAt(float x, float y);

        /// Hook run when the map becomes the current map; previous is the map that was.
        virtual void onEnter(Map*) {}

        // Plain drawing for editor views: default render states, no offsets.

        /// Each layer's content into the window manager's off-screen image.
        void drawContent();

        /// The layers behind the layer of that id: those at the front of the list while their
        /// id is greater.
        void drawContentBehind(int layerId, sf::RenderTarget& target);

        /// Every layer whose id is smaller.
        void drawContentInFront(int layerId, sf::RenderTarget& target);

        void drawBackgroundsBehind(int layerId, sf::RenderTarget& target);
        void drawBackgroundsInFront(int layerId, sf::RenderTarget& target);

        // Neighbours.

        /// The registered map that neighbours this one on that side, or null.
        Map* getNeighbour(int direction) const;

        /// One entry per neighbour; null for an id that the map manager does not know.
        std::map<int, Map*> getNeighbours() const;

        /// Only the sides that share a bit with the mask, and only registered maps.
        std::map<int, Map*> getNeighbours(int mask) const;

        NeighbourIds getNeighbourIds() const { return neighbours; }

        /// The map's id becomes the neighbour on that side; nothing for null.
        void setNeighbour(int direction, const Map* map);
        void setNeighbourId(int direction, int mapId) { neighbours[direction] = mapId; }

        /// The highest side whose neighbour id is the map's id; -1 when none.
        int getDirectionTo(const Map* map) const;

        // Warp zones.

        /// The warp zone of that side, or null.
        WarpZone* getWarpZone(int direction);
        const WarpZones& getWarpZones() const { return warpZones; }

        /// Stores a copy, disarmed, under its direction; nothing for one without a limit.
        void setWarpZone(const WarpZone& warpZone);

        /// Stores under the direction a disarmed warp zone of those values; it takes the limit.
        void addWarpZone(mivop::Segment<float>* limit, int direction, bool invNormal, int targetMapId);

        void removeWarpZone(int direction);

        /// The warp zone of that side, if any, leads nowhere (-1).
        void clearWarpTarget(int direction);

        /// Nothing when a has no warp zone; else b's (when it has one) is copied to a and the
        /// former one of a to b.
        void swapWarpZones(int a, int b);

        /// The four edges of the map's size as limits (right, down, left, up): an existing warp
        /// zone of that side gets the edge and keeps its target; a new one leads to the
        /// neighbour of that side (-1 when there is none). All disarmed.
        void addEdgeWarpZones();

        /// The crossing test for the tracked sprite's own position: in ascending side order,
        /// a warp zone whose limit the point is not past is armed; the first armed one whose
        /// limit it is past is disarmed and its side returned. -1 when none fires or no sprite
        /// is tracked.
        int checkWarpZones();

        /// The same test for that sprite's own position.
        int checkWarpZonesFor(const Sprite* sprite);

        /// Arms every warp zone whose limit the sprite's own position is not past, without
        /// firing any: a sprite that has just come in may turn back at once.
        void armWarpZonesFor(const Sprite* sprite);

        // Script text.

        /// "id" (a decimal number; a text that is not one keeps the id) and the header word
        /// "Map" (the name); every other key is dropped.
        void setValue(const std::string& key, const std::string& value) override;

        /// Takes a nested object the tail reader built: a "MapLayer" joins the layers, a
        /// "WarpZone" with a limit is stored and its target becomes the neighbour of its side.
        /// What is not kept is deleted.
        virtual void addObject(const std::string& name, tools::Scriptable* object);

        /// The block body as written (see the class comment), the neighbours in ascending
        /// side order, each with its warp zone (or one without a limit) and the neighbour's id
        /// as target.
        void writeBody(std::ostream& stream) override;

        /// Reads the block body, the stream standing after its "{", up to its "}" or the end
        /// of the input.
        void readBody(std::istream& stream) override;

        /// Reads a map file without the script factory (its "dependency" lines are not
        /// followed): the name after "Map", the body after "{". Afterwards the layers are in
        /// order and the edge warp zones made. False, the map unchanged, when the file cannot
        /// be read or holds no "Map" block (one line for a file that is no regular file of
        /// at most the data file limit, or holds no block).
        bool loadFromFile(const std::string& path);

        /// Writes the map file to directory + "/" + fileName (fileName alone for an empty
        /// directory), creating the directory (one level): a banner, a "dependency" line per
        /// dependency (the templates its layers' sprites come from), then the block. An empty
        /// fileName means the map's name, which must then be a plain file name. Writes through
        /// a temporary file; false, after one line, when the name is refused or the file
        /// cannot be written (an older file then stays as it was).
        bool save(const std::string& directory, const std::string& fileName);

    private:
        Map(const Map& other);
        Map& operator=(const Map&) = delete;

        /// The "MapLayer <id> {" entry of the layers section.
        void readLayerEntry(std::istream& stream, const std::string& word);

        /// The warp zone entry of the adjacency section, after its "WarpZone" word.
        void readWarpZoneEntry(std::istream& stream);

        /// Sorts the layers by descending id, keeping the order of equal ids.
        void sortLayers();

        /// The crossing test for a point.
        int checkWarpZonesAt(const mivop::Vector2<float>& point);

        /// One of a layer's plain drawing operations.
        typedef void (MapLayer::*LayerDrawing)(sf::RenderTarget&) const;

        /// The drawing of the layers behind the layer of that id, or of those in front of it.
        void drawLayersBehind(int layerId, sf::RenderTarget& target, LayerDrawing drawing) const;
        void drawLayersInFront(int layerId, sf::RenderTarget& target, LayerDrawing drawing) const;

        int id;
        Layers layers;
        NeighbourIds neighbours;
        WarpZones warpZones;
        mivop::Vector2<float> size;
        std::string name;
        std::string filePath;
        Sprite* trackedSprite;
        int trackedSpriteLayer;
        bool initialised;
        bool itemsReady;
        Zone* zone;
    };
}

#endif
