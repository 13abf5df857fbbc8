// Drawing N animated sprites (1,000, 5,000 and 20,000) into an off-screen image, one frame per
// iteration, the animation stepped at 60 frames per second:
// - EngineSprites: engine sprites, each stepping its animation state when it is drawn and
//   drawing its quad in a call of its own, as the game draws them;
// - EngineSpritesBatched: the same engine sprites drawn through a sprite batch, as a map
//   layer draws its sprites: consecutive quads of one texture in one draw call;
// - PlainSprites: the baseline of the graphics library alone, the same number of sf::Sprite
//   whose texture rectangle follows the same animation, drawn one by one;
// - OneVertexArray: the batched baseline, the same quads in one vertex array, one draw call.
// All three show the same four frames of one sprite-sheet page, each sprite at its own phase
// of the animation (sprite i starts i % 24 steps in, 24 steps being one turn), so that
// neighbouring sprites show different frames. They need an X display; without one they
// report an error and skip. One OpenGL context stays open for the whole run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteBatch.h"
#include "Resources/Animation.h"
#include "Resources/AnimationState.h"
#include "Resources/Image.h"
#include "Resources/SpriteSheetAnimationFrame.h"

#include "BenchSupport.h"

namespace
{
    const unsigned Width = 1280;
    const unsigned Height = 720;
    const int Cell = 32;
    const int Frames = 4;
    const float FrameTime = 1.f / 60.f;
    const float FrameMs = 100.f;
    /// Untimed steps after the timed frames, so that a short run sees the animation move.
    const int ExtraSteps = 15;

    /// Where sprite i stands: a grid over the image, sprites overlapping when there are many.
    sf::Vector2f placeOf(int i)
    {
        const int columns = static_cast<int>(Width) / 8;
        return sf::Vector2f(static_cast<float>((i % columns) * 8), static_cast<float>((i / columns * 8) % (Height - Cell)));
    }

    /// Steps of the animation in one turn of its frames.
    const int StepsPerTurn = 24;

    /// How many steps into the animation sprite i starts.
    int phaseOf(int i)
    {
        return i % StepsPerTurn;
    }

    /// Whether the animation of sprite i, stepped `steps` frames, shows the frame its time
    /// reached.
    bool showsFrameOfItsTime(int i, int frame, std::int64_t steps)
    {
        return bench::showsFrameOfItsTime(frame, Frames, FrameMs, phaseOf(i) * FrameTime * 1000.0, steps,
                                          FrameTime * 1000.f);
    }

    /// Whether the first sprite's place shows the page (whose pixels all carry blue).
    bool showsTheSprites(const sf::RenderTexture& target)
    {
        return target.getTexture().copyToImage().getPixel(4, 4).b > 50;
    }

    /// The sprite counts every benchmark runs with.
    void spriteCounts(benchmark::internal::Benchmark* run)
    {
        run->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
    }

    /// One page of four 32 x 32 cells and an animation over them.
    struct Scene
    {
        Scene()
        {
            sf::Image pixels;
            pixels.create(Cell * Frames, Cell);
            for (unsigned x = 0; x < pixels.getSize().x; ++x)
                for (unsigned y = 0; y < pixels.getSize().y; ++y)
                    pixels.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 2), static_cast<sf::Uint8>(y * 8), 128, 200));
            mivom::Image* image = new mivom::Image("page", "page");
            image->loadFromImage(pixels);
            page = image->getOwningHandle();

            animation.reset(new mivom::Animation());
            animation->setName("spin");
            for (int i = 0; i < Frames; ++i)
            {
                mivom::SpriteSheetAnimationFrame* frame = new mivom::SpriteSheetAnimationFrame(i);
                frame->setImage(page);
                frame->setSheetPosition(mivop::Vector2<int>(i * Cell, 0));
                frame->setSize(mivop::Vector2<int>(Cell, Cell));
                frame->setOriginalSize(mivop::Vector2<int>(Cell, Cell));
                frame->updateTextureRect();
                frame->setDuration(FrameMs);
                animation->addFrame(i, frame);
            }
            target.create(Width, Height);
            mivom::SFMLManager::getInstance()->setFrameTime(FrameTime);
        }

        const sf::Texture& texture() const { return *page.getImage(); }

        tools::SharedCountedHandle<mivom::Resource> page;
        std::unique_ptr<mivom::Animation> animation;
        sf::RenderTexture target;
    };

    /// The baseline's animation: the same frame sequence, kept by hand.
    struct PlainAnimation
    {
        void step()
        {
            elapsedMs += FrameTime * 1000.f;
            while (elapsedMs > FrameMs)
            {
                elapsedMs -= FrameMs;
                frame = (frame + 1) % Frames;
            }
        }

        float elapsedMs = 0.f;
        int frame = 0;
    };

    void engineSprites(benchmark::State& state, bool batched)
    {
        if (!bench::hasDisplay(state))
            return;
        Scene scene;
        std::vector<std::unique_ptr<mivom::Sprite>> sprites;
        for (int i = 0; i < state.range(0); ++i)
        {
            sprites.emplace_back(new mivom::Sprite(scene.animation.get()));
            sprites.back()->sf::Transformable::setPosition(placeOf(i));
            for (int k = 0; k < phaseOf(i); ++k)
                sprites.back()->frameUpdate();
        }
        mivom::SpriteBatch batch;
        for (auto _ : state)
        {
            scene.target.clear();
            if (batched)
            {
                batch.begin(scene.target);
                for (const auto& sprite : sprites)
                    batch.draw(*sprite);
                batch.end();
            }
            else
            {
                for (const auto& sprite : sprites)
                    scene.target.draw(*sprite);
            }
            bench::finish(scene.target);
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        // Each draw steps a sprite's animation once; a few more draws of one sprite, untimed,
        // take it across frames even in a short run.
        for (int k = 0; k < ExtraSteps; ++k)
            scene.target.draw(*sprites.back());
        const mivom::AnimationState* played = sprites.back()->getAnimationState();
        bench::check(state,
                     played && showsFrameOfItsTime(static_cast<int>(sprites.size()) - 1, played->getCurrentFrameIndex(),
                                                   state.iterations() + ExtraSteps),
                     "a sprite shows a frame its time did not reach") &&
            bench::check(state, showsTheSprites(scene.target), "the sprites were not drawn");
    }

    void EngineSprites(benchmark::State& state)
    {
        engineSprites(state, false);
    }
    BENCHMARK(EngineSprites)->Apply(spriteCounts);

    void EngineSpritesBatched(benchmark::State& state)
    {
        engineSprites(state, true);
    }
    BENCHMARK(EngineSpritesBatched)->Apply(spriteCounts);

    void PlainSprites(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Scene scene;
        std::vector<sf::Sprite> sprites(static_cast<std::size_t>(state.range(0)));
        std::vector<PlainAnimation> animations(sprites.size());
        for (std::size_t i = 0; i < sprites.size(); ++i)
        {
            sprites[i].setTexture(scene.texture());
            sprites[i].setPosition(placeOf(static_cast<int>(i)));
            for (int k = 0; k < phaseOf(static_cast<int>(i)); ++k)
                animations[i].step();
        }
        for (auto _ : state)
        {
            scene.target.clear();
            for (std::size_t i = 0; i < sprites.size(); ++i)
            {
                animations[i].step();
                sprites[i].setTextureRect(sf::IntRect(animations[i].frame * Cell, 0, Cell, Cell));
                scene.target.draw(sprites[i]);
            }
            bench::finish(scene.target);
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        for (int k = 0; k < ExtraSteps; ++k)
            animations.back().step();
        bench::check(state,
                     showsFrameOfItsTime(static_cast<int>(animations.size()) - 1, animations.back().frame,
                                         state.iterations() + ExtraSteps),
                     "a sprite shows a frame its time did not reach") &&
            bench::check(state, showsTheSprites(scene.target), "the sprites were not drawn");
    }
    BENCHMARK(PlainSprites)->Apply(spriteCounts);

    void OneVertexArray(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Scene scene;
        const std::size_t count = static_cast<std::size_t>(state.range(0));
        sf::VertexArray quads(sf::Quads, count * 4);
        std::vector<PlainAnimation> animations(count);
        for (std::size_t i = 0; i < count; ++i)
        {
            const sf::Vector2f place = placeOf(static_cast<int>(i));
            quads[i * 4 + 0].position = place;
            quads[i * 4 + 1].position = place + sf::Vector2f(0.f, Cell);
            quads[i * 4 + 2].position = place + sf::Vector2f(Cell, Cell);
            quads[i * 4 + 3].position = place + sf::Vector2f(Cell, 0.f);
            for (int k = 0; k < phaseOf(static_cast<int>(i)); ++k)
                animations[i].step();
        }
        for (auto _ : state)
        {
            for (std::size_t i = 0; i < count; ++i)
            {
                animations[i].step();
                const float left = static_cast<float>(animations[i].frame * Cell);
                quads[i * 4 + 0].texCoords = sf::Vector2f(left, 0.f);
                quads[i * 4 + 1].texCoords = sf::Vector2f(left, Cell);
                quads[i * 4 + 2].texCoords = sf::Vector2f(left + Cell, Cell);
                quads[i * 4 + 3].texCoords = sf::Vector2f(left + Cell, 0.f);
            }
            scene.target.clear();
            scene.target.draw(quads, &scene.texture());
            bench::finish(scene.target);
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        for (int k = 0; k < ExtraSteps; ++k)
            animations.back().step();
        bench::check(state,
                     showsFrameOfItsTime(static_cast<int>(count) - 1, animations.back().frame,
                                         state.iterations() + ExtraSteps),
                     "a quad shows a frame its time did not reach") &&
            bench::check(state, showsTheSprites(scene.target), "the quads were not drawn");
    }
    BENCHMARK(OneVertexArray)->Apply(spriteCounts);
}

int main(int argc, char** argv)
{
    return bench::runAllWithContext(argc, argv);
}
