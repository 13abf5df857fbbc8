#ifndef MIVOM_MIND_H
#define MIVOM_MIND_H

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "Geometry/Vector2.h"
#include "Scripting/PoundedBehavior.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Behavior;
    class Entity;

    /// What the last steering computation of a Mind gave.
    struct SteeringResult
    {
        /// The weighted sum of the behaviours' directions; (0, 0) before the first.
        mivop::Vector2<float> direction;
    };

    /// The weighted behaviours that steer an entity.
    ///
    /// The active list steers: each computation sums weight times direction over its
    /// entries, in list order, leaving out weights within 0.0001 of 0. The default list is
    /// a saved set that restoreDefaultBehaviors copies (by clones) into the active list; a
    /// Mind block fills it. The Mind owns the behaviours of both lists, and the two lists
    /// never share a behaviour object (the default list keeps a clone of its own where a
    /// behaviour is also active), so clearing the active list never reaches the defaults.
    /// Adding or taking out entries keeps every other behaviour object where it is, so
    /// pointers to them stay valid.
    ///
    /// Block ("Mind"): one "PoundedBehavior" block per entry of the default list.
    class Mind : public tools::Scriptable
    {
    public:
        /// No behaviours.
        Mind();

        /// The behaviour (now owned) active with weight 1.
        explicit Mind(Behavior* behavior);

        /// The behaviour (now owned) active with that weight.
        Mind(float weight, Behavior* behavior);

        /// Clones of both lists' behaviours, each with its weight; the last steering result
        /// is not copied.
        Mind(const Mind& other);

        /// Deletes the behaviours of both lists.
        ~Mind() override = default;

        Mind* clone() const override;

        /// Appends the behaviour (now owned) to the active list; null, or a behaviour active
        /// already, is ignored.
        void addBehavior(float weight, Behavior* behavior);

        /// Appends the behaviour to the default list; null, or a behaviour listed there
        /// already, is ignored. The Mind owns it; when it is also in the active list, the
        /// default list keeps a clone instead.
        void addDefaultBehavior(float weight, Behavior* behavior);

        /// Puts the behaviour (now owned) and weight in place of the first active entry
        /// whose behaviour has the same name, deleting the behaviour held there; appends when
        /// no entry has that name. A behaviour active already only takes the weight.
        void setBehavior(float weight, Behavior* behavior);

        /// Takes the active entry holding the behaviour out of the list and returns its weight
        /// and behaviour; the caller owns the behaviour again. (-1, null) when no entry holds
        /// it.
        std::pair<float, Behavior*> removeBehavior(Behavior* behavior);

        /// The same for the first active entry whose behaviour has that name.
        std::pair<float, Behavior*> removeBehaviorByName(const std::string& name);

        /// Deletes every active behaviour and empties the active list.
        void clearBehaviors();

        /// The active list becomes clones of the default list's entries; the behaviours
        /// active before are deleted.
        void restoreDefaultBehaviors();

        /// Number of active entries.
        int getBehaviorCount() const { return static_cast<int>(activeBehaviors.size()); }

        const std::vector<PoundedBehavior>& getActiveBehaviors() const { return activeBehaviors; }
        const std::vector<PoundedBehavior>& getDefaultBehaviors() const { return defaultBehaviors; }

        /// Sums weight times direction over the active entries, each behaviour computing
        /// from a copy of vector; writes the sum to vector and keeps it as the steering.
        void computeSteering(Entity& entity, mivop::Vector2<float>& vector);

        /// The result of the last computation.
        SteeringResult getSteering() const { return steering; }

        /// "Mind", "{", the block of each default entry, "}".
        void writeBody(std::ostream& stream) override;

        /// Reads the block's lines up to its "}": nested blocks through the script factory
        /// to addChild, other lines to setValue.
        void readBody(std::istream& stream) override;

        /// A PoundedBehavior with a behaviour joins the default list (its behaviour now
        /// owned by the Mind); the child itself, and any other child, is deleted.
        void addChild(const std::string& name, tools::Scriptable* child) override;

    private:
        Mind& operator=(const Mind&) = delete;

        /// Takes the entry at the index out of the active list; its behaviour is given up.
        std::pair<float, Behavior*> takeActive(std::size_t index);

        /// A default entry holding the behaviour gets a clone of its own.
        void unshareDefault(const Behavior* behavior);

        /// Whether an entry of the list holds the behaviour.
        static bool holds(const std::vector<PoundedBehavior>& list, const Behavior* behavior);

        std::vector<PoundedBehavior> activeBehaviors;
        std::vector<PoundedBehavior> defaultBehaviors;
        SteeringResult steering;
    };
}

#endif
