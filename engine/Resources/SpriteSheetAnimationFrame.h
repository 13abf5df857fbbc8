#ifndef MIVOM_SPRITESHEETANIMATIONFRAME_H
#define MIVOM_SPRITESHEETANIMATIONFRAME_H

#include "Geometry/Vector2.h"
#include "Resources/AnimationFrame.h"
#include "Resources/SpriteSheetRegion.h"

namespace mivom
{
    /// A frame that shows one region of a page image shared by the frames of an atlas or a
    /// cell grid.
    class SpriteSheetAnimationFrame : public AnimationFrame, public SpriteSheetRegion
    {
    public:
        /// A region of that index, position and size (-1, -1), no trim, no rotation.
        explicit SpriteSheetAnimationFrame(int regionIndex);
        SpriteSheetAnimationFrame(const SpriteSheetAnimationFrame& other);

        SpriteSheetAnimationFrame* clone() const override;

        /// The untrimmed size of the picture.
        mivop::Vector2<int> getFrameSize() const override { return getOriginalSize(); }

        const SpriteSheetRegion* getPageRegion() const override { return this; }

        int getRegionIndex() const { return regionIndex; }

        /// The texture rectangle becomes (position x, position y, size x, size y).
        void updateTextureRect();

    private:
        int regionIndex;
    };
}

#endif
