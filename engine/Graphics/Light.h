#ifndef MIVOM_LIGHT_H
#define MIVOM_LIGHT_H

#include <map>

#include <SFML/Graphics/RenderTarget.hpp>

#include "Geometry/Vector2.h"
#include "Graphics/Color.h"

namespace mivop
{
    class PhysicObject;
}

namespace mivom
{
    struct ColorFader;

    /// The base of the engine's lights: a coloured light at a world position with a reach,
    /// computed on the processor. Every frame the light manager asks each enabled light to
    /// update its lit area against the obstacles, then to draw itself into the light map.
    /// The base only fades its colour; point and directional lights light something.
    class Light
    {
    public:
        /// The obstacles as the light manager keeps them: physics bodies by object id.
        using ObstacleMap = std::map<int, mivop::PhysicObject*>;

        /// At (0, 0), white, reach 0, enabled, no id yet (-1), not dynamic.
        Light();

        /// The defaults, with that id and dynamic flag.
        Light(int id, bool dynamic);

        /// The defaults, with that position, reach and colour.
        Light(const mivop::Vector2<float>& position, float radius, const Color& color);

        /// Everything given.
        Light(int id, bool dynamic, const mivop::Vector2<float>& position, float radius, const Color& color);

        /// Deletes the running colour fade.
        virtual ~Light() = 0;

        /// Moves the colour fade on by the frame time; draws nothing. Lights that draw call
        /// it before anything else.
        virtual void draw(sf::RenderTarget* target);

        /// Recomputes the lit area against the obstacles; nothing in the base.
        virtual void update(const ObstacleMap& obstacles);

        /// Copies both coordinates.
        virtual void setPosition(const mivop::Vector2<float>& newPosition);

        /// Stores the reach when it is not negative; a negative value or NaN changes nothing.
        virtual void setRadius(float newRadius);

        /// Fades the colour from its current value to target over duration seconds,
        /// replacing a fade that runs.
        void fadeTo(const Color& target, float duration);

        /// Moves the colour fade on by that many seconds: the colour follows the fade, and
        /// once the fade is over it takes the target colour and the fade is dropped.
        void advanceColorFade(float seconds);

        /// Whether a colour fade runs.
        bool isFading() const { return colorFader != nullptr; }

        const mivop::Vector2<float>& getPosition() const { return position; }
        float getRadius() const { return radius; }

        const Color& getColor() const { return color; }
        void setColor(const Color& value) { color = value; }

        /// Only enabled lights are updated and drawn by the light manager.
        bool isEnabled() const { return enabled; }
        void setEnabled(bool value) { enabled = value; }

        /// The id under which the light manager keeps the light; -1 before it has one.
        int getId() const { return id; }
        void setId(int value) { id = value; }

        /// Set for lights that the manager adds or creates as updated every frame, cleared
        /// for static ones; no lighting computation reads it.
        bool isDynamic() const { return dynamic; }
        void setDynamic(bool value) { dynamic = value; }

    protected:
        mivop::Vector2<float> position;
        Color color;
        float radius = 0.f;

    private:
        Light(const Light&) = delete;
        Light& operator=(const Light&) = delete;

        ColorFader* colorFader = nullptr;
        bool enabled = true;
        int id = -1;
        bool dynamic = false;
    };
}

#endif
