/*
 * Lays a string out as a column of separately owned text lines and draws them inside the element.
 * updateTransform goes through relayout to setText, which splits the string at line breaks, wraps
 * lines that are too wide and creates one Text per line. draw then only positions, colours and
 * clips those lines. Layout depends on the element's absolute size, so it needs a parent and is
 * repeated whenever the element is placed.
 */
#include "GUI/TextElement.h"

#include <algorithm>
#include <vector>

#include "Graphics/Text.h"
#include "Resources/DataManager.h"

namespace mivom
{
    namespace
    {
        const unsigned defaultMaxLines = 5;
        const float defaultCharacterFactor = 0.8f;
        const float textCharacterFactor = 0.5f;
        // Each line takes this share of the element's height, so the default five lines fill it
        // exactly: 5 x 0.2 = 1.
        const float defaultLinePitch = 0.2f;

        /// The text's lines: split at line breaks, at most limit of them; a final line
        /// break adds no empty line.
        std::vector<std::string> splitLines(const std::string& text, unsigned limit)
        {
            std::vector<std::string> parts;
            std::string::size_type start = 0;
            std::string::size_type lineBreak = text.find('\n');
            if (lineBreak == std::string::npos)
                return {text};
            // Text beyond the limit is dropped: "a\nb\nc" with a limit of 2 gives "a" and "b". Two
            // breaks in a row give an empty line between them.
            while (parts.size() < limit && lineBreak != std::string::npos)
            {
                parts.push_back(text.substr(start, lineBreak - start));
                start = lineBreak + 1;
                lineBreak = text.find('\n', start);
            }
            if (start < text.size() && parts.size() < limit && lineBreak == std::string::npos)
                parts.push_back(text.substr(start));
            return parts;
        }

        /// Where the line's last character ends.
        float widthOf(const Text& line)
        {
            // sf::Text applies its own transform to this position, so it is a width only while the
            // line has not been moved; setText measures before draw places the line. With no font
            // set the result is 0 and nothing is cut.
            return line.findCharacterPos(line.getString().getSize()).x;
        }

        /// Cuts the line at its last blank until it fits the width (or has no blank left);
        /// returns the words cut off, each followed by a blank, in their order.
        std::string cutToWidth(std::string& part, Text& line, float width)
        {
            std::string overflow;
            while (widthOf(line) > width)
            {
                const std::string::size_type blank = part.rfind(' ');
                if (blank == std::string::npos)
                    break;
                const std::string word = part.substr(blank + 1);
                // Words come off the back, so each goes in front of the earlier ones: cutting "one
                // two three" down to "one" gives "three " and then "two three ". A blank at the
                // end of the line yields an empty word, which is dropped.
                if (!word.empty())
                    overflow = word + " " + overflow;
                // Removes the blank as well, so the part gets shorter on each pass and the loop
                // ends.
                part.erase(blank);
                // The width is measured on the Text, so it has to follow the shortened string.
                line.setUtf8String(part);
            }
            return overflow;
        }
    }

    TextElement::TextElement(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
                             const mivop::Vector2<float>& relativePosition, const mivop::Vector2<float>& auxiliaryA,
                             const mivop::Vector2<float>& auxiliaryB)
        : GUIElement(name, id, relativeSize, relativePosition, auxiliaryA, auxiliaryB),
          maxLines(defaultMaxLines),
          characterFactor(defaultCharacterFactor),
          linePitch(defaultLinePitch),
          clipElement(nullptr)
    {
    }

    TextElement::TextElement(const std::string& text, const std::string& name, int id,
                             const mivop::Vector2<float>& relativeSize, const mivop::Vector2<float>& relativePosition,
                             const mivop::Vector2<float>& auxiliaryA, const mivop::Vector2<float>& auxiliaryB)
        : TextElement(name, id, relativeSize, relativePosition, auxiliaryA, auxiliaryB)
    {
        // Stored directly because setText returns before storing anything while there is no
        // parent; the lines are built from this once updateTransform runs under one.
        this->text = text;
        characterFactor = textCharacterFactor;
        setText(text);
    }

    // The lines are not copied: each element deletes its own, and sharing the pointers would
    // delete them twice. The copy builds its lines when it is placed under a parent.
    TextElement::TextElement(const TextElement& other)
        : GUIElement(other),
          TextOption(other),
          text(other.text),
          maxLines(other.maxLines),
          characterFactor(other.characterFactor),
          linePitch(other.linePitch),
          clipElement(nullptr)
    {
    }

    TextElement& TextElement::operator=(const TextElement& other)
    {
        if (this == &other)
            return *this;
        GUIElement::operator=(other);
        TextOption::operator=(other);
        text = other.text;
        maxLines = other.maxLines;
        characterFactor = other.characterFactor;
        linePitch = other.linePitch;
        // The old lines show the previous text; the next updateTransform under a parent builds new
        // ones.
        clearLines();
        return *this;
    }

    TextElement::~TextElement()
    {
        clearLines();
    }

    void TextElement::updateTransform()
    {
        // The lines are rebuilt first, and the base step then places the element and clears its
        // dirty flag.
        relayout();
        GUIElement::updateTransform();
    }

    std::string TextElement::getTypeName() const
    {
        return "TextElement";
    }

    mivop::Vector2<float> TextElement::computeAutoSize(int n) const
    {
        return mivop::Vector2<float>(1.f / static_cast<float>(n), 1.f);
    }

    mivop::Vector2<float> TextElement::computeAutoPosition(int n) const
    {
        // Text elements sit side by side at full height: with n = 4, child id 1 gets width 0.25 at
        // x 0.25, and ids 0 to 3 fill the parent's width.
        return mivop::Vector2<float>(static_cast<float>(getChildId()) / static_cast<float>(n), 0.f);
    }

    void TextElement::relayout()
    {
        // A copy: setText keeps what it is given.
        const std::string own = text;
        setText(own);
    }

    void TextElement::clearLines()
    {
        for (const auto& line : lines)
            delete line.second;
        lines.clear();
    }

    unsigned TextElement::characterSizeFor(float height) const
    {
        int size = static_cast<int>(linePitch * height * characterFactor);
        // A negative size would wrap to a huge number in the unsigned conversion below.
        if (size < 0)
            size = 0;
        // Sizes are rounded down to an even number: height 110 with pitch 0.2 and factor 0.8 gives
        // 17.6, cut to 17 and then to 16.
        if (size % 2 != 0)
            --size;
        return static_cast<unsigned>(size);
    }

    bool TextElement::setText(const std::string& newText)
    {
        clearLines();
        // Without a parent there is no absolute size to lay out against. In either case the old
        // lines are gone and the stored text is unchanged.
        if (!getParent() || newText.empty())
            return false;
        const mivop::Vector2<float> size = getAbsoluteSize();
        text = newText;

        // A limit of 0 still allows one line.
        const unsigned limit = std::max(maxLines, 1u);
        std::vector<std::string> parts = splitLines(text, limit);
        const unsigned characterSize = characterSizeFor(size.getY());
        const sf::Font* font = DataManager::getInstance()->getFont(getFontName(), "General");

        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            Text* line = new Text(parts[i]);
            line->setCharacterSize(characterSize);
            if (font)
                line->setFont(*font);
            // The key is the line's index from the top, from which draw derives its height; from
            // here on clearLines is responsible for deleting the line.
            lines[static_cast<int>(i)] = line;

            // A line too wide moves its last words to a line of their own, while there is
            // room for one; that line is laid out, and cut again, in its turn.
            if (widthOf(*line) > size.getX() && parts.size() + 1 <= limit)
            {
                const std::string overflow = cutToWidth(parts[i], *line, size.getX());
                // The loop rereads the size of parts, so the inserted line is handled next. With a
                // limit of 2 and room for one word, "aa bb cc" becomes "aa" and "bb cc "; the
                // second stays too wide because no further line is allowed.
                if (!overflow.empty())
                    parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(i) + 1, overflow);
            }
        }
        return true;
    }

    void TextElement::clipLine(Text& line, float width, float height) const
    {
        const float clipTop = clipElement->getAbsolutePosition().getY();
        const float clipHeight = clipElement->getAbsoluteSize().getY();
        const mivop::Vector2<float> own = getAbsolutePosition();
        sf::FloatRect rect;
        // The clip element's lower edge cuts this one: with a clip from 0 to 100 and an element at
        // 80 of height 40, the height left is 40 - (120 - 100) = 20. Coordinates are absolute, and
        // only the vertical extent is reduced.
        if (clipTop <= own.getY() && clipTop + clipHeight < height + own.getY())
            rect = sf::FloatRect(own.getX(), own.getY(), width, height - ((height + own.getY()) - (clipTop + clipHeight)));
        else if (clipTop > own.getY())
            rect = sf::FloatRect(own.getX(), clipTop, width, height - (clipTop - own.getY()));
        else
            return;
        // Setting the rectangle allocates: only when it moved.
        const sf::FloatRect* current = line.getClipRect();
        if (!current || *current != rect)
            line.setClipRect(rect.left, rect.top, rect.width, rect.height);
    }

    void TextElement::draw(sf::RenderTarget& target, sf::RenderStates states) const
    {
        // An empty text draws nothing at all, the background included.
        if (!getParent() || text.empty() || !isVisible())
            return;
        GUIElement::draw(target, states);
        // The base draw received its own copy of the states, so the element's transform has to be
        // applied here again for the lines.
        states.transform *= getTransform();

        const mivop::Vector2<float> size = getAbsoluteSize();
        const float w = size.getX();
        const float h = size.getY();
        const float count = static_cast<float>(lines.size());
        // Centres the block of lines: height 100, pitch 0.2 and two lines give 50 - 20 = 30, so
        // the block spans 30 to 70. Any alignment other than 1 starts at the top.
        const float offsetY = verticalAlign == 1 ? h * 0.5f - h * linePitch * count * 0.5f : 0.f;

        for (const auto& entry : lines)
        {
            Text& line = *entry.second;
            const sf::FloatRect bounds = line.getLocalBounds();
            const float x = horizontalAlign == 1 ? w * 0.5f - bounds.width * 0.5f : 0.f;
            float y = offsetY + h * static_cast<float>(entry.first) * linePitch;
            // Centres the line within its own slot: in that example the first slot runs from 30 to
            // 50, and the line's middle goes to 40.
            if (verticalAlign == 1)
                y += h * 0.5f * linePitch - bounds.height * 0.5f;
            if (line.getFillColor() != color)
                line.setFillColor(color);
            line.sf::Transformable::setPosition(x, y);
            if (clipElement)
                clipLine(line, w, h);
            target.draw(line, states);
        }
    }
}
