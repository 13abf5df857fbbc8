#ifndef TOOLS_BENCH_GAMEBENCHSUPPORT_H
#define TOOLS_BENCH_GAMEBENCHSUPPORT_H

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include "Core/InputManager.h"
#include "Core/SFMLManager.h"
#include "game/GameFlow.h"
#include "game/GameShared.h"
#include "tools/datagen/DataGenerator.h"

namespace bench
{
    /// What the benchmarks of the game's frames stand on: a generated data tree (short tracks)
    /// in a folder of its own with the working directory in its run folder, the 1600 x 900
    /// window, a keyboard and a mouse that count as focused, and the game's frame time of
    /// 0.02 s. Its end leaves the game's state, frees what the game shares and removes the
    /// tree.
    class GameOverTree
    {
    public:
        GameOverTree()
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
        }

        ~GameOverTree()
        {
            gameSetState(GameStateQuit);
            gameLeaveState();
            gameDeinitShared();
            mivom::InputManager::kill();
            mivom::SFMLManager::kill();
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }

        GameOverTree(const GameOverTree&) = delete;
        GameOverTree& operator=(const GameOverTree&) = delete;

        /// The off-screen image the game draws its frame into.
        sf::RenderTexture& frame() const { return *mivom::SFMLManager::getInstance()->getRenderTexture(); }

        /// The tree's folder, ending with "/".
        const std::string& getRoot() const { return root; }

    private:
        std::string root;
    };
}

#endif
