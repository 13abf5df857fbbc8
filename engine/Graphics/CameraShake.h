#ifndef MIVOM_CAMERASHAKE_H
#define MIVOM_CAMERASHAKE_H

#include "Geometry/Vector2.h"

namespace mivom
{
    /// How a camera shakes: the record carried by CameraShakeRequested and copied into the
    /// camera. Its field names are the keys of the cutscene action that asks for a shake.
    struct CameraShake
    {
        /// Factor applied to both rotation bounds at each direction flip.
        float amplificationR = 1.f;

        /// Factor applied to both offset bounds at each direction flip.
        float amplificationOffset = 1.f;

        /// Seconds left.
        float shakeTime = 1.f;

        /// Direction flips per second.
        int frequency = 60;

        /// Rotation bounds in degrees.
        float minRotation = 0.f;
        float maxRotation = 0.5f;

        /// Offset bounds per axis.
        mivop::Vector2<float> minXY = mivop::Vector2<float>(1.f, 1.f);
        mivop::Vector2<float> maxXY = mivop::Vector2<float>(5.f, 5.f);

        /// The engine's default record, which every camera starts with.
        static const CameraShake& getDefault();
    };
}

#endif
