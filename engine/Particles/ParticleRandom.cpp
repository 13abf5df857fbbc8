/*
 * Turns numbers from tools::random() into floats and colours for the particles; the number and
 * order of the calls have to stay the same, or a seeded run would come out differently.
 */
#include "Particles/ParticleRandom.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "utils/Random.h"

namespace mivom
{
    namespace
    {
        // The factor 0.01 is applied as two steps of 0.1, which rounds as the draws always
        // have.
        const float tenth = 0.1f;
        const float hundredsPerUnit = 100.f;
        const int unitSteps = 100;

        sf::Uint8 drawChannel(sf::Uint8 start, sf::Uint8 end)
        {
            // Ends 200 and 50 give 50 plus 0 to 150, so the sum stays within a channel. Equal ends
            // still take a number.
            const int low = start < end ? start : end;
            return static_cast<sf::Uint8>(low + drawUpTo(std::abs(end - start)));
        }
    }

    long long drawUpTo(long long bound)
    {
        if (bound < 0)
            return 0;
        return static_cast<long long>(tools::random()) % (bound + 1);
    }

    int truncateToInt(float value)
    {
        if (std::isnan(value))
            return 0;
        // INT_MAX rounds up to 2147483648 as a float, so >= also catches the first value that does
        // not fit.
        if (value >= static_cast<float>(INT_MAX))
            return INT_MAX;
        if (value <= static_cast<float>(INT_MIN))
            return INT_MIN;
        return static_cast<int>(value);
    }

    float percentDraw(float a, float b)
    {
        if (a == b)
            return a;
        const float k = static_cast<float>(drawUpTo(unitSteps));
        return a + k * tenth * tenth * (b - a);
    }

    float hundredthsDraw(float a, float b)
    {
        if (a == b)
            return a;
        // For 0.5 and 0.25 the ends are 50 and 25, so 25 plus 0 to 25 gives 0.25 to 0.5. long long
        // keeps the span from overflowing.
        const long long low = truncateToInt(hundredsPerUnit * a);
        const long long high = truncateToInt(hundredsPerUnit * b);
        const long long span = low > high ? low - high : high - low;
        const long long from = low < high ? low : high;
        return static_cast<float>(from + drawUpTo(span)) / hundredsPerUnit;
    }

    sf::Color channelDraw(const sf::Color& start, const sf::Color& end)
    {
        if (start == end)
            return start;
        // Drawn in separate statements because C++ does not fix the order in which call arguments
        // are evaluated.
        const sf::Uint8 r = drawChannel(start.r, end.r);
        const sf::Uint8 g = drawChannel(start.g, end.g);
        const sf::Uint8 b = drawChannel(start.b, end.b);
        const sf::Uint8 a = drawChannel(start.a, end.a);
        return sf::Color(r, g, b, a);
    }

    float signedUnitDraw()
    {
        const float k = static_cast<float>(drawUpTo(2 * unitSteps) - unitSteps);
        return k * tenth * tenth;
    }
}
