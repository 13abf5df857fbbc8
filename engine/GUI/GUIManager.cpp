/*
 * Draws the GUI tree into an off-screen texture and keeps the overlay sprite that shows it matched
 * to the window's letterbox. Each render updates a visible tree, checks whether it holds anything
 * to draw, aims the texture's view at the letterbox and then draws. The texture has size zero
 * until recreateRenderTexture runs, and render draws nothing before that. The flag showing links
 * the parts: it is set after a finished draw, dropped when the image is cleared or recreated, and
 * decides whether getSprite hands out the overlay.
 */
#include "GUI/GUIManager.h"

#include <SFML/Graphics/View.hpp>

#include "Core/SFMLManager.h"

namespace mivom
{
    GUIManager* GUIManager::instance = nullptr;

    namespace
    {
        const sf::Color transparent(0, 0, 0, 0);
    }

    GUIManager* GUIManager::getInstance()
    {
        if (!instance)
            instance = new GUIManager();
        return instance;
    }

    void GUIManager::kill()
    {
        // The pointer is reset only after the delete, so a getInstance call made while the tree is
        // being torn down still finds this object instead of creating a second one.
        delete instance;
        instance = nullptr;
    }

    GUIManager::GUIManager() : root(nullptr), overlay(new Sprite()), color(255, 255, 255, 255), showing(false)
    {
        SFMLManager* sfml = SFMLManager::getInstance();
        root = new GUISheet("root", 0, sfml->getResolutionSize(), mivop::Vector2<float>(0.f, 0.f));
        root->setAutoSize(false);
        // Registered last, when root already exists, because the callback leads to updateLayout,
        // which works on root.
        root->setAutoPosition(false);
        // The GUI follows the window's letterbox for as long as it lives.
        sfml->setLetterboxListener([this](const Letterbox& letterbox) {
            updateLayout(mivop::Vector2<float>(letterbox.offsetX, letterbox.offsetY),
                         mivop::Vector2<float>(letterbox.scaleX, letterbox.scaleY));
        });
    }

    GUIManager::~GUIManager()
    {
        // The listener holds this object's address, so it must be removed before the object goes;
        // a null manager has no listener left to remove.
        if (SFMLManager* sfml = SFMLManager::getExistingInstance())
            sfml->setLetterboxListener(nullptr);
        // Elements holding the focus lose it while the tree is whole.
        if (root)
            root->clearChildren();
        delete root;
        delete overlay;
    }

    void GUIManager::recreateRenderTexture()
    {
        const sf::VideoMode resolution = SFMLManager::getInstance()->getResolution();
        renderTexture.create(resolution.width, resolution.height, sf::ContextSettings());
        renderTexture.clear(transparent);
        renderTexture.display();
        // The new image is blank, so the overlay is withheld until the next render has drawn into
        // it.
        showing = false;
        overlay->setTexture(renderTexture.getTexture(), false);
        root->setPixelSize(static_cast<float>(resolution.width), static_cast<float>(resolution.height));
    }

    bool GUIManager::rootHasContent() const
    {
        if (root->getBackground() || !root->getOptions().empty())
            return true;
        // Only a stored 0 rules a child out: any value other than 0 and 1 inherits from the root,
        // which render has already found visible.
        for (const auto& child : root->getChildren())
            if (child.second->getVisibleValue() != 0)
                return true;
        return false;
    }

    void GUIManager::placeOnLetterbox()
    {
        const Letterbox letterbox = SFMLManager::getInstance()->getLetterbox();
        // Before the window places the letterbox there is no scale: pixels stay as they are.
        const float scaleX = letterbox.scaleX > 0.f ? letterbox.scaleX : 1.f;
        const float scaleY = letterbox.scaleY > 0.f ? letterbox.scaleY : 1.f;
        const sf::Vector2u size = renderTexture.getSize();
        // The area is in window pixels: a 1280x720 image at scale 1.5 and offset (0, 60) covers
        // 1920x1080 from (0, 60), and the overlay's scale of 1.5 brings the image back to that
        // size.
        const sf::FloatRect area(letterbox.offsetX, letterbox.offsetY, static_cast<float>(size.x) * scaleX,
                                 static_cast<float>(size.y) * scaleY);
        renderTexture.setView(sf::View(area));
        if (overlay->getScale() != sf::Vector2f(scaleX, scaleY))
            overlay->sf::Transformable::setScale(scaleX, scaleY);
    }

    void GUIManager::render()
    {
        if (!root)
            return;
        const bool visible = root->isVisible();
        if (visible)
            root->update();

        // An empty GUI is cleared once, when it becomes empty, and then left alone.
        if (!visible || !rootHasContent())
        {
            if (showing)
            {
                renderTexture.clear(transparent);
                renderTexture.display();
                showing = false;
            }
            return;
        }
        if (renderTexture.getSize().x == 0 || renderTexture.getSize().y == 0)
            return;

        placeOnLetterbox();
        renderTexture.clear(transparent);
        // The tree is laid out from the letterbox's corner, the root at (0, 0) inside it.
        const Letterbox letterbox = SFMLManager::getInstance()->getLetterbox();
        sf::RenderStates states;
        // This shift matches the view's corner: with offset (0, 60) the root is drawn at y 60,
        // where the view begins, and so lands on the image's first row.
        states.transform.translate(letterbox.offsetX, letterbox.offsetY);
        renderTexture.draw(*root, states);
        renderTexture.display();
        showing = true;
    }

    // The sheet reads the letterbox from the SFML manager itself, so placing the tree again is
    // enough.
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

    void GUIManager::clearGUI()
    {
        // The root itself stays, with its background and options; if it has neither, the next
        // render clears the image once.
        root->clearChildren();
    }
}
