#ifndef MIVOM_PARTICLEITERATOR_H
#define MIVOM_PARTICLEITERATOR_H

#include <vector>

#include "Particles/Particle.h"

namespace mivom
{
    /// Walks a system's live particles oldest first, as affectors visit them:
    ///
    ///     for (ParticleIterator it = system.getParticleIterator(); !it.isAtEnd();)
    ///         it.next()->velocity += push;
    ///
    /// It stays valid while the live particles do not change (no emission, no age step).
    class ParticleIterator
    {
    public:
        typedef std::vector<Particle*>::const_iterator Position;

        ParticleIterator(Position first, Position end) : current(first), end(end) {}

        bool isAtEnd() const { return current == end; }

        /// The current particle; moves on to the next one.
        Particle* next() { return *current++; }

    private:
        Position current;
        Position end;
    };
}

#endif
