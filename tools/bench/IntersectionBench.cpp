// The narrow phase of the physics step: pairs tested per second for polygon against
// polygon (4 to 8 points), circle against circle and polygon against circle, beside the
// plain broad-phase radius check that every pair passes before it reaches them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Geometry/BoundingCircle.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Convex.h"
#include "Geometry/IntersectionCircleCircle.h"
#include "Geometry/IntersectionConvexCircle.h"
#include "Geometry/IntersectionConvexConvex.h"
#include "utils/Random.h"

#include "BenchSupport.h"

namespace
{
    using mivop::BoundingShape;
    using mivop::Vector2;

    // Also the exclusive upper bound of a valid hit count: a pass that reports 0 or all 256 pairs
    // fails countsAgree.
    const int pairCount = 256;

    // Scales the generator's next value to the range; half the maximum in draw(-3, 3) gives 0.
    // Each call advances the shared generator, so adding or reordering calls changes all the pairs
    // drawn after it.
    float draw(float low, float high)
    {
        return low + (high - low) * static_cast<float>(tools::random()) / static_cast<float>(tools::getRandomMax());
    }

    /// A regular polygon of `points` corners on a circle of radius 1 around (x, y).
    std::unique_ptr<BoundingShape> makePolygon(int points, float x, float y)
    {
        std::vector<mivop::Point<float>> corners;
        for (int i = 0; i < points; ++i)
        {
            // Spreads the corners evenly over a full turn in radians; with 4 points they lie at 0,
            // 90, 180 and 270 degrees.
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
            corners.emplace_back(std::cos(angle), std::sin(angle));
        }
        mivop::Convex<float> polygon;
        polygon.setPoints(corners);
        polygon.translate(Vector2<float>(x, y));
        std::unique_ptr<BoundingShape> shape(new mivop::BoundingConvex(polygon));
        // Takes one draw whatever the corner count, so after the same seed the scenes of 4 to 8
        // corners share their centres, gaps, angles and velocities and differ only in shape.
        shape->setAngle(draw(0.f, 360.f));
        return shape;
    }

    std::unique_ptr<BoundingShape> makeCircle(float x, float y)
    {
        std::unique_ptr<BoundingShape> shape(new mivop::BoundingCircle(1.f));
        shape->translate(Vector2<float>(x, y));
        return shape;
    }

    /// Pairs placed at random within reach of each other, as the broad phase hands them
    /// on: some overlap, some meet within the step, some miss.
    struct Pairs
    {
        Pairs(int firstPoints, int secondPoints)
        {
            // Reseeding gives each benchmark the same pairs on every run, whichever benchmarks ran
            // before it.
            tools::seedRandom(1234);
            for (int i = 0; i < pairCount; ++i)
            {
                const float x = draw(-500.f, 500.f);
                const float y = draw(-500.f, 500.f);
                // A corner count of 0 asks for a circle.
                first.push_back(firstPoints > 0 ? makePolygon(firstPoints, x, y) : makeCircle(x, y));
                // Shapes of radius 1 can only touch with centres at most 2 apart. A gap of (1, 1)
                // is 1.41 and overlaps for circles, while (3, 3) is 4.24 and lies apart.
                const float gapX = draw(-3.f, 3.f);
                const float gapY = draw(-3.f, 3.f);
                second.push_back(secondPoints > 0 ? makePolygon(secondPoints, x + gapX, y + gapY)
                                                  : makeCircle(x + gapX, y + gapY));
                firstVelocity.emplace_back(draw(-60.f, 60.f), draw(-60.f, 60.f));
                secondVelocity.emplace_back(draw(-60.f, 60.f), draw(-60.f, 60.f));
            }
        }

        // Index i names the same pair in all four vectors. The shapes are owned here and the tests
        // get raw pointers, so the scene must outlive the passes over it.
        std::vector<std::unique_ptr<BoundingShape>> first;
        std::vector<std::unique_ptr<BoundingShape>> second;
        std::vector<Vector2<float>> firstVelocity;
        std::vector<Vector2<float>> secondVelocity;
    };

    // At 60 units per second a shape moves 1 unit in this step, so two shapes can close a gap by
    // up to 2 units along an axis.
    const float dt = 1.f / 60.f;

    /// Whether every pass over the pairs found the same count, and that count holds some pairs
    /// but not all: the scene is built with hits and misses.
    bool countsAgree(benchmark::State& state, std::int64_t total, int perPass)
    {
        return total == perPass * state.iterations() && perPass > 0 && perPass < pairCount;
    }

    // Test is any type with this setup and compute. One object serves all pairs, so setup has to
    // come before each compute.
    template <class Test>
    int hitsOfOnePass(Test& test, const Pairs& pairs)
    {
        int hits = 0;
        for (int i = 0; i < pairCount; ++i)
        {
            test.setup(pairs.first[i].get(), pairs.firstVelocity[i], pairs.secondVelocity[i], dt, pairs.second[i].get());
            hits += test.compute() ? 1 : 0;
        }
        return hits;
    }

    template <class Test>
    void runPairs(benchmark::State& state, const Pairs& pairs)
    {
        Test test;
        // An untimed pass sets the reference count; with 100 hits per pass, 1000 timed passes must
        // add up to 100000.
        const int perPass = hitsOfOnePass(test, pairs);
        std::int64_t hits = 0;
        for (auto _ : state)
        {
            hits += hitsOfOnePass(test, pairs);
            // Makes the sum count as used, so the compiler can't drop the passes.
            benchmark::DoNotOptimize(hits);
        }
        state.SetItemsProcessed(state.iterations() * pairCount);
        state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * pairCount);
        bench::check(state, countsAgree(state, hits, perPass), "the hit count is off");
    }

    void BM_BroadPhaseRadiusCheck(benchmark::State& state)
    {
        const Pairs pairs(4, 4);
        const auto nearOfOnePass = [&pairs] {
            int near = 0;
            for (int i = 0; i < pairCount; ++i)
            {
                const mivop::Point<float> a = pairs.first[i]->getCenter();
                const mivop::Point<float> b = pairs.second[i]->getCenter();
                const float reach = pairs.first[i]->getBoundingRadius() + pairs.second[i]->getBoundingRadius();
                const float dx = b.x - a.x;
                const float dy = b.y - a.y;
                // Comparing squares spares a square root. With a reach of 2, an offset of (1, 1)
                // gives 2 < 4 and is near; (2, 0) gives 4 and isn't. Velocities play no part.
                near += dx * dx + dy * dy < reach * reach ? 1 : 0;
            }
            return near;
        };
        const int perPass = nearOfOnePass();
        std::int64_t near = 0;
        for (auto _ : state)
        {
            near += nearOfOnePass();
            benchmark::DoNotOptimize(near);
        }
        state.SetItemsProcessed(state.iterations() * pairCount);
        bench::check(state, countsAgree(state, near, perPass), "the count of near pairs is off");
    }
    BENCHMARK(BM_BroadPhaseRadiusCheck);

    void BM_ConvexConvex(benchmark::State& state)
    {
        const int points = static_cast<int>(state.range(0));
        const Pairs pairs(points, points);
        runPairs<mivop::IntersectionConvexConvex>(state, pairs);
    }
    BENCHMARK(BM_ConvexConvex)->DenseRange(4, 8);

    void BM_CircleCircle(benchmark::State& state)
    {
        const Pairs pairs(0, 0);
        runPairs<mivop::IntersectionCircleCircle>(state, pairs);
    }
    BENCHMARK(BM_CircleCircle);

    void BM_ConvexCircle(benchmark::State& state)
    {
        // The polygon goes first and the circle second, the order in which setup receives them.
        const Pairs pairs(static_cast<int>(state.range(0)), 0);
        runPairs<mivop::IntersectionConvexCircle>(state, pairs);
    }
    BENCHMARK(BM_ConvexCircle)->Arg(4)->Arg(8);
}

int main(int argc, char** argv)
{
    return bench::runAll(argc, argv);
}
