#ifndef MIVOM_ACTIONENTITYFLIP_H
#define MIVOM_ACTIONENTITYFLIP_H

#include <istream>
#include <ostream>
#include <string>

#include "Scripting/EntityAction.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Entity;

    /// Sets an entity's horizontal and vertical flip on its first update and finishes, with
    /// or without an entity.
    ///
    /// Block: "ActionEntityFlip", "{", "entityName" and a word, "flipX" and "flipY" with 1
    /// or 0 each (only "1" flips; a flip left out stays on), "}".
    class ActionEntityFlip : public EntityAction, public tools::Scriptable
    {
    public:
        /// Flips both ways.
        ActionEntityFlip();
        ActionEntityFlip(const std::string& entityName, bool flipX, bool flipY);
        ActionEntityFlip(Entity* entity, bool flipX, bool flipY);

        ActionEntityFlip* clone() const override;

        void update(float dt) override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        bool getFlipX() const { return flipX; }
        bool getFlipY() const { return flipY; }

    private:
        bool flipX;
        bool flipY;
    };
}

#endif
