/*
 * Gives the unit direction from an entity to a sprite or a fixed point and notes whether the
 * entity is close enough to count as arrived. While a sprite is set, each compute refreshes the
 * stored point from it, so a point set by hand or read from a block steers only when there is no
 * sprite. Once the sprite is cleared, the Seek heads for the last point stored.
 */
#include "Scripting/Seek.h"

#include "Graphics/Sprite.h"
#include "World/Entity.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        /// Reads the next word as a number into value; a word that is not one leaves it.
        void readNumber(std::istream& stream, float& value)
        {
            // Taken as text first, so a malformed number does not put the stream in a failed
            // state, which would end the loop in readBody early.
            std::string word;
            if (stream >> word)
                tools::fromString(value, word, std::fixed);
        }
    }

    Seek::Seek() : Seek(mivop::Vector2<float>(), 1.f, 5.f) {}

    Seek::Seek(Sprite* target, float activateDistance, float stepNumber)
        : target(target),
          targetPosition(target ? target->getPosition(0) : mivop::Vector2<float>()),
          activateDistance(activateDistance),
          stepNumber(stepNumber),
          arrived(false)
    {
    }

    Seek::Seek(const mivop::Vector2<float>& position, float activateDistance, float stepNumber)
        : target(nullptr),
          targetPosition(position),
          activateDistance(activateDistance),
          stepNumber(stepNumber),
          arrived(false)
    {
    }

    Seek::Seek(const Seek& other)
        : Behavior(other),
          target(other.target),
          targetPosition(other.targetPosition),
          activateDistance(other.activateDistance),
          stepNumber(other.stepNumber),
          arrived(other.arrived)
    {
    }

    Seek* Seek::clone() const
    {
        return new Seek(*this);
    }

    std::string Seek::getName() const
    {
        return "SeekBehavior";
    }

    void Seek::compute(Entity& entity, mivop::Vector2<float>& direction)
    {
        if (target)
            targetPosition = target->getPosition(0);
        // From (0, 0) to a target at (3, 4) the distance is 5 and the direction (0.6, 0.8). An
        // activate distance of 6 means arrival below 3; exactly 3 does not count.
        direction = targetPosition - entity.getPosition(0);
        const float distance = direction.normalize();
        arrived = activateDistance * 0.5f > distance;
    }

    void Seek::copyFrom(const Behavior& other)
    {
        const Seek* seek = dynamic_cast<const Seek*>(&other);
        if (!seek || seek == this)
            return;
        // The arrival flag is left out and keeps its old value until the next compute.
        target = seek->target;
        targetPosition = seek->targetPosition;
        activateDistance = seek->activateDistance;
        stepNumber = seek->stepNumber;
    }

    void Seek::writeBody(std::ostream& stream)
    {
        const mivop::Vector2<float> headedFor = target ? target->getPosition(0) : targetPosition;
        stream << "Seek\n{\n\tcurrentTarget " << headedFor << "\n\tactivateDistance " << activateDistance
               << "\n\tstepNumber " << stepNumber << "\n}\n";
    }

    void Seek::readBody(std::istream& stream)
    {
        std::string word;
        while (stream >> word && word != "}")
        {
            // The opening "{" is skipped as an unknown word. The vector has to consume its own
            // "}", or the loop would stop there.
            if (word == "currentTarget")
                stream >> targetPosition;
            else if (word == "activateDistance")
                readNumber(stream, activateDistance);
            else if (word == "stepNumber")
                readNumber(stream, stepNumber);
        }
    }
}
