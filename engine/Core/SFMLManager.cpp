/*
 * Opens and reopens the window, and works out how an image of the logical resolution fits into it.
 * Settings are stored in members first and reach the window when it is opened, so they can be
 * chosen before a window exists; some are also passed on at once to an existing one. Two sizes
 * matter throughout: the video mode is the window's size, the resolution is the size of the drawn
 * image, and the letterbox maps the second onto the first. A change to either size therefore ends
 * in updateLetterbox, which also informs the listener. Once per frame, update takes the time and
 * moves the colour fade on.
 */
#include "Core/SFMLManager.h"

#include <vector>

#include "Core/GLFlushLock.h"

namespace mivom
{
    SFMLManager* SFMLManager::instance = nullptr;

    namespace
    {
        /// Gives the window the icon, when the icon has pixels.
        void applyIcon(sf::RenderWindow& window, const sf::Image& icon)
        {
            // The stored icon is an empty image until setWindowIcon is called, and an empty image
            // has no pixels to hand over.
            const sf::Vector2u size = icon.getSize();
            if (size.x > 0 && size.y > 0)
                window.setIcon(size.x, size.y, icon.getPixelsPtr());
        }
    }

    SFMLManager* SFMLManager::getInstance()
    {
        if (!instance)
            instance = new SFMLManager();
        return instance;
    }

    void SFMLManager::kill()
    {
        delete instance;
        instance = nullptr;
    }

    SFMLManager* SFMLManager::getExistingInstance()
    {
        return instance;
    }

    // The null resolution means that none has been chosen: getResolution then answers with the
    // video mode, until createWindow or setResolution fixes one.
    SFMLManager::SFMLManager()
        : title("MivoM"),
          window(nullptr),
          renderTexture(nullptr),
          currentCamera(nullptr),
          startTime(0.f),
          previousTime(0.f),
          currentTime(0.f),
          frameTime(0.f),
          style(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close),
          contextSettings(0, 0, 0, 2, 0),
          videoMode(1920, 1080, 32),
          resolution(nullptr),
          soundVolume(1.f),
          musicVolume(1.f),
          framerateLimit(60),
          clearColor(255, 255, 255, 255),
          colorTransition(nullptr)
    {
    }

    // The cameras in the table are not deleted here; the manager only holds pointers to them.
    SFMLManager::~SFMLManager()
    {
        delete resolution;
        delete window;
        delete renderTexture;
        dropClearColorTransition();
    }

    void SFMLManager::createWindow()
    {
        // Fixes the logical resolution at the current video mode when none was set. Later mode
        // changes then resize the window only, and the image is scaled to fit.
        if (!resolution)
            resolution = new sf::VideoMode(videoMode);
        if (!window)
            window = new sf::RenderWindow();
        openWindow();
        if (!renderTexture)
        {
            renderTexture = new sf::RenderTexture();
            renderTexture->create(resolution->width, resolution->height, sf::ContextSettings());
        }
        // Without this the frame would be scaled to nothing until the first mode change.
        updateLetterbox();
    }

    // Needs a window object, so callers test or create it first. Calling create on a window that
    // is already open closes it and opens a new one in the same object, so pointers from getWindow
    // stay valid across a mode change.
    void SFMLManager::openWindow()
    {
        window->create(videoMode, title, style, contextSettings);
        window->setVerticalSyncEnabled(true);
        window->setFramerateLimit(framerateLimit);
        applyIcon(*window, icon);
    }

    void SFMLManager::closeWindow()
    {
        if (window)
            window->close();
    }

    // Both pointers are reset so that a later createWindow builds new objects; the settings and
    // the logical resolution stay.
    void SFMLManager::destroyWindow()
    {
        delete window;
        window = nullptr;
        delete renderTexture;
        renderTexture = nullptr;
    }

    // The mutex stays locked after the return, even when the window is null, so each call needs
    // its own unlockWindow. sf::Mutex is recursive: a thread may lock it again, but must unlock it
    // as many times.
    sf::RenderWindow* SFMLManager::lockWindow()
    {
        windowMutex.lock();
        return window;
    }

    sf::RenderWindow* SFMLManager::unlockWindow()
    {
        windowMutex.unlock();
        return window;
    }

    void SFMLManager::setTitle(const std::string& newTitle)
    {
        if (!window)
            title = newTitle;
    }

    void SFMLManager::setWindowTitle(const std::string& newTitle)
    {
        title = newTitle;
        if (window)
            window->setTitle(title);
    }

    void SFMLManager::setWindowIcon(const sf::Image& image)
    {
        icon = image;
        if (window)
            applyIcon(*window, icon);
    }

    // Only stored: a window that is already open keeps its context until openWindow runs again.
    void SFMLManager::setContextSettings(const sf::ContextSettings& settings)
    {
        contextSettings.depthBits = settings.depthBits;
        contextSettings.stencilBits = settings.stencilBits;
        contextSettings.antialiasingLevel = settings.antialiasingLevel;
        contextSettings.majorVersion = settings.majorVersion;
        contextSettings.minorVersion = settings.minorVersion;
    }

    void SFMLManager::setFramerateLimit(unsigned limit)
    {
        framerateLimit = limit;
        if (window)
            window->setFramerateLimit(limit);
    }

    mivop::Vector2<int> SFMLManager::getWindowSize() const
    {
        return mivop::Vector2<int>(static_cast<int>(videoMode.width), static_cast<int>(videoMode.height));
    }

    bool SFMLManager::setVideoMode(unsigned width, unsigned height, bool fullscreen, unsigned bitsPerPixel)
    {
        const sf::VideoMode requested(width, height, bitsPerPixel);
        const std::vector<sf::VideoMode> modes = getFullscreenModes();
        bool accepted = false;
        sf::VideoMode taken = videoMode;

        // With an empty mode list the request is refused, windowed or not, and both the mode and
        // the style stay as they were.
        if (!modes.empty())
        {
            // Lets a request with another colour depth succeed: asking for 1280x720 at 16 bits,
            // when the list starts at 32 bits and has that size only at 32, takes 1280x720 at 32.
            const sf::VideoMode alternative(width, height, modes.front().bitsPerPixel);
            if (fullscreen)
            {
                // The exact request first, else the same size at the first mode's depth.
                style |= sf::Style::Fullscreen;
                taken = modes.front();
                for (const sf::VideoMode& mode : modes)
                {
                    if (mode == requested || mode == alternative)
                    {
                        taken = mode == requested ? requested : alternative;
                        accepted = true;
                        break;
                    }
                }
            }
            else
            {
                // A window never grows past the desktop.
                style &= ~static_cast<unsigned>(sf::Style::Fullscreen);
                accepted = true;
                taken = requested;
                // One side too large is enough to take the whole desktop mode, depth included:
                // 2560x1000 on a 1920x1080 desktop becomes 1920x1080, not 1920x1000.
                const sf::VideoMode desktop = getDesktopMode();
                if (desktop.width < width || desktop.height < height)
                    taken = desktop;
            }
        }

        videoMode = taken;
        // The style bit and the video mode must both be set by now, because openWindow reads them.
        // Without a window they wait for createWindow.
        if (window && accepted)
            openWindow();
        updateLetterbox();
        return accepted;
    }

    sf::VideoMode SFMLManager::getDesktopMode() const
    {
        // An empty std::function throws when called, so it is tested first.
        return displayModes.desktop ? displayModes.desktop() : sf::VideoMode::getDesktopMode();
    }

    std::vector<sf::VideoMode> SFMLManager::getFullscreenModes() const
    {
        return displayModes.fullscreen ? displayModes.fullscreen() : sf::VideoMode::getFullscreenModes();
    }

    void SFMLManager::setResolution(unsigned width, unsigned height, unsigned bitsPerPixel)
    {
        delete resolution;
        resolution = new sf::VideoMode(width, height, bitsPerPixel);
        updateLetterbox();
    }

    sf::VideoMode SFMLManager::getResolution() const
    {
        return resolution ? *resolution : videoMode;
    }

    mivop::Vector2<int> SFMLManager::getResolutionSize() const
    {
        const sf::VideoMode mode = getResolution();
        return mivop::Vector2<int>(static_cast<int>(mode.width), static_cast<int>(mode.height));
    }

    // A 1920x1080 window with an 800x600 image has ratios 2.4 and 1.8. The scale is 1.8, the image
    // becomes 1440x1080, and offsetX is (1920 - 1440) / 2 = 240. With equal ratios the second
    // branch runs and both offsets are 0. The sizes are made floats first, since whole-number
    // division would cut the ratios.
    void SFMLManager::updateLetterbox()
    {
        const sf::VideoMode logical = getResolution();
        const float windowWidth = static_cast<float>(videoMode.width);
        const float windowHeight = static_cast<float>(videoMode.height);
        const float logicalWidth = static_cast<float>(logical.width);
        const float logicalHeight = static_cast<float>(logical.height);
        const float ratioX = windowWidth / logicalWidth;
        const float ratioY = windowHeight / logicalHeight;

        // The narrower ratio decides the scale; the other axis gets two equal bands.
        if (ratioX > ratioY)
        {
            const float scale = ratioY;
            letterbox.offsetX = (windowWidth - logicalWidth * scale) * 0.5f;
            letterbox.offsetY = 0.f;
            letterbox.scaleX = letterbox.scaleY = scale;
        }
        else
        {
            const float scale = ratioX;
            letterbox.offsetX = 0.f;
            letterbox.offsetY = (windowHeight - logicalHeight * scale) * 0.5f;
            letterbox.scaleX = letterbox.scaleY = scale;
        }

        // A GUI not created yet is laid out for the window when it is created.
        if (letterboxListener)
            letterboxListener(letterbox);
    }

    void SFMLManager::startClock()
    {
        // All three times start equal, so the first update measures from this call and not from
        // the construction of the clock.
        startTime = previousTime = currentTime = clock.getElapsedTime().asSeconds();
    }

    void SFMLManager::update()
    {
        // The old time must be saved before the clock is read again: 2.000 followed by 2.016 gives
        // a frame time of 0.016. This also replaces a value given through setFrameTime.
        previousTime = currentTime;
        currentTime = clock.getElapsedTime().asSeconds();
        frameTime = currentTime - previousTime;
        advanceClearColorTransition();
    }

    void SFMLManager::flushGL(bool)
    {
        GLFlushLock::shared().flush();
    }

    bool SFMLManager::isGLFlushRequested()
    {
        return GLFlushLock::shared().isFlushRequested();
    }
}
