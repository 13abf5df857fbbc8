#ifndef MIVOM_SPRITESHEETFRAME_H
#define MIVOM_SPRITESHEETFRAME_H

#include <string>

#include <SFML/Graphics/Rect.hpp>

#include "Resources/SpriteSheetRegion.h"
#include "utils/Scriptable.h"
#include "utils/SharedCountedHandle.h"

namespace mivom
{
    class Resource;

    /// One region of an image atlas: where a named picture sits in its page image. A region
    /// image (an Image cut from a page) owns one of these and draws the page through its
    /// texture rectangle.
    class SpriteSheetFrame : public tools::Scriptable, public SpriteSheetRegion
    {
    public:
        /// Everything zero, no page image, no name.
        SpriteSheetFrame();

        /// Copies every value and shares the page image.
        SpriteSheetFrame(const SpriteSheetFrame& other);

        /// Releases the page image.
        ~SpriteSheetFrame() override;

        SpriteSheetFrame* clone() const override;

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
        tools::SharedCountedHandle<Resource> sheetImage;
        sf::IntRect textureRect;
        std::string name;
    };
}

#endif
