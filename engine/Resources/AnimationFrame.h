#ifndef MIVOM_ANIMATIONFRAME_H
#define MIVOM_ANIMATIONFRAME_H

#include <istream>
#include <ostream>
#include <string>

#include <SFML/Graphics/Rect.hpp>

#include "Geometry/GeomShape.h"
#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"
#include "utils/SharedCountedHandle.h"

namespace mivom
{
    class Image;
    class Resource;
    class SpriteSheetRegion;

    /// One picture of an animation: an image of the data manager, the rectangle of it to
    /// show, how long to show it (milliseconds) and an optional transparency colour, kept
    /// and written back but not applied.
    ///
    /// Frame images live in the data manager under their full normalised path, so two
    /// folders that both hold "img/w0.png" give two images. Frames count as users of their
    /// image: when the last frame that shows an image goes, the image is unloaded from the
    /// data manager (sprites that still hold a handle keep their texture alive). Frames
    /// are made and destroyed on the thread that uses the data manager.
    class AnimationFrame : public tools::Scriptable
    {
    public:
        /// No image, 100 ms, no transparency colour, rectangle (0, 0, 1, 1).
        AnimationFrame();

        /// Copies path, duration, colour and rectangle and shares the image.
        AnimationFrame(const AnimationFrame& other);

        /// The defaults, then loadImage(imagePath, baseDirectory).
        AnimationFrame(const std::string& imagePath, const std::string& baseDirectory);

        /// Lets the image go; the last frame of an image unloads it from the data manager.
        ~AnimationFrame() override;

        AnimationFrame* clone() const override;

        /// Writes the frame line.
        void writeBody(std::ostream& stream) override;

        /// Reads the frame line.
        void readBody(std::istream& stream) override;

        /// The size of the image's texture; (0, 0) without an image.
        virtual mivop::Vector2<int> getFrameSize() const;

        /// Stores the path (with backslashes) and takes the image of baseDirectory + path
        /// from the data manager, loading it in the group "General" when it is not there
        /// yet. With an image the rectangle becomes the whole image. False only when a load
        /// was tried and failed; the flag is not used.
        virtual bool loadImage(const std::string& path, const std::string& baseDirectory, bool flag = false);

        /// Shows that image; the rectangle is left as it is; the flag is not used.
        /// Returns the image, or null when the handle holds none.
        virtual Image* setImage(const tools::SharedCountedHandle<Resource>& handle, bool flag = false);

        /// A copy of the image handle.
        virtual tools::SharedCountedHandle<Resource> getImage() const { return image; }

        /// The region of a page that the frame shows (trim offset and rotation), or null for
        /// a frame that shows its image whole.
        virtual const SpriteSheetRegion* getPageRegion() const { return nullptr; }

        /// Cells across and down of the frame's image: (1, 1).
        virtual mivop::Vector2<int> getSubRectNumber() const { return mivop::Vector2<int>(1, 1); }

        float getDuration() const { return duration; }
        void setDuration(float milliseconds) { duration = milliseconds; }

        int getTransparencyRed() const { return transparencyRed; }
        int getTransparencyGreen() const { return transparencyGreen; }
        int getTransparencyBlue() const { return transparencyBlue; }

        /// Stores the colour (-1 for none); returns the frame's image, or null.
        Image* setTransparencyColor(int red, int green, int blue);

        const sf::IntRect& getTextureRect() const { return textureRect; }
        void setTextureRect(const sf::IntRect& rect) { textureRect = rect; }

        /// The rectangle of the shape's size around its centre (halves rounded to integers).
        void setTextureRectFromShape(const mivop::GeomShape<int>& shape);

        /// The path as read, every "/" turned into a backslash.
        std::string getImagePath() const { return imagePath; }
        void setImagePath(const std::string& path);

        /// The data manager's name of the image that a frame line's path stands for:
        /// baseDirectory + path (an absolute path alone), with backslashes read as "/", "."
        /// steps and doubled separators dropped and "dir/.." steps folded.
        static std::string makeImageKey(const std::string& baseDirectory, const std::string& path);

    protected:
        /// Replaces the shown image, keeping the frame-user counts right.
        void holdImage(const tools::SharedCountedHandle<Resource>& handle);

    private:
        AnimationFrame& operator=(const AnimationFrame&) = delete;

        std::string imagePath;
        float duration;
        int transparencyRed;
        int transparencyGreen;
        int transparencyBlue;
        sf::IntRect textureRect;
        tools::SharedCountedHandle<Resource> image;
    };

    /// The frame line: image path, red, green, blue, duration.
    std::ostream& operator<<(std::ostream& stream, const AnimationFrame& frame);

    /// Reads one word and four numbers.
    std::istream& operator>>(std::istream& stream, AnimationFrame& frame);
}

#endif
