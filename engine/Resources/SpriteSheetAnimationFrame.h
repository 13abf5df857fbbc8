#ifndef MIVOM_SPRITESHEETANIMATIONFRAME_H
#define MIVOM_SPRITESHEETANIMATIONFRAME_H

#include "Geometry/Vector2.h"
#include "Resources/AnimationFrame.h"

namespace mivom
{
    /// A frame that shows one region of a page image shared by the frames of an atlas or a
    /// cell grid: the region's place and size in the page, its size before trimming, its
    /// trim offset and its rotation.
    class SpriteSheetAnimationFrame : public AnimationFrame
    {
    public:
        /// A region of that index, position and size (-1, -1), no trim, no rotation.
        explicit SpriteSheetAnimationFrame(int regionIndex);
        SpriteSheetAnimationFrame(const SpriteSheetAnimationFrame& other);

        SpriteSheetAnimationFrame* clone() const override;

        /// The untrimmed size of the picture.
        mivop::Vector2<int> getFrameSize() const override { return originalSize; }

        int getRegionIndex() const { return regionIndex; }

        void setSheetPosition(const mivop::Vector2<int>& position) { sheetPosition = position; }
        const mivop::Vector2<int>& getSheetPosition() const { return sheetPosition; }

        void setSize(const mivop::Vector2<int>& regionSize) { size = regionSize; }
        const mivop::Vector2<int>& getSize() const { return size; }

        void setOriginalSize(const mivop::Vector2<int>& original) { originalSize = original; }
        const mivop::Vector2<int>& getOriginalSize() const { return originalSize; }

        void setOffset(const mivop::Vector2<int>& trimOffset) { offset = trimOffset; }
        const mivop::Vector2<int>& getOffset() const { return offset; }

        /// Degrees; -90 for a region stored rotated in the page.
        void setRotation(float degrees) { rotation = degrees; }
        float getRotation() const { return rotation; }

        /// The texture rectangle becomes (position x, position y, size x, size y).
        void updateTextureRect();

    private:
        int regionIndex;
        mivop::Vector2<int> sheetPosition;
        mivop::Vector2<int> size;
        mivop::Vector2<int> originalSize;
        mivop::Vector2<int> offset;
        float rotation;
    };
}

#endif
