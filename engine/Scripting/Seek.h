#ifndef MIVOM_SEEK_H
#define MIVOM_SEEK_H

#include <istream>
#include <ostream>
#include <string>

#include "Geometry/Vector2.h"
#include "Scripting/Behavior.h"

namespace mivom
{
    class Sprite;

    /// Heads for a target sprite or a fixed point. Each compute gives the unit direction
    /// from where the entity's sprite stands in the world to the target (or (0, 0) on the
    /// target itself) and
    /// records whether the entity has arrived: closer than half the activate distance. The
    /// direction does not shrink near the target; stopping is up to whoever reads
    /// isArrived (a cutscene's seek action does).
    ///
    /// Block ("Seek"), read word by word up to its "}":
    ///
    ///     Seek
    ///     {
    ///         currentTarget { x 120 y 40 }
    ///         activateDistance 6
    ///         stepNumber 5
    ///     }
    ///
    /// The target sprite is not part of the block: a Seek read from one heads for the point.
    class Seek : public Behavior
    {
    public:
        /// Heads for (0, 0), activate distance 1, step number 5.
        Seek();

        /// Heads for the sprite (not owned), which must outlive the Seek or be cleared with
        /// setTarget; the target position starts at its world position. A null sprite
        /// leaves a Seek of (0, 0).
        Seek(Sprite* target, float activateDistance, float stepNumber);

        /// Heads for the point.
        Seek(const mivop::Vector2<float>& position, float activateDistance, float stepNumber);

        /// The target, target position, distances and arrival; no behaviour name, an
        /// empty script part.
        Seek(const Seek& other);

        Seek* clone() const override;

        /// "SeekBehavior".
        std::string getName() const override;

        /// The unit direction from the entity's world position (its sprite's, which the frame
        /// step puts where the moving body is) to the target.
        void compute(Entity& entity, mivop::Vector2<float>& direction) override;

        /// Target, target position, activate distance and step number of another Seek.
        void copyFrom(const Behavior& other) override;

        /// Writes the block above; the target position is the target sprite's current world
        /// position when there is a target.
        void writeBody(std::ostream& stream) override;

        /// Reads the block's words up to its "}" (or the end of the input): "currentTarget"
        /// and a vector block, "activateDistance" and "stepNumber" each with a number; other
        /// words are skipped.
        void readBody(std::istream& stream) override;

        Sprite* getTarget() const { return target; }
        void setTarget(Sprite* sprite) { target = sprite; }
        mivop::Vector2<float>& getTargetPosition() { return targetPosition; }
        const mivop::Vector2<float>& getTargetPosition() const { return targetPosition; }
        void setTargetPosition(const mivop::Vector2<float>& position) { targetPosition = position; }
        float getActivateDistance() const { return activateDistance; }
        void setActivateDistance(float distance) { activateDistance = distance; }

        /// Read, written and copied; the steering does not use it.
        float getStepNumber() const { return stepNumber; }
        void setStepNumber(float steps) { stepNumber = steps; }

        /// Set by every compute; false until the first.
        bool isArrived() const { return arrived; }

    private:
        Sprite* target;
        mivop::Vector2<float> targetPosition;
        float activateDistance;
        float stepNumber;
        bool arrived;
    };
}

#endif
