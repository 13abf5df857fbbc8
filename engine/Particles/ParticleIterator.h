#ifndef MIVOM_PARTICLEITERATOR_H
#define MIVOM_PARTICLEITERATOR_H

#include <cstddef>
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
        Particle* next()
        {
            prefetchAhead(current, end);
            return *current++;
        }

        /// Live particles lie anywhere in the pool: a walk over them asks for the memory of
        /// the particle a few places ahead, so that it does not wait for each one in turn.
        template <class Walk>
        static void prefetchAhead(Walk at, Walk end)
        {
            const std::ptrdiff_t lookAhead = 8;
            const std::size_t cacheLine = 64;
            if (end - at > lookAhead)
            {
                const char* ahead = reinterpret_cast<const char*>(*(at + lookAhead));
                for (std::size_t line = 0; line < sizeof(Particle); line += cacheLine)
                    __builtin_prefetch(ahead + line);
            }
        }

    private:
        Position current;
        Position end;
    };
}

#endif
