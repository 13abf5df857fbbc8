#ifndef MIVOM_BUTTON_H
#define MIVOM_BUTTON_H

#include <string>

#include "GUI/GUIContainer.h"
#include "GUI/UserInteract.h"
#include "Graphics/Color.h"

namespace mivom
{
    class TextElement;

    /// A GUI container that reacts to the pointer: it follows the pointer entering and
    /// leaving its rectangle, presses and releases, and a press held down, and announces
    /// each as an engine event (see UserInteract for the order).
    ///
    /// Pointer: outside, then inside after a move onto the rectangle (ButtonPointerEntered,
    /// then ButtonHoverBegan), outside again after a move off it (ButtonPointerLeft, then
    /// ButtonHoverEnded). A press while inside fires ButtonPressed and starts the press
    /// phase; once the press timer passes the press phase length the hold phase begins,
    /// and once it passes the hold period the press phase starts again with a repeat tick
    /// and the timer at 0. A release on the rectangle fires ButtonReleased and drops the
    /// focus; any release then fires ButtonReleasedEarly or ButtonReleasedAfterHold by the
    /// phase it came in, and marks the button clicked until the next update when the
    /// pointer was inside. The timer counts seconds of frame time, and every mouse move
    /// runs one more update.
    ///
    /// Looks: the button can show one background image when idle, one while hovered and
    /// one while pressed; an image left empty falls back on the idle one.
    class Button : public GUIContainer, public UserInteract
    {
    public:
        /// What the button shows.
        enum Look
        {
            IdleLook,
            HoveredLook,
            PressedLook,
            LookCount
        };

        Button(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
               const mivop::Vector2<float>& relativePosition,
               const mivop::Vector2<float>& auxiliaryA = mivop::Vector2<float>(),
               const mivop::Vector2<float>& auxiliaryB = mivop::Vector2<float>());

        /// Loses the focus first, while the button's hooks can still be reached.
        ~Button() override;

        /// The hit shape becomes the button's rectangle in window pixels; then the
        /// container's placement.
        void updateTransform() override;

        /// "Button".
        std::string getTypeName() const override;

        /// The press timer's step (see the class), then the container's update.
        void update() override;

        /// Stacked: (1, 1 / n) and (0, childId / n).
        mivop::Vector2<float> computeAutoSize(int n) const override;
        mivop::Vector2<float> computeAutoPosition(int n) const override;

        /// The user-interaction reset, then the pointer outside, no press, hover, click or
        /// repeat; the hit shape is rebuilt by the next update.
        void reset() override;

        void onMouseButtonPressed(const sf::Event& event) override;
        void onMouseButtonReleased(const sf::Event& event) override;
        void onMouseMoved(const sf::Event& event) override;

        // Hooks, one per announcement; empty here.

        virtual void onReleasedEarly(Event*) {}
        virtual void onPointerEntered(Event*) {}
        virtual void onPointerLeft(Event*) {}
        virtual void onHoverBegan(Event*) {}
        virtual void onHoverEnded(Event*) {}
        virtual void onReleasedAfterHold(Event*) {}
        virtual void onPressed(Event*) {}
        virtual void onReleased(Event*) {}

        /// Adds a one-line label "<name>/<suffix>" filling the button, centred horizontally,
        /// in that colour, showing the text; returns it (null when the name is taken).
        TextElement* addLabel(const std::string& text, const Color& colour, const std::string& suffix);

        /// The image shown in that look (empty: the idle image).
        void setLookImage(Look look, const std::string& imageName);

        /// Pressed while in a press or hold phase, else hovered while hovered, else idle.
        Look getLook() const;

        float getHoldPeriod() const { return holdPeriod; }
        void setHoldPeriod(float seconds) { holdPeriod = seconds; }
        float getPressPhaseLength() const { return pressPhaseLength; }
        void setPressPhaseLength(float seconds) { pressPhaseLength = seconds; }
        float getPressTimer() const { return pressTimer; }

        bool isPointerOutside() const { return pointerOutside; }
        bool isPointerInside() const { return pointerInside; }
        bool isInPressPhase() const { return inPressPhase; }
        bool isInHoldPhase() const { return inHoldPhase; }
        bool isHovered() const { return hovered; }
        bool isClicked() const { return clicked; }
        bool hasRepeatTick() const { return repeatTick; }

    private:
        /// Sets what the event changes, announces it and calls its hook.
        void fire(int type);

        /// Shows the image of the current look, when looks are set and it changed.
        void refreshLook();

        float holdPeriod;
        float pressTimer;
        float pressPhaseLength;
        bool pointerOutside;
        bool pointerInside;
        bool inPressPhase;
        bool inHoldPhase;
        bool hovered;
        bool clicked;
        bool repeatTick;

        std::string lookImages[LookCount];
        std::string shownLookImage;
    };
}

#endif
