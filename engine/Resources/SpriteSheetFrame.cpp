/*
 * Ties a named region to a shared handle of its page image and keeps the rectangle used to draw
 * it.
 */
#include "Resources/SpriteSheetFrame.h"

#include "Resources/DataManager.h"
#include "Resources/Resource.h"

namespace mivom
{
    SpriteSheetFrame::SpriteSheetFrame() : textureRect(0, 0, 0, 0) {}

    SpriteSheetFrame::SpriteSheetFrame(const SpriteSheetFrame& other)
        : tools::Scriptable(other),
          SpriteSheetRegion(other),
          sheetImage(other.sheetImage),
          textureRect(other.textureRect),
          name(other.name)
    {
    }

    SpriteSheetFrame::~SpriteSheetFrame() = default;

    SpriteSheetFrame* SpriteSheetFrame::clone() const
    {
        return new SpriteSheetFrame(*this);
    }

    void SpriteSheetFrame::updateTextureRect()
    {
        // This is a stored copy: after a change of sheet position or size, getTextureRect gives
        // the old rectangle until this runs again.
        textureRect = getPageRect();
    }

    bool SpriteSheetFrame::loadImage(const std::string& imageName)
    {
        // The handle is replaced before the check, so a failed lookup also drops the page held
        // before.
        sheetImage = DataManager::getInstance()->getImage(imageName, "General");
        return sheetImage.get() != nullptr;
    }
}
