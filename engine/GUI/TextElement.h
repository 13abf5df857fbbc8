#ifndef MIVOM_TEXTELEMENT_H
#define MIVOM_TEXTELEMENT_H

#include <map>
#include <string>

#include "GUI/GUIElement.h"
#include "GUI/TextOption.h"

namespace mivom
{
    class Text;

    /// A text shown inside a GUI element as up to maxLines lines.
    ///
    /// Layout (setText, and every updateTransform): the text is split at its line breaks;
    /// the character size is linePitch times the element's height times characterFactor,
    /// made even; a line wider than the element is cut at its last fitting blank while there
    /// is room for another line, the rest going to a new line after it. Line k is drawn at
    /// k times linePitch of the element's height, optionally centred (see TextOption), in
    /// the option's colour. A text element is laid out only inside a container.
    ///
    /// With a clip element, lines are cut to the clip element's vertical extent.
    ///
    /// Cost: layout makes one text per line and measures it; drawing makes nothing.
    class TextElement : public GUIElement, public TextOption
    {
    public:
        /// An empty text, at most 5 lines, line pitch 0.2, character factor 0.8.
        TextElement(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
                    const mivop::Vector2<float>& relativePosition,
                    const mivop::Vector2<float>& auxiliaryA = mivop::Vector2<float>(),
                    const mivop::Vector2<float>& auxiliaryB = mivop::Vector2<float>());

        /// The text kept, with a character factor of 0.5; laid out once it has a parent.
        TextElement(const std::string& text, const std::string& name, int id,
                    const mivop::Vector2<float>& relativeSize, const mivop::Vector2<float>& relativePosition,
                    const mivop::Vector2<float>& auxiliaryA = mivop::Vector2<float>(),
                    const mivop::Vector2<float>& auxiliaryB = mivop::Vector2<float>());

        /// Copies the text, the element part, the options and the layout settings; the copy
        /// has no clip element and lays its lines out when placed.
        TextElement(const TextElement& other);

        /// The same, keeping this element's clip element and place in the tree.
        TextElement& operator=(const TextElement& other);

        /// Deletes the lines.
        ~TextElement() override;

        /// Lays the text out again, then places the element.
        void updateTransform() override;

        /// "TextElement".
        std::string getTypeName() const override;

        /// Side by side: (1 / n, 1) and (childId / n, 0).
        mivop::Vector2<float> computeAutoSize(int n) const override;
        mivop::Vector2<float> computeAutoPosition(int n) const override;

        /// Lays the text out and keeps it; false, keeping the text it had, when the element
        /// has no parent or the text is empty (the old lines are gone either way).
        bool setText(const std::string& newText);

        /// Lays the element's own text out again.
        void relayout();

        /// The text kept, UTF-8.
        const std::string& getText() const { return text; }

        /// Deletes every line.
        void clearLines();

        /// The laid-out lines by index.
        const std::map<int, Text*>& getLines() const { return lines; }

        // None of these lays out again; the next updateTransform does.

        /// 0 counts as 1: a text always keeps its first line.
        void setMaxLines(unsigned count) { maxLines = count; }
        unsigned getMaxLines() const { return maxLines; }
        void setLinePitch(float pitch) { linePitch = pitch; }
        float getLinePitch() const { return linePitch; }
        void setCharacterFactor(float factor) { characterFactor = factor; }
        float getCharacterFactor() const { return characterFactor; }

        /// The element whose vertical extent clips the lines, not owned; null for none.
        void setClipElement(const GUIElement* element) { clipElement = element; }
        const GUIElement* getClipElement() const { return clipElement; }

    protected:
        /// Background and options, then each line.
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    private:
        /// The character size for an element of that height.
        unsigned characterSizeFor(float height) const;

        /// Gives the line the rectangle of the clip element's vertical extent over this
        /// element, when the clip element cuts it.
        void clipLine(Text& line, float width, float height) const;

        std::string text;
        std::map<int, Text*> lines;
        unsigned maxLines;
        float characterFactor;
        float linePitch;
        const GUIElement* clipElement;
    };
}

#endif
