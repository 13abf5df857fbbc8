/*
 * Runs the life of a pool slot and recycles its picture and physics body from one particle to the
 * next. Taking the slot resets its counters, the use methods then give it a picture and a body,
 * and releasing it moves both into the kept pointers or deletes them. An object is held either by
 * its live pointer or by its kept pointer, not by both, which is what makes each one get deleted
 * once. The kind of the picture is stored beside the pointer and decides every cast, so the two
 * must change together.
 */
#include "Particles/Particle.h"

#include "Geometry/BoundingCircle.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Physics/DynamicObject.h"

namespace mivom
{
    namespace
    {
        const float freshLife = 10.f;
        const float bodyRadius = 1.f;
        const float circleRadius = 1.f;
    }

    Particle::Particle()
        : drawable(nullptr),
          physicObject(nullptr),
          remainingLife(freshLife),
          totalLife(0.f),
          age(0.f),
          fresh(false),
          updateCount(0),
          scale(0.f, 0.f),
          rotation(0.f),
          rotationCentre(nullptr),
          colour(sf::Color::White),
          rotationSpeed(0.f),
          drawableKind(NoDrawable),
          movedByPhysics(false),
          shownColour(sf::Color::White),
          keptSprite(nullptr),
          keptCircle(nullptr),
          keptBody(nullptr)
    {
    }

    // The live objects first go through the same path as on release, so a body in a physics group
    // is deleted there; what ends up in the kept pointers is deleted after it.
    Particle::~Particle()
    {
        keepDrawable();
        keepBody();
        delete keptSprite;
        delete keptCircle;
        delete keptBody;
    }

    // The old state decides what happens, so the base class records the new one last. Taking a
    // slot that is already in use only clears the fresh mark; age and update count go on.
    void Particle::setInUse(bool used)
    {
        if (!isInUse() && used)
        {
            fresh = true;
            age = 0.f;
            updateCount = 0;
        }
        else
        {
            fresh = false;
        }
        if (!used)
            reset();
        PoolElement::setInUse(used);
    }

    void Particle::reset()
    {
        keepDrawable();
        keepBody();
        rotation = 0.f;
        rotationCentre = nullptr;
        position.set(0.f, 0.f, 0.f);
        velocity.set(0.f, 0.f, 0.f);
        colour = sf::Color::White;
        remainingLife = freshLife;
        age = 0.f;
        rotationSpeed = 0.f;
    }

    // A slot that has shown both kinds can hold one sprite and one circle at the same time. The
    // downcasts are valid only while drawableKind matches the object.
    void Particle::keepDrawable()
    {
        if (!drawable)
            return;
        // One kept object of each kind; a second one of a kind is not worth keeping.
        if (drawableKind == SpriteDrawable && !keptSprite)
            keptSprite = static_cast<Sprite*>(drawable);
        else if (drawableKind == ShapeDrawable && !keptCircle)
            keptCircle = static_cast<Shape*>(drawable);
        else
            delete drawable;
        drawable = nullptr;
        drawableKind = NoDrawable;
    }

    void Particle::keepBody()
    {
        // The group id is asked of the body as well as the flag, so a body put into a group
        // directly, not through joinPhysicsGroup, is deleted too.
        if (!physicObject)
            return;
        // A body in a physics group leaves the world by being deleted.
        if (!movedByPhysics && physicObject->getGroupId() < 0 && !keptBody)
            keptBody = physicObject;
        else
            delete physicObject;
        physicObject = nullptr;
        movedByPhysics = false;
    }

    void Particle::joinPhysicsGroup(int groupId)
    {
        if (!physicObject)
            return;
        physicObject->setGroupId(groupId);
        // Group 0 counts as a group; only a negative id leaves the particle to move itself.
        movedByPhysics = groupId >= 0;
    }

    // The cast goes through the concrete class because sf::Drawable and the wanted base are
    // separate bases of it: only from the full type can the compiler work out the address of the
    // other base.
    template <class Base>
    Base* Particle::pictureAs() const
    {
        switch (drawableKind)
        {
        case SpriteDrawable:
            return static_cast<Sprite*>(drawable);
        case ShapeDrawable:
            return static_cast<Shape*>(drawable);
        case NoDrawable:
            break;
        }
        return nullptr;
    }

    Graphic* Particle::getGraphic() const
    {
        return pictureAs<Graphic>();
    }

    sf::Transformable* Particle::getTransformable() const
    {
        return pictureAs<sf::Transformable>();
    }

    void Particle::applyColour()
    {
        if (colour == shownColour)
            return;
        // Recorded even without a picture. That loses nothing, since useCircle and useSprite set
        // it back to white and the next call then tints the new picture.
        shownColour = colour;
        if (drawableKind == SpriteDrawable)
        {
            static_cast<Sprite*>(drawable)->setColor(colour);
        }
        else if (drawableKind == ShapeDrawable)
        {
            const Color tint(colour);
            static_cast<Shape*>(drawable)->setFillColor(tint);
            static_cast<Shape*>(drawable)->setOutlineColor(tint);
        }
    }

    Shape* Particle::useCircle(float x, float y)
    {
        // A circle the slot shows right now becomes the kept one here, if none was kept yet, and
        // is taken up again just below.
        keepDrawable();
        Shape* circle = keptCircle;
        // The pointer is cleared because the circle is about to become the live picture; left set,
        // the same object would be deleted twice.
        keptCircle = nullptr;
        if (circle)
        {
            // Back to what createCircle gives: only placement and colours ever change.
            circle->sf::Transformable::setPosition(x, y);
            circle->sf::Transformable::setScale(1.f, 1.f);
            circle->sf::Transformable::setRotation(0.f);
            circle->setFillColor(Color(255, 255, 255, 255));
            circle->setOutlineColor(Color(255, 255, 255, 255));
        }
        else
        {
            circle = Shape::createCircle(x, y, circleRadius, sf::Color::White, true);
        }
        drawable = circle;
        drawableKind = ShapeDrawable;
        // Must match the white set above, or applyColour would skip a tint that is needed.
        shownColour = sf::Color::White;
        return circle;
    }

    Sprite* Particle::useSprite(const tools::SharedCountedHandle<Resource>& image)
    {
        keepDrawable();
        Sprite* sprite = keptSprite;
        keptSprite = nullptr;
        if (sprite)
        {
            // Back to what a new sprite of the image shows.
            sprite->sf::Transformable::setPosition(0.f, 0.f);
            sprite->sf::Transformable::setScale(1.f, 1.f);
            sprite->sf::Transformable::setRotation(0.f);
            sprite->setColor(sf::Color::White);
            sprite->setRelativeOrigin(0.f, 0.f);
            // The kept sprite may still show an earlier particle's image, so the image is set on
            // each reuse.
            sprite->setImage(image, false);
        }
        else
        {
            sprite = new Sprite(image);
        }
        drawable = sprite;
        drawableKind = SpriteDrawable;
        shownColour = sf::Color::White;
        return sprite;
    }

    mivop::DynamicObject* Particle::useBody(float x, float y, float maxSpeed)
    {
        keepBody();
        // This local hides the member of the same name: the particle's own position is not changed
        // here.
        const mivop::Vector2<float> position(x, y);
        mivop::DynamicObject* body = keptBody;
        keptBody = nullptr;
        if (body)
        {
            // A kept body never joined the world, so only these were set on it.
            body->setMaxSpeed(maxSpeed);
            body->setBouncingCoef(0.f);
            body->setLinearVelocity(mivop::Vector2<float>(0.f, 0.f));
            body->setPosition(position, false);
        }
        else
        {
            body = new mivop::DynamicObject(new mivop::BoundingCircle(bodyRadius), position,
                                            mivop::Vector2<float>(0.f, 0.f), maxSpeed, 0.f);
        }
        physicObject = body;
        return body;
    }
}
