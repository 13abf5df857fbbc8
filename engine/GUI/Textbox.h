#ifndef MIVOM_TEXTBOX_H
#define MIVOM_TEXTBOX_H

#include <string>

#include "GUI/GUIContainer.h"
#include "Graphics/Color.h"

namespace mivom
{
    class Button;
    class TextElement;

    /// A container with one text element ("<name>/text") and one icon button
    /// ("<name>\Icon"), both its children, placed by hand (no automatic layout). The
    /// cutscenes' dialogues are shown in one.
    class Textbox : public GUIContainer
    {
    public:
        Textbox(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
                const mivop::Vector2<float>& relativePosition,
                const mivop::Vector2<float>& auxiliaryA = mivop::Vector2<float>(),
                const mivop::Vector2<float>& auxiliaryB = mivop::Vector2<float>());

        /// Deletes the text element and the icon, then the other children.
        ~Textbox() override;

        /// "Textbox".
        std::string getTypeName() const override;

        /// Replaces the text element with a new one of that size and place, id 1; returns
        /// it (null when the box already holds another child of its name).
        TextElement* buildText(const mivop::Vector2<float>& relativeSize, const mivop::Vector2<float>& relativePosition);

        /// Replaces the icon with a new button of that size and place, id 2147483647, showing
        /// the image when the name is not empty; returns it (null as for buildText).
        Button* buildIcon(const std::string& imageName, const mivop::Vector2<float>& relativeSize,
                          const mivop::Vector2<float>& relativePosition);

        /// Lays the text out in the text element, when there is one.
        void setText(const std::string& text);

        /// The text element's colour, when there is one.
        void setTextColor(const Color& color);

        /// Take the child out and delete it.
        void removeText();
        void removeIcon();

        TextElement* getText() const { return textElement; }
        Button* getIcon() const { return icon; }

        /// Forgets the text element or the icon when the child leaves the box another way.
        GUIElement* removeChild(int childId) override;
        void deleteChild(int childId) override;
        void clearChildren() override;

    private:
        TextElement* textElement;
        Button* icon;
    };
}

#endif
