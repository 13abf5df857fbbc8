#ifndef MIVOM_GRAPHIC_H
#define MIVOM_GRAPHIC_H

#include <istream>
#include <ostream>
#include <string>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Drawable.hpp>

#include "Core/EventObservable.h"
#include "Core/Identifiable.h"
#include "Geometry/Convex.h"
#include "Geometry/Vector2.h"
#include "utils/BlendMode.h"
#include "utils/SharedCounted.h"

namespace sf
{
    class Transformable;
}

namespace mivom
{
    class Map;
    class MapLayer;

    /// The common base of the engine's drawables (sprites, shapes, texts, backgrounds).
    ///
    /// It holds what they share: the blend mode, the drawing depth, the map and layer that
    /// own the item, the visibility and activity flags, the init / per-frame / deinit drivers
    /// with their user callbacks, and the property keys of every drawable's script block
    /// ("position", "scale", "origin", "relativOrigin", "rotation", "color", "blendMode").
    /// Position, scale, origin, rotation and colour live in the SFML drawable that each
    /// concrete class also derives from: the base places, scales and moves it through
    /// getTransformable, and its script-block reader and writer reach the drawable they are
    /// handed through a dynamic cast.
    ///
    /// A graphic knows its map and layer by name only: what it asks of them (the map's
    /// position and size, the map manager's update switch) is answered in
    /// World/GraphicOnMap.cpp, on the world's side.
    ///
    /// A copy starts with no observers, a new id, default flags (uninitialised, active,
    /// depth 0) and no callbacks; the blend mode, user flag, parent, layer, visibility,
    /// anchor and position property are copied.
    class Graphic : public EventObservable, public Identifiable
    {
    public:
        /// A user callback of the init, per-frame and deinit drivers.
        typedef void (*Callback)(Graphic*);

        /// The area handed out by getBoundingRectangle; null when the item has no area.
        /// Sprites, texts and backgrounds give rectangles, shapes the polygon of their points.
        typedef tools::SharedCounted<mivop::Convex<float>> BoundingShape;

        Graphic();
        Graphic(const Graphic& other);

        /// Copies what the copy constructor copies; keeps this item's id and observers.
        Graphic& operator=(const Graphic& other);

        ~Graphic() override;

        // The drawable's own operations.

        /// Keeps the origin as fractions of the item's frame; nothing in the base.
        virtual void setRelativeOrigin(const mivop::Vector2<float>&) {}
        void setRelativeOrigin(float x, float y) { setRelativeOrigin(mivop::Vector2<float>(x, y)); }

        /// (0, 0) in the base.
        virtual mivop::Vector2<float> getRelativeOrigin() const { return mivop::Vector2<float>(); }

        // Placement, on the drawable's own transform; the events carry the vector given.

        /// The SFML transform of the drawable itself (each concrete class is also an SFML
        /// drawable and gives itself).
        virtual sf::Transformable& getTransformable() = 0;
        virtual const sf::Transformable& getTransformable() const = 0;

        /// Sends GraphicPositionSet with the requested position, then sets it: mode 1 local,
        /// any other mode world (the parent map's position taken off).
        virtual void setPosition(const mivop::Vector2<float>& position, int mode);

        /// Mode 0 world (plus the parent map's position), any other mode local.
        virtual mivop::Vector2<float> getPosition(int mode) const;

        /// Set the scale, or move, on the transform; no event in the base.
        virtual void setScale(float x, float y);
        virtual void move(float dx, float dy);

        /// The vector forms call the forms above.
        virtual void setScale(const mivop::Vector2<float>& scale);
        virtual void move(const mivop::Vector2<float>& offset);

        /// The item's area; a null handle when it has none.
        virtual BoundingShape getBoundingRectangle() const = 0;

        /// Run by setLayer before the layer is stored; nothing in the base.
        virtual void onLayerChange(MapLayer*) {}

        /// 0 in the base.
        virtual int update() { return 0; }

        /// The concrete drawable's per-frame work, run by frameUpdate.
        virtual void onFrameUpdate() = 0;
        virtual void onInit() = 0;
        virtual void onDeinit() {}

        // Drivers.

        /// Nothing while inactive, or while the item sits in a layer and the map manager has
        /// updates disabled; otherwise onFrameUpdate, then the per-frame callback.
        void frameUpdate();

        /// onInit and the init callback, once until the next deinit.
        void init();

        /// onDeinit and the deinit callback, once after each init.
        void deinit();

        bool isInitialised() const { return initialised; }

        // Plain accessors.

        BlendMode getBlendMode() const { return blendMode; }
        void setBlendMode(BlendMode mode) { blendMode = mode; }

        /// The graphics library's mode for the engine's blend mode.
        sf::BlendMode getRenderBlendMode() const { return toRenderBlendMode(blendMode); }
        static sf::BlendMode toRenderBlendMode(BlendMode mode);

        void setUserFlag(bool flag) { userFlag = flag; }
        bool toggleUserFlag() { return userFlag = !userFlag; }
        bool getUserFlag() const { return userFlag; }

        int getDepth() const { return depth; }
        /// A new depth makes the graphic's layer sort its draw list again.
        void setDepth(int newDepth);

        /// Runs onLayerChange, then stores the layer.
        void setLayer(MapLayer* newLayer);
        MapLayer* getLayer() const { return layer; }

        /// The owning map: its position is the offset between local and world coordinates.
        void setParent(Map* map) { parent = map; }
        Map* getParent() const { return parent; }

        void setActive(bool on) { active = on; }
        bool isActive() const { return active; }

        void setVisible(bool on) { visible = on; }
        bool isVisible() const { return visible; }

        void setPendingRemoval(bool on) { pendingRemoval = on; }
        bool isPendingRemoval() const { return pendingRemoval; }

        void setDeleteOnRemoval(bool on) { deleteOnRemoval = on; }
        bool isDeleteOnRemoval() const { return deleteOnRemoval; }

        void setUserValue(int value) { userValue = value; }
        int getUserValue() const { return userValue; }

        void setInitCallback(Callback callback) { initCallback = callback; }
        void setFrameUpdateCallback(Callback callback) { frameUpdateCallback = callback; }
        void setDeinitCallback(Callback callback) { deinitCallback = callback; }

        /// The position the script block carries ("position"); the writer emits it rather
        /// than the current position.
        void setPositionProperty(const mivop::Vector2<float>& position) { positionProperty = position; }
        const mivop::Vector2<float>& getPositionProperty() const { return positionProperty; }

        /// True when a is drawn before b: the depth of a is smaller. Drawables that are not
        /// sprites count as depth 0. Map layers sort their drawables with it.
        static bool compareDepth(const sf::Drawable* a, const sf::Drawable* b);

        // The shared part of every drawable's script block.

        /// Writes "position", "scale", "relativOrigin" or "origin", "rotation" and
        /// "blendMode" lines, without indentation. No "color" line is written.
        void writeProperties(std::ostream& stream, const sf::Drawable* self) const;

        /// Reads property lines from the key in token up to the block's "}" (left in token).
        /// Unknown keys go to setValue, nested blocks to addChild, blocks of unknown types
        /// are kept whole to be written back.
        void readProperties(std::istream& stream, sf::Drawable* self, std::string& token);

        /// Nested objects are not kept by the base: the child is deleted.
        void addChild(const std::string&, tools::Scriptable* child) override;

        /// A key/value pair: "position", "scale" (through the virtual setScale), "origin",
        /// "rotation" and "blendMode" apply; "color" is read and ignored; any other key goes
        /// to Identifiable ("id") and the script base.
        void setValue(const std::string& key, const std::string& value) override;

    protected:
        /// The world offset of the parent map, (0, 0) without one.
        mivop::Vector2<float> getParentOffset() const;

        /// The size of the parent map, (0, 0) without one.
        mivop::Vector2<float> getParentSize() const;

        /// Whether the map manager has the per-frame update of map layers switched off.
        static bool areMapUpdatesDisabled();

        /// Sends GraphicPositionSet with the requested position to the observers.
        void notifyPositionSet(const mivop::Vector2<float>& position);

        /// Sends an event whose data is a vector, valid only during the call.
        void notifyVector(int type, const mivop::Vector2<float>& vector);

        bool initialised;
        bool pendingRemoval;
        bool deleteOnRemoval;
        int depth;
        bool userFlag;
        Map* parent;
        mivop::Vector2<float> anchor;
        mivop::Vector2<float> positionProperty;
        int userValue;
        Callback initCallback;
        Callback deinitCallback;

        // What every frame step and draw reads comes last, side by side (a drawable's own
        // hot fields follow).
        MapLayer* layer;
        Callback frameUpdateCallback;
        BlendMode blendMode;
        bool visible;
        bool active;
    };

    /// The engine vector of an SFML vector, and back.
    mivop::Vector2<float> toVector(const sf::Vector2f& vector);
    sf::Vector2f toSfVector(const mivop::Vector2<float>& vector);

    /// The name a blend mode has in script blocks: "Alpha", "Add", "Multiply" or "None".
    const char* getBlendModeName(BlendMode mode);
}

#endif
