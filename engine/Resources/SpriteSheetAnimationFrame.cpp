#include "Resources/SpriteSheetAnimationFrame.h"

namespace mivom
{
    SpriteSheetAnimationFrame::SpriteSheetAnimationFrame(int index)
        : regionIndex(index), sheetPosition(-1, -1), size(-1, -1), rotation(0.f)
    {
    }

    SpriteSheetAnimationFrame::SpriteSheetAnimationFrame(const SpriteSheetAnimationFrame& other)
        : AnimationFrame(other), regionIndex(other.regionIndex), rotation(other.rotation)
    {
        // Assignment keeps the vectors' cached lengths along with their components.
        sheetPosition = other.sheetPosition;
        size = other.size;
        originalSize = other.originalSize;
        offset = other.offset;
    }

    SpriteSheetAnimationFrame* SpriteSheetAnimationFrame::clone() const
    {
        return new SpriteSheetAnimationFrame(*this);
    }

    void SpriteSheetAnimationFrame::updateTextureRect()
    {
        setTextureRect(sf::IntRect(sheetPosition.getX(), sheetPosition.getY(), size.getX(), size.getY()));
    }
}
