/*
 * Multiplies a 2x2 matrix by a vector: {0, 1, -1, 0} turns (1, 0) into (0, 1).
 */
#include "Geometry/Matrix2.h"

namespace mivom
{
    mivop::Vector2<float> multiplyMatrix2(const mivop::Vector2<float>& vector, const float matrix[4])
    {
        return mivop::Vector2<float>(matrix[0] * vector.getX() + matrix[2] * vector.getY(),
                                     matrix[1] * vector.getX() + matrix[3] * vector.getY());
    }
}
