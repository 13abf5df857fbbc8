#include "Graphics/Light.h"

#include "Core/SFMLManager.h"
#include "Graphics/ColorFader.h"

namespace mivom
{
    Light::Light() : color(255, 255, 255, 255) {}

    Light::Light(int id, bool dynamic) : color(255, 255, 255, 255), id(id), dynamic(dynamic) {}

    Light::Light(const mivop::Vector2<float>& position, float radius, const Color& color)
        : position(position), color(color), radius(radius)
    {
    }

    Light::Light(int id, bool dynamic, const mivop::Vector2<float>& position, float radius, const Color& color)
        : position(position), color(color), radius(radius), id(id), dynamic(dynamic)
    {
    }

    Light::~Light()
    {
        dropFade(colorFader);
    }

    void Light::draw(sf::RenderTarget*)
    {
        if (colorFader)
            advanceColorFade(SFMLManager::getInstance()->getFrameTime());
    }

    void Light::update(const ObstacleMap&) {}

    void Light::setPosition(const mivop::Vector2<float>& newPosition)
    {
        position = newPosition;
    }

    void Light::setRadius(float newRadius)
    {
        // Written so that NaN fails the test as well.
        if (newRadius >= 0.f)
            radius = newRadius;
    }

    void Light::fadeTo(const Color& target, float duration)
    {
        restartFade(colorFader, color, target, duration);
    }

    void Light::advanceColorFade(float seconds)
    {
        advanceFade(colorFader, color, seconds);
    }
}
