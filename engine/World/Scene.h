#ifndef MIVOM_SCENE_H
#define MIVOM_SCENE_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// A scene of the world map ("Scene" blocks). For now a script object that the factory
    /// can clone; the scene itself comes later.
    class Scene : public tools::Scriptable
    {
    public:
        Scene() = default;
        Scene(const Scene&) = default;
        ~Scene() override = default;

        Scene* clone() const override;
    };
}

#endif
