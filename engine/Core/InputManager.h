#ifndef MIVOM_INPUTMANAGER_H
#define MIVOM_INPUTMANAGER_H

#include <functional>
#include <map>
#include <vector>

#include <SFML/Window/Event.hpp>

#include "Core/EventObserver.h"
#include "Core/Joystick.h"
#include "Core/Shortcut.h"

class TiXmlElement;

namespace mivom
{
    class Keyboard;
    class Mouse;

    /// Owns the input devices and the key bindings.
    ///
    /// Once per frame it ages the key states of every device, and while the game window does
    /// not have the keyboard focus it releases the keys and mouse buttons (the window gets no
    /// key-up for a key let go elsewhere). It follows joysticks as they are plugged in and
    /// out, and keeps one binding per game action. A capture rebinds an action that is
    /// already bound to the next key, button or stick movement (controls screens).
    ///
    /// It observes KeyPressed, MouseButtonPressed and the five joystick events on the event
    /// manager; the keyboards and mice observe their own events.
    class InputManager : public EventObserver
    {
    public:
        /// Tells whether the game window has the keyboard focus.
        typedef std::function<bool()> FocusQuery;

        /// A stick moved further than this from the centre during a capture binds its side.
        static constexpr float CaptureThreshold = 20.f;

        /// The singleton, created on first use.
        static InputManager* getInstance();

        /// The singleton when it exists, else null; for code that must not make one.
        static InputManager* getExistingInstance() { return instance; }

        /// Deletes the manager with its devices; nothing when there is none.
        static void kill();

        /// Deletes every device; leaves the event manager (through the observer's own
        /// destructor).
        ~InputManager() override;

        /// Creates keyboard 0, mouse 0 and a device for each joystick connected now, then
        /// registers for the events the manager handles. Game start-up, once the window
        /// exists; called once per run.
        void createDevices();

        /// Creates a device, appends it and returns its index.
        int addKeyboard();
        int addMouse();

        /// The device, or null for an index out of range or a joystick not connected.
        Keyboard* getKeyboard(unsigned index) const;
        Mouse* getMouse(unsigned index) const;
        Joystick* getJoystick(int id) const;

        /// Frame start, before the frame's events are handed out: every device's frame step;
        /// without the focus the keyboards and mice then release everything (joysticks keep
        /// their states).
        void update();

        /// Replaces the focus query; an empty one restores the default, which asks the X
        /// server whether the SFML manager's window has the focus (true while there is no
        /// window: nothing can have lost it).
        void setFocusQuery(FocusQuery query) { focusQuery = std::move(query); }

        /// Whether the game window has the keyboard focus, as the focus query answers.
        bool hasFocus() const;

        /// Replaces where the pads' live readings come from, for the pads connected now and
        /// those that connect later; an empty driver restores the window library's.
        void setPadDriver(const Joystick::PadDriver& driver);

        /// A pending capture binds the event's key, button or stick side; joysticks are
        /// added and removed as they connect, and get their own button and stick events.
        void onWindowEvent(const sf::Event& event) override;

        /// Binds the action and returns the binding; null, and nothing changes, when the
        /// action is bound already.
        Shortcut* addShortcut(int action, int device, int deviceId, int key);

        /// Rebinds a bound action and returns true; an unbound one is bound when create is
        /// true (true), else nothing happens (false).
        bool setShortcut(int action, int device, int deviceId, int key, bool create);

        /// The action's binding, or null.
        Shortcut* findShortcut(int action);

        void removeShortcut(int action) { shortcuts.erase(action); }
        void clearShortcuts() { shortcuts.clear(); }

        /// The bindings by action.
        const std::map<int, Shortcut>& getShortcuts() const { return shortcuts; }

        /// The KeyState of the key bound to the action; KeyUp (-1) when the action is
        /// unbound or its device does not exist.
        int getActionState(int action) const;

        /// The next key, button or stick movement rebinds the action (when it is bound).
        void startCapture(int action);
        bool isCapturing() const { return capturing; }
        int getCaptureAction() const { return captureAction; }

        /// Updates the bound actions from the "keys" element of the configuration file's
        /// root; actions that are not bound yet are not created.
        void readShortcuts(TiXmlElement* root);

        /// Appends the "keys" element with every binding, in ascending action order, to the
        /// configuration file's root; nothing when there is no binding.
        void writeShortcuts(TiXmlElement* root) const;

    private:
        InputManager() = default;
        InputManager(const InputManager&) = delete;
        InputManager& operator=(const InputManager&) = delete;

        /// Binds the capture action to what the event names, when it names something.
        void capture(const sf::Event& event);

        /// Ends the capture with the capture action bound to that key, if it is bound.
        void bindCapture(int device, int deviceId, int key);

        /// Joystick connection, disconnection and the events of a connected pad.
        void followJoystick(const sf::Event& event);

        std::vector<Keyboard*> keyboards;
        std::vector<Mouse*> mice;
        std::map<int, Joystick*> joysticks;
        std::map<int, Shortcut> shortcuts;
        bool capturing = false;
        int captureAction = 0;
        FocusQuery focusQuery;
        Joystick::PadDriver padDriver;

        static InputManager* instance;
    };
}

#endif
