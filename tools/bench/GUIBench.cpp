// The GUI's share of a frame at 1280 x 720, drawn into an off-screen image that stands for
// the window, the overlay placed as the game object places it:
// - EmptyGUI: the manager's render with an empty root, and its overlay when it hands one out;
// - NoGUI: the same frame without any GUI, the baseline of the empty GUI;
// - EmptyGUIPlainPasses: what an empty GUI costs when it clears, displays and blends its
//   full-screen image every frame, with the graphics library alone;
// - GUI50: 25 boxes with fitted backgrounds and 25 one-line text elements, rendered by the
//   manager and shown through its overlay;
// - PlainSFML50: the same 25 sprites and 25 texts drawn straight into the image;
// - PlainSFML50ThroughImage: the same, drawn with the graphics library alone into an image of
//   their own that is cleared and blended over the frame as the GUI's overlay is, which
//   tells the engine's own work from the cost of the extra image.
// They need an X display; without one they report an error and skip.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Context.hpp>

#include "Core/SFMLManager.h"
#include "GUI/GUIManager.h"
#include "GUI/TextElement.h"
#include "GUI/Textbox.h"
#include "Graphics/Text.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"

#include "BenchSupport.h"

namespace
{
    const unsigned Width = 1280;
    const unsigned Height = 720;
    const int Boxes = 25;
    const int Columns = 5;
    const sf::Color transparent(0, 0, 0, 0);

    /// The window's stand-in, the GUI manager at its size, and the background image.
    struct Frame
    {
        Frame()
        {
            mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
            sfml->setVideoMode(Width, Height, false, 32);
            sfml->setResolution(Width, Height, 32);
            window.create(Width, Height);

            sf::Image pixels;
            pixels.create(32, 32, sf::Color(60, 90, 200, 220));
            mivom::Image* image = new mivom::Image("panel", "panel");
            image->loadFromImage(pixels);
            mivom::DataManager* data = mivom::DataManager::getInstance();
            data->registerImage("panel", image->getOwningHandle());
            data->addGroupMapping("General", "panel", true);

            gui = mivom::GUIManager::getInstance();
            gui->recreateRenderTexture();
        }

        ~Frame()
        {
            mivom::GUIManager::kill();
            mivom::DataManager::kill();
            mivom::SFMLManager::kill();
        }

        /// The GUI's step of the game object's draw: render, then the overlay when there is one.
        void drawGUI()
        {
            gui->render();
            if (sf::Sprite* overlay = gui->getSprite())
                window.draw(*overlay);
        }

        sf::RenderTexture window;
        mivom::GUIManager* gui = nullptr;
    };

    /// Where box i lies, in fractions of the window: a grid of 5 x 5 cells.
    sf::FloatRect cellOf(int i)
    {
        const float column = static_cast<float>(i % Columns);
        const float row = static_cast<float>(i / Columns);
        return sf::FloatRect(column * 0.2f + 0.01f, row * 0.2f + 0.01f, 0.18f, 0.08f);
    }

    std::string labelOf(int i)
    {
        return "Option " + std::to_string(i);
    }

    void EmptyGUI(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Frame frame;
        for (auto _ : state)
        {
            frame.window.clear();
            frame.drawGUI();
            bench::finish(frame.window);
        }
    }
    BENCHMARK(EmptyGUI)->Unit(benchmark::kMicrosecond);

    void NoGUI(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Frame frame;
        for (auto _ : state)
        {
            frame.window.clear();
            bench::finish(frame.window);
        }
    }
    BENCHMARK(NoGUI)->Unit(benchmark::kMicrosecond);

    void EmptyGUIPlainPasses(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Frame frame;
        sf::RenderTexture image;
        image.create(Width, Height);
        sf::Sprite overlay(image.getTexture());
        for (auto _ : state)
        {
            frame.window.clear();
            image.clear(transparent);
            image.display();
            frame.window.draw(overlay);
            bench::finish(frame.window);
        }
    }
    BENCHMARK(EmptyGUIPlainPasses)->Unit(benchmark::kMicrosecond);

    void GUI50(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Frame frame;
        mivom::GUISheet* root = frame.gui->getRoot();
        for (int i = 0; i < Boxes; ++i)
        {
            const sf::FloatRect cell = cellOf(i);
            mivom::Textbox* box = new mivom::Textbox("box" + std::to_string(i), i, mivop::Vector2<float>(cell.width, cell.height),
                                                     mivop::Vector2<float>(cell.left, cell.top));
            box->setBackgroundImage("panel");
            box->setFitBackground(true);
            root->addChild(box);
            mivom::TextElement* text = new mivom::TextElement("text" + std::to_string(i), i, mivop::Vector2<float>(cell.width, cell.height),
                                                              mivop::Vector2<float>(cell.left, cell.top + 0.09f));
            text->setMaxLines(1);
            text->setLinePitch(0.8f);
            text->setColor(mivom::Color(255, 255, 255, 255));
            root->addChild(text);
            text->setText(labelOf(i));
        }
        for (auto _ : state)
        {
            frame.window.clear();
            frame.drawGUI();
            bench::finish(frame.window);
        }
        state.SetItemsProcessed(state.iterations() * 2 * Boxes);
    }
    BENCHMARK(GUI50)->Unit(benchmark::kMicrosecond);

    /// The 25 sprites and 25 texts of GUI50, as the graphics library's own objects.
    struct PlainScene
    {
        PlainScene()
        {
            const sf::Texture& texture = *mivom::DataManager::getInstance()->getImage("panel").getImage();
            for (int i = 0; i < Boxes; ++i)
            {
                const sf::FloatRect cell = cellOf(i);
                sf::Sprite sprite(texture);
                sprite.setPosition(cell.left * Width, cell.top * Height);
                sprite.setScale(cell.width * Width / 32.f, cell.height * Height / 32.f);
                sprites.push_back(sprite);
                // The text element's size: 0.8 of 0.8 of its height, made even.
                const unsigned size = static_cast<unsigned>(0.8f * cell.height * Height * 0.8f) & ~1u;
                sf::Text text(labelOf(i), mivom::Text::getDefaultFont(), size);
                text.setPosition(cell.left * Width, (cell.top + 0.09f) * Height);
                texts.push_back(text);
            }
        }

        void draw(sf::RenderTarget& target) const
        {
            for (std::size_t i = 0; i < sprites.size(); ++i)
            {
                target.draw(sprites[i]);
                target.draw(texts[i]);
            }
        }

        std::vector<sf::Sprite> sprites;
        std::vector<sf::Text> texts;
    };

    void PlainSFML50(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Frame frame;
        const PlainScene scene;
        for (auto _ : state)
        {
            frame.window.clear();
            scene.draw(frame.window);
            bench::finish(frame.window);
        }
        state.SetItemsProcessed(state.iterations() * 2 * Boxes);
    }
    BENCHMARK(PlainSFML50)->Unit(benchmark::kMicrosecond);

    void PlainSFML50ThroughImage(benchmark::State& state)
    {
        if (!bench::hasDisplay(state))
            return;
        Frame frame;
        const PlainScene scene;
        sf::RenderTexture image;
        image.create(Width, Height);
        sf::Sprite overlay(image.getTexture());
        for (auto _ : state)
        {
            frame.window.clear();
            image.clear(transparent);
            scene.draw(image);
            image.display();
            frame.window.draw(overlay);
            bench::finish(frame.window);
        }
        state.SetItemsProcessed(state.iterations() * 2 * Boxes);
    }
    BENCHMARK(PlainSFML50ThroughImage)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    bench::keepGLDriverLoaded();
    // One context for the whole run: the display stays connected between benchmarks.
    std::unique_ptr<sf::Context> context;
    if (bench::displayIsSet())
        context.reset(new sf::Context());
    return bench::runAll(argc, argv);
}
