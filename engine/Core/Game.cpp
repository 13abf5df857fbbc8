// The game object's life: start-up, the main loop's frame start and update steps, and the
// shut-down.
#include "Core/Game.h"

#include <cmath>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/InputManager.h"
#include "Core/ObjectRegistry.h"
#include "Core/SFMLManager.h"
#include "Core/StatManager.h"
#include "Core/WindowEventType.h"
#include "GUI/GUIManager.h"
#include "Geometry/TrigTable.h"
#include "Graphics/LightManager.h"
#include "Graphics/Shape.h"
#include "Particles/ParticleManager.h"
#include "Physics/PhysicManager.h"
#include "Resources/DataManager.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "Scripting/Cutscene.h"
#include "World/MapBackgroundQueue.h"
#include "World/MapManager.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"

namespace mivom
{
    namespace
    {
        /// The cutscene being played; the game object owns it.
        Cutscene* currentCutscene = nullptr;

        // Stands for no resize waiting. Window sizes in an event are unsigned, so a real one can
        // never give -1.
        const mivop::Vector2<float> noResize(-1.f, -1.f);

        // A hook that was not supplied counts as success, so leaving one out does not stop the
        // game.
        bool callHook(Game::Hook hook)
        {
            return hook ? hook() : true;
        }

        /// One step of the engine's shut-down.
        struct ShutdownStep
        {
            // Handed to onShutdownStep just before the step runs.
            const char* name;
            void (*run)();
        };

        // The order matters: the workers stop before the window goes, the window closes
        // before the managers that draw into it, and the registries go last.
        const ShutdownStep shutdownSteps[] = {
            {"ResourceBackgroundQueue::kill", [] { ResourceBackgroundQueue::kill(); }},
            {"MapBackgroundQueue::kill", [] { MapBackgroundQueue::kill(); }},
            {"SFMLManager::closeWindow", [] { SFMLManager::getInstance()->closeWindow(); }},
            {"ScriptFactory::kill", [] { tools::ScriptFactory::kill(); }},
            {"ParticleManager::kill", [] { ParticleManager::kill(); }},
            {"MapManager::kill", [] { MapManager::kill(); }},
            {"GUIManager::kill", [] { GUIManager::kill(); }},
            {"EventManager::removeAllObservers", [] { EventManager::getInstance()->removeAllObservers(); }},
            {"DataManager::unloadAll", [] { DataManager::getInstance()->unloadAll(); }},
            {"SFMLManager::destroyWindow", [] { SFMLManager::getInstance()->destroyWindow(); }},
            {"PhysicManager::kill", [] { mivop::PhysicManager::kill(); }},
            {"LightManager::kill", [] { LightManager::kill(); }},
            {"ParticleManager::kill", [] { ParticleManager::kill(); }},
            {"InputManager::kill", [] { InputManager::kill(); }},
            {"EventManager::kill", [] { EventManager::kill(); }},
            {"DataManager::kill", [] { DataManager::kill(); }},
            {"SFMLManager::kill", [] { SFMLManager::kill(); }},
            {"StatManager::kill", [] { StatManager::kill(); }},
            {"ObjectRegistry::kill", [] { ObjectRegistry::kill(); }},
        };

        /// The loaded object, when it is a cutscene the caller may own. Anything else is
        /// deleted with one line; a template belongs to the factory and is not played. (A
        /// file that cannot be read has been reported by the factory.)
        Cutscene* takeCutscene(tools::Scriptable* loaded, const std::string& path)
        {
            if (!loaded)
                return nullptr;
            // Gives null for an object of another type, which then takes the reporting path below.
            Cutscene* cutscene = dynamic_cast<Cutscene*>(loaded);
            tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
            // The result is later deleted by clearCutscene, so an object the factory still holds
            // must not be returned.
            if (cutscene && !factory->isRegisteredTemplate(loaded))
                return cutscene;
            // Reported before the delete, because the message reads the object's type name.
            tools::Logger::report(stderr, "PlayCutscene : %s holds no cutscene (%s %s), nothing played\n", path.c_str(),
                                  loaded->isTemplateObject() ? "template" : "a", loaded->getTypeName().c_str());
            if (!factory->isRegisteredTemplate(loaded))
                delete loaded;
            return nullptr;
        }
    }

    Game::Game(Hook initHook, Hook updateHook, Hook deinitHook)
        : screenshotRequested(false),
          screenshotPath("./screenshot.jpg"),
          screenshotWidth(128),
          screenshotHeight(128),
          pendingResize(noResize),
          fpsAccumulator(0.f),
          configFile("mivom.cfg"),
          resourcesFile("resources.cfg"),
          autoClear(true),
          running(true),
          initHook(initHook),
          updateHook(updateHook),
          deinitHook(deinitHook)
    {
        frameTimer.start();
    }

    Game::~Game()
    {
        // The lines made by initDebugGrid belong to this object and are freed here.
        for (Shape* line : debugLines)
            delete line;
        debugLines.clear();
        postEffects.clear();
    }

    Cutscene* Game::getCurrentCutscene()
    {
        return currentCutscene;
    }

    // Starts the cutscene whose file name the event carries. The number 160 is shared with
    // ButtonPointerEntered, which has no data, so the null test also keeps that meaning out.
    void Game::onEvent(Event* event)
    {
        if (!event || event->getType() != PlayCutscene || !event->data)
            return;
        const std::string& name = *static_cast<const std::string*>(event->data);
        const std::string path = "../../data/cutscenes/" + name;
        // Loading comes before clearCutscene, so a name that yields no cutscene leaves the one now
        // playing untouched.
        Cutscene* cutscene = takeCutscene(tools::ScriptFactory::getInstance()->loadScriptFile(path), path);
        if (!cutscene)
            return;
        // The one playing goes first, ending what its running action started.
        clearCutscene();
        // Stored before play, so that getCurrentCutscene already returns the new cutscene to code
        // that play calls.
        currentCutscene = cutscene;
        currentCutscene->play();
    }

    // Only takes notes: a close lowers running, which ends the loop after the current frame, and a
    // resize waits for update. Of several resizes in one poll the last one wins.
    void Game::onWindowEvent(const sf::Event& event)
    {
        if (event.type == sf::Event::Closed)
            running = false;
        else if (event.type == sf::Event::Resized && !SFMLManager::getInstance()->isFullscreen())
            pendingResize.set(static_cast<float>(event.size.width), static_cast<float>(event.size.height));
    }

    bool Game::onInit()
    {
        return callHook(initHook);
    }

    bool Game::onUpdate()
    {
        return callHook(updateHook);
    }

    bool Game::onDeinit()
    {
        return callHook(deinitHook);
    }

    bool Game::loadResources()
    {
        return DataManager::getInstance()->loadResourceFile(resourcesFile);
    }

    void Game::clearCutscene()
    {
        // With no cutscene this whole method has no effect, as deleting null is allowed. Resetting
        // the pointer afterwards keeps update and the next PlayCutscene from using a deleted
        // object.
        if (currentCutscene)
            currentCutscene->interrupt();
        delete currentCutscene;
        currentCutscene = nullptr;
    }

    void Game::onShutdownStep(const char*) {}

    // Runs all three stages even when an early one fails. The outcome gathers in running, which is
    // only ever combined with &&, so a failure is never overwritten and run then returns without a
    // frame.
    void Game::init(const std::string& config, const std::string& resources)
    {
        configFile = config;
        resourcesFile = resources;
        const bool coreReady = initCore();
        running = running && coreReady;
        startManagers();
        const bool gridReady = initDebugGrid();
        running = running && gridReady;
    }

    bool Game::initCore()
    {
        // Kept until the end: the singletons and observers below are set up even when the
        // configuration step fails.
        const bool result = loadOrGenerateConfig();

        // The workers are only created here; startManagers starts them, after loadResources has
        // returned.
        ResourceBackgroundQueue::getInstance()->createWorkers();
        SFMLManager::getInstance();
        InputManager::getInstance();
        LightManager::getInstance();
        ObjectRegistry::getInstance();
        mivop::PhysicManager::getInstance();

        registerPrototypes();

        EventManager* events = EventManager::getInstance();
        // These registrations arrive by two routes: Closed and Resized reach onWindowEvent, while
        // PlayCutscene reaches onEvent.
        events->addObserver(WindowEventType::Closed, this);
        events->addObserver(WindowEventType::Resized, this);
        events->addObserver(PlayCutscene, this);

        DataManager::getInstance();
        ParticleManager::getInstance()->registerFactories();
        mivop::TrigTable::getInstance();

        // The result is not passed on, so it has no influence on running.
        loadResources();
        return result;
    }

    bool Game::startManagers()
    {
        ResourceBackgroundQueue::getInstance()->startWorkers();
        SFMLManager::getInstance()->createWindow();
        GUIManager::getInstance()->recreateRenderTexture();
        InputManager::getInstance()->createDevices();
        // The init hook comes last, after the calls that create the window, the GUI's render
        // texture and the input devices.
        const bool initialised = onInit();
        running = running && initialised;
        // Also false when initCore failed earlier, even if the hook itself succeeded.
        return running;
    }

    bool Game::initDebugGrid()
    {
        SFMLManager* sfml = SFMLManager::getInstance();
        sfml->applyCamera();

        const mivop::Vector2<float> cell = DataManager::getInstance()->getGridCellSize();
        // A cell of 1 by 1 means no grid; a difference in either direction is enough to draw both
        // sets of lines.
        if (cell.getX() != 1.f || cell.getY() != 1.f)
        {
            const float width = static_cast<float>(sfml->getWidth());
            const float height = static_cast<float>(sfml->getHeight());
            // For a width of 800 and cells 32 wide this gives 25 columns, with lines at x = 0, 32
            // and so on up to 768; the right edge at 800 gets none.
            const int columns = static_cast<int>(std::floor(width / cell.getX()));
            const int rows = static_cast<int>(std::floor(height / cell.getY()));
            for (int k = 0; k < columns; ++k)
                debugLines.push_back(Shape::createLine(k * cell.getX(), 0.f, k * cell.getX(), height));
            for (int k = 0; k < rows; ++k)
                debugLines.push_back(Shape::createLine(0.f, k * cell.getY(), width, k * cell.getY()));
        }

        mivop::PhysicManager::getInstance()->skipNextUpdate();
        return true;
    }

    void Game::run()
    {
        SFMLManager::getInstance()->startClock();
        while (running)
        {
            // Every step runs in every frame; the loop looks at running only after the draw.
            const bool eventsDone = handleEvents();
            // Each result goes into a local first, because running && update() would skip the call
            // once running is false.
            running = running && eventsDone;
            const bool updated = update();
            running = running && updated;
            const bool drawn = draw();
            running = running && drawn;
        }
    }

    bool Game::handleEvents()
    {
        SFMLManager* sfml = SFMLManager::getInstance();
        sfml->update();
        InputManager::getInstance()->update();
        // Dispatches at once, so a close or resize has reached onWindowEvent before the physics
        // step and update run.
        EventManager::getInstance()->pollEvents();

        sf::RenderWindow* window = sfml->getWindow();
        // There may be no window, in which case just the clearing is left out.
        if (autoClear && window)
            window->clear(sf::Color(0, 0, 0, 255));

        // A time source replaces the frame time for physics alone; cutscenes in update still
        // advance by the SFML manager's frame time.
        const float dt = timeSource ? timeSource() : sfml->getFrameTime();
        mivop::PhysicManager::getInstance()->update(dt);
        return true;
    }

    bool Game::update()
    {
        // Held back until the end, so that the resource queue, the cutscene and a waiting resize
        // are still served in the frame where the hook asks to stop.
        const bool result = onUpdate();
        ResourceBackgroundQueue::getInstance()->update();

        SFMLManager* sfml = SFMLManager::getInstance();
        if (currentCutscene)
        {
            currentCutscene->update(sfml->getFrameTime());
            // Checked right after the update, so a finished cutscene is deleted in the frame in
            // which it ends.
            if (currentCutscene->isFinished())
                clearCutscene();
        }

        if (pendingResize.getX() != -1.f && pendingResize.getY() != -1.f)
        {
            // A window reports its own size when it is first shown: that is no change.
            const unsigned width = static_cast<unsigned>(static_cast<int>(pendingResize.getX()));
            // The sizes were stored as floats, which hold whole numbers exactly up to 16777216, so
            // the conversion back loses nothing at real window sizes.
            const unsigned height = static_cast<unsigned>(static_cast<int>(pendingResize.getY()));
            // With a window of 800 by 600, a report of 800 by 600 does nothing, while 1024 by 600
            // sets a new mode and keeps the fullscreen state and colour depth.
            if (width != sfml->getWidth() || height != sfml->getHeight())
                sfml->setVideoMode(width, height, sfml->isFullscreen(), sfml->getVideoMode().bitsPerPixel);
            // Reset even when the size was unchanged, or the comparison would be repeated in every
            // later frame.
            pendingResize = noResize;
        }
        return result;
    }

    bool Game::deinit()
    {
        // A cutscene still playing goes first, while the game's world it acts on and the
        // managers it uses are still there.
        clearCutscene();
        // Runs while the managers still exist, and its result is ignored: the shut-down goes on
        // whatever the hook returns.
        onDeinit();
        destroyManagers();
        return true;
    }

    bool Game::destroyManagers()
    {
        // The removeAllObservers step also unlinks the registrations made in initCore from this
        // object, so its own destructor does not reach for the event manager deleted later in the
        // table.
        for (const ShutdownStep& step : shutdownSteps)
        {
            // Called before the step, so the last name announced is that of the step in progress.
            onShutdownStep(step.name);
            step.run();
        }
        return true;
    }
}
