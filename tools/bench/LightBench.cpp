// The cost of one light for one frame, against its sector count (8, 32, 128) and the number
// of obstacles within its reach (0, 10, 100):
// - PointLightUpdate: the lit triangles rebuilt against the obstacles (the processor work
//   of the light pass, done for every enabled light every frame);
// - PointLightFrame: update and draw into a light map, as the light manager runs it;
// - TrianglesAsShapes beside TrianglesBatched: drawing one light's triangles as one engine
//   shape per triangle, each in its own draw call, against the one vertex array the light
//   draws in one call.
// The drawing benchmarks need an X display; without one they report an error and skip.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>

#include "Geometry/BoundingCircle.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Convex.h"
#include "Graphics/LightManager.h"
#include "Graphics/PointLight.h"
#include "Graphics/Shape.h"
#include "Physics/ColliderObject.h"

#include "BenchSupport.h"

namespace
{
    const float Reach = 300.f;
    const mivop::Vector2<float> LightPosition(400.f, 400.f);

    /// Boxes and circles (one in five) strewn around the light, all within its reach.
    class Obstacles
    {
    public:
        explicit Obstacles(int count)
        {
            std::mt19937 random(1234);
            std::uniform_real_distribution<float> angle(0.f, 6.28318f);
            std::uniform_real_distribution<float> distance(40.f, Reach - 30.f);
            std::uniform_real_distribution<float> size(8.f, 30.f);
            for (int i = 0; i < count; ++i)
            {
                const float a = angle(random);
                const float d = distance(random);
                const float x = LightPosition.getX() + d * std::cos(a);
                const float y = LightPosition.getY() + d * std::sin(a);
                mivop::BoundingShape* shape = nullptr;
                if (i % 5 == 4)
                {
                    auto* circle = new mivop::BoundingCircle(size(random) / 2.f);
                    circle->translate(mivop::Vector2<float>(x, y));
                    shape = circle;
                }
                else
                {
                    mivop::Convex<float> box(size(random), size(random));
                    box.setCenter(x, y);
                    auto* polygon = new mivop::BoundingConvex(box);
                    polygon->setAngle(static_cast<float>(i * 37 % 90));
                    shape = polygon;
                }
                bodies.push_back(std::make_unique<mivop::ColliderObject>(shape));
                map[bodies.back()->getObjectId()] = bodies.back().get();
            }
        }

        const mivom::PointLight::ObstacleMap& get() const { return map; }

    private:
        std::vector<std::unique_ptr<mivop::ColliderObject>> bodies;
        mivom::PointLight::ObstacleMap map;
    };

    mivom::PointLight makeLight(int sectors)
    {
        return mivom::PointLight(LightPosition, 255.f, Reach, sectors, mivom::Color(255, 240, 200, 255));
    }

    /// The obstacles and the light of a benchmark's arguments (sectors, obstacles).
    struct LitScene
    {
        explicit LitScene(const benchmark::State& state)
            : obstacles(static_cast<int>(state.range(1))), light(makeLight(static_cast<int>(state.range(0))))
        {
        }

        const Obstacles obstacles;
        mivom::PointLight light;
    };

    /// A lit scene with a light map to draw it into.
    struct DrawnScene : LitScene
    {
        explicit DrawnScene(const benchmark::State& state) : LitScene(state) { target.create(830, 830); }

        sf::RenderTexture target;
    };

    /// Whether the light's triangles fill its sectors out to its reach, shortened (by a
    /// shadow) somewhere exactly when there are obstacles.
    bool trianglesFitTheScene(const mivom::PointLight& light, const benchmark::State& state)
    {
        const sf::VertexArray& triangles = light.getTriangles();
        if (light.getTriangleCount() < static_cast<std::size_t>(state.range(0)))
            return false;
        bool shortened = false;
        for (std::size_t i = 0; i + 2 < triangles.getVertexCount(); i += 3)
            for (std::size_t corner = 1; corner <= 2; ++corner)
            {
                const sf::Vector2f rim = triangles[i + corner].position - triangles[i].position;
                const float distance = std::hypot(rim.x, rim.y);
                if (distance > Reach + 0.01f)
                    return false;
                shortened = shortened || distance < Reach - 0.01f;
            }
        return shortened == (state.range(1) > 0);
    }

    /// Whether the light map is lit at the light and dark beyond its reach.
    bool lightMapShowsTheLight(const sf::RenderTexture& target)
    {
        const sf::Image map = target.getTexture().copyToImage();
        const sf::Color atLight = map.getPixel(static_cast<unsigned>(LightPosition.getX()),
                                               static_cast<unsigned>(LightPosition.getY()));
        const sf::Color farAway = map.getPixel(2, 2);
        return atLight.r > 100 && atLight.g > 100 && farAway == sf::Color::Black;
    }

    void sectorsAndObstacles(benchmark::internal::Benchmark* benchmark)
    {
        benchmark->ArgNames({"sectors", "obstacles"});
        for (int sectors : {8, 32, 128})
            for (int obstacles : {0, 10, 100})
                benchmark->Args({sectors, obstacles});
    }

    void PointLightUpdate(benchmark::State& state)
    {
        LitScene scene(state);
        for (auto _ : state)
        {
            scene.light.update(scene.obstacles.get());
            benchmark::DoNotOptimize(scene.light.getTriangles().getVertexCount());
        }
        state.counters["triangles"] = static_cast<double>(scene.light.getTriangleCount());
        bench::check(state, trianglesFitTheScene(scene.light, state), "the lit triangles do not fit the obstacles");
    }
    BENCHMARK(PointLightUpdate)->Apply(sectorsAndObstacles)->Unit(benchmark::kMicrosecond);

    void PointLightFrame(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        DrawnScene scene(state);
        for (auto _ : state)
        {
            scene.target.clear();
            scene.light.update(scene.obstacles.get());
            scene.light.draw(&scene.target);
            bench::finish(scene.target);
        }
        bench::check(state, lightMapShowsTheLight(scene.target), "the light map does not show the light");
        mivom::LightManager::kill();
    }
    BENCHMARK(PointLightFrame)->Apply(sectorsAndObstacles)->Unit(benchmark::kMicrosecond);

    /// The baseline: one engine shape per lit triangle, each drawn with its own call.
    void TrianglesAsShapes(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        DrawnScene scene(state);
        scene.light.update(scene.obstacles.get());
        const sf::VertexArray& triangles = scene.light.getTriangles();
        for (auto _ : state)
        {
            scene.target.clear();
            for (std::size_t i = 0; i < triangles.getVertexCount(); i += 3)
            {
                mivom::Shape shape;
                shape.setFillColor(mivom::Color(triangles[i].color));
                for (std::size_t k = 0; k < 3; ++k)
                    shape.addPoint(triangles[i + k].position.x, triangles[i + k].position.y,
                                   mivom::Color(triangles[i + k].color));
                shape.setBlendMode(mivom::BlendAdd);
                shape.setOutlineEnabled(false);
                shape.setPosition(scene.light.getTrianglesPosition(), 1);
                scene.target.draw(shape);
            }
            bench::finish(scene.target);
        }
        bench::check(state, lightMapShowsTheLight(scene.target), "the shapes do not show the light");
    }
    BENCHMARK(TrianglesAsShapes)->Apply(sectorsAndObstacles)->Unit(benchmark::kMicrosecond);

    void TrianglesBatched(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        DrawnScene scene(state);
        scene.light.update(scene.obstacles.get());
        for (auto _ : state)
        {
            scene.target.clear();
            scene.light.draw(&scene.target);
            bench::finish(scene.target);
        }
        bench::check(state, lightMapShowsTheLight(scene.target), "the light map does not show the light");
        mivom::LightManager::kill();
    }
    BENCHMARK(TrianglesBatched)->Apply(sectorsAndObstacles)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    // One context for the whole run keeps the connection to the X server open between the
    // benchmarks: a server whose last client leaves resets, and refuses clients meanwhile.
    std::unique_ptr<sf::Context> context;
    if (bench::displayIsSet())
    {
        bench::keepGLDriverLoaded();
        context = std::make_unique<sf::Context>();
    }
    return bench::runAll(argc, argv);
}
