#ifndef MIVOM_GUIMANAGER_H
#define MIVOM_GUIMANAGER_H

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "GUI/GUISheet.h"
#include "Geometry/Vector2.h"
#include "Graphics/Color.h"
#include "Graphics/Sprite.h"

namespace mivom
{
    /// Owns the GUI: the root sheet "root", the off-screen image at the logical resolution
    /// that the GUI is drawn into every frame, and the overlay sprite that shows that image
    /// over the scene (the game object draws it at the letterbox offset). While it lives it is
    /// the SFML manager's letterbox listener: each letterbox change calls updateLayout.
    ///
    /// The GUI is laid out in window pixels (see GUISheet); the image holds the letterbox's
    /// part of the window at the logical resolution, and the overlay carries the letterbox
    /// scale, so that each element shows where its absolute position says.
    ///
    /// Cost: while the root is hidden or holds nothing to draw (no background, no option,
    /// no child that is not hidden), render only updates the tree: the image is cleared once
    /// when the GUI becomes empty and the overlay is then not handed out, so an empty GUI
    /// adds no full-screen pass to the frame and leaves its pixels as they were.
    class GUIManager
    {
    public:
        /// The singleton, created on first use with a root sheet of the logical resolution,
        /// without automatic layout.
        static GUIManager* getInstance();

        /// Deletes the singleton, which stops listening to the letterbox (the tree's focus is
        /// dropped first); nothing when there is none.
        static void kill();

        /// True while the singleton exists; unlike getInstance, this creates nothing.
        static bool exists() { return instance != nullptr; }

        /// (Re)creates the GUI image at the logical resolution, cleared, shows it in the
        /// overlay (the overlay's texture rectangle is kept once set) and gives the root
        /// sheet that pixel size.
        void recreateRenderTexture();

        /// The frame's GUI: when the root is visible its tree is updated, and when it has
        /// something to draw the image is cleared to transparent black, the GUI drawn into
        /// it and the image displayed.
        void render();

        /// Places the GUI again after the window's letterbox changed; the arguments are unused.
        void updateLayout(const mivop::Vector2<float>& offset, const mivop::Vector2<float>& scale);

        GUISheet* getRoot() { return root; }
        sf::RenderTexture* getRenderTexture() { return &renderTexture; }

        /// The overlay sprite, or null while the GUI image holds nothing to show.
        sf::Sprite* getSprite() { return showing ? overlay : nullptr; }

        /// Whether the last render drew the GUI.
        bool isShowing() const { return showing; }

        Color getColor() const { return color; }

        /// Stores the colour and gives it to the overlay.
        void setColor(const Color& newColor);

        /// Deletes every element of the root.
        void clearGUI();

    private:
        GUIManager();
        ~GUIManager();
        GUIManager(const GUIManager&) = delete;
        GUIManager& operator=(const GUIManager&) = delete;

        /// Whether a visible root would draw anything.
        bool rootHasContent() const;

        /// Points the image's view at the letterbox's part of the window and scales the
        /// overlay back to it.
        void placeOnLetterbox();

        GUISheet* root;
        sf::RenderTexture renderTexture;
        Sprite* overlay;
        Color color;

        /// The image holds the GUI of the last render (false: it is transparent).
        bool showing;

        static GUIManager* instance;
    };
}

#endif
