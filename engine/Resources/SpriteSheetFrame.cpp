#include "Resources/SpriteSheetFrame.h"

#include "Resources/DataManager.h"
#include "Resources/Resource.h"

namespace mivom
{
    SpriteSheetFrame::SpriteSheetFrame() : rotation(0.f), textureRect(0, 0, 0, 0) {}

    SpriteSheetFrame::SpriteSheetFrame(const SpriteSheetFrame& other)
        : tools::Scriptable(other),
          rotation(other.rotation),
          sheetImage(other.sheetImage),
          textureRect(other.textureRect),
          name(other.name)
    {
        // Assignment keeps the vectors' cached lengths along with their components.
        sheetPosition = other.sheetPosition;
        size = other.size;
        originalSize = other.originalSize;
        offset = other.offset;
    }

    SpriteSheetFrame::~SpriteSheetFrame() = default;

    SpriteSheetFrame* SpriteSheetFrame::clone() const
    {
        return new SpriteSheetFrame(*this);
    }

    void SpriteSheetFrame::updateTextureRect()
    {
        textureRect = sf::IntRect(sheetPosition.getX(), sheetPosition.getY(), size.getX(), size.getY());
    }

    bool SpriteSheetFrame::loadImage(const std::string& imageName)
    {
        sheetImage = DataManager::getInstance()->getImage(imageName, "General");
        return sheetImage.get() != nullptr;
    }
}
