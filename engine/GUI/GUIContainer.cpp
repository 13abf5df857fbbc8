/*
 * Keeps a tree of GUI elements: it places, updates, draws, searches and deletes the children of a
 * container. Two maps, by child id and by name, hold the same pointers and must change together.
 * Adding a child links it to the container first and then runs the automatic layout, which counts
 * the new child too. Deletion goes the other way: focus is dropped while the subtree is whole, the
 * maps let go of the child, and only then is it destroyed.
 */
#include "GUI/GUIContainer.h"

#include <vector>

#include "GUI/UserInteract.h"

namespace mivom
{
    GUIContainer::GUIContainer(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
                               const mivop::Vector2<float>& relativePosition, const mivop::Vector2<float>& auxiliaryA,
                               const mivop::Vector2<float>& auxiliaryB)
        : GUIElement(name, id, relativeSize, relativePosition, auxiliaryA, auxiliaryB),
          autoSize(true),
          autoPosition(true)
    {
    }

    GUIContainer::~GUIContainer()
    {
        clearChildren();
    }

    void GUIContainer::updateTransform()
    {
        placeInParent();
        for (const auto& child : children)
            child.second->updateTransform();
    }

    void GUIContainer::update()
    {
        if (isDirty())
            updateTransform();
        for (const auto& child : children)
            child.second->update();
    }

    // Calls placeInParent rather than updateTransform, because updateTransform would also move the
    // children that are not containers.
    void GUIContainer::updateContainerTransforms()
    {
        placeInParent();
        for (const auto& child : children)
            if (GUIContainer* container = dynamic_cast<GUIContainer*>(child.second))
                container->updateContainerTransforms();
    }

    mivop::Vector2<float> GUIContainer::getInnerScale() const
    {
        return mivop::Vector2<float>(1.f, 1.f);
    }

    bool GUIContainer::addChild(GUIElement* element)
    {
        if (!element || childrenByName.count(element->getName()) > 0)
            return false;

        // The map is ordered by id, so the first entry that differs from the counter marks a gap.
        // With ids 0, 1 and 3 in use, the walk stops at 3 and the new child gets 2.
        int freeId = 0;
        for (auto used = children.begin(); used != children.end() && used->first == freeId; ++used)
            ++freeId;
        children[freeId] = element;
        childrenByName[element->getName()] = element;
        element->setChildId(freeId);
        // setParent places the element at once, which needs this container's size. The layout
        // below needs the link as well, since the default computeAutoSize and computeAutoPosition
        // ask the parent.
        element->setParent(this);

        if (autoSize || autoPosition)
            layOutChildren(element);
        element->setDirty();
        return true;
    }

    // Expects at least one child, as n ends up as a divisor in the automatic formulas. The added
    // element is left out of the last updateTransform because addChild marks it dirty, so its next
    // update places it.
    void GUIContainer::layOutChildren(GUIElement* added)
    {
        const int n = static_cast<int>(children.size());
        for (const auto& entry : children)
        {
            GUIElement* child = entry.second;
            if (autoSize)
                child->setRelativeSize(child->computeAutoSize(n));
            if (autoPosition)
                child->setRelativePosition(child->computeAutoPosition(n));
            if (child != added)
                child->updateTransform();
        }
    }

    // The comparisons are strict, so a child at the same x or y does not count as right or below.
    // With children at (0.2, 0.1) and (0.6, 0.5), an element at (0.4, 0.3) moves to (0.6, 0.5).
    bool GUIContainer::insertChild(GUIElement* element)
    {
        if (!element)
            return false;
        const mivop::Vector2<float> own = element->getRelativePosition();
        const GUIElement* right = nullptr;
        const GUIElement* below = nullptr;
        for (const auto& entry : children)
        {
            const mivop::Vector2<float> place = entry.second->getRelativePosition();
            if (place.getX() > own.getX() && (!right || place.getX() < right->getRelativePosition().getX()))
                right = entry.second;
            if (place.getY() > own.getY() && (!below || place.getY() < below->getRelativePosition().getY()))
                below = entry.second;
        }

        // Switched off so that the layout inside addChild does not overwrite the position chosen
        // here; automatic size still applies if it is on.
        autoPosition = false;
        element->setRelativePosition(mivop::Vector2<float>(right ? right->getRelativePosition().getX() : own.getX(),
                                                           below ? below->getRelativePosition().getY() : own.getY()));
        const bool added = addChild(element);
        autoPosition = true;
        return added;
    }

    GUIElement* GUIContainer::removeChild(int childId)
    {
        const auto found = children.find(childId);
        if (found == children.end())
            return nullptr;
        GUIElement* child = found->second;
        children.erase(found);
        childrenByName.erase(child->getName());
        // Clearing the parent does not move the element: its transform stays as last placed until
        // something updates it.
        child->setParent(nullptr);
        return child;
    }

    void GUIContainer::deleteChild(int childId)
    {
        const auto found = children.find(childId);
        if (found == children.end())
            return;
        GUIElement* child = found->second;
        // Must come before the erase and the delete, because losing the focus can run hooks that
        // still need the element and its place in the tree.
        dropFocus(child);
        // The focus events may have changed the tree: look again before erasing.
        const auto still = children.find(childId);
        if (still == children.end() || still->second != child)
            return;
        children.erase(still);
        childrenByName.erase(child->getName());
        delete child;
    }

    void GUIContainer::clearChildren()
    {
        for (const auto& child : children)
            dropFocus(child.second);
        // The children move to a local map first, so a destructor that looks at this container
        // finds it already empty.
        std::map<int, GUIElement*> leaving;
        leaving.swap(children);
        childrenByName.clear();
        for (const auto& child : leaving)
            delete child.second;
    }

    void GUIContainer::dropFocus(GUIElement* element)
    {
        // The cast goes sideways to a second base class, as Button derives from both GUIContainer
        // and UserInteract. A null element fails both casts and is ignored.
        if (UserInteract* interactive = dynamic_cast<UserInteract*>(element))
            interactive->loseFocus();
        if (GUIContainer* container = dynamic_cast<GUIContainer*>(element))
            for (const auto& child : container->children)
                dropFocus(child.second);
    }

    GUIElement* GUIContainer::getChild(int childId) const
    {
        const auto found = children.find(childId);
        return found == children.end() ? nullptr : found->second;
    }

    GUIElement* GUIContainer::findByName(const std::string& childName) const
    {
        const auto found = childrenByName.find(childName);
        if (found != childrenByName.end() && found->second)
            return found->second;
        // Reached only when no direct child matches, so a direct child wins over a deeper one of
        // the same name.
        for (const auto& entry : childrenByName)
            if (const GUIContainer* container = dynamic_cast<const GUIContainer*>(entry.second))
                if (GUIElement* inside = container->findByName(childName))
                    return inside;
        return nullptr;
    }

    void GUIContainer::setInteractive(bool interactive)
    {
        for (const auto& entry : children)
        {
            if (UserInteract* user = dynamic_cast<UserInteract*>(entry.second))
            {
                if (interactive)
                    user->enable();
                else
                    user->disable();
            }
            // Tested apart from the cast above, since a Button is both kinds: it is switched
            // itself and so are its children.
            if (GUIContainer* container = dynamic_cast<GUIContainer*>(entry.second))
                container->setInteractive(interactive);
        }
    }

    void GUIContainer::draw(sf::RenderTarget& target, sf::RenderStates states) const
    {
        GUIElement::draw(target, states);
        // Applied after GUIElement::draw, which multiplies in the same transform on its own copy
        // of the states. Doing it earlier would move the container's background twice.
        states.transform *= getTransform();
        const bool shown = isVisible();
        for (const auto& entry : children)
        {
            const int childVisible = entry.second->getVisibleValue();
            // A child set to 1 is drawn even in a hidden container, 0 never is, and another value
            // follows the container.
            if (childVisible == 1 || (childVisible != 0 && shown))
                target.draw(*entry.second, states);
        }
    }
}
