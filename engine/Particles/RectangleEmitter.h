#ifndef MIVOM_RECTANGLEEMITTER_H
#define MIVOM_RECTANGLEEMITTER_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A particle emitter ("RectangleEmitter" blocks). For now a script object that the factory can
    /// clone; emission comes later.
    class RectangleEmitter : public tools::Scriptable
    {
    public:
        RectangleEmitter() = default;
        RectangleEmitter(const RectangleEmitter&) = default;
        ~RectangleEmitter() override = default;

        RectangleEmitter* clone() const override;
    };
}

#endif
