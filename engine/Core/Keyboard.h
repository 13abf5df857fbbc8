#ifndef MIVOM_KEYBOARD_H
#define MIVOM_KEYBOARD_H

#include <string>

#include <SFML/Window/Event.hpp>

#include "Core/BaseInput.h"
#include "Core/EventObserver.h"

namespace mivom
{
    /// The keyboard: the state of each key (by sf::Keyboard code) from frame to frame, the
    /// character typed in the frame, the last key pressed and the modifier flags.
    ///
    /// It observes KeyPressed, KeyReleased and TextEntered on the event manager. Key-down
    /// repeats of a held key change nothing.
    class Keyboard : public BaseInput, public EventObserver
    {
    public:
        /// Empty states; registers on the event manager for KeyPressed, KeyReleased and
        /// TextEntered, in that order.
        Keyboard();

        /// Leaves the event manager (through the observer's own destructor).
        ~Keyboard() override = default;

        void onWindowEvent(const sf::Event& event) override;

        /// Frame step, before the frame's events: pressed keys become held, released keys
        /// are forgotten, the typed character is cleared.
        virtual void update();

        KeyState getKeyState(int code) const { return getState(code); }
        KeyState getLeftKeyState() const { return getState(sf::Keyboard::Left); }
        KeyState getRightKeyState() const { return getState(sf::Keyboard::Right); }
        KeyState getUpKeyState() const { return getState(sf::Keyboard::Up); }
        KeyState getDownKeyState() const { return getState(sf::Keyboard::Down); }
        KeyState getSpaceKeyState() const { return getState(sf::Keyboard::Space); }

        /// The printable ASCII character typed in this frame (codes 31 to 127), or 0.
        char getTypedCharacter() const { return typedCharacter; }

        /// The code of the last key pressed, 0 at start.
        int getLastPressedKey() const { return lastPressedKey; }

        /// The modifier flags of the last key event.
        bool isShiftDown() const { return shift; }
        bool isAltDown() const { return alt; }
        bool isControlDown() const { return control; }

        /// Pressed and held keys become released, other keys are forgotten, the modifier
        /// flags are cleared (the window lost the focus).
        void releaseAll();

        /// Forgets every key and clears the modifier flags.
        void clear();

        /// The key's display name; "No key" above 100.
        static std::string getKeyName(unsigned code);

        static constexpr unsigned KeyNameCount = 101;
        static const std::string keyNames[KeyNameCount];

    private:
        void copyModifiers(const sf::Event::KeyEvent& key);

        int lastPressedKey = 0;
        char typedCharacter = 0;
        bool shift = false;
        bool alt = false;
        bool control = false;
    };
}

#endif
