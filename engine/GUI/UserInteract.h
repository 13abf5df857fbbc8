#ifndef MIVOM_USERINTERACT_H
#define MIVOM_USERINTERACT_H

#include <SFML/Window/Event.hpp>

#include "Core/Event.h"
#include "Core/EventObservable.h"
#include "GUI/EventDispatcher.h"
#include "Geometry/GeomShape.h"

namespace mivom
{
    /// What makes a GUI element react to the mouse and keyboard: it can listen to the
    /// window's input events on the event manager, keeps a hit shape in window pixels,
    /// takes and loses the focus, and announces what happens.
    ///
    /// Each announcement is an engine event sent by this object (as the observable), first
    /// to the observers registered on it, then to the matching hook, then to the callbacks
    /// of its dispatcher. FocusGained and FocusLost carry this object as their data.
    ///
    /// An element taking the focus does not take it from another one: several elements may
    /// hold it at once, each losing it only through its own loseFocus or reset.
    class UserInteract : public EventDispatcher, public EventObservable
    {
    public:
        /// Enabled, not listening, no focus, no hit shape.
        UserInteract();

        /// Leaves the event manager, loses the focus and deletes the hit shape. The focus is
        /// best lost before (the GUI's containers do so before they delete an element): a
        /// hook of a derived class is not reached from here.
        ~UserInteract() override;

        UserInteract(const UserInteract&) = delete;
        UserInteract& operator=(const UserInteract&) = delete;

        /// Dispatches the event.
        void onEvent(Event* event) override;

        /// Hands the input events to the handlers below by kind; others are ignored.
        void onWindowEvent(const sf::Event& event) override;

        /// Drops the focus (without FocusLost) and the hit shape.
        virtual void reset();

        /// reset, then react to input (enable) or not (disable).
        virtual void enable();
        virtual void disable();

        /// Registers on the event manager for TextEntered, KeyPressed, KeyReleased,
        /// MouseWheelMoved, MouseButtonPressed, MouseButtonReleased and MouseMoved; nothing
        /// when disabled or listening already. stopListening undoes it.
        virtual void startListening();
        virtual void stopListening();

        // Input handlers, all empty but the mouse press, which takes the focus when the
        // pointer is on the hit shape and drops it otherwise.

        virtual void onKeyReleased(const sf::Event&) {}
        virtual void onKeyPressed(const sf::Event&) {}
        virtual void onTextEntered(const sf::Event&) {}
        virtual void onMouseButtonPressed(const sf::Event& event);
        virtual void onMouseButtonReleased(const sf::Event&) {}
        virtual void onMouseWheelMoved(const sf::Event&) {}
        virtual void onMouseMoved(const sf::Event&) {}

        /// Called with FocusGained and FocusLost; nothing here.
        virtual void onFocusEvent(Event*) {}

        /// Deletes the previous hit shape and keeps a copy of this one.
        void setHitShape(const mivop::GeomShape<float>& shape);
        const mivop::GeomShape<float>* getHitShape() const { return hitShape; }

        /// Takes the focus and announces FocusGained; nothing when it holds it.
        void gainFocus();

        /// Announces FocusLost, then drops the focus; nothing when it does not hold it.
        void loseFocus();

        bool isFocused() const { return focused; }
        bool isInteractionEnabled() const { return enabled; }
        bool isListening() const { return listening; }

    protected:
        /// Whether the pointer of the first mouse lies on the hit shape; false without a
        /// hit shape or a mouse.
        bool isPointerOnHitShape() const;

        /// Deletes the hit shape.
        void clearHitShape();

        /// Announces the event: observers on this object, then the hook, then the callbacks.
        template <class T>
        void announce(Event& event, T* self, void (T::*hook)(Event*))
        {
            notify(&event);
            (self->*hook)(&event);
            EventDispatcher::dispatch(&event);
        }

    private:
        bool focused;
        bool enabled;
        bool listening;
        mivop::GeomShape<float>* hitShape;
    };
}

#endif
