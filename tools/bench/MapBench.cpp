// Drawing a map of 4 layers holding 2,000 sprites (500 each, of mixed depths) into an
// off-screen image, one frame per iteration:
// - EngineMap/x: as the map manager draws a map placed at (x, 0): the map's update (pending
//   removals and the sprites' frame updates), then for each layer its background and its
//   draw list, sorted by depth and drawn at the layer offset;
// - PlainSprites/x: the baseline of the graphics library alone, the same 2,000 sf::Sprite at
//   the same places in the same order, drawn one by one.
// The sort alone, over the four layers:
// - SortInOrder: the per-frame case, depths unchanged since the last frame;
// - SortReversed: every depth changes sign each frame, so every sort reorders;
// - ListSortByCompareDepth: the same reordering by std::list::sort with Graphic::compareDepth
//   on copies of the draw lists, which looks each depth up in every comparison.
// They need an X display; without one they report an error and skip.

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/Sprite.h"
#include "Resources/Image.h"
#include "World/Map.h"
#include "World/MapLayer.h"

#include "BenchSupport.h"

namespace
{
    const unsigned Width = 1280;
    const unsigned Height = 720;
    const int Cell = 32;
    const int Layers = 4;
    const int SpritesPerLayer = 500;

    /// Where sprite i stands: a grid over the image, sprites overlapping.
    sf::Vector2f placeOf(int i)
    {
        const int columns = static_cast<int>(Width) / 8;
        return sf::Vector2f(static_cast<float>((i % columns) * 8), static_cast<float>((i / columns * 8) % (Height - Cell)));
    }

    /// A depth pattern that is not in insertion order.
    int depthOf(int i)
    {
        return (i * 7) % 11;
    }

    /// One page of four cells; sprite i shows cell i % 4.
    struct Page
    {
        Page()
        {
            sf::Image pixels;
            pixels.create(Cell * 4, Cell);
            for (unsigned x = 0; x < pixels.getSize().x; ++x)
                for (unsigned y = 0; y < pixels.getSize().y; ++y)
                    pixels.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 2), static_cast<sf::Uint8>(y * 8), 128, 200));
            mivom::Image* image = new mivom::Image("page", "page");
            image->loadFromImage(pixels);
            handle = image->getOwningHandle();
            target.create(Width, Height);
        }

        sf::IntRect cellOf(int i) const { return sf::IntRect((i % 4) * Cell, 0, Cell, Cell); }

        tools::SharedCountedHandle<mivom::Resource> handle;
        sf::RenderTexture target;
    };

    /// The map of the benchmark, initialised: layer l holds sprites l * 500 to l * 500 + 499.
    struct TestMap
    {
        explicit TestMap(const Page& page) : map(1)
        {
            for (int l = 0; l < Layers; ++l)
            {
                mivom::MapLayer* layer = map.createLayer(l);
                for (int s = 0; s < SpritesPerLayer; ++s)
                {
                    const int i = l * SpritesPerLayer + s;
                    mivom::Sprite* sprite = new mivom::Sprite(page.handle);
                    sprite->setTextureRect(page.cellOf(i));
                    sprite->sf::Transformable::setPosition(placeOf(i));
                    sprite->setDepth(depthOf(i));
                    layer->addSprite(sprite, true);
                    sprites.push_back(sprite);
                }
            }
            map.init();
        }

        ~TestMap() { map.deinit(); }

        void draw(sf::RenderTarget& target)
        {
            map.update();
            for (mivom::MapLayer* layer : map.getLayers())
            {
                layer->drawBackground(target, true, nullptr);
                layer->render(target, true, nullptr);
            }
        }

        void flipDepths()
        {
            for (mivom::Sprite* sprite : sprites)
                sprite->setDepth(-sprite->getDepth());
        }

        mivom::Map map;
        std::vector<mivom::Sprite*> sprites;
    };

    void EngineMap(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Page page;
        TestMap map(page);
        // A map away from the world's origin: every item is drawn at the layer offset.
        map.map.setPosition(static_cast<float>(state.range(0)), 0.f);
        for (auto _ : state)
        {
            page.target.clear();
            map.draw(page.target);
            bench::finish(page.target);
        }
        state.SetItemsProcessed(state.iterations() * Layers * SpritesPerLayer);
    }
    BENCHMARK(EngineMap)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond);

    void PlainSprites(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Page page;
        // Drawn in the engine's order: the highest layer first, each by ascending depth.
        std::vector<sf::Sprite> sprites;
        for (int l = Layers - 1; l >= 0; --l)
            for (int depth = 0; depth < 11; ++depth)
                for (int s = 0; s < SpritesPerLayer; ++s)
                {
                    const int i = l * SpritesPerLayer + s;
                    if (depthOf(i) != depth)
                        continue;
                    sf::Sprite sprite(*page.handle.getImage(), page.cellOf(i));
                    sprite.setPosition(placeOf(i) + sf::Vector2f(static_cast<float>(state.range(0)), 0.f));
                    sprites.push_back(sprite);
                }
        for (auto _ : state)
        {
            page.target.clear();
            for (const sf::Sprite& sprite : sprites)
                page.target.draw(sprite);
            bench::finish(page.target);
        }
        state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sprites.size()));
    }
    BENCHMARK(PlainSprites)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond);

    void SortInOrder(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Page page;
        TestMap map(page);
        for (auto _ : state)
            for (mivom::MapLayer* layer : map.map.getLayers())
                layer->sortDrawList();
        state.SetItemsProcessed(state.iterations() * Layers * SpritesPerLayer);
    }
    BENCHMARK(SortInOrder)->Unit(benchmark::kMicrosecond);

    void SortReversed(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Page page;
        TestMap map(page);
        for (auto _ : state)
        {
            map.flipDepths();
            for (mivom::MapLayer* layer : map.map.getLayers())
                layer->sortDrawList();
        }
        state.SetItemsProcessed(state.iterations() * Layers * SpritesPerLayer);
    }
    BENCHMARK(SortReversed)->Unit(benchmark::kMicrosecond);

    void ListSortByCompareDepth(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Page page;
        TestMap map(page);
        std::vector<std::list<sf::Drawable*>> lists;
        for (mivom::MapLayer* layer : map.map.getLayers())
            lists.emplace_back(layer->getDrawList().begin(), layer->getDrawList().end());
        for (auto _ : state)
        {
            map.flipDepths();
            for (std::list<sf::Drawable*>& list : lists)
                list.sort(&mivom::Graphic::compareDepth);
        }
        state.SetItemsProcessed(state.iterations() * Layers * SpritesPerLayer);
    }
    BENCHMARK(ListSortByCompareDepth)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    bench::keepGLDriverLoaded();
    return bench::runAll(argc, argv);
}
