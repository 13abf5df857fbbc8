/*
 * Reports a sheet of fixed logical pixels in window pixels, reading the letterbox anew at each
 * call. Nothing derived from the letterbox is stored, so elements that resolve against the sheet
 * follow a change as soon as they are placed again.
 */
#include "GUI/GUISheet.h"

#include "Core/SFMLManager.h"

namespace mivom
{
    GUISheet::GUISheet(const std::string& name, int id, const mivop::Vector2<int>& pixelSize,
                       const mivop::Vector2<float>& relativePosition)
        : GUIContainer(name, id, mivop::Vector2<float>(1.f, 1.f), relativePosition),
          pixelSize(pixelSize)
    {
        // Descendants that inherit look upwards for a 0 or 1, so these two values end their
        // search.
        setVisible(1);
        setEnabled(1);
    }

    mivop::Vector2<float> GUISheet::getAbsoluteSize() const
    {
        // For example, 1280x720 pixels at scale 1.5 give 1920x1080.
        const Letterbox letterbox = SFMLManager::getInstance()->getLetterbox();
        return mivop::Vector2<float>(static_cast<float>(pixelSize.getX()) * letterbox.scaleX,
                                     static_cast<float>(pixelSize.getY()) * letterbox.scaleY);
    }

    mivop::Vector2<float> GUISheet::getAbsolutePosition() const
    {
        const Letterbox letterbox = SFMLManager::getInstance()->getLetterbox();
        return mivop::Vector2<float>(letterbox.offsetX, letterbox.offsetY);
    }

    mivop::Vector2<float> GUISheet::getLocalPosition() const
    {
        // Without a parent the sheet is its own frame: relative x 0.5 on a width of 1920 gives
        // 960.
        const GUIElement* frame = getParent();
        return getRelativePosition().componentProduct(frame ? frame->getAbsoluteSize() : getAbsoluteSize());
    }

    mivop::Vector2<float> GUISheet::getSizeRatio() const
    {
        const sf::RenderWindow* window = SFMLManager::getInstance()->getWindow();
        if (!window)
            return mivop::Vector2<float>(1.f, 1.f);
        const sf::Vector2f view = window->getView().getSize();
        return mivop::Vector2<float>(static_cast<float>(pixelSize.getX()) / view.x,
                                     static_cast<float>(pixelSize.getY()) / view.y);
    }

    std::string GUISheet::getTypeName() const
    {
        return "Sheet";
    }

    void GUISheet::setPixelSize(float width, float height)
    {
        // Stored before updateTransform, which sizes the tree from it.
        pixelSize.set(static_cast<int>(width), static_cast<int>(height));
        updateTransform();
    }
}
