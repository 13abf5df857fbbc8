#ifndef MIVOM_GUISHEET_H
#define MIVOM_GUISHEET_H

#include <string>

#include "GUI/GUIContainer.h"

namespace mivom
{
    /// A top-level container measured in logical pixels, the kind of the GUI's root. It
    /// covers the window's letterbox: its absolute size is its pixel size times the
    /// letterbox scale and its absolute position the letterbox offset, so that the elements
    /// below it are laid out in window pixels, as the mouse reports them.
    class GUISheet : public GUIContainer
    {
    public:
        /// Relative size (1, 1), visible and enabled.
        GUISheet(const std::string& name, int id, const mivop::Vector2<int>& pixelSize,
                 const mivop::Vector2<float>& relativePosition);

        /// pixelSize times the letterbox scale.
        mivop::Vector2<float> getAbsoluteSize() const override;

        /// The letterbox offset.
        mivop::Vector2<float> getAbsolutePosition() const override;

        /// relativePosition times the parent's absolute size, or times the sheet's own
        /// absolute size when it has no parent.
        mivop::Vector2<float> getLocalPosition() const override;

        /// pixelSize divided by the window's current view size; (1, 1) without a window.
        mivop::Vector2<float> getSizeRatio() const override;

        /// "Sheet".
        std::string getTypeName() const override;

        /// Truncates both to whole pixels, stores them and places the sheet's tree again.
        void setPixelSize(float width, float height);
        mivop::Vector2<int> getPixelSize() const { return pixelSize; }

    private:
        mivop::Vector2<int> pixelSize;
    };
}

#endif
