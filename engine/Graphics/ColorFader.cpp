/*
 * Computes colours between two ends and manages fades held through an owner's pointer, where
 * advanceFade moves the time on, stores the colour and deletes the fade at its end.
 */
#include "Graphics/ColorFader.h"

namespace mivom
{
    namespace
    {
        sf::Uint8 mixChannel(sf::Uint8 from, sf::Uint8 to, float t)
        {
            // Working in float lets a channel fall as well as rise: 200 to 100 at t = 0.5 gives
            // 150. Callers keep t within 0 to 1 so the result fits 8 bits.
            const float value = (static_cast<float>(to) - static_cast<float>(from)) * t + static_cast<float>(from);
            return static_cast<sf::Uint8>(static_cast<int>(value));
        }
    }

    ColorFader::ColorFader(const Color& from, const Color& to, float duration)
        : from(from), to(to), duration(duration), elapsed(0.f)
    {
    }

    Color ColorFader::getCurrentColor() const
    {
        return fadeColor(*this);
    }

    Color fadeColor(const ColorFader& fader)
    {
        float t = 0.f;
        // The division is reached only when elapsed lies strictly between 0 and duration, so a
        // zero duration never divides.
        if (fader.elapsed <= 0.f)
            t = 0.f;
        else if (fader.elapsed >= fader.duration)
            t = 1.f;
        else
            t = fader.elapsed / fader.duration;
        return interpolateColor(fader.from, fader.to, t);
    }

    Color interpolateColor(const sf::Color& from, const sf::Color& to, float t)
    {
        return Color(mixChannel(from.r, to.r, t), mixChannel(from.g, to.g, t), mixChannel(from.b, to.b, t),
                     mixChannel(from.a, to.a, t));
    }

    void dropFade(ColorFader*& fader)
    {
        delete fader;
        fader = nullptr;
    }

    void restartFade(ColorFader*& fader, const Color& from, const Color& to, float duration)
    {
        // from and to must not refer to colours inside the old fade, which is gone before they are
        // copied.
        delete fader;
        fader = new ColorFader(from, to, duration);
    }

    void advanceFade(ColorFader*& fader, Color& colour, float seconds)
    {
        if (!fader)
            return;
        fader->advance(seconds);
        if (fader->isFinished())
        {
            // The target colour is read before dropFade deletes its holder.
            colour = fader->to;
            dropFade(fader);
        }
        else
            colour = fader->getCurrentColor();
    }
}
