// The cost of one frame of a particle system, against its live particles (1,000, 10,000 and
// 100,000), each frame into a 1280 x 720 render texture:
// - ParticleSystemFrame: the system's update (age, a linear force and a colour fade, move
//   and draw, emission of the particles that died) with textured sprite particles;
// - PlainParticlesFrame: the least work the same picture needs: an array of plain structs
//   moved, faded and respawned by one loop, written into one sf::VertexArray of quads and
//   drawn in one call;
// - ParticleSystemSimulate and PlainParticlesSimulate: the same without drawing.
// The steady state: a full pool, lives of 1 to 3 seconds, so about 1/120 of the particles
// die and are emitted again every frame of 1/60 s. The drawing benchmarks need an X display;
// without one they report an error and skip.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include "Core/SFMLManager.h"
#include "Particles/ColourFaderAffector.h"
#include "Particles/LinearForceAffector.h"
#include "Particles/ParticleManager.h"
#include "Particles/ParticleSystem.h"
#include "Particles/RectangleEmitter.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "utils/Random.h"

#include "BenchSupport.h"

namespace
{
    const unsigned width = 1280;
    const unsigned height = 720;
    const float frameTime = 1.f / 60.f;
    const float minLife = 1.f;
    const float maxLife = 3.f;
    const float gravity = 10.f;
    const unsigned textureSide = 8;

    /// The particles' picture: a small white square, registered as "spark".
    void registerSpark()
    {
        if (!mivom::DataManager::getInstance()->getImage("spark").get())
        {
            sf::Image pixels;
            pixels.create(textureSide, textureSide, sf::Color::White);
            mivom::Image* image = new mivom::Image("spark", "");
            image->loadFromImage(pixels);
            mivom::DataManager::getInstance()->registerImage("spark", image->getOwningHandle());
            mivom::DataManager::getInstance()->addGroupMapping("General", "spark", true);
        }
    }

    /// A system of `count` sprite particles over the whole target, pushed down and faded
    /// out, already full.
    std::unique_ptr<mivom::ParticleSystem> makeSystem(int count)
    {
        tools::seedRandom(7u);
        std::unique_ptr<mivom::ParticleSystem> system(new mivom::ParticleSystem());
        system->setAllowedParticles(count);

        mivom::RectangleEmitter* emitter = new mivom::RectangleEmitter();
        emitter->setPosition(mivop::Vector3<float>(width / 2.f, height / 2.f, 0.f));
        emitter->setSize(width / 2.f, height / 2.f);
        emitter->setValue("direction", "{ x 0 y -40 z 0 }");
        emitter->setAngle(60.f);
        emitter->setSpeed(0.5f, 1.5f);
        emitter->setTimeToLive(minLife, maxLife);
        emitter->setScaleRange(mivop::Vector3<float>(1.f, 1.f, 1.f), mivop::Vector3<float>(1.f, 1.f, 1.f));
        emitter->setColourRange(sf::Color(255, 120, 0, 255), sf::Color(255, 255, 80, 255));
        emitter->setMaxDuration(0.f);
        // More than die in a frame, so that the pool stays full.
        emitter->setEmissionRate(static_cast<float>(count));
        emitter->addImageName("spark");
        system->addEmitter(emitter);

        system->addAffector(new mivom::LinearForceAffector());
        mivom::ColourFaderAffector* fader = new mivom::ColourFaderAffector();
        fader->setValue("color1", "{ r 1 g 0.2 b 0 a 0 }");
        fader->setValue("changeStateValue0", "0.2");
        fader->setValue("changeStateValue1", "1");
        system->addAffector(fader);

        system->init();
        system->setActive(true);
        system->simulate(1.f);
        for (int i = 0; i < 10; ++i)
            system->simulate(frameTime);
        return system;
    }

    /// What the baseline keeps of a particle.
    struct PlainParticle
    {
        float x, y;
        float vx, vy;
        float life, age;
        sf::Color start;
    };

    float uniform(float low, float high)
    {
        return low + (high - low) * static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
    }

    void spawn(PlainParticle& p)
    {
        p.x = uniform(0.f, static_cast<float>(width));
        p.y = uniform(0.f, static_cast<float>(height));
        const float speed = uniform(20.f, 60.f);
        const float angle = uniform(-0.52f, 0.52f);
        p.vx = speed * std::sin(angle);
        p.vy = -speed * std::cos(angle);
        p.life = uniform(minLife, maxLife);
        p.age = 0.f;
        p.start = sf::Color(255, static_cast<sf::Uint8>(uniform(120.f, 255.f)), static_cast<sf::Uint8>(uniform(0.f, 80.f)));
    }

    /// The baseline: plain structs, one loop, one vertex array.
    class PlainParticles
    {
    public:
        explicit PlainParticles(int count) : particles(static_cast<std::size_t>(count)), quads(sf::Quads, 4u * count)
        {
            std::srand(7u);
            for (PlainParticle& p : particles)
            {
                spawn(p);
                p.age = uniform(0.f, p.life);
            }
        }

        void update(float dt, bool drawing)
        {
            const float side = static_cast<float>(textureSide);
            std::size_t v = 0;
            for (PlainParticle& p : particles)
            {
                p.age += dt;
                if (p.age >= p.life)
                    spawn(p);
                p.vy -= gravity * dt;
                p.x += p.vx * dt;
                p.y += p.vy * dt;
                if (!drawing)
                    continue;
                // Fade to dark red and clear past a fifth of the life.
                const float t = p.age / maxLife;
                const float f = t < 0.2f ? 0.f : (t - 0.2f) / 0.8f;
                const sf::Color c(p.start.r, static_cast<sf::Uint8>(p.start.g * (1.f - f) + 51.f * f),
                                  static_cast<sf::Uint8>(p.start.b * (1.f - f)), static_cast<sf::Uint8>(255.f * (1.f - f)));
                quads[v++] = sf::Vertex(sf::Vector2f(p.x, p.y), c, sf::Vector2f(0.f, 0.f));
                quads[v++] = sf::Vertex(sf::Vector2f(p.x, p.y + side), c, sf::Vector2f(0.f, side));
                quads[v++] = sf::Vertex(sf::Vector2f(p.x + side, p.y + side), c, sf::Vector2f(side, side));
                quads[v++] = sf::Vertex(sf::Vector2f(p.x + side, p.y), c, sf::Vector2f(side, 0.f));
            }
        }

        const sf::VertexArray& getQuads() const { return quads; }

    private:
        std::vector<PlainParticle> particles;
        sf::VertexArray quads;
    };

    void liveParticles(benchmark::internal::Benchmark* benchmark)
    {
        benchmark->ArgName("particles");
        for (int count : {1000, 10000, 100000})
            benchmark->Arg(count);
    }

    void ParticleSystemFrame(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        sf::RenderTexture target;
        target.create(width, height);
        registerSpark();
        std::unique_ptr<mivom::ParticleSystem> system = makeSystem(static_cast<int>(state.range(0)));
        system->setRenderTarget(&target);
        for (auto _ : state)
        {
            target.clear();
            system->update(frameTime);
            bench::finish(target);
        }
        state.counters["live"] = system->getLiveParticleCount();
        state.counters["drawCalls"] = system->getLastDrawCalls();
        system.reset();
        mivom::DataManager::kill();
        mivom::SFMLManager::kill();
    }
    BENCHMARK(ParticleSystemFrame)->Apply(liveParticles)->Unit(benchmark::kMillisecond);

    void PlainParticlesFrame(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        sf::RenderTexture target;
        target.create(width, height);
        sf::Texture texture;
        texture.create(textureSide, textureSide);
        PlainParticles plain(static_cast<int>(state.range(0)));
        for (auto _ : state)
        {
            target.clear();
            plain.update(frameTime, true);
            target.draw(plain.getQuads(), &texture);
            bench::finish(target);
        }
    }
    BENCHMARK(PlainParticlesFrame)->Apply(liveParticles)->Unit(benchmark::kMillisecond);

    void ParticleSystemSimulate(benchmark::State& state)
    {
        std::unique_ptr<mivom::ParticleSystem> system = makeSystem(static_cast<int>(state.range(0)));
        for (auto _ : state)
            system->simulate(frameTime);
        state.counters["live"] = system->getLiveParticleCount();
        system.reset();
        mivom::DataManager::kill();
    }
    BENCHMARK(ParticleSystemSimulate)->Apply(liveParticles)->Unit(benchmark::kMillisecond);

    void PlainParticlesSimulate(benchmark::State& state)
    {
        PlainParticles plain(static_cast<int>(state.range(0)));
        for (auto _ : state)
        {
            plain.update(frameTime, false);
            benchmark::ClobberMemory();
        }
    }
    BENCHMARK(PlainParticlesSimulate)->Apply(liveParticles)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    return bench::runAllWithContext(argc, argv);
}
