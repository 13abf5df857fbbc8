/*
 * Works out how many particles are due in an update, gives each new one its starting state, and
 * reads and writes the settings as a script block. getEmissionCount runs the on/off cycle and
 * carries fractions between updates; initParticle sets the base values, and drawMotion then
 * replaces colour, velocity and remaining life with drawn ones. The cycle and the timing setters
 * share resetTimer, which looks at the enabled flag, so the flag has to be set before it is
 * called. The live flag and start delay change as the cycle runs, so writeBody uses separately
 * kept copies of both.
 */
#include "Particles/ParticleEmitter.h"

#include <cmath>
#include <sstream>

#include "Geometry/TrigTable.h"
#include "Graphics/Shape.h"
#include "Particles/Particle.h"
#include "Particles/ParticleBlock.h"
#include "Particles/ParticleRandom.h"
#include "Particles/ParticleSystem.h"
#include "Resources/DataManager.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        const char* const imageGroup = "General";
        const Color white(255, 255, 255, 255);
    }

    // Without an owner the emitter still works: getEmissionCount then applies no pool limit and
    // the destructor has nothing to detach from.
    ParticleEmitter::ParticleEmitter() : ParticleEmitter(nullptr) {}

    // Both countdowns start at 0 and get a drawn length only when resetTimer runs, so constructing
    // an emitter makes no random draw.
    ParticleEmitter::ParticleEmitter(ParticleSystem* owner)
        : particleShape(nullptr),
          system(owner),
          emissionRate(100),
          up(0.f, 0.f, 1.f),
          minScale(1.f, 1.f, 1.f),
          maxScale(1.5f, 1.5f, 1.5f),
          minSpeed(2.f),
          maxSpeed(1.f),
          minTimeToLive(1.f),
          maxTimeToLive(5.f),
          colourRangeStart(white),
          colourRangeEnd(white),
          startTime(0.f),
          durationMin(100.f),
          durationMax(200.f),
          durationLeft(0.f),
          repeatDelayMin(2.f),
          repeatDelayMax(5.f),
          repeatDelayLeft(0.f),
          angle(0),
          enabled(true),
          emissionRemainder(0.f),
          name("Test"),
          emitterParticle(false),
          imageIndex(0),
          emitted(false),
          enabledGiven(false),
          enabledSetting(true),
          startTimeSetting(0.f)
    {
    }

    // The shape is cloned because each emitter deletes its own. The members not listed here get
    // their values from copySettings alone, so a new number or flag left out there would be
    // indeterminate in a copy.
    ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
        : tools::Scriptable(),
          particleShape(other.particleShape ? other.particleShape->clone() : nullptr),
          system(other.system)
    {
        copySettings(other);
    }

    // Leaves the system while the emitter's members are still alive; deleting a null shape does
    // nothing.
    ParticleEmitter::~ParticleEmitter()
    {
        if (system)
            system->detachEmitter(this);
        delete particleShape;
    }

    // The running timers and the carried fraction are copied too, so the target continues in the
    // middle of the other's phase or pause instead of starting a new one.
    void ParticleEmitter::copySettings(const ParticleEmitter& other)
    {
        typeName = other.typeName;
        imageNames = other.imageNames;
        emissionRate = other.emissionRate;
        direction = other.direction;
        up = other.up;
        minScale = other.minScale;
        maxScale = other.maxScale;
        minSpeed = other.minSpeed;
        maxSpeed = other.maxSpeed;
        minTimeToLive = other.minTimeToLive;
        maxTimeToLive = other.maxTimeToLive;
        colourRangeStart = other.colourRangeStart;
        colourRangeEnd = other.colourRangeEnd;
        position = other.position;
        startTime = other.startTime;
        durationMin = other.durationMin;
        durationMax = other.durationMax;
        durationLeft = other.durationLeft;
        repeatDelayMin = other.repeatDelayMin;
        repeatDelayMax = other.repeatDelayMax;
        repeatDelayLeft = other.repeatDelayLeft;
        angle = other.angle;
        enabled = other.enabled;
        emissionRemainder = other.emissionRemainder;
        name = other.name;
        emitterParticle = other.emitterParticle;
        imageIndex = other.imageIndex;
        emitted = other.emitted;
        enabledGiven = other.enabledGiven;
        enabledSetting = other.enabledSetting;
        startTimeSetting = other.startTimeSetting;
    }

    // Passing the present owner again skips the detach, so the emitter does not leave the system
    // it is to stay in. Null detaches it and leaves it without an owner.
    void ParticleEmitter::setSystem(ParticleSystem* newSystem)
    {
        if (system && system != newSystem)
            system->detachEmitter(this);
        system = newSystem;
    }

    // Emission

    unsigned ParticleEmitter::getEmissionCount(float dt)
    {
        if (!enabled)
        {
            // A maximum of 0 switches this countdown off: a paused emitter then waits for its
            // start delay or for setEnabled.
            if (repeatDelayMax != 0.f)
            {
                repeatDelayLeft -= dt;
                if (repeatDelayLeft <= 0.f)
                {
                    // The flag goes first, since resetTimer draws a phase only for an enabled
                    // emitter and would otherwise draw another pause.
                    enabled = true;
                    resetTimer();
                }
            }
            // Runs in the same paused update as the countdown above, even when that one has just
            // enabled the emitter. If the pause ends first, the rest of the delay waits for the
            // next pause.
            if (startTime != 0.f)
            {
                startTime -= dt;
                if (startTime <= 0.f)
                {
                    enabled = true;
                    resetTimer();
                    // Zero marks the delay as used up, so it enables the emitter once. A delay of
                    // 0.05 with dt 0.016 goes 0.034, 0.018, 0.002, -0.014 and ends in the fourth
                    // paused update.
                    startTime = 0.f;
                }
            }
            // The update that enables the emitter emits nothing yet; emission begins with the next
            // one.
            return 0;
        }

        // Only the fraction is carried: a long frame gives one large count, never a debt
        // that floods the updates after it.
        const float wanted = static_cast<float>(emissionRate) * dt + emissionRemainder;
        unsigned count = 0;
        // A NaN or infinite product has no whole part to convert and would spoil the carried
        // fraction for all later updates, so the other branch sets that fraction back to 0.
        if (std::isfinite(wanted))
        {
            // At 100 a second and dt 0.016 the first update wants 1.6, emits 1 and carries 0.6;
            // the next wants 2.2, emits 2 and carries 0.2.
            const float whole = std::trunc(wanted);
            emissionRemainder = wanted - whole;
            // Without a system the count is its own limit. What exceeds the capacity is dropped: a
            // whole part of 1000 with a capacity of 500 emits 500, and the other 500 are not made
            // up later.
            const float capacity = system ? static_cast<float>(system->getCapacity()) : whole;
            // A negative rate leaves the count at 0, because converting a negative float to
            // unsigned is undefined.
            if (whole > 0.f)
                count = static_cast<unsigned>(whole < capacity ? whole : capacity);
        }
        else
        {
            emissionRemainder = 0.f;
        }

        // A maximum of 0 makes the phase endless. The count is settled before this step, so the
        // update in which a phase ends still emits in full.
        if (durationMax != 0.f)
        {
            durationLeft -= dt;
            if (durationLeft <= 0.f)
            {
                // Cleared before resetTimer so that a pause is drawn. The time by which the phase
                // overran is not taken off that pause.
                enabled = false;
                resetTimer();
            }
        }
        return count;
    }

    // Redraws only the countdown of the present state; the other keeps its old value until the
    // emitter switches over and draws it anew.
    void ParticleEmitter::resetTimer()
    {
        if (enabled)
            durationLeft = hundredthsDraw(durationMin, durationMax);
        else
            repeatDelayLeft = hundredthsDraw(repeatDelayMin, repeatDelayMax);
    }

    void ParticleEmitter::initParticle(Particle& particle)
    {
        particle.velocity = direction;
        particle.remainingLife = maxTimeToLive;
        // drawMotion later replaces remainingLife but not this value, so a particle with lives of
        // 1 to 5 may have 3 left while its total stays 5.
        particle.totalLife = maxTimeToLive;
        particle.age = 0.f;
        particle.colour = colourRangeStart;
        particle.position = position;

        const float scaleX = hundredthsDraw(minScale.getX(), maxScale.getX());
        const float scaleY = hundredthsDraw(minScale.getY(), maxScale.getY());
        // The result is dropped because a particle's scale has only x and y. The draw itself keeps
        // its place in the random sequence; without it, the numbers drawn afterwards would shift.
        hundredthsDraw(minScale.getZ(), maxScale.getZ());
        particle.scale.set(scaleX, scaleY);

        // A particle that already has a picture keeps it, so image names added later show only on
        // particles that have none yet.
        if (!particle.drawable)
        {
            if (imageNames.empty())
            {
                particle.useCircle(position.getX(), position.getY());
            }
            else
            {
                // The bound is the last index: three images give drawUpTo(2), hence 0 to 2. The
                // empty list is handled above, so the bound is at least 0.
                const std::string& imageName = imageNames[static_cast<std::size_t>(drawUpTo(
                    static_cast<long long>(imageNames.size()) - 1))];
                particle.useSprite(DataManager::getInstance()->getImage(imageName, imageGroup));
            }
        }
        // Made once and then kept with the particle, so a later change of maxSpeed does not reach
        // a body that exists.
        if (!particle.physicObject)
            particle.useBody(position.getX(), position.getY(), maxSpeed);
    }

    // Expects the velocity that initParticle took from the direction. The order colour, angle,
    // speed, life fixes which random number serves which value, so swapping steps changes the
    // outcome for a given seed.
    void ParticleEmitter::drawMotion(Particle& particle)
    {
        particle.colour = drawColour();
        mivop::Vector3<float> velocity = particle.velocity;
        spreadDirection(velocity);
        applySpeed(velocity);
        particle.velocity = velocity;
        particle.remainingLife = drawTimeToLive();
    }

    void ParticleEmitter::spreadDirection(mivop::Vector3<float>& velocity)
    {
        // No spread means no draw: the direction is taken over as it is, z included.
        if (angle == 0)
        {
            velocity = direction;
            return;
        }
        // Half the width each way, in whole degrees.
        const long long half = std::abs(static_cast<long long>(angle) / 2);
        const float degrees = static_cast<float>(drawUpTo(2 * half) - half);
        const float s = TrigTable::sin(degrees);
        const float c = TrigTable::cos(degrees);
        // Turns the direction rather than the velocity passed in, so repeated calls do not add up.
        // Positive degrees turn x towards negative y: (1, 0) at 90 becomes (0, -1). The z part
        // stays untouched.
        velocity.set(c * direction.getX() + s * direction.getY(), -s * direction.getX() + c * direction.getY(),
                     velocity.getZ());
    }

    // Scales what spreadDirection left, so it has to come after it. The direction's length counts
    // as well: a "direction" key of length 2 with a drawn speed of 3 gives a velocity of length 6.
    void ParticleEmitter::applySpeed(mivop::Vector3<float>& velocity)
    {
        velocity *= percentDraw(minSpeed, maxSpeed);
    }

    float ParticleEmitter::drawTimeToLive()
    {
        return percentDraw(minTimeToLive, maxTimeToLive);
    }

    sf::Color ParticleEmitter::drawColour()
    {
        return channelDraw(colourRangeStart, colourRangeEnd);
    }

    // Settings

    void ParticleEmitter::setEnabled(bool on)
    {
        // Enabling an emitter that is already on restarts its phase with a new length. A start
        // delay still pending is left alone and goes on counting in later pauses.
        enabled = on;
        enabledGiven = true;
        enabledSetting = on;
        resetTimer();
    }

    void ParticleEmitter::setStartTime(float seconds)
    {
        // The flag is cleared first so that resetTimer draws a pause. That pause runs beside the
        // delay, and whichever ends first enables the emitter: with a delay of 10 and pauses of 2
        // to 5 it is the pause.
        enabled = false;
        enabledGiven = true;
        enabledSetting = false;
        resetTimer();
        startTime = seconds;
        startTimeSetting = seconds;
    }

    void ParticleEmitter::setDirection(const mivop::Vector3<float>& vector)
    {
        direction = vector;
        // (3, 4, 0) becomes (0.6, 0.8, 0), so that the drawn speed alone sets how fast particles
        // move.
        direction.normalize();
        up.set(0.f, 0.f, 1.f);
    }

    void ParticleEmitter::setDuration(float seconds)
    {
        setDuration(seconds, seconds);
    }

    void ParticleEmitter::setDuration(float minimum, float maximum)
    {
        durationMin = minimum;
        durationMax = maximum;
        // On a paused emitter this redraws the pause, not a phase; the new range then applies from
        // the next phase on. The same holds for the two setters below.
        resetTimer();
    }

    void ParticleEmitter::setMinDuration(float seconds)
    {
        durationMin = seconds;
        resetTimer();
    }

    void ParticleEmitter::setMaxDuration(float seconds)
    {
        durationMax = seconds;
        resetTimer();
    }

    void ParticleEmitter::setRepeatDelay(float seconds)
    {
        setRepeatDelay(seconds, seconds);
    }

    // The counterpart of setDuration: on an enabled emitter the call restarts the running phase,
    // and the new pause range is used when that phase ends.
    void ParticleEmitter::setRepeatDelay(float minimum, float maximum)
    {
        repeatDelayMin = minimum;
        repeatDelayMax = maximum;
        resetTimer();
    }

    void ParticleEmitter::setMinRepeatDelay(float seconds)
    {
        repeatDelayMin = seconds;
        resetTimer();
    }

    void ParticleEmitter::setMaxRepeatDelay(float seconds)
    {
        repeatDelayMax = seconds;
        resetTimer();
    }

    void ParticleEmitter::setEmissionRate(float rate)
    {
        // The fraction is lost here, so a rate of 0.5 becomes 0 and the emitter emits nothing.
        emissionRate = truncateToInt(rate);
    }

    void ParticleEmitter::setAngle(float degrees)
    {
        // Anything between -1 and 1 becomes 0, which spreadDirection treats as no spread.
        angle = truncateToInt(degrees);
    }

    void ParticleEmitter::setSpeed(float speed)
    {
        setSpeed(speed, speed);
    }

    void ParticleEmitter::setSpeed(float minimum, float maximum)
    {
        minSpeed = minimum;
        maxSpeed = maximum;
    }

    void ParticleEmitter::setTimeToLive(float seconds)
    {
        setTimeToLive(seconds, seconds);
    }

    void ParticleEmitter::setTimeToLive(float minimum, float maximum)
    {
        // No redraw is needed, since the range is read anew for each particle; those already
        // flying keep the life they were given.
        minTimeToLive = minimum;
        maxTimeToLive = maximum;
    }

    void ParticleEmitter::setScaleRange(const mivop::Vector3<float>& minimum, const mivop::Vector3<float>& maximum)
    {
        minScale = minimum;
        maxScale = maximum;
    }

    void ParticleEmitter::setColour(const sf::Color& colour)
    {
        setColourRange(colour, colour);
    }

    void ParticleEmitter::setColourRange(const sf::Color& start, const sf::Color& end)
    {
        setColourRangeStart(start);
        setColourRangeEnd(end);
    }

    void ParticleEmitter::setColourRangeStart(const sf::Color& colour)
    {
        // The cast assigns only the sf::Color part, which is all the argument has, and leaves the
        // rest of the script object as it was.
        static_cast<sf::Color&>(colourRangeStart) = colour;
    }

    void ParticleEmitter::setColourRangeEnd(const sf::Color& colour)
    {
        static_cast<sf::Color&>(colourRangeEnd) = colour;
    }

    // Script block

    void ParticleEmitter::writeBody(std::ostream& stream)
    {
        const char* const in = nestedKeyIndent;
        stream << nestedIndent << getBlockName() << '\n' << nestedIndent << "{" << '\n';
        writeKey(stream, in, "name", name);
        // One line for each image, matching setValue, which appends a name for every "imageName"
        // line.
        for (const std::string& imageName : imageNames)
            writeKey(stream, in, "imageName", imageName);
        writeKey(stream, in, "emissionRate", emissionRate);
        writeKey(stream, in, "direction", direction);
        writeKey(stream, in, "up", up);
        writeKey(stream, in, "position", position);
        writeKey(stream, in, "minScale", minScale);
        writeKey(stream, in, "maxScale", maxScale);
        writeKey(stream, in, "minSpeed", minSpeed);
        writeKey(stream, in, "maxSpeed", maxSpeed);
        writeKey(stream, in, "minTTL", minTimeToLive);
        writeKey(stream, in, "maxTTL", maxTimeToLive);
        writeKey(stream, in, "durationMin", durationMin);
        writeKey(stream, in, "durationMax", durationMax);
        writeKey(stream, in, "repeatDelayMin", repeatDelayMin);
        writeKey(stream, in, "repeatDelayMax", repeatDelayMax);
        writeKey(stream, in, "angle", angle);
        // The cast selects the sf::Color overload of writeKey; with the derived type the template
        // would be the closer match.
        writeKey(stream, in, "colourRangeStart", static_cast<const sf::Color&>(colourRangeStart));
        writeKey(stream, in, "colourRangeEnd", static_cast<const sf::Color&>(colourRangeEnd));
        if (emitterParticle)
            writeKey(stream, in, "particle", "emitter");
        if (imageIndex != 0)
            writeKey(stream, in, "imageIdx", imageIndex);
        if (emitted)
            writeKey(stream, in, "emitted", 1);
        writeKindKeys(stream);
        // The start delay and the enabled flag last: "enabled" draws the first phase or
        // pause from the ranges above.
        if (startTimeSetting != 0.f)
            writeKey(stream, in, "startTime", startTimeSetting);
        // Written only after setEnabled or setStartTime was called. setStartTime(3) thus gives
        // "startTime 3" and then "enabled 0", which pauses the emitter again on reading.
        if (enabledGiven)
            writeKey(stream, in, "enabled", enabledSetting ? 1 : 0);
        if (particleShape)
            particleShape->writeBody(stream);
        stream << nestedIndent << "}" << '\n';
    }

    void ParticleEmitter::readBody(std::istream& stream)
    {
        // Children are named by their header because addChild tells the two colour ends apart by
        // it.
        readParticleBody(stream, *this, HeaderKey);
    }

    void ParticleEmitter::addChild(const std::string& key, tools::Scriptable* child)
    {
        // Takes over the child: a shape under the exact key "Shape" is kept and replaces an
        // earlier one, while a colour is copied into its end and then deleted below with
        // everything else.
        if (Shape* shape = dynamic_cast<Shape*>(child))
        {
            if (key == "Shape")
            {
                delete particleShape;
                particleShape = shape;
                return;
            }
        }
        else if (Color* colour = dynamic_cast<Color*>(child))
        {
            const bool start = key.find("colourRangeStart") != std::string::npos;
            const bool end = key.find("colourRangeEnd") != std::string::npos;
            if (start)
                setColourRangeStart(*colour);
            else if (end)
                setColourRangeEnd(*colour);
        }
        delete child;
    }

    void ParticleEmitter::setValue(const std::string& key, const std::string& value)
    {
        // Only the colour and "Shape" keys read from this stream. The duration and delay keys
        // store their ranges without a redraw, so they take effect on the first countdown only
        // when "enabled" comes after them.
        std::istringstream text(value);
        if (key == "name")
        {
            // Keeps a single word: "Fire big" is stored as "Fire", unlike image names, which keep
            // their blanks.
            name = tools::firstWord(value);
        }
        else if (key == "imageName")
        {
            imageNames.push_back(value);
        }
        else if (key == "emissionRate")
        {
            tools::fromString(emissionRate, value);
        }
        else if (key == "direction")
        {
            direction = readVector3(value, direction);
        }
        else if (key == "up")
        {
            up = readVector3(value, up);
        }
        else if (key == "position")
        {
            position = readVector3(value, position);
        }
        else if (key == "minScale")
        {
            minScale = readVector3(value, minScale);
        }
        else if (key == "maxScale")
        {
            maxScale = readVector3(value, maxScale);
        }
        else if (key == "minSpeed")
        {
            tools::fromString(minSpeed, value);
        }
        else if (key == "maxSpeed")
        {
            tools::fromString(maxSpeed, value);
        }
        else if (key == "minTTL")
        {
            tools::fromString(minTimeToLive, value);
        }
        else if (key == "maxTTL")
        {
            tools::fromString(maxTimeToLive, value);
        }
        else if (key == "startTime")
        {
            tools::fromString(startTime, value);
            // Stores the delay both live and for writing, but does not pause the emitter; if it is
            // on, the delay starts to count in its next pause.
            startTimeSetting = startTime;
        }
        else if (key == "durationMin")
        {
            tools::fromString(durationMin, value);
        }
        else if (key == "durationMax")
        {
            tools::fromString(durationMax, value);
        }
        else if (key == "repeatDelayMin")
        {
            tools::fromString(repeatDelayMin, value);
        }
        else if (key == "repeatDelayMax")
        {
            tools::fromString(repeatDelayMax, value);
        }
        else if (key == "angle")
        {
            tools::fromString(angle, value);
        }
        else if (key == "enabled")
        {
            // Only the exact text "1" enables; "true" or an empty value pauses the emitter. Either
            // way a new countdown is drawn.
            setEnabled(value == "1");
        }
        else if (key == "colourRangeStart")
        {
            readColor(text, colourRangeStart);
        }
        else if (key == "colourRangeEnd")
        {
            readColor(text, colourRangeEnd);
        }
        else if (key == "Shape")
        {
            // The value is the block's body from its "{" on.
            Shape* shape = new Shape();
            // Takes the "{" off the stream, so that readShapeBody starts with the first line of
            // the body.
            std::string brace;
            text >> brace;
            readShapeBody(text, *shape);
            delete particleShape;
            particleShape = shape;
        }
        else if (key == "particle")
        {
            emitterParticle = value == "emitter";
        }
        else if (key == "imageIdx")
        {
            tools::fromString(imageIndex, value);
        }
        else if (key == "emitted")
        {
            emitted = value == "1";
        }
    }
}
