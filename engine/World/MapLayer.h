#ifndef MIVOM_MAPLAYER_H
#define MIVOM_MAPLAYER_H

#include <cstdint>
#include <istream>
#include <list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include "Geometry/Vector2.h"
#include "utils/Mutex.h"
#include "utils/Scriptable.h"

namespace sf
{
    class RenderTarget;
}

namespace mivop
{
    class PhysicGroup;
    class PhysicObject;
}

namespace mivom
{
    class Background;
    class Camera;
    class EntityGroup;
    class Map;
    class ParticleSystem;
    class Shape;
    class Sprite;
    class Text;
    class Zone;

    /// One drawing plane of a map ("MapLayer" blocks): a background, sprites, shapes and texts
    /// in a depth-sorted draw list, the physics groups of the map's collision geometry, entity
    /// groups and particle systems. Its position is an offset inside the map; its items are
    /// in map coordinates, and every graphic in it has the layer's map as its parent.
    ///
    /// Each frame the map updates its layers (pending removals, frame updates); they are
    /// drawn in two steps: the background through draw or drawBackground, the draw list
    /// through render, sorted by depth (stable: equal depths keep the order they were added
    /// in), which also advances the particle systems. Drawn with the offset, an item stands
    /// at the layer offset (the map's position, plus the zone's parallax offset of this
    /// layer id) plus its own position, which does not change.
    ///
    /// Ownership: the layer owns its background, sprites, shapes, texts (except those marked
    /// pending removal and not delete-on-removal), physics groups and particle systems. It
    /// does not own attached sprites, nor the entity groups handed to addEntityGroup; entity
    /// groups that its block read (items and nested blocks) are its own, and go with their
    /// entities when the layer does. An entity group's physics group that the layer holds
    /// among its own is the layer's; the group takes it back when the layer lets it go.
    /// Adding an item under a key the layer holds already is refused; the caller keeps what
    /// was refused.
    ///
    /// Threads: the queued additions and removals may be called from any thread, each under
    /// its own lock; everything else is the main thread's.
    ///
    /// Its block (see MapLayerBlock.cpp): "MapLayer <id>", "{", the background, sprites,
    /// shapes, texts, physics groups and particle systems, the unknown keys and blocks it
    /// read, the transform block, "}".
    class MapLayer : public sf::Drawable, public sf::Transformable, public tools::Scriptable
    {
    public:
        typedef std::list<sf::Drawable*> DrawList;
        typedef std::map<std::uint64_t, Sprite*> Sprites;
        typedef std::map<std::uint64_t, Shape*> Shapes;
        typedef std::map<std::uint64_t, Text*> Texts;
        typedef std::map<int, mivop::PhysicGroup*> PhysicGroups;
        typedef std::map<int, EntityGroup*> EntityGroups;
        typedef std::map<std::string, ParticleSystem*> ParticleSystems;

        /// Id 0, no map.
        MapLayer();
        MapLayer(int id, Map* map);

        /// Flushes both queues, then deletes what the layer owns.
        ~MapLayer() override;

        /// A copy of an empty layer (id, map, transform, script state, initialised flag).
        /// Null, after one line, for a layer that holds items: a copy would share them.
        MapLayer* clone() const override;

        // Accessors.

        int getId() const { return id; }
        void setId(int newId) { id = newId; }
        Map* getMap() const { return map; }

        /// Stores the pointer only.
        void setMap(Map* newMap) { map = newMap; }

        /// The zone of the layer's map, or null.
        Zone* getZone() const;

        bool isInitialised() const { return initialised; }
        Background* getBackground() const { return background; }
        const DrawList& getDrawList() const { return drawList; }
        const Sprites& getSprites() const { return sprites; }
        const Shapes& getShapes() const { return shapes; }
        const Texts& getTexts() const { return texts; }
        const PhysicGroups& getPhysicGroups() const { return physicGroups; }
        const EntityGroups& getEntityGroups() const { return entityGroups; }
        const ParticleSystems& getParticleSystems() const { return particleSystems; }
        const Sprites& getAttachedSprites() const { return attachedSprites; }

        /// True when the layer holds no item: no background, nothing in any table or drawn.
        bool isEmpty() const;

        /// The offset the layer's items are drawn at: the map's position plus the zone's
        /// parallax offset of this layer id; (0, 0) without a map.
        mivop::Vector2<float> getOffset() const;

        // Adding items. Each returns false when the key is taken (nothing changes then).

        /// Keyed by graphic id; moved by minus the map's position unless the position is local.
        bool addSprite(Sprite* sprite, bool isLocalPosition);

        /// Keyed by graphic id; moved by the map's position plus the layer's when addOffset.
        bool addShape(Shape* shape, bool addOffset);

        /// Keyed by graphic id; moved by the map's position minus the layer's unless the
        /// position is local.
        bool addText(Text* text, bool isLocalPosition);

        /// Replaces an entry of its id; moved by the map's position plus the layer's, drawn,
        /// with the map as its parent and no layer; not owned.
        void attachSprite(Sprite* sprite);

        /// Replaces an entry of its id (an entity group the layer read itself goes with its
        /// entities); its entities move by the map's position plus the layer's and take the
        /// map as their parent. Not owned.
        void addEntityGroup(EntityGroup* group);

        /// Keyed by group id: translated by the map's position plus the layer's, and when
        /// the layer is initialised a copy goes to the physics world. A group of an id the
        /// layer holds is refused before anything is done.
        bool addPhysicGroup(mivop::PhysicGroup* group);

        /// Keyed by name; the system's layer becomes this one.
        bool addParticleSystem(ParticleSystem* system);

        /// Replaces (and deletes) the background.
        void setBackground(Background* newBackground);

        // Removing items; none of these deletes the item.

        /// Out of its table and the draw list; no parent and no layer afterwards.
        void removeSprite(Sprite* sprite);
        void removeShape(Shape* shape);
        void removeText(Text* text);
        void removePhysicGroup(mivop::PhysicGroup* group);

        /// Takes the body out of the layer's group of its group id.
        void removePhysicObject(mivop::PhysicObject* object);

        /// The physics world forgets every group id of the layer.
        void removePhysicGroupsFromWorld();

        void removeParticleSystem(ParticleSystem* system);

        /// Asks the particle manager to stop those of the layer's systems it runs.
        void removeAllParticleSystems();

        // Deferred additions and removals (any thread; an id already queued keeps its sprite).

        void queueSpriteAddition(Sprite* sprite);
        void queueSpriteRemoval(Sprite* sprite);

        /// Each queued sprite leaves the layer, keeping its world position (one that another
        /// layer took meanwhile is only forgotten here).
        void flushRemovals();

        /// Each queued sprite joins the layer (world to map coordinates), initialised when
        /// the layer is; one still in another layer leaves that layer first.
        void flushAdditions();

        void flushQueues();

        // Lookups: the entry or null.

        Sprite* findSprite(std::uint64_t graphicId) const;
        Shape* findShape(std::uint64_t graphicId) const;
        Text* findText(std::uint64_t graphicId) const;
        mivop::PhysicGroup* findPhysicGroup(int groupId) const;
        ParticleSystem* findParticleSystem(const std::string& name) const;

        /// In group-id order, the first group of that id (any group for -1) that holds a
        /// body of that object id.
        mivop::PhysicObject* findPhysicObject(int objectId, int groupId) const;

        // Hit tests: the first hit in key order, null when none (map coordinates).

        Sprite* pickSprite(const mivop::Vector2<float>& point) const;

        /// Every sprite hit, in key order.
        std::vector<Sprite*> pickSprites(const mivop::Vector2<float>& point) const;
        Text* pickText(const mivop::Vector2<float>& point) const;
        Shape* pickShape(const mivop::Vector2<float>& point) const;
        mivop::PhysicObject* pickPhysicObject(const mivop::Vector2<float>& point) const;

        // Bulk moves.

        /// Every sprite, shape and text moved, every physics group translated.
        void moveAll(const mivop::Vector2<float>& offset);

        /// Replace a table with a copy of the given one and move its items by the layer's
        /// position; the draw list stays as it is.
        void setSprites(const Sprites& table);
        void setShapes(const Shapes& table);
        void setTexts(const Texts& table);
        void setPhysicGroups(const PhysicGroups& table);

        // Life cycle and frame.

        /// prepareItems, then the background's init. Nothing when initialised.
        void init();

        /// The half of init that touches only the layer's own items (and so may run on the
        /// map worker): flushes the queues, initialises the sprites (not the map's tracked
        /// sprite), the attached sprites, the entity groups' entities and the particle
        /// systems, and drops sprites marked pending removal. Nothing when done already.
        void prepareItems();

        /// The reverse of init: the background's deinit (which goes through the data
        /// manager), then releaseItems. Nothing when not initialised.
        void deinit();

        /// The reverse of prepareItems, for the map worker too; nothing when not prepared.
        void releaseItems();

        /// Once a frame: graphics marked pending removal leave (deleted when marked
        /// delete-on-removal), the other sprites and texts get their frame update (when
        /// initialised), then the queues are flushed.
        void update();

        /// The background with the layer's own transform, when initialised.
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

        /// The background, when initialised: with applyOffset at the layer offset plus its
        /// own position, else with the layer's own transform. Nothing is culled.
        void drawBackground(sf::RenderTarget& target, bool applyOffset, const Camera* camera) const;

        /// The draw list, sorted by depth when its members or their depths changed, each item
        /// at the layer offset when applyOffset (else as it is), then one update of each
        /// particle system with the frame time. With a camera, sprites, shapes and texts
        /// outside its view are not drawn. Nothing when not initialised.
        void render(sf::RenderTarget& target, bool applyOffset, const Camera* camera);

        /// Stable sort of the draw list by depth (Graphic::compareDepth): smaller depth
        /// first, drawables that are not sprites at depth 0.
        void sortDrawList();

        /// A member's depth changed: the next render sorts again.
        void markDrawListUnsorted() { drawListSorted = false; }

        // Plain drawing for editor views: default render states, nothing offset.

        /// The physics bodies' shapes, the background, then sprites, shapes and texts.
        void drawContent(sf::RenderTarget& target) const;
        void drawBackgroundPlain(sf::RenderTarget& target) const;
        void drawSprites(sf::RenderTarget& target) const;
        void drawShapes(sf::RenderTarget& target) const;
        void drawTexts(sf::RenderTarget& target) const;
        void drawAttachedSprites(sf::RenderTarget& target) const;

        /// For each entity group, its draw hook, then its entities.
        void drawEntityGroups(sf::RenderTarget& target) const;
        void drawPhysicShapes(sf::RenderTarget& target) const;

        // Script text (MapLayerBlock.cpp).

        /// The words that open an item of the layer block ("Background", "Sprite", "Shape",
        /// "Text", "EntityGroup", "PhysicGroup").
        static bool isItemWord(const std::string& word);

        /// The block as written; the layer's map, when it has one, gets the template files of
        /// its templated sprites as dependencies.
        void writeBody(std::ostream& stream) override;

        /// Reads the block body, the stream standing after its "{", up to its "}" or the end
        /// of the input.
        void readBody(std::istream& stream) override;

        /// A nested object built inside the block: entity groups, sprites (entities among
        /// them), texts, backgrounds, physics groups and particle systems join the layer;
        /// what is not kept (shapes among it) is deleted.
        void addChild(const std::string& name, tools::Scriptable* child) override;

        /// The block header "MapLayer <id>" gives the id; other keys are kept to be written
        /// back.
        void setValue(const std::string& key, const std::string& value) override;

    private:
        MapLayer(const MapLayer& other);
        MapLayer& operator=(const MapLayer&) = delete;

        /// Takes a graphic out of the draw list wherever it stands there.
        void unlist(const sf::Drawable* drawable);

        /// Takes a graphic the table holds out of the table and the draw list, with no
        /// parent and no layer afterwards; nothing for one the table does not hold.
        template <class Table, class Item>
        void removeGraphic(Table& table, Item* item);

        /// Step 4 of init and step 2 of deinit: a sprite marked pending removal leaves (and
        /// goes when marked delete-on-removal).
        void dropIfPendingRemoval(Sprites::iterator& entry);

        /// A pending-removal sweep over a table of the update (sprites, texts, shapes).
        template <class Table>
        void sweep(Table& table, bool frameUpdate);

        /// Adds an entity group the layer read from its block and owns.
        void adoptEntityGroup(EntityGroup* group);

        /// Deletes an entity group the layer owns, with its entities and, unless the layer
        /// holds it among its own, its physics group.
        void destroyEntityGroup(EntityGroup* group);

        /// Reads the item that the word opens (see isItemWord).
        void readItem(std::istream& stream, const std::string& word);

        int id;
        Map* map;
        DrawList drawList;
        Background* background;
        Sprites sprites;
        Shapes shapes;
        Texts texts;
        PhysicGroups physicGroups;
        EntityGroups entityGroups;
        ParticleSystems particleSystems;
        Sprites attachedSprites;
        Sprites pendingAdditions;
        tools::Mutex additionsLock;
        Sprites pendingRemovals;
        tools::Mutex removalsLock;
        bool initialised;

        /// prepareItems has run and releaseItems not since.
        bool itemsReady;

        /// The draw list is in depth order since the last change of its members or depths.
        bool drawListSorted;

        /// The entity groups that the block gave the layer.
        std::set<EntityGroup*> ownedEntityGroups;
    };
}

#endif
