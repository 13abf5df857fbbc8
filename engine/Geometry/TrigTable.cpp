/*
 * Answers sine, cosine and arc cosine in degrees from a single quarter turn of stored cosines. sin
 * and cos fold the angle into -180..180, then mirror it into the table and choose the sign, while
 * getAngle combines acos with the signs of the components. All lookups share one table, built by
 * the first of them.
 */
#include "Geometry/TrigTable.h"

#include <cmath>
#include <ctime>

#include "Geometry/FloatHelpers.h"
#include "utils/Random.h"

namespace mivop
{
    TrigTable::TrigTable()
    {
        fill();
        // Every later draw of the engine depends on this seed, unless a test set its own.
        if (!tools::isRandomSeeded())
            tools::seedRandom(static_cast<unsigned>(std::time(nullptr)));
    }

    TrigTable* TrigTable::getInstance()
    {
        static TrigTable table;
        return &table;
    }

    void TrigTable::fill()
    {
        for (int i = 0; i <= 90; ++i)
            cosines[i] = static_cast<float>(std::cos(i * static_cast<double>(pi) / 180.0));
        // A rounded pi leaves a tiny remainder at 90 degrees; the exact entries keep quarter turns
        // free of it.
        cosines[0] = 1.f;
        cosines[60] = 0.5f;
        cosines[90] = 0.f;
    }

    float TrigTable::getCosine(int degrees) const
    {
        return degrees >= 0 && degrees <= 90 ? cosines[degrees] : 0.f;
    }

    int TrigTable::fold(float angle)
    {
        // Far outside an int the whole turns are taken off first; NaN counts as 0.
        if (!(std::fabs(angle) < 2.0e9f))
            angle = std::isnan(angle) || std::isinf(angle) ? 0.f : std::fmod(angle, 360.f);
        // The remainder keeps the sign and lies in -359..359, so one turn of correction is enough:
        // 270.9 becomes 270, then -90.
        int degrees = static_cast<int>(angle) % 360;
        if (degrees > 180)
            degrees -= 360;
        else if (degrees < -180)
            degrees += 360;
        return degrees;
    }

    float TrigTable::sin(float angle)
    {
        const float* table = getInstance()->cosines;
        int degrees = fold(angle);
        if (degrees == 180 || degrees == -180)
            degrees = 0;
        // Uses sin a = cos(90 - a): 30 reads entry 60, 120 reads entry 30, and -30 gives minus
        // entry 60.
        if (degrees >= 0)
            return degrees <= 90 ? table[90 - degrees] : table[degrees - 90];
        return degrees >= -90 ? -table[90 + degrees] : -table[-degrees - 90];
    }

    float TrigTable::cos(float angle)
    {
        const float* table = getInstance()->cosines;
        const int degrees = fold(angle);
        if (degrees == 180 || degrees == -180)
            return -1.f;
        if (degrees >= 0)
            return degrees <= 90 ? table[degrees] : -table[180 - degrees];
        return degrees >= -90 ? table[-degrees] : -table[180 + degrees];
    }

    float TrigTable::acos(float value)
    {
        const float* table = getInstance()->cosines;
        const float magnitude = std::fabs(value);
        // The table decreases to exactly 0, so the search always stops.
        int i = 0;
        while (i < 90 && table[i] > magnitude)
            ++i;
        // A magnitude of 0.7 passes entry 45 (0.707) and stops at 46 (0.695), giving 45.5. Values
        // of 1 or more stop at entry 0.
        if (table[i] == magnitude || i == 0 || i == 90)
            return static_cast<float>(i);
        return i - 0.5f;
    }

    float TrigTable::getAngle(Vector2<float> v, bool inRadians)
    {
        const float squared = v.getSquaredLength();
        if (squared > 1.0001f || squared < 0.9999f)
            v.normalize();
        const float x = v.getX();
        const float y = v.getY();
        float degrees;
        // acos ignores the sign of x, so the quadrant is restored here: (-0.5, 0.866) gives 60,
        // then 180 - 60 = 120.
        if (y > 0.f)
            degrees = x >= 0.f ? acos(x) : 180.f - acos(x);
        else if (y < 0.f)
            degrees = x >= 0.f ? -acos(x) : acos(x) - 180.f;
        else
            degrees = x >= 0.f ? 0.f : 180.f;
        return inRadians ? degrees * pi / 180.f : degrees;
    }
}
