/*
 * Joins an animation frame with a sprite sheet region, whose page rectangle becomes the texture
 * rectangle when updateTextureRect runs.
 */
#include "Resources/SpriteSheetAnimationFrame.h"

namespace mivom
{
    // Takes only the index from the caller; both region vectors start at (-1, -1).
    SpriteSheetAnimationFrame::SpriteSheetAnimationFrame(int index)
        : SpriteSheetRegion(mivop::Vector2<int>(-1, -1), mivop::Vector2<int>(-1, -1)), regionIndex(index)
    {
    }

    SpriteSheetAnimationFrame::SpriteSheetAnimationFrame(const SpriteSheetAnimationFrame& other)
        : AnimationFrame(other), SpriteSheetRegion(other), regionIndex(other.regionIndex)
    {
    }

    SpriteSheetAnimationFrame* SpriteSheetAnimationFrame::clone() const
    {
        // Heap copy, handed over to the caller.
        return new SpriteSheetAnimationFrame(*this);
    }

    void SpriteSheetAnimationFrame::updateTextureRect()
    {
        setTextureRect(getPageRect());
    }
}
