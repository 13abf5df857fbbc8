/*
 * Keeps button states, the pointer position and the wheel turns from window events, and converts
 * the pointer from window pixels to world units. The constructor subscribes, onWindowEvent
 * records, and update, run before the frame's events, ages the buttons and levels the two
 * positions. Wheel turns are outside that frame cycle: they add up until takeWheelDelta collects
 * them or a reset drops them. The conversions ask SFMLManager for the letterbox, resolution and
 * view at the time of the call.
 */
#include "Core/Mouse.h"

#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "Core/WindowEventType.h"

namespace mivom
{
    // Buttons in the order of sf::Mouse::Button, then the wheel and its two directions as
    // key bindings name them.
    const std::string Mouse::keyNames[Mouse::KeyNameCount] = {
        "Mouse Left", "Mouse Right", "Mouse Middle", "Mouse 1", "Mouse 2", "Wheel", "WheelUp", "WheelDown",
    };

    Mouse::Mouse()
    {
        EventManager* events = EventManager::getInstance();
        events->addObserver(WindowEventType::MouseButtonPressed, this);
        events->addObserver(WindowEventType::MouseButtonReleased, this);
        events->addObserver(WindowEventType::MouseMoved, this);
        events->addObserver(WindowEventType::MouseWheelMoved, this);
    }

    void Mouse::onWindowEvent(const sf::Event& event)
    {
        switch (event.type)
        {
        case sf::Event::MouseButtonPressed:
            press(event.mouseButton.button);
            break;
        case sf::Event::MouseButtonReleased:
            release(event.mouseButton.button, false);
            break;
        case sf::Event::MouseWheelMoved:
            // Summed, so that several turns in one frame, or between two readers, all count.
            wheelDelta += event.mouseWheel.delta;
            break;
        case sf::Event::MouseMoved:
            previousPosition = position;
            position = mivop::Vector2<float>(static_cast<float>(event.mouseMove.x),
                                             static_cast<float>(event.mouseMove.y));
            break;
        default:
            break;
        }
    }

    void Mouse::update()
    {
        ageKeepingUpOneFrame();
        // No event arrives while the pointer rests, so without this line its last movement would
        // be reported again in later frames.
        previousPosition = position;
    }

    int Mouse::takeWheelDelta()
    {
        // The first caller gets the whole sum; a second reader gets 0 until the wheel turns again.
        const int delta = wheelDelta;
        wheelDelta = 0;
        return delta;
    }

    mivop::Vector2<float> Mouse::getWorldPosition(bool relativeToView) const
    {
        SFMLManager* manager = SFMLManager::getInstance();
        const Letterbox letterbox = manager->getLetterbox();
        const sf::VideoMode resolution = manager->getResolution();
        const sf::RenderTexture* image = manager->getRenderTexture();
        const sf::View& view = image ? image->getView() : manager->getCamera();
        const sf::Vector2f centre = view.getCenter();
        const sf::Vector2f size = view.getSize();

        // Before a window exists there is no letterbox: pixels are taken as they are.
        const float scaleX = letterbox.scaleX > 0.f ? letterbox.scaleX : 1.f;
        const float scaleY = letterbox.scaleY > 0.f ? letterbox.scaleY : 1.f;

        // The offset is in window pixels, so it has to come off before the division into view
        // units.
        float x = position.getX() - letterbox.offsetX;
        float y = position.getY() - letterbox.offsetY;
        // The divisor is the number of window pixels per view unit. With scaleX 1.5, a resolution
        // 1280 wide and a view 640 wide it is 3, so 960 pixels give 320 units.
        x = x / (scaleX * (static_cast<float>(resolution.width) / size.x));
        y = y / ((static_cast<float>(resolution.height) / size.y) * scaleY);
        if (!relativeToView)
        {
            // Centre minus half the size is the view's left edge: a centre of 1000 and a width of
            // 640 add 680, turning 320 into 1000.
            x += centre.x - size.x * 0.5f;
            y += centre.y - size.y * 0.5f;
        }
        return mivop::Vector2<float>(x, y);
    }

    mivop::Vector2<float> Mouse::mapMovement(int dx, int dy) const
    {
        const sf::RenderTexture* image = SFMLManager::getInstance()->getRenderTexture();
        // Without an off-screen image there is no view to map through, and the offset stays in
        // pixels.
        if (!image)
            return mivop::Vector2<float>(static_cast<float>(dx), static_cast<float>(dy));
        const sf::Vector2f mapped = image->mapPixelToCoords(sf::Vector2i(dx, dy));
        return mivop::Vector2<float>(mapped.x, mapped.y);
    }

    float Mouse::getMoveLeft() const
    {
        const float x = getMoveX();
        // The sign is kept, so a move to the left is a negative number, not a distance.
        return x < 0.f ? x : 0.f;
    }

    float Mouse::getMoveX() const
    {
        const int dx = static_cast<int>(position.getX() - previousPosition.getX());
        return mapMovement(dx, 0).getX();
    }

    float Mouse::getMoveUpward() const
    {
        // Window y grows downwards, so the operands are swapped: going from 300 to 280 gives 20,
        // upwards positive.
        const int dy = static_cast<int>(previousPosition.getY() - position.getY());
        return mapMovement(0, dy).getY();
    }

    float Mouse::getMoveUp() const
    {
        const float y = getMoveUpward();
        return y > 0.f ? y : 0.f;
    }

    float Mouse::getMoveDown() const
    {
        const float y = getMoveUpward();
        // Downward movement comes back negative, the opposite sign to getMoveUp.
        return y < 0.f ? y : 0.f;
    }

    void Mouse::releaseAll()
    {
        releaseAllStates();
        wheelDelta = 0;
    }

    void Mouse::clear()
    {
        clearStates();
        // The pointer positions are left as they are.
        wheelDelta = 0;
    }

    std::string Mouse::getKeyName(unsigned code)
    {
        return code < KeyNameCount ? keyNames[code] : "No Key";
    }
}
