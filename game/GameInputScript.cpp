#include "game/GameInputScript.h"

#ifdef MIVO_TEST_SEAMS

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace
{
    // sf::Keyboard's names in the order of its codes.
    const char* const keyNames[] = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
        "W", "X", "Y", "Z", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9", "Escape",
        "LControl", "LShift", "LAlt", "LSystem", "RControl", "RShift", "RAlt", "RSystem", "Menu", "LBracket",
        "RBracket", "Semicolon", "Comma", "Period", "Quote", "Slash", "Backslash", "Tilde", "Equal", "Hyphen",
        "Space", "Enter", "Backspace", "Tab", "PageUp", "PageDown", "End", "Home", "Insert", "Delete", "Add",
        "Subtract", "Multiply", "Divide", "Left", "Right", "Up", "Down", "Numpad0", "Numpad1", "Numpad2", "Numpad3",
        "Numpad4", "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
        "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "Pause",
    };
    const int keyCount = sizeof keyNames / sizeof keyNames[0];

    const char* const axisNames[] = {"X", "Y", "Z", "R", "U", "V", "PovX", "PovY"};
    const int axisCount = 8;
    const int mouseButtonCount = 8;
    const int padCount = 8;
    const int defaultPadButtons = 32;

    /// A whole word as an int within [low, high].
    bool readInt(const std::string& word, int low, int high, int& value)
    {
        if (word.empty())
            return false;
        char* end = nullptr;
        const long read = std::strtol(word.c_str(), &end, 10);
        if (*end != '\0' || read < low || read > high)
            return false;
        value = static_cast<int>(read);
        return true;
    }

    bool readFloat(const std::string& word, float low, float high, float& value)
    {
        if (word.empty())
            return false;
        char* end = nullptr;
        const float read = std::strtof(word.c_str(), &end);
        if (*end != '\0' || !(read >= low && read <= high))
            return false;
        value = read;
        return true;
    }

    /// A name from the table or its index.
    int namedIndex(const std::string& word, const char* const* names, int count)
    {
        for (int k = 0; k < count; ++k)
        {
            if (word == names[k])
                return k;
        }
        int index = -1;
        return readInt(word, 0, count - 1, index) ? index : -1;
    }

    int mouseButton(const std::string& word)
    {
        const char* const names[] = {"left", "right", "middle"};
        for (int k = 0; k < 3; ++k)
        {
            if (word == names[k])
                return k;
        }
        int button = -1;
        return readInt(word, 0, mouseButtonCount - 1, button) ? button : -1;
    }

    /// down, up or tap as the kind of its family (the three kinds follow each other).
    bool readPress(const std::string& word, GameScriptAction::Kind down, GameScriptAction& action)
    {
        const char* const words[] = {"down", "up", "tap"};
        for (int k = 0; k < 3; ++k)
        {
            if (word == words[k])
            {
                action.kind = static_cast<GameScriptAction::Kind>(down + k);
                return true;
            }
        }
        return false;
    }

    /// Reads one command (the words after the frame); an empty result on success, else what
    /// is wrong.
    std::string readCommand(const std::vector<std::string>& w, const std::vector<std::string>& autopilots,
                            GameScriptAction& action)
    {
        const std::string& command = w[0];
        const std::size_t n = w.size();
        if (command == "key")
        {
            if (n < 3 || (action.first = gameScriptKeyCode(w[1])) < 0)
                return "key needs a key name or code 0..100";
            if (!readPress(w[2], GameScriptAction::KeyDown, action))
                return "key needs down, up or tap";
            for (std::size_t k = 3; k < n; ++k)
            {
                if (w[k] == "shift")
                    action.shift = true;
                else if (w[k] == "control")
                    action.control = true;
                else if (w[k] == "alt")
                    action.alt = true;
                else
                    return "unknown key modifier \"" + w[k] + "\"";
            }
            return std::string();
        }
        if (command == "type")
        {
            action.kind = GameScriptAction::TypeCharacter;
            if (n == 2 && w[1] == "space")
                action.first = ' ';
            else if (n == 2 && w[1].size() == 1 && w[1][0] > ' ' && w[1][0] < 127)
                action.first = w[1][0];
            else
                return "type needs one printable character or \"space\"";
            return std::string();
        }
        if (command == "button")
        {
            if (n != 3 || (action.first = mouseButton(w[1])) < 0 || !readPress(w[2], GameScriptAction::ButtonDown, action))
                return "button needs a mouse button 0..7 and down, up or tap";
            return std::string();
        }
        if (command == "pointer")
        {
            action.kind = GameScriptAction::Pointer;
            if (n != 3 || !readInt(w[1], -100000, 100000, action.first) || !readInt(w[2], -100000, 100000, action.second))
                return "pointer needs x and y in window pixels";
            return std::string();
        }
        if (command == "wheel")
        {
            action.kind = GameScriptAction::Wheel;
            int ticks = 0;
            if (n != 2 || !readInt(w[1], -1000, 1000, ticks) || ticks == 0)
                return "wheel needs a number of ticks other than 0";
            action.value = static_cast<float>(ticks);
            return std::string();
        }
        if (command == "pad")
        {
            if (n < 3 || !readInt(w[1], 0, padCount - 1, action.first))
                return "pad needs a pad number 0..7";
            if (w[2] == "connect")
            {
                action.kind = GameScriptAction::PadConnect;
                int buttons = defaultPadButtons;
                if (n > 4 || (n == 4 && !readInt(w[3], 0, 32, buttons)))
                    return "pad connect takes a button count 0..32";
                action.value = static_cast<float>(buttons);
                return std::string();
            }
            if (w[2] == "disconnect" && n == 3)
            {
                action.kind = GameScriptAction::PadDisconnect;
                return std::string();
            }
            if (w[2] == "button")
            {
                if (n != 5 || !readInt(w[3], 0, 31, action.second) || !readPress(w[4], GameScriptAction::PadButtonDown, action))
                    return "pad button needs a button 0..31 and down, up or tap";
                return std::string();
            }
            if (w[2] == "axis")
            {
                action.kind = GameScriptAction::PadAxis;
                if (n != 5 || (action.second = namedIndex(w[3], axisNames, axisCount)) < 0 ||
                    !readFloat(w[4], -100.f, 100.f, action.value))
                    return "pad axis needs an axis 0..7 and a position -100..100";
                return std::string();
            }
            return "pad needs connect, disconnect, button or axis";
        }
        if (command == "resize")
        {
            action.kind = GameScriptAction::Resize;
            if (n != 3 || !readInt(w[1], 1, 100000, action.first) || !readInt(w[2], 1, 100000, action.second))
                return "resize needs a width and a height";
            return std::string();
        }
        if (command == "close" && n == 1)
        {
            action.kind = GameScriptAction::Close;
            return std::string();
        }
        if (command == "state")
        {
            action.kind = GameScriptAction::RequestState;
            if (n != 2 || !readInt(w[1], 1, 8, action.first))
                return "state needs a game state 1..8";
            return std::string();
        }
        if (command == "gameover")
        {
            action.kind = GameScriptAction::EndGame;
            if (n < 2 || n > 3 || !readInt(w[1], 0, 999999999, action.first) ||
                (n == 3 && !readInt(w[2], 0, 999999999, action.second)))
                return "gameover needs player 1's score and may give player 2's, 0..999999999";
            return std::string();
        }
        if (command == "autopilot" && n == 2)
        {
            action.kind = GameScriptAction::Autopilot;
            if (w[1] == "off")
                return std::string();
            if (std::find(autopilots.begin(), autopilots.end(), w[1]) == autopilots.end())
                return "no autopilot is called \"" + w[1] + "\"";
            action.name = w[1];
            return std::string();
        }
        return "unknown command \"" + command + "\"";
    }
}

int gameScriptKeyCode(const std::string& name)
{
    if (name == "Return")
        return namedIndex("Enter", keyNames, keyCount);
    return namedIndex(name, keyNames, keyCount);
}

bool gameParseInputScript(const std::string& text, const std::vector<std::string>& knownAutopilots,
                          GameInputScript& script, std::string& error)
{
    GameInputScript read;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;

        GameScriptAction action;
        std::string problem;
        if (!readInt(w[0], 1, 100000000, action.frame))
            problem = "a line starts with its frame number, 1 or more";
        else if (w.size() < 2)
            problem = "a command follows the frame number";
        else
            problem = readCommand(std::vector<std::string>(w.begin() + 1, w.end()), knownAutopilots, action);
        if (!problem.empty())
        {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        read.push_back(action);
    }
    std::stable_sort(read.begin(), read.end(),
                     [](const GameScriptAction& a, const GameScriptAction& b) { return a.frame < b.frame; });
    script.swap(read);
    return true;
}

#endif
