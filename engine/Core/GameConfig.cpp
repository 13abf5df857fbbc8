// The game object's configuration file ("mivom.cfg"): reading it into the managers that own
// each setting, writing their settings back, and starting again from the defaults when the
// file cannot be read.
#include "Core/Game.h"

#include <cstdio>
#include <filesystem>

#include <tinyxml.h>

#include "Core/InputManager.h"
#include "Core/LanguageManager.h"
#include "Core/NonNegativeNumber.h"
#include "Core/SFMLManager.h"
#include "Resources/DataManager.h"
#include "utils/FileChecks.h"
#include "utils/LoadingFailed.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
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
            tools::Logger::print(failure.what(), "\n");
            regenerateConfig();
            return true;
        }
        catch (...)
        {
            tools::Logger::print("Unknown exception caught\n");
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
                tools::Logger::print("Unable to keep ", configFile, " as ", backup, ": running on the default config\n");
                useDefaultConfig();
                return;
            }
            tools::Logger::print("Kept the unreadable ", configFile, " as ", backup, "\n");
        }

        tools::Logger::print("Generating ", configFile, " with default config\n");
        if (!saveConfig())
        {
            tools::Logger::print("Unable to write ", configFile, ": running on the default config\n");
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
}
