/*
 * Draws texts through the wrapper's single HUD text, which the first draw makes on demand. Each
 * draw overwrites that text's string, size, colour and position. The alignment is measured on the
 * text as it then stands and left in two file-level offsets, which the draw adds to the requested
 * point.
 */
#include "game/GameText.h"

#include <algorithm>

#include "Graphics/Text.h"
#include "game/GameWrapper.h"

namespace
{
    const char* const hudFontName = "font_QT";
    const char* const hudFontPath = "../../../Data/Commun/vikingsquad.ttf";
    const int smallTextSize = 20;

    /// Where the last alignment code put the text, from the point it is drawn at.
    float offsetX = 0.f;
    float offsetY = 0.f;

    // The letter passed must be lower case, as its capital is computed from it: 'r' - 'a' + 'A'
    // gives 'R'.
    bool isLetter(char c, char letter)
    {
        return c == letter || c == letter - 'a' + 'A';
    }
}

void gameInitHudText()
{
    if (gameGetHudText())
        return;
    // Loaded once: a font that is missing leaves the default one, and is not asked for again
    // on every text.
    if (!gameGetFont(hudFontName))
        gameLoadFont(hudFontName, hudFontPath, nullptr);
    gameSetHudText(gameCreateHudText());
    gameSetHudTextFont(gameGetFont(hudFontName));
}

void gameDeinitHudText()
{
    // The pointer is cleared as well, because gameInitHudText takes any non-null one for a usable
    // text.
    delete gameGetHudText();
    gameSetHudText(nullptr);
}

void gameSetHudTextAlignment(const char* code)
{
    // Cleared first, so that a null code does not keep the previous text's offsets.
    offsetX = 0.f;
    offsetY = 0.f;
    const mivom::Text* text = gameGetHudText();
    if (!text || !code)
        return;
    const mivom::Graphic::BoundingShape bounds = text->getBoundingRectangle();
    const float width = bounds.get() ? bounds->getWidth() : 0.f;
    const float height = bounds.get() ? bounds->getHeight() : 0.f;

    bool horizontal = false;
    bool vertical = false;
    for (const char* letter = code; *letter; ++letter)
    {
        const char c = *letter;
        if (isLetter(c, 'c'))
        {
            // Overrides the letters read before it: "lc" on a text 100 wide gives -50, not 0.
            offsetX = -width / 2.f;
            offsetY = -height / 2.f;
            return;
        }
        if (isLetter(c, 'l') || isLetter(c, 'r') || isLetter(c, 'x'))
        {
            offsetX = isLetter(c, 'l') ? 0.f : isLetter(c, 'r') ? -width : -width / 2.f;
            horizontal = true;
        }
        else if (isLetter(c, 'u') || isLetter(c, 'd') || isLetter(c, 'y'))
        {
            offsetY = isLetter(c, 'u') ? 0.f : isLetter(c, 'd') ? -height : -height / 2.f;
            vertical = true;
        }
        else if (horizontal && vertical)
            return;
    }
}

void gameDrawText(const char* text, float x, float y, int size, const char* alignment)
{
    gameInitHudText();
    mivom::Text* hud = gameGetHudText();
    // String and size come before the alignment, which measures them. "rd" on a 100 x 20 text at
    // (800, 600) gives offsets -100 and -20, so it goes to (700, 580).
    gameSetHudTextString(text);
    // A negative size would wrap to a huge unsigned value, so it becomes 0.
    gameSetHudTextSize(static_cast<unsigned>(std::max(size, 0)));
    gameSetHudTextAlignment(alignment);
    hud->setFillColor(sf::Color::White);
    gameSetHudTextPosition(x + offsetX, y + offsetY);
    gameDraw(hud);
}

void gameDrawSmallText(const char* text, float x, float y, const char* alignment)
{
    gameDrawText(text, x, y, smallTextSize, alignment);
}
