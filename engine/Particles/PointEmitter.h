#ifndef MIVOM_POINTEMITTER_H
#define MIVOM_POINTEMITTER_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle emitter ("PointEmitter" blocks). For now a script object that the factory can
    /// clone; emission comes later.
    class PointEmitter : public tools::Scriptable
    {
    public:
        PointEmitter() = default;
        PointEmitter(const PointEmitter&) = default;
        ~PointEmitter() override = default;

        PointEmitter* clone() const override;
    };
}

#endif
