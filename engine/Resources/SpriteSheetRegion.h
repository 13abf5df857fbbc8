#ifndef MIVOM_SPRITESHEETREGION_H
#define MIVOM_SPRITESHEETREGION_H

#include <SFML/Graphics/Rect.hpp>

#include "Geometry/Vector2.h"

namespace mivom
{
    /// Where a picture sits in a page image shared by the pictures of an atlas or a cell
    /// grid: its place and size in the page, its size before trimming, its trim offset and
    /// its rotation. The frames that show such a region (a region image's frame and an
    /// animation's frame) carry it.
    class SpriteSheetRegion
    {
    public:
        void setSheetPosition(const mivop::Vector2<int>& position) { sheetPosition = position; }
        const mivop::Vector2<int>& getSheetPosition() const { return sheetPosition; }

        void setSize(const mivop::Vector2<int>& regionSize) { size = regionSize; }
        const mivop::Vector2<int>& getSize() const { return size; }

        /// The size of the picture before the packer trimmed it.
        void setOriginalSize(const mivop::Vector2<int>& original) { originalSize = original; }
        const mivop::Vector2<int>& getOriginalSize() const { return originalSize; }

        /// Where the trimmed region sits inside the untrimmed picture.
        void setOffset(const mivop::Vector2<int>& trimOffset) { offset = trimOffset; }
        const mivop::Vector2<int>& getOffset() const { return offset; }

        /// Degrees; -90 for a region stored rotated in its page.
        void setRotation(float degrees) { rotation = degrees; }
        float getRotation() const { return rotation; }

    protected:
        /// Everything zero.
        SpriteSheetRegion();

        /// That place and size in the page, no trim, no rotation.
        SpriteSheetRegion(const mivop::Vector2<int>& position, const mivop::Vector2<int>& regionSize);

        /// Copies every value, the vectors' cached lengths too.
        SpriteSheetRegion(const SpriteSheetRegion& other);
        SpriteSheetRegion& operator=(const SpriteSheetRegion& other) = default;

        ~SpriteSheetRegion() = default;

        /// (position x, position y, size x, size y): the part of the page the region shows.
        sf::IntRect getPageRect() const;

    private:
        mivop::Vector2<int> sheetPosition;
        mivop::Vector2<int> size;
        mivop::Vector2<int> originalSize;
        mivop::Vector2<int> offset;
        float rotation;
    };
}

#endif
