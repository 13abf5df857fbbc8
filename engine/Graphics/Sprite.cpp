/*
 * Chooses which part of which texture a sprite shows and turns that choice into a textured quad.
 * setImage is the centre: the constructors that show something and showCurrentFrame lead to it. It
 * resolves the image to a plain texture, an animation frame or a sprite-sheet region, then stores
 * the rectangle, origin and trim offset. makeQuad later reads those stored values together with
 * the flips, region rotation and colour. A current playback state takes precedence over a region,
 * so currentState has to be set before the image is. The flip and origin setters rework the stored
 * layout without fetching the image again.
 */
#include "Graphics/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "Core/EngineEventType.h"
#include "Geometry/Rectangle.h"
#include "Graphics/AnimationStateTable.h"
#include "Graphics/Shape.h"
#include "Resources/Animation.h"
#include "Resources/AnimationFrame.h"
#include "Resources/AnimationModel.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/SpriteSheetAnimationFrame.h"
#include "Resources/SpriteSheetFrame.h"
#include "utils/Logger.h"

namespace mivom
{
    namespace
    {
        // Converts the library's unsigned size to the signed pair that rectangles and offsets use
        // here; a null texture gives the default pair.
        mivop::Vector2<int> textureSize(const sf::Texture* texture)
        {
            if (!texture)
                return mivop::Vector2<int>();
            return mivop::Vector2<int>(static_cast<int>(texture->getSize().x), static_cast<int>(texture->getSize().y));
        }

        /// Whether there is a texture with pixels.
        bool hasPixels(const sf::Texture* texture)
        {
            return texture && texture->getSize().x != 0 && texture->getSize().y != 0;
        }
    }

    // The other constructors, except the copy, delegate here first, so the null pointers that
    // later tests rely on are in place before any image is set.
    Sprite::Sprite()
        : currentState(nullptr),
          regionRotation(0),
          flipX(false),
          flipY(false),
          animationModel(nullptr),
          imageOverride(nullptr),
          shownImageData(nullptr)
    {
    }

    Sprite::Sprite(const tools::SharedCountedHandle<Resource>& image) : Sprite()
    {
        // No state exists yet, so setImage takes the region or plain image path and never the
        // animated one.
        setImage(image, false);
    }

    Sprite::Sprite(Animation* animation) : Sprite()
    {
        if (!animation)
            return;
        // The state must be current before the frame is shown, because setImage takes the
        // rectangle from currentState.
        currentState = addState(animation->getName(), animation->getName(), animation);
        showCurrentFrame();
        currentState->play();
    }

    Sprite::Sprite(AnimationModel* model, const std::string& key) : Sprite()
    {
        // The model is kept even when the key is empty or gives no animation; the sprite then
        // simply starts without a state or texture.
        animationModel = model;
        if (!model || model->isEmpty() || key.empty())
            return;
        Animation* animation = DataManager::getInstance()->getAnimation(model->getFirstAnimationName(key), "");
        if (!animation)
            return;
        currentState = addState(key, key, animation);
        showCurrentFrame();
        currentState->play();
    }

    Sprite::Sprite(const Sprite& other)
        : sf::Sprite(),
          Graphic(other),
          currentState(nullptr),
          subRectPosition(other.subRectPosition),
          regionRotation(other.regionRotation),
          flipX(other.flipX),
          flipY(other.flipY),
          animationModel(other.animationModel),
          relativeOrigin(other.relativeOrigin),
          imageOverride(other.imageOverride),
          fileName(other.fileName),
          shownImageData(nullptr)
    {
        sf::Transformable::setPosition(other.sf::Transformable::getPosition());
        setRotation(other.getRotation());
        // The library setter is named explicitly, so copying the scale sends no GraphicScaleSet
        // event.
        sf::Transformable::setScale(other.sf::Transformable::getScale());
        setColor(other.getColor());

        // The shown image handle is not copied, so the picture has to be acquired again: through
        // the copied state's frame or, for a region, by name from the data manager. Grid lines are
        // not copied either, which keeps two sprites from deleting the same shapes.
        if (other.currentState)
        {
            // The copy gets a state of its own, since each sprite deletes its states. Only the
            // current one is carried over; the other stored states stay with the source.
            currentState = storeStateCopy(states, *other.currentState);
            showCurrentFrame();
            currentState->play();
        }
        else if (other.imageOverride)
            setImage(DataManager::getInstance()->getImage(other.imageOverride->getName(), DataManager::generalGroup),
                     false);
        else
            imageOverride = nullptr;
    }

    Sprite::~Sprite()
    {
        // States and grid lines are raw pointers owned by this sprite, so both sets are released
        // by hand.
        clearAnimationStates();
        for (Shape* line : gridLines)
            delete line;
        gridLines.clear();
    }

    Sprite* Sprite::clone() const
    {
        // The caller owns the new sprite.
        return new Sprite(*this);
    }

    // Image and layout

    mivop::Vector2<int> Sprite::mirrorOffset(const Picture& picture) const
    {
        // A flip measures the offset from the opposite edge of the frame. With a frame 100 wide, a
        // rectangle 60 wide and an offset of 10, the right margin is 100 - 10 - 60 = 30, and that
        // becomes the mirrored x.
        int x = picture.offset.getX();
        int y = picture.offset.getY();
        if (flipX)
            x = picture.frameSize.getX() - x - picture.rect.width;
        if (flipY)
            y = picture.frameSize.getY() - y - picture.rect.height;
        return mivop::Vector2<int>(x, y);
    }

    bool Sprite::describeCurrentFrame(Picture& picture) const
    {
        // Without a frame the picture is left untouched, so callers can fill in defaults first and
        // have them stand.
        AnimationFrame* frame = currentState ? currentState->getCurrentFrame() : nullptr;
        if (!frame)
            return false;
        picture.frameSize = frame->getFrameSize();
        picture.rect = frame->getTextureRect();
        if (const SpriteSheetRegion* region = frame->getPageRegion())
        {
            // A page region marks the picture as trimmed even if its offset is zero; frames
            // without one keep the default offset and rotation.
            picture.trimmed = true;
            picture.offset = region->getOffset();
            picture.rotation = static_cast<int>(region->getRotation());
        }
        return true;
    }

    void Sprite::takeRegion(const SpriteSheetFrame& region, Picture& picture)
    {
        picture.frameSize = region.getOriginalSize();
        picture.rect = region.getTextureRect();
        picture.offset = region.getOffset();
        // The offset goes into the picture unmirrored, while the member gets the mirrored one, so
        // the flips must be up to date when this runs.
        subRectPosition = mirrorOffset(picture);
    }

    const SpriteSheetFrame* Sprite::shownRegion() const
    {
        return imageOverride ? imageOverride->getRegion() : nullptr;
    }

    void Sprite::applyPicture(const Picture& picture)
    {
        // The origin uses the whole frame size, not the trimmed rectangle. Fractions of 0.5 on a
        // frame 100 wide give 50 whatever was trimmed, so frames trimmed differently stay aligned.
        const sf::Vector2f origin(relativeOrigin.getX() * static_cast<float>(picture.frameSize.getX()),
                                  relativeOrigin.getY() * static_cast<float>(picture.frameSize.getY()));
        // Setting the origin makes the library work the transform out again: an animation's
        // frames of one size keep it.
        if (origin != getOrigin())
            setOrigin(origin);
        setTextureRect(picture.rect);
    }

    void Sprite::clearTexture()
    {
        // The library sprite cannot drop its texture: start from a fresh one, keeping
        // placement and colour.
        const sf::Transformable placement(*this);
        // The assignment below also resets the colour and the transform, so both are saved first
        // and put back after it.
        const sf::Color colour = getColor();
        sf::Sprite::operator=(sf::Sprite());
        sf::Transformable::operator=(placement);
        setColor(colour);
        setTextureRect(sf::IntRect(0, 0, 0, 0));
        holdShownImage(tools::SharedCountedHandle<Resource>(), nullptr);
        imageOverride = nullptr;
    }

    void Sprite::holdShownImage(const tools::SharedCountedHandle<Resource>& image, Image* asImage)
    {
        shownImage = image;
        shownImageData = asImage;
    }

    void Sprite::setImage(const tools::SharedCountedHandle<Resource>& image, bool resetRect)
    {
        // An animation's frames mostly show one page: its image is known already.
        Image* shown = image.get() && image.get() == shownImage.get() ? shownImageData : image.getImage();
        if (!shown)
        {
            clearTexture();
            return;
        }

        const sf::Texture* texture = shown;
        Picture picture;
        // These defaults cover the whole image. They stand for a plain image and for a state
        // without a current frame; the branches below overwrite them otherwise.
        picture.frameSize = textureSize(shown);
        picture.rect = sf::IntRect(0, 0, picture.frameSize.getX(), picture.frameSize.getY());
        // Cleared for every image and set again only in the region branch, so a region shown
        // earlier cannot affect the layout of the next picture.
        imageOverride = nullptr;

        if (currentState)
        {
            // Reset first, so that an untrimmed frame does not inherit the turn of a rotated frame
            // shown before it.
            regionRotation = 0;
            if (describeCurrentFrame(picture) && picture.trimmed)
            {
                regionRotation = picture.rotation;
                subRectPosition = mirrorOffset(picture);
            }
        }
        else if (shown->getPage() && shown->getRegion())
        {
            // A region shows its page through the region's rectangle.
            const SpriteSheetFrame* region = shown->getRegion();
            texture = shown->getPage();
            takeRegion(*region, picture);
            regionRotation = static_cast<int>(region->getRotation());
            // The library sprite will hold the page's texture, so this pointer is what later tells
            // setRelativeOrigin, getBounds and the flips that only a region is shown.
            imageOverride = shown;
        }
        else
        {
            regionRotation = 0;
            subRectPosition.set(0, 0);
        }

        holdShownImage(image, shown);
        setTexture(*texture, resetRect);
        // Applied after setTexture, which may reset the rectangle to the full texture: the
        // picture's rectangle wins whatever resetRect says.
        applyPicture(picture);
    }

    void Sprite::setRelativeOrigin(const mivop::Vector2<float>& fractions)
    {
        // Stored even without a texture; setImage applies the fractions once there is a picture.
        relativeOrigin = fractions;
        const sf::Texture* texture = getTexture();
        if (!hasPixels(texture))
            return;

        Picture picture;
        picture.frameSize = textureSize(texture);
        picture.rect = sf::IntRect(0, 0, picture.frameSize.getX(), picture.frameSize.getY());
        if (currentState)
        {
            if (describeCurrentFrame(picture) && picture.trimmed)
                subRectPosition = mirrorOffset(picture);
        }
        else if (const SpriteSheetFrame* region = shownRegion())
        {
            takeRegion(*region, picture);
            regionRotation = static_cast<int>(region->getRotation());
        }
        else
            subRectPosition.set(0, 0);
        applyPicture(picture);
    }

    void Sprite::refreshSubRectPosition()
    {
        // Only the offset is wanted here, and the picture is thrown away. A plain image or an
        // untrimmed frame keeps the offset it has.
        Picture picture;
        if (currentState)
        {
            if (describeCurrentFrame(picture) && picture.trimmed)
                subRectPosition = mirrorOffset(picture);
        }
        else if (const SpriteSheetFrame* region = shownRegion())
            takeRegion(*region, picture);
    }

    void Sprite::setFlipX(bool flip)
    {
        // The flip must be stored before the refresh, because mirrorOffset reads it.
        flipX = flip;
        refreshSubRectPosition();
    }

    void Sprite::setFlipY(bool flip)
    {
        flipY = flip;
        refreshSubRectPosition();
    }

    void Sprite::showCurrentFrame()
    {
        if (currentState && currentState->getCurrentFrame())
            setImage(currentState->getCurrentFrameImage(), false);
    }

    int Sprite::getFrameWidth() const
    {
        if (!hasPixels(getTexture()))
            return 0;
        if (currentState)
            return stateFrameWidth(currentState);
        return getTextureRect().width;
    }

    int Sprite::getFrameHeight() const
    {
        if (!hasPixels(getTexture()))
            return 0;
        if (currentState)
            return stateFrameHeight(currentState);
        return getTextureRect().height;
    }

    mivop::Vector2<float> Sprite::getAxisX() const
    {
        // The first matrix column is where the local x axis ends up, free of translation. Scale 2
        // and a rotation of 90 degrees give about (0, 2).
        const float* matrix = getTransform().getMatrix();
        return mivop::Vector2<float>(matrix[0], matrix[1]);
    }

    void Sprite::setAnchor(float x, float y, int mode)
    {
        // Mode 0 stores the distance to the position, so the point follows the sprite: (110, 60)
        // set at position (100, 50) is kept as (10, 10) and reads back as (210, 60) once the
        // sprite is at (200, 50).
        if (mode == 1)
            anchor.set(x, y);
        else if (mode == 0)
            anchor = mivop::Vector2<float>(x, y) - toVector(sf::Transformable::getPosition());
    }

    mivop::Vector2<float> Sprite::getAnchor(int mode) const
    {
        if (mode == 1)
            return anchor;
        if (mode == 0)
            return anchor + toVector(sf::Transformable::getPosition());
        return mivop::Vector2<float>();
    }

    Graphic::BoundingShape Sprite::getBoundingRectangle() const
    {
        const sf::Texture* texture = getTexture();
        if (!hasPixels(texture))
            return BoundingShape();
        mivop::Vector2<float> size;
        if (currentState)
        {
            if (const AnimationFrame* frame = currentState->getCurrentFrame())
                size.set(static_cast<float>(frame->getTextureRect().width),
                         static_cast<float>(frame->getTextureRect().height));
        }
        else
            size.set(static_cast<float>(texture->getSize().x), static_cast<float>(texture->getSize().y));
        // The size is in texture pixels; scale and rotation do not enter it.
        return BoundingShape(new mivop::Rectangle<float>(getPosition(0), size));
    }

    sf::FloatRect Sprite::getBounds() const
    {
        const sf::Texture* texture = getTexture();
        if (!hasPixels(texture))
            return sf::FloatRect();
        const sf::IntRect rect = getTextureRect();
        // A region image has no pixels of its own: its shown size is its rectangle.
        const mivop::Vector2<int> shown = imageOverride ? mivop::Vector2<int>(rect.width, rect.height) : textureSize(texture);
        // The rectangle is capped at the texture size before scaling. A 64 wide rectangle at scale
        // 2 gives 128, and an origin fraction of 0.5 puts the left edge 64 before the position.
        // Rotation is not considered.
        const float width = static_cast<float>(std::min(shown.getX(), rect.width)) * getScale().x;
        const float height = static_cast<float>(std::min(shown.getY(), rect.height)) * getScale().y;
        const mivop::Vector2<float> position = getPosition(0);
        return sf::FloatRect(position.getX() - relativeOrigin.getX() * width,
                             position.getY() - relativeOrigin.getY() * height, width, height);
    }

    bool Sprite::fitToGrid()
    {
        const mivop::Vector2<float> cell = static_cast<const DataManager*>(DataManager::getInstance())->getGridCellSize();
        // A cell of 1 by 1 counts as having no grid.
        if (cell.getX() == 1.f && cell.getY() == 1.f)
            return false;
        const float w = static_cast<float>(getTextureRect().width);
        const float h = static_cast<float>(getTextureRect().height);
        // Rounds down to whole cells, with at least one. At scale 1 and a cell of 32, a width of
        // 70 gives 2 cells and a scale of 64 / 70, while a width of 20 gives 0, raised to 1, and a
        // scale of 32 / 20.
        const float n = std::floor(w / cell.getX());
        const float m = std::floor(h / cell.getY());
        const sf::Vector2f scale = getScale();
        sf::Transformable::setScale(cell.getX() * std::max(n, 1.f) * scale.x / w,
                                    cell.getY() * std::max(m, 1.f) * scale.y / h);
        showGridLines(false);
        return true;
    }

    void Sprite::showGridLines(bool show)
    {
        if (!show)
        {
            for (Shape* line : gridLines)
                delete line;
            gridLines.clear();
            return;
        }
        if (!gridLines.empty())
            return;

        // The lines are fixed at the position of this moment and do not follow later moves;
        // existing ones are kept, so hide and show them again to place them anew.
        const sf::Vector2f position = sf::Transformable::getPosition();
        // Zero and negative coordinates become 1. At x = -5 with a 64 wide rectangle, the left
        // edge is drawn at 1 and the right edge at 59.
        const auto clampUp = [](float value) { return value <= 0.f ? 1.f : value; };
        const float x1 = clampUp(position.x);
        const float y1 = clampUp(position.y);
        const float x2 = clampUp(position.x + static_cast<float>(getTextureRect().width));
        const float y2 = clampUp(position.y + static_cast<float>(getTextureRect().height));
        const Color green(0, 255, 0, 255);
        const float edges[4][4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x1, y1, x1, y2}, {x1, y2, x2, y2}};
        for (const auto& edge : edges)
        {
            Shape* line = Shape::createLine(edge[0], edge[1], edge[2], edge[3], 1.f, green);
            // A line's fan would reach back to the origin: the quad is shown by its outline.
            line->setFillEnabled(false);
            // createLine does not apply the colour it is given, so it is set here; with the fill
            // off, the outline colour is the one seen.
            line->setFillColor(green);
            line->setOutlineColor(green);
            gridLines.push_back(line);
        }
    }

    // Placement

    void Sprite::setScale(float x, float y)
    {
        // The transform changes before the event is sent, so a listener that reads the scale finds
        // the new one.
        sf::Transformable::setScale(x, y);
        notifyVector(GraphicScaleSet, mivop::Vector2<float>(x, y));
    }

    void Sprite::move(float dx, float dy)
    {
        sf::Transformable::move(dx, dy);
        notifyVector(GraphicMoved, mivop::Vector2<float>(dx, dy));
    }

    int Sprite::update()
    {
        tools::Logger::print("Sprite::update\n");
        return 0;
    }

    // Drawing

    void Sprite::stepWhenDrawn() const
    {
        // A sprite outside any layer gets its per-frame step where it is drawn.
        if (!layer)
            const_cast<Sprite*>(this)->frameUpdate();
    }

    void Sprite::draw(sf::RenderTarget& target, sf::RenderStates states) const
    {
        // Runs before the visibility test, so a hidden sprite outside any layer keeps its frame
        // updates, and before the texture is read, since a step may change the image.
        stepWhenDrawn();
        if (!visible)
            return;
        const sf::Texture* texture = getTexture();
        if (!texture)
            return;

        sf::Vertex quad[4];
        makeQuad(quad);
        // Works on a copy, because the grid lines below need the caller's states unchanged.
        sf::RenderStates own(states);
        own.blendMode = getRenderBlendMode();
        own.transform *= getTransform();
        own.texture = texture;
        target.draw(quad, 4, sf::Quads, own);

        // The line points already include the sprite's position, so applying the sprite's own
        // transform would shift them twice.
        for (const Shape* line : gridLines)
            target.draw(*line, states);
    }

    void Sprite::makeQuad(sf::Vertex quad[4]) const
    {
        const sf::IntRect& rect = getTextureRect();
        const float left = static_cast<float>(rect.left);
        const float top = static_cast<float>(rect.top);
        const float width = static_cast<float>(rect.width);
        const float height = static_cast<float>(rect.height);
        // Moves the quad to where the trimmed rectangle sits in its frame; the origin, based on
        // the full frame, then fits without correction.
        const float px = static_cast<float>(subRectPosition.getX());
        const float py = static_cast<float>(subRectPosition.getY());
        const bool rotated = regionRotation != 0;

        // A region stored rotated in its page occupies a box H wide and W tall there.
        float u1 = left;
        float v1 = top;
        // A 30 by 10 rectangle stored rotated at (100, 50) covers 10 by 30 pixels of the page, so
        // u runs from 100 to 110 and v from 50 to 80.
        float u2 = left + (rotated ? height : width);
        float v2 = top + (rotated ? width : height);
        // In a rotated region the quad's horizontal runs along the page's v, so flipX swaps v and
        // flipY swaps u.
        if (rotated ? flipX : flipY)
            std::swap(v1, v2);
        if (rotated ? flipY : flipX)
            std::swap(u1, u2);

        // Fields are set one by one: the library's vertex constructors are not inlined.
        const sf::Color& colour = getColor();
        quad[0].position.x = px;
        quad[0].position.y = py;
        quad[1].position.x = px;
        quad[1].position.y = py + height;
        quad[2].position.x = px + width;
        quad[2].position.y = py + height;
        quad[3].position.x = px + width;
        quad[3].position.y = py;
        for (int corner = 0; corner < 4; ++corner)
            quad[corner].color = colour;
        // Corners run top-left, bottom-left, bottom-right, top-right; a rotated region
        // takes the texture coordinates of the next corner.
        const sf::Vector2f corners[4] = {sf::Vector2f(u1, v1), sf::Vector2f(u1, v2), sf::Vector2f(u2, v2),
                                         sf::Vector2f(u2, v1)};
        // With that example, the top-left corner takes (100, 80) and the top-right one (100, 50):
        // the 30 pixel side of the quad follows the 30 pixel side of the page box. Without the
        // shift the picture would appear turned and stretched.
        const int shift = rotated ? 1 : 0;
        for (int corner = 0; corner < 4; ++corner)
            quad[corner].texCoords = corners[(corner + shift) % 4];
    }

}
