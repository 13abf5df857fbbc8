#ifndef MIVOM_GAME_H
#define MIVOM_GAME_H

#include <functional>
#include <ios>
#include <list>
#include <string>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Vector2.hpp>

#include "Core/EventObserver.h"
#include "Core/GameHooks.h"
#include "Geometry/Vector2.h"
#include "Graphics/Text.h"
#include "utils/Timer.h"

class TiXmlDocument;
class TiXmlElement;

namespace mivom
{
    class Cutscene;
    class ScreenPostFX;
    class Shape;

    /// Reads an unsigned number from text with an input string stream to which the
    /// manipulator is applied first (std::fixed, std::hex...); text after the number is
    /// ignored. False, and out unchanged, when no number could be read; a negative number
    /// is refused rather than wrapped round.
    bool parseUnsigned(unsigned& out, const std::string& text, std::ios_base& (*manipulator)(std::ios_base&));

    /// Owns the life of the program: reads the configuration, creates the engine's
    /// singletons in a fixed order, registers the engine's script types, opens the window,
    /// runs the main loop of three frame steps (frame start, update, draw) and tears the
    /// engine down again in a fixed order. The game plugs in through three hooks.
    ///
    /// The work lives in files named after their concern: Game.cpp (start-up, main loop,
    /// shut-down), GameConfig.cpp (the configuration file), GameFrame.cpp (the draw step)
    /// and GamePrototypes.cpp (the engine's script types).
    class Game : public EventObserver
    {
    public:
        /// One of the game's hooks.
        typedef bool (*Hook)();

        /// A game object that calls the game's own gameInit, gameUpdate and gameDeinit.
        Game() : Game(&gameInit, &gameUpdate, &gameDeinit) {}

        /// A game object that calls the given hooks; a null hook does nothing and succeeds.
        Game(Hook initHook, Hook updateHook, Hook deinitHook);

        /// Deletes the debug lines; the post effects are not deleted.
        ~Game() override;

        /// Plays the cutscene that a PlayCutscene event of the event manager names: the file
        /// "../../data/cutscenes/<name>", relative to the working directory. A cutscene read
        /// from it replaces the current one; anything else is deleted with one line.
        void onEvent(Event* event) override;

        /// Closed ends the loop after the frame; Resized asks for a window of the new size,
        /// applied at the end of the frame's update step (not in full screen).
        void onWindowEvent(const sf::Event& event) override;

        /// The game's init, update and deinit hooks.
        virtual bool onInit();
        virtual bool onUpdate();
        virtual bool onDeinit();

        /// Reads the resource catalogue.
        virtual bool loadResources();

        /// Deletes the current cutscene, if any, after ending the action it is running.
        virtual void clearCutscene();

        /// Registers the engine's script types with the script factory: the 27 of the
        /// drawables, resources, world, particles and cutscenes, and the steering types
        /// "Mind", "PoundedBehavior" and "Seek".
        virtual void registerPrototypes();

        /// Reads the configuration file and hands each setting to the manager that owns it;
        /// true, or tools::LoadingFailed when TinyXML cannot load the file. Settings the
        /// file leaves out keep the managers' values, except inside a section that is there
        /// (a "screen" without width reads 1280, for example).
        virtual bool loadConfig();

        /// Writes the managers' current settings to the configuration file; false when the
        /// file could not be written.
        virtual bool saveConfig();

        /// Hooks through which a game adds its own elements to the configuration file:
        /// onSaveConfig gets the root once the engine's sections are built, before it is
        /// saved; onLoadConfig once the engine's sections are read (not when the file holds
        /// no element at all).
        virtual void onSaveConfig(TiXmlElement* root);
        virtual void onLoadConfig(TiXmlElement* root);

        /// Called by the shut-down once per step, before the step runs, with the step's name.
        virtual void onShutdownStep(const char* step);

        /// Start-up: configuration, singletons, window, devices, the game's init hook.
        void init(const std::string& configFile, const std::string& resourcesFile);

        /// The main loop; returns once running is false.
        void run();

        /// Deletes the current cutscene (ending its running action), then calls the game's
        /// deinit hook, then shuts the engine down; returns true.
        bool deinit();

        /// The next draw step saves the frame, scaled to width x height, to path.
        void requestScreenshot(const std::string& path, int width, int height);

        void setAutoClear(bool clear) { autoClear = clear; }
        bool isAutoClear() const { return autoClear; }

        /// Replaces the frame time given to the physics step; an empty function restores it.
        void setTimeSource(const std::function<float()>& source) { timeSource = source; }

        /// The second half of init without the configuration: workers, window, GUI image,
        /// input devices and the game's init hook. Returns running and the hook's result.
        bool startManagers();

        /// A reduced draw step for loops of their own (a video): the light map, the post
        /// effects, the letterboxed frame with the GUI overlay, and the window shown.
        void drawLetterboxed();

        bool isRunning() const { return running; }

        /// Full-screen effects applied in list order by the draw step; not owned.
        std::list<ScreenPostFX*>& getPostEffects() { return postEffects; }

        /// The last measured frames per second, as text.
        const Text& getFpsText() const { return fpsText; }

        const std::vector<Shape*>& getDebugLines() const { return debugLines; }

        /// The cutscene being played, or null.
        static Cutscene* getCurrentCutscene();

    protected:
        /// The configuration step of the start-up: loadConfig; when the file cannot be
        /// loaded, says so, keeps a file that exists but does not parse as "<name>.bak",
        /// writes the defaults and reads them back. Without a file it may write, the game
        /// runs on the defaults and says so. True unless loadConfig itself returns false.
        bool loadOrGenerateConfig();

        bool initCore();
        bool initDebugGrid();
        bool handleEvents();
        bool update();
        bool draw();
        bool destroyManagers();

    private:
        Game(const Game&) = delete;
        Game& operator=(const Game&) = delete;

        /// The light pass, the GUI render, the post effects and the letterboxed frame drawn
        /// into the window; the reduced step leaves out the lights' update and the GUI
        /// render. Returns the texture the window shows.
        sf::RenderTexture* composeFrame(bool wholeStep);

        /// The GUI overlay, the scene's image cleared for the next frame, the window shown.
        void finishFrame();

        /// Draws the frame into a render texture of the requested size and saves it.
        void saveScreenshot(const sf::RenderTexture& frame);

        /// Hands the settings of a configuration document to their managers. When the video
        /// mode asked for is refused, the size taken is put into the document, which is saved
        /// at once to writeBackFile (unless it is empty).
        void readConfig(TiXmlDocument& document, const std::string& writeBackFile);

        /// Builds the configuration document from the managers' current settings.
        void buildConfig(TiXmlDocument& document);

        /// After a failed load: keeps a broken file, writes the defaults and reads them back,
        /// or, when no file can be written, applies the defaults without a file.
        void regenerateConfig();

        /// Applies the default settings from a document that is never written.
        void useDefaultConfig();

        bool screenshotRequested;
        std::string screenshotPath;
        int screenshotWidth;
        int screenshotHeight;
        mivop::Vector2<float> pendingResize;
        Timer frameTimer;
        float fpsAccumulator;
        Text fpsText;
        std::function<float()> timeSource;
        std::vector<Shape*> debugLines;
        std::string configFile;
        std::string resourcesFile;
        bool autoClear;
        std::list<ScreenPostFX*> postEffects;
        bool running;

        Hook initHook;
        Hook updateHook;
        Hook deinitHook;
    };
}

#endif
