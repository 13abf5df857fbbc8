// The game object's draw step: the light pass, the GUI, the post effects and the
// letterboxed frame drawn into the window, the GUI overlay on top, and the screenshot.
#include "Core/Game.h"

#include <sstream>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "Graphics/LightManager.h"
#include "Graphics/ScreenPostFX.h"
#include "utils/Logger.h"

namespace mivom
{
    // Composes the frame, then saves any screenshot before finishFrame. The order matters: with no
    // post effect applied, the composed frame is the scene texture itself, which finishFrame
    // clears. The overlay that finishFrame draws goes only to the window, so it is not in the
    // screenshot.
    bool Game::draw()
    {
        sf::RenderTexture* frame = composeFrame(true);

        // Without a frame the request stays pending for a later draw step.
        if (screenshotRequested && frame)
        {
            // Reset before saving, so a request that fails is reported once and not retried every
            // frame.
            screenshotRequested = false;
            saveScreenshot(*frame);
        }
        finishFrame();

        const double elapsed = frameTimer.getElapsedSeconds();
        fpsAccumulator += static_cast<float>(elapsed);
        // The rate comes from the latest frame alone, not from an average: with steady frames of
        // 0.016 s the sum passes 1 at the 63rd and the text becomes 62.5.
        if (fpsAccumulator > 1.f)
        {
            std::ostringstream rate;
            rate << 1.0 / elapsed;
            fpsText.setString(rate.str());
            fpsAccumulator = 0.f;
        }

        frameTimer.reset();
        EventManager::getInstance()->clearEvents();
        return true;
    }

    // Leaves a pending screenshot, the frame timer and the event manager's events to the next full
    // draw step.
    void Game::drawLetterboxed()
    {
        composeFrame(false);
        finishFrame();
    }

    sf::RenderTexture* Game::composeFrame(bool wholeStep)
    {
        SFMLManager* sfml = SFMLManager::getInstance();
        sf::RenderTexture* scene = sfml->getRenderTexture();
        if (!scene)
            return nullptr;

        LightManager* lights = LightManager::getInstance();
        if (lights->isEnabled())
        {
            if (wholeStep)
                lights->update();
            lights->renderLights();
            lights->drawLightMap(scene);
        }
        if (wholeStep)
            GUIManager::getInstance()->render();

        // Effects form a chain: with A then B, A is applied to the scene, B to A's texture, and
        // B's texture is shown. An empty list or missing shader support leaves the scene as the
        // target.
        sf::RenderTexture* target = scene;
        if (sf::Shader::isAvailable())
        {
            for (ScreenPostFX* effect : postEffects)
            {
                effect->apply(target);
                target = effect->getRenderTexture();
            }
        }
        // SFML needs display() on a render texture before its texture is read.
        target->display();

        sf::RenderWindow* window = sfml->getWindow();
        if (window)
        {
            const Letterbox letterbox = sfml->getLetterbox();
            sf::Sprite sprite(target->getTexture());
            sprite.setScale(letterbox.scaleX, letterbox.scaleY);
            sprite.setPosition(letterbox.offsetX, letterbox.offsetY);
            sprite.setColor(sfml->getClearColor());
            window->draw(sprite);
        }
        return target;
    }

    void Game::saveScreenshot(const sf::RenderTexture& frame)
    {
        const sf::Vector2u frameSize = frame.getSize();
        sf::RenderTexture shot;
        // The sizes are tested before the casts, as a negative int would wrap to a huge unsigned;
        // a zero frame size would divide by zero below.
        if (screenshotWidth <= 0 || screenshotHeight <= 0 || frameSize.x == 0 || frameSize.y == 0 ||
            !shot.create(static_cast<unsigned>(screenshotWidth), static_cast<unsigned>(screenshotHeight)))
        {
            tools::Logger::report(stderr, "Unable to take a screenshot of %d x %d pixels\n", screenshotWidth,
                                  screenshotHeight);
            return;
        }

        sf::Sprite sprite(frame.getTexture());
        // Each axis scales on its own: a 1600 x 800 frame saved at 800 x 800 gets factors 0.5 and
        // 1, so its proportions change.
        sprite.setScale(static_cast<float>(screenshotWidth) / static_cast<float>(frameSize.x),
                        static_cast<float>(screenshotHeight) / static_cast<float>(frameSize.y));
        // The same tint as the window's sprite gets in composeFrame.
        sprite.setColor(SFMLManager::getInstance()->getClearColor());
        shot.clear(sf::Color(0, 0, 0, 255));
        shot.draw(sprite);
        shot.display();

        const sf::Image image = shot.getTexture().copyToImage();
        if (!image.saveToFile(screenshotPath))
            tools::Logger::report(stderr, "Unable to save the screenshot to %s\n", screenshotPath.c_str());
    }

    void Game::finishFrame()
    {
        SFMLManager* sfml = SFMLManager::getInstance();
        sf::RenderWindow* window = sfml->getWindow();

        sf::Sprite* overlay = GUIManager::getInstance()->getSprite();
        if (overlay && window)
        {
            const Letterbox letterbox = sfml->getLetterbox();
            overlay->setColor(sfml->getClearColor());
            overlay->setPosition(letterbox.offsetX, letterbox.offsetY);
            window->draw(*overlay);
        }

        // The scene's image starts every frame black, whatever effects showed it.
        if (sf::RenderTexture* scene = sfml->getRenderTexture())
            scene->clear(sf::Color(0, 0, 0, 255));
        if (window)
            window->display();
    }

    // Only records the request; a second call before the next draw step replaces the first, and
    // the size is checked when saving.
    void Game::requestScreenshot(const std::string& path, int width, int height)
    {
        screenshotRequested = true;
        screenshotPath = path;
        screenshotWidth = width;
        screenshotHeight = height;
    }
}
