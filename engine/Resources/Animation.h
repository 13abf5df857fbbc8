#ifndef MIVOM_ANIMATION_H
#define MIVOM_ANIMATION_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// An animation resource ("Animation" blocks). For now a script object that the factory can clone;
    /// loading comes later.
    class Animation : public tools::Scriptable
    {
    public:
        Animation() = default;
        Animation(const Animation&) = default;
        ~Animation() override = default;

        Animation* clone() const override;
    };
}

#endif
