/*
 * Gathers the pictures of consecutive particles into shared vertex lists, so that many particles
 * take few draw calls. Call begin, then add for each particle in drawing order, then end.
 * Neighbours that agree in kind, texture and blend mode form a run; a picture that does not fit
 * makes flush draw the run and start over. Within a shape run all fills are drawn before all
 * outlines, which is why shapes must pass an extra colour test to join.
 */
#include "Particles/ParticleBatch.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Particles/Particle.h"

namespace mivom
{
    namespace
    {
        /// Whether every vertex has the colour.
        bool allOfColour(const std::vector<sf::Vertex>& list, const sf::Color& colour)
        {
            for (const sf::Vertex& vertex : list)
                if (vertex.color != colour)
                    return false;
            return true;
        }
    }

    ParticleBatch::ParticleBatch()
        : target(nullptr), run(NoRun), texture(nullptr), outlined(false), drawCalls(0)
    {
    }

    void ParticleBatch::begin(sf::RenderTarget& renderTarget)
    {
        target = &renderTarget;
        run = NoRun;
        drawCalls = 0;
    }

    void ParticleBatch::add(const Particle& particle)
    {
        switch (particle.getDrawableKind())
        {
        case Particle::SpriteDrawable:
            addSprite(*static_cast<const Sprite*>(particle.drawable));
            break;
        case Particle::ShapeDrawable:
            addShape(*static_cast<const Shape*>(particle.drawable));
            break;
        case Particle::NoDrawable:
            break;
        }
    }

    void ParticleBatch::end()
    {
        // Flushing has to come before the target is cleared, since without a target flush throws
        // the vertices away.
        flush();
        target = nullptr;
    }

    void ParticleBatch::addSprite(const Sprite& sprite)
    {
        const sf::Texture* spriteTexture = sprite.getTexture();
        // Skipped before startRun, so an invisible sprite does not break up the current run.
        if (!sprite.isVisible() || !spriteTexture)
            return;
        startRun(SpriteRun, spriteTexture, sprite.getRenderBlendMode());

        sf::Vertex quad[4];
        sprite.makeQuad(quad);
        const sf::Transform& transform = sprite.getTransform();
        for (sf::Vertex& vertex : quad)
        {
            // One draw call has a single transform for all its vertices, so each sprite's own
            // transform is applied here.
            vertex.position = transform.transformPoint(vertex.position);
            vertices.push_back(vertex);
        }
    }

    void ParticleBatch::addShape(const Shape& shape)
    {
        if (!shape.isVisible() || shape.getPointCount() == 0)
            return;
        fan.clear();
        outline.clear();
        if (shape.isFillEnabled())
            shape.makeFan(fan);
        if (shape.isOutlineEnabled())
            shape.makeOutline(outline);
        if (fan.empty() && outline.empty())
            return;

        // At least one list has entries here, so the first element read exists.
        const sf::Color colour = outline.empty() ? fan[0].color : outline[0].color;
        const bool singleColour = allOfColour(fan, colour) && allOfColour(outline, colour);
        const sf::BlendMode mode = shape.getRenderBlendMode();
        // shapeFits looks at the state of the current run, so it is asked only when the run is one
        // of shapes with this blend mode. After the flush there is no run, and startRun opens a
        // new one even if the mode is the same.
        if (run != ShapeRun || !(blendMode == mode) || !shapeFits(!outline.empty(), colour, singleColour))
            flush();
        startRun(ShapeRun, nullptr, mode);

        const sf::Transform& transform = shape.getTransform();
        for (sf::Vertex& vertex : fan)
            vertex.position = transform.transformPoint(vertex.position);
        for (sf::Vertex& vertex : outline)
            vertex.position = transform.transformPoint(vertex.position);

        // The fan (centre, p1 ... pn, p1) as triangles, the strip as lines.
        for (std::size_t i = 2; i < fan.size(); ++i)
        {
            vertices.push_back(fan[0]);
            vertices.push_back(fan[i - 1]);
            vertices.push_back(fan[i]);
        }
        for (std::size_t i = 1; i < outline.size(); ++i)
        {
            outlines.push_back(outline[i - 1]);
            outlines.push_back(outline[i]);
        }
        if (!outline.empty() && !outlined)
        {
            outlined = true;
            runColour = colour;
        }
    }

    // Reads the outline list that addShape has just filled. Once a run has an outline, a later
    // fill would be drawn beneath it: a blue circle after a red-outlined one would end up under
    // the red line. With one shared colour that order makes no difference.
    bool ParticleBatch::shapeFits(bool withOutline, const sf::Color& colour, bool singleColour) const
    {
        if (outlined)
            return singleColour && colour == runColour;
        // Before the first outline any fill may join, and so may a circle whose outline is
        // of one colour: it becomes the run's first outline.
        return !withOutline || allOfColour(outline, colour);
    }

    void ParticleBatch::startRun(RunKind kind, const sf::Texture* runTexture, const sf::BlendMode& mode)
    {
        if (run == kind && texture == runTexture && blendMode == mode)
            return;
        flush();
        run = kind;
        // Only the pointer is held, so the texture must stay alive until the run is flushed.
        texture = runTexture;
        blendMode = mode;
    }

    void ParticleBatch::flush()
    {
        if (target && run != NoRun)
        {
            sf::RenderStates states(blendMode);
            states.texture = texture;
            const sf::PrimitiveType primitive = run == SpriteRun ? sf::Quads : sf::Triangles;
            if (!vertices.empty())
            {
                target->draw(vertices.data(), vertices.size(), primitive, states);
                ++drawCalls;
            }
            if (!outlines.empty())
            {
                target->draw(outlines.data(), outlines.size(), sf::Lines, states);
                ++drawCalls;
            }
        }
        // Clearing keeps the vectors' capacity, so later runs can fill them without allocating
        // again.
        vertices.clear();
        outlines.clear();
        run = NoRun;
        outlined = false;
    }
}
