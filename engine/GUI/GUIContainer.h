#ifndef MIVOM_GUICONTAINER_H
#define MIVOM_GUICONTAINER_H

#include <cstddef>
#include <map>
#include <string>

#include "GUI/GUIElement.h"

namespace mivom
{
    /// A GUI element with children, which it owns, keyed by a child id (the smallest free
    /// one, from 0, given when the child is added) and by name (unique among its children).
    /// Children are drawn and updated in child id order, inside the container's transform.
    ///
    /// With automatic size or position on (the default), adding a child lays every child
    /// out again from computeAutoSize and computeAutoPosition.
    ///
    /// Before the container deletes a child (deleteChild, clearChildren, its own
    /// destruction), every element of the child's subtree that holds the focus loses it,
    /// while the whole element still exists.
    class GUIContainer : public GUIElement
    {
    public:
        GUIContainer(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
                     const mivop::Vector2<float>& relativePosition,
                     const mivop::Vector2<float>& auxiliaryA = mivop::Vector2<float>(),
                     const mivop::Vector2<float>& auxiliaryB = mivop::Vector2<float>());

        /// Deletes every child.
        ~GUIContainer() override;

        GUIContainer(const GUIContainer&) = delete;
        GUIContainer& operator=(const GUIContainer&) = delete;

        /// Places the container, then every child (recursively), in child id order.
        void updateTransform() override;

        /// updateTransform when dirty, then every child's update, in child id order.
        void update() override;

        /// Places the container itself (not its children) and does the same in every child
        /// that is a container; other children are left as they are.
        virtual void updateContainerTransforms();

        /// The part of the container that children fill; (1, 1).
        virtual mivop::Vector2<float> getInnerScale() const;

        /// Adds the element under the smallest free child id and owns it. False, and the
        /// element stays the caller's, when it is null or a child already has its name.
        virtual bool addChild(GUIElement* element);

        /// Moves the element to (x of the nearest child to its right, y of the nearest child
        /// below it) and adds it; an axis with no such child keeps the element's own value.
        /// Automatic position is on afterwards. Returns what addChild returns.
        virtual bool insertChild(GUIElement* element);

        /// Takes the child out and hands it to the caller (its child id stays as it was);
        /// null when there is no such child.
        virtual GUIElement* removeChild(int childId);

        /// Takes the child out and deletes it; nothing when there is no such child.
        virtual void deleteChild(int childId);

        /// The child under the id, or null.
        GUIElement* getChild(int childId) const;

        /// The child of that name, else the first found in the children that are containers
        /// (visited in name order, depth first); null when none.
        GUIElement* findByName(const std::string& childName) const;

        /// Deletes every child.
        virtual void clearChildren();

        /// Enables (true) or disables every user-interaction object among the children and
        /// their descendants; the container itself is left as it is.
        void setInteractive(bool interactive);

        void setAutoSize(bool on) { autoSize = on; }
        bool isAutoSize() const { return autoSize; }
        void setAutoPosition(bool on) { autoPosition = on; }
        bool isAutoPosition() const { return autoPosition; }

        const std::map<int, GUIElement*>& getChildren() const { return children; }
        std::size_t getChildCount() const { return children.size(); }

        /// Makes every element of the subtree that holds the focus lose it.
        static void dropFocus(GUIElement* element);

    protected:
        /// The container as an element (it may be hidden), then each child that is visible,
        /// or that inherits while this container is visible.
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    private:
        /// Lays every child out again after an addition (see addChild).
        void layOutChildren(GUIElement* added);

        bool autoSize;
        bool autoPosition;
        std::map<int, GUIElement*> children;
        std::map<std::string, GUIElement*> childrenByName;
    };
}

#endif
