#ifndef MIVOM_CIRCLEEMITTER_H
#define MIVOM_CIRCLEEMITTER_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle emitter ("CircleEmitter" blocks). For now a script object that the factory can
    /// clone; emission comes later.
    class CircleEmitter : public tools::Scriptable
    {
    public:
        CircleEmitter() = default;
        CircleEmitter(const CircleEmitter&) = default;
        ~CircleEmitter() override = default;

        CircleEmitter* clone() const override;
    };
}

#endif
