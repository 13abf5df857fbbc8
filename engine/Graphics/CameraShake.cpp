/*
 * Hands out one shared default shake record, built on first use.
 */
#include "Graphics/CameraShake.h"

namespace mivom
{
    const CameraShake& CameraShake::getDefault()
    {
        static const CameraShake defaults;
        return defaults;
    }
}
