// One physics step of the engine's world: the empty world that the game steps every frame,
// and N dynamic circles and boxes packed in a walled box under gravity, detected by groups
// and by the spatial grid. Box2D 2.4 steps the same scenes in the same run as the baseline
// (when the program was built with it), with its sleeping bodies allowed and, since the
// engine has none, with every body kept awake.
//
// The bodies start a hair apart and take some tens of steps to settle into a pile, so every
// run of a scene, in either engine, first steps it the same number of untimed steps, then
// times the same fixed number of steps (each iteration is one step), and checks that every
// body is still inside the box. A smoke run (a --benchmark_min_time below 0.01 s) takes two
// of each.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Geometry/BoundingCircle.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Convex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"

#if defined(MIVO_HAVE_BOX2D)
#include <box2d/box2d.h>
#endif

#include "BenchSupport.h"

namespace
{
    const float frameTime = 1.f / 60.f;

    /// The untimed steps that let a pile settle, then the timed ones, the same for every run.
    int warmUpSteps = 120;
    int timedSteps = 60;

    /// The scene shared by both engines: bodies of size 2 on a lattice of pitch 2.1 filling
    /// a square box centred on the origin, every other one a box, with a little sideways
    /// jitter so that the pile does not stay in columns.
    struct Scene
    {
        explicit Scene(int count) : count(count)
        {
            side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
            halfExtent = side * pitch * 0.5f + 0.5f;
        }

        float bodyX(int i) const { return -halfExtent + 1.5f + (i % side) * pitch + ((i * 7) % 5) * 0.01f; }
        /// Rows from the floor (the largest y) upwards.
        float bodyY(int i) const { return halfExtent - 1.05f - (i / side) * pitch; }
        bool isBox(int i) const { return i % 2 == 1; }

        int count;
        int side;
        float halfExtent;
        const float pitch = 2.1f;
        const float wallThickness = 2.f;
    };

    /// A fresh engine world holding the scene: group 1 the bodies (tested against each
    /// other and resolved), group 2 the four walls.
    void buildEngineScene(const Scene& scene, bool useGrid)
    {
        mivop::PhysicManager::kill();
        mivop::PhysicManager* manager = mivop::PhysicManager::getInstance();
        manager->update(0.f);
        manager->setGravityDirection(mivop::Vector2<float>(0.f, 1.f));
        if (useGrid)
        {
            // Cells of twice a body's size over the box and its walls.
            const int cells = static_cast<int>(std::ceil((scene.halfExtent + scene.wallThickness) * 2.f / 4.f)) + 2;
            manager->setupGrid(mivop::Vector2<float>(4.f, 4.f), cells, cells);
            manager->setGridEnabled(true);
        }

        mivop::PhysicGroup* bodies = manager->createGroup(1);
        bodies->setSelfTesting(true);
        bodies->setSelfColliding(true);
        bodies->addInteraction(2, true);
        for (int i = 0; i < scene.count; ++i)
        {
            mivop::BoundingShape* shape = nullptr;
            if (scene.isBox(i))
                shape = new mivop::BoundingConvex(mivop::Convex<float>(2.f, 2.f));
            else
                shape = new mivop::BoundingCircle(1.f);
            shape->getGeomShape()->setCenter(scene.bodyX(i), scene.bodyY(i));
            mivop::DynamicObject* body = new mivop::DynamicObject(shape);
            body->setUsesGravity(true);
            // A bound on the speed lets the swept broad phase drop far pairs.
            body->setMaxSpeed(50.f);
            bodies->addObject(body);
        }

        mivop::PhysicGroup* walls = manager->createGroup(2);
        const float e = scene.halfExtent;
        const float t = scene.wallThickness;
        const float length = 2.f * (e + t);
        const float placement[4][4] = {
            {0.f, e + t / 2.f, length, t},  // floor (y grows downwards)
            {0.f, -e - t / 2.f, length, t}, // ceiling
            {-e - t / 2.f, 0.f, t, length}, // left
            {e + t / 2.f, 0.f, t, length},  // right
        };
        for (const auto& wall : placement)
        {
            mivop::Convex<float> box(wall[2], wall[3]);
            box.setCenter(wall[0], wall[1]);
            walls->addObject(new mivop::ColliderObject(new mivop::BoundingConvex(box)));
        }
    }

    /// Whether a pile still makes sense after its steps: no body left the box (or became
    /// not a number), and some body fell from where it stood. Heights grow downwards.
    bool pileFellAndStayedInside(const Scene& scene, const std::vector<float>& xs, const std::vector<float>& heightsBefore,
                                 const std::vector<float>& heightsAfter)
    {
        bool fell = false;
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            const bool inside = std::fabs(xs[i]) < scene.halfExtent && std::fabs(heightsAfter[i]) < scene.halfExtent;
            if (!inside)
                return false;
            fell = fell || heightsAfter[i] > heightsBefore[i];
        }
        return fell && xs.size() == static_cast<std::size_t>(scene.count);
    }

    /// The heights of the engine's bodies, in object id order; their x in `xs` when given.
    std::vector<float> engineHeights(std::vector<float>* xs = nullptr)
    {
        std::vector<float> heights;
        const mivop::PhysicGroup* bodies = mivop::PhysicManager::getInstance()->getGroup(1);
        for (const auto& entry : bodies->getObjects())
        {
            heights.push_back(entry.second->getPosition().getY());
            if (xs)
                xs->push_back(entry.second->getPosition().getX());
        }
        return heights;
    }

    void BM_EngineEmptyWorldStep(benchmark::State& state)
    {
        mivop::PhysicManager::kill();
        mivop::PhysicManager* manager = mivop::PhysicManager::getInstance();
        manager->update(0.f);
        for (auto _ : state)
            manager->update(frameTime);
        mivop::PhysicManager::kill();
    }
    BENCHMARK(BM_EngineEmptyWorldStep);

    void engineStep(benchmark::State& state, bool useGrid)
    {
        const Scene scene(static_cast<int>(state.range(0)));
        buildEngineScene(scene, useGrid);
        mivop::PhysicManager* manager = mivop::PhysicManager::getInstance();
        const std::vector<float> before = engineHeights();
        for (int step = 0; step < warmUpSteps; ++step)
            manager->update(frameTime);
        for (auto _ : state)
            manager->update(frameTime);
        state.counters["bodies"] = scene.count;
        std::vector<float> xs;
        const std::vector<float> after = engineHeights(&xs);
        bench::check(state, pileFellAndStayedInside(scene, xs, before, after), "the pile did not fall or left its box");
        mivop::PhysicManager::kill();
    }

    void BM_EngineGroupStep(benchmark::State& state)
    {
        engineStep(state, false);
    }

    void BM_EngineGridStep(benchmark::State& state)
    {
        engineStep(state, true);
    }

#if defined(MIVO_HAVE_BOX2D)
    /// The same scene in Box2D, whose y axis points up: the engine's y is negated.
    void buildBox2DScene(b2World& world, const Scene& scene)
    {
        const float e = scene.halfExtent;
        const float t = scene.wallThickness;
        b2BodyDef wallDef;
        b2Body* walls = world.CreateBody(&wallDef);
        const float placement[4][4] = {
            {0.f, -(e + t / 2.f), e + t, t / 2.f},
            {0.f, e + t / 2.f, e + t, t / 2.f},
            {-e - t / 2.f, 0.f, t / 2.f, e + t},
            {e + t / 2.f, 0.f, t / 2.f, e + t},
        };
        for (const auto& wall : placement)
        {
            b2PolygonShape box;
            box.SetAsBox(wall[2], wall[3], b2Vec2(wall[0], wall[1]), 0.f);
            walls->CreateFixture(&box, 0.f);
        }

        b2CircleShape circle;
        circle.m_radius = 1.f;
        b2PolygonShape square;
        square.SetAsBox(1.f, 1.f);
        for (int i = 0; i < scene.count; ++i)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(scene.bodyX(i), -scene.bodyY(i));
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = scene.isBox(i) ? static_cast<const b2Shape*>(&square) : &circle;
            fixture.density = 1.f;
            fixture.friction = 0.3f;
            body->CreateFixture(&fixture);
        }
    }

    void BM_Box2DEmptyWorldStep(benchmark::State& state)
    {
        b2World world(b2Vec2(0.f, -9.81f));
        for (auto _ : state)
            world.Step(frameTime, 8, 3);
    }
    BENCHMARK(BM_Box2DEmptyWorldStep);

    void box2DStep(benchmark::State& state, bool allowSleeping)
    {
        const Scene scene(static_cast<int>(state.range(0)));
        b2World world(b2Vec2(0.f, -9.81f));
        world.SetAllowSleeping(allowSleeping);
        buildBox2DScene(world, scene);
        for (int step = 0; step < warmUpSteps; ++step)
            world.Step(frameTime, 8, 3);
        for (auto _ : state)
            world.Step(frameTime, 8, 3);
        state.counters["bodies"] = scene.count;
        // Box2D's y points up: its heights are negated to compare them as the engine's.
        std::vector<float> xs, before, after;
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        {
            if (body->GetType() != b2_dynamicBody)
                continue;
            xs.push_back(body->GetPosition().x);
            after.push_back(-body->GetPosition().y);
        }
        // The list holds the newest body first.
        for (int i = scene.count - 1; i >= 0; --i)
            before.push_back(scene.bodyY(i));
        bench::check(state, pileFellAndStayedInside(scene, xs, before, after), "the pile did not fall or left its box");
    }

    void BM_Box2DStep(benchmark::State& state)
    {
        box2DStep(state, true);
    }

    void BM_Box2DStepAwake(benchmark::State& state)
    {
        box2DStep(state, false);
    }
#endif
}

namespace
{
    /// Whether the command line asks for a smoke run: a minimum time below 0.01 s.
    bool isSmokeRun(int argc, char** argv)
    {
        const char* flag = "--benchmark_min_time=";
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0 && std::atof(argv[i] + std::strlen(flag)) < 0.01)
                return true;
        return false;
    }

    /// A scene benchmark at 100, 1,000 and 5,000 bodies, each run the same fixed steps.
    void registerSceneBenchmark(const char* name, void (*run)(benchmark::State&))
    {
        benchmark::RegisterBenchmark(name, run)
            ->Arg(100)
            ->Arg(1000)
            ->Arg(5000)
            ->Iterations(timedSteps)
            ->Unit(benchmark::kMicrosecond);
    }
}

int main(int argc, char** argv)
{
    if (isSmokeRun(argc, argv))
    {
        warmUpSteps = 2;
        timedSteps = 2;
    }
    registerSceneBenchmark("BM_EngineGroupStep", BM_EngineGroupStep);
    registerSceneBenchmark("BM_EngineGridStep", BM_EngineGridStep);
#if defined(MIVO_HAVE_BOX2D)
    registerSceneBenchmark("BM_Box2DStep", BM_Box2DStep);
    registerSceneBenchmark("BM_Box2DStepAwake", BM_Box2DStepAwake);
#endif
    return bench::runAll(argc, argv);
}
