#include "game/GameRadio.h"

#include <SFML/System/String.hpp>

#include "Graphics/Sprite.h"
#include "game/GameText.h"
#include "game/GameWrapper.h"

namespace
{
    /// A text as its characters.
    typedef std::basic_string<sf::Uint32> Characters;

    const char* const portraitAnimationPath = "../../../Data/Commun/Codec/Codec.anm";
    const std::size_t lineLength = 22;
    const float secondsPerCharacter = 0.05f;
    const std::size_t linesShown = 3;
    const float textOffsetX = 190.f;
    const float textOffsetY = 35.f;
    const int textSize = 40;

    /// The message: its wrapped characters, how many of them show, the typing clock.
    struct GameRadioMessage
    {
        bool shown = false;
        Characters text;
        std::size_t charactersShown = 0;
        float typingTimer = 0.f;
        std::string visible;
        float x = 0.f;
        float y = 0.f;
    };

    GameRadioMessage message;
    mivom::Sprite* portrait = nullptr;

    Characters decode(const std::string& text)
    {
        return sf::String::fromUtf8(text.begin(), text.end()).toUtf32();
    }

    std::string encode(const Characters& text)
    {
        const std::basic_string<sf::Uint8> bytes = sf::String(text).toUtf8();
        return std::string(bytes.begin(), bytes.end());
    }

    /// Turns spaces into line breaks (or adds breaks) so that no line passes the length.
    void wrap(Characters& text)
    {
        std::size_t lineStart = 0;
        std::size_t i = 0;
        while (i < text.size())
        {
            if (i - lineStart < lineLength)
            {
                ++i;
                continue;
            }
            // Character i would be the line's 23rd: break at the last space before it, or,
            // when the line holds none, before character i itself.
            std::size_t space = i;
            while (space > lineStart && text[space] != ' ')
                --space;
            if (space > lineStart)
            {
                text[space] = '\n';
                lineStart = space + 1;
            }
            else
            {
                text.insert(i, 1, '\n');
                lineStart = i + 1;
            }
            i = lineStart;
        }
    }

    /// The first characters of the message, its last three lines only.
    std::string visibleText(const Characters& text, std::size_t count)
    {
        Characters shown = text.substr(0, count);
        std::size_t breaks = 0;
        std::size_t start = shown.size();
        // Walk back to the break before the last three lines.
        while (start > 0)
        {
            if (shown[start - 1] == '\n' && ++breaks == linesShown)
                break;
            --start;
        }
        return encode(shown.substr(start));
    }
}

void gameInitRadioPortrait()
{
    gameLoadAnimation(portraitAnimationPath, "");
    gameDeleteObject(portrait);
    portrait = gameCreateAnimatedSprite("Codec");
    portrait->playAnimation();
    gameSetScale(portrait, 0.7f, 0.7f);
}

void gameDeinitRadio()
{
    gameClearRadioMessage();
    gameDeleteObject(portrait);
    portrait = nullptr;
}

void gameShowRadioMessage(const char* text, int x, int y)
{
    message = GameRadioMessage();
    message.shown = true;
    message.text = decode(text ? text : "");
    wrap(message.text);
    message.x = static_cast<float>(x);
    message.y = static_cast<float>(y);
    if (portrait)
        gameSetPosition(portrait, message.x, message.y);
}

void gameDrawRadioMessage()
{
    if (!message.shown)
        return;
    message.typingTimer += gameGetFrameTime();
    if (message.typingTimer > secondsPerCharacter)
    {
        message.typingTimer = 0.f;
        if (message.charactersShown < message.text.size())
            message.visible = visibleText(message.text, ++message.charactersShown);
    }
    gameDraw(portrait);
    gameDrawText(message.visible.c_str(), message.x + textOffsetX, message.y + textOffsetY, textSize, "ul");
}

void gameClearRadioMessage()
{
    message = GameRadioMessage();
}

std::string gameWrapRadioText(const std::string& text)
{
    Characters characters = decode(text);
    wrap(characters);
    return encode(characters);
}
