#ifndef MIVOM_ENTITY_H
#define MIVOM_ENTITY_H

#include "Graphics/Sprite.h"

namespace mivom
{
    /// A sprite of the world that can move and think ("Entity" blocks). For now a sprite that
    /// the factory can clone; minds and physics bodies come later.
    class Entity : public Sprite
    {
    public:
        Entity() = default;
        Entity(const Entity&) = default;
        ~Entity() override = default;

        Entity* clone() const override;
    };
}

#endif
