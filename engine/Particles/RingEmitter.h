#ifndef MIVOM_RINGEMITTER_H
#define MIVOM_RINGEMITTER_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle emitter ("RingEmitter" blocks). For now a script object that the factory can
    /// clone; emission comes later.
    class RingEmitter : public tools::Scriptable
    {
    public:
        RingEmitter() = default;
        RingEmitter(const RingEmitter&) = default;
        ~RingEmitter() override = default;

        RingEmitter* clone() const override;
    };
}

#endif
