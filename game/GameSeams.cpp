/*
 * Makes a run repeatable: scripted input and a fixed clock go in, one trace line per frame comes
 * out. gameSeamsStart fills the single state record from the environment, and the hooks for
 * set-up, frames and shutdown do nothing while that record is inactive. In each frame
 * gameSeamsFrameStart counts the frame, queues the script actions that are due and has the engine
 * dispatch them. The autopilot, if one is set, then overrides player 1's controls, and
 * gameSeamsFrameEnd writes the trace and decides whether the run goes on. gameSeamsStart must come
 * first, and gameSeamsStop closes the trace and hands focus and pads back.
 */
#include "game/GameSeams.h"

#ifdef MIVO_TEST_SEAMS

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <SFML/Window/Event.hpp>

#include "Core/EventManager.h"
#include "Core/Game.h"
#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/GameInputScript.h"
#include "game/GameMenu.h"
#include "game/GameShared.h"
#include "game/GameTrace.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelA.h"
#include "game/levelB/LevelBSeams.h"
#include "game/levelC/LevelC.h"
#include "utils/Logger.h"
#include "utils/Random.h"

namespace
{
    // In seconds. Both the game's time source and the engine's frame time use this value, so the
    // two clocks stay in step: 50 frames make one second.
    const float fixedFrameTime = 0.02f;
    const unsigned defaultSeed = 1;
    const unsigned defaultPadButtons = 32;

    /// A pad that exists only in the script.
    struct ScriptedPad
    {
        // The default counts only for a pad that a PadAxis action creates; PadConnect puts its own
        // count here.
        unsigned buttons = defaultPadButtons;
        float axes[mivom::Joystick::AxisCount] = {};
    };

    // Everything a seam run remembers between frames, kept together so that one assignment resets
    // it.
    struct SeamState
    {
        bool active = false;
        GameInputScript script;
        // Index of the first action not yet injected. It only moves forward, so each action runs
        // once.
        std::size_t nextAction = 0;
        // Null when no trace was asked for. Opened by gameSeamsStart, closed by gameSeamsStop.
        std::FILE* trace = nullptr;
        // Raised before it is used, so the first frame is 1.
        long frame = 0;
        // 0 means no limit.
        long frameLimit = 0;
        // Taken before the frame's script actions run, so the trace gets the size the frame began
        // with, even if the script resizes the window in it.
        mivop::Vector2<int> windowAtStart;
        // While this is null, player 1's controls stay as read.
        GameAutopilot autopilot = nullptr;
        // By pad id. An entry appears with the first connect or axis action for that id.
        std::map<unsigned, ScriptedPad> pads;
    };

    // The pad driver's functions capture nothing and read this record directly, so it has to
    // outlive them.
    SeamState seams;

    /// Player 1 does nothing: no movement, every control up.
    void idleAutopilot(GameControls* player)
    {
        player->moveX = 0.f;
        player->moveY = 0.f;
        // Sets the top two bits, which mark a control as up, and leaves the lower 14 as they were:
        // 0x0041 becomes 0xC041.
        for (std::uint16_t& code : player->codes)
            code = static_cast<std::uint16_t>(code | 0xC000);
    }

    /// The autopilot of each level, chosen by the level that runs; between the levels (menu,
    /// loading, videos) the controls stay as read.
    void steerRunningLevel(GameControls* player, GameAutopilot levelA, GameAutopilot levelB, GameAutopilot levelC)
    {
        // Asked anew on each call, so the steering changes hands in the same run when one level
        // follows another.
        switch (gameGetState())
        {
        case GameStateLevelA:
            levelA(player);
            break;
        case GameStateLevelB:
            levelB(player);
            break;
        case GameStateLevelC:
            levelC(player);
            break;
        default:
            break;
        }
    }

    /// The whole story in one run: level A's invulnerable autopilot (its fair one loses every
    /// life to level A's boss, and the lives carry over), then the fair ones of levels B and C.
    void wholeGameInvulnerableLevelAAutopilot(GameControls* player)
    {
        steerRunningLevel(player, levelAAutopilotInvulnerable, levelBAutopilot, levelCAutopilot);
    }

    // A script's name for a controller; the match is exact, including upper and lower case.
    struct NamedAutopilot
    {
        const char* name;
        GameAutopilot autopilot;
    };

    // The controllers a script may name; each level adds its own.
    const NamedAutopilot autopilots[] = {
        {"idle", idleAutopilot},
        {"levelA", levelAAutopilot},
        {"levelA-invulnerable", levelAAutopilotInvulnerable},
        {"levelA-ram", levelAAutopilotRam},
        {"levelB", levelBAutopilot},
        {"levelC", levelCAutopilot},
        {"levelCInvulnerable", levelCInvulnerableAutopilot},
        {"levelCRam", levelCRammingAutopilot},
        {"wholeGameInvulnerableLevelA", wholeGameInvulnerableLevelAAutopilot},
    };

    // Null for an unknown name, which in inject means no autopilot. The parser is handed the names
    // from this same table, so a new entry above is enough to make a controller known to both.
    GameAutopilot findAutopilot(const std::string& name)
    {
        for (const NamedAutopilot& entry : autopilots)
        {
            if (name == entry.name)
                return entry.autopilot;
        }
        return nullptr;
    }

    // An empty variable counts as not set, so MIVO_SEAM_TRACE= alone does not start a seam run.
    const char* variable(const char* name)
    {
        const char* value = std::getenv(name);
        return value && *value ? value : nullptr;
    }

    // The whole text must be a decimal number of at least low; otherwise value keeps what it had.
    // "12x" fails because reading stops at the x. An empty text would pass as 0, but variable()
    // has already turned those into null.
    bool readWhole(const char* text, long low, long& value)
    {
        char* end = nullptr;
        // strtol sets errno when the number is out of range but never clears it, so an old error
        // would be taken for a new one.
        errno = 0;
        const long read = std::strtol(text, &end, 10);
        if (errno != 0 || *end != '\0' || read < low)
            return false;
        value = read;
        return true;
    }

    // Reads the file in one go, in binary so that its line ends reach the parser unchanged. The
    // actions go straight into seams.script, and on failure one line names the file and the
    // reason.
    bool readScript(const char* path)
    {
        std::ifstream file(path, std::ios::binary);
        if (!file)
        {
            tools::Logger::report(stdout, "Unable to read the input script %s\n", path);
            return false;
        }
        std::ostringstream text;
        text << file.rdbuf();
        std::string error;
        if (!gameParseInputScript(text.str(), gameSeamsAutopilotNames(), seams.script, error))
        {
            tools::Logger::report(stdout, "Input script %s, %s\n", path, error.c_str());
            return false;
        }
        return true;
    }

    // Looks up without creating: indexing the map would bring a pad into being just because the
    // engine asked about it.
    ScriptedPad* findPad(unsigned id)
    {
        auto found = seams.pads.find(id);
        return found == seams.pads.end() ? nullptr : &found->second;
    }

    // Answers the engine's questions about pads from the script's records. Each call looks at the
    // current record, so an axis moved by the script is seen at the next question.
    mivom::Joystick::PadDriver scriptedPadDriver()
    {
        mivom::Joystick::PadDriver driver;
        driver.buttonCount = [](unsigned id) {
            const ScriptedPad* pad = findPad(id);
            // An id the script never used has no buttons and no axes.
            return pad ? pad->buttons : 0u;
        };
        driver.hasAxis = [](unsigned id, int) { return findPad(id) != nullptr; };
        driver.axisPosition = [](unsigned id, int axis) {
            const ScriptedPad* pad = findPad(id);
            // The engine chooses the axis number, so it is checked before it indexes the array;
            // outside the range the axis rests at 0.
            return pad && axis >= 0 && axis < mivom::Joystick::AxisCount ? pad->axes[axis] : 0.f;
        };
        return driver;
    }

    // Only queues the event; handlers run when gameSeamsFrameStart has the events polled.
    void post(const sf::Event& event)
    {
        mivom::EventManager::getInstance()->addEvent(event);
    }

    // The modifiers come from the action itself, not from keys held by earlier actions: a shifted
    // key needs the shift flag even after a KeyDown of Shift.
    void postKey(sf::Event::EventType type, const GameScriptAction& action)
    {
        sf::Event event;
        event.type = type;
        event.key.code = static_cast<sf::Keyboard::Key>(action.first);
        event.key.alt = action.alt;
        event.key.control = action.control;
        event.key.shift = action.shift;
        event.key.system = false;
        post(event);
    }

    void postMouseButton(sf::Event::EventType type, int button)
    {
        const mivom::Mouse* mouse = mivom::InputManager::getInstance()->getMouse(0);
        // Button actions carry no position, so the click happens where the engine's mouse is; the
        // fraction is cut off below, 99.8 giving 99.
        const mivop::Vector2<float> pointer = mouse ? mouse->getPosition() : mivop::Vector2<float>();
        sf::Event event;
        event.type = type;
        event.mouseButton.button = static_cast<sf::Mouse::Button>(button);
        event.mouseButton.x = static_cast<int>(pointer.getX());
        event.mouseButton.y = static_cast<int>(pointer.getY());
        post(event);
    }

    // For pad buttons, first is the pad's id and second the button's number; PadAxis uses the pair
    // in the same way for its axis.
    void postPadButton(sf::Event::EventType type, const GameScriptAction& action)
    {
        sf::Event event;
        event.type = type;
        event.joystickButton.joystickId = static_cast<unsigned>(action.first);
        event.joystickButton.button = static_cast<unsigned>(action.second);
        post(event);
    }

    void postPadConnection(sf::Event::EventType type, unsigned pad)
    {
        sf::Event event;
        event.type = type;
        event.joystickConnect.joystickId = pad;
        post(event);
    }

    void injectPad(const GameScriptAction& action)
    {
        const unsigned id = static_cast<unsigned>(action.first);
        switch (action.kind)
        {
        case GameScriptAction::PadConnect:
            // Recorded before the event goes out, so that whoever handles the connection already
            // finds the button count.
            seams.pads[id].buttons = static_cast<unsigned>(action.value);
            postPadConnection(sf::Event::JoystickConnected, id);
            break;
        case GameScriptAction::PadDisconnect:
            postPadConnection(sf::Event::JoystickDisconnected, id);
            break;
        case GameScriptAction::PadButtonDown:
            postPadButton(sf::Event::JoystickButtonPressed, action);
            break;
        case GameScriptAction::PadButtonUp:
            postPadButton(sf::Event::JoystickButtonReleased, action);
            break;
        case GameScriptAction::PadButtonTap:
            // Both events go out in the same frame, in this order, so the press is seen before its
            // release.
            postPadButton(sf::Event::JoystickButtonPressed, action);
            postPadButton(sf::Event::JoystickButtonReleased, action);
            break;
        case GameScriptAction::PadAxis:
        {
            // The value goes to the record as well as into the event: code that polls the axis and
            // code that listens for moves must get the same position.
            seams.pads[id].axes[action.second] = action.value;
            sf::Event event;
            event.type = sf::Event::JoystickMoved;
            event.joystickMove.joystickId = id;
            event.joystickMove.axis = static_cast<sf::Joystick::Axis>(action.second);
            event.joystickMove.position = action.value;
            post(event);
            break;
        }
        default:
            break;
        }
    }

    /// The running level ends as when its players have lost, with these scores.
    void endGame(int score1, int score2)
    {
        // Works only while a level runs, and relies on the three level states lying next to each
        // other in the enumeration, A first and C last.
        if (gameGetState() < GameStateLevelA || gameGetState() > GameStateLevelC)
            return;
        // The scores are set before the hi-score page is called up, replacing whatever the players
        // had earned.
        gameGetPlayerStats(1)->score = score1;
        gameGetPlayerStats(2)->score = score2;
        gameShowHiScoresAfterGame();
    }

    /// Hands one scripted input to the engine's event list (or to the seams).
    void inject(const GameScriptAction& action)
    {
        sf::Event event;
        switch (action.kind)
        {
        case GameScriptAction::KeyDown:
            postKey(sf::Event::KeyPressed, action);
            break;
        case GameScriptAction::KeyUp:
            postKey(sf::Event::KeyReleased, action);
            break;
        case GameScriptAction::KeyTap:
            postKey(sf::Event::KeyPressed, action);
            postKey(sf::Event::KeyReleased, action);
            break;
        case GameScriptAction::TypeCharacter:
            event.type = sf::Event::TextEntered;
            // The character is a Unicode code point, not a key code.
            event.text.unicode = static_cast<sf::Uint32>(action.first);
            post(event);
            break;
        case GameScriptAction::ButtonDown:
            postMouseButton(sf::Event::MouseButtonPressed, action.first);
            break;
        case GameScriptAction::ButtonUp:
            postMouseButton(sf::Event::MouseButtonReleased, action.first);
            break;
        case GameScriptAction::ButtonTap:
            postMouseButton(sf::Event::MouseButtonPressed, action.first);
            postMouseButton(sf::Event::MouseButtonReleased, action.first);
            break;
        case GameScriptAction::Pointer:
            event.type = sf::Event::MouseMoved;
            event.mouseMove.x = action.first;
            event.mouseMove.y = action.second;
            post(event);
            break;
        case GameScriptAction::Wheel:
            event.type = sf::Event::MouseWheelMoved;
            // The wheel event holds whole steps, so a fraction is dropped: 1.9 turns into 1.
            event.mouseWheel.delta = static_cast<int>(action.value);
            event.mouseWheel.x = 0;
            event.mouseWheel.y = 0;
            post(event);
            break;
        case GameScriptAction::Resize:
            event.type = sf::Event::Resized;
            event.size.width = static_cast<unsigned>(action.first);
            event.size.height = static_cast<unsigned>(action.second);
            post(event);
            break;
        case GameScriptAction::Close:
            event.type = sf::Event::Closed;
            post(event);
            break;
        case GameScriptAction::RequestState:
            // This kind, EndGame and Autopilot act at once instead of being queued, so they take
            // effect before input events of the same frame, even those listed ahead of them.
            gameRequestState(action.first);
            break;
        case GameScriptAction::EndGame:
            endGame(action.first, action.second);
            break;
        case GameScriptAction::Autopilot:
            seams.autopilot = findAutopilot(action.name);
            break;
        default:
            // Every kind not handled above is left to injectPad, which ignores what it does not
            // know either.
            injectPad(action);
            break;
        }
    }

    void writeTraceLine()
    {
        if (!seams.trace)
            return;
        // Frame number and window size are handed over because only the seams know them.
        const std::string line = gameComposeTraceLine(seams.frame, seams.windowAtStart.getX(), seams.windowAtStart.getY());
        std::fputs(line.c_str(), seams.trace);
        std::fputc('\n', seams.trace);
        // A run that crashes keeps every frame it finished.
        std::fflush(seams.trace);
    }
}

bool gameSeamsStart()
{
    const char* script = variable("MIVO_SEAM_SCRIPT");
    const char* trace = variable("MIVO_SEAM_TRACE");
    const char* frames = variable("MIVO_SEAM_FRAMES");
    const char* seed = variable("MIVO_SEAM_SEED");
    // Drops all that an earlier run left, including its trace pointer, so gameSeamsStop must have
    // closed that file before a new start.
    seams = SeamState();
    seams.active = script || trace || frames || seed;
    if (!seams.active)
        return true;

    long seedValue = defaultSeed;
    if (seed && !readWhole(seed, 0, seedValue))
    {
        tools::Logger::report(stdout, "MIVO_SEAM_SEED is not a seed: %s\n", seed);
        return false;
    }
    // 0 is accepted and means the same as no limit at all.
    if (frames && !readWhole(frames, 0, seams.frameLimit))
    {
        tools::Logger::report(stdout, "MIVO_SEAM_FRAMES is not a frame count: %s\n", frames);
        return false;
    }
    if (script && !readScript(script))
        return false;
    // Comes after the script was read: opening for writing empties the file, and a bad script thus
    // leaves the last trace in place.
    if (trace && !(seams.trace = std::fopen(trace, "w")))
    {
        tools::Logger::report(stdout, "Unable to write the trace file %s\n", trace);
        return false;
    }
    tools::seedRandom(static_cast<unsigned>(seedValue));
    return true;
}

bool gameSeamsActive()
{
    return seams.active;
}

void gameSeamsPrepareGame(mivom::Game& game)
{
    if (seams.active)
        game.setTimeSource([] { return fixedFrameTime; });
}

void gameSeamsInit()
{
    if (!seams.active)
        return;
    mivom::SFMLManager::getInstance()->setFramerateLimit(0);
    mivom::InputManager* input = mivom::InputManager::getInstance();
    input->setFocusQuery([] { return true; });
    // No pad exists for the engine until a script action adds one.
    input->setPadDriver(scriptedPadDriver());
}

void gameSeamsFrameStart()
{
    if (!seams.active)
        return;
    ++seams.frame;
    mivom::SFMLManager::getInstance()->setFrameTime(fixedFrameTime);
    seams.windowAtStart = gameGetWindowSize();

    bool injected = false;
    // Needs the script in order of frames, as it stops at the first action that lies ahead. With
    // actions at frames 3, 3 and 5, frame 3 runs two and frame 5 the last; an action for frame 0
    // runs in frame 1.
    for (; seams.nextAction < seams.script.size() && seams.script[seams.nextAction].frame <= seams.frame; ++seams.nextAction)
    {
        inject(seams.script[seams.nextAction]);
        injected = true;
    }
    // Dispatched now, so that this frame's requests and controls see them.
    if (injected)
        mivom::EventManager::getInstance()->pollEvents();
}

bool gameSeamsFrameEnd(bool running)
{
    if (!seams.active)
        return running;
    // Written before the limit is checked, so the last frame is traced too: a limit of 100 gives
    // 100 lines.
    writeTraceLine();
    if (seams.frameLimit > 0 && seams.frame >= seams.frameLimit)
        return false;
    return running;
}

void gameSeamsStop()
{
    if (!seams.active)
        return;
    if (seams.trace)
        std::fclose(seams.trace);
    // With no file left, a late trace line is skipped and a second stop does not close it twice.
    seams.trace = nullptr;
    mivom::InputManager* input = mivom::InputManager::getInstance();
    // An empty query and an empty driver take the seams' functions out again.
    input->setFocusQuery(mivom::InputManager::FocusQuery());
    input->setPadDriver(mivom::Joystick::PadDriver());
}

void gameSeamsSteerPlayer(GameControls* controls)
{
    // Does not ask whether the seams are active, so an autopilot set through gameSeamsSetAutopilot
    // steers in an ordinary run as well. The record is compared by address, which leaves player 2
    // alone.
    if (seams.autopilot && controls == gameGetPlayer1Controls())
        seams.autopilot(controls);
}

void gameSeamsSetAutopilot(GameAutopilot autopilot)
{
    seams.autopilot = autopilot;
}

std::vector<std::string> gameSeamsAutopilotNames()
{
    std::vector<std::string> names;
    for (const NamedAutopilot& entry : autopilots)
        names.push_back(entry.name);
    return names;
}

#endif
