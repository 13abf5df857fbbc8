#ifndef TESTS_RESOURCES_ANIMATIONFIXTURE_H
#define TESTS_RESOURCES_ANIMATIONFIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include <SFML/Graphics/Image.hpp>

#include "Core/SFMLManager.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "support/Display.h"
#include "support/TempDir.h"
#include "utils/ScriptFactory.h"

namespace testing_support
{
    /// A fixture tree of animation files, atlases and images in a fresh folder, and a data
    /// manager that is destroyed after each test.
    class AnimationFixture : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            mivom::DataManager::kill();
            mivom::SFMLManager::kill();
            tools::ScriptFactory::kill();
        }

        mivom::DataManager& data() { return *mivom::DataManager::getInstance(); }

        /// Writes a text file under the fixture folder; returns its full path.
        std::string write(const std::string& name, const std::string& text) { return dir.write(name, text); }

        /// Writes a PNG of that size and colour under the fixture folder; returns its full path.
        std::string writePng(const std::string& name, unsigned width, unsigned height,
                             sf::Color color = sf::Color(200, 40, 40))
        {
            const std::string path = dir.write(name, "");
            sf::Image pixels;
            pixels.create(width, height, color);
            EXPECT_TRUE(pixels.saveToFile(path)) << path;
            return path;
        }

        /// The full path of a name under the fixture folder.
        std::string at(const std::string& name) const { return dir.path() + name; }

        /// The texture size of the image the data manager holds under the name; (0, 0) when none.
        sf::Vector2u imageSize(const std::string& name)
        {
            const mivom::Image* image = data().getImage(name).getImage();
            return image ? image->getSize() : sf::Vector2u(0, 0);
        }

        TempDir dir;
    };
}

#endif
