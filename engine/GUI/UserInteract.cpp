#include "GUI/UserInteract.h"

#include "Core/EngineEventType.h"
#include "Core/EventManager.h"
#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "Core/WindowEventType.h"
#include "Geometry/Point.h"

namespace mivom
{
    namespace
    {
        /// The window events an interactive element listens to, in registration order.
        const int listenedEvents[] = {
            WindowEventType::MouseButtonPressed, WindowEventType::MouseButtonReleased, WindowEventType::MouseMoved,
            WindowEventType::MouseWheelMoved,    WindowEventType::KeyPressed,          WindowEventType::KeyReleased,
            WindowEventType::TextEntered,
        };
    }

    UserInteract::UserInteract() : focused(false), enabled(true), listening(false), hitShape(nullptr) {}

    UserInteract::~UserInteract()
    {
        // The event manager may be gone already; the observer's own destructor leaves
        // every observable this object is still registered on.
        listening = false;
        loseFocus();
        clearHitShape();
    }

    void UserInteract::onEvent(Event* event)
    {
        EventDispatcher::dispatch(event);
    }

    void UserInteract::onWindowEvent(const sf::Event& event)
    {
        switch (event.type)
        {
        case sf::Event::TextEntered:
            onTextEntered(event);
            break;
        case sf::Event::KeyPressed:
            onKeyPressed(event);
            break;
        case sf::Event::KeyReleased:
            onKeyReleased(event);
            break;
        case sf::Event::MouseWheelMoved:
            onMouseWheelMoved(event);
            break;
        case sf::Event::MouseButtonPressed:
            onMouseButtonPressed(event);
            break;
        case sf::Event::MouseButtonReleased:
            onMouseButtonReleased(event);
            break;
        case sf::Event::MouseMoved:
            onMouseMoved(event);
            break;
        default:
            break;
        }
    }

    void UserInteract::reset()
    {
        focused = false;
        clearHitShape();
    }

    void UserInteract::enable()
    {
        reset();
        enabled = true;
    }

    void UserInteract::disable()
    {
        reset();
        enabled = false;
    }

    void UserInteract::startListening()
    {
        if (!enabled || listening)
            return;
        EventManager* events = EventManager::getInstance();
        for (int type : listenedEvents)
            events->addObserver(type, this);
        listening = true;
    }

    void UserInteract::stopListening()
    {
        if (!listening)
            return;
        EventManager* events = EventManager::getInstance();
        for (int type : listenedEvents)
            events->removeObserver(type, this);
        listening = false;
    }

    void UserInteract::onMouseButtonPressed(const sf::Event&)
    {
        if (!enabled || !hitShape)
            return;
        if (isPointerOnHitShape())
            gainFocus();
        else
            loseFocus();
    }

    void UserInteract::setHitShape(const mivop::GeomShape<float>& shape)
    {
        clearHitShape();
        hitShape = shape.clone();
    }

    void UserInteract::clearHitShape()
    {
        delete hitShape;
        hitShape = nullptr;
    }

    bool UserInteract::isPointerOnHitShape() const
    {
        if (!hitShape)
            return false;
        const Mouse* mouse = InputManager::getInstance()->getMouse(0);
        if (!mouse)
            return false;
        const mivop::Vector2<float> pointer = mouse->getPosition();
        return hitShape->contains(mivop::Point<float>(pointer.getX(), pointer.getY()));
    }

    void UserInteract::gainFocus()
    {
        if (focused)
            return;
        focused = true;
        Event event(this, FocusGained, this);
        announce(event, this, &UserInteract::onFocusEvent);
    }

    void UserInteract::loseFocus()
    {
        if (!focused)
            return;
        Event event(this, FocusLost, this);
        announce(event, this, &UserInteract::onFocusEvent);
        focused = false;
    }
}
