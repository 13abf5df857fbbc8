#ifndef GAME_GAMEMATH_H
#define GAME_GAMEMATH_H

// Small geometry the levels share.

#include <cmath>

/// The unit vector from (x1, y1) towards (x2, y2) into (ux, uy). Two points at the same place
/// have no direction: the outputs keep their values and the result is false, so that a caller
/// keeps its previous or fixed direction instead of dividing by zero.
inline bool gameUnitVector(float x1, float y1, float x2, float y2, float& ux, float& uy)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.f) || !std::isfinite(length))
        return false;
    ux = dx / length;
    uy = dy / length;
    return true;
}

/// The angle in radians of the direction from (x1, y1) towards (x2, y2); `previous` when the
/// two points are at the same place (or a coordinate is not finite).
inline float gameAngleTowards(float x1, float y1, float x2, float y2, float previous)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    if ((dx == 0.f && dy == 0.f) || !std::isfinite(dx) || !std::isfinite(dy))
        return previous;
    return std::atan2(dy, dx);
}

#endif
