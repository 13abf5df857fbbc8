// One frame of level B inside the station (its busiest scenery: the fourteen layers, the
// enemies, shots and HUD) over the generated data tree, beside the least the graphics library
// needs for its picture:
// - GameStationFrame: the level's whole frame (update and draw into the 1600 x 900 off-screen
//   image) in the play state, the scenery clock past the airlock;
// - PlainStationFrame: the same layer pictures and HUD bars drawn with plain sprites at the
//   places the level gave them.
// They need an X display; without one they report an error and skip.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>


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

#include "BenchSupport.h"
#include "GameBenchSupport.h"

namespace
{
    /// The window, the generated tree with the working directory in its run folder, and level
    /// B loaded and moved into the station; made once for the run.
    struct Level
    {
        Level()
        {
            gameSetState(GameStateMenu);
            gameSetPlayerCount(1);
            gameSetState(GameStateLevelB);
            levelBClock = 6000.f;
            levelBConvoyClock = 60.f;
            // A few seconds of the station, so that its layers are swapped and speeding.
            for (int frame = 0; frame < 150; ++frame)
                step();
        }

        /// One frame of the level; the players never run out of lives.
        void step()
        {
            gameGetPlayerStats(1)->lives = 3;
            mivom::InputManager::getInstance()->update();
            levelBUpdate();
        }

        sf::RenderTexture& frame() { return game.frame(); }

        std::string data(const std::string& file) const { return game.getRoot() + "Data/Sprites_B/" + file; }

        bench::GameOverTree game;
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
