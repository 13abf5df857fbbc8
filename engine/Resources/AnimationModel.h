#ifndef MIVOM_ANIMATIONMODEL_H
#define MIVOM_ANIMATIONMODEL_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// An animation model ("AnimationModel" blocks). For now a script object that the factory can clone;
    /// loading comes later.
    class AnimationModel : public tools::Scriptable
    {
    public:
        AnimationModel() = default;
        AnimationModel(const AnimationModel&) = default;
        ~AnimationModel() override = default;

        AnimationModel* clone() const override;
    };
}

#endif
