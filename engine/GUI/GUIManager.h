#ifndef MIVOM_GUIMANAGER_H
#define MIVOM_GUIMANAGER_H

#include <SFML/Graphics/RenderTexture.hpp>

#include "GUI/GUISheet.h"
#include "Geometry/Vector2.h"
#include "Graphics/Color.h"
#include "Graphics/Sprite.h"

namespace mivom
{
    /// Owns the GUI: the root sheet "root", the off-screen image the GUI is drawn into every
    /// frame, and the overlay sprite that shows that image over the scene. While it lives it
    /// is the SFML manager's letterbox listener: each letterbox change calls updateLayout.
    class GUIManager
    {
    public:
        /// The singleton, created on first use with a root sheet of the window's size.
        static GUIManager* getInstance();

        /// Deletes the singleton, which stops listening to the letterbox; nothing when there
        /// is none.
        static void kill();

        /// True while the singleton exists; unlike getInstance, this creates nothing (the
        /// GUI image needs an OpenGL context, hence a display).
        static bool exists() { return instance != nullptr; }

        /// (Re)creates the GUI image at the logical resolution and shows it in the overlay.
        void recreateRenderTexture();

        /// Clears the GUI image to transparent black and, when the root is visible, draws
        /// the GUI into it and displays it.
        void render();

        /// Places the GUI again after the window's letterbox changed; the arguments are unused.
        void updateLayout(const mivop::Vector2<float>& offset, const mivop::Vector2<float>& scale);

        GUISheet* getRoot() { return root; }
        sf::RenderTexture* getRenderTexture() { return &renderTexture; }

        /// The overlay sprite.
        sf::Sprite* getSprite() { return overlay; }

        Color getColor() const { return color; }

        /// Stores the colour and gives it to the overlay.
        void setColor(const Color& newColor);

    private:
        GUIManager();
        ~GUIManager();
        GUIManager(const GUIManager&) = delete;
        GUIManager& operator=(const GUIManager&) = delete;

        GUISheet* root;
        sf::RenderTexture renderTexture;
        Sprite* overlay;
        Color color;

        static GUIManager* instance;
    };
}

#endif
