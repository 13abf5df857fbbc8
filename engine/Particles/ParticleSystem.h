#ifndef MIVOM_PARTICLESYSTEM_H
#define MIVOM_PARTICLESYSTEM_H

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <SFML/System/Vector2.hpp>

#include "Geometry/Vector3.h"
#include "Particles/ParticleBatch.h"
#include "Particles/ParticleIterator.h"
#include "utils/Scriptable.h"

namespace sf
{
    class RenderTarget;
}

namespace mivom
{
    class MapLayer;
    class ParticleAffector;
    class ParticleEmitter;
    class ParticlePool;

    /// A particle system ("ParticleSystem" blocks): a fixed pool of particles, the emitters
    /// that create them and the affectors that change them.
    ///
    /// Each update, in this order:
    /// 1. ages the live particles and frees those whose life ran out;
    /// 2. lets every affector act on the live particles;
    /// 3. moves the live particles (newest first) and draws them, so the oldest lands on
    ///    top;
    /// 4. emits: every emitter says how many particles it wants (the counts are scaled
    ///    down together when they add up to more than the pool holds), and each batch is
    ///    spread along its particles' velocities over the update, as if they had been
    ///    emitted at evenly spaced moments of it.
    ///
    /// A system starts inactive and without a pool: init makes the pool of
    /// `allowedParticles` slots, and updates do something only while the system is both
    /// initialised and active. A map layer holds its systems by name, initialises them with
    /// itself and updates them after drawing its own items; the particle manager can hold
    /// and update systems as well.
    ///
    /// Drawing goes to the render target, or, without one, to the SFML manager's off-screen
    /// image; with neither, nothing is drawn and the particles still move. Pictures are
    /// drawn in batches (see ParticleBatch) that give the same pixels as drawing each
    /// particle's picture on its own.
    ///
    /// The system belongs to one thread at a time: an update is not safe against another
    /// update or a change of the system on another thread.
    ///
    /// Example block:
    ///
    ///     ParticleSystem
    ///     {
    ///         name sparks
    ///         active 1
    ///         allowedParticles 200
    ///         PointEmitter
    ///         {
    ///             emissionRate 50
    ///             direction { x 0 y -10 z 0 }
    ///             angle 30
    ///         }
    ///         ColourFaderAffector
    ///         {
    ///             color1 { r 1 g 1 b 1 a 0 }
    ///         }
    ///     }
    class ParticleSystem : public tools::Scriptable
    {
    public:
        /// The largest pool a system takes.
        static const int maxAllowedParticles;

        /// Inactive, not initialised, unnamed, 500 allowed particles, at (0, 0, 0) facing
        /// (1, 0, 0), drawing into the SFML manager's off-screen image.
        ParticleSystem();

        /// Active flag, name, allowed particles, position, direction and script part are
        /// copied, and every emitter and affector is cloned into the copy. The copy is not
        /// discarded, not initialised, in no layer, without particles, and draws where this
        /// one draws.
        ParticleSystem(const ParticleSystem& other);

        /// De-initialises, disables and deletes the emitters, deletes the affectors.
        ~ParticleSystem() override;

        ParticleSystem* clone() const override;

        /// Replaces the emitters and affectors by new ones made through the particle
        /// manager: an emitter of each of the other system's emitter types with all its
        /// settings, an affector of each of its affector names with only the name copied.
        /// Types and names without a factory are skipped.
        void copySettingsFrom(const ParticleSystem& other);

        // Life cycle.

        /// Makes the pool of `allowedParticles` slots; nothing when initialised.
        virtual void init();

        /// Gives every particle back and deletes the pool; nothing unless initialised.
        virtual void deinit();

        /// One update of dt seconds (the four steps above); nothing unless active and
        /// initialised.
        void update(float dt);

        /// The same update without drawing, for a loop that runs on a thread of its own;
        /// the thread that owns the drawing then calls draw.
        void simulate(float dt);

        /// Draws the live particles where they are, newest first; nothing without a pool
        /// or a render target.
        void draw();

        /// Inactive, and marked for the particle manager to delete when discard is true.
        void stop(bool discard);

        bool isDiscarded() const { return discarded; }
        bool isInitialised() const { return initialised; }
        void setActive(bool on) { active = on; }
        bool isActive() const { return active; }
        std::string getName() const { return name; }
        void setName(const std::string& newName) { name = newName; }
        void setLayer(MapLayer* newLayer) { layer = newLayer; }
        MapLayer* getLayer() const { return layer; }

        /// Where the particles are drawn; null draws into the SFML manager's off-screen image.
        void setRenderTarget(sf::RenderTarget* target) { renderTarget = target; }
        sf::RenderTarget* getRenderTarget() const { return renderTarget; }

        /// The pool size that init takes (0 to 1,000,000).
        void setAllowedParticles(int count);
        int getAllowedParticles() const { return allowedParticles; }

        const mivop::Vector3<float>& getPosition() const { return position; }
        void setPosition(const mivop::Vector3<float>& newPosition) { position = newPosition; }
        const mivop::Vector3<float>& getDirection() const { return direction; }
        void setDirection(const mivop::Vector3<float>& newDirection) { direction = newDirection; }

        /// Off (true by default) draws each particle's picture with its own draw call.
        void setBatchedDrawing(bool on) { batchedDrawing = on; }

        /// Draw calls of the last draw.
        int getLastDrawCalls() const { return lastDrawCalls; }

        // Emitters and affectors, owned by the system and kept in attachment order.

        /// Appends the object and makes it belong to this system (it leaves the system it
        /// belonged to); null is ignored.
        void addEmitter(ParticleEmitter* emitter);
        void addAffector(ParticleAffector* affector);

        /// Removes the first occurrence without deleting the object; an object that is not
        /// held changes nothing.
        void detachEmitter(ParticleEmitter* emitter);
        void detachAffector(ParticleAffector* affector);

        /// Delete the object at the index and erase it; an index out of range does nothing.
        void removeEmitter(int index);
        void removeAffector(int index);

        /// Delete every emitter or affector.
        void clearEmitters();
        void clearAffectors();

        const std::vector<ParticleEmitter*>& getEmitters() const { return emitters; }
        const std::vector<ParticleAffector*>& getAffectors() const { return affectors; }

        /// Null out of range.
        ParticleEmitter* getEmitter(int index) const;
        ParticleAffector* getAffector(int index) const;
        int getEmitterCount() const { return static_cast<int>(emitters.size()); }
        int getAffectorCount() const { return static_cast<int>(affectors.size()); }

        // Particles.

        /// The live particles, oldest first.
        ParticleIterator getParticleIterator() const;

        /// The live particle `index` steps from the oldest; null out of range.
        Particle* getLiveParticle(int index) const;
        int getLiveParticleCount() const { return static_cast<int>(liveParticles.size()); }

        /// The pool's slot count, or the allowed particles before init.
        int getCapacity() const;

        /// The pool, null before init.
        ParticlePool* getPool() const { return pool; }

        /// Gives every particle back to the pool.
        void releaseAllParticles();

        /// A live particle from the pool, appended to the live ones; null when the pool is
        /// exhausted (the flag clears when a slot is released).
        Particle* spawnParticle();

        /// Whether the system of a name → system entry is discarded.
        static bool isDiscardedEntry(const std::pair<const std::string, ParticleSystem*>& entry);

        // The steps of an update.

        /// Ages every live particle by dt; frees those with less than dt left.
        void ageParticles(float dt);

        /// Every affector in order.
        void applyAffectors(float dt);

        /// Moves every live particle by its velocity (unless the physics world moves it),
        /// turns it, and draws it when `drawing` is set.
        void moveParticles(float dt, bool drawing = true);

        /// Takes every emitter's count and emits the batches.
        void emitParticles(float dt);

        /// n particles from the emitter, spread over the update.
        void emitBatch(ParticleEmitter& emitter, unsigned n, float dt);

        // Script block.

        /// Writes the whole block. A system of its own ("ParticleSystem" header) writes its
        /// name, active flag, allowed particles, position and direction, then its emitters
        /// and affectors. An instance of a named template (header: the declared name) writes
        /// its name, active flag and allowed particles, and its position and direction only
        /// where they differ from the defaults: the template gives the rest.
        void writeBody(std::ostream& stream) override;

        /// Reads the block up to its "}": emitter and affector children, "key value" lines.
        /// Blocks of types that no prototype builds are skipped.
        void readBody(std::istream& stream) override;

        /// An emitter or an affector is attached; anything else is deleted.
        void addChild(const std::string& key, tools::Scriptable* child) override;

        /// "active" ("1" is active), "name", "allowedParticles", "position" (which also
        /// moves every emitter attached so far by the new position) and "direction"; other
        /// keys are ignored.
        void setValue(const std::string& key, const std::string& value) override;

    private:
        ParticleSystem& operator=(const ParticleSystem&) = delete;

        /// The render target drawing goes to now, or null.
        sf::RenderTarget* currentTarget() const;

        /// The world offset of the map that holds the system's layer.
        sf::Vector2f getDrawOffset() const;

        /// Places the particle's picture (position plus offset, scale, colour) and hands it
        /// to the drawing.
        void drawParticle(Particle& particle, const sf::Vector2f& offset, sf::RenderTarget& target);

        /// The rotation part of the move step.
        void turnParticle(Particle& particle, float dt);

        void beginDrawing(sf::RenderTarget& target);
        void endDrawing();

        sf::RenderTarget* renderTarget;
        bool active;
        bool discarded;
        bool initialised;
        std::string name;
        int allowedParticles;
        mivop::Vector3<float> position;
        mivop::Vector3<float> direction;
        MapLayer* layer;
        std::vector<ParticleEmitter*> emitters;
        std::vector<ParticleAffector*> affectors;
        ParticlePool* pool;
        std::vector<Particle*> liveParticles;

        /// The emission counts of one update, one per emitter; reused.
        std::vector<unsigned> emissionCounts;

        ParticleBatch batch;
        bool batchedDrawing;
        int lastDrawCalls;
    };
}

#endif
