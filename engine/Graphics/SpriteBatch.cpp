#include "Graphics/SpriteBatch.h"

#include <algorithm>
#include <typeinfo>

#include <SFML/Graphics/RenderTarget.hpp>

#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"

namespace mivom
{
    namespace
    {
        /// The most vertices one draw call sends. The software OpenGL driver works a draw
        /// call's vertices out in buffers of its own, and for large calls those come as
        /// fresh pages every frame: with 4,000 or 80,000 vertices in one call its work on
        /// the main thread took 1.3x to 1.9x that of the same quads sent 512 at a time.
        const std::size_t MaxVerticesPerDraw = 512;

        /// Moves the quad's corners by the matrix with the same products and sums, in the
        /// same order, as the graphics library's point transform, so the same values; written
        /// here so that it is inlined.
        void transformQuad(const float* matrix, sf::Vertex* quad)
        {
            const float a = matrix[0];
            const float b = matrix[4];
            const float c = matrix[12];
            const float d = matrix[1];
            const float e = matrix[5];
            const float f = matrix[13];
            for (int corner = 0; corner < 4; ++corner)
            {
                sf::Vector2f& point = quad[corner].position;
                const float x = point.x;
                const float y = point.y;
                point.x = a * x + b * y + c;
                point.y = d * x + e * y + f;
            }
        }
    }

    SpriteBatch::SpriteBatch() : target(nullptr), identity(true), runBlendMode(BlendAlpha), pending(0), drawCalls(0) {}

    void SpriteBatch::begin(sf::RenderTarget& renderTarget, const sf::RenderStates& renderStates)
    {
        target = &renderTarget;
        states = renderStates;
        identity = std::equal(states.transform.getMatrix(), states.transform.getMatrix() + 16,
                              sf::Transform::Identity.getMatrix());
        pending = 0;
        drawCalls = 0;
    }

    void SpriteBatch::draw(const Sprite& sprite)
    {
        if (!target)
            return;
        // A derived class may draw otherwise.
        if (typeid(sprite) != typeid(Sprite))
        {
            flush();
            target->draw(sprite, states);
            return;
        }
        sprite.stepWhenDrawn();
        const sf::Texture* texture = sprite.getTexture();
        if (!sprite.isVisible() || !texture)
            return;

        // The engine's mode is compared first: the library's takes a conversion.
        const BlendMode blendMode = sprite.getBlendMode();
        if (blendMode != runBlendMode || run.texture != texture)
        {
            const sf::BlendMode renderBlendMode = Graphic::toRenderBlendMode(blendMode);
            if (pending != 0 && (run.texture != texture || !(run.blendMode == renderBlendMode)))
                flush();
            run.texture = texture;
            run.blendMode = renderBlendMode;
            runBlendMode = blendMode;
        }

        sf::Vertex* quad = appendQuad();
        sprite.makeQuad(quad);
        // Under no transform of its own the sprite's stands alone: the product would be the
        // same matrix.
        if (identity)
            transformQuad(sprite.getTransform().getMatrix(), quad);
        else
            transformQuad(sf::Transform(states.transform).combine(sprite.getTransform()).getMatrix(), quad);

        if (!sprite.getGridLines().empty())
        {
            flush();
            for (const Shape* line : sprite.getGridLines())
                target->draw(*line, states);
        }
    }

    void SpriteBatch::end()
    {
        flush();
        target = nullptr;
    }

    sf::Vertex* SpriteBatch::appendQuad()
    {
        if (pending + 4 > MaxVerticesPerDraw)
            flush();
        if (vertices.empty())
            vertices.resize(MaxVerticesPerDraw);
        sf::Vertex* quad = vertices.data() + pending;
        pending += 4;
        return quad;
    }

    void SpriteBatch::flush()
    {
        if (!target || pending == 0)
            return;
        sf::RenderStates drawn(run.blendMode, sf::Transform::Identity, run.texture, states.shader);
        target->draw(vertices.data(), pending, sf::Quads, drawn);
        ++drawCalls;
        pending = 0;
    }
}
