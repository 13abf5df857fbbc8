#ifndef MIVOM_CAMERA_H
#define MIVOM_CAMERA_H

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include "Core/EventObserver.h"
#include "Geometry/GeomShape.h"
#include "Geometry/Vector2.h"
#include "Graphics/CameraShake.h"

namespace mivom
{
    class Graphic;
    class Map;

    /// The engine's scrolling view: an SFML view that is also an event observer.
    ///
    /// Its per-frame update follows the current map of the map manager, steps a shake,
    /// applies one fifth of a pending move and gives the view to the SFML manager's
    /// off-screen image. It can follow a graphic (a sprite), keep itself inside the current
    /// map while letting itself pass into neighbouring maps of the same zone, shake on
    /// CameraShakeRequested, and zoom. It observes its target (GraphicPositionSet), the maps
    /// it registers with (MapChanged) and, when its owner registers it there, the event
    /// manager (CameraShakeRequested); a destroyed camera is registered nowhere any more.
    ///
    /// It knows maps by name only: its side that faces the world (the current map, the
    /// clamp, map changes, refresh) is in World/CameraOnMap.cpp.
    class Camera : public sf::View, public EventObserver
    {
    public:
        /// The graphics library's default view: centre (500, 500), size (1000, 1000).
        Camera();

        /// The view of that rectangle.
        explicit Camera(const sf::FloatRect& rectangle);

        Camera(const mivop::Vector2<float>& centre, const mivop::Vector2<float>& size);

        /// Centred on the shape's centre, with its width and height.
        explicit Camera(const mivop::GeomShape<float>& shape);

        /// Copies the view, flags, target, map, previous map id and shake; no matrix, no
        /// pending move; registered nowhere.
        Camera(const Camera& other);

        /// Copies the view, flags, target, map, previous map id, pending move and matrix.
        Camera& operator=(const Camera& other);

        ~Camera() override;

        /// Map tracking, shake step, follow step, then the view into the off-screen image.
        virtual void update();

        /// Moves a pending move towards the inside of the current map (see the source).
        virtual void clampToMap();

        /// Sets the move towards the target's world position that the next update applies
        /// one fifth of; only for a sprite target while following.
        virtual void followTarget();

        void onEvent(Event* event) override;

        /// A null target is ignored; a target in a map makes that map the camera's.
        void setTarget(Graphic* graphic);
        Graphic* getTarget() const { return target; }

        /// Without a target, also puts the view's top-left corner on the map's position.
        void setMap(Map* newMap);
        Map* getMap() const { return map; }

        /// Following on: registers with the target, centres on it, then followTarget.
        void setFollow(bool on);
        bool isFollowing() const { return followEnabled; }

        /// Clamping is on unless a component is 1; when on with a target, registers with the
        /// target and clamps.
        void setClampToMap(const mivop::Vector2<float>& vector);
        bool isClampingToMap() const { return clampToMapEnabled; }

        /// Drops the MapChanged registration on the previous map, then follows and clamps
        /// when those are on.
        void refresh();

        /// Puts the view on the target at once (clamped when clamping is on).
        void snapToTarget();

        void setPendingMove(float x, float y);
        void setPendingMove(const mivop::Vector2<float>& move);
        mivop::Vector2<float> getPendingMove() const { return pendingMove; }
        bool hasPendingMove() const { return pendingMoveSet; }

        /// Multiplies the view's size by the factor.
        void zoom(float factor) { sf::View::zoom(factor); }

        /// Zooms so that the view's height is the target's texture height over the factor and
        /// centres the view on the middle of the target's texture rectangle.
        void zoomOnTarget(float factor);

        /// (left, top, width, height) of the view.
        sf::FloatRect getViewRectangle() const;

        /// True when the rectangle and the view overlap (edges touching count).
        bool isInView(float x, float y, float width, float height) const;

        /// Gives the target the camera's view.
        void apply(sf::RenderTarget& renderTarget) const;

        /// A 3 by 3 matrix kept for callers, row by row; the identity when none is stored.
        void setMatrix(const float values[9]);
        void getMatrix(float values[9]) const;

        const CameraShake& getShake() const { return shake; }

        /// 0 while not shaking, else the direction (+1 or -1) of the rotation.
        int getShakeSign() const { return shakeSign; }
        mivop::Vector2<float> getShakeOffset() const { return shakeOffset; }
        float getTimeSinceFlip() const { return timeSinceFlip; }
        int getPreviousMapId() const { return previousMapId; }

    private:
        /// The map manager's current map becomes the camera's.
        void trackCurrentMap();

        /// MapChanged: the map left is remembered for refresh, the new one becomes the
        /// camera's and is observed; the light map follows the target; no rotation.
        void onMapChanged(Map* next);

        /// One step of a running shake.
        void stepShake(float dt);

        /// Registers for GraphicPositionSet on the target, once.
        void observeTarget();

        /// The target's world position, when it is a sprite.
        bool getTargetPosition(mivop::Vector2<float>& position) const;

        /// Moves the view by a vector.
        void moveBy(const mivop::Vector2<float>& offset) { move(offset.getX(), offset.getY()); }

        mivop::Vector2<float> clampVector;
        bool clampToMapEnabled;
        bool followEnabled;
        Graphic* target;
        Map* map;
        float* matrix;
        int previousMapId;
        mivop::Vector2<float> pendingMove;
        bool pendingMoveSet;
        CameraShake shake;
        int shakeSign;
        float timeSinceFlip;
        mivop::Vector2<float> shakeOffset;
    };
}

#endif
