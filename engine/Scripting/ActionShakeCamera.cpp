/*
 * Turns a stored CameraShake record into a single event, and reads and writes that record as a
 * script block. The action itself touches no camera: update hands the event manager a pointer to
 * the record, and the listeners do the rest. Reading fills the record in place, so a field the
 * block leaves out keeps the value it had.
 */
#include "Scripting/ActionShakeCamera.h"

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Scripting/ActionBlock.h"

namespace mivom
{
    ActionShakeCamera::ActionShakeCamera() : ActionShakeCamera(CameraShake::getDefault()) {}

    ActionShakeCamera::ActionShakeCamera(const CameraShake& record) : shake(record)
    {
        typeName = "ActionShakeCamera";
    }

    ActionShakeCamera* ActionShakeCamera::clone() const
    {
        return new ActionShakeCamera(*this);
    }

    void ActionShakeCamera::update(float)
    {
        if (isFinished())
            return;
        // The event lives on the stack and points at this action's member, so a listener that
        // needs the data later must copy it.
        Event request(nullptr, CameraShakeRequested, &shake);
        EventManager::getInstance()->notify(&request);
        setFinished(true);
    }

    void ActionShakeCamera::writeBody(std::ostream& stream)
    {
        stream << "ActionShakeCamera\n{\n";
        writeFloatKey(stream, "amplificationR", shake.amplificationR);
        writeFloatKey(stream, "amplificationOffset", shake.amplificationOffset);
        writeFloatKey(stream, "shakeTime", shake.shakeTime);
        writeIntKey(stream, "frequency", shake.frequency);
        writeFloatKey(stream, "minRotation", shake.minRotation);
        writeFloatKey(stream, "maxRotation", shake.maxRotation);
        writeVectorKey(stream, "minXY", shake.minXY);
        writeVectorKey(stream, "maxXY", shake.maxXY);
        stream << "}\n";
    }

    void ActionShakeCamera::readBody(std::istream& stream)
    {
        struct FloatKey
        {
            const char* key;
            float CameraShake::*field;
        };
        // Pointers to members let one loop read the float fields: "shakeTime 0.5" matches the
        // third row and stores 0.5 in shake.shakeTime.
        static const FloatKey floatKeys[] = {
            {"amplificationR", &CameraShake::amplificationR},
            {"amplificationOffset", &CameraShake::amplificationOffset},
            {"shakeTime", &CameraShake::shakeTime},
            {"minRotation", &CameraShake::minRotation},
            {"maxRotation", &CameraShake::maxRotation},
        };
        readActionWords(stream, [&](const std::string& key) {
            // The return leaves the lambda, so the tests below run just for keys outside the
            // table.
            for (const FloatKey& entry : floatKeys)
                if (key == entry.key)
                    return readFloatWord(stream, shake.*entry.field);
            if (key == "frequency")
                readIntWord(stream, shake.frequency);
            else if (key == "minXY")
                stream >> shake.minXY;
            else if (key == "maxXY")
                stream >> shake.maxXY;
        });
    }
}
