/*
 * Holds the placement values common to both kinds of sheet frame and derives the page rectangle
 * from them.
 */
#include "Resources/SpriteSheetRegion.h"

namespace mivom
{
    SpriteSheetRegion::SpriteSheetRegion() : rotation(0.f) {}

    // The original size is not taken from regionSize; a frame that reports it needs
    // setOriginalSize as well.
    SpriteSheetRegion::SpriteSheetRegion(const mivop::Vector2<int>& position, const mivop::Vector2<int>& regionSize)
        : sheetPosition(position), size(regionSize), rotation(0.f)
    {
    }

    SpriteSheetRegion::SpriteSheetRegion(const SpriteSheetRegion& other) : rotation(other.rotation)
    {
        // Assignment keeps the vectors' cached lengths along with their components.
        sheetPosition = other.sheetPosition;
        size = other.size;
        originalSize = other.originalSize;
        offset = other.offset;
    }

    sf::IntRect SpriteSheetRegion::getPageRect() const
    {
        // Position (64, 0) with size (32, 48) gives (64, 0, 32, 48); offset and rotation play no
        // part.
        return sf::IntRect(sheetPosition.getX(), sheetPosition.getY(), size.getX(), size.getY());
    }
}
