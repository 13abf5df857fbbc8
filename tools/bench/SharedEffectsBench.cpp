// The per-frame effects the levels share, each beside the least the graphics library needs
// for the same picture, one 1600 x 900 frame per iteration:
// - GameBombRipple / PlainRipple: a frame drawn again through the ripple shader while a bomb
//   runs (the game's bomb: display, copy into a texture, draw the copy through the shader with
//   the frame's own view; the baseline the same three steps by hand);
// - GameHudTexts / PlainTexts: 20 centred score texts a frame (the game's text drawing with its
//   alignment code; the baseline an sf::Text placed by its bounds);
// - GameShieldWaves / PlainShieldWaves: 20 shields a frame through a wave shader with its five
//   uniforms.
// Every frame first draws one full-screen picture as the scene. They need an X display;
// without one they report an error and skip.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "Core/SFMLManager.h"
#include "game/GameEffects.h"
#include "game/GameShared.h"
#include "game/GameText.h"

#include "BenchSupport.h"

namespace
{
    // The ripple benchmarks repeat this size as literals: the centre 800, 450 is half of it and
    // the resolution uniform is 1600, 900. A change here has to reach those too.
    const unsigned Width = 1600;
    const unsigned Height = 900;
    const int Texts = 20;
    const int Shields = 20;
    // An absolute path, so it still opens after Scene has changed the working directory.
    const char* const FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Bends the picture along rings around iRipple_Position, working in pixels and converting back
    // to texture coordinates. The shift is at most 8 pixels, strongest at a front of radius
    // iGlobalTime * 1000, and falls to 1/e of that 100 pixels away from it. At time 0 the picture
    // is already bent: at r = 100 the shift is sin(5) * 8 * exp(-1), about -2.8 pixels. The 0.0001
    // keeps d / r defined at the centre itself. The sampler is left at its default, unit 0, where
    // SFML binds the texture of the sprite drawn.
    const char* const RippleShader = R"(uniform sampler2D texture;
uniform float iGlobalTime;
uniform vec2 iRipple_Position;
uniform vec2 resolution;
void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec2 d = uv * resolution - iRipple_Position;
    float r = length(d) + 0.0001;
    float wave = sin(r * 0.05 - iGlobalTime * 20.0) * 8.0 * exp(-abs(r - iGlobalTime * 1000.0) * 0.01);
    gl_FragColor = texture2D(texture, uv + d / r * wave / resolution) * gl_Color;
}
)";

    // Keeps the picture's colours and scales only its alpha, by the distance from (posX, posY) in
    // texture coordinates. The reference radius is 0.5 - TimeVague * 0.2, so it shrinks as
    // TimeVague grows. The sine makes the strength swing between 0.5 and 1, and takes Angle as
    // radians.
    const char* const WaveShader = R"(uniform sampler2D texture;
uniform float iGlobalTime;
uniform float posX;
uniform float posY;
uniform float TimeVague;
uniform float Angle;
void main()
{
    vec2 d = gl_TexCoord[0].xy - vec2(posX, posY);
    float ring = smoothstep(0.05, 0.0, abs(length(d) - 0.5 + TimeVague * 0.2));
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy);
    gl_FragColor = vec4(pixel.rgb, pixel.a * ring * (0.75 + 0.25 * sin(iGlobalTime + Angle)));
}
)";

    void writeText(const std::string& path, const std::string& text)
    {
        // An ofstream does not create missing folders, so they come first; folders that already
        // exist are no error.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk when
        // the function returns.
        std::ofstream(path) << text;
    }

    // One flat colour is enough, as the effects' cost is measured and not their look. The file
    // format follows from the extension of the path.
    void writePicture(const std::string& path, unsigned width, unsigned height)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        sf::Image picture;
        picture.create(width, height, sf::Color(200, 220, 255));
        picture.saveToFile(path);
    }

    /// The window, the game's off-screen image, and a data tree of the shaders and pictures
    /// the effects load, the working directory in its run folder; made once for the run.
    struct Scene
    {
        Scene()
        {
            // mkdtemp replaces the six X in place, so the pattern has to be a writable string, and
            // it holds the real folder name once the call succeeds.
            std::string pattern = (std::filesystem::temp_directory_path() / "mivo_bench_XXXXXX").string();
            root = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
            const std::string data = root + "Data/";
            writeText(data + "Commun/Bombe.frag", RippleShader);
            for (const char* shield : {"ShieldJoueur1_A", "ShieldJoueur2_A", "ShieldJoueur1_C", "ShieldJoueur2_C"})
                writeText(data + "Shields/" + shield + ".frag", WaveShader);
            writeText(data + "Shields/shaderVie.frag", WaveShader);
            writePicture(data + "Shields/Shield_A.png", 140, 140);
            writePicture(data + "Shields/Shield_C.png", 200, 150);
            writePicture(data + "Shields/BarreVie.png", 60, 360);
            writePicture(data + "Sprites_C/fond_transition.png", 16, 16);
            writePicture(data + "Commun/MiniVaisseau.png", 120, 100);
            writePicture(data + "Commun/Bombe/bombe_0.png", 300, 300);
            writePicture(data + "Commun/Codec/codec_0.png", 250, 250);
            writeText(data + "Commun/Bombe/infoAnimBombe.anm",
                      "Animation Bombe\n{\nloops -1\nFrame 1\n{\nbombe_0.png -1 -1 -1 100\n}\n}\n");
            writeText(data + "Commun/Codec/Codec.anm", "Animation Codec\n{\nloops -1\nFrame 1\n{\ncodec_0.png -1 -1 -1 100\n}\n}\n");
            // copy_file creates no folders: it relies on Commun/ made by the writes above. It
            // throws when the font is not installed.
            std::filesystem::copy_file(FontPath, data + "Commun/vikingsquad.ttf");
            // Three levels below the root, so that ../../../Data/ names the tree just written. The
            // change of directory holds for the whole process.
            const std::string run = root + "run/game/bench/";
            std::filesystem::create_directories(run);
            if (::chdir(run.c_str()) != 0)
                std::perror(run.c_str());

            mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
            sfml->setVideoMode(320, 180, false, 32);
            sfml->setResolution(Width, Height, 32);
            sfml->createWindow();
            gameInitShared();
            gameLoadShieldShaders();

            sf::Image pixels;
            pixels.create(Width, Height);
            // The casts wrap at 256, so the gradient repeats: x = 300 gives red 44.
            for (unsigned y = 0; y < Height; ++y)
                for (unsigned x = 0; x < Width; ++x)
                    pixels.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x), static_cast<sf::Uint8>(y), 90));
            // The texture is loaded before the sprite takes it, because setTexture reads the
            // sprite's rectangle from the texture's size at that moment. The sprite keeps a
            // pointer to the member, so a Scene must not be copied or moved.
            picture.loadFromImage(pixels);
            background.setTexture(picture);
        }

        // Undoes the constructor in reverse: the game's shared data, then the manager, then the
        // files. The error_code overload reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        ~Scene()
        {
            gameDeinitShared();
            mivom::SFMLManager::kill();
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }

        sf::RenderTexture& frame() { return *mivom::SFMLManager::getInstance()->getRenderTexture(); }

        // The picture is opaque and as large as the frame, so it covers what the last iteration
        // left and no clear is needed.
        void drawBackground() { frame().draw(background); }

        std::string root;
        sf::Texture picture;
        sf::Sprite background;
    };

    /// Made by the first benchmark that runs, deleted before the program ends.
    Scene* made = nullptr;

    // Built on first use, not at start-up, so that a run without a display never opens a window.
    // There is no lock: it expects benchmarks on one thread.
    Scene& scene()
    {
        if (!made)
            made = new Scene();
        return *made;
    }

    void GameBombRipple(benchmark::State& state)
    {
        // Has to come before scene(), whose constructor creates the window.
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Scene& s = scene();
        // Frames of no time: the bomb keeps running.
        mivom::SFMLManager::getInstance()->setFrameTime(0.f);
        // Triggered once, outside the timed loop. The zero frame time set above stays in the
        // shared manager for the benchmarks that run later.
        gameTriggerBomb(1, 800.f, 450.f);
        for (auto _ : state)
        {
            s.drawBackground();
            gameUpdateBomb(0);
            bench::finish(s.frame());
        }
    }
    BENCHMARK(GameBombRipple)->Unit(benchmark::kMillisecond);

    void PlainRipple(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Scene& s = scene();
        sf::Shader shader;
        shader.loadFromMemory(RippleShader, sf::Shader::Fragment);
        sf::Texture copy;
        // Texture::update copies the whole source and needs a destination at least as large, so
        // this size must match the resolution Scene sets.
        copy.create(Width, Height);
        sf::Sprite copySprite(copy);
        for (auto _ : state)
        {
            // Without a fresh scene each iteration would ripple the already rippled picture.
            s.drawBackground();
            shader.setUniform("iGlobalTime", 0.f);
            shader.setUniform("iRipple_Position", sf::Glsl::Vec2(800.f, 450.f));
            shader.setUniform("resolution", sf::Glsl::Vec2(1600.f, 900.f));
            // display() completes the drawing into the texture; the copy is only valid after it.
            s.frame().display();
            // A texture cannot be reliably sampled while it is the render target, hence the copy.
            copy.update(s.frame().getTexture());
            s.frame().draw(copySprite, &shader);
            bench::finish(s.frame());
        }
    }
    BENCHMARK(PlainRipple)->Unit(benchmark::kMillisecond);

    void GameHudTexts(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Scene& s = scene();
        for (auto _ : state)
        {
            s.drawBackground();
            for (int i = 0; i < Texts; ++i)
                gameDrawText("004520", 80.f * static_cast<float>(i % 20), 40.f * static_cast<float>(i), 45, "c");
            bench::finish(s.frame());
        }
        // Counts texts, not frames, but the time also holds one background per frame.
        state.SetItemsProcessed(state.iterations() * Texts);
    }
    BENCHMARK(GameHudTexts)->Unit(benchmark::kMillisecond);

    void PlainTexts(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Scene& s = scene();
        sf::Font font;
        // Loaded outside the loop. The font caches its glyphs per size, so only the first frame
        // pays for drawing them at 45.
        font.loadFromFile(FontPath);
        sf::Text text;
        text.setFont(font);
        for (auto _ : state)
        {
            s.drawBackground();
            for (int i = 0; i < Texts; ++i)
            {
                text.setString("004520");
                text.setCharacterSize(45);
                // Only the width and height are used, so the position left by the previous text
                // does not matter. Text 3 is centred on 240, 120.
                const sf::FloatRect bounds = text.getGlobalBounds();
                text.setPosition(80.f * static_cast<float>(i % 20) - bounds.width / 2.f,
                                 40.f * static_cast<float>(i) - bounds.height / 2.f);
                s.frame().draw(text);
            }
            bench::finish(s.frame());
        }
        state.SetItemsProcessed(state.iterations() * Texts);
    }
    BENCHMARK(PlainTexts)->Unit(benchmark::kMillisecond);

    void GameShieldWaves(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Scene& s = scene();
        // Started once for all frames; 90 is also the Angle that PlainShieldWaves sets.
        gameStartShieldWave(1, 90.f);
        for (auto _ : state)
        {
            s.drawBackground();
            for (int i = 0; i < Shields; ++i)
                gameDrawShieldWave(1, 1, mivop::Vector2<float>(80.f * static_cast<float>(i), 450.f));
            bench::finish(s.frame());
        }
        state.SetItemsProcessed(state.iterations() * Shields);
    }
    BENCHMARK(GameShieldWaves)->Unit(benchmark::kMillisecond);

    void PlainShieldWaves(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Scene& s = scene();
        sf::Shader shader;
        shader.loadFromMemory(WaveShader, sf::Shader::Fragment);
        sf::Texture texture;
        texture.loadFromFile(s.root + "Data/Shields/Shield_A.png");
        sf::Sprite shield(texture);
        // Half of the 140 x 140 picture Scene wrote, so setPosition places the shield's centre.
        shield.setOrigin(70.f, 70.f);
        for (auto _ : state)
        {
            s.drawBackground();
            for (int i = 0; i < Shields; ++i)
            {
                // Set again for every shield, as part of the timed work. With these values the
                // reference radius is 0.5 - 1.4 * 0.2 = 0.22 of the picture, about 31 pixels
                // around its centre, and the strength is 0.75 + 0.25 * sin(91), about 0.78.
                shader.setUniform("iGlobalTime", 1.f);
                shader.setUniform("posX", 0.5f);
                shader.setUniform("posY", 0.5f);
                shader.setUniform("TimeVague", 1.4f);
                shader.setUniform("Angle", 90.f);
                // Centres are 80 pixels apart and shields 140 wide, so neighbours overlap by 60.
                shield.setPosition(80.f * static_cast<float>(i), 450.f);
                s.frame().draw(shield, &shader);
            }
            bench::finish(s.frame());
        }
        state.SetItemsProcessed(state.iterations() * Shields);
    }
    BENCHMARK(PlainShieldWaves)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    const int status = bench::runAll(argc, argv);
    // Deleted inside main, before static objects are destroyed. The pointer is still null when no
    // benchmark built the scene, and deleting null does nothing.
    delete made;
    return status;
}
