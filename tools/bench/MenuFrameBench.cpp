// One frame of the menu over the generated data tree (the menu's update and its draw into the
// 1600 x 900 off-screen image), each beside the least the graphics library needs for the same
// picture:
// - GameLevelPage / PlainLevelPage: the level page, whose six buttons read the progression
//   file every frame to know whether they are open (the baseline draws the seven pictures);
// - GameOptionsPage / PlainOptionsPage: the options page, the busiest: 24 buttons, two
//   sliders, eight binding texts with their icons and four more texts (the baseline draws the
//   same pictures and texts by hand).
// They need an X display; without one they report an error and skip.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>


#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "game/GameFlow.h"
#include "game/GameMenu.h"
#include "game/GameShared.h"

#include "BenchSupport.h"
#include "GameBenchSupport.h"

namespace
{
    const char* const FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// The window, the generated tree with the working directory in its run folder, and the
    /// menu built; made once for the run.
    struct Menu
    {
        Menu()
        {
            gameSetState(GameStateMenu);
            // The menu's second of deafness after its entry.
            for (int frame = 0; frame < 51; ++frame)
                gameUpdateMenu();
        }

        sf::RenderTexture& frame() { return game.frame(); }

        std::string data(const std::string& file) const { return game.getRoot() + "Data/Menu/" + file; }

        bench::GameOverTree game;
    };

    Menu* made = nullptr;

    Menu& menu()
    {
        if (!made)
            made = new Menu();
        return *made;
    }

    void gameFrame(benchmark::State& state, int page)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Menu& m = menu();
        gameShowMenuPage(page);
        for (auto _ : state)
        {
            mivom::InputManager::getInstance()->update();
            gameUpdateMenu();
            gameDrawMenu();
            bench::finish(m.frame());
        }
    }

    /// Pictures from the tree, each drawn at its place.
    struct Pictures
    {
        void add(const std::string& path, float x, float y)
        {
            textures.emplace_back();
            textures.back().loadFromFile(path);
            places.push_back(sf::Vector2f(x, y));
        }

        void draw(sf::RenderTexture& target)
        {
            sf::Sprite sprite;
            for (std::size_t k = 0; k < textures.size(); ++k)
            {
                sprite.setTexture(textures[k], true);
                sprite.setPosition(places[k]);
                target.draw(sprite);
            }
        }

        std::vector<sf::Texture> textures;
        std::vector<sf::Vector2f> places;
    };

    void GameLevelPage(benchmark::State& state)
    {
        gameFrame(state, GameMenuPageLevels);
    }
    BENCHMARK(GameLevelPage)->Unit(benchmark::kMillisecond);

    void PlainLevelPage(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Menu& m = menu();
        Pictures pictures;
        pictures.textures.reserve(7);
        pictures.add(m.data("FondNiveaux.png"), 0.f, 0.f);
        const float places[6][2] = {{460, 160}, {820, 160}, {1180, 160}, {460, 420}, {825, 420}, {1180, 420}};
        const char* const files[6] = {"lvl1_1.png", "lvl2_0.png", "lvl3_0.png", "lvl1Arcade_0.png", "lvl2Arcade_0.png",
                                      "lvl3Arcade_0.png"};
        for (int k = 0; k < 6; ++k)
            pictures.add(m.data(files[k]), places[k][0], places[k][1]);
        for (auto _ : state)
        {
            pictures.draw(m.frame());
            bench::finish(m.frame());
        }
    }
    BENCHMARK(PlainLevelPage)->Unit(benchmark::kMillisecond);

    void GameOptionsPage(benchmark::State& state)
    {
        gameFrame(state, GameMenuPageOptions);
    }
    BENCHMARK(GameOptionsPage)->Unit(benchmark::kMillisecond);

    void PlainOptionsPage(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Menu& m = menu();
        Pictures pictures;
        pictures.textures.reserve(40);
        pictures.add(m.data("FondOptions.png"), 0.f, 0.f);
        pictures.add(m.data("Volume.png"), 328.f, 92.f);
        pictures.add(m.data("Volume.png"), 328.f, 149.f);
        for (const char* arrow : {"FlecheGauche0.png", "FlecheDroite0.png"})
            for (float y : {438.f, 713.f})
                pictures.add(m.data(arrow), arrow[6] == 'G' ? 128.f : 378.f, y);
        const char* const rows[8] = {"BoutonHaut0.png", "BoutonBas0.png",  "BoutonGauche0.png", "BoutonDroite0.png",
                                     "BoutonTir2_0.png", "BoutonBombe0.png", "BoutonEsquive0.png", "BoutonPause0.png"};
        for (int r = 0; r < 8; ++r)
        {
            pictures.add(m.data(rows[r]), 700.f, 310.f + 60.f * static_cast<float>(r));
            pictures.add(m.data("Icone_Clavier0.png"), 934.f, 310.f + 60.f * static_cast<float>(r));
        }
        const char* const presets[8] = {"ConfigClavierJ1_0.png", "ConfigClavierJ1Souris_0.png", "ConfigManetteA_0.png",
                                        "ConfigManetteB_0.png",  "ConfigClavierJ2_0.png",       "ConfigClavierJ2Souris_0.png",
                                        "ConfigManetteC_0.png",  "ConfigManetteD_0.png"};
        for (int k = 0; k < 8; ++k)
            pictures.add(m.data(presets[k]), 1280.f, 320.f + 40.f * static_cast<float>(k));
        pictures.add(m.data("BoutonJoueur1_2.png"), 700.f, 150.f);
        pictures.add(m.data("BoutonJoueur2_3.png"), 1300.f, 150.f);
        sf::Font font;
        font.loadFromFile(FontPath);
        sf::Text text;
        text.setFont(font);
        const char* const texts[] = {"100%", "100%", "Moyen", "Francais", "z", "s", "q", "d",
                                     "Space", "f", "Left shift", "Escape", "appuyez sur start | enter\npour vous joindre"};
        for (auto _ : state)
        {
            pictures.draw(m.frame());
            int k = 0;
            for (const char* line : texts)
            {
                text.setString(line);
                text.setCharacterSize(k < 2 ? 30 : k < 4 ? 40 : 25);
                const sf::FloatRect bounds = text.getGlobalBounds();
                text.setPosition(1200.f - bounds.width, 310.f + 60.f * static_cast<float>(k % 8));
                m.frame().draw(text);
                ++k;
            }
            bench::finish(m.frame());
        }
    }
    BENCHMARK(PlainOptionsPage)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    const int status = bench::runAllWithContext(argc, argv);
    delete made;
    return status;
}
