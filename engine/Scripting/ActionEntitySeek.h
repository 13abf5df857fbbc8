#ifndef MIVOM_ACTIONENTITYSEEK_H
#define MIVOM_ACTIONENTITYSEEK_H

#include <istream>
#include <ostream>
#include <string>

#include "Scripting/EntityAction.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Entity;
    class Seek;

    /// Makes an entity walk to a point: start hands the entity's mind a copy of the action's
    /// Seek (weight 1), the action finishes on the first update at which that Seek reports
    /// the entity arrived, and end takes that one behaviour out of the mind again (the
    /// entity's other behaviours stay). Each run hands out a copy of its own, so a replay
    /// walks again.
    ///
    /// With the LOCAL basis the Seek's target is relative to the entity's map: start adds the
    /// map's position to the copy's target. While it runs, the action can switch the body's
    /// gravity off (noGravity; the body's own setting comes back at the end) and turn the
    /// sprite to face its motion (flipLookX, flipLookY: flipped unless the body moves towards
    /// positive x, or y). Without an entity or without a Seek, or when its Seek was taken out
    /// of the mind by someone else, it can never finish and gives up.
    ///
    /// Block: "ActionEntitySeek", "{", "entityName" and a word, "Seek" and a Seek block,
    /// "destinationBasis" and "LOCAL" or "WORLD", "flipLookX" and "flipLookY" with 1 or 0,
    /// "noGravity" alone, "}".
    class ActionEntitySeek : public EntityAction, public tools::Scriptable
    {
    public:
        /// No Seek, WORLD basis, no flips, gravity left as it is.
        ActionEntitySeek();

        /// The Seek is owned by the action.
        ActionEntitySeek(const std::string& entityName, Seek* seek, int destinationBasis);
        ActionEntitySeek(Entity* entity, Seek* seek, int destinationBasis);

        /// A copy of the other's Seek; the copy has handed nothing out.
        ActionEntitySeek(const ActionEntitySeek& other);

        /// Deletes the action's Seek (not the copy handed out, which the mind owns).
        ~ActionEntitySeek() override;

        ActionEntitySeek* clone() const override;

        void start() override;
        void update(float dt) override;
        void end() override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        /// Takes the Seek, deleting the one held before.
        void setSeek(Seek* newSeek);
        Seek* getSeek() const { return seek; }

        /// The copy handed to the entity's mind in this run, or null.
        Seek* getActiveSeek() const { return activeSeek; }

        int getDestinationBasis() const { return destinationBasis; }
        void setFlipLook(bool x, bool y);
        void setNoGravity(bool off) { noGravity = off; }

    private:
        ActionEntitySeek& operator=(const ActionEntitySeek&) = delete;

        /// Whether the entity's mind still holds the copy handed out.
        bool isSeekActive(const Entity& entity) const;

        /// Switches the body's gravity off, remembering its setting the first time.
        void clearGravity(Entity& entity);

        /// Gives the body its own gravity setting back, when the action switched it off.
        void restoreGravity(Entity* entity);

        Seek* seek;
        int destinationBasis;
        bool flipLookX;
        bool flipLookY;
        bool noGravity;

        Seek* activeSeek;
        bool gravityCleared;
        bool gravityWasOn;
    };
}

#endif
