#ifndef MIVOM_MATRIX2_H
#define MIVOM_MATRIX2_H

#include "Geometry/Vector2.h"

namespace mivom
{
    /// A 2x2 matrix stored column by column applied to a vector:
    /// (m[0]*x + m[2]*y, m[1]*x + m[3]*y), as a new vector.
    mivop::Vector2<float> multiplyMatrix2(const mivop::Vector2<float>& vector, const float matrix[4]);
}

#endif
