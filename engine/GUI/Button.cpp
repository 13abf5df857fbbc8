#include "GUI/Button.h"

#include <climits>

#include "Core/EngineEventType.h"
#include "Core/SFMLManager.h"
#include "GUI/TextElement.h"
#include "Geometry/Rectangle.h"

namespace mivom
{
    namespace
    {
        /// Seconds, compared with sums of frame times.
        const float defaultHoldPeriod = 1500.f;
        const float defaultPressPhaseLength = 50.f;

        const int labelId = INT_MAX;
        const float labelLinePitch = 0.8f;
        const float labelCharacterFactor = 0.8f;
    }

    Button::Button(const std::string& name, int id, const mivop::Vector2<float>& relativeSize,
                   const mivop::Vector2<float>& relativePosition, const mivop::Vector2<float>& auxiliaryA,
                   const mivop::Vector2<float>& auxiliaryB)
        : GUIContainer(name, id, relativeSize, relativePosition, auxiliaryA, auxiliaryB),
          holdPeriod(defaultHoldPeriod),
          pressTimer(0.f),
          pressPhaseLength(defaultPressPhaseLength),
          pointerOutside(true),
          pointerInside(false),
          inPressPhase(false),
          inHoldPhase(false),
          hovered(false),
          clicked(false),
          repeatTick(false)
    {
    }

    Button::~Button()
    {
        loseFocus();
    }

    std::string Button::getTypeName() const
    {
        return "Button";
    }

    void Button::updateTransform()
    {
        const mivop::Vector2<float> size = getAbsoluteSize();
        const mivop::Vector2<float> centre = getAbsolutePosition() + size * 0.5f;
        setHitShape(mivop::Rectangle<float>(centre, size));
        GUIContainer::updateTransform();
    }

    mivop::Vector2<float> Button::computeAutoSize(int n) const
    {
        return mivop::Vector2<float>(1.f, 1.f / static_cast<float>(n));
    }

    mivop::Vector2<float> Button::computeAutoPosition(int n) const
    {
        return mivop::Vector2<float>(0.f, static_cast<float>(getChildId()) / static_cast<float>(n));
    }

    void Button::update()
    {
        if (isInteractionEnabled())
        {
            if (inPressPhase || inHoldPhase)
            {
                pressTimer += SFMLManager::getInstance()->getFrameTime();
                repeatTick = false;
                if (inPressPhase && pressTimer > pressPhaseLength)
                {
                    inPressPhase = false;
                    inHoldPhase = true;
                }
                if (inHoldPhase && pressTimer > holdPeriod)
                {
                    inPressPhase = true;
                    repeatTick = true;
                    pressTimer = 0.f;
                    inHoldPhase = false;
                }
            }
            clicked = false;
        }
        GUIContainer::update();
    }

    void Button::reset()
    {
        UserInteract::reset();
        pointerOutside = true;
        pointerInside = false;
        inPressPhase = false;
        inHoldPhase = false;
        hovered = false;
        clicked = false;
        repeatTick = false;
        setDirty();
        refreshLook();
    }

    void Button::onMouseButtonPressed(const sf::Event& event)
    {
        if (!isInteractionEnabled())
            return;
        UserInteract::onMouseButtonPressed(event);
        if (pointerInside && !pointerOutside)
        {
            fire(ButtonPressed);
            pressTimer = 0.f;
            inPressPhase = true;
            inHoldPhase = false;
            repeatTick = true;
        }
        refreshLook();
    }

    void Button::onMouseButtonReleased(const sf::Event&)
    {
        if (!isInteractionEnabled() || !getHitShape())
            return;
        if (isPointerOnHitShape())
        {
            fire(ButtonReleased);
            loseFocus();
        }
        if (inPressPhase)
            fire(ButtonReleasedEarly);
        else if (inHoldPhase)
            fire(ButtonReleasedAfterHold);
        pressTimer = 0.f;
        inPressPhase = false;
        inHoldPhase = false;
        if (pointerInside)
            clicked = true;
        refreshLook();
    }

    void Button::onMouseMoved(const sf::Event&)
    {
        if (!isInteractionEnabled() || !getHitShape())
            return;
        const bool onShape = isPointerOnHitShape();
        if (!pointerInside && pointerOutside && onShape)
            fire(ButtonPointerEntered);
        else if (pointerInside && !pointerOutside && !onShape)
            fire(ButtonPointerLeft);
        refreshLook();
        update();
    }

    void Button::fire(int type)
    {
        void (Button::*hook)(Event*) = nullptr;
        switch (type)
        {
        case ButtonPressed:
            hook = &Button::onPressed;
            break;
        case ButtonReleased:
            hook = &Button::onReleased;
            break;
        case ButtonReleasedEarly:
            inPressPhase = true;
            inHoldPhase = false;
            hook = &Button::onReleasedEarly;
            break;
        case ButtonReleasedAfterHold:
            inPressPhase = false;
            inHoldPhase = true;
            hook = &Button::onReleasedAfterHold;
            break;
        case ButtonHoverBegan:
            hovered = true;
            hook = &Button::onHoverBegan;
            break;
        case ButtonHoverEnded:
            hovered = false;
            hook = &Button::onHoverEnded;
            break;
        case ButtonPointerLeft:
            pointerOutside = true;
            pointerInside = false;
            hook = &Button::onPointerLeft;
            break;
        case ButtonPointerEntered:
            pointerOutside = false;
            pointerInside = true;
            hook = &Button::onPointerEntered;
            break;
        default:
            return;
        }
        Event event(this, type);
        announce(event, this, hook);
        if (type == ButtonPointerLeft)
            fire(ButtonHoverEnded);
        else if (type == ButtonPointerEntered)
            fire(ButtonHoverBegan);
    }

    TextElement* Button::addLabel(const std::string& text, const Color& colour, const std::string& suffix)
    {
        TextElement* label = new TextElement(getName() + "/" + suffix, labelId, mivop::Vector2<float>(1.f, 1.f),
                                             mivop::Vector2<float>(0.f, 0.f));
        label->setColor(colour);
        label->setMaxLines(1);
        label->setLinePitch(labelLinePitch);
        label->setCharacterFactor(labelCharacterFactor);
        label->setAlignment(1, 0);
        if (!addChild(label))
        {
            delete label;
            return nullptr;
        }
        label->setText(text);
        return label;
    }

    void Button::setLookImage(Look look, const std::string& imageName)
    {
        if (look < IdleLook || look >= LookCount)
            return;
        lookImages[look] = imageName;
        shownLookImage.clear();
        refreshLook();
    }

    Button::Look Button::getLook() const
    {
        if (inPressPhase || inHoldPhase)
            return PressedLook;
        return hovered ? HoveredLook : IdleLook;
    }

    void Button::refreshLook()
    {
        const std::string& wanted = lookImages[getLook()].empty() ? lookImages[IdleLook] : lookImages[getLook()];
        if (wanted.empty() || wanted == shownLookImage)
            return;
        setBackgroundImage(wanted);
        shownLookImage = wanted;
    }
}
