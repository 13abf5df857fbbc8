#include "Graphics/SpriteBatch.h"

#include <algorithm>
#include <typeinfo>

#include <SFML/Graphics/RenderTarget.hpp>

#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"

namespace mivom
{
    SpriteBatch::SpriteBatch() : target(nullptr), identity(true), drawCalls(0) {}

    void SpriteBatch::begin(sf::RenderTarget& renderTarget, const sf::RenderStates& renderStates)
    {
        target = &renderTarget;
        states = renderStates;
        identity = std::equal(states.transform.getMatrix(), states.transform.getMatrix() + 16,
                              sf::Transform::Identity.getMatrix());
        vertices.clear();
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

        const sf::BlendMode blendMode = sprite.getRenderBlendMode();
        if (!vertices.empty() && (run.texture != texture || !(run.blendMode == blendMode)))
            flush();
        run.texture = texture;
        run.blendMode = blendMode;

        sf::Vertex quad[4];
        sprite.makeQuad(quad);
        // Under no transform of its own the sprite's stands alone: the product would be the
        // same matrix.
        sf::Transform transform = sprite.getTransform();
        if (!identity)
            transform = sf::Transform(states.transform).combine(transform);
        for (sf::Vertex& vertex : quad)
        {
            vertex.position = transform.transformPoint(vertex.position);
            vertices.push_back(vertex);
        }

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

    void SpriteBatch::flush()
    {
        if (!target || vertices.empty())
            return;
        sf::RenderStates drawn(run.blendMode, sf::Transform::Identity, run.texture, states.shader);
        target->draw(vertices.data(), vertices.size(), sf::Quads, drawn);
        ++drawCalls;
        vertices.clear();
    }
}
