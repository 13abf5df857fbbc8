#ifndef MIVOM_ACTIONSHAKECAMERA_H
#define MIVOM_ACTIONSHAKECAMERA_H

#include <istream>
#include <ostream>

#include "Graphics/CameraShake.h"
#include "Scripting/Action.h"
#include "utils/Scriptable.h"

namespace mivom
{
    /// Asks the camera to shake: its first update posts CameraShakeRequested on the event
    /// manager, once, with its shake record as the data, and finishes. A camera registered
    /// there for that event starts (or stops) shaking by its own rules.
    ///
    /// Block: "ActionShakeCamera", "{", the record's fields under their own names
    /// ("amplificationR", "amplificationOffset", "shakeTime", "minRotation", "maxRotation"
    /// and "frequency" with a number each, "minXY" and "maxXY" with a vector block), "}".
    class ActionShakeCamera : public Action, public tools::Scriptable
    {
    public:
        /// The engine's default shake record.
        ActionShakeCamera();
        explicit ActionShakeCamera(const CameraShake& record);

        ActionShakeCamera* clone() const override;

        void update(float dt) override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        const CameraShake& getShake() const { return shake; }
        void setShake(const CameraShake& record) { shake = record; }

    private:
        CameraShake shake;
    };
}

#endif
