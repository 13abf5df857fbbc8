/*
 * Runs a scripted pointer session against two buttons and compares the complete order of their
 * announcements. The first test starts the second one on a separate display, where it opens a
 * window and plays each scenario step by step. A step is sent by xdotool, then settle() runs
 * frames until its window events have passed through. Observers, hooks and callbacks append to one
 * shared trace, which is compared with the expected events, each expanded into its three stops.
 * Frame time is set by hand, so how long a button counts as held does not depend on the machine's
 * speed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventObserver.h"
#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "GUI/Button.h"
#include "GUI/GUIManager.h"
#include "GUI/GUITestSupport.h"
#include "support/Display.h"
#include "support/OwnDisplay.h"

using mivom::Event;
using mivom::GUIManager;
using mivom::SFMLManager;
using mivop::Vector2;

// Buttons driven by real pointer events: xdotool moves and clicks on an X server of the
// test's own, the window's events reach the buttons through the event manager, and every
// announcement is traced at its three stops (observers, hook, callbacks).

namespace
{
    // Handed to both macros below, so the starting test and the child test agree on the same name.
    const char* const childVariable = "MIVO_BUTTON_DISPLAY_CHILD";

    const int announced[] = {
        mivom::FocusGained,          mivom::FocusLost,          mivom::ButtonPressed,   mivom::ButtonReleased,
        mivom::ButtonReleasedEarly,  mivom::ButtonReleasedAfterHold, mivom::ButtonHoverBegan,
        mivom::ButtonHoverEnded,     mivom::ButtonPointerLeft,  mivom::ButtonPointerEntered,
    };

    // Needs an entry for each type in `announced`: note() looks names up with at(), which throws
    // for a missing one.
    const std::map<int, std::string> eventNames = {
        {mivom::FocusGained, "FocusGained"},
        {mivom::FocusLost, "FocusLost"},
        {mivom::ButtonPressed, "Pressed"},
        {mivom::ButtonReleased, "Released"},
        {mivom::ButtonReleasedEarly, "ReleasedEarly"},
        {mivom::ButtonReleasedAfterHold, "ReleasedAfterHold"},
        {mivom::ButtonHoverBegan, "HoverBegan"},
        {mivom::ButtonHoverEnded, "HoverEnded"},
        {mivom::ButtonPointerLeft, "PointerLeft"},
        {mivom::ButtonPointerEntered, "PointerEntered"},
    };

    // Shared by both buttons and their observers, so the order between A and B is recorded too. It
    // has to be cleared before a scenario starts.
    std::vector<std::string> trace;

    /// A button that traces its hooks.
    class TracedButton : public mivom::Button
    {
    public:
        // Size and position are fractions of the window. In 400 x 200 the size is 120 x 80 and the
        // top is at y = 40; an x of 0.1 puts the left edge at 40, an x of 0.6 at 240.
        TracedButton(const std::string& name, float x)
            : Button(name, 0, Vector2<float>(0.3f, 0.4f), Vector2<float>(x, 0.2f))
        {
            for (int type : announced)
                addCallback(type, [this](Event* event) { note("callback", event); });
        }

        // Makes entries such as "hook A:Pressed", the form that stopsOf() builds for the expected
        // side.
        void note(const char* stop, Event* event) { trace.push_back(std::string(stop) + " " + getName() + ":" + eventNames.at(event->getType())); }

        void onReleasedEarly(Event* event) override { note("hook", event); }
        void onPointerEntered(Event* event) override { note("hook", event); }
        void onPointerLeft(Event* event) override { note("hook", event); }
        void onHoverBegan(Event* event) override { note("hook", event); }
        void onHoverEnded(Event* event) override { note("hook", event); }
        void onReleasedAfterHold(Event* event) override { note("hook", event); }
        void onPressed(Event* event) override { note("hook", event); }
        void onReleased(Event* event) override { note("hook", event); }
        // Gaining and losing the focus share this hook; the event's type tells them apart in the
        // trace.
        void onFocusEvent(Event* event) override { note("hook", event); }
    };

    /// Observes a button's announcements.
    class Observer : public mivom::EventObserver
    {
    public:
        explicit Observer(TracedButton& button) : button(button)
        {
            for (int type : announced)
                button.addObserver(type, this);
        }

        void onEvent(Event* event) override
        {
            // The cast compares the address of the button's EventObservable part, which is the
            // type of pointer the event is expected to carry.
            EXPECT_EQ(event->getSender(), static_cast<mivom::EventObservable*>(&button));
            button.note("observer", event);
        }

    private:
        TracedButton& button;
    };

    /// One engine frame for input and the GUI; the number of window events it handed out.
    std::size_t frame()
    {
        mivom::InputManager::getInstance()->update();
        mivom::EventManager* events = mivom::EventManager::getInstance();
        events->pollEvents();
        // Counted before clearEvents() empties the list, as settle() relies on this number to see
        // that a command has arrived.
        const std::size_t count = events->getEvents().size();
        GUIManager::getInstance()->render();
        events->clearEvents();
        return count;
    }

    /// Runs frames until the window's events of a command have come and gone.
    void settle()
    {
        // A command can return before its events reach the window, so quiet frames do not count
        // until a first event has been seen.
        bool seen = false;
        int quiet = 0;
        // Ends after five frames in a row without events. The limit of 400 frames, at least 2
        // seconds of sleep, keeps a command that causes no event from looping forever.
        for (int i = 0; i < 400 && quiet < 5; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (frame() > 0)
            {
                seen = true;
                quiet = 0;
            }
            else if (seen)
                ++quiet;
        }
    }

    /// A step of a scenario: an xdotool command, or "hold" for two frames of 30 seconds.
    void run(const std::string& step)
    {
        if (step == "hold")
        {
            // Lets 60 seconds pass for the buttons without any waiting. Going back to 0 afterwards
            // stops time again, so a plain click stays a short press even on a slow machine.
            SFMLManager::getInstance()->setFrameTime(30.f);
            frame();
            frame();
            SFMLManager::getInstance()->setFrameTime(0.f);
            return;
        }
        // A failed ASSERT leaves this function but not the calling test, which goes on with the
        // next step.
        ASSERT_TRUE(testing_support::xdotool(step)) << step;
        settle();
    }

    /// Each announcement at its three stops, in order.
    std::vector<std::string> stopsOf(const std::vector<std::string>& events)
    {
        // "A:Pressed" becomes "observer A:Pressed", "hook A:Pressed" and "callback A:Pressed", so
        // the three stops of one event must be complete before the next event begins.
        std::vector<std::string> stops;
        for (const std::string& event : events)
            for (const char* stop : {"observer ", "hook ", "callback "})
                stops.push_back(stop + event);
        return stops;
    }
}

TEST(ButtonOnDisplayTest, RealPointerEventsDriveTheButtons)
{
    // The filter has to match the suite name of the test below; renaming one without the other
    // would leave nothing to run.
    RUN_CHILD_TESTS_ON_OWN_DISPLAY("ButtonOnDisplayChild.*", childVariable);
}

TEST(ButtonOnDisplayChild, AnnouncesEachPointerStepOnceAtEachStop)
{
    REQUIRE_CHILD_OF(childVariable, "ButtonOnDisplayTest");

    // Button A spans (40, 40) to (160, 120) of the 400 x 200 window, B (240, 40) to (360, 120).
    // Every move goes somewhere new: a move to where the pointer is sends nothing.
    const std::string inA = "mousemove 100 80";
    const std::string inB = "mousemove 300 80";
    const std::string outside = "mousemove 200 170";
    // Differs from `outside` by 20 pixels, so parking the pointer after a scenario that ended
    // there is still a real move and settle() sees an event.
    const std::string parked = "mousemove 200 190";
    struct Scenario
    {
        const char* what;
        std::vector<std::string> steps;
        std::vector<std::string> announced;
    };
    // A release over the button gives Released and FocusLost before the final ReleasedEarly or
    // ReleasedAfterHold. A release elsewhere gives ReleasedEarly alone, and the focus stays until
    // the next press outside. "hold" changes nothing but the last announcement of a click.
    const Scenario scenarios[] = {
        {"enter and leave", {inA, outside}, {"A:PointerEntered", "A:HoverBegan", "A:PointerLeft", "A:HoverEnded"}},
        {"click inside",
         {inA, "click 1"},
         {"A:PointerEntered", "A:HoverBegan", "A:FocusGained", "A:Pressed", "A:Released", "A:FocusLost",
          "A:ReleasedEarly"}},
        {"release outside keeps the focus, a press outside drops it",
         {inA, "mousedown 1", outside, "mouseup 1", "click 1"},
         {"A:PointerEntered", "A:HoverBegan", "A:FocusGained", "A:Pressed", "A:PointerLeft", "A:HoverEnded",
          "A:ReleasedEarly", "A:FocusLost"}},
        {"held past the press phase",
         {inA, "mousedown 1", "hold", "mouseup 1"},
         {"A:PointerEntered", "A:HoverBegan", "A:FocusGained", "A:Pressed", "A:Released", "A:FocusLost",
          "A:ReleasedAfterHold"}},
        {"the focus moves from one button to the other",
         {inA, "click 1", inB, "mousedown 1", outside, "mouseup 1", "click 1"},
         {"A:PointerEntered", "A:HoverBegan", "A:FocusGained", "A:Pressed", "A:Released", "A:FocusLost",
          "A:ReleasedEarly", "A:PointerLeft", "A:HoverEnded", "B:PointerEntered", "B:HoverBegan", "B:FocusGained",
          "B:Pressed", "B:PointerLeft", "B:HoverEnded", "B:ReleasedEarly", "B:FocusLost"}},
    };

    SFMLManager* sfml = SFMLManager::getInstance();
    sfml->setFramerateLimit(0);
    ASSERT_TRUE(sfml->setVideoMode(400, 200, false, 32));
    sfml->createWindow();
    // xdotool moves in screen coordinates; with the window at the origin they equal window
    // coordinates.
    sfml->getWindow()->setPosition(sf::Vector2i(0, 0));
    GUIManager::getInstance()->recreateRenderTexture();
    mivom::InputManager::getInstance()->createDevices();
    sfml->setFrameTime(0.f);
    // Puts the pointer outside both buttons, so the first move into A counts as entering it.
    run(parked);

    for (const Scenario& s : scenarios)
    {
        // Fetched in each pass, since clearGUI() ran at the end of the one before.
        mivom::GUISheet* root = GUIManager::getInstance()->getRoot();
        TracedButton* a = new TracedButton("A", 0.1f);
        TracedButton* b = new TracedButton("B", 0.6f);
        root->addChild(a);
        root->addChild(b);
        Observer watchA(*a);
        Observer watchB(*b);
        a->startListening();
        b->startListening();
        // Gives the new buttons one frame before the trace is cleared, so anything announced while
        // they settle in is not counted.
        frame();
        trace.clear();
        for (const std::string& step : s.steps)
            run(step);
        // Compares the whole list, so a missing, repeated or misplaced announcement fails the
        // scenario.
        EXPECT_EQ(trace, stopsOf(s.announced)) << s.what;
        EXPECT_FALSE(a->isFocused() || b->isFocused()) << s.what;

        // Back outside with nobody listening, for the next scenario.
        a->stopListening();
        b->stopListening();
        run(parked);
        GUIManager::getInstance()->clearGUI();
    }

    mivom::InputManager::kill();
    GUIManager::kill();
    // Called through `sfml`, so the window manager must still exist here; the shared clean-up of
    // the singletons comes after it.
    sfml->destroyWindow();
    testing_support::killGUISingletons();
}
