#ifndef MIVOM_PARTICLERANDOM_H
#define MIVOM_PARTICLERANDOM_H

#include <SFML/Graphics/Color.hpp>

namespace mivom
{
    // The random draws of emitters and affectors. Each takes its numbers from
    // tools::random() in the order stated, so that a seeded generator replays a system
    // exactly; a draw whose two ends are equal takes no number at all.

    /// a when a = b; else a + k × 0.01 × (b − a) with k = random() % 101.
    float percentDraw(float a, float b);

    /// a when a = b; else a value from min(a, b) upwards in steps of 0.01, each end cut to
    /// hundredths (towards zero): (min(A, B) + k) / 100 with A = 100·a and B = 100·b
    /// truncated and k = random() % (|B − A| + 1).
    float hundredthsDraw(float a, float b);

    /// The start colour when both ends are equal; else each channel (r, g, b, a in that
    /// order) from the smaller end upwards: min + random() % (|end − start| + 1).
    sf::Color channelDraw(const sf::Color& start, const sf::Color& end);

    /// (random() % 201 − 100) × 0.01: −1 to 1 in steps of 0.01.
    float signedUnitDraw();

    /// random() % (bound + 1) for a bound of 0 or more; 0 below.
    long long drawUpTo(long long bound);

    /// The value truncated towards zero, saturated to the range of int (NaN gives 0), so
    /// that any number read from a file converts safely.
    int truncateToInt(float value);
}

#endif
