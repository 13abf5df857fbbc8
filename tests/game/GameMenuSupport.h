#ifndef TESTS_GAME_GAMEMENUSUPPORT_H
#define TESTS_GAME_GAMEMENUSUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Event.hpp>

#include "Core/InputEvents.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "Resources/DataManager.h"
#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/GameHiScores.h"
#include "game/GameMenu.h"
#include "game/GameMenuScreen.h"
#include "game/GameOptions.h"
#include "game/GameProgress.h"
#include "game/GameSeams.h"
#include "game/GameShared.h"
#include "game/GameText.h"
#include "support/Display.h"
#include "support/GameProgram.h"
#include "support/RunDirectory.h"
#include "support/TreeManifest.h"
#include "utils/ScriptFactory.h"

// The menu in the test's own process: the generated data tree with the working directory in
// its run folder, a 1600 x 900 window (so that window pixels are the game's view units), the
// engine's keyboard, mouse and pads fed with window events, and the menu state's update run
// frame by frame as the game flow runs it.
namespace game_menu_test
{
    /// The pads of the test: axis positions by pad and axis, 12 buttons each.
    inline std::map<unsigned, std::map<int, float>>& padAxes()
    {
        static std::map<unsigned, std::map<int, float>> axes;
        return axes;
    }

    inline mivom::Joystick::PadDriver testPads()
    {
        mivom::Joystick::PadDriver driver;
        driver.buttonCount = [](unsigned) { return 12u; };
        driver.hasAxis = [](unsigned, int) { return true; };
        driver.axisPosition = [](unsigned id, int axis) { return padAxes()[id][axis]; };
        return driver;
    }

    /// Where the cursor's movement warped the pointer, in order.
    inline std::vector<std::pair<int, int>>& warps()
    {
        static std::vector<std::pair<int, int>> moves;
        return moves;
    }

    typedef std::vector<unsigned char> Bytes;

    class MenuTest : public ::testing::Test
    {
    public:
        void SetUp() override
        {
            REQUIRE_DISPLAY();
            ASSERT_TRUE(run.isEntered());
            ASSERT_TRUE(testing_support::generateGameData(run.get().getRoot()));
            ASSERT_TRUE(manifest.read(run.data("manifest.tsv"))) << "no manifest";

            mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
            sfml->setVideoMode(1600, 900, false, 32);
            sfml->createWindow();
            sfml->setFrameTime(0.02f);
            input = mivom::InputManager::getInstance();
            input->addKeyboard();
            input->addMouse();
            input->setPadDriver(testPads());
            focused = true;
            input->setFocusQuery([this] { return focused; });
            padAxes().clear();
            warps().clear();
            gameSeamsSetPointerWarp([](int dx, int dy) { warps().push_back({dx, dy}); });
            gameInitControls();
            gameSetState(GameStateMenu);
            ready = true;
        }

        void TearDown() override
        {
            if (!ready)
                return;
            gameSetState(GameStateQuit);
            gameLeaveState();
            gameSeamsResetFlow();
            gameSeamsSetPointerWarp(nullptr);
            gameSeamsResetOptions();
            gameSeamsResetNameEntries();
            gameSeamsResetProgress();
            gameDeinitShared();
            mivom::DataManager::kill();
            mivom::InputManager::kill();
            mivom::SFMLManager::kill();
            tools::ScriptFactory::kill();
        }

        /// One frame of the menu state: the devices' step, the frame's events, the flow's
        /// requests and the menu's update and draw.
        void frame(const std::function<void()>& events = nullptr)
        {
            input->update();
            if (events)
                events();
            gameHandleStateRequests();
            gameUpdateState();
            gameDrawState();
        }

        void frames(int count)
        {
            for (int k = 0; k < count; ++k)
                frame();
        }

        /// The menu's second of deafness after its entry.
        void waitOutInputDelay() { frames(51); }

        void key(sf::Keyboard::Key code, bool down, bool control = false, bool alt = false)
        {
            sf::Event event = testing_support::keyEvent(down ? sf::Event::KeyPressed : sf::Event::KeyReleased, code);
            event.key.control = control;
            event.key.alt = alt;
            input->getKeyboard(0)->onWindowEvent(event);
        }

        /// Pressed in one frame, released in the next.
        void tap(sf::Keyboard::Key code, bool control = false, bool alt = false)
        {
            frame([&] { key(code, true, control, alt); });
            frame([&] { key(code, false, control, alt); });
        }

        void pointer(int x, int y) { input->getMouse(0)->onWindowEvent(testing_support::mouseMoveEvent(x, y)); }

        void mouseButton(bool down, sf::Mouse::Button button = sf::Mouse::Left)
        {
            input->getMouse(0)->onWindowEvent(testing_support::mouseButtonEvent(
                down ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased, button));
        }

        /// The pointer to (x, y), the left button pressed there, held a frame, released.
        void click(int x, int y)
        {
            frame([&] {
                pointer(x, y);
                mouseButton(true);
            });
            frame();
            frame([&] { mouseButton(false); });
        }

        void wheel(int ticks) { input->getMouse(0)->onWindowEvent(testing_support::wheelEvent(ticks)); }

        void padButton(unsigned pad, unsigned button, bool down)
        {
            input->onWindowEvent(testing_support::padButtonEvent(
                down ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased, pad, button));
        }

        void connectPad(unsigned pad)
        {
            input->onWindowEvent(testing_support::padConnectionEvent(sf::Event::JoystickConnected, pad));
        }

        /// The centre of a button's image as the manifest has it placed at (x, y).
        std::pair<int, int> centreOf(const char* image, float x, float y)
        {
            const datagen::ManifestEntry* entry = manifest.find("image", image);
            if (!entry)
            {
                ADD_FAILURE() << "no image " << image << " in the manifest";
                return {static_cast<int>(x), static_cast<int>(y)};
            }
            return {static_cast<int>(x) + entry->width / 2, static_cast<int>(y) + entry->height / 2};
        }

        void clickOn(const char* image, float x, float y)
        {
            const std::pair<int, int> at = centreOf(image, x, y);
            click(at.first, at.second);
        }

        /// The frame as the game drew it last, at (x, y) of the 1600 x 900 view.
        sf::Color pixel(unsigned x, unsigned y)
        {
            sf::RenderTexture* frame = mivom::SFMLManager::getInstance()->getRenderTexture();
            frame->display();
            return frame->getTexture().copyToImage().getPixel(x, y);
        }

        /// The manifest colour of an image.
        sf::Color colourOf(const char* image) { return manifest.imageColour(image); }

        Bytes progressionFile()
        {
            std::ifstream file(run.data("Commun/Progression.bin"), std::ios::binary);
            return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }

        /// Bytes [from, from + count) of the progression file; empty when it is shorter.
        Bytes fileBytes(std::size_t from, std::size_t count)
        {
            const Bytes whole = progressionFile();
            if (whole.size() < from + count)
                return Bytes();
            return Bytes(whole.begin() + static_cast<long>(from), whole.begin() + static_cast<long>(from + count));
        }

        testing_support::InGameTree run;
        testing_support::TreeManifest manifest;
        mivom::InputManager* input = nullptr;
        bool focused = true;
        bool ready = false;
    };
}

#endif
