/*
 * Checks how events travel from an observable to its observers, mostly by comparing a shared log
 * of calls with the expected sequence. Observers can carry a reaction that runs in the middle of a
 * dispatch, which is how the tests remove, add or destroy participants while notify is still
 * looping. The links run both ways: whichever side is destroyed first has to be forgotten by the
 * other. The last tests cover window events, which are translated to the engine's own numbers and
 * queued in the event manager until they are polled and cleared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventObservable.h"
#include "Core/EventObserver.h"
#include "Core/SFMLManager.h"
#include "Core/WindowEventType.h"

using mivom::Event;
using mivom::EventManager;
using mivom::EventObservable;
using mivom::EventObserver;

namespace
{
    /// Writes its name into a shared log on each call, then runs an optional reaction.
    class LoggingObserver : public EventObserver
    {
    public:
        // Keeps a reference to the log, so the vector must outlive the observer. In the
        // initialiser, the name inside the brackets is the parameter, not the member.
        LoggingObserver(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

        void onEvent(Event* event) override
        {
            // Logged before the reaction, so the call is on record even when the reaction throws.
            log.push_back(name + ":" + std::to_string(event->getType()));
            if (reaction)
                reaction();
        }

        void onWindowEvent(const sf::Event& event) override
        {
            // The "w" tells window events from engine events of the same number, which the two
            // hooks would otherwise log alike.
            log.push_back(name + ":w" + std::to_string(mivom::toWindowEventType(event.type)));
            if (reaction)
                reaction();
        }

        std::string name;
        std::vector<std::string>& log;
        // Empty by default, and calling an empty std::function throws, hence the test before each
        // call.
        std::function<void()> reaction;
    };

    sf::Event windowEvent(sf::Event::EventType type)
    {
        // The braces clear the structure, so fields a test does not set do not hold random values.
        sf::Event event{};
        event.type = type;
        return event;
    }

    sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code)
    {
        sf::Event event = windowEvent(type);
        event.key.code = code;
        return event;
    }

    class EventObservableTest : public ::testing::Test
    {
    protected:
        // Runs after the test's local observers are gone, so they have to have left the shared
        // event manager by then.
        void TearDown() override
        {
            EventManager::kill();
            mivom::SFMLManager::kill();
        }

        // A fixture member, so it outlives the observers declared inside the test bodies.
        std::vector<std::string> log;
    };
}

// Registering twice is not merged: b, a, b are added for type 150 and b is called twice, in just
// that order. c waits for 151 and hears nothing.
TEST_F(EventObservableTest, NotifyCallsObserversOfTheTypeInRegistrationOrder)
{
    EventObservable observable;
    LoggingObserver a("a", log), b("b", log), c("c", log);
    observable.addObserver(150, &b);
    observable.addObserver(150, &a);
    observable.addObserver(151, &c);
    observable.addObserver(150, &b);

    Event event(&observable, 150);
    observable.notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"b:150", "a:150", "b:150"}));

    log.clear();
    // A type nobody registered for is simply passed over.
    Event unobserved(&observable, 999);
    observable.notify(&unobserved);
    EXPECT_TRUE(log.empty());
}

// The sender may be null, and data is handed on as the same address, not as a copy of what it
// points to.
TEST_F(EventObservableTest, EventCarriesSenderTypeAndData)
{
    EventObservable observable;
    std::string name = "intro";
    Event plain(&observable, 140);
    Event withData(nullptr, mivom::PlayCutscene, &name);
    EXPECT_EQ(plain.getSender(), &observable);
    EXPECT_EQ(plain.data, nullptr);
    EXPECT_EQ(withData.getSender(), nullptr);
    EXPECT_EQ(withData.getType(), 160);
    EXPECT_EQ(withData.data, &name);
    // The type can be changed after construction; 160 becomes 171 here.
    withData.setType(mivom::ControllerEnabled);
    EXPECT_EQ(withData.getType(), 171);
}

// PlayCutscene and ButtonPointerEntered are both number 160, so the number alone does not identify
// an event. Only the observable it is sent on keeps the two apart.
TEST_F(EventObservableTest, EventSentOnOneObservableNeverReachesObserversOfAnother)
{
    EventObservable button;
    LoggingObserver game("game", log), gui("gui", log);
    EventManager::getInstance()->addObserver(mivom::PlayCutscene, &game);
    button.addObserver(mivom::ButtonPointerEntered, &gui);

    Event entered(&button, mivom::ButtonPointerEntered);
    button.notify(&entered);
    EXPECT_EQ(log, (std::vector<std::string>{"gui:160"}));
}

TEST_F(EventObservableTest, RemovingTheLastObserverRemovesTheTypeUntilAddedAgain)
{
    EventObservable observable;
    LoggingObserver a("a", log), b("b", log);
    observable.addObserver(5, &a);
    observable.addObserver(5, &a);
    observable.addObserver(5, &b);

    // One call drops both registrations of a, leaving just b: the count goes from 3 to 1.
    observable.removeObserver(5, &a);
    EXPECT_EQ(observable.countObservers(5), 1u);
    observable.removeObserver(5, &b);
    EXPECT_FALSE(observable.hasObservers(5));
    // Type 77 never had an observer; removing one from it must do nothing.
    observable.removeObserver(77, &b);

    observable.addObserver(5, &b);
    observable.removeObservers(5);
    EXPECT_FALSE(observable.hasObservers(5));

    observable.addObserver(5, &a);
    observable.addObserver(6, &b);
    observable.removeAllObservers();
    EXPECT_FALSE(observable.hasObservers(5));
    EXPECT_FALSE(observable.hasObservers(6));
}

// All three are registered when the dispatch starts, yet b is removed before its turn. The loop
// must therefore notice changes made during the dispatch and still reach c.
TEST_F(EventObservableTest, ObserverRemovedDuringDispatchIsNotCalledAfterwards)
{
    EventObservable observable;
    LoggingObserver a("a", log), b("b", log), c("c", log);
    observable.addObserver(150, &a);
    observable.addObserver(150, &b);
    observable.addObserver(150, &c);
    a.reaction = [&] { observable.removeObserver(150, &b); };

    Event event(&observable, 150);
    observable.notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:150", "c:150"}));
}

// Counterpart of the removal test: additions wait. If a dispatch took in new observers at once, a
// reaction that keeps adding them could prolong it without end.
TEST_F(EventObservableTest, ObserverAddedDuringDispatchIsFirstCalledByTheNextDispatch)
{
    EventObservable observable;
    LoggingObserver a("a", log), late("late", log);
    observable.addObserver(150, &a);
    a.reaction = [&] {
        observable.addObserver(150, &late);
        // Clears itself so that late is added only once. It comes last because the assignment
        // destroys the lambda that is running, and its captures with it.
        a.reaction = nullptr;
    };

    Event event(&observable, 150);
    observable.notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:150"}));
    observable.notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:150", "a:150", "late:150"}));
}

// The destructor has to unregister the observer from both types, 150 being dispatched at that
// moment and 151 idle. Calling it later in the loop would use freed memory.
TEST_F(EventObservableTest, ObserverDestroyedDuringDispatchIsSkippedAndUnregistered)
{
    EventObservable observable;
    LoggingObserver a("a", log);
    auto doomed = std::make_unique<LoggingObserver>("doomed", log);
    observable.addObserver(150, &a);
    observable.addObserver(150, doomed.get());
    observable.addObserver(151, doomed.get());
    a.reaction = [&] { doomed.reset(); };

    Event event(&observable, 150);
    observable.notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:150"}));
    EXPECT_EQ(observable.countObservers(150), 1u);
    EXPECT_FALSE(observable.hasObservers(151));
}

// One observer holds three registrations over two observables, so it has to remember each
// observable it joined, not just the last.
TEST_F(EventObservableTest, DestroyedObserverLeavesEveryObservable)
{
    EventObservable first, second;
    {
        LoggingObserver gone("gone", log);
        first.addObserver(5, &gone);
        first.addObserver(6, &gone);
        second.addObserver(5, &gone);
    }
    EXPECT_FALSE(first.hasObservers(5));
    EXPECT_FALSE(first.hasObservers(6));
    EXPECT_FALSE(second.hasObservers(5));
}

TEST_F(EventObservableTest, DestroyedObservableReleasesItsObservers)
{
    // Declared outside the block so that it outlives the first observable.
    LoggingObserver a("a", log);
    {
        EventObservable observable;
        observable.addObserver(5, &a);
    }
    // The observer forgot the observable that is gone (its destructor must not try to leave
    // it): it goes on with another one, is told once and leaves it again.
    auto other = std::make_unique<EventObservable>();
    other->addObserver(5, &a);
    Event event(other.get(), 5);
    other->notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:5"}));
    EXPECT_EQ(other->countObservers(5), 1u);
    other.reset();
}

// After the reaction returns, the loop may not touch the observable again, not even to look for
// the next observer. So b is never called.
TEST_F(EventObservableTest, ObservableDeletedByAReactionStopsItsDispatch)
{
    auto observable = std::make_unique<EventObservable>();
    LoggingObserver a("a", log), b("b", log);
    observable->addObserver(150, &a);
    observable->addObserver(150, &b);
    a.reaction = [&] { observable.reset(); };

    // No sender is given, as the observable is destroyed while the event is still in use.
    Event event(nullptr, 150);
    observable->notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:150"}));
}

// An exception skips the rest of notify, so whatever notify records about a running dispatch has
// to be undone while it leaves. The second notify and the end of the block both depend on that.
TEST_F(EventObservableTest, ObservableOutlivesADispatchLeftByAnException)
{
    LoggingObserver a("a", log);
    a.reaction = [] { throw std::runtime_error("reaction failed"); };
    {
        EventObservable observable;
        observable.addObserver(150, &a);
        Event event(&observable, 150);
        EXPECT_THROW(observable.notify(&event), std::runtime_error);
        // Without the reaction the same observer can be told again and the second call is logged
        // normally.
        a.reaction = nullptr;
        observable.notify(&event);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a:150", "a:150"}));
}

// Registrations belong to one object and are not copied, either by construction or by assignment.
// Assigning also keeps the target's own: copy still calls b, and not a.
TEST_F(EventObservableTest, CopiesStartWithoutObserversAndKeepTheirOwn)
{
    EventObservable original;
    LoggingObserver a("a", log), b("b", log);
    original.addObserver(150, &a);

    EventObservable copy(original);
    EXPECT_FALSE(copy.hasObservers(150));

    copy.addObserver(150, &b);
    copy = original;
    Event event(&copy, 150);
    copy.notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"b:150"}));

    // Copying an observer does not register the copy. It has the same name and log as a, so a
    // registered copy would show up as a second "a:150".
    LoggingObserver copiedObserver(a);
    log.clear();
    original.notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:150"}));
}

TEST_F(EventObservableTest, ConstructorWithObserverRegistersIt)
{
    LoggingObserver a("a", log);
    EventObservable observable(151, &a);
    Event event(&observable, 151);
    observable.notify(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:151"}));
}

// The engine's numbers part from SFML's after MouseWheelMoved. SFML counts MouseWheelScrolled
// next, whereas the engine gives it -1 and continues with MouseButtonPressed as 8, so a plain cast
// would shift the later ones. Types without an engine number give -1.
TEST_F(EventObservableTest, WindowEventsAreNumberedTheEngineWay)
{
    struct Case
    {
        sf::Event::EventType type;
        int number;
    };
    const Case cases[] = {
        {sf::Event::Closed, 0},
        {sf::Event::Resized, 1},
        {sf::Event::LostFocus, 2},
        {sf::Event::GainedFocus, 3},
        {sf::Event::TextEntered, 4},
        {sf::Event::KeyPressed, 5},
        {sf::Event::KeyReleased, 6},
        {sf::Event::MouseWheelMoved, 7},
        {sf::Event::MouseButtonPressed, 8},
        {sf::Event::MouseButtonReleased, 9},
        {sf::Event::MouseMoved, 10},
        {sf::Event::MouseEntered, 11},
        {sf::Event::MouseLeft, 12},
        {sf::Event::JoystickButtonPressed, 13},
        {sf::Event::JoystickButtonReleased, 14},
        {sf::Event::JoystickMoved, 15},
        {sf::Event::JoystickConnected, 16},
        {sf::Event::JoystickDisconnected, 17},
        {sf::Event::MouseWheelScrolled, -1},
        {sf::Event::TouchBegan, -1},
        {sf::Event::SensorChanged, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mivom::toWindowEventType(c.type), c.number) << "event type " << c.type;
}

TEST_F(EventObservableTest, WindowEventReachesObserversOfItsEngineNumber)
{
    EventObservable observable;
    LoggingObserver mouse("mouse", log), keys("keys", log);
    observable.addObserver(mivom::WindowEventType::MouseButtonPressed, &mouse);
    observable.addObserver(mivom::WindowEventType::KeyPressed, &keys);

    observable.notifyWindowEvent(windowEvent(sf::Event::MouseButtonPressed));
    // Has no engine number, so it reaches neither observer and leaves no trace in the log.
    observable.notifyWindowEvent(windowEvent(sf::Event::MouseWheelScrolled));
    observable.notifyWindowEvent(windowEvent(sf::Event::KeyPressed));
    EXPECT_EQ(log, (std::vector<std::string>{"mouse:w8", "keys:w5"}));
}

// Removing itself must not make the loop skip the next observer: b is still called in the first
// dispatch, and alone in the second.
TEST_F(EventObservableTest, WindowEventObserverMayUnregisterDuringDispatch)
{
    EventObservable observable;
    LoggingObserver a("a", log), b("b", log);
    observable.addObserver(mivom::WindowEventType::KeyPressed, &a);
    observable.addObserver(mivom::WindowEventType::KeyPressed, &b);
    a.reaction = [&] { observable.removeObserver(mivom::WindowEventType::KeyPressed, &a); };

    observable.notifyWindowEvent(windowEvent(sf::Event::KeyPressed));
    observable.notifyWindowEvent(windowEvent(sf::Event::KeyPressed));
    EXPECT_EQ(log, (std::vector<std::string>{"a:w5", "b:w5", "b:w5"}));
}

TEST_F(EventObservableTest, PollDispatchesEachFrameEventOnceInArrivalOrder)
{
    EventManager* manager = EventManager::getInstance();
    struct KeyObserver : EventObserver
    {
        // A local struct cannot use the fixture's log by itself, so it is given a pointer, which
        // must be set before the first poll.
        std::vector<std::string>* log;
        void onWindowEvent(const sf::Event& event) override
        {
            // Reading event.key is valid because this observer is registered for the two key
            // events only. A logs as 0 and B as 1.
            log->push_back((event.type == sf::Event::KeyPressed ? "down " : "up ") + std::to_string(event.key.code));
        }
    } observer;
    observer.log = &log;
    manager->addObserver(mivom::WindowEventType::KeyPressed, &observer);
    manager->addObserver(mivom::WindowEventType::KeyReleased, &observer);

    manager->addEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::A));
    manager->addEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::A));
    manager->pollEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"down 0", "up 0"}));

    // A second poll in the same frame hands out only what arrived since.
    manager->addEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::B));
    // Hands out the new event only; the second call finds nothing left and logs nothing.
    manager->pollEvents();
    manager->pollEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"down 0", "up 0", "down 1"}));
    // Polling does not remove events: all three stay readable until clearEvents ends the frame.
    EXPECT_EQ(manager->getEvents().size(), 3u);

    // The end of the frame drops what was handed out; an event added since waits for the next poll.
    manager->addEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::B));
    // Three events were handed out and are dropped; the fourth was not polled yet and must
    // survive.
    manager->clearEvents();
    ASSERT_EQ(manager->getEvents().size(), 1u);
    manager->pollEvents();
    EXPECT_EQ(log.back(), "up 1");
    EXPECT_EQ(log.size(), 4u);
    manager->clearEvents();
    EXPECT_TRUE(manager->getEvents().empty());
}

// The filter works when the event is added, not when it is polled. MouseWheelScrolled maps to -1
// and is dropped; MouseWheelMoved is number 7 and stays.
TEST_F(EventObservableTest, EventsTheEngineDoesNotNumberAreNotKept)
{
    EventManager* manager = EventManager::getInstance();
    manager->addEvent(windowEvent(sf::Event::MouseWheelScrolled));
    manager->addEvent(windowEvent(sf::Event::MouseWheelMoved));
    ASSERT_EQ(manager->getEvents().size(), 1u);
    EXPECT_EQ(manager->getEvents().front().type, sf::Event::MouseWheelMoved);
}
