#ifndef MIVOM_PARTICLEEMITTER_H
#define MIVOM_PARTICLEEMITTER_H

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "Geometry/Vector3.h"
#include "Graphics/Color.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Particle;
    class ParticleSystem;
    class Shape;

    /// The base of the emitters: it decides how many particles its system emits in each
    /// update and gives every new particle its starting state.
    ///
    /// It holds what all kinds share: an emission rate whose fractions carry over from one
    /// update to the next, an on/off cycle (emission phases and pauses of random lengths,
    /// and a start delay counted during pauses), ranges for speed, life, scale and colour,
    /// an angular spread of the direction, and the images one of which each particle shows
    /// (a small white circle without images). The kinds differ in where particles start:
    /// PointEmitter at the position, the area emitters inside an area around it.
    ///
    /// Random numbers come from tools::random(), in the order the operations state.
    ///
    /// Emitters are read as child blocks of a "ParticleSystem" block, headed by their block
    /// name ("PointEmitter", ...), and made by their factory name ("Point", ...) through
    /// the particle manager. An emitter belongs to the system it is attached to.
    class ParticleEmitter : public tools::Scriptable
    {
    public:
        /// The defaults: 100 particles a second, enabled, speeds 2 to 1, lives 1 to 5 s,
        /// scales 1 to 1.5, white, phases of 100 to 200 s, pauses of 2 to 5 s, no spread,
        /// no images, named "Test"; the kind's type name is left empty.
        ParticleEmitter();

        /// The same, owned by the system (which does not list it yet).
        explicit ParticleEmitter(ParticleSystem* system);

        /// Every setting, the owning system and the type name; the script part starts empty.
        ParticleEmitter(const ParticleEmitter& other);

        /// Leaves the system it is attached to; deletes its shape.
        ~ParticleEmitter() override;

        ParticleEmitter* clone() const override = 0;

        // Emission.

        /// How many particles to emit in this update of dt seconds, and the step of the
        /// on/off cycle. Enabled: rate × dt plus the carried fraction, whose whole part is
        /// the count (at most the capacity of the system's pool) and whose fraction is
        /// carried; the phase runs down and, when it ends, a pause is drawn (the count is
        /// still returned). Paused: the pause and then the start delay run down, and either
        /// may enable the emitter with a new phase; the count is 0.
        virtual unsigned getEmissionCount(float dt);

        /// The starting state: velocity from the direction, life, colour, position and
        /// scale; a picture and a physics body when the particle has none. The kinds add
        /// their placement, colour, spread, speed and life draws.
        virtual void initParticle(Particle& particle);

        /// Redraws the current phase (when enabled) or pause (when not).
        void resetTimer();

        /// Copies every setting of the other emitter (type name, images, rate, direction,
        /// up, ranges, colours, position, timings and both timers, angle, enabled flag,
        /// carried fraction, name and stored flags), but not its system or its shape.
        void copySettings(const ParticleEmitter& other);

        // Owning system.

        /// Detaches from the system it belongs to (without being deleted), then belongs to
        /// this one; the new system is not told.
        void setSystem(ParticleSystem* newSystem);
        ParticleSystem* getSystem() const { return system; }

        // Settings. Range setters marked "redraws" end with resetTimer.

        void setEnabled(bool on);
        bool isEnabled() const { return enabled; }

        /// Pauses the emitter, draws a pause, then stores the delay after which the
        /// emitter enables itself once (counted during pauses only).
        void setStartTime(float seconds);
        float getStartTime() const { return startTime; }

        /// Stores the vector divided by its length (unless it is 0) and resets `up` to
        /// (0, 0, 1). The "direction" key stores the vector as written instead.
        virtual void setDirection(const mivop::Vector3<float>& vector);
        const mivop::Vector3<float>& getDirection() const { return direction; }

        void setUp(const mivop::Vector3<float>& vector) { up = vector; }
        const mivop::Vector3<float>& getUp() const { return up; }

        /// Redraws.
        void setDuration(float seconds);
        void setDuration(float minimum, float maximum);
        void setMinDuration(float seconds);
        void setMaxDuration(float seconds);
        float getDuration() const { return durationMin; }
        float getMinDuration() const { return durationMin; }
        float getMaxDuration() const { return durationMax; }

        /// Redraws.
        void setRepeatDelay(float seconds);
        void setRepeatDelay(float minimum, float maximum);
        void setMinRepeatDelay(float seconds);
        void setMaxRepeatDelay(float seconds);
        float getRepeatDelay() const { return repeatDelayMin; }
        float getMinRepeatDelay() const { return repeatDelayMin; }
        float getMaxRepeatDelay() const { return repeatDelayMax; }

        /// The time left in the current phase or pause.
        float getDurationLeft() const { return durationLeft; }
        float getRepeatDelayLeft() const { return repeatDelayLeft; }

        /// Particles a second, truncated to a whole number.
        void setEmissionRate(float rate);
        float getEmissionRate() const { return static_cast<float>(emissionRate); }

        /// The fraction of a particle carried to the next update.
        float getEmissionRemainder() const { return emissionRemainder; }

        /// Full width of the spread in degrees, truncated to a whole number.
        void setAngle(float degrees);
        float getAngle() const { return static_cast<float>(angle); }

        void setSpeed(float speed);
        void setSpeed(float minimum, float maximum);
        void setMinSpeed(float speed) { minSpeed = speed; }
        void setMaxSpeed(float speed) { maxSpeed = speed; }
        float getSpeed() const { return minSpeed; }
        float getMinSpeed() const { return minSpeed; }
        float getMaxSpeed() const { return maxSpeed; }

        void setTimeToLive(float seconds);
        void setTimeToLive(float minimum, float maximum);
        void setMinTimeToLive(float seconds) { minTimeToLive = seconds; }
        void setMaxTimeToLive(float seconds) { maxTimeToLive = seconds; }
        float getTimeToLive() const { return minTimeToLive; }
        float getMinTimeToLive() const { return minTimeToLive; }
        float getMaxTimeToLive() const { return maxTimeToLive; }

        void setScaleRange(const mivop::Vector3<float>& minimum, const mivop::Vector3<float>& maximum);
        const mivop::Vector3<float>& getMinScale() const { return minScale; }
        const mivop::Vector3<float>& getMaxScale() const { return maxScale; }

        /// One colour for both ends.
        void setColour(const sf::Color& colour);
        void setColourRange(const sf::Color& start, const sf::Color& end);
        void setColourRangeStart(const sf::Color& colour);
        void setColourRangeEnd(const sf::Color& colour);
        const Color& getColour() const { return colourRangeStart; }
        const Color& getColourRangeStart() const { return colourRangeStart; }
        const Color& getColourRangeEnd() const { return colourRangeEnd; }

        mivop::Vector3<float> getPosition() const { return position; }
        void setPosition(const mivop::Vector3<float>& newPosition) { position = newPosition; }

        void setName(const std::string& newName) { name = newName; }
        std::string getName() const { return name; }

        /// The kind's factory name ("Point", "Rectangle", "Circle", "Ring"), by which the
        /// particle manager makes another one. (The block name is Scriptable's type name.)
        std::string getTypeName() const { return typeName; }

        /// The image resources of the group "General" one of which each particle shows.
        void addImageName(const std::string& imageName) { imageNames.push_back(imageName); }
        const std::vector<std::string>& getImageNames() const { return imageNames; }

        /// The shape read from a "Shape" key or child, or null; kept and written, not used.
        const Shape* getParticleShape() const { return particleShape; }

        // Script block.

        /// Writes the whole block: the block name, "{", every setting, "}".
        void writeBody(std::ostream& stream) override;

        /// Reads the block's lines up to its "}" (see readParticleBody).
        void readBody(std::istream& stream) override;

        /// A "Shape" child becomes the stored shape; a Color child whose header names
        /// "colourRangeStart" or "colourRangeEnd" becomes that end; other children are
        /// deleted.
        void addChild(const std::string& key, tools::Scriptable* child) override;

        /// The keys of the block (see the source); unknown keys are ignored.
        void setValue(const std::string& key, const std::string& value) override;

    protected:
        /// The block name ("PointEmitter", ...), written as the block's header.
        virtual const char* getBlockName() const = 0;

        /// Writes the kind's own keys after the shared ones; nothing in the base.
        virtual void writeKindKeys(std::ostream&) {}

        /// Colour, spread and speed, and life: the draws every kind ends its placement with.
        void drawMotion(Particle& particle);

        /// The velocity spread by up to half the angle each way, in whole degrees.
        void spreadDirection(mivop::Vector3<float>& velocity);

        /// The velocity times a speed drawn between the minimum and the maximum.
        void applySpeed(mivop::Vector3<float>& velocity);

        float drawTimeToLive();
        sf::Color drawColour();

        std::vector<std::string> imageNames;
        Shape* particleShape;
        ParticleSystem* system;
        std::string typeName;
        int emissionRate;
        mivop::Vector3<float> direction;
        mivop::Vector3<float> up;
        mivop::Vector3<float> minScale;
        mivop::Vector3<float> maxScale;
        float minSpeed;
        float maxSpeed;
        float minTimeToLive;
        float maxTimeToLive;
        Color colourRangeStart;
        Color colourRangeEnd;
        float startTime;
        float durationMin;
        float durationMax;
        float durationLeft;
        float repeatDelayMin;
        float repeatDelayMax;
        float repeatDelayLeft;
        int angle;
        bool enabled;
        float emissionRemainder;
        std::string name;
        mivop::Vector3<float> position;

        /// Stored from the keys "particle", "imageIdx" and "emitted"; not used.
        bool emitterParticle;
        int imageIndex;
        bool emitted;

        /// The enabled flag and the start delay as the block or the caller set them (the
        /// cycle changes the live ones), so that a written block starts as the read one did.
        bool enabledGiven;
        bool enabledSetting;
        float startTimeSetting;

    private:
        ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    };
}

#endif
