/*
 * Wraps the graphics library's text as a Graphic that takes UTF-8 strings and numbers, can be cut
 * to a rectangle and is read from and written to script text. Constructors and append turn their
 * values into UTF-8, which setUtf8String decodes for the library. Drawing steps a text that is in
 * no layer, then draws a plain library copy, inside an OpenGL scissor box if a clip rectangle is
 * set. Each text owns its clip rectangle, and copies start without one. The script reader and
 * writer depend on the same order: id, string and size come before the other properties.
 */
#include "Graphics/Text.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/OpenGL.hpp>

#include "Geometry/Rectangle.h"

namespace mivom
{
    namespace
    {
        /// Debian's fonts-dejavu-core: the graphics library has no font of its own.
        const char* const defaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        const float defaultSize = 20.f;
        const Color white(255, 255, 255, 255);

        // Uses the stream's default format, so floats get at most six significant digits: 0.5f
        // gives "0.5", 1234567.f gives "1.23457e+06".
        template <class T>
        std::string format(T value)
        {
            std::ostringstream text;
            text << value;
            return text.str();
        }

        // Decodes explicitly, because building an sf::String straight from a std::string would
        // read the bytes in the current locale's encoding.
        sf::String fromUtf8(const std::string& text)
        {
            return sf::String::fromUtf8(text.begin(), text.end());
        }

        /// The window rows and columns (bottom-left origin, as OpenGL counts them) that a
        /// rectangle of the target's coordinates covers under its current view.
        sf::IntRect toScissorBox(const sf::RenderTarget& target, const sf::FloatRect& rect)
        {
            // All four corners are needed: under a rotated view the rectangle lands tilted, and
            // two opposite corners would not give its full extent. The result is the upright box
            // around it.
            const sf::Vector2f corners[] = {
                sf::Vector2f(rect.left, rect.top),
                sf::Vector2f(rect.left + rect.width, rect.top),
                sf::Vector2f(rect.left, rect.top + rect.height),
                sf::Vector2f(rect.left + rect.width, rect.top + rect.height),
            };
            sf::Vector2i low = target.mapCoordsToPixel(corners[0]);
            sf::Vector2i high = low;
            for (const sf::Vector2f& corner : corners)
            {
                const sf::Vector2i pixel = target.mapCoordsToPixel(corner);
                low.x = std::min(low.x, pixel.x);
                low.y = std::min(low.y, pixel.y);
                high.x = std::max(high.x, pixel.x);
                high.y = std::max(high.y, pixel.y);
            }
            const int height = static_cast<int>(target.getSize().y);
            // The library counts rows from the top, OpenGL from the bottom, so the box's lower
            // edge is the height minus the largest y. In a target 600 high, rows 100 to 150 give a
            // bottom of 450 and a height of 50.
            return sf::IntRect(low.x, height - high.y, high.x - low.x, high.y - low.y);
        }
    }

    const sf::Font& Text::getDefaultFont()
    {
        // Kept for the whole run: texts anywhere may still point at it at exit.
        static const sf::Font* font = [] {
            // Runs at the first call only; later calls return the same font, shared by the texts
            // that use the default.
            sf::Font* loaded = new sf::Font();
            loaded->loadFromFile(defaultFontPath);
            return loaded;
        }();
        return *font;
    }

    // The library keeps a pointer to the font, so the font must outlive the text. The size loses
    // its fraction: 20.7 becomes 20.
    void Text::setUp(const sf::Font& font, float size, const sf::Color& colour)
    {
        setFont(font);
        setCharacterSize(static_cast<unsigned>(size));
        setFillColor(colour);
    }

    Text::Text() : clipRect(nullptr)
    {
        setUp(getDefaultFont(), defaultSize, white);
    }

    Text::Text(const std::string& string) : Text()
    {
        setUtf8String(string);
    }

    Text::Text(const std::string& string, const Color& colour) : Text(string)
    {
        setFillColor(colour);
    }

    // Doesn't go through Text(), so the default font is not loaded for a text that brings its own.
    Text::Text(const std::string& string, const sf::Font& font, float size, const Color& colour) : clipRect(nullptr)
    {
        setUp(font, size, colour);
        setUtf8String(string);
    }

    Text::Text(int value) : Text(format(value)) {}

    Text::Text(int value, const Color& colour) : Text(format(value), colour) {}

    Text::Text(int value, const sf::Font& font, float size) : Text(format(value), font, size, white) {}

    Text::Text(int value, const sf::Font& font, float size, const Color& colour)
        : Text(format(value), font, size, colour)
    {
    }

    Text::Text(float value, const Color& colour) : Text(format(value), colour) {}

    Text::Text(float value, const sf::Font& font, float size, const Color& colour)
        : Text(format(value), font, size, colour)
    {
    }

    // Graphic's part starts afresh instead of being copied. The clip rectangle is left out because
    // each text deletes its own: a shared pointer would be deleted twice.
    Text::Text(const Text& other) : sf::Text(other), Graphic(), clipRect(nullptr) {}

    // Takes over only the library's part, such as string, font and colour; this text keeps its own
    // clip rectangle and Graphic part.
    Text& Text::operator=(const Text& other)
    {
        sf::Text::operator=(other);
        return *this;
    }

    Text::~Text()
    {
        delete clipRect;
    }

    // The caller owns the new text. It comes from the copy constructor, so it has no clip
    // rectangle.
    Text* Text::clone() const
    {
        return new Text(*this);
    }

    // The length is in bytes, not characters: "é" comes back as two.
    std::string Text::getUtf8String() const
    {
        const std::basic_string<sf::Uint8> bytes = getString().toUtf8();
        return std::string(bytes.begin(), bytes.end());
    }

    void Text::setUtf8String(const std::string& text)
    {
        setString(fromUtf8(text));
    }

    // Joins the two as UTF-8 and sets the whole string anew. Returning the text lets calls be
    // chained, also with the number overloads.
    Text& Text::append(const std::string& text)
    {
        setUtf8String(getUtf8String() + text);
        return *this;
    }

    Text& Text::append(int value)
    {
        return append(format(value));
    }

    Text& Text::append(float value)
    {
        return append(format(value));
    }

    // The rectangle is in the target's coordinates under its view, not the text's own: moving the
    // text doesn't move it.
    void Text::setClipRect(float left, float top, float width, float height)
    {
        delete clipRect;
        clipRect = new sf::FloatRect(left, top, width, height);
    }

    void Text::clearClipRect()
    {
        delete clipRect;
        // Null is what draw takes as "no clipping", and it keeps the destructor from deleting the
        // rectangle a second time.
        clipRect = nullptr;
    }

    Graphic::BoundingShape Text::getBoundingRectangle() const
    {
        // The global bounds include the text's scale and rotation. Only their width and height go
        // into the shape, not their position.
        const sf::FloatRect bounds = getGlobalBounds();
        return BoundingShape(new mivop::Rectangle<float>(bounds.width, bounds.height));
    }

    void Text::draw(sf::RenderTarget& target, sf::RenderStates states) const
    {
        // The frame step changes the text, but drawing is const, hence the cast. A text in a layer
        // is not stepped here.
        if (!layer)
            const_cast<Text*>(this)->frameUpdate();
        // The states came by value, so the caller's keep their own blend mode.
        states.blendMode = getRenderBlendMode();

        // The library draws a text only as its own class: draw a plain copy, its glyph
        // geometry built once here so that the copy takes it over.
        getLocalBounds();
        const sf::Text plain(*this);

        if (!clipRect)
        {
            target.draw(plain, states);
            return;
        }
        const sf::IntRect box = toScissorBox(target, *clipRect);
        // The scissor calls below act on whichever OpenGL context is active, so it must be this
        // target's. If it can't be made active, nothing is drawn.
        if (!target.setActive(true))
            return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.left, box.top, box.width, box.height);
        target.draw(plain, states);
        // Scissoring is a setting of the context, not of one draw call: left on, it would cut
        // whatever is drawn next.
        glDisable(GL_SCISSOR_TEST);
    }

    void Text::writeBody(std::ostream& stream)
    {
        writeTextBody(stream, *this);
    }

    void Text::readBody(std::istream& stream)
    {
        readTextBody(stream, *this);
    }

    void readTextBody(std::istream& stream, Text& text)
    {
        std::string token;
        while (stream >> token && token != "}")
        {
            std::string value;
            if (token == "id")
            {
                // The writer puts the id first: read it here, so that "string" and "size"
                // after it still reach this reader.
                stream >> value;
                // The qualified call goes straight to Identifiable's version, past any override in
                // the classes below it.
                text.Identifiable::setValue("id", value);
            }
            else if (token == "string")
            {
                stream >> value;
                text.setUtf8String(value);
            }
            else if (token == "size")
            {
                stream >> value;
                text.setCharacterSize(static_cast<unsigned>(std::atoi(value.c_str())));
            }
            else
            {
                // The token has already been read, so it is handed over with the stream. The loop
                // ends here: a "string" or "size" after this point is not read by this function.
                text.readProperties(stream, &text, token);
                break;
            }
        }
    }

    // Writes the whole block, heading and braces included, unlike writeSpriteBody, which leaves
    // those to its caller. The general properties must stay last, since readTextBody stops at the
    // first key that isn't its own.
    void writeTextBody(std::ostream& stream, const Text& text)
    {
        stream << "\t\t\tText\n\t\t\t{\n";
        Identifiable::writeId(stream, text);
        stream << "\t\t\t\tstring " << text.getUtf8String() << '\n';
        stream << "\t\t\t\tsize " << text.getCharacterSize() << '\n';
        text.writeProperties(stream, &text);
        stream << "\t\t\t}\n";
    }
}
