// One frame of level B inside the station (its busiest scenery: the fourteen layers, the
// enemies, shots and HUD) over the generated data tree, beside the least the graphics library
// needs for its picture:
// - GameStationFrame: the level's whole frame (update and draw into the 1600 x 900 off-screen
//   image) in the play state, the scenery clock past the airlock;
// - PlainStationFrame: the same layer pictures and HUD bars drawn with plain sprites at the
//   places the level gave them.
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
#include "Graphics/Sprite.h"
#include "game/GameFlow.h"
#include "game/GameShared.h"
#include "game/levelB/LevelB.h"
#include "game/levelB/LevelBRecords.h"
#include "game/levelB/LevelBScenery.h"
#include "tools/datagen/DataGenerator.h"

#include "BenchSupport.h"

namespace
{
    /// The window, the generated tree with the working directory in its run folder, and level
    /// B loaded and moved into the station; made once for the run.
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
            gameSetState(GameStateMenu);
            gameSetPlayerCount(1);
            gameSetState(GameStateLevelB);
            levelBClock = 6000.f;
            levelBConvoyClock = 60.f;
            // A few seconds of the station, so that its layers are swapped and speeding.
            for (int frame = 0; frame < 150; ++frame)
                step();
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

        /// One frame of the level; the players never run out of lives.
        void step()
        {
            gameGetPlayerStats(1)->lives = 3;
            mivom::InputManager::getInstance()->update();
            levelBUpdate();
        }

        sf::RenderTexture& frame() { return *mivom::SFMLManager::getInstance()->getRenderTexture(); }

        std::string data(const std::string& file) const { return root + "Data/Sprites_B/" + file; }

        std::string root;
    };

    Level* made = nullptr;

    Level& level()
    {
        if (!made)
            made = new Level();
        return *made;
    }

    void GameStationFrame(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Level& l = level();
        for (auto _ : state)
        {
            l.step();
            bench::finish(l.frame());
        }
        bench::check(state, levelBState == LevelBStatePlay && levelBClock > 4800.f, "the level left the station");
    }
    BENCHMARK(GameStationFrame)->Unit(benchmark::kMillisecond);

    void PlainStationFrame(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        bench::keepGLDriverLoaded();
        Level& l = level();
        // The pictures of the layers in their drawing order, at the level's places.
        const char* const files[LevelBLayerCount] = {"Background.png", "Background.png", "6thPlan_Dome.png",
                                                     "6thPlan_Dome.png", "5thPlan.png", "5thPlan.png",
                                                     "4thPlan_Tower.png", "3rdPlan.png", "3rdPlan.png",
                                                     "1stPlan.png", "1stPlan.png", "Brume.png",
                                                     "SAS_1stPlan.png", "SAS_2ndPlan.png"};
        const int order[] = {LevelBLayerStars1, LevelBLayerStars2, LevelBLayerDome1, LevelBLayerDome2,
                             LevelBLayerFifth1, LevelBLayerFifth2, LevelBLayerTower, LevelBLayerThird1,
                             LevelBLayerThird2, LevelBLayerAirlockBack, LevelBLayerAirlockFront, LevelBLayerFront1,
                             LevelBLayerFront2, LevelBLayerMist};
        std::vector<sf::Texture> textures(LevelBLayerCount + 2);
        std::vector<sf::Vector2f> places;
        for (int k = 0; k < LevelBLayerCount; ++k)
        {
            textures[k].loadFromFile(l.data(files[order[k]]));
            places.push_back(levelBGetLayerSprite(order[k])->getPosition());
        }
        textures[LevelBLayerCount].loadFromFile(l.data("HUD/HUDHorizontalBas.png"));
        places.push_back(sf::Vector2f(0.f, 750.f));
        textures[LevelBLayerCount + 1].loadFromFile(l.data("HUD/HUD_FX_bas.png"));
        places.push_back(sf::Vector2f(0.f, 750.f));
        sf::Sprite sprite;
        for (auto _ : state)
        {
            for (std::size_t k = 0; k < textures.size(); ++k)
            {
                sprite.setTexture(textures[k], true);
                sprite.setPosition(places[k]);
                l.frame().draw(sprite);
            }
            bench::finish(l.frame());
        }
    }
    BENCHMARK(PlainStationFrame)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    const int status = bench::runAllWithContext(argc, argv);
    delete made;
    return status;
}
