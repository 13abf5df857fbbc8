#ifndef PLATFORM_PADVIBRATION_H
#define PLATFORM_PADVIBRATION_H

#include <vector>

namespace platform
{
    /// The speeds of a pad's two vibration motors, 0 (stopped) to 65535 (full): the left
    /// motor is the heavy, slow one, the right motor the light, fast one.
    struct PadVibration
    {
        unsigned leftMotor = 0;
        unsigned rightMotor = 0;
    };

    /// One request as the game made it.
    struct PadVibrationRequest
    {
        unsigned pad = 0;
        PadVibration vibration;
    };

    /// Asks pad `pad` to run its motors at these speeds (above 65535 counts as 65535).
    /// Linux gives the game no vibration driver for its pads, so the request is recorded
    /// rather than sent: getPadVibration gives the pad's last request and
    /// takePadVibrationRequests every request in order. Safe from any thread.
    void setPadVibration(unsigned pad, unsigned leftMotor, unsigned rightMotor);

    /// The last request made for the pad; both motors 0 when there was none.
    PadVibration getPadVibration(unsigned pad);

    /// Every request made since the last call, oldest first; the record is then empty
    /// (the pads' last requests stay).
    std::vector<PadVibrationRequest> takePadVibrationRequests();
}

#endif
