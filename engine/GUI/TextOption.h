#ifndef MIVOM_TEXTOPTION_H
#define MIVOM_TEXTOPTION_H

#include <string>

#include <SFML/Graphics/Color.hpp>

#include "Geometry/Vector2.h"
#include "Graphics/Color.h"

namespace mivom
{
    /// Three values kept with a text's settings for the code that uses them; the text
    /// element does not read them.
    struct TextExtraStyle
    {
        int kind = 1;
        sf::Color color = sf::Color(0, 0, 0, 255);
        int amount = 0;
    };

    /// The settings a text element draws with: the font's name in the data manager, the
    /// colour of the lines and their alignment (1 centres; horizontally each line, vertically
    /// the block of lines and each line in its band).
    class TextOption
    {
    public:
        /// Font "Arial", opaque black, not centred, character size 20.
        TextOption();
        TextOption(const std::string& fontName, int extraValue, const TextExtraStyle& extraStyle);

        void setExtraValue(int value) { extraValue = value; }
        int getExtraValue() const { return extraValue; }

        void setAlignment(int horizontal, int vertical);
        mivop::Vector2<int> getAlignment() const { return mivop::Vector2<int>(horizontalAlign, verticalAlign); }

        /// Kept for the caller; the text element computes its own size from its height.
        void setCharacterSize(int size) { characterSize = size; }
        int getCharacterSize() const { return characterSize; }

        void setFontName(const std::string& name) { fontName = name; }
        const std::string& getFontName() const { return fontName; }

        void setColor(const Color& newColor) { color = newColor; }
        const Color& getColor() const { return color; }

        void setExtraStyle(const TextExtraStyle& style) { extraStyle = style; }
        const TextExtraStyle& getExtraStyle() const { return extraStyle; }

    protected:
        int extraValue;
        int horizontalAlign;
        int verticalAlign;
        int characterSize;
        std::string fontName;
        Color color;
        TextExtraStyle extraStyle;
    };
}

#endif
