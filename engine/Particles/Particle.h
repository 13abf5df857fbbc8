#ifndef MIVOM_PARTICLE_H
#define MIVOM_PARTICLE_H

#include <SFML/Graphics/Color.hpp>

#include "Geometry/Vector2.h"
#include "Geometry/Vector3.h"
#include "Resources/PoolElement.h"
#include "utils/SharedCountedHandle.h"

namespace sf
{
    class Drawable;
    class Transformable;
}

namespace mivop
{
    class DynamicObject;
}

namespace mivom
{
    class Graphic;
    class Resource;
    class Shape;
    class Sprite;

    /// One particle of a particle system: a slot of the system's pool, live while the pool
    /// has it in use.
    ///
    /// A particle is a plain record that the system, its emitters and its affectors read and
    /// write directly. While it lives it has a picture (`drawable`, a sprite or a circle
    /// shape) and a physics body (`physicObject`), both made by the emitter that emitted it.
    /// When the slot is released both are given up, but the slot keeps the objects, so that
    /// the next particle emitted into it reuses them instead of allocating new ones; a reused
    /// picture or body is put back exactly in the state a new one starts in. A body that
    /// joined a physics group is deleted on release instead, which takes it out of the
    /// physics world.
    class Particle : public PoolElement
    {
    public:
        /// What `drawable` is, so that drawing needs no cast per particle.
        enum DrawableKind
        {
            NoDrawable,
            SpriteDrawable,
            ShapeDrawable
        };

        /// A free slot: no picture, no body, 10 seconds of life, white, at (0, 0, 0).
        Particle();
        ~Particle() override;

        /// Taking a free slot (true) makes the particle fresh with age 0 and no age steps;
        /// anything else clears `fresh`. Giving the slot back (false) then resets it.
        void setInUse(bool used) override;

        /// Gives up the picture and the body; rotation, position, velocity, age and rotation
        /// speed back to 0, colour white, 10 seconds of life. The scale and the total life
        /// keep their values; the rotation centre is forgotten, since the rotator that owns
        /// it may be gone by the time the slot is used again.
        void reset();

        /// Makes `drawable` a circle of radius 1 at (x, y), white and filled, as
        /// Shape::createCircle makes it: the slot's kept circle when it has one, else a new
        /// one. Returns it.
        Shape* useCircle(float x, float y);

        /// Makes `drawable` a sprite showing the image, as the sprite constructor from an
        /// image makes it: the slot's kept sprite when it has one, else a new one.
        Sprite* useSprite(const tools::SharedCountedHandle<Resource>& image);

        /// Makes `physicObject` a dynamic body with a bounding circle of radius 1 at (x, y),
        /// at rest, with that maximum speed and no bounce, in no physics group: the slot's
        /// kept body when it has one, else a new one.
        mivop::DynamicObject* useBody(float x, float y, float maxSpeed);

        /// What `drawable` is.
        DrawableKind getDrawableKind() const { return drawableKind; }

        /// Puts the body into that physics group, whose world moves it from then on.
        void joinPhysicsGroup(int groupId);

        /// Whether the body belongs to a physics group, so that the world moves the particle.
        bool isMovedByPhysics() const { return movedByPhysics; }

        /// The picture as the engine's drawable and as a transformable; null without one.
        Graphic* getGraphic() const;
        sf::Transformable* getTransformable() const;

        /// Tints the picture with `colour`: a sprite's colour, a circle's fill and outline.
        void applyColour();

        /// The particle's picture, or null; owned by the slot.
        sf::Drawable* drawable;

        /// The particle's physics body, or null; owned by the slot.
        mivop::DynamicObject* physicObject;

        /// Seconds of life left.
        float remainingLife;

        /// The emitter's maximum life, set at emission: the life span that colour fades
        /// measure the particle's age against.
        float totalLife;

        /// Seconds since emission.
        float age;

        /// True from the moment the slot is taken until the particle's first move.
        bool fresh;

        /// Age steps gone through since the slot was taken.
        int updateCount;

        /// Drawing scale (x, y).
        mivop::Vector2<float> scale;

        /// Degrees for the picture; with a rotation centre, the particle orbits it instead.
        float rotation;

        /// The point the particle orbits, owned by a rotator; null when it orbits nothing.
        const mivop::Vector3<float>* rotationCentre;

        /// World units.
        mivop::Vector3<float> position;

        /// World units per second.
        mivop::Vector3<float> velocity;

        /// The tint of the picture.
        sf::Color colour;

        /// Added to `rotation` per second by the rotator.
        float rotationSpeed;

    private:
        Particle(const Particle&) = delete;
        Particle& operator=(const Particle&) = delete;

        /// The picture as one of the bases that sprites and shapes share.
        template <class Base>
        Base* pictureAs() const;

        /// Keep the picture and the body for the slot's next particle.
        void keepDrawable();
        void keepBody();

        DrawableKind drawableKind;

        /// The body joined a physics group (kept here so that moving needs no look at it).
        bool movedByPhysics;

        /// The tint the picture has now.
        sf::Color shownColour;

        /// The picture and body of an earlier particle of this slot, kept for reuse.
        Sprite* keptSprite;
        Shape* keptCircle;
        mivop::DynamicObject* keptBody;
    };
}

#endif
