#ifndef MIVOM_SPRITEBATCH_H
#define MIVOM_SPRITEBATCH_H

#include <cstddef>
#include <vector>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "utils/BlendMode.h"

namespace sf
{
    class RenderTarget;
}

namespace mivom
{
    class Sprite;

    /// Draws sprites one after another as drawing each with `target.draw(sprite, states)`
    /// does, in as few draw calls as give the same pixels.
    ///
    /// Consecutive sprites that share a texture, a blend mode and a shader go into one array
    /// of quads: one draw call keeps the order of its quads. The quads are transformed here,
    /// as the graphics library does for a lone sprite, so a batched sprite lands on exactly
    /// the pixels of a lone one. A sprite of a class derived from Sprite, and a sprite's
    /// debug grid lines, are drawn on their own after what is pending.
    ///
    /// Example:
    ///     batch.begin(target);
    ///     for (const Sprite* sprite : sprites)
    ///         batch.draw(*sprite);
    ///     batch.end();
    ///
    /// A run is sent in pieces of at most 128 quads (each piece a draw call, in order), which
    /// the software OpenGL driver takes in far less time than one large call. The buffer
    /// holds one piece and is reused: drawing allocates nothing after the first quad.
    class SpriteBatch
    {
    public:
        SpriteBatch();

        /// Starts drawing into the target, every sprite under the states (their texture
        /// and blend mode are the sprites' own).
        void begin(sf::RenderTarget& target, const sf::RenderStates& states = sf::RenderStates::Default);

        /// What drawing the sprite does: its frame step when it is in no layer, then, when
        /// it is visible and has a texture, its quad.
        void draw(const Sprite& sprite);

        /// Draws what is pending; the drawing is over.
        void end();

        /// Draw calls of quads made since begin.
        int getDrawCalls() const { return drawCalls; }

    private:
        /// Draws the pending quads.
        void flush();

        /// The four vertices of one more pending quad (their values are left to the caller).
        sf::Vertex* appendQuad();

        sf::RenderTarget* target;
        sf::RenderStates states;
        /// The states' transform is the identity.
        bool identity;
        /// The texture and blend mode of the pending quads, with the engine's blend mode
        /// they were drawn with (two engine modes may give one library mode).
        sf::RenderStates run;
        BlendMode runBlendMode;
        /// Room for one draw call's quads; only the first `pending` vertices are in use.
        std::vector<sf::Vertex> vertices;
        std::size_t pending;
        int drawCalls;
    };
}

#endif
