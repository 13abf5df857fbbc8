#ifndef MIVOM_BACKGROUND_H
#define MIVOM_BACKGROUND_H

#include <istream>
#include <map>
#include <ostream>
#include <string>

#include <SFML/Graphics/Sprite.hpp>

#include "Graphics/Graphic.h"
#include "Resources/LoadRequest.h"
#include "Resources/ResourceListener.h"
#include "utils/SharedCountedHandle.h"

namespace mivom
{
    class Animation;
    class AnimationModel;
    class AnimationState;

    /// A full-area backdrop of a map layer ("Background" blocks).
    ///
    /// It shows one image, or the frames of an animation, over its own size, the area of its
    /// map or, maximized, the screen; it scrolls by an offset that can advance by itself, and
    /// repeats the image where the scrolled picture leaves a gap (looping), mirrored when it
    /// is flipped. Its image is loaded on the background worker when it is initialised; the
    /// background stays hidden until the image has arrived.
    class Background : public sf::Sprite, public Graphic, public Resource::Listener
    {
    public:
        /// No texture, no scrolling.
        Background();

        /// Shows the image; its path becomes the file name.
        explicit Background(const tools::SharedCountedHandle<Resource>& image);

        /// Plays the animation, its first frame shown.
        explicit Background(Animation* animation);

        /// Copies the library sprite, the file name and the model; scrolling, flags and flips
        /// start at their defaults. With a model, the playback state is copied and played.
        Background(const Background& other);

        /// Deletes the playback states and cancels a pending load.
        ~Background() override;

        Background* clone() const override;

        /// Shows the image's texture (rectangle reset when asked).
        void setImage(const tools::SharedCountedHandle<Resource>& image, bool resetRect);

        // Animations.

        /// Makes the state of that name current (rewinding the one left), or a new one for the
        /// data manager's animation of that name; returns the current state.
        AnimationState* playAnimation(const std::string& name);
        AnimationState* playAnimation(Animation* animation);

        void resumeAnimation();
        void pauseAnimation();
        void stopAnimation();
        void rewindAnimation();
        void setAnimationFrame(int index);
        void setAnimationSpeed(float speed);
        AnimationState* getAnimationState() const { return animationState; }

        /// The size of the current frame's image; 0 without a current state.
        int getFrameWidth() const;
        int getFrameHeight() const;

        // Look.

        void setFlipX(bool flip) { flipX = flip; }
        void setFlipY(bool flip) { flipY = flip; }
        bool isFlipX() const { return flipX; }
        bool isFlipY() const { return flipY; }

        /// Stretch over the whole area; unmaximize also resets the scale to (1, 1).
        void maximize() { isMaximize = true; }
        void unmaximize();
        bool isMaximized() const { return isMaximize; }

        // Scrolling.

        void setScrollingOffset(float x, float y) { scrollingOffset.set(x, y); }
        void setScrollingOffset(const mivop::Vector2<float>& offset) { scrollingOffset = offset; }
        void setScrollingOffsetX(float x) { scrollingOffset.setX(x); }
        void setScrollingOffsetY(float y) { scrollingOffset.setY(y); }
        mivop::Vector2<float> getScrollingOffset() const { return scrollingOffset; }

        /// Units per second by which the offset moves by itself.
        void setAutoScrolling(float x, float y) { autoScrolling.set(x, y); }
        void setAutoScrolling(const mivop::Vector2<float>& speed) { autoScrolling = speed; }
        void setAutoScrollingX(float x) { autoScrolling.setX(x); }
        void setAutoScrollingY(float y) { autoScrolling.setY(y); }
        mivop::Vector2<float> getAutoScrolling() const { return autoScrolling; }

        /// Repeat the image where scrolling leaves a gap, per axis.
        void setLooping(bool x, bool y) { isLooping.set(x ? 1 : 0, y ? 1 : 0); }
        void setLoopingX(bool x) { isLooping.setX(x ? 1 : 0); }
        void setLoopingY(bool y) { isLooping.setY(y ? 1 : 0); }
        mivop::Vector2<int> getLooping() const { return isLooping; }

        /// The image's name and path in the data manager.
        std::string getFilename() const { return filename; }
        void setFilename(const std::string& name) { filename = name; }

        /// The image shown, or an empty handle.
        tools::SharedCountedHandle<Resource> getImage() const { return shownImage; }

        /// The pending background load, or 0.
        RequestId getRequestId() const { return requestId; }

        /// Whether an image is shown that onDeinit is to release.
        bool isImageApplied() const { return imageApplied; }

        // Placement: the graphic's, on this drawable's own transform; no event for the
        // scale or a move.

        sf::Transformable& getTransformable() override { return *this; }
        const sf::Transformable& getTransformable() const override { return *this; }
        using Graphic::getPosition;
        using Graphic::move;
        using Graphic::setPosition;
        using Graphic::setScale;
        using sf::Transformable::getPosition;
        using sf::Transformable::setPosition;

        /// The scaled texture size, as a rectangle centred on that size.
        BoundingShape getBoundingRectangle() const override;

        /// Shows the image at once when the data manager holds it, else asks the worker for
        /// it and hides the background until it arrives.
        void onInit() override;

        /// Releases the shown image, or cancels the pending load.
        void onDeinit() override;

        /// Steps the animation and moves the offset by the automatic scrolling, wrapping it
        /// once per frame.
        void onFrameUpdate() override;

        /// The image requested by onInit has arrived (main thread).
        void onResourceEvent(const LoadResult& result) override;

        /// Draws the scrolled image over the area, with the wrapped ranges where looping is
        /// on; then runs the per-frame update.
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

        /// Writes the whole "Background" block.
        void writeBody(std::ostream& stream) override;

        /// Reads a "Background" block body, the stream standing after its "{".
        void readBody(std::istream& stream) override;

        /// The key of each playback state, for the block writer.
        const std::map<std::string, AnimationState*>& getAnimationStates() const { return animationStates; }

    private:
        friend void readBackgroundBody(std::istream& stream, Background& background);

        /// Pauses and rewinds the current state, when there is one.
        void leaveCurrentState();

        /// Shows the current state's frame image.
        void showCurrentFrame();

        /// A new state for the animation, stored under the name (replacing one there).
        AnimationState* addState(const std::string& name, Animation* animation);

        RequestId requestId;
        AnimationState* animationState;
        std::map<std::string, AnimationState*> animationStates;
        AnimationModel* animationModel;
        bool isMaximize;
        bool imageApplied;
        bool initialised;
        mivop::Vector2<float> autoScrolling;
        mivop::Vector2<float> scrollingOffset;
        mivop::Vector2<int> isLooping;
        std::string filename;
        bool flipX;
        bool flipY;

        /// The image shown, held so that its texture lives while it is shown.
        tools::SharedCountedHandle<Resource> shownImage;
    };

    /// Reads the body of a "Background" block up to its "}".
    void readBackgroundBody(std::istream& stream, Background& background);

    /// Writes a whole "Background" block.
    void writeBackgroundBody(std::ostream& stream, const Background& background);
}

#endif
