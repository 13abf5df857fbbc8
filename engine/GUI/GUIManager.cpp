#include "GUI/GUIManager.h"

#include "Core/SFMLManager.h"

namespace mivom
{
    GUIManager* GUIManager::instance = nullptr;

    GUIManager* GUIManager::getInstance()
    {
        if (!instance)
            instance = new GUIManager();
        return instance;
    }

    void GUIManager::kill()
    {
        delete instance;
        instance = nullptr;
    }

    GUIManager::GUIManager()
        : root(nullptr), overlay(new Sprite()), color(255, 255, 255, 255)
    {
        SFMLManager* sfml = SFMLManager::getInstance();
        const mivop::Vector2<int> size = sfml->getWindowSize();
        root = new GUISheet("root", sf::Vector2f(static_cast<float>(size.getX()), static_cast<float>(size.getY())));
        // The GUI follows the window's letterbox for as long as it lives.
        sfml->setLetterboxListener([this](const Letterbox& letterbox) {
            updateLayout(mivop::Vector2<float>(letterbox.offsetX, letterbox.offsetY),
                         mivop::Vector2<float>(letterbox.scaleX, letterbox.scaleY));
        });
    }

    GUIManager::~GUIManager()
    {
        if (SFMLManager* sfml = SFMLManager::getExistingInstance())
            sfml->setLetterboxListener(nullptr);
        delete root;
        delete overlay;
    }

    void GUIManager::recreateRenderTexture()
    {
        const sf::VideoMode resolution = SFMLManager::getInstance()->getResolution();
        renderTexture.create(resolution.width, resolution.height, sf::ContextSettings());
        overlay->setTexture(renderTexture.getTexture(), false);
    }

    void GUIManager::render()
    {
        if (!root)
            return;
        renderTexture.clear(sf::Color(0, 0, 0, 0));
        if (!root->isVisible())
            return;
        root->update();
        renderTexture.draw(*root);
        renderTexture.display();
    }

    void GUIManager::updateLayout(const mivop::Vector2<float>&, const mivop::Vector2<float>&)
    {
        if (root)
            root->updateTransform();
    }

    void GUIManager::setColor(const Color& newColor)
    {
        color = newColor;
        overlay->setColor(color);
    }
}
