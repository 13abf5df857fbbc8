/*
 * Drives a game's configuration through whole load and save cycles and compares three things: the
 * text of mivom.cfg, what the managers hold afterwards and what is printed. Each ConfigTest case
 * works in a temporary directory with made-up display modes, so the relative name mivom.cfg and
 * the video checks do not depend on the machine. The managers are shared by the whole process, so
 * they are killed after each test, and inside the loops that need a fresh start. Killing them also
 * drops the made-up display, which has to be installed again before the next read. The last test
 * checks the number parser alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Core/EventManager.h"
#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/LanguageManager.h"
#include "Core/SFMLManager.h"
#include "Core/Shortcut.h"
#include "GUI/GUIManager.h"
#include "Resources/DataManager.h"
#include "support/TempDir.h"

using mivom::Game;
using mivom::InputManager;
using mivom::SFMLManager;
using testing_support::TempDir;

namespace
{
    /// The file written when "mivom.cfg" cannot be loaded: the managers' own defaults.
    const char* const defaultFile = "<mivom>\n"
                                    "    <graphic>\n"
                                    "        <screen width=\"1920\" height=\"1080\" bpp=\"32\" fullscreen=\"false\" "
                                    "style=\"Titlebar|Resize|Close\" />\n"
                                    "        <depth>0</depth>\n"
                                    "        <stencil>0</stencil>\n"
                                    "        <antialiasing>0</antialiasing>\n"
                                    "        <definition mode=\"0\" />\n"
                                    "    </graphic>\n"
                                    "    <audio>\n"
                                    "        <sounds volume=\"1.000000\" />\n"
                                    "        <musics volume=\"1.000000\" />\n"
                                    "    </audio>\n"
                                    "    <language />\n"
                                    "</mivom>\n";

    // Printed first whenever the file cannot be loaded; the tests append the lines that tell what
    // was done about it. Each use wraps it in std::string because two character pointers cannot be
    // added.
    const char* const loadError = "Error while loading of mivom.cfg\n\nTinyXML : Unable to load config file\n";

    /// A game object that only reads and writes its configuration; its hooks add and read
    /// an element of the game's own.
    class ConfigGame : public Game
    {
    public:
        ConfigGame() : Game(nullptr, nullptr, nullptr) {}

        using Game::loadOrGenerateConfig;

        // Adds nothing while ownValue is empty, which is why the default file has no game element.
        void onSaveConfig(TiXmlElement* root) override
        {
            if (!ownValue.empty())
            {
                // Allocated with new because LinkEndChild hands the element to the document tree,
                // which deletes it.
                TiXmlElement* own = new TiXmlElement("game");
                own->SetAttribute("value", ownValue);
                root->LinkEndChild(own);
            }
        }

        // Leaves what it found in the members for the test to compare after loadConfig returns.
        void onLoadConfig(TiXmlElement* root) override
        {
            const TiXmlElement* own = root->FirstChildElement("game");
            // Both the element and its attribute may be missing, and a std::string must not be
            // built from null. Either gap reads as an empty text, which also replaces the value of
            // an earlier load.
            readValue = own && own->Attribute("value") ? own->Attribute("value") : "";
            // The engine's sections are read before the game's hook runs.
            volumeSeenByHook = SFMLManager::getInstance()->getSoundVolume();
        }

        // Written by the save hook; the load hook fills readValue instead, so a round trip cannot
        // pass by comparing a value with itself.
        std::string ownValue;
        std::string readValue;
        // Starts below the volumes used here, so a hook that never ran cannot pass for one that
        // saw a loaded volume.
        float volumeSeenByHook = -1.f;
    };

    /// What the managers hold of the configuration, as one line to compare.
    std::string settings()
    {
        // Goes through getInstance on each call, so it also works after the managers were killed
        // and made anew. The result holds numbers as a stream prints them: a volume of 1 reads "1"
        // here but "1.000000" in the file.
        SFMLManager* sfml = SFMLManager::getInstance();
        const sf::VideoMode mode = sfml->getVideoMode();
        const sf::ContextSettings* context = sfml->getContextSettings();
        std::ostringstream text;
        text << mode.width << "x" << mode.height << "x" << mode.bitsPerPixel << " style " << sfml->getStyle() << " gl "
             << context->depthBits << "/" << context->stencilBits << "/" << context->antialiasingLevel << " "
             << context->majorVersion << "." << context->minorVersion << " sound " << sfml->getSoundVolume()
             << " music " << sfml->getMusicVolume() << " definition "
             << mivom::DataManager::getInstance()->getDefinitionMode() << " language '"
             << mivom::LanguageManager::getInstance().getLanguage() << "'";
        return text.str();
    }

    /// Catches what is written to the standard output while it lives.
    class CaptureOutput
    {
    public:
        // Swapping the buffer returns the old one, which is kept for the destructor. The
        // initialiser uses captured, so captured has to be built first.
        CaptureOutput() : previous(std::cout.rdbuf(captured.rdbuf())) {}
        // Runs before the captured stream is destroyed; without it std::cout would go on writing
        // into a buffer that no longer exists.
        ~CaptureOutput() { std::cout.rdbuf(previous); }
        std::string str() const { return captured.str(); }

    private:
        // Must stay declared before previous: members are built in declaration order, whatever the
        // initialiser list says.
        std::ostringstream captured;
        std::streambuf* previous;
    };

    /// Runs in a working directory of its own, with display modes that need no display.
    class ConfigTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Saved before the change, as the working directory belongs to the process and later
            // tests would inherit it.
            previousDirectory = std::filesystem::current_path();
            std::filesystem::current_path(directory.path());
            // Needs no window system: the manager asks these lists instead. The desktop is
            // 1920x1080x32, and 1280x720x32 is listed for the tests that go full screen.
            useDisplay({1920, 1080, 32}, {{1920, 1080, 32}, {1280, 720, 32}, {800, 600, 16}});
        }

        void TearDown() override
        {
            // Leaves the temporary directory before the fixture's members, TempDir among them, are
            // destroyed.
            std::filesystem::current_path(previousDirectory);
            killManagers();
        }

        // Puts the shared managers back to a fresh state. A test that goes on afterwards must call
        // useDisplay again, since the display modes went with SFMLManager.
        static void killManagers()
        {
            InputManager::kill();
            mivom::EventManager::kill();
            SFMLManager::kill();
            mivom::GUIManager::kill();
            mivom::DataManager::kill();
            // The language manager is not killed like the others, so its one setting tested here
            // is emptied by hand.
            mivom::LanguageManager::getInstance().setLanguage("");
        }

        static void useDisplay(sf::VideoMode desktop, std::vector<sf::VideoMode> fullscreen)
        {
            SFMLManager::DisplayModes modes;
            // Captured by value: the manager calls these functions long after the parameters of
            // useDisplay are gone.
            modes.desktop = [desktop] { return desktop; };
            modes.fullscreen = [fullscreen] { return fullscreen; };
            SFMLManager::getInstance()->setDisplayModes(modes);
        }

        /// Writes mivom.cfg and reads it.
        void load(const std::string& text)
        {
            directory.write("mivom.cfg", text);
            // A failed ASSERT leaves only this helper; the calling test goes on and its own checks
            // fail as well.
            ASSERT_TRUE(game.loadConfig());
        }

        // Takes a name relative to the working directory, which SetUp has moved into the temporary
        // one.
        static std::string file(const std::string& name = "mivom.cfg") { return TempDir::read(name); }

        TempDir directory;
        std::filesystem::path previousDirectory;
        ConfigGame game;
    };
}

// An absent file is reported, replaced by the defaults and counted as success. The second run must
// find a file it can read: it prints nothing and leaves the text as it was.
TEST_F(ConfigTest, FirstRunWritesTheDefaultFileAndTheNextRunReadsItSilently)
{
    {
        // The block ends the capture before the second one starts, so the two outputs stay apart.
        CaptureOutput output;
        EXPECT_TRUE(game.loadOrGenerateConfig());
        EXPECT_EQ(output.str(), std::string(loadError) + "Generating mivom.cfg with default config\n");
    }
    EXPECT_EQ(file(), defaultFile);
    // Style 7 is Titlebar 1 + Resize 2 + Close 4. The OpenGL version 2.0 is held by the manager
    // only; the file has no element for it.
    EXPECT_EQ(settings(), "1920x1080x32 style 7 gl 0/0/0 2.0 sound 1 music 1 definition 0 language ''");

    CaptureOutput output;
    EXPECT_TRUE(game.loadOrGenerateConfig());
    EXPECT_EQ(output.str(), "");
    EXPECT_EQ(file(), defaultFile);
}

// A missing section changes nothing, while an element that is present but lacks a usable value may
// fall back to a default. With no graphic element the context stays 0/0/0, but an empty one gives
// 24/8/0. Values are judged one by one: width 800, height "tall" and bpp 16 give 800x1024x16.
// Numbers are read from the start of the text, so "2x" counts as 2. Not everything falls back: a
// bad definition mode keeps the held 3, whereas a sounds element without a volume gives 1.
TEST_F(ConfigTest, MissingSectionsKeepTheManagersValuesAndMissingValuesReadTheirDefaults)
{
    struct Case
    {
        const char* name;
        const char* file;
        // Expected result of settings() after the read, so its format and this table have to
        // change together.
        const char* settings;
    };
    // Before each read the managers hold what the first case shows.
    const Case cases[] = {
        {"empty root", "<mivom/>",
         "1920x1080x32 style 7 gl 0/0/0 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
        {"graphic without elements", "<mivom><graphic/></mivom>",
         "1920x1080x32 style 7 gl 24/8/0 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
        {"screen without attributes", "<mivom><graphic><screen/></graphic></mivom>",
         "1280x1024x32 style 7 gl 24/8/0 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
        {"screen sizes below 1, as a window cannot be made with no pixels",
         "<mivom><graphic><screen width=\"0\" height=\"-3\" bpp=\"0\"/></graphic></mivom>",
         "1280x1024x32 style 7 gl 24/8/0 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
        {"screen attributes that are not numbers",
         "<mivom><graphic><screen width=\"800\" height=\"tall\" bpp=\"16\"/></graphic></mivom>",
         "800x1024x16 style 7 gl 24/8/0 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
        {"context settings",
         "<mivom><graphic><depth>16</depth><stencil> 4 </stencil><antialiasing>2x</antialiasing></graphic></mivom>",
         "1920x1080x32 style 7 gl 16/4/2 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
        {"context settings that are not numbers",
         "<mivom><graphic><depth>deep</depth><stencil>-1</stencil><antialiasing/></graphic></mivom>",
         "1920x1080x32 style 7 gl 24/8/0 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
        {"definition mode", "<mivom><graphic><definition mode=\"2\"/></graphic></mivom>",
         "1920x1080x32 style 7 gl 24/8/0 2.0 sound 0.25 music 0.5 definition 2 language 'xx'"},
        {"definition mode that is not a number", "<mivom><graphic><definition mode=\"high\"/></graphic></mivom>",
         "1920x1080x32 style 7 gl 24/8/0 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
        {"volumes missing or not numbers", "<mivom><audio><sounds/><musics volume=\"loud\"/></audio></mivom>",
         "1920x1080x32 style 7 gl 0/0/0 2.0 sound 1 music 1 definition 3 language 'xx'"},
        {"one volume", "<mivom><audio><musics volume=\"0.3\"/></audio></mivom>",
         "1920x1080x32 style 7 gl 0/0/0 2.0 sound 0.25 music 0.3 definition 3 language 'xx'"},
        {"language", "<mivom><language><default_language>fr</default_language></language></mivom>",
         "1920x1080x32 style 7 gl 0/0/0 2.0 sound 0.25 music 0.5 definition 3 language 'fr'"},
        {"language without text", "<mivom><language><default_language/></language></mivom>",
         "1920x1080x32 style 7 gl 0/0/0 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
        {"root of another name", "<config><audio><sounds volume=\"0.75\"/></audio></config>",
         "1920x1080x32 style 7 gl 0/0/0 2.0 sound 0.75 music 0.5 definition 3 language 'xx'"},
        {"declaration and comment before the root",
         "<?xml version=\"1.0\" ?>\n<!-- settings -->\n<mivom><audio><sounds volume=\"0.75\"/></audio></mivom>",
         "1920x1080x32 style 7 gl 0/0/0 2.0 sound 0.75 music 0.5 definition 3 language 'xx'"},
        {"no element at all", "<!-- settings -->",
         "1920x1080x32 style 7 gl 0/0/0 2.0 sound 0.25 music 0.5 definition 3 language 'xx'"},
    };
    for (const Case& c : cases)
    {
        // These values differ from the defaults (volumes 1, definition 0, no language), so a kept
        // value can be told from a reset one.
        SFMLManager* sfml = SFMLManager::getInstance();
        sfml->setSoundVolume(0.25f);
        sfml->setMusicVolume(0.5f);
        mivom::DataManager::getInstance()->setDefinitionMode(3);
        mivom::LanguageManager::getInstance().setLanguage("xx");
        load(c.file);
        EXPECT_EQ(settings(), c.settings) << c.name;

        // Without a fresh start the next case would inherit the video mode and context settings
        // read by this one.
        killManagers();
        useDisplay({1920, 1080, 32}, {{1920, 1080, 32}});
    }
}

// Words are joined by bars and matched with their case: "titlebar|CLOSE" gives 0. None wins over
// any other word, wherever it stands. " Resize | Close" gives 4, as a blank before a word is
// accepted but one after it is not. The word Fullscreen adds nothing; only the attribute
// fullscreen="true", in lower case, adds the 8, so "Titlebar" with it gives 1 + 8 = 9.
TEST_F(ConfigTest, StyleComesFromItsWordsAndFullScreenFromItsOwnAttribute)
{
    struct Case
    {
        const char* attributes;
        // The sf::Style bits: Titlebar 1, Resize 2, Close 4, Fullscreen 8.
        unsigned style;
    };
    const Case cases[] = {
        {"style=\"Titlebar|Close\"", 5},
        {"style=\"Close|Titlebar|Resize\"", 7},
        {"style=\"None|Close\"", 0},
        {"style=\"Titlebar|None\"", 0},
        {"style=\" Resize | Close\"", 4},
        {"style=\"Titlebar||Close\"", 5},
        {"style=\"Titlebar|\"", 1},
        {"style=\"titlebar|CLOSE\"", 0},
        {"style=\"Fullscreen\"", 0},
        {"style=\"\"", 0},
        {"", 6},
        {"style=\"Titlebar\" fullscreen=\"true\"", 9},
        {"fullscreen=\"true\"", 14},
        {"style=\"Titlebar\" fullscreen=\"TRUE\"", 1},
    };
    for (const Case& c : cases)
    {
        // Starts from Resize, Close and Fullscreen, 14 in all. With no style attribute the words
        // are kept, but the full-screen bit still follows the file: 6 without the attribute, 14
        // with "true".
        SFMLManager::getInstance()->setStyle(6 | 8);
        load(std::string("<mivom><graphic><screen width=\"1920\" height=\"1080\" ") + c.attributes +
             "/></graphic></mivom>");
        EXPECT_EQ(SFMLManager::getInstance()->getStyle(), c.style) << c.attributes;
    }
}

// Checks both the mode held after the read and the text left on disk. An unlisted full-screen size
// of 1280x720 falls to the first listed mode, 1024x768, and the file is changed to match. A window
// larger than the desktop takes the desktop's mode, yet the file keeps 1920x1080. Asking for
// 800x600 at 32 bits where the list has 16 takes the 16-bit mode and leaves bpp="32" in place.
TEST_F(ConfigTest, RefusedVideoModeWritesTheModeTakenBackIntoTheFile)
{
    struct Case
    {
        const char* name;
        sf::VideoMode desktop;
        // The full-screen modes on offer; their order matters, as the first is the one taken when
        // the wanted size is not listed.
        std::vector<sf::VideoMode> modes;
        const char* screen;
        // Compared with its depth too, since sf::VideoMode equality covers width, height and bits
        // per pixel.
        sf::VideoMode taken;
        const char* screenAfter; ///< the screen element's attributes in the file afterwards
    };
    const Case cases[] = {
        {"full screen, listed",
         {1920, 1080, 32},
         {{1920, 1080, 32}, {1280, 720, 32}},
         "width=\"1280\" height=\"720\" fullscreen=\"true\"",
         {1280, 720, 32},
         "width=\"1280\" height=\"720\" fullscreen=\"true\""},
        {"full screen, listed at the first mode's depth",
         {1920, 1080, 32},
         {{1024, 768, 16}, {800, 600, 16}},
         "width=\"800\" height=\"600\" bpp=\"32\" fullscreen=\"true\"",
         {800, 600, 16},
         "width=\"800\" height=\"600\" bpp=\"32\" fullscreen=\"true\""},
        {"full screen, not listed",
         {1920, 1080, 32},
         {{1024, 768, 32}, {800, 600, 32}},
         "width=\"1280\" height=\"720\" fullscreen=\"true\"",
         {1024, 768, 32},
         "width=\"1024\" height=\"768\" fullscreen=\"true\""},
        {"windowed, larger than the desktop",
         {1280, 720, 24},
         {{1280, 720, 24}},
         "width=\"1920\" height=\"1080\" fullscreen=\"false\"",
         {1280, 720, 24},
         "width=\"1920\" height=\"1080\" fullscreen=\"false\""},
        {"no full-screen mode at all",
         {1280, 720, 24},
         {},
         "width=\"640\" height=\"480\"",
         {1920, 1080, 32},
         "width=\"1920\" height=\"1080\""},
    };
    // Lays the text out just as the configuration is written, with four blanks per level and one
    // before "/>", so a rewritten file and an untouched one can both be compared as whole strings.
    const auto fileWith = [](const char* screen) {
        return std::string("<mivom>\n    <graphic>\n        <screen ") + screen + " />\n    </graphic>\n</mivom>\n";
    };
    for (const Case& c : cases)
    {
        // Has to come before useDisplay, as it throws away the display set by SetUp or by the
        // previous case.
        killManagers();
        useDisplay(c.desktop, c.modes);
        load(fileWith(c.screen));
        EXPECT_EQ(SFMLManager::getInstance()->getVideoMode(), c.taken) << c.name;
        EXPECT_EQ(file(), fileWith(c.screenAfter)) << c.name;
    }
}

// The 1600x900 image is fitted into a 1000x1000 window. The scale is the smaller of 1000/1600 =
// 0.625 and 1000/900 = 1.11. At 0.625 the image is 562.5 high, which leaves 437.5 rows, half of
// them above it: 218.75.
TEST_F(ConfigTest, ScreenSizeOfTheFilePlacesTheLogicalImageWithoutADisplay)
{
    SFMLManager* sfml = SFMLManager::getInstance();
    sfml->setResolution(1600, 900, 32);
    load("<mivom><graphic><screen width=\"1000\" height=\"1000\" /></graphic></mivom>");
    const mivom::Letterbox box = sfml->getLetterbox();
    EXPECT_FLOAT_EQ(box.offsetX, 0.f);
    EXPECT_FLOAT_EQ(box.offsetY, 218.75f);
    EXPECT_FLOAT_EQ(box.scaleX, 0.625f);
    EXPECT_FLOAT_EQ(box.scaleY, 0.625f);
}

// Saves settings that differ from the defaults, checks the text, then reads it into fresh
// managers. Only what went through the file can reappear.
TEST_F(ConfigTest, WrittenSettingsReadBackTheSame)
{
    SFMLManager* sfml = SFMLManager::getInstance();
    // Full screen needs a listed mode, and SetUp lists 1280x720x32.
    ASSERT_TRUE(sfml->setVideoMode(1280, 720, true, 32));
    // The arguments are depth, stencil, antialiasing and the version 3.3. The version is not
    // saved, so the read further down gives 16/0/4 with 2.0.
    sfml->setContextSettings(sf::ContextSettings(16, 0, 4, 3, 3));
    sfml->setSoundVolume(0.25f);
    sfml->setMusicVolume(0.7f);
    mivom::DataManager::getInstance()->setDefinitionMode(2);
    mivom::LanguageManager::getInstance().setLanguage("fr");
    InputManager* input = InputManager::getInstance();
    // Action 3 is added before action 1, but the file is expected to list action 1 first.
    input->addShortcut(3, mivom::JoystickDevice, 1, 33);
    input->addShortcut(1, mivom::KeyboardDevice, 0, sf::Keyboard::Space);
    game.ownValue = "kept";
    ASSERT_TRUE(game.saveConfig());

    const std::string written = file();
    EXPECT_NE(written.find("<screen width=\"1280\" height=\"720\" bpp=\"32\" fullscreen=\"true\" "
                           "style=\"Titlebar|Resize|Fullscreen|Close\" />"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("<sounds volume=\"0.250000\" />"), std::string::npos) << written;
    EXPECT_NE(written.find("<musics volume=\"0.700000\" />"), std::string::npos) << written;
    // One long piece, so that it also pins the order: the keys, the language, then the game's own
    // element last.
    EXPECT_NE(written.find("    <keys>\n"
                           "        <shortcut action=\"1\" device=\"2\" deviceId=\"0\" key=\"57\" />\n"
                           "        <shortcut action=\"3\" device=\"3\" deviceId=\"1\" key=\"33\" />\n"
                           "    </keys>\n"
                           "    <language>\n"
                           "        <default_language>fr</default_language>\n"
                           "    </language>\n"
                           "    <game value=\"kept\" />\n"
                           "</mivom>\n"),
              std::string::npos)
        << written;

    // The bindings must exist before the file can update them.
    killManagers();
    // Lists 1280x720 again; otherwise the saved full-screen mode would be refused and another one
    // taken.
    useDisplay({1920, 1080, 32}, {{1920, 1080, 32}, {1280, 720, 32}});
    // Bound to the mouse with key 0, so device and key must both come from the file to match the
    // checks below.
    InputManager::getInstance()->addShortcut(1, mivom::MouseDevice, 0, 0);
    InputManager::getInstance()->addShortcut(3, mivom::MouseDevice, 0, 0);
    ASSERT_TRUE(game.loadConfig());
    EXPECT_EQ(settings(), "1280x720x32 style 15 gl 16/0/4 2.0 sound 0.25 music 0.7 definition 2 language 'fr'");
    const mivom::Shortcut* fire = InputManager::getInstance()->findShortcut(3);
    // An ASSERT rather than an EXPECT, as the next lines dereference the pointer.
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getDevice(), mivom::JoystickDevice);
    EXPECT_EQ(fire->getDeviceId(), 1);
    EXPECT_EQ(fire->getKey(), 33);
    EXPECT_EQ(InputManager::getInstance()->findShortcut(1)->getKey(), sf::Keyboard::Space);
    EXPECT_EQ(game.readValue, "kept");
    // Fresh managers start at volume 1, so 0.25 shows that the audio section had been read when
    // the hook ran.
    EXPECT_FLOAT_EQ(game.volumeSeenByHook, 0.25f);
}

// The screen element is never closed, so parsing fails although the file exists. Its text must be
// moved to the backup before the defaults are written under the same name, and has to arrive there
// unchanged.
TEST_F(ConfigTest, FileThatDoesNotParseIsKeptBeforeTheDefaultsAreWritten)
{
    const std::string broken = "<mivom><graphic><screen width=\"1280\"></mivom>";
    directory.write("mivom.cfg", broken);
    CaptureOutput output;
    EXPECT_TRUE(game.loadOrGenerateConfig());
    EXPECT_EQ(output.str(), std::string(loadError) + "Kept the unreadable mivom.cfg as mivom.cfg.bak\n" +
                                "Generating mivom.cfg with default config\n");
    EXPECT_EQ(file("mivom.cfg.bak"), broken);
    EXPECT_EQ(file(), defaultFile);
}

// A directory can be neither read nor overwritten as a file. No backup is announced, the write
// fails too, and the call still succeeds on the default settings.
TEST_F(ConfigTest, FolderWhereTheFileBelongsIsAFileThatCannotBeLoaded)
{
    // The inner folder keeps the directory from being empty, so it could not be removed or
    // replaced by a plain call either.
    std::filesystem::create_directories("mivom.cfg/inside");
    CaptureOutput output;
    EXPECT_TRUE(game.loadOrGenerateConfig());
    EXPECT_EQ(output.str(), std::string(loadError) + "Generating mivom.cfg with default config\n" +
                                "Unable to write mivom.cfg: running on the default config\n");
    EXPECT_TRUE(std::filesystem::is_directory("mivom.cfg/inside")) << "the user's folder is left alone";
    EXPECT_EQ(settings(), "1920x1080x32 style 7 gl 0/0/0 2.0 sound 1 music 1 definition 0 language ''");
}

// When the backup fails the defaults must not be written, as that would destroy the only copy of
// the user's text. Hence no "Generating" line is expected.
TEST_F(ConfigTest, FileThatCannotBeKeptIsLeftAloneAndTheDefaultsAreUsed)
{
    // A directory in the backup's place makes the renaming fail.
    std::filesystem::create_directories("mivom.cfg.bak/inside");
    directory.write("mivom.cfg", "not xml");
    CaptureOutput output;
    EXPECT_TRUE(game.loadOrGenerateConfig());
    EXPECT_EQ(output.str(),
              std::string(loadError) + "Unable to keep mivom.cfg as mivom.cfg.bak: running on the default config\n");
    EXPECT_EQ(file(), "not xml");
    EXPECT_EQ(settings(), "1920x1080x32 style 7 gl 0/0/0 2.0 sound 1 music 1 definition 0 language ''");
}

TEST_F(ConfigTest, DirectoryThatCannotBeWrittenRunsOnTheDefaults)
{
    // Nobody, root included, creates files at the top of /proc.
    std::filesystem::current_path("/proc");
    // Opening the file for writing is the test of whether this place refuses new files. If it
    // opens, the test has nothing to show and is skipped; TearDown still restores the directory.
    if (std::FILE* probe = std::fopen("mivom.cfg", "w"))
    {
        std::fclose(probe);
        GTEST_SKIP() << "/proc is writable here";
    }
    // Saving directly reports the failure, whereas loadOrGenerateConfig below treats the same
    // failure as something the game can run with.
    EXPECT_FALSE(game.saveConfig());

    // These values differ from a fresh manager's 1920x1080 and 0/0/0, so the last check shows that
    // the held values survive, not a reset.
    SFMLManager::getInstance()->setVideoMode(800, 600, false, 32);
    SFMLManager::getInstance()->setContextSettings(sf::ContextSettings(24, 8, 0, 2, 0));
    CaptureOutput output;
    EXPECT_TRUE(game.loadOrGenerateConfig());
    EXPECT_EQ(output.str(), std::string(loadError) + "Generating mivom.cfg with default config\n" +
                                "Unable to write mivom.cfg: running on the default config\n");
    // What the managers hold is written and read back in memory, as the written file would be.
    EXPECT_EQ(settings(), "800x600x32 style 7 gl 24/8/0 2.0 sound 1 music 1 definition 0 language ''");
}

// Leading blanks are skipped and reading stops at the first character that does not fit: "16 bits"
// gives 16 and "1e3" gives 1. A minus sign must be refused explicitly, since a stream would wrap
// -1 round to a huge unsigned number.
TEST(ParseUnsignedTest, ReadsANumberAtTheStartOfTheText)
{
    struct Case
    {
        const char* text;
        // Has the type of the standard stream manipulators. std::hex makes "ff" read as 255;
        // std::fixed concerns floating-point output only, so those cases read as decimal.
        std::ios_base& (*manipulator)(std::ios_base&);
        bool read;
        unsigned value;
    };
    const Case cases[] = {
        {"24", std::fixed, true, 24}, {"  7", std::fixed, true, 7},  {"16 bits", std::fixed, true, 16},
        {"1e3", std::fixed, true, 1}, {"ff", std::hex, true, 255},   {"abc", std::fixed, false, 99},
        {"", std::fixed, false, 99},  {"-1", std::fixed, false, 99}, {" -3", std::fixed, false, 99},
    };
    for (const Case& c : cases)
    {
        // A failed read must leave the variable alone, so the failing cases expect 99 again. A
        // plain stream extraction would store 0.
        unsigned value = 99;
        EXPECT_EQ(mivom::parseUnsigned(value, c.text, c.manipulator), c.read) << "'" << c.text << "'";
        EXPECT_EQ(value, c.value) << "'" << c.text << "'";
    }
}
