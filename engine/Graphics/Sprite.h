#ifndef MIVOM_SPRITE_H
#define MIVOM_SPRITE_H

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "Graphics/Graphic.h"
#include "utils/SharedCountedHandle.h"

namespace mivom
{
    class Animation;
    class AnimationModel;
    class AnimationState;
    class Image;
    class Resource;
    class Shape;
    class SpriteSheetFrame;

    /// The engine's textured, optionally animated drawable ("Sprite" blocks).
    ///
    /// It shows an image of the data manager, a region of a sprite-sheet page, or the current
    /// frame of an animation; it can be mirrored, keeps its origin as fractions of the shown
    /// frame's size, and keeps one playback state per animation it has played, so that
    /// switching back resumes the right one. A sprite outside any map layer steps its
    /// animation when it is drawn. It owns its playback states and debug grid lines, and
    /// holds a counted handle to the image it shows; animations and models belong to the
    /// data manager.
    ///
    /// The work lives in files named after their concern: Sprite.cpp (image, layout,
    /// placement, drawing), SpriteAnimation.cpp (the playback states) and SpriteScript.cpp
    /// (the "Sprite" block).
    class Sprite : public sf::Sprite, public Graphic
    {
    public:
        /// No texture, no animation.
        Sprite();

        /// Shows the image (or the sprite-sheet region it is).
        explicit Sprite(const tools::SharedCountedHandle<Resource>& image);

        /// Plays the animation, its first frame shown.
        explicit Sprite(Animation* animation);

        /// Keeps the model and plays the first animation it lists for the key.
        Sprite(AnimationModel* model, const std::string& key);

        /// The graphic part by its copy rule; placement, colour, flips, origin fractions and
        /// the model are copied. The current playback state is copied and shown; a region
        /// image is shown again; a plain image is not (the copy has no texture).
        Sprite(const Sprite& other);

        ~Sprite() override;

        Sprite* clone() const override;

        /// Runs the frame update when the sprite is in no layer, then, when visible, draws
        /// the shown rectangle as one quad with the graphic's blend mode.
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

        /// The quad that draw sends, in local coordinates (before the sprite's transform):
        /// the shown rectangle with its colour and texture coordinates, flips and a rotated
        /// region applied. Batched drawing builds the same vertices.
        void makeQuad(sf::Vertex quad[4]) const;

        /// The frame update that draw runs first: when the sprite is in no layer.
        void stepWhenDrawn() const;

        // Animations.

        /// Makes the animation stored under the key current (re-armed), or the one the model
        /// (or, without one, the data manager) gives for the key; prints "No animation found
        /// with name " when there is none. Plays the current state and returns it.
        virtual AnimationState* setAnimation(const std::string& key);

        /// Makes the animation current: its stored state resumes where it stopped, or a new
        /// state starts. Plays it and returns it.
        AnimationState* setAnimation(Animation* animation);

        /// Keeps the data manager's model of that name (nothing when there is none) and plays
        /// the first animation it lists for the key.
        AnimationState* setAnimationModel(const std::string& modelName, const std::string& key);
        AnimationState* setAnimationModel(AnimationModel* model, const std::string& key);

        /// The state stored under the key, else a new one for the data manager's animation of
        /// that name (stored, not made current), else null.
        AnimationState* getOrAddState(const std::string& key);
        AnimationState* getOrAddState(Animation* animation);

        /// No current state; every state deleted.
        void clearAnimationStates();

        // Playback of the current state; each does nothing without one.

        void playAnimation();
        void pauseAnimation();
        void stopAnimation();
        void toggleAnimation();
        void setAnimationSpeed(float speed);

        /// Ignored outside 0 to the frame count - 1.
        void setCurrentFrame(int index);

        /// Back to the first frame of the run, that frame shown.
        void restartAnimation();

        AnimationState* getAnimationState() const { return currentState; }
        Animation* getAnimation() const;
        AnimationModel* getAnimationModel() const { return animationModel; }

        /// The current state's name, or "".
        std::string getAnimationName() const;

        /// The state stored under the key, or null.
        AnimationState* findAnimationState(const std::string& key) const;

        /// The file of the shown image, kept for writing.
        std::string getFileName() const { return fileName; }
        void setFileName(const std::string& path) { fileName = path; }

        /// Width and height of what is shown: the current frame's image when animated, else
        /// the texture rectangle; 0 without a texture.
        int getFrameWidth() const;
        int getFrameHeight() const;

        /// Scale x times the cosine and the sine of the rotation.
        mivop::Vector2<float> getAxisX() const;

        // Image and geometry.

        /// Shows the image: a region of a page shows the page through the region's rectangle,
        /// an animated sprite takes the current frame's rectangle; anything that is not an
        /// image leaves the sprite without texture. The origin follows the origin fractions.
        void setImage(const tools::SharedCountedHandle<Resource>& image, bool resetRect);

        /// The image shown (the region image for a region), or an empty handle.
        tools::SharedCountedHandle<Resource> getImage() const { return shownImage; }

        /// The region image shown when the sprite shows a sprite-sheet region, or null.
        Image* getImageOverride() const { return imageOverride; }

        /// Store the flip and move the trim offset accordingly; the texture is mirrored when
        /// drawn.
        void setFlipX(bool flip);
        void setFlipY(bool flip);
        bool isFlipX() const { return flipX; }
        bool isFlipY() const { return flipY; }

        /// The origin as fractions of the frame size (0.5, 0.5 is the centre).
        void setRelativeOrigin(const mivop::Vector2<float>& fractions) override;
        mivop::Vector2<float> getRelativeOrigin() const override { return relativeOrigin; }
        using Graphic::setRelativeOrigin;

        /// Where the shown rectangle sits inside the frame (the trim offset, mirrored).
        virtual mivop::Vector2<int> getSubRectPosition() const { return subRectPosition; }
        virtual void setSubRectPosition(const mivop::Vector2<int>& position) { subRectPosition = position; }

        /// Degrees of the shown sprite-sheet frame or region: -90 when stored rotated.
        int getRegionRotation() const { return regionRotation; }

        /// A point kept relative to the sprite: mode 1 as given, mode 0 relative to the
        /// position; other modes do nothing (and give (0, 0)).
        void setAnchor(float x, float y, int mode);
        mivop::Vector2<float> getAnchor(int mode) const;

        /// A rectangle of the shown size centred on the world position; null without texture.
        BoundingShape getBoundingRectangle() const override;

        /// (left, top, width, height) of the drawn size, scale included, placed by the
        /// origin fractions; zero without texture.
        sf::FloatRect getBounds() const;

        /// Scales the sprite to whole cells of the data manager's grid; false without a grid.
        bool fitToGrid();

        /// Four green debug lines around the texture rectangle, or none.
        void showGridLines(bool show);
        const std::vector<Shape*>& getGridLines() const { return gridLines; }

        // Placement: the graphic's, on this drawable's own transform; the events carry the
        // vector given.

        sf::Transformable& getTransformable() override { return *this; }
        const sf::Transformable& getTransformable() const override { return *this; }
        using Graphic::getPosition;
        using Graphic::setPosition;
        using sf::Transformable::getPosition;
        using sf::Transformable::setPosition;

        /// Set the scale, then send GraphicScaleSet.
        void setScale(float x, float y) override;

        /// Move, then send GraphicMoved with the offset.
        void move(float dx, float dy) override;
        using Graphic::move;
        using Graphic::setScale;
        using sf::Transformable::move;
        using sf::Transformable::setScale;

        /// Writes a trace line and returns 0.
        int update() override;

        /// The animation step: a new frame shows its image.
        void onFrameUpdate() override;

        /// Re-arms the current state.
        void onInit() override;
        void onDeinit() override {}

        // Script block.

        /// Writes the whole "Sprite" block.
        void writeBody(std::ostream& stream) override;

        /// Reads a "Sprite" block body, the stream standing after its "{".
        void readBody(std::istream& stream) override;

        /// The sprite's own keys (see the source); others go to the graphic.
        void setValue(const std::string& key, const std::string& value) override;

        /// Nested "Image", "Animation" and "AnimationModel" blocks.
        void addChild(const std::string& typeName, tools::Scriptable* child) override;

    private:
        /// The frame size, rectangle, trim offset and rotation of what is shown.
        struct Picture
        {
            mivop::Vector2<int> frameSize;
            sf::IntRect rect;
            bool trimmed = false;
            mivop::Vector2<int> offset;
            int rotation = 0;
        };

        /// What the current frame shows; false without a current frame.
        bool describeCurrentFrame(Picture& picture) const;

        /// The trim offset of a rectangle inside its frame, mirrored by the flips.
        mivop::Vector2<int> mirrorOffset(const Picture& picture) const;

        /// The frame size, rectangle and trim offset of a sprite-sheet region into the
        /// picture; its mirrored offset becomes the sub-rectangle position.
        void takeRegion(const SpriteSheetFrame& region, Picture& picture);

        /// The sprite-sheet region of the shown image, or null when it shows none.
        const SpriteSheetFrame* shownRegion() const;

        /// Origin and rectangle from a picture.
        void applyPicture(const Picture& picture);

        /// Shows the current frame's image, when there is a frame.
        void showCurrentFrame();

        /// Pauses the current state, when there is one.
        void pauseCurrent();

        /// The texture, its rectangle and the shown image go; placement and colour stay.
        void clearTexture();

        /// Holds the image shown, with the image it is (null for none).
        void holdShownImage(const tools::SharedCountedHandle<Resource>& image, Image* asImage);

        /// A new state for the animation, stored under the key.
        AnimationState* addState(const std::string& key, const std::string& name, Animation* animation);

        /// Recomputes the trim offset for a sprite-sheet frame or region.
        void refreshSubRectPosition();

        // What every draw reads comes first, side by side.
        AnimationState* currentState;
        mivop::Vector2<int> subRectPosition;
        int regionRotation;
        bool flipX;
        bool flipY;
        std::vector<Shape*> gridLines;

        std::map<std::string, AnimationState*> states;
        AnimationModel* animationModel;
        mivop::Vector2<float> relativeOrigin;
        Image* imageOverride;
        std::string fileName;

        /// The image shown, held so that its texture lives while the sprite shows it.
        tools::SharedCountedHandle<Resource> shownImage;
        /// The shown image as an image (null without one), so that showing it again needs
        /// no cast.
        Image* shownImageData;
    };

    /// Reads the body of a "Sprite" block up to its "}".
    void readSpriteBody(std::istream& stream, Sprite& sprite);

    /// Writes the keys of a "Sprite" block body.
    void writeSpriteBody(std::ostream& stream, const Sprite& sprite);
}

#endif
