#ifndef MIVOP_TRIGTABLE_H
#define MIVOP_TRIGTABLE_H

#include "Geometry/Vector2.h"

namespace mivop
{
    /// The process-wide table of the cosines of 0 to 90 whole degrees behind every rotation
    /// of the engine. Angles are in degrees and truncated to whole degrees, so sine and
    /// cosine cost one table read and no call of the math library.
    ///
    /// The first use fills the table and seeds the engine's random generator with the time
    /// (unless something seeded it before); later uses change nothing. Main thread only:
    /// the first fill is not guarded against two threads.
    class TrigTable
    {
    public:
        /// The table, filled on first use.
        static TrigTable* getInstance();

        /// Sine of an angle in degrees, any value, truncated to whole degrees.
        static float sin(float angle);

        /// Cosine of an angle in degrees, any value, truncated to whole degrees.
        static float cos(float angle);

        /// The angle in [0, 90] degrees whose cosine is |value|, to half a degree: between
        /// two whole degrees it gives their mean.
        static float acos(float value);

        /// Direction of v in degrees from -180 to 180, growing from +x towards +y; in
        /// radians when inRadians is set. The copy is normalised first when it is not unit.
        static float getAngle(Vector2<float> v, bool inRadians = false);

        /// Entry i of the table (the cosine of i degrees), i = 0..90; 0 outside.
        float getCosine(int degrees) const;

        ~TrigTable() {}

    private:
        TrigTable();
        TrigTable(const TrigTable&) = delete;
        TrigTable& operator=(const TrigTable&) = delete;

        /// Computes the 91 cosines; 0, 60 and 90 degrees are set exactly.
        void fill();

        /// The angle as whole degrees in -180..180 (see sin and cos).
        static int fold(float angle);

        float cosines[91];
    };
}

// The table is named without its namespace across the engine.
using mivop::TrigTable;

#endif
