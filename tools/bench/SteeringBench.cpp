// The entities' frame step for N entities (1,000 and 10,000), one frame per iteration:
// - EntitySeek: entities with a moving body in the physics world and a Mind of one Seek,
//   each asking its Mind for the steering, pushing its body's velocity and standing on it;
// - PlainSeek: the baseline, the same arithmetic on plain arrays of positions and velocities
//   (direction to the target, normalised, added times the maximum speed, bounded by it);
// - EntityWithoutMind: animated entities with neither Mind nor body (the game's laser
//   beams), whose frame step comes down to the animation's;
// - SpriteStep: the baseline, the frame step of animated sprites.
// The physics step itself is not timed (the physics benchmark has it).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/SFMLManager.h"
#include "Geometry/BoundingCircle.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Resources/Animation.h"
#include "Resources/AnimationFrame.h"
#include "Resources/AnimationState.h"
#include "Scripting/Seek.h"
#include "World/Entity.h"

#include "BenchSupport.h"

namespace
{
    const float FrameTime = 1.f / 60.f;
    const float MaxSpeed = 100.f;
    const int Frames = 4;

    void entityCounts(benchmark::internal::Benchmark* run)
    {
        run->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
    }

    /// Where entity i starts, and the point it heads for.
    mivop::Vector2<float> startOf(int i)
    {
        return mivop::Vector2<float>(static_cast<float>(i % 100) * 10.f, static_cast<float>(i / 100) * 10.f);
    }
    const mivop::Vector2<float> target(5000.f, -3000.f);

    /// An animation of four frames of 100 ms, without pictures: the step is what is timed.
    std::unique_ptr<mivom::Animation> makeAnimation()
    {
        std::unique_ptr<mivom::Animation> animation(new mivom::Animation());
        animation->setName("beam");
        for (int i = 0; i < Frames; ++i)
        {
            mivom::AnimationFrame* frame = new mivom::AnimationFrame();
            frame->setDuration(100.f);
            animation->addFrame(i, frame);
        }
        return animation;
    }

    /// Whether a velocity heads for the target from the position, no faster than the
    /// maximum speed.
    bool headsForTheTarget(const mivop::Vector2<float>& velocity, const mivop::Vector2<float>& position)
    {
        const mivop::Vector2<float> toTarget = target - position;
        const float along = velocity.getX() * toTarget.getX() + velocity.getY() * toTarget.getY();
        return along > 0.f && velocity.getLength() <= MaxSpeed * 1.001f;
    }

    /// Whether an animation stepped `steps` frames of 100 ms shows the frame its time
    /// reached.
    bool showsFrameOfItsTime(int frame, std::int64_t steps)
    {
        return bench::showsFrameOfItsTime(frame, Frames, 100.0, 0.0, steps, FrameTime * 1000.f);
    }

    void EntitySeek(benchmark::State& state)
    {
        mivom::SFMLManager::getInstance()->setFrameTime(FrameTime);
        std::vector<std::unique_ptr<mivom::Entity>> entities;
        for (int i = 0; i < state.range(0); ++i)
        {
            mivom::Entity* entity = new mivom::Entity();
            mivop::DynamicObject* body = new mivop::DynamicObject(new mivop::BoundingCircle(1.f));
            body->setMaxSpeed(MaxSpeed);
            entity->setPhysicObject(body);
            entity->setPosition(startOf(i), 0);
            body->setGroupId(1);
            entity->addBehavior(new mivom::Seek(target, 1.f, 5.f), 1.f);
            entities.emplace_back(entity);
        }
        for (auto _ : state)
            for (const auto& entity : entities)
                entity->frameUpdate();
        state.SetItemsProcessed(state.iterations() * state.range(0));
        bool seeking = true;
        for (std::size_t i = 0; i < entities.size() && seeking; ++i)
            seeking = headsForTheTarget(entities[i]->getPhysicObject()->getLinearVelocity(), startOf(static_cast<int>(i)));
        entities.clear();
        mivop::PhysicManager::kill();
        bench::check(state, seeking, "an entity does not head for its target");
    }
    BENCHMARK(EntitySeek)->Apply(entityCounts);

    void PlainSeek(benchmark::State& state)
    {
        struct Mover
        {
            float x, y, vx, vy, drawnX, drawnY;
        };
        std::vector<Mover> movers;
        for (int i = 0; i < state.range(0); ++i)
        {
            const mivop::Vector2<float> start = startOf(i);
            movers.push_back(Mover{start.getX(), start.getY(), 0.f, 0.f, start.getX(), start.getY()});
        }
        for (auto _ : state)
        {
            for (Mover& m : movers)
            {
                float dx = target.getX() - m.drawnX;
                float dy = target.getY() - m.drawnY;
                const float length = std::sqrt(dx * dx + dy * dy);
                if (length > 0.f)
                {
                    dx /= length;
                    dy /= length;
                }
                if (dx * dx + dy * dy > 0.0001f)
                {
                    m.vx += dx * MaxSpeed;
                    m.vy += dy * MaxSpeed;
                    const float speed = std::sqrt(m.vx * m.vx + m.vy * m.vy);
                    if (speed > MaxSpeed)
                    {
                        m.vx *= MaxSpeed / speed;
                        m.vy *= MaxSpeed / speed;
                    }
                }
                m.drawnX = m.x;
                m.drawnY = m.y;
            }
            benchmark::DoNotOptimize(movers.data());
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        bool seeking = true;
        for (const Mover& m : movers)
            seeking = seeking && headsForTheTarget(mivop::Vector2<float>(m.vx, m.vy), mivop::Vector2<float>(m.x, m.y));
        bench::check(state, seeking, "a mover does not head for its target");
    }
    BENCHMARK(PlainSeek)->Apply(entityCounts);

    template <class Drawable>
    void animatedSteps(benchmark::State& state)
    {
        mivom::SFMLManager::getInstance()->setFrameTime(FrameTime);
        std::unique_ptr<mivom::Animation> animation = makeAnimation();
        std::vector<std::unique_ptr<Drawable>> items;
        for (int i = 0; i < state.range(0); ++i)
        {
            items.emplace_back(new Drawable());
            items.back()->setAnimation(animation.get());
        }
        for (auto _ : state)
            for (const auto& item : items)
                item->frameUpdate();
        state.SetItemsProcessed(state.iterations() * state.range(0));
        // A few more steps, untimed, take the animation across frames even in a short run.
        const int extraSteps = 15;
        for (int k = 0; k < extraSteps; ++k)
            items.back()->frameUpdate();
        const mivom::AnimationState* played = items.back()->getAnimationState();
        bench::check(state,
                     played && showsFrameOfItsTime(played->getCurrentFrameIndex(), state.iterations() + extraSteps),
                     "an animation shows a frame its time did not reach");
    }

    void EntityWithoutMind(benchmark::State& state)
    {
        animatedSteps<mivom::Entity>(state);
    }
    BENCHMARK(EntityWithoutMind)->Apply(entityCounts);

    void SpriteStep(benchmark::State& state)
    {
        animatedSteps<mivom::Sprite>(state);
    }
    BENCHMARK(SpriteStep)->Apply(entityCounts);
}

int main(int argc, char** argv)
{
    return bench::runAll(argc, argv);
}
