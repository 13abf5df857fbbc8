#ifndef MIVOM_TEXT_H
#define MIVOM_TEXT_H

#include <istream>
#include <ostream>
#include <string>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>

#include "Graphics/Color.h"
#include "Graphics/Graphic.h"

namespace mivom
{
    /// The engine's drawable line of text ("Text" blocks): an SFML text that is also a
    /// graphic. Strings are UTF-8. A text without a font of its own uses the engine's default
    /// font (DejaVu Sans), character size 20, white. A clip rectangle limits what is drawn
    /// to that rectangle of the target, whatever the target drew before.
    class Text : public sf::Text, public Graphic
    {
    public:
        /// Empty string, default font, size 20, white.
        Text();
        explicit Text(const std::string& string);
        Text(const std::string& string, const Color& colour);
        Text(const std::string& string, const sf::Font& font, float size, const Color& colour);
        explicit Text(int value);
        Text(int value, const Color& colour);
        Text(int value, const sf::Font& font, float size);
        Text(int value, const sf::Font& font, float size, const Color& colour);
        Text(float value, const Color& colour);
        Text(float value, const sf::Font& font, float size, const Color& colour);

        /// Copies the library text (string, font, size, style, colour, transform) only: the
        /// graphic part is a new default one and there is no clip rectangle.
        Text(const Text& other);

        ~Text() override;

        /// The font of texts that have none: DejaVu Sans, loaded once and shared.
        static const sf::Font& getDefaultFont();

        Text* clone() const override;

        /// Appends to the string (numbers formatted as by the constructors); returns this text.
        Text& append(const std::string& text);
        Text& append(int value);
        Text& append(float value);

        /// The string as UTF-8.
        std::string getUtf8String() const;
        void setUtf8String(const std::string& text);

        /// Replaces the clip rectangle (left, top, width, height, in the target's coordinates).
        void setClipRect(float left, float top, float width, float height);
        void clearClipRect();

        /// The clip rectangle, or null when the text is not clipped.
        const sf::FloatRect* getClipRect() const { return clipRect; }

        // Placement: the graphic's, on this drawable's own transform; no event for the
        // scale or a move.

        sf::Transformable& getTransformable() override { return *this; }
        const sf::Transformable& getTransformable() const override { return *this; }
        using Graphic::getPosition;
        using Graphic::move;
        using Graphic::setPosition;
        using Graphic::setScale;
        using sf::Transformable::getPosition;
        using sf::Transformable::setPosition;

        /// The size of the global bounds, as a rectangle centred on (0, 0).
        BoundingShape getBoundingRectangle() const override;

        void onFrameUpdate() override {}
        void onInit() override {}

        /// Writes the whole "Text" block.
        void writeBody(std::ostream& stream) override;

        /// Reads a "Text" block body, the stream standing after its "{".
        void readBody(std::istream& stream) override;

        /// Runs the frame update when the text is in no layer, then draws the text with the
        /// graphic's blend mode, clipped to the clip rectangle when there is one. The visible
        /// flag is not consulted.
        void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

        /// Takes the other's library text; keeps this text's graphic part and clip rectangle.
        Text& operator=(const Text& other);

    private:
        /// Font, size and colour of a new text.
        void setUp(const sf::Font& font, float size, const sf::Color& colour);

        sf::FloatRect* clipRect;
    };

    /// Reads the body of a "Text" block up to its "}".
    void readTextBody(std::istream& stream, Text& text);

    /// Writes a whole "Text" block.
    void writeTextBody(std::ostream& stream, const Text& text);
}

#endif
