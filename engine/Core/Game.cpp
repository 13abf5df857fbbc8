#include "Core/Game.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <tinyxml.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/InputManager.h"
#include "Core/LanguageManager.h"
#include "Core/MapManager.h"
#include "Core/NonNegativeNumber.h"
#include "Core/ObjectRegistry.h"
#include "Core/SFMLManager.h"
#include "Core/StatManager.h"
#include "Core/WindowEventType.h"
#include "GUI/GUIManager.h"
#include "Geometry/TrigTable.h"
#include "Graphics/Background.h"
#include "Graphics/Color.h"
#include "Graphics/LightManager.h"
#include "Graphics/ScreenPostFX.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Particles/CircleEmitter.h"
#include "Particles/ColourFaderAffector.h"
#include "Particles/DirectionRandomizerAffector.h"
#include "Particles/LinearForceAffector.h"
#include "Particles/ParticleManager.h"
#include "Particles/ParticleSystem.h"
#include "Particles/PointEmitter.h"
#include "Particles/RectangleEmitter.h"
#include "Particles/RingEmitter.h"
#include "Particles/RotationAffector.h"
#include "Particles/ScaleAffector.h"
#include "Physics/PhysicManager.h"
#include "Resources/Animation.h"
#include "Resources/AnimationModel.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "Scripting/Cutscene.h"
#include "Scripting/Mind.h"
#include "Scripting/PoundedBehavior.h"
#include "Scripting/Seek.h"
#include "World/Entity.h"
#include "World/EntityGroup.h"
#include "World/Map.h"
#include "World/MapBackgroundQueue.h"
#include "World/MapLayer.h"
#include "World/Scene.h"
#include "World/Zone.h"
#include "World/ZoneLayerParallax.h"
#include "utils/FileChecks.h"
#include "utils/LoadingFailed.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        /// The cutscene being played; the game object owns it.
        Cutscene* currentCutscene = nullptr;

        const mivop::Vector2<float> noResize(-1.f, -1.f);

        bool callHook(Game::Hook hook)
        {
            return hook ? hook() : true;
        }

        /// One step of the engine's shut-down.
        struct ShutdownStep
        {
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

        /// Registers one default object of the class under the name.
        template <class T>
        void registerType(const std::string& name)
        {
            tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype(name, new T(), true);
        }

        /// The loaded object, when it is a cutscene the caller may own. Anything else is
        /// deleted with one line; a template belongs to the factory and is not played. (A
        /// file that cannot be read has been reported by the factory.)
        Cutscene* takeCutscene(tools::Scriptable* loaded, const std::string& path)
        {
            if (!loaded)
                return nullptr;
            Cutscene* cutscene = dynamic_cast<Cutscene*>(loaded);
            tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
            if (cutscene && !factory->isRegisteredTemplate(loaded))
                return cutscene;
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
        for (Shape* line : debugLines)
            delete line;
        debugLines.clear();
        postEffects.clear();
    }

    Cutscene* Game::getCurrentCutscene()
    {
        return currentCutscene;
    }

    void Game::onEvent(Event* event)
    {
        if (!event || event->getType() != PlayCutscene || !event->data)
            return;
        const std::string& name = *static_cast<const std::string*>(event->data);
        const std::string path = "../../data/cutscenes/" + name;
        Cutscene* cutscene = takeCutscene(tools::ScriptFactory::getInstance()->loadScriptFile(path), path);
        if (!cutscene)
            return;
        // The one playing goes first, ending what its running action started.
        clearCutscene();
        currentCutscene = cutscene;
        currentCutscene->play();
    }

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
        if (currentCutscene)
            currentCutscene->interrupt();
        delete currentCutscene;
        currentCutscene = nullptr;
    }

    void Game::registerPrototypes()
    {
        registerType<Sprite>("Sprite");
        registerType<Shape>("Shape");
        registerType<Text>("Text");
        registerType<Background>("Background");
        registerType<Color>("Color");
        registerType<Image>("Image");
        registerType<Animation>("Animation");
        registerType<AnimationModel>("AnimationModel");
        registerType<ZoneLayerParallax>("ZoneLayerParallax");
        registerType<Zone>("Zone");
        registerType<Scene>("Scene");
        registerType<Map>("Map");
        registerType<MapLayer>("MapLayer");
        registerType<Map::WarpZone>("WarpZone");
        registerType<Entity>("Entity");
        registerType<EntityGroup>("EntityGroup");
        registerType<ParticleSystem>("ParticleSystem");
        registerType<PointEmitter>("PointEmitter");
        registerType<RectangleEmitter>("RectangleEmitter");
        registerType<CircleEmitter>("CircleEmitter");
        registerType<RingEmitter>("RingEmitter");
        registerType<LinearForceAffector>("LinearForceAffector");
        registerType<DirectionRandomizerAffector>("DirectionRandomizerAffector");
        registerType<ScaleAffector>("ScaleAffector");
        registerType<ColourFaderAffector>("ColourFaderAffector");
        registerType<RotationAffector>("RotationAffector");
        registerType<Cutscene>("Cutscene");
        // The steering blocks, so that those nested in a Mind are built when it is read.
        registerType<Mind>("Mind");
        registerType<PoundedBehavior>("PoundedBehavior");
        registerType<Seek>("Seek");
    }

    bool parseUnsigned(unsigned& out, const std::string& text, std::ios_base& (*manipulator)(std::ios_base&))
    {
        return parseNonNegative(out, text, manipulator);
    }

    namespace
    {
        const char* const configLoadFailure = "TinyXML : Unable to load config file";

        /// What a screen element reads when it leaves out an attribute.
        const int defaultScreenWidth = 1280;
        const int defaultScreenHeight = 1024;
        const int defaultScreenBitsPerPixel = 32;

        /// What a graphic element reads when it leaves out the context settings.
        const unsigned defaultDepthBits = 24;
        const unsigned defaultStencilBits = 8;
        const unsigned defaultAntialiasingLevel = 0;

        /// A window style bit and its word in the configuration file.
        struct StyleWord
        {
            unsigned bit;
            const char* word;
        };

        // The order in which the words are written.
        const StyleWord styleWords[] = {
            {sf::Style::Titlebar, "Titlebar"},
            {sf::Style::Resize, "Resize"},
            {sf::Style::Fullscreen, "Fullscreen"},
            {sf::Style::Close, "Close"},
        };

        /// The style bits of words joined by bars. "None" clears them and ends the text;
        /// "Fullscreen" and unknown words add nothing, since full screen has an attribute
        /// of its own. Blanks before a word are skipped; blanks after it spoil the word.
        unsigned parseStyle(std::string rest)
        {
            unsigned flags = 0;
            while (!rest.empty())
            {
                tools::trimLeft(rest);
                const std::size_t bar = rest.find('|');
                const std::string word = rest.substr(0, bar);
                if (word == "None")
                    return 0;
                for (const StyleWord& entry : styleWords)
                {
                    if (entry.bit != sf::Style::Fullscreen && word == entry.word)
                        flags |= entry.bit;
                }
                rest = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
            }
            return flags;
        }

        /// The words of the style bits that are set, joined by bars; empty for none.
        std::string formatStyle(unsigned style)
        {
            std::string text;
            for (const StyleWord& entry : styleWords)
            {
                if (!(style & entry.bit))
                    continue;
                if (!text.empty())
                    text += '|';
                text += entry.word;
            }
            return text;
        }

        /// A volume with six decimals, as printf's "%f" writes it (TinyXML's own double
        /// attributes use "%g", which would write 1 for 1.000000).
        std::string formatVolume(float volume)
        {
            char text[64];
            std::snprintf(text, sizeof text, "%f", static_cast<double>(volume));
            return text;
        }

        /// The attribute when it reads as an int; otherwise value keeps what it held.
        bool readInt(const TiXmlElement& element, const char* name, int& value)
        {
            int read = 0;
            if (element.QueryIntAttribute(name, &read) != TIXML_SUCCESS)
                return false;
            value = read;
            return true;
        }

        /// The text of the named child element read as a number, when the element is there.
        void readUnsignedText(const TiXmlElement& parent, const char* name, unsigned& value)
        {
            const TiXmlElement* element = parent.FirstChildElement(name);
            if (!element)
                return;
            const char* text = element->GetText();
            parseUnsigned(value, text ? text : "", std::fixed);
        }

        /// The element's "volume" attribute; 1 when it is missing or not a number.
        float readVolume(const TiXmlElement& element)
        {
            double volume = 1.0;
            if (element.QueryDoubleAttribute("volume", &volume) != TIXML_SUCCESS)
                volume = 1.0;
            return static_cast<float>(volume);
        }

        /// Sets the video mode; a mode the SFML manager refuses is replaced in the document
        /// by the size it took, and the document is saved at once.
        void readScreen(TiXmlElement& screen, TiXmlDocument& document, const std::string& writeBackFile)
        {
            SFMLManager* sfml = SFMLManager::getInstance();
            int width = defaultScreenWidth;
            int height = defaultScreenHeight;
            int bitsPerPixel = defaultScreenBitsPerPixel;
            readInt(screen, "width", width);
            readInt(screen, "height", height);
            const char* fullscreen = screen.Attribute("fullscreen");
            const bool isFullscreen = fullscreen && std::string(fullscreen) == "true";
            if (const char* style = screen.Attribute("style"))
                sfml->setStyle(parseStyle(style));
            readInt(screen, "bpp", bitsPerPixel);
            // A window cannot be made with no pixels: sizes below 1 read as the defaults.
            if (width < 1)
                width = defaultScreenWidth;
            if (height < 1)
                height = defaultScreenHeight;
            if (bitsPerPixel < 1)
                bitsPerPixel = defaultScreenBitsPerPixel;

            if (sfml->setVideoMode(static_cast<unsigned>(width), static_cast<unsigned>(height), isFullscreen,
                                   static_cast<unsigned>(bitsPerPixel)))
                return;
            screen.SetAttribute("width", static_cast<int>(sfml->getWidth()));
            screen.SetAttribute("height", static_cast<int>(sfml->getHeight()));
            if (!writeBackFile.empty())
                document.SaveFile(writeBackFile);
        }

        void readGraphic(TiXmlElement& graphic, TiXmlDocument& document, const std::string& writeBackFile)
        {
            if (TiXmlElement* screen = graphic.FirstChildElement("screen"))
                readScreen(*screen, document, writeBackFile);

            unsigned depth = defaultDepthBits;
            unsigned stencil = defaultStencilBits;
            unsigned antialiasing = defaultAntialiasingLevel;
            readUnsignedText(graphic, "depth", depth);
            readUnsignedText(graphic, "stencil", stencil);
            readUnsignedText(graphic, "antialiasing", antialiasing);
            // The OpenGL version is not stored: the engine asks for 2.0.
            SFMLManager::getInstance()->setContextSettings(sf::ContextSettings(depth, stencil, antialiasing, 2, 0));

            int mode = 0;
            const TiXmlElement* definition = graphic.FirstChildElement("definition");
            if (definition && readInt(*definition, "mode", mode))
                DataManager::getInstance()->setDefinitionMode(mode);
        }

        void readAudio(const TiXmlElement& audio)
        {
            SFMLManager* sfml = SFMLManager::getInstance();
            if (const TiXmlElement* sounds = audio.FirstChildElement("sounds"))
                sfml->setSoundVolume(readVolume(*sounds));
            if (const TiXmlElement* musics = audio.FirstChildElement("musics"))
                sfml->setMusicVolume(readVolume(*musics));
        }

        void readLanguage(const TiXmlElement& language)
        {
            const TiXmlElement* id = language.FirstChildElement("default_language");
            const char* text = id ? id->GetText() : nullptr;
            if (text)
                LanguageManager::getInstance().setLanguage(text);
        }

        /// A new element holding a number as its text.
        TiXmlElement* numberElement(const char* name, unsigned value)
        {
            TiXmlElement* element = new TiXmlElement(name);
            element->LinkEndChild(new TiXmlText(std::to_string(value)));
            return element;
        }

        TiXmlElement* buildGraphic()
        {
            SFMLManager* sfml = SFMLManager::getInstance();
            const sf::VideoMode mode = sfml->getVideoMode();
            const sf::ContextSettings* context = sfml->getContextSettings();

            TiXmlElement* screen = new TiXmlElement("screen");
            screen->SetAttribute("width", static_cast<int>(mode.width));
            screen->SetAttribute("height", static_cast<int>(mode.height));
            screen->SetAttribute("bpp", static_cast<int>(mode.bitsPerPixel));
            screen->SetAttribute("fullscreen", sfml->isFullscreen() ? "true" : "false");
            const std::string style = formatStyle(sfml->getStyle());
            if (!style.empty())
                screen->SetAttribute("style", style);

            TiXmlElement* definition = new TiXmlElement("definition");
            definition->SetAttribute("mode", DataManager::getInstance()->getDefinitionMode());

            TiXmlElement* graphic = new TiXmlElement("graphic");
            graphic->LinkEndChild(screen);
            graphic->LinkEndChild(numberElement("depth", context->depthBits));
            graphic->LinkEndChild(numberElement("stencil", context->stencilBits));
            graphic->LinkEndChild(numberElement("antialiasing", context->antialiasingLevel));
            graphic->LinkEndChild(definition);
            return graphic;
        }

        TiXmlElement* buildAudio()
        {
            SFMLManager* sfml = SFMLManager::getInstance();
            TiXmlElement* sounds = new TiXmlElement("sounds");
            sounds->SetAttribute("volume", formatVolume(sfml->getSoundVolume()));
            TiXmlElement* musics = new TiXmlElement("musics");
            musics->SetAttribute("volume", formatVolume(sfml->getMusicVolume()));

            TiXmlElement* audio = new TiXmlElement("audio");
            audio->LinkEndChild(sounds);
            audio->LinkEndChild(musics);
            return audio;
        }

        TiXmlElement* buildLanguage()
        {
            TiXmlElement* language = new TiXmlElement("language");
            const std::string current = LanguageManager::getInstance().getLanguage();
            if (!current.empty())
            {
                TiXmlElement* id = new TiXmlElement("default_language");
                id->LinkEndChild(new TiXmlText(current));
                language->LinkEndChild(id);
            }
            return language;
        }
    }

    bool Game::loadConfig()
    {
        // A folder or a device where the file belongs fails here as a missing file does.
        TiXmlDocument document;
        if (!tools::loadXmlFile(document, configFile))
            throw tools::LoadingFailed(configFile, configLoadFailure);
        readConfig(document, configFile);
        return true;
    }

    void Game::readConfig(TiXmlDocument& document, const std::string& writeBackFile)
    {
        // The root element, whatever its name, past an XML declaration or comments.
        TiXmlElement* root = document.RootElement();
        if (!root)
            return;
        if (TiXmlElement* graphic = root->FirstChildElement("graphic"))
            readGraphic(*graphic, document, writeBackFile);
        if (const TiXmlElement* audio = root->FirstChildElement("audio"))
            readAudio(*audio);
        if (const TiXmlElement* language = root->FirstChildElement("language"))
            readLanguage(*language);
        InputManager::getInstance()->readShortcuts(root);
        onLoadConfig(root);
    }

    bool Game::saveConfig()
    {
        TiXmlDocument document;
        buildConfig(document);
        return document.SaveFile(configFile);
    }

    void Game::buildConfig(TiXmlDocument& document)
    {
        TiXmlElement* root = new TiXmlElement("mivom");
        root->LinkEndChild(buildGraphic());
        root->LinkEndChild(buildAudio());
        InputManager::getInstance()->writeShortcuts(root);
        root->LinkEndChild(buildLanguage());
        onSaveConfig(root);
        document.LinkEndChild(root);
    }

    bool Game::loadOrGenerateConfig()
    {
        try
        {
            return loadConfig();
        }
        catch (const tools::LoadingFailed& failure)
        {
            std::cout << failure.what() << std::endl;
            regenerateConfig();
            return true;
        }
        catch (...)
        {
            std::cout << "Unknown exception caught" << std::endl;
            return true;
        }
    }

    void Game::regenerateConfig()
    {
        // A file that is there but does not parse is the user's: keep it before writing over it.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(configFile, ignored))
        {
            const std::string backup = configFile + ".bak";
            if (std::rename(configFile.c_str(), backup.c_str()) != 0)
            {
                std::cout << "Unable to keep " << configFile << " as " << backup << ": running on the default config"
                          << std::endl;
                useDefaultConfig();
                return;
            }
            std::cout << "Kept the unreadable " << configFile << " as " << backup << std::endl;
        }

        std::cout << "Generating " << configFile << " with default config" << std::endl;
        if (!saveConfig())
        {
            std::cout << "Unable to write " << configFile << ": running on the default config" << std::endl;
            useDefaultConfig();
            return;
        }
        loadConfig();
    }

    void Game::useDefaultConfig()
    {
        TiXmlDocument defaults;
        buildConfig(defaults);
        readConfig(defaults, std::string());
    }

    void Game::onSaveConfig(TiXmlElement*) {}

    void Game::onLoadConfig(TiXmlElement*) {}

    void Game::onShutdownStep(const char*) {}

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
        const bool result = loadOrGenerateConfig();

        ResourceBackgroundQueue::getInstance()->createWorkers();
        SFMLManager::getInstance();
        InputManager::getInstance();
        LightManager::getInstance();
        ObjectRegistry::getInstance();
        mivop::PhysicManager::getInstance();

        registerPrototypes();

        EventManager* events = EventManager::getInstance();
        events->addObserver(WindowEventType::Closed, this);
        events->addObserver(WindowEventType::Resized, this);
        events->addObserver(PlayCutscene, this);

        DataManager::getInstance();
        ParticleManager::getInstance()->registerFactories();
        mivop::TrigTable::getInstance();

        loadResources();
        return result;
    }

    bool Game::startManagers()
    {
        ResourceBackgroundQueue::getInstance()->startWorkers();
        SFMLManager::getInstance()->createWindow();
        GUIManager::getInstance()->recreateRenderTexture();
        InputManager::getInstance()->createDevices();
        const bool initialised = onInit();
        running = running && initialised;
        return running;
    }

    bool Game::initDebugGrid()
    {
        SFMLManager* sfml = SFMLManager::getInstance();
        sfml->applyCamera();

        const mivop::Vector2<float> cell = DataManager::getInstance()->getGridCellSize();
        if (cell.getX() != 1.f || cell.getY() != 1.f)
        {
            const float width = static_cast<float>(sfml->getWidth());
            const float height = static_cast<float>(sfml->getHeight());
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
        EventManager::getInstance()->pollEvents();

        sf::RenderWindow* window = sfml->getWindow();
        if (autoClear && window)
            window->clear(sf::Color(0, 0, 0, 255));

        const float dt = timeSource ? timeSource() : sfml->getFrameTime();
        mivop::PhysicManager::getInstance()->update(dt);
        return true;
    }

    bool Game::update()
    {
        const bool result = onUpdate();
        ResourceBackgroundQueue::getInstance()->update();

        SFMLManager* sfml = SFMLManager::getInstance();
        if (currentCutscene)
        {
            currentCutscene->update(sfml->getFrameTime());
            if (currentCutscene->isFinished())
                clearCutscene();
        }

        if (pendingResize.getX() != -1.f && pendingResize.getY() != -1.f)
        {
            // A window reports its own size when it is first shown: that is no change.
            const unsigned width = static_cast<unsigned>(static_cast<int>(pendingResize.getX()));
            const unsigned height = static_cast<unsigned>(static_cast<int>(pendingResize.getY()));
            if (width != sfml->getWidth() || height != sfml->getHeight())
                sfml->setVideoMode(width, height, sfml->isFullscreen(), sfml->getVideoMode().bitsPerPixel);
            pendingResize = noResize;
        }
        return result;
    }

    bool Game::draw()
    {
        sf::RenderTexture* frame = composeFrame(true);

        if (screenshotRequested && frame)
        {
            screenshotRequested = false;
            saveScreenshot(*frame);
        }
        finishFrame();

        const double elapsed = frameTimer.getElapsedSeconds();
        fpsAccumulator += static_cast<float>(elapsed);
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

        sf::RenderTexture* target = scene;
        if (sf::Shader::isAvailable())
        {
            for (ScreenPostFX* effect : postEffects)
            {
                effect->apply(target);
                target = effect->getRenderTexture();
            }
        }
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
        if (screenshotWidth <= 0 || screenshotHeight <= 0 || frameSize.x == 0 || frameSize.y == 0 ||
            !shot.create(static_cast<unsigned>(screenshotWidth), static_cast<unsigned>(screenshotHeight)))
        {
            tools::Logger::report(stderr, "Unable to take a screenshot of %d x %d pixels\n", screenshotWidth,
                                  screenshotHeight);
            return;
        }

        sf::Sprite sprite(frame.getTexture());
        sprite.setScale(static_cast<float>(screenshotWidth) / static_cast<float>(frameSize.x),
                        static_cast<float>(screenshotHeight) / static_cast<float>(frameSize.y));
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

    void Game::requestScreenshot(const std::string& path, int width, int height)
    {
        screenshotRequested = true;
        screenshotPath = path;
        screenshotWidth = width;
        screenshotHeight = height;
    }

    bool Game::deinit()
    {
        // A cutscene still playing goes first, while the game's world it acts on and the
        // managers it uses are still there.
        clearCutscene();
        onDeinit();
        destroyManagers();
        return true;
    }

    bool Game::destroyManagers()
    {
        for (const ShutdownStep& step : shutdownSteps)
        {
            onShutdownStep(step.name);
            step.run();
        }
        return true;
    }
}
