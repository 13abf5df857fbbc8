/*
 * Drives one button with made-up mouse events and checks the notifications, flags and press timer
 * that follow. Events are queued with addEvent() and handed out by pollEvents(); the sheet's
 * update() then moves the button's state on, and clearEvents() ends the frame. A recorder
 * observing the button collects event types in order, so the tests can compare whole sequences.
 * Time comes from the shared SFML manager, starts at 0 for each test and passes as the test sets
 * it. The last test destroys focused buttons in three ways and looks at what hooks and observers
 * still see.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventObserver.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "Core/WindowEventType.h"
#include "Core/InputEvents.h"
#include "GUI/Button.h"
#include "GUI/GUISheet.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Textbox.h"

using mivom::Button;
using mivom::Event;
using mivop::Vector2;
using testing_support::mouseButtonEvent;
using testing_support::mouseMoveEvent;

// Buttons fed window events through the event manager, as the window would send them, for
// what real pointer input cannot show: a press before any move, exact timings, enabling,
// and the focus at destruction.

namespace
{
    /// Notes the types of the events it observes.
    class Recorder : public mivom::EventObserver
    {
    public:
        void watch(mivom::EventObservable& observable)
        {
            // Relies on the enumerators from FocusGained to ButtonPointerEntered being
            // consecutive, both ends included. A button event numbered outside that range would
            // not be recorded, and the exact sequences below would not notice it.
            for (int type = mivom::FocusGained; type <= mivom::ButtonPointerEntered; ++type)
                observable.addObserver(type, this);
        }

        void onEvent(Event* event) override { types.push_back(event->getType()); }

        std::vector<int> types;
    };

    /// A button whose focus hook sees what is left of it.
    class HookedButton : public Button
    {
    public:
        // The log is held by reference and must outlive the button, because the loss of focus
        // during destruction still writes to it.
        HookedButton(std::vector<std::string>& log)
            : Button("hooked", 0, Vector2<float>(0.5f, 0.5f), Vector2<float>()), log(log)
        {
        }
        void onFocusEvent(Event* event) override
        {
            // getTypeName() is virtual: called once the derived part is gone, it would no longer
            // answer "HookedButton". The logged name therefore tells how much of the object
            // existed when the hook ran.
            log.push_back(std::string(event->getType() == mivom::FocusLost ? "lost" : "gained") + " in " +
                          getTypeName());
        }
        std::string getTypeName() const override { return "HookedButton"; }

    private:
        std::vector<std::string>& log;
    };

    class ButtonTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The logical resolution equals the sheet's pixel size, so a size of 200 / 1920 comes
            // out as 200 pixels.
            testing_support::useResolution(1920, 1080);
            // With no time per frame, the press timer stays at 0 until a test sets a frame time of
            // its own.
            mivom::SFMLManager::getInstance()->setFrameTime(0.f);
            mivom::InputManager::getInstance()->createDevices();
            // Automatic layout would replace the fractions given to the button, and the pointer
            // positions below would miss it.
            sheet.setAutoSize(false);
            sheet.setAutoPosition(false);
            // (100, 100) to (300, 200) of the window.
            button = new Button("button", 1, Vector2<float>(200.f / 1920.f, 100.f / 1080.f),
                                Vector2<float>(100.f / 1920.f, 100.f / 1080.f));
            sheet.addChild(button);
            recorder.watch(*button);
            button->startListening();
            // A missing hit shape is built during the update, so one runs before the first pointer
            // event.
            sheet.update();
        }

        void TearDown() override
        {
            // Children go first, while the recorder and the singletons still exist: destroying a
            // focused button announces FocusLost to its observers.
            sheet.clearChildren();
            testing_support::killGUISingletons();
        }

        /// One frame: the events handed out, then the GUI's update.
        void frame(const std::vector<sf::Event>& events = {})
        {
            mivom::InputManager::getInstance()->update();
            mivom::EventManager* manager = mivom::EventManager::getInstance();
            for (const sf::Event& event : events)
                manager->addEvent(event);
            manager->pollEvents();
            sheet.update();
            manager->clearEvents();
        }

        static sf::Event press() { return mouseButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left); }
        static sf::Event release() { return mouseButtonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Left); }
        // 150 lies between 100 and 300 across and between 100 and 200 down.
        static sf::Event inside() { return mouseMoveEvent(150, 150); }
        static sf::Event outside() { return mouseMoveEvent(20, 20); }

        mivom::GUISheet sheet{"sheet", 0, mivop::Vector2<int>(1920, 1080), Vector2<float>()};
        // Owned by the sheet once added; the pointer dangles after clearChildren().
        Button* button = nullptr;
        Recorder recorder;
    };
}

// The mouse device still follows the move that the button misses. The press thus finds the pointer
// over the button and gives it the focus, but the button never saw the pointer enter and starts no
// press.
TEST_F(ButtonTest, PressBeforeAnyMoveTakesTheFocusWithoutPressing)
{
    // The pointer comes onto the button while the button does not listen.
    button->stopListening();
    frame({inside()});
    button->startListening();

    frame({press()});
    EXPECT_EQ(recorder.types, std::vector<int>{mivom::FocusGained});
    EXPECT_TRUE(button->isFocused());
    EXPECT_FALSE(button->isInPressPhase());
}

TEST_F(ButtonTest, ReleaseInsideWithoutPressIsStillAReleaseAndClickedLastsOneUpdate)
{
    frame({inside()});
    recorder.types.clear();
    // Polled by hand, because frame() would also run the update that ends the clicked state before
    // it could be checked.
    mivom::EventManager::getInstance()->addEvent(release());
    mivom::EventManager::getInstance()->pollEvents();
    EXPECT_EQ(recorder.types, std::vector<int>{mivom::ButtonReleased});
    EXPECT_TRUE(button->isClicked());
    mivom::EventManager::getInstance()->clearEvents();
    sheet.update();
    EXPECT_FALSE(button->isClicked());
}

TEST_F(ButtonTest, PressPhaseTurnsIntoHoldThenRepeats)
{
    button->setPressPhaseLength(50.f);
    button->setHoldPeriod(1500.f);
    frame({inside()});
    mivom::EventManager::getInstance()->addEvent(press());
    mivom::EventManager::getInstance()->pollEvents();
    ASSERT_TRUE(button->isInPressPhase());
    EXPECT_TRUE(button->hasRepeatTick()) << "a press ticks at once, until the next update";
    mivom::EventManager::getInstance()->clearEvents();

    struct Step
    {
        float frameTime;
        bool pressPhase, holdPhase, repeat;
        float timer;
    };
    // With a phase of 50 and a period of 1500, the timer reads 30 (press), 60 and 1060 (hold).
    // Adding 500 gives 1560, past the period: it ticks, restarts at 0 without keeping the extra
    // 60, and is back in the press phase. The last step shows that the tick lasts one update.
    const Step steps[] = {
        {30.f, true, false, false, 30.f},   {30.f, false, true, false, 60.f},
        {1000.f, false, true, false, 1060.f}, {500.f, true, false, true, 0.f},
        {10.f, true, false, false, 10.f},
    };
    for (const Step& s : steps)
    {
        mivom::SFMLManager::getInstance()->setFrameTime(s.frameTime);
        frame();
        EXPECT_EQ(button->isInPressPhase(), s.pressPhase) << "timer " << s.timer;
        EXPECT_EQ(button->isInHoldPhase(), s.holdPhase) << "timer " << s.timer;
        EXPECT_EQ(button->hasRepeatTick(), s.repeat) << "timer " << s.timer;
        EXPECT_FLOAT_EQ(button->getPressTimer(), s.timer);
    }
}

TEST_F(ButtonTest, EveryMouseMoveAdvancesThePressTimer)
{
    frame({inside(), press()});
    mivom::SFMLManager::getInstance()->setFrameTime(20.f);
    frame({mouseMoveEvent(160, 150), mouseMoveEvent(170, 150)});
    // Two moves and the frame's own update.
    EXPECT_FLOAT_EQ(button->getPressTimer(), 60.f);
    // The phase length is left at its default here, so this also needs that default to be no more
    // than 60.
    EXPECT_TRUE(button->isInHoldPhase());
    mivom::SFMLManager::getInstance()->setFrameTime(0.f);
    recorder.types.clear();
    frame({release()});
    // After a hold the focus is dropped between the two release notices.
    EXPECT_EQ(recorder.types, (std::vector<int>{mivom::ButtonReleased, mivom::FocusLost, mivom::ButtonReleasedAfterHold}));
}

TEST_F(ButtonTest, DisabledButtonsNeitherListenNorReactAndEnablingRebuildsTheHitShape)
{
    button->stopListening();
    button->disable();
    EXPECT_EQ(button->getHitShape(), nullptr);
    button->startListening();
    EXPECT_FALSE(button->isListening()) << "a disabled button does not listen";
    EXPECT_EQ(mivom::EventManager::getInstance()->countObservers(mivom::WindowEventType::MouseMoved), 1u)
        << "the mouse alone";
    // Called directly, past the event manager: the disabled button must ignore events even when
    // they reach it.
    button->onWindowEvent(inside());
    button->onWindowEvent(press());
    EXPECT_TRUE(recorder.types.empty());

    mivom::Textbox* group = new mivom::Textbox("group", 2, Vector2<float>(0.1f, 0.1f), Vector2<float>(0.5f, 0.5f));
    sheet.addChild(group);
    Button* nested = new Button("nested", 3, Vector2<float>(1.f, 1.f), Vector2<float>());
    group->addChild(nested);
    nested->disable();
    sheet.setInteractive(true);
    EXPECT_TRUE(button->isInteractionEnabled());
    EXPECT_TRUE(nested->isInteractionEnabled()) << "reached through its container";
    EXPECT_EQ(button->getHitShape(), nullptr);
    sheet.update();
    ASSERT_NE(button->getHitShape(), nullptr) << "the next update rebuilds it";
    // The earlier call was refused while the button was disabled, so listening has to be asked for
    // again.
    button->startListening();
    frame({inside(), press()});
    EXPECT_EQ(recorder.types, (std::vector<int>{mivom::ButtonPointerEntered, mivom::ButtonHoverBegan,
                                                mivom::FocusGained, mivom::ButtonPressed}));
    // Unlike destruction, switching interaction off clears the focus silently, so the recorder
    // stays at the four events above.
    sheet.setInteractive(false);
    EXPECT_FALSE(button->isFocused()) << "reset without an announcement";
    EXPECT_EQ(recorder.types.size(), 4u);
}

// Gaining the focus takes it from nobody: the first button keeps it both when the second gains it
// and when the second loses it.
TEST_F(ButtonTest, SeveralElementsMayHoldTheFocus)
{
    Button* other = new Button("other", 4, Vector2<float>(0.1f, 0.1f), Vector2<float>(0.5f, 0.5f));
    sheet.addChild(other);
    button->gainFocus();
    other->gainFocus();
    EXPECT_TRUE(button->isFocused());
    EXPECT_TRUE(other->isFocused());
    other->loseFocus();
    EXPECT_TRUE(button->isFocused()) << "each drops it on its own";
}

TEST_F(ButtonTest, FocusIsLostWhileTheWholeButtonStillExists)
{
    struct Case
    {
        const char* how;
        std::function<void(mivom::GUISheet&, Button*)> destroy;
    };
    const Case cases[] = {
        {"deleteChild", [](mivom::GUISheet& sheet, Button* b) { sheet.deleteChild(b->getChildId()); }},
        {"clearChildren", [](mivom::GUISheet& sheet, Button*) { sheet.clearChildren(); }},
        {"the container's destruction",
         [](mivom::GUISheet& sheet, Button* b) {
             mivom::Textbox* box = new mivom::Textbox("box", 5, Vector2<float>(1.f, 1.f), Vector2<float>());
             // removeChild() gives the button back undeleted, so the box can take it over and
             // destroy it as its own child.
             sheet.removeChild(b->getChildId());
             box->addChild(b);
             delete box;
         }},
    };
    for (const Case& c : cases)
    {
        // The log, the watcher and the string are all written to while the button dies, so the
        // button is destroyed inside the loop body, before they go out of scope.
        std::vector<std::string> log;
        HookedButton* hooked = new HookedButton(log);
        sheet.addChild(hooked);
        Recorder watcher;
        watcher.watch(*hooked);
        std::string seenByObserver;
        hooked->addCallback(mivom::FocusLost, [&](Event* event) {
            // The data is the element itself, still whole.
            mivom::UserInteract* element = static_cast<mivom::UserInteract*>(event->data);
            if (Button* asButton = dynamic_cast<Button*>(element))
                seenByObserver = asButton->getTypeName();
        });
        hooked->gainFocus();
        c.destroy(sheet, hooked);
        EXPECT_EQ(log, (std::vector<std::string>{"gained in HookedButton", "lost in HookedButton"})) << c.how;
        EXPECT_EQ(seenByObserver, "HookedButton") << c.how;
        EXPECT_EQ(watcher.types, (std::vector<int>{mivom::FocusGained, mivom::FocusLost})) << c.how;
    }
}
