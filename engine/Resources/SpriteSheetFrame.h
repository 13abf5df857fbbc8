#ifndef MIVOM_SPRITESHEETFRAME_H
#define MIVOM_SPRITESHEETFRAME_H

#include <string>

#include <SFML/Graphics/Rect.hpp>

#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"
#include "utils/SharedCountedHandle.h"

namespace mivom
{
    class Resource;

    /// One region of an image atlas: where a named picture sits in its page image, its size
    /// before trimming and its trim offset. A region image (an Image cut from a page) owns
    /// one of these and draws the page through its texture rectangle.
    class SpriteSheetFrame : public tools::Scriptable
    {
    public:
        /// Everything zero, no page image, no name.
        SpriteSheetFrame();

        /// Copies every value and shares the page image.
        SpriteSheetFrame(const SpriteSheetFrame& other);

        /// Releases the page image.
        ~SpriteSheetFrame() override;

        SpriteSheetFrame* clone() const override;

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

        /// The texture rectangle becomes (position x, position y, size x, size y).
        void updateTextureRect();
        const sf::IntRect& getTextureRect() const { return textureRect; }

        /// A copy of the page image handle.
        tools::SharedCountedHandle<Resource> getImage() const { return sheetImage; }

        /// Shares the given page image.
        void setImage(const tools::SharedCountedHandle<Resource>& page) { sheetImage = page; }

        /// Takes the page image from the data manager by name (group "General"); false when
        /// there is none.
        bool loadImage(const std::string& imageName);

        std::string getName() const { return name; }
        void setName(const std::string& regionName) { name = regionName; }

    private:
        mivop::Vector2<int> sheetPosition;
        mivop::Vector2<int> size;
        mivop::Vector2<int> originalSize;
        mivop::Vector2<int> offset;
        float rotation;
        tools::SharedCountedHandle<Resource> sheetImage;
        sf::IntRect textureRect;
        std::string name;
    };
}

#endif
