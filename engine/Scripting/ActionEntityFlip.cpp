/*
 * Gives an entity's sprite a fixed horizontal and vertical flip in one update. Both flags are
 * always applied together, so an action meant for one axis also decides the other.
 */
#include "Scripting/ActionEntityFlip.h"

#include "Scripting/ActionBlock.h"
#include "World/Entity.h"

namespace mivom
{
    ActionEntityFlip::ActionEntityFlip() : flipX(true), flipY(true)
    {
        typeName = "ActionEntityFlip";
    }

    ActionEntityFlip::ActionEntityFlip(const std::string& entityName, bool flipX, bool flipY)
        : EntityAction(entityName), flipX(flipX), flipY(flipY)
    {
        typeName = "ActionEntityFlip";
    }

    ActionEntityFlip::ActionEntityFlip(Entity* entity, bool flipX, bool flipY)
        : EntityAction(entity), flipX(flipX), flipY(flipY)
    {
        typeName = "ActionEntityFlip";
    }

    ActionEntityFlip* ActionEntityFlip::clone() const
    {
        return new ActionEntityFlip(*this);
    }

    void ActionEntityFlip::update(float)
    {
        // A missing entity is skipped without giving up, so a sequence waiting on this action
        // still moves on.
        if (Entity* entity = getEntity())
        {
            // The flags are assigned, not toggled: an entity already flipped in x stays flipped
            // when flipX is true.
            entity->setFlipX(flipX);
            entity->setFlipY(flipY);
        }
        setFinished(true);
    }

    void ActionEntityFlip::writeBody(std::ostream& stream)
    {
        stream << "ActionEntityFlip\n{\n";
        writeEntityKey(stream);
        writeFlagKey(stream, "flipX", flipX);
        writeFlagKey(stream, "flipY", flipY);
        stream << "}\n";
    }

    void ActionEntityFlip::readBody(std::istream& stream)
    {
        // Keys may come in any order, and a missing key leaves its flag as it was.
        readActionWords(stream, [&](const std::string& key) {
            if (readEntityKey(key, stream))
                return;
            if (key == "flipX")
                readFlagWord(stream, flipX);
            else if (key == "flipY")
                readFlagWord(stream, flipY);
        });
    }
}
