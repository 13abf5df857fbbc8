#ifndef MIVOM_GUIELEMENT_H
#define MIVOM_GUIELEMENT_H

#include <exception>
#include <map>
#include <memory>
#include <string>

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include "GUI/GUIOption.h"
#include "Geometry/Vector2.h"

namespace mivom
{
    class GUIContainer;
    class Sprite;

    /// A node of the GUI tree: a drawable with a name, a place and a size given as fractions
    /// of its parent's absolute size, tri-state visibility and enabling, an optional
    /// background sprite and named options (decorations such as a border).
    ///
    /// Absolute sizes and positions are window pixels: the root sheet takes its origin and
    /// scale from the window's letterbox, and every element below follows its parent. The
    /// drawn position (the sf::Transformable position) is the element's place inside its
    /// parent; it is refreshed by updateTransform, which the GUI's per-frame update runs on
    /// elements marked dirty.
    ///
    /// Visibility and enabling are stored as 1 (on), 0 (off) or any other value (inherit
    /// from the parent); isVisible and isEnabled resolve them, an element that inherits
    /// outside any container counting as off.
    ///
    /// The element owns its background and options. A copy gets copies of both and no
    /// parent (it is not in the tree); an assigned element keeps its own place in the tree.
    class GUIElement : public sf::Drawable, public sf::Transformable
    {
    public:
        GUIElement(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
                   const mivop::Vector2<float>& relativePosition,
                   const mivop::Vector2<float>& auxiliaryA = mivop::Vector2<float>(),
                   const mivop::Vector2<float>& auxiliaryB = mivop::Vector2<float>());
        GUIElement(const GUIElement& other);
        GUIElement& operator=(const GUIElement& other);

        /// Deletes the options and the background.
        ~GUIElement() override;

        /// Places the element inside its parent, fits the background and clears dirty.
        virtual void updateTransform();

        /// relativeSize times the parent's absolute size (relativeSize alone without parent).
        virtual mivop::Vector2<float> getAbsoluteSize() const;

        /// The parent's absolute position plus relativePosition times the parent's absolute
        /// size (relativePosition alone without parent).
        virtual mivop::Vector2<float> getAbsolutePosition() const;

        /// relativePosition times the parent's absolute size (relativePosition alone
        /// without parent): where the element is drawn inside its parent.
        virtual mivop::Vector2<float> getLocalPosition() const;

        /// relativeSize times the parent's size ratio (relativeSize alone without parent).
        virtual mivop::Vector2<float> getSizeRatio() const;

        virtual mivop::Vector2<float> getRelativePosition() const { return relativePosition; }
        virtual mivop::Vector2<float> getRelativeSize() const { return relativeSize; }

        /// The kind of element ("Sheet", "TextElement", "Button"...).
        virtual std::string getTypeName() const = 0;

        /// The per-frame step: updateTransform when dirty.
        virtual void update();

        /// Scales the background to the element's rounded absolute size, when fitting is on.
        virtual void fitBackground();

        /// The relative size and position that automatic layout gives a child of a
        /// container holding n children: the parent's answer, and at the top of the tree
        /// (1, 1) / sqrt(n) and (childId, childId) / sqrt(n).
        virtual mivop::Vector2<float> computeAutoSize(int n) const;
        virtual mivop::Vector2<float> computeAutoPosition(int n) const;

        const std::string& getName() const { return name; }
        int getId() const { return id; }
        int getChildId() const { return childId; }
        void setChildId(int newChildId) { childId = newChildId; }

        GUIContainer* getParent() const { return parent; }

        /// Stores the parent and, when it is not null, places the element inside it.
        void setParent(GUIContainer* newParent);

        int getUserValue() const { return userValue; }
        void setUserValue(int value) { userValue = value; }

        /// Stores 1 (enabled), 0 (disabled) or any other value (inherit).
        void setEnabled(int value) { enabled = value; }
        int getEnabledValue() const { return enabled; }

        /// The resolved value: this element's, else the nearest ancestor's that is 0 or 1;
        /// false when none is.
        bool isEnabled() const;

        /// Stores 1 (visible), 0 (hidden) or any other value (inherit).
        void setVisible(int value) { visible = value; }
        int getVisibleValue() const { return visible; }

        /// Resolved like isEnabled.
        bool isVisible() const;

        void setDirty() { dirty = true; }
        bool isDirty() const { return dirty; }

        /// Store the value and place the element again.
        void setRelativePosition(const mivop::Vector2<float>& position);
        void setRelativeSize(const mivop::Vector2<float>& size);

        /// Two vectors kept with the element for its users; nothing reads them.
        void setAuxiliaryA(const mivop::Vector2<float>& value) { auxiliaryA = value; }
        mivop::Vector2<float> getAuxiliaryA() const { return auxiliaryA; }
        void setAuxiliaryB(const mivop::Vector2<float>& value) { auxiliaryB = value; }
        mivop::Vector2<float> getAuxiliaryB() const { return auxiliaryB; }

        Sprite* getBackground() const { return background; }

        /// Deletes the previous background and takes the sprite (null for none); marks dirty.
        void setBackground(Sprite* sprite);

        /// Whether the background is scaled to the element's size; the setter marks dirty.
        bool getFitBackground() const { return fitBackgroundEnabled; }
        void setFitBackground(bool fit);

        /// The background becomes a sprite of the data manager's image of that name (any
        /// group), or none when there is no such image; marks dirty.
        void setBackgroundImage(const std::string& imageName);

        /// Makes a new option of the type and stores it under its name, deleting an option
        /// stored there before; returns it. When making it throws, says so on the standard
        /// output and returns null.
        template <class T>
        T* addOption();

        /// Stores the option under its name (deleting one stored there before) and owns it.
        /// A null option is ignored.
        void adoptOption(GUIOption* option);

        /// The option stored under the name, or null.
        GUIOption* getOption(const std::string& optionName) const;

        const std::map<std::string, GUIOption*>& getOptions() const { return options; }

        /// Deletes every option.
        void clearOptions();

        /// The floor, or the ceiling when the value is at least the floor plus 0.5.
        static float roundHalfUp(float value);

    protected:
        /// Not drawn when hidden (or inheriting without a visible parent); otherwise the
        /// background, then the options in name order, with the element's transform.
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

        /// The element's own part of updateTransform: place, fit, clear dirty.
        void placeInParent();

    private:
        /// Prints the failure of addOption.
        static void reportOptionFailure(const std::exception* failure);

        /// The first value of 0 or 1 met going up from this element, as a bool; false when
        /// none is met.
        bool resolve(int GUIElement::*field) const;

        /// Deep copies of the other's background and options.
        void copyDecorations(const GUIElement& other);

        bool dirty;
        std::string name;
        int id;
        int childId;
        GUIContainer* parent;
        int userValue;
        int enabled;
        int visible;
        mivop::Vector2<float> relativePosition;
        mivop::Vector2<float> relativeSize;
        mivop::Vector2<float> auxiliaryA;
        mivop::Vector2<float> auxiliaryB;
        Sprite* background;
        bool fitBackgroundEnabled;
        std::map<std::string, GUIOption*> options;
    };

    template <class T>
    T* GUIElement::addOption()
    {
        try
        {
            std::unique_ptr<T> option(new T());
            adoptOption(option.get());
            return option.release();
        }
        catch (const std::exception& failure)
        {
            reportOptionFailure(&failure);
        }
        catch (...)
        {
            reportOptionFailure(nullptr);
        }
        return nullptr;
    }
}

#endif
