#ifndef TOOLS_RANDOM_H
#define TOOLS_RANDOM_H

namespace tools
{
    // The engine's one pseudo-random generator. Every draw of the engine and the game goes
    // through it, so that a test can seed it and replay the same numbers. It runs over the
    // runtime library's generator, so code that calls rand() shares its sequence.

    /// The next number, from 0 to getRandomMax().
    int random();

    /// The largest number random() gives (RAND_MAX).
    int getRandomMax();

    /// Restarts the sequence from a seed and marks the generator as seeded.
    void seedRandom(unsigned seed);

    /// True once seedRandom has been called in this process.
    bool isRandomSeeded();

    /// The last seed given to seedRandom; 0 before the first one.
    unsigned getRandomSeed();
}

#endif
