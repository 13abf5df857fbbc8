#include "GUI/Textbox.h"

#include <climits>

#include "GUI/Button.h"
#include "GUI/TextElement.h"

namespace mivom
{
    namespace
    {
        const int textId = 1;
        const int iconId = INT_MAX;
    }

    Textbox::Textbox(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
                     const mivop::Vector2<float>& relativePosition, const mivop::Vector2<float>& auxiliaryA,
                     const mivop::Vector2<float>& auxiliaryB)
        : GUIContainer(name, id, relativeSize, relativePosition, auxiliaryA, auxiliaryB),
          textElement(nullptr),
          icon(nullptr)
    {
        setAutoSize(false);
        setAutoPosition(false);
    }

    Textbox::~Textbox()
    {
        removeText();
        removeIcon();
    }

    std::string Textbox::getTypeName() const
    {
        return "Textbox";
    }

    TextElement* Textbox::buildText(const mivop::Vector2<float>& relativeSize,
                                    const mivop::Vector2<float>& relativePosition)
    {
        removeText();
        TextElement* made = new TextElement(getName() + "/text", textId, relativeSize, relativePosition);
        if (!addChild(made))
        {
            delete made;
            return nullptr;
        }
        textElement = made;
        return made;
    }

    Button* Textbox::buildIcon(const std::string& imageName, const mivop::Vector2<float>& relativeSize,
                               const mivop::Vector2<float>& relativePosition)
    {
        removeIcon();
        Button* made = new Button(getName() + "\\Icon", iconId, relativeSize, relativePosition);
        if (!imageName.empty())
            made->setBackgroundImage(imageName);
        if (!addChild(made))
        {
            delete made;
            return nullptr;
        }
        icon = made;
        updateTransform();
        return made;
    }

    void Textbox::setText(const std::string& text)
    {
        if (textElement)
            textElement->setText(text);
    }

    void Textbox::setTextColor(const Color& color)
    {
        if (textElement)
            textElement->setColor(color);
    }

    void Textbox::removeText()
    {
        if (textElement)
            deleteChild(textElement->getChildId());
    }

    void Textbox::removeIcon()
    {
        if (icon)
            deleteChild(icon->getChildId());
    }

    GUIElement* Textbox::removeChild(int childId)
    {
        GUIElement* child = GUIContainer::removeChild(childId);
        if (child && child == textElement)
            textElement = nullptr;
        if (child && child == icon)
            icon = nullptr;
        return child;
    }

    void Textbox::deleteChild(int childId)
    {
        GUIElement* child = getChild(childId);
        if (child && child == textElement)
            textElement = nullptr;
        if (child && child == icon)
            icon = nullptr;
        GUIContainer::deleteChild(childId);
    }

    void Textbox::clearChildren()
    {
        textElement = nullptr;
        icon = nullptr;
        GUIContainer::clearChildren();
    }
}
