#ifndef MIVOM_COLORFADER_H
#define MIVOM_COLORFADER_H

#include "Graphics/Color.h"

namespace mivom
{
    /// Fades one colour into another over a duration in seconds.
    struct ColorFader
    {
        ColorFader(const Color& from, const Color& to, float duration);

        /// Moves the fade on by the given seconds.
        void advance(float seconds) { elapsed += seconds; }

        /// True once the whole duration has passed.
        bool isFinished() const { return duration <= elapsed; }

        /// The colour at the time reached so far.
        Color getCurrentColor() const;

        Color from;
        Color to;
        float duration;
        float elapsed;
    };

    /// The fader's colour: from before any time has passed, to once the duration is over,
    /// else the colour in between in proportion of the time passed.
    Color fadeColor(const ColorFader& fader);

    /// Each channel (to - from) * t + from, truncated toward zero.
    Color interpolateColor(const sf::Color& from, const sf::Color& to, float t);

    // The life of a fade that an owner keeps by pointer (a light's colour, the ambient
    // colour, the clear colour); a null pointer means no fade runs.

    /// Deletes the fade, when there is one, and leaves the pointer null.
    void dropFade(ColorFader*& fader);

    /// A new fade from `from` to `to` over duration seconds, in place of one that runs.
    void restartFade(ColorFader*& fader, const Color& from, const Color& to, float duration);

    /// Moves a running fade on by the seconds and gives its colour to colour; a fade that is
    /// then over gives colour its target and is dropped. Nothing without a fade.
    void advanceFade(ColorFader*& fader, Color& colour, float seconds);
}

#endif
