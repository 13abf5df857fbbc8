/*
 * Composes one line of text that describes the frame just run. gameComposeTraceLine stores the
 * frame's facts, then hands a single GameTraceLine to each function of the sections table in turn;
 * these read the game's state through its getters and append their keys. A section with nothing to
 * report returns without adding any. The add overloads turn numbers into text and end in the
 * string overload, which places the separators.
 */
#include "game/GameTrace.h"

#ifdef MIVO_TEST_SEAMS

#include <cstdio>

#include <SFML/Window/Joystick.hpp>

#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "game/GameControls.h"
#include "game/GameFlow.h"
#include "game/GameHiScores.h"
#include "game/GameMenu.h"
#include "game/GameOptions.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelA.h"
#include "game/levelB/LevelBSeams.h"
#include "game/levelC/LevelC.h"

namespace
{
    /// The frame and the window's size at its start, for the flow's section.
    struct FrameFacts
    {
        long frame = 0;
        int windowWidth = 0;
        int windowHeight = 0;
    };

    // Filled before the sections run, since a section is passed nothing but the line.
    FrameFacts facts;

    std::string size(int width, int height)
    {
        return std::to_string(width) + "x" + std::to_string(height);
    }

    /// code:state for every tracked code not up; "-" when there is none.
    std::string states(const std::map<int, int>& tracked)
    {
        // The map is walked in ascending order of code, so the text does not depend on the order
        // in which keys went down: codes 71 and 57 in states 1 and 2 read "57:2,71:1".
        std::string list;
        for (const auto& entry : tracked)
        {
            if (entry.second == mivom::KeyUp)
                continue;
            if (!list.empty())
                list += ',';
            list += std::to_string(entry.first) + ':' + std::to_string(entry.second);
        }
        return list.empty() ? "-" : list;
    }

    std::string number(double value)
    {
        char text[64];
        // -0 reads as 0.
        std::snprintf(text, sizeof text, "%.3f", value == 0.0 ? 0.0 : value);
        return text;
    }

    void traceFlow(GameTraceLine& line)
    {
        line.add("frame", facts.frame);
        line.add("state", gameGetState());
        line.add("pending", gameGetPendingState());
        line.add("level", static_cast<int>(gameLevelNumber));
        line.add("dt", static_cast<double>(gameGetFrameTime()));
        const mivop::Vector2<int> now = gameGetWindowSize();
        // The first size was passed in and the second is read now, so a resize made during the
        // frame shows as two different sizes.
        line.add("window", size(facts.windowWidth, facts.windowHeight) + "," + size(now.getX(), now.getY()));
    }

    void traceInput(GameTraceLine& line)
    {
        const mivom::InputManager* input = mivom::InputManager::getInstance();
        if (const mivom::Keyboard* keyboard = input->getKeyboard(0))
            line.add("keys", states(keyboard->getStates()));
        if (const mivom::Mouse* mouse = input->getMouse(0))
        {
            const mivop::Vector2<float> pointer = mouse->getPosition();
            // The casts cut the fraction toward zero: 12.9 is written as 12.
            line.add("pointer", std::to_string(static_cast<int>(pointer.getX())) + "," +
                                    std::to_string(static_cast<int>(pointer.getY())));
            line.add("buttons", states(mouse->getStates()));
        }
        for (int id = 0; id < static_cast<int>(sf::Joystick::Count); ++id)
        {
            // A null pad adds neither of its two keys, and the ids after it are still visited.
            const mivom::Joystick* pad = input->getJoystick(id);
            if (!pad)
                continue;
            const std::string suffix = std::to_string(id);
            line.add(("pad" + suffix).c_str(), states(pad->getStates()));
            std::string axes;
            for (int axis = 0; axis < mivom::Joystick::AxisCount; ++axis)
                axes += (axis ? "," : "") + number(pad->getAxisPosition(axis));
            line.add(("axes" + suffix).c_str(), axes);
        }
    }

    std::string controls(const GameControls& record)
    {
        std::string text = number(record.moveX) + "," + number(record.moveY) + ",";
        // A control's state sits in bits 14 and 15 of its code; shift and mask leave 0 to 3, which
        // makes exactly one digit. A code of 0x8000 gives 2, and 0xC000 gives 3. The lower 14 bits
        // do not reach the trace.
        for (int control = 0; control < GameControlCount; ++control)
            text += static_cast<char>('0' + ((record.codes[control] >> 14) & 3));
        return text;
    }

    void traceControls(GameTraceLine& line)
    {
        line.add("p1", controls(*gameGetPlayer1Controls()));
        line.add("p2", controls(*gameGetPlayer2Controls()));
    }

    /// The players' counters while a level runs, and the bomb while it runs.
    void tracePlayers(GameTraceLine& line)
    {
        // Compares by order, so it lets through whatever state is valued from GameStateLevelA to
        // GameStateLevelC.
        if (gameGetState() < GameStateLevelA || gameGetState() > GameStateLevelC)
            return;
        // The player count is not consulted: player 2's counters are written in a one-player game
        // too, which keeps the keys the same in both.
        for (int player = 1; player <= 2; ++player)
        {
            const GamePlayerStats* stats = gameGetPlayerStats(player);
            const std::string n = std::to_string(player);
            line.add(("score" + n).c_str(), stats->score);
            line.add(("combo" + n).c_str(), static_cast<double>(stats->combo));
            line.add(("lives" + n).c_str(), stats->lives);
            line.add(("bombs" + n).c_str(), stats->bombs);
        }
        if (gameGetBombTimeLeft() > 0.f)
            line.add("bomb", static_cast<double>(gameGetBombTimeLeft()));
    }

    /// The menu's page, while it shows, with its input delay, a capture and the name entries
    /// while they run.
    void traceMenu(GameTraceLine& line)
    {
        if (gameGetState() != GameStateMenu)
            return;
        line.add("page", gameGetMenuPage());
        if (gameGetMenuInputDelay() > 0.f)
            line.add("delay", static_cast<double>(gameGetMenuInputDelay()));
        // The getter returns 0 for no capture and otherwise the control's number plus one, so
        // control 0 can be told from none: a returned 3 is written as capture=2.
        if (gameGetCapturingControl() != 0)
            line.add("capture", gameGetCapturingControl() - 1);
        // The two states stand side by side with no separator: 1 and 2 read "12".
        if (gameIsNameEntryActive())
            line.add("entry", std::to_string(gameGetNameEntryState(0)) + std::to_string(gameGetNameEntryState(1)));
    }

    // The sections in the order they are written; each topic of the game adds its own here.
    const GameTraceSection sections[] = {
        traceFlow,
        traceInput,
        traceControls,
        tracePlayers,
        traceMenu,
        levelATraceSection,
        levelBTraceSection,
        levelCTrace,
    };
}

void GameTraceLine::add(const char* key, long value)
{
    add(key, std::to_string(value));
}

void GameTraceLine::add(const char* key, double value)
{
    add(key, number(value));
}

// The other overloads and addPoint all end here. Neither blanks in the value nor a repeated key
// are checked, so callers have to keep to the line's format themselves.
void GameTraceLine::add(const char* key, const std::string& value)
{
    // The blank goes before each word but the first, so the line has none at either end.
    if (!text.empty())
        text += ' ';
    text += key;
    text += '=';
    text += value;
}

void GameTraceLine::addPoint(const char* key, float x, float y)
{
    // Large enough for any two finite floats: each takes at most 43 characters (sign, 39 digits,
    // point, two decimals), which with the comma and the terminator makes 88.
    char point[96];
    std::snprintf(point, sizeof point, "%.2f,%.2f", static_cast<double>(x), static_cast<double>(y));
    add(key, std::string(point));
}

std::string gameComposeTraceLine(long frame, int windowWidth, int windowHeight)
{
    // These must be set before the loop, as traceFlow reads them from there.
    facts.frame = frame;
    facts.windowWidth = windowWidth;
    facts.windowHeight = windowHeight;
    GameTraceLine line;
    for (GameTraceSection section : sections)
        section(line);
    return line.getText();
}

#endif
