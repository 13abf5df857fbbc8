/*
 * Draws a scrolling backdrop as up to four textured quads and manages the image and playback
 * states behind it. onInit either shows an image already held or starts a load that
 * onResourceEvent completes; onDeinit releases the image or cancels the load. Loaded images and
 * animation frames both go through setImage, which keeps a handle beside the sprite's texture
 * pointer. draw lays out each axis from the scrolling offset and then calls onFrameUpdate, so
 * animation and offset advance with each draw. The text block functions at the end depend on the
 * background's own settings coming before the graphic's properties.
 */
#include "Graphics/Background.h"

#include <algorithm>
#include <cstdint>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "Core/GLFlushLock.h"
#include "Core/SFMLManager.h"
#include "Geometry/FloatHelpers.h"
#include "Geometry/Rectangle.h"
#include "Graphics/AnimationStateTable.h"
#include "Resources/Animation.h"
#include "Resources/AnimationModel.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"
#include "utils/WordIO.h"

namespace mivom
{
    namespace
    {
        /// The longest frame the automatic scrolling moves by, in seconds.
        const float longestScrollStep = 0.1f;

        /// One axis of the drawing: where the main part and the repeated part of the image go
        /// (positions) and which texels they show (texture coordinates, as from-to pairs so
        /// that a mirrored range simply runs backwards).
        struct AxisLayout
        {
            // The extra fields matter only when this is true; otherwise layoutAxis leaves the
            // extra range empty and draw skips it.
            bool wraps = false;
            float mainEnd = 0.f;
            float extraStart = 0.f;
            float extraEnd = 0.f;
            float mainFrom = 0.f;
            float mainTo = 0.f;
            float extraFrom = 0.f;
            float extraTo = 0.f;
        };

        /// area: the size covered; offset: the scrolling offset; texels: the texture's size;
        /// stretched: maximized (the image covers the whole area).
        AxisLayout layoutAxis(float area, float offset, float texels, bool stretched, bool flip)
        {
            AxisLayout axis;
            const float source = stretched ? area : texels;
            float drawn = source;
            axis.wraps = area < offset + drawn;
            float extra = 0.f;
            if (axis.wraps)
            {
                // Take an area of 800, an offset of 200 and 400 texels stretched to the area:
                // drawn is 600, extra is 200 and shown is 400 * 600 / 800 = 300. The main part
                // covers 0 to 600 with texels 100 to 400, the extra part 600 to 800 with texels 0
                // to 100.
                drawn = area - offset;
                extra = source - drawn;
            }
            // The texels shown by the main part run from the scrolled-in end of the image.
            const float shown = axis.wraps ? texels * (area - offset) / source : texels;
            axis.mainFrom = axis.wraps ? texels - shown : 0.f;
            axis.mainTo = axis.wraps ? texels : shown;
            axis.extraFrom = 0.f;
            axis.extraTo = texels - shown;
            if (flip)
            {
                // A mirrored image shows every range mirrored.
                axis.mainFrom = texels - axis.mainFrom;
                // With 400 texels, a main range of 100 to 400 becomes 300 to 0, and an extra range
                // of 0 to 100 becomes 400 to 300. The positions stay as they are.
                axis.mainTo = texels - axis.mainTo;
                axis.extraFrom = texels - axis.extraFrom;
                axis.extraTo = texels - axis.extraTo;
            }
            axis.mainEnd = drawn;
            // When the drawn size equals the area, this is the same as mainEnd, so the two parts
            // meet without gap or overlap.
            axis.extraStart = source - offset;
            axis.extraEnd = source - offset + extra;
            return axis;
        }

        /// One quad, top-left, bottom-left, bottom-right, top-right.
        void drawQuad(sf::RenderTarget& target, const sf::RenderStates& states, const sf::Color& colour, float x0,
                      float x1, float y0, float y1, float u0, float u1, float v0, float v1)
        {
            // The corners must run round the outline, as sf::Quads expects; swapping two
            // neighbours would make the shape cross itself. Texture coordinates are in texels, and
            // u0 greater than u1 mirrors the picture.
            const sf::Vertex quad[4] = {
                sf::Vertex(sf::Vector2f(x0, y0), colour, sf::Vector2f(u0, v0)),
                sf::Vertex(sf::Vector2f(x0, y1), colour, sf::Vector2f(u0, v1)),
                sf::Vertex(sf::Vector2f(x1, y1), colour, sf::Vector2f(u1, v1)),
                sf::Vertex(sf::Vector2f(x1, y0), colour, sf::Vector2f(u1, v0)),
            };
            target.draw(quad, 4, sf::Quads, states);
        }

        /// Keeps an offset within one wrap of the image: one correction per frame.
        float wrapOnce(float offset, float size)
        {
            // With size 800, 810 becomes 10, -5 becomes 795 and 800 itself stays. An offset of
            // 2000 becomes 1200 and needs another call to come within range.
            if (offset > size)
                return offset - size;
            if (offset < 0.f)
                return offset + size;
            return offset;
        }
    }

    // The image and animation constructors delegate here, so a new pointer or flag gets its
    // starting value in this list; the copy constructor has a separate list to extend.
    Background::Background()
        : requestId(0),
          animationState(nullptr),
          animationModel(nullptr),
          isMaximize(false),
          imageApplied(false),
          initialised(false),
          flipX(false),
          flipY(false)
    {
    }

    Background::Background(const tools::SharedCountedHandle<Resource>& image) : Background()
    {
        if (Resource* resource = image.get())
        {
            filename = resource->getPath();
            if (!resource->isLoaded())
                imageApplied = true;
        }
        setImage(image, true);
    }

    Background::Background(Animation* animation) : Background()
    {
        // Without an animation the default state stands. Past this point addState returns a new
        // state, so play needs no null test.
        if (!animation)
            return;
        animationState = addState(animation->getName(), animation);
        showCurrentFrame();
        animationState->play();
    }

    // requestId starts at 0, so destroying the copy cannot cancel the original's load. The sprite
    // base copies just a pointer to the texture, which is why the shownImage handle is copied with
    // it. initialised starts false, so the copy needs its own onInit before a named image is
    // looked up.
    Background::Background(const Background& other)
        : sf::Sprite(other),
          Graphic(),
          Resource::Listener(other),
          requestId(0),
          animationState(nullptr),
          animationModel(other.animationModel),
          isMaximize(false),
          imageApplied(false),
          initialised(false),
          filename(other.filename),
          flipX(false),
          flipY(false),
          shownImage(other.shownImage)
    {
        // Only the state in use is copied, not the whole table. It must be a separate object,
        // because each background's destructor deletes the states in its own table.
        if (animationModel && !animationModel->isEmpty() && other.animationState)
        {
            animationState = storeStateCopy(animationStates, *other.animationState);
            showCurrentFrame();
            animationState->play();
        }
    }

    Background::~Background()
    {
        deleteStates(animationStates, animationState);
        // A queue already shut down has dropped its requests.
        ResourceBackgroundQueue* queue = ResourceBackgroundQueue::getExistingInstance();
        if (requestId != 0 && queue)
            queue->cancelRequest(requestId, false);
        // Nothing may tell this background of a job once it is gone: leave the listener list of
        // the image on its way and of the image shown.
        Resource* loading = nullptr;
        // The search goes by filename rather than requestId, so this background is also taken off
        // a load for which it holds no request number.
        if (queue && !filename.empty() && queue->findLiveLoad(filename, loading) != 0 && loading)
            loading->removeListener(this);
        if (Resource* shown = shownImage.get())
            shown->removeListener(this);
        // The image registered under filename can differ from the one shown, for instance while an
        // animation frame is displayed, so it is handled separately.
        if (const DataManager* data = DataManager::getExistingInstance())
        {
            const auto registered = data->getImages().find(filename);
            if (registered != data->getImages().end() && registered->second.get())
                registered->second.get()->removeListener(this);
        }
    }

    Background* Background::clone() const
    {
        return new Background(*this);
    }

    void Background::setImage(const tools::SharedCountedHandle<Resource>& image, bool resetRect)
    {
        Image* shown = image.getImage();
        if (!shown)
            return;
        // An image already loaded leaves the flag as it was; onInit and onResourceEvent set it
        // themselves after this call. The flag decides whether onDeinit takes its release branch.
        if (!shown->isLoaded())
            imageApplied = true;
        // The sprite does not own its texture, so this handle must be held for as long as the
        // texture is set. Resetting the rectangle makes it span the whole new image, and draw
        // takes the image's size from it.
        shownImage = image;
        setTexture(*shown, resetRect);
    }

    // Animations

    AnimationState* Background::addState(const std::string& name, Animation* animation)
    {
        // The name is both key and state name. animationState goes in by reference and becomes
        // null if the state being replaced is the current one; callers then assign the returned
        // state.
        return storeState(animationStates, animationState, name, name, animation);
    }

    void Background::leaveCurrentState()
    {
        pauseState(animationState);
        rewindState(animationState);
    }

    void Background::showCurrentFrame()
    {
        if (animationState && animationState->getCurrentFrame())
            setImage(animationState->getCurrentFrameImage(), true);
    }

    AnimationState* Background::playAnimation(const std::string& name)
    {
        const auto stored = animationStates.find(name);
        if (stored != animationStates.end())
        {
            // When the name is that of the current state, this rewinds it, so the animation starts
            // again.
            leaveCurrentState();
            animationState = stored->second;
            animationState->play();
            return animationState;
        }
        Animation* animation = DataManager::getInstance()->getAnimation(name, "");
        // An unknown name changes nothing: the current state, possibly null, goes on and is
        // returned.
        if (!animation)
            return animationState;
        leaveCurrentState();
        animationState = addState(name, animation);
        showCurrentFrame();
        animationState->play();
        return animationState;
    }

    AnimationState* Background::playAnimation(Animation* animation)
    {
        if (!animation)
            return animationState;
        // This must come before addState, which may delete the current state if it has the same
        // name. Unlike the overload taking a name, this one never reuses a stored state.
        leaveCurrentState();
        animationState = addState(animation->getName(), animation);
        showCurrentFrame();
        animationState->play();
        return animationState;
    }

    void Background::resumeAnimation()
    {
        playState(animationState);
    }

    void Background::pauseAnimation()
    {
        pauseState(animationState);
    }

    void Background::stopAnimation()
    {
        // Only pauses, so the current frame stays; going back to the start takes a separate
        // rewindAnimation.
        pauseAnimation();
    }

    void Background::rewindAnimation()
    {
        rewindState(animationState);
    }

    void Background::setAnimationFrame(int index)
    {
        setStateFrame(animationState, index);
    }

    void Background::setAnimationSpeed(float speed)
    {
        setStateSpeed(animationState, speed);
    }

    int Background::getFrameWidth() const
    {
        return stateFrameWidth(animationState);
    }

    int Background::getFrameHeight() const
    {
        return stateFrameHeight(animationState);
    }

    void Background::unmaximize()
    {
        sf::Transformable::setScale(1.f, 1.f);
        isMaximize = false;
    }

    // Area

    Graphic::BoundingShape Background::getBoundingRectangle() const
    {
        // A 400 by 300 texture rectangle at (0, 0) with scale 2 gives size (800, 600) and position
        // (800, 600). The drawable's own position takes no part.
        const sf::IntRect rect = getTextureRect();
        const mivop::Vector2<float> size(static_cast<float>(rect.width) * getScale().x,
                                         static_cast<float>(rect.height) * getScale().y);
        const mivop::Vector2<float> position(static_cast<float>(rect.left) + size.getX(),
                                             static_cast<float>(rect.top) + size.getY());
        return BoundingShape(new mivop::Rectangle<float>(position, size));
    }

    // Life cycle

    void Background::onInit()
    {
        if (initialised)
            return;
        if (!filename.empty())
        {
            DataManager* data = DataManager::getInstance();
            const tools::SharedCountedHandle<Resource> image = data->getImage(filename, DataManager::generalGroup);
            // A request still noted in requestId leads to the loading branch even if the image is
            // held by now. On the direct branch the flag is set after setImage, which leaves it
            // alone for a loaded image.
            if (image.getImage() && requestId == 0)
            {
                setVisible(true);
                setImage(image, true);
                imageApplied = true;
            }
            else
            {
                requestId = data->loadImage(filename, filename, this, true, DataManager::generalGroup);
                setVisible(false);
                imageApplied = false;
            }
        }
        // Set for an empty filename too, so a name given later is not looked up until onDeinit and
        // another onInit have run.
        initialised = true;
    }

    void Background::onResourceEvent(const LoadResult& result)
    {
        if (result.status != LoadStatus::Loaded)
            return;
        if (result.resource.get())
        {
            DataManager* data = DataManager::getInstance();
            if (initialised)
            {
                const tools::SharedCountedHandle<Resource> image = data->getImage(result.name, DataManager::generalGroup);
                if (image.getImage())
                {
                    setVisible(true);
                    setImage(image, true);
                    imageApplied = true;
                }
            }
            else
            {
                // Deinitialised while the image was on its way: let it go again.
                data->unloadImage(filename, nullptr, false);
                data->removeGroupMapping(filename);
                setVisible(false);
                imageApplied = false;
                GLFlushLock::shared().flush();
            }
        }
        // Cleared whether the image was shown or let go, so that neither the destructor nor a
        // later onInit takes the finished load for a pending one.
        requestId = 0;
    }

    void Background::onDeinit()
    {
        if (!initialised)
            return;
        if (imageApplied)
        {
            DataManager* data = DataManager::getInstance();
            // This local handle keeps the image alive through the steps below. The sprite moves to
            // the empty texture before the unload, so it is not left pointing at a texture that
            // has gone.
            const tools::SharedCountedHandle<Resource> held = shownImage;
            shownImage = tools::SharedCountedHandle<Resource>();
            setTexture(data->getEmptyTexture(), true);
            Image* image = held.getImage();
            if (image && !image->getName().empty() && image->isLoaded())
            {
                const std::string name = image->getName();
                data->unloadImage(name, nullptr, true);
                data->removeGroupMapping(name);
                requestId = 0;
                GLFlushLock::shared().flush();
            }
        }
        else if (requestId != 0)
            ResourceBackgroundQueue::getInstance()->cancelRequest(requestId, true);
        setVisible(false);
        imageApplied = false;
        initialised = false;
    }

    void Background::onFrameUpdate()
    {
        if (animationState)
        {
            animationState->update();
            if (animationState->hasFrameChanged() && animationState->getCurrentFrame())
                setImage(animationState->getCurrentFrameImage(), true);
        }

        SFMLManager* sfml = SFMLManager::getInstance();
        // After a stall of 2 seconds, a speed of 50 moves the offset by 5 instead of 100.
        const float dt = std::min(sfml->getFrameTime(), longestScrollStep);
        if (autoScrolling.getSquaredLength() <= mivop::zeroTolerance)
            return;
        // For a background without a parent these lengths match the area that draw covers: the
        // screen when maximized, else the texture rectangle. With any other length the picture
        // would jump on wrapping.
        float wrapWidth = static_cast<float>(getTextureRect().width);
        float wrapHeight = static_cast<float>(getTextureRect().height);
        if (isMaximize && !parent)
        {
            const mivop::Vector2<int> resolution = sfml->getResolutionSize();
            wrapWidth = static_cast<float>(resolution.getX());
            wrapHeight = static_cast<float>(resolution.getY());
        }
        // The speed is subtracted, so a positive one moves the picture right or down. From offset
        // 0, speed 50 and dt 0.02 give -1, which wraps to 799 for a width of 800.
        const float x = scrollingOffset.getX() - autoScrolling.getX() * dt;
        const float y = scrollingOffset.getY() - autoScrolling.getY() * dt;
        scrollingOffset.set(wrapOnce(x, wrapWidth), wrapOnce(y, wrapHeight));
    }

    // Drawing

    void Background::draw(sf::RenderTarget& target, sf::RenderStates states) const
    {
        const sf::Texture* texture = getTexture();
        if (visible && texture && texture->getSize().x > 0 && texture->getSize().y > 0)
        {
            states.blendMode = getRenderBlendMode();
            // The quads are laid out in local coordinates from (0, 0); this applies the sprite's
            // position, rotation, scale and origin. states is a by-value copy, so the caller's
            // stays unchanged.
            states.transform *= getTransform();
            states.texture = texture;

            const float width = static_cast<float>(getTextureRect().width);
            const float height = static_cast<float>(getTextureRect().height);
            float areaWidth = width;
            float areaHeight = height;
            if (parent)
            {
                const mivop::Vector2<float> area = getParentSize();
                areaWidth = area.getX();
                areaHeight = area.getY();
            }
            else if (isMaximize)
            {
                const mivop::Vector2<int> resolution = SFMLManager::getInstance()->getResolutionSize();
                areaWidth = static_cast<float>(resolution.getX());
                areaHeight = static_cast<float>(resolution.getY());
            }

            const AxisLayout x = layoutAxis(areaWidth, scrollingOffset.getX(), width, isMaximize, flipX);
            const AxisLayout y = layoutAxis(areaHeight, scrollingOffset.getY(), height, isMaximize, flipY);
            const bool loopX = isLooping.getX() != 0;
            const bool loopY = isLooping.getY() != 0;
            const sf::Color colour = getColor();

            drawQuad(target, states, colour, 0.f, x.mainEnd, 0.f, y.mainEnd, x.mainFrom, x.mainTo, y.mainFrom,
                     y.mainTo);
            // On an 800 by 600 area with offset (200, 100), the main quad is 600 by 500, this
            // corner 200 by 100, the right strip 200 by 500 and the bottom strip 600 by 100. The
            // corner needs both axes to loop, a strip just its own; without looping the gap stays
            // undrawn.
            if (x.wraps && y.wraps && loopX && loopY)
                drawQuad(target, states, colour, x.extraStart, x.extraEnd, y.extraStart, y.extraEnd, x.extraFrom,
                         x.extraTo, y.extraFrom, y.extraTo);
            if (x.wraps && loopX)
                drawQuad(target, states, colour, x.extraStart, x.extraEnd, 0.f, y.mainEnd, x.extraFrom, x.extraTo,
                         y.mainFrom, y.mainTo);
            if (y.wraps && loopY)
                drawQuad(target, states, colour, 0.f, x.mainEnd, y.extraStart, y.extraEnd, x.mainFrom, x.mainTo,
                         y.extraFrom, y.extraTo);
        }
        // draw is const in the library's interface, hence the cast; a Background must therefore
        // not be defined as a const object. Running last, the update affects the next drawing, not
        // this one.
        const_cast<Background*>(this)->onFrameUpdate();
    }

    // Script block

    void Background::writeBody(std::ostream& stream)
    {
        writeBackgroundBody(stream, *this);
    }

    void Background::readBody(std::istream& stream)
    {
        readBackgroundBody(stream, *this);
    }

    namespace
    {
        /// Passes over words up to and including the next "}".
        void skipPastClosingBrace(std::istream& stream)
        {
            std::string word;
            // Nesting is not counted, and a brace must be set off by whitespace to be seen. The
            // end of the stream also stops the loop.
            while (stream >> word && word != "}")
            {
            }
        }

        /// Passes over the animation body that the writer puts in a background's block:
        /// its settings, then the frame list "Frame N { ... }".
        void skipAnimationBody(std::istream& stream)
        {
            std::string word;
            stream >> word;
            while (stream >> word)
            {
                if (word == "fileSubRectNumber")
                    stream >> word >> word;
                else if (word == "loops")
                    stream >> word;
                else if (word == "Frame" || word == "Frames")
                {
                    // For "Frame 3 { ... }" the first read takes 3 and the second the brace. The
                    // frame list closes the body, so the function returns after it.
                    stream >> word >> word;
                    if (word == "{")
                        skipPastClosingBrace(stream);
                    return;
                }
            }
        }

        /// Passes over the "mapAnimationControl" block: its "{", one line per playback state
        /// and its "}".
        void skipAnimationControl(std::istream& stream)
        {
            std::string word;
            if (!(stream >> word) || word != "{")
                return;
            skipPastClosingBrace(stream);
        }

        void readLooping(std::istream& stream, Background& background)
        {
            // Both flags reach setLooping at the end, so an axis that the block does not name is
            // switched off: "{ x 1 }" gives x on and y off.
            bool x = false;
            bool y = false;
            std::string word;
            stream >> word;
            if (word != "{")
                tools::Logger::report(stderr, "Error while loading Background : invalid syntax near %s, '{' missing\n",
                                      "isLooping");
            else
            {
                while (stream >> word && word != "}")
                {
                    if (word != "x" && word != "y")
                        continue;
                    std::string value;
                    stream >> value;
                    int flag = 0;
                    tools::fromString(flag, value, std::fixed);
                    (word == "x" ? x : y) = flag != 0;
                }
            }
            background.setLooping(x, y);
        }
    }

    void readBackgroundBody(std::istream& stream, Background& background)
    {
        std::string token;
        while (stream >> token && token != "}")
        {
            std::string value;
            if (token == "id")
            {
                stream >> value;
                int id = 0;
                tools::fromString(id, value, std::fixed);
                // A negative id wraps modulo 2^64: -1 becomes 18446744073709551615.
                background.setId(static_cast<std::uint64_t>(static_cast<std::int64_t>(id)), false);
            }
            else if (token == "filename")
            {
                // The name is read as a single word, so it must hold no whitespace. It is just
                // stored here; onInit does the fetching.
                stream >> value;
                background.setFilename(value);
            }
            else if (token == "mapAnimationControl")
                skipAnimationControl(stream);
            else if (token == "isSpriteSheet" || token == "isSpritesheet")
                skipAnimationBody(stream);
            else if (token == "isMaximize")
            {
                stream >> value;
                background.isMaximize = value == "1";
            }
            else if (token == "scrollingOffset" || token == "autoScrolling")
            {
                mivop::Vector2<float> vector;
                stream >> vector;
                if (token == "scrollingOffset")
                    background.setScrollingOffset(vector);
                else
                    background.setAutoScrolling(vector);
            }
            else if (token == "isLooping")
                readLooping(stream, background);
            else
            {
                // The first keyword not handled above passes the rest of the block to
                // readProperties and ends this loop. A new background keyword therefore needs its
                // branch above, and its line in the block before the graphic's properties.
                background.readProperties(stream, &background, token);
                break;
            }
        }
    }

    void writeBackgroundBody(std::ostream& stream, const Background& background)
    {
        stream << "\t\t\tBackground\n\t\t\t{\n";
        std::string name = background.getFilename();
        if (name.empty() && background.getTexture())
        {
            // The pointer stays valid after the temporary handle is gone, because the background
            // still holds its own handle to the image.
            if (const Image* image = background.getImage().getImage())
                name = image->getPath();
        }
        if (!name.empty())
        {
            Identifiable::writeId(stream, background);
            stream << "\t\t\t\tfilename " << name << '\n';
        }
        const AnimationState* state = background.getAnimationState();
        // Only the state in use has its animation written; the list below gives the keys of all
        // states. readBackgroundBody skips both parts without keeping them.
        if (state && state->getAnimation())
            stream << *state->getAnimation();

        stream << "\t\t\t\tmapAnimationControl\n\t\t\t\t{\n";
        for (const auto& entry : background.getAnimationStates())
            stream << "\t\t\t\t\t" << entry.first << '\n';
        stream << "\t\t\t\t}\n";
        stream << "\t\t\t\tisMaximize ";
        writeBool(stream, background.isMaximized()) << '\n';
        stream << "\t\t\t\tscrollingOffset " << background.getScrollingOffset() << '\n';
        stream << "\t\t\t\tautoScrolling " << background.getAutoScrolling() << '\n';
        background.writeProperties(stream, &background);
        stream << "\t\t\t}\n";
    }
}
