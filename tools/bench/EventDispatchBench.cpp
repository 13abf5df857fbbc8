// Handing out events: an observable's notify and the event manager's per-frame dispatch of
// window events, beside a plain loop of virtual calls over the same observers.

#include <benchmark/benchmark.h>

#include <vector>

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventObservable.h"
#include "Core/EventObserver.h"
#include "Core/SFMLManager.h"
#include "Core/WindowEventType.h"

#include "BenchSupport.h"

namespace
{
    class CountingObserver : public mivom::EventObserver
    {
    public:
        void onEvent(mivom::Event* event) override { count += event->getType(); }
        void onWindowEvent(const sf::Event& event) override { count += event.type; }
        long count = 0;
    };

    /// Whether every observer was called `calls` times with events of the type given.
    bool everyoneCounted(const std::vector<CountingObserver>& observers, long calls, long type)
    {
        for (const CountingObserver& observer : observers)
            if (observer.count != calls * type)
                return false;
        return true;
    }

    /// The baseline: the same calls without registrations, snapshot or checks.
    void PlainVirtualCalls(benchmark::State& state)
    {
        std::vector<CountingObserver> observers(static_cast<size_t>(state.range(0)));
        std::vector<mivom::EventObserver*> list;
        for (CountingObserver& observer : observers)
            list.push_back(&observer);
        mivom::Event event(nullptr, 121);
        for (auto _ : state)
        {
            for (mivom::EventObserver* observer : list)
                observer->onEvent(&event);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        bench::check(state, everyoneCounted(observers, state.iterations(), 121), "an observer missed a call");
    }
    BENCHMARK(PlainVirtualCalls)->Arg(1)->Arg(8)->Arg(64);

    void ObservableNotify(benchmark::State& state)
    {
        std::vector<CountingObserver> observers(static_cast<size_t>(state.range(0)));
        mivom::EventObservable observable;
        for (CountingObserver& observer : observers)
            observable.addObserver(121, &observer);
        mivom::Event event(&observable, 121);
        for (auto _ : state)
        {
            observable.notify(&event);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        bench::check(state, everyoneCounted(observers, state.iterations(), 121), "an observer missed an event");
    }
    BENCHMARK(ObservableNotify)->Arg(1)->Arg(8)->Arg(64);

    /// A busy frame: 32 window events handed to 8 observers of their kinds, then cleared.
    void FrameOfWindowEvents(benchmark::State& state)
    {
        std::vector<CountingObserver> observers(8);
        mivom::EventManager manager;
        for (CountingObserver& observer : observers)
        {
            manager.addObserver(mivom::WindowEventType::KeyPressed, &observer);
            manager.addObserver(mivom::WindowEventType::MouseMoved, &observer);
        }
        sf::Event key{};
        key.type = sf::Event::KeyPressed;
        sf::Event move{};
        move.type = sf::Event::MouseMoved;
        for (auto _ : state)
        {
            for (int i = 0; i < 16; ++i)
            {
                manager.addEvent(key);
                manager.addEvent(move);
            }
            // Without a window the poll only hands out what was added.
            manager.pollEvents();
            manager.clearEvents();
        }
        state.SetItemsProcessed(state.iterations() * 32);
        mivom::SFMLManager::kill();
        // Each frame tells every observer of 16 key presses and 16 moves.
        bench::check(state, everyoneCounted(observers, state.iterations() * 16, sf::Event::KeyPressed + sf::Event::MouseMoved),
                     "an observer missed a window event");
    }
    BENCHMARK(FrameOfWindowEvents);
}

int main(int argc, char** argv)
{
    return bench::runAll(argc, argv);
}
