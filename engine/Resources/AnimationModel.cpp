#include "Resources/AnimationModel.h"

namespace mivom
{
    AnimationModel* AnimationModel::clone() const
    {
        return new AnimationModel(*this);
    }
}
