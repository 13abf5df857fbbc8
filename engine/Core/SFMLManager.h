#ifndef MIVOM_SFMLMANAGER_H
#define MIVOM_SFMLMANAGER_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Mutex.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>

#include "Geometry/Vector2.h"

namespace mivom
{
    class Camera;
    struct ColorFader;

    /// Where the logical image sits in the window: an offset in window pixels and a scale
    /// (scaleX always equals scaleY).
    struct Letterbox
    {
        float offsetX = 0.f;
        float offsetY = 0.f;
        float scaleX = 0.f;
        float scaleY = 0.f;
    };

    /// Owns the window and what is tied to it: the off-screen image that scenes are drawn
    /// into, the named cameras, the frame clock, the window settings, the logical resolution
    /// with its letterbox, the volumes, and the colour that tints the final frame.
    ///
    /// The manager sits below the graphics: it knows cameras and the clear colour's fade only
    /// by name, and tells the GUI of a new letterbox through the listener the GUI registers.
    /// Its work lives in files named after their concern: SFMLManager.cpp (window, video
    /// modes, letterbox, clock, volumes), Graphics/SFMLManagerCameras.cpp (the camera table,
    /// which gives cameras to the off-screen image as views) and
    /// Graphics/SFMLManagerClearColor.cpp (the clear colour's fade). The lock around OpenGL
    /// flushes is GLFlushLock.
    class SFMLManager
    {
    public:
        /// Told the new letterbox after each change of it.
        typedef std::function<void(const Letterbox&)> LetterboxListener;

        /// Where the video modes of the display come from. The window library answers these
        /// only with an X display (without one it ends the process), so code that must run
        /// without a display puts its own answers in place. An empty query asks the library.
        struct DisplayModes
        {
            /// The desktop's mode.
            std::function<sf::VideoMode()> desktop;

            /// The modes full screen can take, best first.
            std::function<std::vector<sf::VideoMode>()> fullscreen;
        };

        /// The singleton, created on first use.
        static SFMLManager* getInstance();

        /// Deletes the singleton; nothing when there is none.
        static void kill();

        /// The singleton when it exists, else null; for destructors that must not make one.
        static SFMLManager* getExistingInstance();

        SFMLManager();
        virtual ~SFMLManager();

        // Window

        /// Opens the window with the video mode, title, style and context settings, creates
        /// the off-screen image at the logical resolution when there is none yet, applies
        /// the frame-rate limit, the icon and vertical synchronisation, and places the
        /// letterbox.
        void createWindow();

        /// Closes the window, when there is one.
        void closeWindow();

        /// Deletes the window and the off-screen image.
        void destroyWindow();

        sf::RenderWindow* getWindow() { return window; }
        sf::RenderTexture* getRenderTexture() { return renderTexture; }

        /// Locks the window for another thread and returns it; unlockWindow undoes it.
        sf::RenderWindow* lockWindow();
        sf::RenderWindow* unlockWindow();

        /// Stores the title the window is created with; ignored once a window exists.
        void setTitle(const std::string& newTitle);
        std::string getTitle() const { return title; }

        /// Stores the title and gives it to the window at once when there is one; a window
        /// created again keeps it.
        void setWindowTitle(const std::string& newTitle);

        /// Stores a copy of the icon and gives it to the window when there is one; a window
        /// created again keeps it.
        void setWindowIcon(const sf::Image& image);

        /// sf::Style bits: 1 title bar, 2 resize, 4 close, 8 full screen.
        void setStyle(unsigned newStyle) { style = newStyle; }
        unsigned getStyle() const { return style; }
        bool isFullscreen() const { return (style & sf::Style::Fullscreen) != 0; }

        void setContextSettings(const sf::ContextSettings& settings);
        const sf::ContextSettings* getContextSettings() const { return &contextSettings; }

        /// Stores the limit and applies it to the window when there is one.
        void setFramerateLimit(unsigned limit);
        unsigned getFramerateLimit() const { return framerateLimit; }

        sf::VideoMode getVideoMode() const { return videoMode; }
        unsigned getWidth() const { return videoMode.width; }
        unsigned getHeight() const { return videoMode.height; }
        mivop::Vector2<int> getWindowSize() const;

        /// Chooses the video mode for the request and creates the window again with it when
        /// one exists and the request was accepted; see the source for the rules. False when
        /// the request could not be met.
        bool setVideoMode(unsigned width, unsigned height, bool fullscreen, unsigned bitsPerPixel);

        /// Replaces where the display's modes come from (see DisplayModes).
        void setDisplayModes(const DisplayModes& modes) { displayModes = modes; }

        /// The desktop mode and the full-screen modes, as the display modes answer.
        sf::VideoMode getDesktopMode() const;
        std::vector<sf::VideoMode> getFullscreenModes() const;

        /// Sets the logical resolution and places the letterbox again.
        void setResolution(unsigned width, unsigned height, unsigned bitsPerPixel);

        /// The logical resolution, or the video mode when none is set.
        sf::VideoMode getResolution() const;
        mivop::Vector2<int> getResolutionSize() const;

        /// Fits the logical resolution into the window, centred, keeping its proportions,
        /// then tells the letterbox listener, when there is one.
        void updateLetterbox();
        Letterbox getLetterbox() const { return letterbox; }

        /// The one listener of letterbox changes; an empty function removes it. The GUI sets
        /// it when it is created and removes it when it is killed.
        void setLetterboxListener(const LetterboxListener& listener) { letterboxListener = listener; }

        // Cameras

        /// Keeps the camera under the name; an existing name keeps its camera.
        void addCamera(const std::string& name, Camera* camera);

        /// Null when the name is unknown.
        Camera* findCamera(const std::string& name) const;

        /// Makes the named camera current and gives its view to the off-screen image.
        Camera* useCamera(const std::string& name);

        /// Forgets the name; when that camera was current, the first remaining camera (by
        /// name) becomes current if at least two remain, otherwise none does.
        void removeCamera(const std::string& name);

        /// Forgets every name of a camera that is going away; when it was current, the same
        /// rule as removeCamera chooses the next one. A camera calls it when it is destroyed.
        void forgetCamera(const Camera* camera);

        /// Keeps the camera as "DefaultCamera" (when the off-screen image exists) and makes
        /// it current.
        void setDefaultCamera(Camera* camera);

        /// Gives the current camera's view, or the default view, to the off-screen image.
        void applyCamera();

        /// The current camera's view; without one, the off-screen image's current view.
        const sf::View& getCamera() const;

        /// The current camera, or null.
        Camera* getCurrentCamera() const { return currentCamera; }

        // Time

        /// Start, previous and current time become the clock's time now.
        void startClock();

        /// Frame start: takes the frame time and moves the clear-colour fade on.
        void update();

        float getFrameTime() const { return frameTime; }

        /// Sets the frame time until the next update, for code that steps time itself
        /// (tests, benchmarks).
        void setFrameTime(float seconds) { frameTime = seconds; }
        float getElapsedTime() const { return clock.getElapsedTime().asSeconds(); }
        float getStartTime() const { return startTime; }
        float getPreviousTime() const { return previousTime; }
        float getCurrentTime() const { return currentTime; }

        // Colour and audio

        void setClearColor(const sf::Color& color) { clearColor = color; }
        sf::Color getClearColor() const { return clearColor; }

        /// Fades the clear colour from its current value to target over duration seconds,
        /// replacing a fade that runs.
        void startClearColorTransition(const sf::Color& target, float duration);
        bool isColorTransitionRunning() const { return colorTransition != nullptr; }

        void setSoundVolume(float volume) { soundVolume = volume; }
        float getSoundVolume() const { return soundVolume; }
        void setMusicVolume(float volume) { musicVolume = volume; }
        float getMusicVolume() const { return musicVolume; }

        // OpenGL

        /// Flushes the current OpenGL context under the GL lock (GLFlushLock); the argument
        /// is unused.
        void flushGL(bool fromLoader);

        /// Reads the flush request under the GL lock; nothing sets it.
        bool isGLFlushRequested();

    private:
        SFMLManager(const SFMLManager&) = delete;
        SFMLManager& operator=(const SFMLManager&) = delete;

        /// Creates the window object again with the current settings and applies what a new
        /// window loses: vertical synchronisation, the frame-rate limit, the title and icon.
        void openWindow();

        /// The frame's step of the clear colour's fade: a finished fade is dropped (the
        /// colour keeps its last value), a running one moves on by at most one short frame.
        void advanceClearColorTransition();

        /// Deletes the fade, when there is one.
        void dropClearColorTransition();

        /// After a camera left the table: the first remaining one becomes current when at
        /// least two remain, otherwise none does; the off-screen image takes its view.
        void chooseCameraAfterRemoval();

        std::string title;
        sf::RenderWindow* window;
        sf::RenderTexture* renderTexture;
        std::map<std::string, Camera*> cameras;
        Camera* currentCamera;
        sf::Clock clock;
        float startTime;
        float previousTime;
        float currentTime;
        float frameTime;
        unsigned style;
        sf::ContextSettings contextSettings;
        sf::VideoMode videoMode;
        sf::VideoMode* resolution;
        Letterbox letterbox;
        sf::Mutex windowMutex;
        float soundVolume;
        float musicVolume;
        unsigned framerateLimit;
        sf::Color clearColor;
        ColorFader* colorTransition;
        sf::Image icon;
        DisplayModes displayModes;
        LetterboxListener letterboxListener;

        /// What getCamera gives when there is neither a camera nor an off-screen image.
        sf::View defaultView;

        static SFMLManager* instance;
    };
}

#endif
