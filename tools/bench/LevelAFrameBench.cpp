// One frame of level A over the generated data tree (its update and its draw into the
// 1600 x 900 off-screen image), beside the least the graphics library needs for the same
// picture:
// - GamePlayFrame / PlainPlayFrame: a play frame with a full star field, a wave of nine
//   formation enemies, two zigzags and their shots, the HUD panels and gauges (the baseline
//   draws the same pictures at the same places by hand);
// - GameBossFrame / PlainBossFrame: a fight frame with the boss and every part.
// They need an X display; without one they report an error and skip.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "game/GameFlow.h"
#include "game/GameShared.h"
#include "game/levelA/LevelA.h"
#include "game/levelA/LevelARecords.h"
#include "tools/datagen/DataGenerator.h"

#include "BenchSupport.h"

namespace
{
    /// The window, the generated tree with the working directory in its run folder, and
    /// level A entered; made once for the run.
    struct Level
    {
        Level()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "mivo_bench_XXXXXX").string();
            root = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
            datagen::GeneratorOptions options;
            options.root = root;
            options.shortTracks = true;
            datagen::GeneratorReport report;
            std::string error;
            if (!datagen::generateDataTree(options, report, error))
                std::fprintf(stderr, "%s\n", error.c_str());
            const std::string run = datagen::runDirectory(root);
            if (::chdir(run.c_str()) != 0)
                std::perror(run.c_str());

            mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
            sfml->setVideoMode(320, 180, false, 32);
            sfml->setResolution(1600, 900, 32);
            sfml->createWindow();
            sfml->setFrameTime(0.02f);
            mivom::InputManager* input = mivom::InputManager::getInstance();
            input->addKeyboard();
            input->addMouse();
            input->setFocusQuery([] { return true; });
            gameInitShared();
            gameSetState(GameStateLevelA);
        }

        ~Level()
        {
            gameSetState(GameStateQuit);
            gameLeaveState();
            gameDeinitShared();
            mivom::InputManager::kill();
            mivom::SFMLManager::kill();
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }

        sf::RenderTexture& frame() { return *mivom::SFMLManager::getInstance()->getRenderTexture(); }

        std::string sprites(const std::string& file) const { return root + "Data/Sprites_A/" + file; }

        std::string root;
    };

    Level* made = nullptr;

    Level& level()
    {
        if (!made)
            made = new Level();
        return *made;
    }

    /// The play state with a wave on the screen that stays there: nine formation enemies held
    /// at their places and two zigzags.
    void fillPlay()
    {
        levelAState = LevelAStatePlay;
        levelAClearBossLists();
        levelAWaves.waveTimer = 0.f;
        for (int slot = 0; slot < 9; ++slot)
        {
            LevelAEnemy& enemy = levelASpawnEnemy(LevelAEnemyFormationLeft, slot);
            enemy.update = nullptr;
            enemy.x = 400.f + 80.f * static_cast<float>(slot);
            enemy.y = 300.f;
            enemy.hitPoints = 1e9f;
        }
        for (int type : {LevelAEnemyZigzagLeft, LevelAEnemyZigzagRight})
            levelASpawnEnemy(type, 0).hitPoints = 1e9f;
    }

    void gameFrame(benchmark::State& state, bool boss)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Level& l = level();
        fillPlay();
        if (boss)
        {
            levelAClearBossLists();
            levelAResetBoss();
            levelABoss.x = 826.f;
            levelAState = LevelAStateBoss;
            levelABossPhase = 2;
        }
        for (auto _ : state)
        {
            levelAShip1.health = 100.f;
            levelAShip1.state = LevelAShipInvincible;
            levelAShip1.invincibleClock = 0.5f;
            mivom::InputManager::getInstance()->update();
            gameUpdateState();
            bench::finish(l.frame());
        }
        bench::check(state, levelAState == (boss ? LevelAStateBoss : LevelAStatePlay), "the level left its state");
    }

    /// Pictures from the tree, each drawn at its place (the same texture may be drawn often).
    struct Pictures
    {
        int load(const std::string& path)
        {
            textures.emplace_back();
            textures.back().loadFromFile(path);
            return static_cast<int>(textures.size()) - 1;
        }

        void add(int texture, float x, float y, float originX = 0.f, float originY = 0.f)
        {
            draws.push_back({texture, sf::Vector2f(x, y), sf::Vector2f(originX, originY)});
        }

        void draw(sf::RenderTexture& target)
        {
            sf::Sprite sprite;
            for (const Draw& d : draws)
            {
                const sf::Texture& texture = textures[static_cast<std::size_t>(d.texture)];
                sprite.setTexture(texture, true);
                sprite.setOrigin(d.origin.x * static_cast<float>(texture.getSize().x),
                                 d.origin.y * static_cast<float>(texture.getSize().y));
                sprite.setPosition(d.place);
                target.draw(sprite);
            }
        }

        struct Draw
        {
            int texture;
            sf::Vector2f place;
            sf::Vector2f origin;
        };
        std::vector<sf::Texture> textures;
        std::vector<Draw> draws;
    };

    /// The play picture: the stars, the battle, eleven enemies, the ship, some shots, the HUD.
    void addPlayPictures(Level& l, Pictures& p)
    {
        const int star = p.load(l.sprites("Décor/Etoile_1_A.png"));
        for (int k = 0; k < 100; ++k)
            p.add(star, static_cast<float>((k * 157) % 1600), static_cast<float>((k * 89) % 900));
        const int enemy = p.load(l.sprites("Ennemis/vaisseau_ennemi_detruit_A_zigzag.png"));
        for (int k = 0; k < 11; ++k)
            p.add(enemy, 400.f + 80.f * static_cast<float>(k), 300.f, 0.5f, 0.5f);
        const int ship = p.load(l.sprites("HUD/Pause_A.png"));
        p.add(ship, 400.f, 800.f, 0.5f, 0.5f);
        const int shot = p.load(l.sprites("Ennemis/tir_ennemi_1_A.png"));
        for (int k = 0; k < 8; ++k)
            p.add(shot, 380.f + 40.f * static_cast<float>(k), 500.f, 0.5f, 0.5f);
        const int left = p.load(l.sprites("HUD/HUD_gauche.png"));
        const int right = p.load(l.sprites("HUD/HUD_droite.png"));
        const int leftGlow = p.load(l.sprites("HUD/HUD_FX_gauche.png"));
        const int rightGlow = p.load(l.sprites("HUD/HUD_FX_droite.png"));
        const int gauge = p.load(l.sprites("HUD/BarreVie_Vide_A.png"));
        p.add(leftGlow, 160.f, 450.f, 0.f, 0.5f);
        p.add(rightGlow, 1400.f, 450.f, 0.f, 0.5f);
        p.add(left, -800.f, 0.f);
        p.add(right, 1400.f, 0.f);
        p.add(gauge, 45.f, 270.f);
    }

    void plainFrame(benchmark::State& state, bool boss)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Level& l = level();
        Pictures p;
        addPlayPictures(l, p);
        if (boss)
        {
            // The body, the shield, the door, the heart and eighteen parts.
            const int body = p.load(l.sprites("Boss/EnemyBoss_A_0.png"));
            const int shield = p.load(l.sprites("Boss/Boss_Bouclier_A.png"));
            const int door = p.load(l.sprites("Boss/portes/portes0.png"));
            const int heart = p.load(l.sprites("Boss/Boss_Coeur_A/Boss_Coeur_A_0.png"));
            const int part = p.load(l.sprites("Boss/Boss_Tourelle_A/Boss_Tourelle_A_0.png"));
            p.add(door, 764.f, 120.f, 0.5f, 0.5f);
            p.add(body, 826.f, 0.f, 0.5f, 0.5f);
            p.add(heart, 700.f, -67.f);
            p.add(shield, 629.f, 84.f);
            p.add(shield, 629.f, 84.f);
            for (int k = 0; k < 18; ++k)
                p.add(part, 250.f + 60.f * static_cast<float>(k), 230.f, 0.5f, 0.5f);
        }
        sf::RenderTexture& target = l.frame();
        for (auto _ : state)
        {
            target.clear();
            p.draw(target);
            bench::finish(target);
        }
    }

    void GamePlayFrame(benchmark::State& state)
    {
        gameFrame(state, false);
    }
    BENCHMARK(GamePlayFrame)->Unit(benchmark::kMillisecond);

    void PlainPlayFrame(benchmark::State& state)
    {
        plainFrame(state, false);
    }
    BENCHMARK(PlainPlayFrame)->Unit(benchmark::kMillisecond);

    void GameBossFrame(benchmark::State& state)
    {
        gameFrame(state, true);
    }
    BENCHMARK(GameBossFrame)->Unit(benchmark::kMillisecond);

    void PlainBossFrame(benchmark::State& state)
    {
        plainFrame(state, true);
    }
    BENCHMARK(PlainBossFrame)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    const int status = bench::runAllWithContext(argc, argv);
    delete made;
    return status;
}
