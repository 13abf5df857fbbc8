// A body crossing a world of 10 x 10 maps, each 1280 x 720 with 500 sprites and 40 physics
// bodies, seen through a camera of the window's size that follows it: along the top row
// from the left end to the right end, then down the last column, 80 pixels a frame. The map
// manager streams the neighbours (radius 1, all eight links) and draws the maps around the
// current one, culled by the camera. One iteration is the whole walk; each frame (the
// physics step, the manager's update and draw, and waiting for the drawing to finish) is
// timed, and the counters give the worst, the 95th percentile and the mean frame in
// milliseconds. The walk starts once the maps around the body are loaded and drawn once,
// which also warms the driver up (the baseline draws one frame first for the same reason):
// - EngineWalk/0: streaming at once, on the main thread;
// - EngineWalk/1: init and deinit on the map worker;
// - PlainWalk: the baseline of the graphics library alone, the same sprites at the same
//   places as sf::Sprite, drawn for the maps around the body's map when they meet the
//   view, through the same moving view.
// They need an X display; without one they report an error and skip.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "Core/SFMLManager.h"
#include "Geometry/Convex.h"
#include "Graphics/Camera.h"
#include "Graphics/Sprite.h"
#include "Geometry/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Resources/Image.h"
#include "World/Map.h"
#include "World/MapBackgroundQueue.h"
#include "World/MapLayer.h"
#include "World/MapManager.h"

#include "BenchSupport.h"

namespace
{
    const unsigned Width = 1280;
    const unsigned Height = 720;
    const int Side = 10;
    const int SpritesPerMap = 500;
    const int BodiesPerMap = 40;
    const int Cell = 32;
    const float Step = 80.f;

    typedef std::chrono::steady_clock Clock;

    /// Where sprite i of a map stands in it.
    sf::Vector2f placeOf(int i)
    {
        return sf::Vector2f(static_cast<float>((i * 53) % (Width - Cell)), static_cast<float>((i * 31) % (Height - Cell)));
    }

    /// One page of four cells shared by every sprite.
    tools::SharedCountedHandle<mivom::Resource> makePage()
    {
        sf::Image pixels;
        pixels.create(Cell * 4, Cell);
        for (unsigned x = 0; x < pixels.getSize().x; ++x)
            for (unsigned y = 0; y < pixels.getSize().y; ++y)
                pixels.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 2), static_cast<sf::Uint8>(y * 8), 128, 200));
        mivom::Image* image = new mivom::Image("page", "page");
        image->loadFromImage(pixels);
        return image->getOwningHandle();
    }

    sf::IntRect cellOf(int i)
    {
        return sf::IntRect((i % 4) * Cell, 0, Cell, Cell);
    }

    /// The walk's path, one point a frame, in world coordinates: the centre of the top left
    /// map to the right end of the top row, then down the last column.
    std::vector<sf::Vector2f> walkPath()
    {
        std::vector<sf::Vector2f> path;
        sf::Vector2f at(Width / 2.f, Height / 2.f);
        const float right = (Side - 0.5f) * Width;
        const float bottom = (Side - 0.5f) * Height;
        for (; at.x < right; at.x += Step)
            path.push_back(at);
        for (; at.y < bottom; at.y += Step)
            path.push_back(at);
        return path;
    }

    /// Worst, 95th percentile and mean frame of a walk, as counters (milliseconds).
    struct FrameTimes
    {
        void add(Clock::duration frame) { frames.push_back(std::chrono::duration<double, std::milli>(frame).count()); }

        void report(benchmark::State& state)
        {
            if (frames.empty())
                return;
            std::sort(frames.begin(), frames.end());
            double total = 0.0;
            for (double ms : frames)
                total += ms;
            state.counters["worst_ms"] = frames.back();
            state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
            state.counters["mean_ms"] = total / static_cast<double>(frames.size());
            state.counters["frames"] = static_cast<double>(frames.size());
        }

        std::vector<double> frames;
    };

    /// The engine's world: the window (whose off-screen image the manager draws into), the
    /// camera, the maps registered with the manager and the body in the first map.
    struct EngineWorld
    {
        explicit EngineWorld(bool backgroundJobs) : camera(mivop::Vector2<float>(Width / 2.f, Height / 2.f),
                                                           mivop::Vector2<float>(Width, Height))
        {
            mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
            sfml->setVideoMode(Width, Height, false, 32);
            sfml->setResolution(Width, Height, 32);
            sfml->createWindow();
            sfml->addCamera("walk", &camera);
            sfml->useCamera("walk");
            mivop::PhysicManager::getInstance()->update(0.f);

            page = makePage();
            manager = mivom::MapManager::getInstance();
            for (int row = 0; row < Side; ++row)
                for (int column = 0; column < Side; ++column)
                    manager->registerMap(makeMap(row, column));
            manager->setStreamingRadius(1);
            manager->setStreamingFlags(mivom::MapStreamingHorizontal | mivom::MapStreamingVertical |
                                       mivom::MapStreamingDiagonal);
            if (backgroundJobs)
            {
                manager->setBackgroundJobs(mivom::MapJobInit | mivom::MapJobDeinit);
                manager->startBackgroundLoading();
            }
            body = new mivom::Sprite(page);
            body->setTextureRect(cellOf(0));
            body->sf::Transformable::setPosition(Width / 2.f, Height / 2.f);
            manager->getMap(1)->setTrackedSprite(body, 0, true);
            manager->setCurrentMap(manager->getMap(1));
        }

        ~EngineWorld()
        {
            manager->deinitAll();
            mivom::MapBackgroundQueue::kill();
            mivom::MapManager::kill();
            mivop::PhysicManager::kill();
            mivom::SFMLManager::kill();
        }

        mivom::Map* makeMap(int row, int column)
        {
            const int id = row * Side + column + 1;
            mivom::Map* map = new mivom::Map(id);
            map->setSize(Width, Height);
            map->setPosition(column * static_cast<float>(Width), row * static_cast<float>(Height));
            if (row > 0)
                map->setNeighbourId(mivom::MapDirectionUp, id - Side);
            if (column < Side - 1)
                map->setNeighbourId(mivom::MapDirectionRight, id + 1);
            if (row < Side - 1)
                map->setNeighbourId(mivom::MapDirectionDown, id + Side);
            if (column > 0)
                map->setNeighbourId(mivom::MapDirectionLeft, id - 1);
            if (row > 0 && column < Side - 1)
                map->setNeighbourId(3, id - Side + 1);
            if (row < Side - 1 && column < Side - 1)
                map->setNeighbourId(6, id + Side + 1);
            if (row < Side - 1 && column > 0)
                map->setNeighbourId(12, id + Side - 1);
            if (row > 0 && column > 0)
                map->setNeighbourId(9, id - Side - 1);
            map->addEdgeWarpZones();

            mivom::MapLayer* layer = map->createLayer(0);
            for (int i = 0; i < SpritesPerMap; ++i)
            {
                mivom::Sprite* sprite = new mivom::Sprite(page);
                sprite->setTextureRect(cellOf(i));
                sprite->sf::Transformable::setPosition(placeOf(i));
                sprite->setDepth(i % 7);
                layer->addSprite(sprite, true);
            }
            mivop::PhysicGroup* group = new mivop::PhysicGroup(1000 + id);
            for (int i = 0; i < BodiesPerMap; ++i)
            {
                mivop::Convex<float> box(16.f, 16.f);
                const sf::Vector2f at = placeOf(i * 11);
                box.setCenter(at.x, at.y);
                group->addObject(new mivop::ColliderObject(new mivop::BoundingConvex(box)));
            }
            layer->addPhysicGroup(group);
            return map;
        }

        /// One frame with the body at that world point: the world steps, the manager updates
        /// and draws, the drawing finishes.
        void frame(const sf::Vector2f& at)
        {
            mivom::Map* current = manager->getCurrentMap();
            body->sf::Transformable::setPosition(at - current->getPosition());
            camera.setCenter(at);
            mivom::SFMLManager::getInstance()->getRenderTexture()->clear();
            mivop::PhysicManager::getInstance()->update(1.f / 60.f);
            manager->update();
            bench::finish(*mivom::SFMLManager::getInstance()->getRenderTexture());
        }

        /// Whether a map of the current one's neighbourhood is still with the worker.
        bool isLoading() const
        {
            const mivom::Map* current = manager->getCurrentMap();
            if (manager->isInFlight(current))
                return true;
            for (const auto& neighbour : current->getNeighbours())
                if (neighbour.second && manager->isInFlight(neighbour.second))
                    return true;
            return false;
        }

        mivom::Camera camera;
        tools::SharedCountedHandle<mivom::Resource> page;
        mivom::MapManager* manager;
        mivom::Sprite* body;
    };

    void EngineWalk(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        const std::vector<sf::Vector2f> path = walkPath();
        FrameTimes times;
        for (auto _ : state)
        {
            // The walk starts once the maps around the body are in and drawn once, as a
            // level starts once it is loaded: the first drawing warms the driver up.
            EngineWorld world(state.range(0) != 0);
            for (int frame = 0; frame < 10000 && (frame < 2 || world.isLoading()); ++frame)
                world.frame(path.front());
            world.frame(path.front());
            for (const sf::Vector2f& at : path)
            {
                const Clock::time_point start = Clock::now();
                world.frame(at);
                times.add(Clock::now() - start);
            }
            // The body must have reached the last map, through every crossing.
            const mivom::Map* last = world.manager->getCurrentMap();
            if (!bench::check(state, last && last->getId() == Side * Side, "the walk did not reach the last map"))
                return;
        }
        times.report(state);
    }
    BENCHMARK(EngineWalk)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

    void PlainWalk(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        const tools::SharedCountedHandle<mivom::Resource> page = makePage();
        sf::RenderTexture target;
        target.create(Width, Height);
        // The sprites of each map at their world places, in drawing order (by depth).
        std::vector<std::vector<sf::Sprite>> maps(Side * Side);
        for (int id = 0; id < Side * Side; ++id)
        {
            const sf::Vector2f origin((id % Side) * static_cast<float>(Width), (id / Side) * static_cast<float>(Height));
            for (int depth = 0; depth < 7; ++depth)
                for (int i = depth; i < SpritesPerMap; i += 7)
                {
                    sf::Sprite sprite(*page.getImage(), cellOf(i));
                    sprite.setPosition(origin + placeOf(i));
                    maps[id].push_back(sprite);
                }
        }
        const std::vector<sf::Vector2f> path = walkPath();
        FrameTimes times;
        for (auto _ : state)
            for (std::size_t frame = 0; frame <= path.size(); ++frame)
            {
                // The first frame, untimed, warms the driver up, as in the engine's walk.
                const sf::Vector2f& at = path[frame == 0 ? 0 : frame - 1];
                const Clock::time_point start = Clock::now();
                sf::View view(at, sf::Vector2f(Width, Height));
                target.setView(view);
                target.clear();
                const sf::FloatRect seen(at - sf::Vector2f(Width / 2.f, Height / 2.f), sf::Vector2f(Width, Height));
                const int column = static_cast<int>(at.x / Width);
                const int row = static_cast<int>(at.y / Height);
                for (int r = std::max(row - 1, 0); r <= std::min(row + 1, Side - 1); ++r)
                    for (int c = std::max(column - 1, 0); c <= std::min(column + 1, Side - 1); ++c)
                        for (const sf::Sprite& sprite : maps[r * Side + c])
                            if (sprite.getGlobalBounds().intersects(seen))
                                target.draw(sprite);
                bench::finish(target);
                if (frame > 0)
                    times.add(Clock::now() - start);
            }
        times.report(state);
    }
    BENCHMARK(PlainWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    return bench::runAllWithContext(argc, argv);
}
