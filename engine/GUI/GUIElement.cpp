/*
 * Places a GUI element relative to its parent, fits its background and draws it with its options.
 * Sizes and positions are fractions of the parent's size, resolved by walking up to an element
 * without a parent, whose values are taken as they are. Setters of position and size place the
 * element at once, while background changes only set the dirty flag and wait for the next update.
 * Enabled and visible hold 0, 1 or a value that inherits, settled by the same walk upwards. The
 * element owns its background and options, and copying it duplicates both.
 */
#include "GUI/GUIElement.h"

#include <cmath>

#include "GUI/GUIContainer.h"
#include "Graphics/Sprite.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/AnimationFrame.h"
#include "Resources/AnimationState.h"
#include "utils/Logger.h"

namespace mivom
{
    namespace
    {
        /// A fitted background is never scaled to nothing.
        const float smallestFitSize = 0.0001f;

        /// A copy of a background sprite that shows the same picture: the sprite's own copy
        /// leaves a plain image out.
        Sprite* copyOf(const Sprite& sprite)
        {
            Sprite* copy = new Sprite(sprite);
            // Only a sprite without a texture but with an image needs this; the texture rectangle
            // and origin are restored after the image is set.
            if (!copy->getTexture() && sprite.getImage().getImage())
            {
                copy->setImage(sprite.getImage(), true);
                copy->setTextureRect(sprite.getTextureRect());
                // The qualified call runs SFML's own setOrigin, whatever Sprite declares under
                // that name.
                copy->sf::Transformable::setOrigin(sprite.getOrigin());
            }
            return copy;
        }
    }

    // A new element belongs to no container, so its child id is -1. Enabled and visible start at
    // 2, which inherits from the parent.
    GUIElement::GUIElement(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
                           const mivop::Vector2<float>& relativePosition, const mivop::Vector2<float>& auxiliaryA,
                           const mivop::Vector2<float>& auxiliaryB)
        : dirty(true),
          name(name),
          id(id),
          childId(-1),
          parent(nullptr),
          userValue(0),
          enabled(2),
          visible(2),
          relativePosition(relativePosition),
          relativeSize(relativeSize),
          auxiliaryA(auxiliaryA),
          auxiliaryB(auxiliaryB),
          background(nullptr),
          fitBackgroundEnabled(false)
    {
        setPosition(relativePosition.getX(), relativePosition.getY());
    }

    // The copy starts outside any container, with no parent and child id -1, whatever the source
    // had. Its background must be null before copyDecorations, which fills it only if the source
    // has one.
    GUIElement::GUIElement(const GUIElement& other)
        : sf::Drawable(other),
          sf::Transformable(other),
          dirty(true),
          name(other.name),
          id(other.id),
          childId(-1),
          parent(nullptr),
          userValue(other.userValue),
          enabled(other.enabled),
          visible(other.visible),
          relativePosition(other.relativePosition),
          relativeSize(other.relativeSize),
          auxiliaryA(other.auxiliaryA),
          auxiliaryB(other.auxiliaryB),
          background(nullptr),
          fitBackgroundEnabled(other.fitBackgroundEnabled)
    {
        copyDecorations(other);
    }

    GUIElement& GUIElement::operator=(const GUIElement& other)
    {
        // Without this check, self-assignment would delete the background and options before they
        // could be copied.
        if (this == &other)
            return *this;
        sf::Transformable::operator=(other);
        // Parent and child id are not assigned: the element keeps its place in its own container,
        // and the dirty flag makes the next update place it with the new values.
        dirty = true;
        name = other.name;
        id = other.id;
        userValue = other.userValue;
        enabled = other.enabled;
        visible = other.visible;
        relativePosition = other.relativePosition;
        relativeSize = other.relativeSize;
        auxiliaryA = other.auxiliaryA;
        auxiliaryB = other.auxiliaryB;
        fitBackgroundEnabled = other.fitBackgroundEnabled;
        // The old background and options must go first, because copyDecorations overwrites the
        // pointers without deleting what they held.
        setBackground(nullptr);
        clearOptions();
        copyDecorations(other);
        return *this;
    }

    GUIElement::~GUIElement()
    {
        clearOptions();
        delete background;
    }

    void GUIElement::copyDecorations(const GUIElement& other)
    {
        if (other.background)
            background = copyOf(*other.background);
        for (const auto& option : other.options)
            options[option.first] = option.second->clone();
    }

    void GUIElement::updateTransform()
    {
        placeInParent();
    }

    void GUIElement::placeInParent()
    {
        // The local position leaves out the parent's own position, because drawing already
        // multiplies in the parent's transform; an absolute position would count it twice.
        const mivop::Vector2<float> local = getLocalPosition();
        setPosition(local.getX(), local.getY());
        fitBackground();
        dirty = false;
    }

    // A root of (800, 600) with a child of (0.5, 0.5) gives the child (400, 300), and a grandchild
    // of (0.5, 0.2) then gets (200, 60).
    mivop::Vector2<float> GUIElement::getAbsoluteSize() const
    {
        return parent ? relativeSize.componentProduct(parent->getAbsoluteSize()) : relativeSize;
    }

    mivop::Vector2<float> GUIElement::getAbsolutePosition() const
    {
        if (!parent)
            return relativePosition;
        // With a parent at (10, 20) sized (800, 600), a relative position of (0.25, 0.5) gives
        // (210, 320).
        return parent->getAbsolutePosition() + relativePosition.componentProduct(parent->getAbsoluteSize());
    }

    mivop::Vector2<float> GUIElement::getLocalPosition() const
    {
        return parent ? relativePosition.componentProduct(parent->getAbsoluteSize()) : relativePosition;
    }

    mivop::Vector2<float> GUIElement::getSizeRatio() const
    {
        return parent ? relativeSize.componentProduct(parent->getSizeRatio()) : relativeSize;
    }

    void GUIElement::update()
    {
        if (dirty)
            updateTransform();
    }

    // Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3.
    float GUIElement::roundHalfUp(float value)
    {
        const float floor = std::floor(value);
        return value >= floor + 0.5f ? std::ceil(value) : floor;
    }

    void GUIElement::fitBackground()
    {
        if (!background || !fitBackgroundEnabled)
            return;
        const mivop::Vector2<float> size = getAbsoluteSize();
        float width = roundHalfUp(size.getX());
        float height = roundHalfUp(size.getY());

        const sf::Texture* texture = background->getTexture();
        if (!texture)
            return;
        sf::Vector2u frame = texture->getSize();
        // An animated background shows one frame of its texture, so the scale must come from the
        // frame's size; the whole texture's size would make the picture too small.
        if (AnimationState* state = background->getAnimationState())
        {
            if (AnimationFrame* current = state->getCurrentFrame())
            {
                const sf::IntRect rect = current->getTextureRect();
                frame = sf::Vector2u(static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height));
            }
        }
        // An empty frame would make the scale below a division by zero.
        if (frame.x == 0 || frame.y == 0)
            return;

        // The sizes are whole numbers by now, so only 0 is replaced.
        if (std::fabs(width) < smallestFitSize)
            width = smallestFitSize;
        if (std::fabs(height) < smallestFitSize)
            height = smallestFitSize;
        // A size of (99.6, 50.2) rounds to 100 by 50, and a frame of 50 by 25 is then scaled by 2
        // on both axes.
        background->setScale(width / static_cast<float>(frame.x), height / static_cast<float>(frame.y));
    }

    mivop::Vector2<float> GUIElement::computeAutoSize(int n) const
    {
        // The request climbs until an ancestor overrides this method, as Button does, or the root
        // is reached. There four children give a side of 1 / 2, so n must be above zero.
        if (parent)
            return parent->computeAutoSize(n);
        const float side = 1.f / std::sqrt(static_cast<float>(n));
        return mivop::Vector2<float>(side, side);
    }

    mivop::Vector2<float> GUIElement::computeAutoPosition(int n) const
    {
        if (parent)
            return parent->computeAutoPosition(n);
        const float place = static_cast<float>(childId) / std::sqrt(static_cast<float>(n));
        return mivop::Vector2<float>(place, place);
    }

    void GUIElement::setParent(GUIContainer* newParent)
    {
        // The old parent is not told, and its maps are left alone; GUIContainer keeps them in step
        // when it adds or removes a child.
        parent = newParent;
        if (parent)
            updateTransform();
    }

    // Takes a pointer to the field so that enabled and visible share one walk. The nearest element
    // holding 0 or 1 decides: 2, then 2, then 1 going upwards gives true. If even the root
    // inherits, the answer is false, so a root left at its default counts as disabled and hidden.
    bool GUIElement::resolve(int GUIElement::*field) const
    {
        for (const GUIElement* element = this; element; element = element->parent)
        {
            const int value = element->*field;
            if (value == 0 || value == 1)
                return value == 1;
        }
        return false;
    }

    bool GUIElement::isEnabled() const
    {
        return resolve(&GUIElement::enabled);
    }

    bool GUIElement::isVisible() const
    {
        return resolve(&GUIElement::visible);
    }

    void GUIElement::setRelativePosition(const mivop::Vector2<float>& position)
    {
        relativePosition = position;
        updateTransform();
    }

    void GUIElement::setRelativeSize(const mivop::Vector2<float>& size)
    {
        relativeSize = size;
        updateTransform();
    }

    void GUIElement::setBackground(Sprite* sprite)
    {
        // Takes ownership of the sprite. Setting the current background again must not delete it,
        // as the pointer is kept.
        if (sprite != background)
            delete background;
        background = sprite;
        dirty = true;
    }

    void GUIElement::setFitBackground(bool fit)
    {
        fitBackgroundEnabled = fit;
        dirty = true;
    }

    void GUIElement::setBackgroundImage(const std::string& imageName)
    {
        delete background;
        // Stays null when no image is found, so the element then has no background and does not
        // keep the old one.
        background = nullptr;
        const DataManager::ImageHandle image = DataManager::getInstance()->getImage(imageName, "");
        if (image.getImage())
            background = new Sprite(image);
        dirty = true;
    }

    void GUIElement::adoptOption(GUIOption* option)
    {
        if (!option)
            return;
        const std::string optionName = option->getName();
        // A new name creates a null slot, and deleting null does nothing. Adopting the option
        // already held keeps it, while another one of the same name is deleted and replaced.
        GUIOption*& slot = options[optionName];
        if (slot != option)
            delete slot;
        slot = option;
    }

    GUIOption* GUIElement::getOption(const std::string& optionName) const
    {
        const auto found = options.find(optionName);
        return found == options.end() ? nullptr : found->second;
    }

    void GUIElement::clearOptions()
    {
        for (const auto& option : options)
            delete option.second;
        options.clear();
    }

    // A null failure stands for an exception that gives no std::exception to read a message from.
    void GUIElement::reportOptionFailure(const std::exception* failure)
    {
        if (failure)
            tools::Logger::report(stdout, "Exception caught: %s\n", failure->what());
        else
            tools::Logger::report(stdout, "Unknown exception caught\n");
    }

    void GUIElement::draw(sf::RenderTarget& target, sf::RenderStates states) const
    {
        if (visible == 0)
            return;
        // An element that inherits and has no parent is not drawn, in line with isVisible.
        if (visible != 1 && !(parent && parent->isVisible()))
            return;
        // From here on coordinates are the element's own; the options are drawn after the
        // background, so they appear on top of it.
        states.transform *= getTransform();
        if (background)
            target.draw(*background, states);
        for (const auto& option : options)
            option.second->draw(target, *this, states);
    }
}
