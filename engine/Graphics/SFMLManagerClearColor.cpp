// The window manager's fade of the colour that tints the final frame. It lives beside the
// colour fader it runs; the manager itself keeps the fade by pointer only.
#include "Core/SFMLManager.h"

#include <algorithm>

#include "Graphics/ColorFader.h"

namespace mivom
{
    namespace
    {
        /// The longest time a fade moves on in one frame, in seconds: a long frame does not
        /// jump the fade ahead.
        const float longestFadeStep = 0.016f;
    }

    void SFMLManager::startClearColorTransition(const sf::Color& target, float duration)
    {
        restartFade(colorTransition, Color(clearColor), Color(target), duration);
    }

    void SFMLManager::advanceClearColorTransition()
    {
        if (!colorTransition)
            return;
        // Unlike a light's fade, this one ends in the frame after it reached its target.
        if (colorTransition->isFinished())
        {
            dropFade(colorTransition);
            return;
        }
        colorTransition->advance(std::min(frameTime, longestFadeStep));
        clearColor = colorTransition->getCurrentColor();
    }

    void SFMLManager::dropClearColorTransition()
    {
        dropFade(colorTransition);
    }
}
