/*
 * Forwards to the C library's generator, which cannot report its seed, so the seed is remembered
 * here.
 */
#include "utils/Random.h"

#include <cstdlib>

namespace tools
{
    namespace
    {
        // Tells a seed of 0 from no seeding.
        bool seeded = false;
        unsigned lastSeed = 0;
    }

    int random()
    {
        return std::rand();
    }

    int getRandomMax()
    {
        return RAND_MAX;
    }

    void seedRandom(unsigned seed)
    {
        seeded = true;
        lastSeed = seed;
        std::srand(seed);
    }

    bool isRandomSeeded()
    {
        return seeded;
    }

    unsigned getRandomSeed()
    {
        return lastSeed;
    }
}
