/*
 * Sets up an effect's stored values, with the extra value starting at 0, and optionally its render
 * texture.
 */
#include "Graphics/ScreenPostFX.h"

namespace mivom
{
    ScreenPostFX::ScreenPostFX(int value) : userValue(value), extraValue(0) {}

    ScreenPostFX::ScreenPostFX(int width, int height, int value) : userValue(value), extraValue(0)
    {
        renderTexture.create(static_cast<unsigned>(width), static_cast<unsigned>(height), sf::ContextSettings());
    }

    ScreenPostFX::~ScreenPostFX() = default;
}
