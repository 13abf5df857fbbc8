#ifndef MIVOM_PARTICLEBATCH_H
#define MIVOM_PARTICLEBATCH_H

#include <vector>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/PrimitiveType.hpp>
#include <SFML/Graphics/Vertex.hpp>

namespace sf
{
    class RenderTarget;
    class Texture;
}

namespace mivom
{
    class Particle;
    class Shape;
    class Sprite;

    /// Draws a system's particles in as few draw calls as give the same pixels as drawing
    /// each particle's picture on its own, in the same order.
    ///
    /// Consecutive sprites that share a texture and a blend mode go into one array of quads,
    /// whatever their colours, since one draw call keeps the order of its quads. Circles go
    /// into one array of triangles (their fans) and one of lines (their outlines), drawn in
    /// that order; the outlines thus land after fills that were drawn before them, which
    /// gives the same pixels only when every colour involved is the same, so from the first
    /// outlined circle on a run takes only circles of that outline's colour. Anything else
    /// starts a new run. The vertices are transformed here, as the graphics library does for
    /// a lone sprite, so a batched sprite lands on exactly the pixels of a lone one.
    ///
    /// The buffers grow to the largest frame and are then reused: drawing allocates nothing.
    class ParticleBatch
    {
    public:
        ParticleBatch();

        /// Starts a frame into the target.
        void begin(sf::RenderTarget& target);

        /// Adds the particle's picture as it is placed now; nothing when it has none or
        /// it is hidden.
        void add(const Particle& particle);

        /// Draws what is pending; the frame is over.
        void end();

        /// Draw calls made since begin.
        int getDrawCalls() const { return drawCalls; }

    private:
        enum RunKind
        {
            NoRun,
            SpriteRun,
            ShapeRun
        };

        void addSprite(const Sprite& sprite);
        void addShape(const Shape& shape);

        /// Whether the circle whose vertices sit in `fan` and `outline` can join the run
        /// without changing a pixel.
        bool shapeFits(bool outlined, const sf::Color& colour, bool singleColour) const;

        /// Draws the run and starts none.
        void flush();

        /// Starts a run of that kind, texture and blend mode, after drawing the one before
        /// when it differs.
        void startRun(RunKind kind, const sf::Texture* texture, const sf::BlendMode& blendMode);

        sf::RenderTarget* target;
        RunKind run;
        const sf::Texture* texture;
        sf::BlendMode blendMode;

        /// Shape runs: whether an outline is in, and then the one colour the run may hold.
        bool outlined;
        sf::Color runColour;

        std::vector<sf::Vertex> vertices;
        std::vector<sf::Vertex> outlines;
        std::vector<sf::Vertex> fan;
        std::vector<sf::Vertex> outline;
        int drawCalls;
    };
}

#endif
