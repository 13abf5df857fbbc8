/*
 * Keeps vibration requests in one process-wide record instead of driving a motor. Each request
 * updates the pad's last state and joins a queue; reading the state leaves the queue alone, and
 * taking the queue leaves the state.
 */
#include "platform/PadVibration.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace platform
{
    namespace
    {
        const unsigned fullSpeed = 65535;

        struct VibrationRecord
        {
            // Guards both containers below; every access to them holds it.
            std::mutex lock;
            std::map<unsigned, PadVibration> lastByPad;
            std::vector<PadVibrationRequest> requests;
        };

        VibrationRecord& record()
        {
            static VibrationRecord instance;
            return instance;
        }
    }

    void setPadVibration(unsigned pad, unsigned leftMotor, unsigned rightMotor)
    {
        PadVibrationRequest request;
        request.pad = pad;
        // 70000 is stored as 65535, in the queue as well as in the pad's last state.
        request.vibration.leftMotor = std::min(leftMotor, fullSpeed);
        request.vibration.rightMotor = std::min(rightMotor, fullSpeed);

        VibrationRecord& pads = record();
        std::lock_guard<std::mutex> guard(pads.lock);
        pads.lastByPad[pad] = request.vibration;
        pads.requests.push_back(request);
    }

    PadVibration getPadVibration(unsigned pad)
    {
        VibrationRecord& pads = record();
        std::lock_guard<std::mutex> guard(pads.lock);
        auto found = pads.lastByPad.find(pad);
        return found == pads.lastByPad.end() ? PadVibration() : found->second;
    }

    std::vector<PadVibrationRequest> takePadVibrationRequests()
    {
        VibrationRecord& pads = record();
        std::lock_guard<std::mutex> guard(pads.lock);
        std::vector<PadVibrationRequest> taken;
        // The swap hands over the whole queue and leaves an empty one under the same lock, so no
        // request is lost or taken twice.
        taken.swap(pads.requests);
        return taken;
    }
}
