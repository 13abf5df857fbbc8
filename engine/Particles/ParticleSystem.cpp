/*
 * Runs one particle effect over a fixed pool: each step ages the live particles, lets the
 * affectors change them, moves them and then has the emitters add new ones. The pool holds the
 * memory and liveParticles lists the slots in use, oldest first, so a particle has to enter and
 * leave both together. Nothing moves until init has made the pool and the system is active. update
 * draws while it moves, whereas simulate leaves that to draw, so that steps can run on another
 * thread. Emitters and affectors added to the system belong to it.
 */
#include "Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Particles/ParticleAffector.h"
#include "Particles/ParticleEmitter.h"
#include "Particles/ParticleManager.h"
#include "Particles/ParticlePool.h"
#include "Physics/DynamicObject.h"

namespace mivom
{
    namespace
    {
        const int defaultAllowedParticles = 500;
    }

    const int ParticleSystem::maxAllowedParticles = 1000000;

    ParticleSystem::ParticleSystem()
        : renderTarget(nullptr),
          active(false),
          discarded(false),
          initialised(false),
          allowedParticles(defaultAllowedParticles),
          direction(1.f, 0.f, 0.f),
          layer(nullptr),
          pool(nullptr),
          batchedDrawing(true),
          lastDrawCalls(0)
    {
    }

    // The copy gets its own clones of the emitters and affectors but no pool and no live
    // particles, so it needs its own init before it can run. It takes over active, while discarded
    // starts false, so a copy of a discarded system is not deleted with it.
    ParticleSystem::ParticleSystem(const ParticleSystem& other)
        : tools::Scriptable(other),
          renderTarget(other.renderTarget),
          active(other.active),
          discarded(false),
          initialised(false),
          name(other.name),
          allowedParticles(other.allowedParticles),
          position(other.position),
          direction(other.direction),
          layer(nullptr),
          pool(nullptr),
          batchedDrawing(other.batchedDrawing),
          lastDrawCalls(0)
    {
        for (const ParticleEmitter* emitter : other.emitters)
            addEmitter(emitter->clone());
        for (const ParticleAffector* affector : other.affectors)
            addAffector(affector->clone());
    }

    ParticleSystem::~ParticleSystem()
    {
        if (initialised)
            deinit();
        // Take the lists first: a deleted emitter or affector would detach itself.
        std::vector<ParticleEmitter*> ownEmitters;
        ownEmitters.swap(emitters);
        for (ParticleEmitter* emitter : ownEmitters)
        {
            emitter->setSystem(nullptr);
            emitter->setEnabled(false);
            delete emitter;
        }
        std::vector<ParticleAffector*> ownAffectors;
        ownAffectors.swap(affectors);
        for (ParticleAffector* affector : ownAffectors)
        {
            affector->setSystem(nullptr);
            delete affector;
        }
        delete pool;
    }

    ParticleSystem* ParticleSystem::clone() const
    {
        return new ParticleSystem(*this);
    }

    void ParticleSystem::copySettingsFrom(const ParticleSystem& other)
    {
        // Copying from itself would delete the very emitters it is about to read.
        if (&other == this)
            return;
        clearEmitters();
        clearAffectors();
        ParticleManager* manager = ParticleManager::getInstance();
        for (const ParticleEmitter* source : other.emitters)
        {
            // The emitter is made anew by its type name, so a kind without a registered factory is
            // left out of the copy.
            if (ParticleEmitter* emitter = manager->createEmitter(source->getTypeName(), this))
            {
                addEmitter(emitter);
                emitter->copySettings(*source);
            }
        }
        for (const ParticleAffector* source : other.affectors)
        {
            if (ParticleAffector* affector = manager->createAffector(source->getName(), this))
            {
                addAffector(affector);
                source->copyNameTo(*affector);
            }
        }
    }

    // Life cycle

    void ParticleSystem::init()
    {
        if (initialised)
            return;
        // allowedParticles counts only when the pool is made; a later change waits until deinit
        // and init run again.
        if (!pool)
            pool = new ParticlePool(allowedParticles);
        pool->allocate();
        initialised = true;
    }

    // Frees the pool with its live particles; emitters and affectors stay, so init can start the
    // system afresh.
    void ParticleSystem::deinit()
    {
        if (!initialised)
            return;
        initialised = false;
        if (!pool)
            return;
        for (Particle* particle : liveParticles)
            pool->release(particle->getIndex());
        liveParticles.clear();
        delete pool;
        pool = nullptr;
    }

    // Emission comes last, so a new particle is first affected, moved and drawn in the next step.
    // Ageing comes first, so the affectors do not see a particle that has just expired.
    void ParticleSystem::update(float dt)
    {
        if (!active || !initialised)
            return;
        ageParticles(dt);
        applyAffectors(dt);
        moveParticles(dt, true);
        emitParticles(dt);
    }

    void ParticleSystem::simulate(float dt)
    {
        if (!active || !initialised)
            return;
        ageParticles(dt);
        applyAffectors(dt);
        moveParticles(dt, false);
        emitParticles(dt);
    }

    void ParticleSystem::draw()
    {
        sf::RenderTarget* target = currentTarget();
        if (!pool || !target)
            return;
        const sf::Vector2f offset = getDrawOffset();
        beginDrawing(*target);
        // Newest first, so older particles lie over newer ones, in the same order as moveParticles
        // draws them.
        for (auto it = liveParticles.rbegin(); it != liveParticles.rend(); ++it)
            drawParticle(**it, offset, *target);
        endDrawing();
    }

    // With discard set, the manager that holds the system deletes it at its next update. The live
    // particles stay as they are, and stop(false) takes back an earlier discard.
    void ParticleSystem::stop(bool discard)
    {
        active = false;
        discarded = discard;
    }

    void ParticleSystem::setAllowedParticles(int count)
    {
        // -5 becomes 0 and 2000000 becomes 1000000. An existing pool keeps its size.
        allowedParticles = std::clamp(count, 0, maxAllowedParticles);
    }

    // Emitters and affectors

    void ParticleSystem::addEmitter(ParticleEmitter* emitter)
    {
        if (!emitter)
            return;
        emitters.push_back(emitter);
        emitter->setSystem(this);
    }

    void ParticleSystem::addAffector(ParticleAffector* affector)
    {
        if (!affector)
            return;
        affectors.push_back(affector);
        affector->setSystem(this);
    }

    void ParticleSystem::detachEmitter(ParticleEmitter* emitter)
    {
        const auto found = std::find(emitters.begin(), emitters.end(), emitter);
        if (found != emitters.end())
            emitters.erase(found);
    }

    void ParticleSystem::detachAffector(ParticleAffector* affector)
    {
        const auto found = std::find(affectors.begin(), affectors.end(), affector);
        if (found != affectors.end())
            affectors.erase(found);
    }

    void ParticleSystem::removeEmitter(int index)
    {
        if (index < 0 || index >= getEmitterCount())
            return;
        ParticleEmitter* emitter = emitters[static_cast<std::size_t>(index)];
        emitters.erase(emitters.begin() + index);
        // Off the list and without a system before it is deleted, so its destructor finds nothing
        // to detach.
        emitter->setSystem(nullptr);
        ParticleManager::deleteEmitter(emitter);
    }

    void ParticleSystem::removeAffector(int index)
    {
        if (index < 0 || index >= getAffectorCount())
            return;
        ParticleAffector* affector = affectors[static_cast<std::size_t>(index)];
        affectors.erase(affectors.begin() + index);
        // Leaving the system lets go of the particles that refer to the affector.
        affector->setSystem(nullptr);
        ParticleManager::deleteAffector(affector);
    }

    void ParticleSystem::clearEmitters()
    {
        while (!emitters.empty())
            removeEmitter(getEmitterCount() - 1);
    }

    void ParticleSystem::clearAffectors()
    {
        while (!affectors.empty())
            removeAffector(getAffectorCount() - 1);
    }

    ParticleEmitter* ParticleSystem::getEmitter(int index) const
    {
        return index >= 0 && index < getEmitterCount() ? emitters[static_cast<std::size_t>(index)] : nullptr;
    }

    ParticleAffector* ParticleSystem::getAffector(int index) const
    {
        return index >= 0 && index < getAffectorCount() ? affectors[static_cast<std::size_t>(index)] : nullptr;
    }

    // Particles

    ParticleIterator ParticleSystem::getParticleIterator() const
    {
        return ParticleIterator(liveParticles.begin(), liveParticles.end());
    }

    Particle* ParticleSystem::getLiveParticle(int index) const
    {
        return index >= 0 && index < getLiveParticleCount() ? liveParticles[static_cast<std::size_t>(index)]
                                                            : nullptr;
    }

    int ParticleSystem::getCapacity() const
    {
        return pool ? pool->getCount() : allowedParticles;
    }

    void ParticleSystem::releaseAllParticles()
    {
        if (!pool)
            return;
        // Pool and list are emptied together; a pointer left in liveParticles would refer to a
        // slot that can be handed out again.
        pool->releaseAll();
        liveParticles.clear();
    }

    Particle* ParticleSystem::spawnParticle()
    {
        // The exhausted flag stays set after a failed acquire until a slot is released, so a full
        // pool turns further calls away here.
        if (!pool || pool->isExhausted())
            return nullptr;
        Particle* particle = pool->acquire();
        if (particle)
            liveParticles.push_back(particle);
        return particle;
    }

    bool ParticleSystem::isDiscardedEntry(const std::pair<const std::string, ParticleSystem*>& entry)
    {
        return entry.second && entry.second->isDiscarded();
    }

    // Steps

    void ParticleSystem::ageParticles(float dt)
    {
        if (!pool)
            return;
        // Frees the expired particles and closes the gaps in one pass, keeping the order.
        std::size_t kept = 0;
        // kept does not overtake the read position, so the list can be rewritten while it is read.
        // With A, B, C and B expired, A stays at 0, C moves to 1 and the list shrinks to 2.
        for (auto it = liveParticles.cbegin(); it != liveParticles.cend(); ++it)
        {
            ParticleIterator::prefetchAhead(it, liveParticles.cend());
            Particle* particle = *it;
            ++particle->updateCount;
            // Life equal to dt still counts: with 0.02 left, a dt of 0.02 keeps the particle with
            // 0 left, and the next step with a positive dt frees it.
            if (dt <= particle->remainingLife)
            {
                particle->remainingLife -= dt;
                liveParticles[kept++] = particle;
            }
            else
            {
                pool->release(particle->getIndex());
            }
        }
        liveParticles.resize(kept);
    }

    void ParticleSystem::applyAffectors(float dt)
    {
        // By index, with the size read anew each time, because an affector that changes the list
        // would invalidate an iterator.
        for (std::size_t i = 0; i < affectors.size(); ++i)
            affectors[i]->apply(*this, dt);
    }

    void ParticleSystem::moveParticles(float dt, bool drawing)
    {
        sf::RenderTarget* target = drawing ? currentTarget() : nullptr;
        const sf::Vector2f offset = target ? getDrawOffset() : sf::Vector2f();
        if (target)
            beginDrawing(*target);
        for (auto it = liveParticles.rbegin(); it != liveParticles.rend(); ++it)
        {
            ParticleIterator::prefetchAhead(it, liveParticles.rend());
            Particle& particle = **it;
            // A body in a physics group is moved by the physics world.
            if (!particle.isMovedByPhysics())
                particle.position += particle.velocity * dt;
            if (particle.rotation != 0.f)
                turnParticle(particle, dt);
            // Cleared after applyAffectors has run, so a mark set at emission lasts through the
            // particle's first pass of affectors.
            particle.fresh = false;
            if (target)
                drawParticle(particle, offset, *target);
            particle.age += dt;
        }
        if (target)
            endDrawing();
    }

    // A particle with a centre orbits it and its graphic is not turned here; without one the
    // graphic turns on the spot, to particle.rotation, which SFML takes in degrees.
    void ParticleSystem::turnParticle(Particle& particle, float dt)
    {
        if (const mivop::Vector3<float>* centre = particle.rotationCentre)
        {
            // The orbit turns by this update's share of the rotation, in radians.
            const float angle = particle.rotationSpeed * dt;
            const float s = std::sin(angle);
            const float k = std::cos(angle);
            // An offset of (10, 0) and a quarter turn, with s = 1 and k = 0, become (0, -10): up
            // on a screen whose y grows downwards. dx and dy are taken before the position
            // changes, as both new coordinates need the old ones.
            const float dx = particle.position.getX() - centre->getX();
            const float dy = particle.position.getY() - centre->getY();
            particle.position.set(centre->getX() + k * dx + s * dy, centre->getY() - s * dx + k * dy,
                                  particle.position.getZ());
            return;
        }
        if (Graphic* graphic = particle.getGraphic())
        {
            graphic->setRelativeOrigin(0.5f * particle.scale.getX(), 0.5f * particle.scale.getY());
            particle.getTransformable()->setRotation(particle.rotation);
        }
    }

    void ParticleSystem::emitParticles(float dt)
    {
        if (!pool)
            return;
        emissionCounts.resize(emitters.size());
        unsigned long long sum = 0;
        for (std::size_t i = 0; i < emitters.size(); ++i)
        {
            emissionCounts[i] = emitters[i]->getEmissionCount(dt);
            sum += emissionCounts[i];
        }

        const unsigned long long capacity = static_cast<unsigned long long>(pool->getCount());
        if (sum > capacity)
        {
            // Shares out the pool's size in proportion: counts of 600 and 400 with 500 slots get a
            // factor of 0.5 and become 300 and 200. Fractions are cut off. The limit is the whole
            // pool, not its free slots, so emitBatch may still run out.
            const float factor = static_cast<float>(capacity) / static_cast<float>(sum);
            for (unsigned& count : emissionCounts)
                count = static_cast<unsigned>(static_cast<float>(count) * factor);
        }

        for (std::size_t i = 0; i < emitters.size() && i < emissionCounts.size(); ++i)
            if (emitters[i]->isEnabled())
                emitBatch(*emitters[i], emissionCounts[i], dt);
    }

    void ParticleSystem::emitBatch(ParticleEmitter& emitter, unsigned n, float dt)
    {
        // Also keeps the step below from dividing by zero.
        if (n == 0)
            return;
        // Spreads the batch over the step: for dt 0.1 and n 4 the offsets are 0, 0.025, 0.05 and
        // 0.075, so at velocity 100 the particles start 0, 2.5, 5 and 7.5 further on instead of
        // all in one place.
        const float step = dt / static_cast<float>(n);
        float offset = 0.f;
        for (unsigned i = 0; i < n; ++i)
        {
            Particle* particle = spawnParticle();
            // No slot is free, so the rest of the batch is dropped here.
            if (!particle)
                return;
            emitter.initParticle(*particle);
            particle->position += particle->velocity * offset;
            for (ParticleAffector* affector : affectors)
                affector->initParticle(*particle);
            offset += step;
        }
    }

    // Drawing

    sf::RenderTarget* ParticleSystem::currentTarget() const
    {
        if (renderTarget)
            return renderTarget;
        return SFMLManager::getInstance()->getRenderTexture();
    }

    void ParticleSystem::beginDrawing(sf::RenderTarget& target)
    {
        lastDrawCalls = 0;
        if (batchedDrawing)
            batch.begin(target);
    }

    void ParticleSystem::endDrawing()
    {
        if (!batchedDrawing)
            return;
        batch.end();
        lastDrawCalls = batch.getDrawCalls();
    }

    void ParticleSystem::drawParticle(Particle& particle, const sf::Vector2f& offset, sf::RenderTarget& target)
    {
        sf::Transformable* placement = particle.getTransformable();
        if (!placement)
            return;
        // The offset goes into the graphic only; particle.position stays free of it, so it does
        // not pile up from frame to frame.
        placement->setPosition(particle.position.getX() + offset.x, particle.position.getY() + offset.y);
        placement->setScale(particle.scale.getX(), particle.scale.getY());
        particle.applyColour();
        if (batchedDrawing)
        {
            batch.add(particle);
            return;
        }
        target.draw(*particle.drawable);
        ++lastDrawCalls;
    }

    // Script block (the readers and writers are in ParticleSystemBlock.cpp)

    void ParticleSystem::addChild(const std::string&, tools::Scriptable* child)
    {
        // The child belongs to this system from here on: a kind that is neither emitter nor
        // affector is deleted, and the name passed with it is not used.
        if (ParticleEmitter* emitter = dynamic_cast<ParticleEmitter*>(child))
            addEmitter(emitter);
        else if (ParticleAffector* affector = dynamic_cast<ParticleAffector*>(child))
            addAffector(affector);
        else
            delete child;
    }
}
