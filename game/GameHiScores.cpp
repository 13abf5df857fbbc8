#include "game/GameHiScores.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <SFML/Window/Keyboard.hpp>

#include "Core/InputManager.h"
#include "Core/Keyboard.h"
#include "game/GameControls.h"
#include "game/GameMenuScreen.h"
#include "game/GameProgress.h"
#include "game/GameShared.h"
#include "game/GameText.h"

namespace
{
    /// One player's name entry.
    struct NameEntry
    {
        char name[GameNameLength + 1] = {};
        unsigned short cursor = 0;
        float repeatTimer = 0.f;
        unsigned char arrows = 0;
    };

    const int playerCount = 2;

    /// The entries' states, two bits a player (bits 2i and 2i + 1).
    unsigned char entryStates = 0;
    NameEntry entries[playerCount];

    /// Seconds between two letter changes: 1.2 minus the stick's deflection (0.2 s at full).
    const float repeatBase = 1.2f;

    /// The rectangle of player i's device icon, which switches the entry: y + 300 i.
    const GameRect toggleArea = {350.f, 310.f, 100.f, 40.f};
    const float playerDrop = 300.f;

    /// Pad-entry letters are this far apart.
    const float letterStep = 37.5f;

    const char* const tableTitles[GameHiScoreTableCount] = {"Histoire", "Niveau 1", "Niveau 2", "Niveau 3 "};

    int stateOf(int player)
    {
        return (entryStates >> (2 * player)) & 3;
    }

    void setState(int player, int state)
    {
        entryStates = static_cast<unsigned char>((entryStates & ~(3 << (2 * player))) | ((state & 3) << (2 * player)));
    }

    int nameLength(const NameEntry& entry)
    {
        return static_cast<int>(std::strlen(entry.name));
    }

    bool isPressed(GameControls* controls, int control)
    {
        return gameGetControlCodeState(controls, control) == GameInputPressed;
    }

    GameRect toggleRect(int player)
    {
        GameRect rect = toggleArea;
        rect.y += playerDrop * static_cast<float>(player);
        return rect;
    }

    void validate(int player)
    {
        NameEntry& entry = entries[player];
        if (entry.name[0] == '\0')
            return;
        setState(player, GameNameEntryNone);
        gameInsertHiScore(player, entry.name);
        gameClearPendingHiScore(player);
    }

    /// A click on the player's icon switches between pad and keyboard entry. A player who
    /// types answers the mouse alone: his fire key is a character he may type.
    void toggleDevice(int player, int state)
    {
        const GameRect rect = toggleRect(player);
        const int click = state == GameNameEntryKeyboard ? gameGetMouseLeftState() : gameGetCursorClickState();
        if (click != GameInputPressed || !gameRectContains(&rect, gameGetCursorX(), gameGetCursorY()))
            return;
        NameEntry& entry = entries[player];
        if (state != GameNameEntryKeyboard)
        {
            for (int other = 0; other < playerCount; ++other)
                if (other != player && stateOf(other) == GameNameEntryKeyboard)
                    setState(other, GameNameEntryPad);
            setState(player, GameNameEntryKeyboard);
            entry.cursor = static_cast<unsigned short>(nameLength(entry));
            return;
        }
        setState(player, GameNameEntryPad);
        if (entry.name[0] == '\0')
            entry.name[0] = 'a';
        entry.cursor = static_cast<unsigned short>(nameLength(entry) - 1);
    }

    void keyboardEntry(int player)
    {
        NameEntry& entry = entries[player];
        const mivom::Keyboard* keyboard = mivom::InputManager::getInstance()->getKeyboard(0);
        if (gameGetKeyState(sf::Keyboard::BackSpace) == mivom::KeyPressed)
        {
            if (entry.cursor > 0)
                entry.name[--entry.cursor] = '\0';
            return;
        }
        if (gameGetKeyState(sf::Keyboard::Return) == mivom::KeyPressed)
        {
            validate(player);
            return;
        }
        // Only a character typed in this frame, and only a printable one.
        const char typed = keyboard ? keyboard->getTypedCharacter() : 0;
        if (typed >= 32 && typed <= 126 && entry.cursor < GameNameLength)
            entry.name[entry.cursor++] = typed;
    }

    /// One step of the letter under the cursor, wrapping within a to z.
    void stepLetter(NameEntry& entry, int step)
    {
        int letter = static_cast<unsigned char>(entry.name[entry.cursor]) + step;
        if (letter > 'z')
            letter = 'a';
        if (letter < 'a')
            letter = 'z';
        entry.name[entry.cursor] = static_cast<char>(letter);
    }

    /// While the player's repeat timer runs, he waits out the frame (the other player does not).
    void padEntry(int player)
    {
        NameEntry& entry = entries[player];
        if (entry.repeatTimer > 0.f)
        {
            entry.repeatTimer -= gameGetFrameTime();
            entry.arrows = 0;
            return;
        }
        GameControls* controls = gameGetPlayerControls(player);
        if (controls->moveY != 0.f)
        {
            entry.repeatTimer = repeatBase - std::fabs(controls->moveY);
            stepLetter(entry, controls->moveY > 0.f ? +1 : -1);
            entry.arrows = controls->moveY > 0.f ? 1 : 2;
        }
        // Right moves on from a letter, never past the last place, so a name has no hole.
        if (isPressed(controls, GameControlRight) && entry.cursor < GameNameLength - 1 &&
            entry.name[entry.cursor] != '\0')
        {
            ++entry.cursor;
            if (entry.name[entry.cursor] == '\0')
                entry.name[entry.cursor] = 'a';
        }
        if (isPressed(controls, GameControlLeft) && entry.cursor > 0)
            --entry.cursor;
        if (isPressed(controls, GameControlBomb))
        {
            const int last = nameLength(entry) - 1;
            if (last >= 0)
            {
                entry.name[last] = '\0';
                if (entry.cursor == last && entry.cursor > 0)
                    --entry.cursor;
            }
        }
        if (isPressed(controls, GameControlFire))
            validate(player);
    }

    void hiScoreUpdate(GameMenuScreen*)
    {
        const int joined = gameGetPlayerCount();
        if (!gameIsNameEntryActive())
        {
            for (int player = 0; player < joined && player < playerCount; ++player)
                if (gameHasPendingHiScore(player))
                    setState(player, GameNameEntryStarting);
            return;
        }
        for (int player = 0; player < joined && player < playerCount; ++player)
        {
            const int state = stateOf(player);
            if (state == GameNameEntryNone)
                continue;
            toggleDevice(player, state);
            NameEntry& entry = entries[player];
            switch (state)
            {
            case GameNameEntryKeyboard:
                keyboardEntry(player);
                break;
            case GameNameEntryPad:
                padEntry(player);
                break;
            case GameNameEntryStarting:
                setState(player, GameNameEntryPad);
                std::memset(entry.name, 0, sizeof entry.name);
                entry.name[0] = 'A';
                entry.cursor = 0;
                break;
            default:
                break;
            }
        }
    }

    void drawTables()
    {
        for (int table = 0; table < GameHiScoreTableCount; ++table)
        {
            const float x = 360.f + 280.f * static_cast<float>(table);
            gameDrawText(tableTitles[table], x, 150.f, 65, "c");
            const GameHiScoreEntry* entries = gameGetHiScoreTable(table);
            for (int e = 0; entries && e < GameHiScoreEntryCount && entries[e].name[0] != '\0'; ++e)
            {
                char score[16];
                std::snprintf(score, sizeof score, "%d", static_cast<int>(entries[e].score));
                gameDrawText(entries[e].name, x, 220.f + 120.f * static_cast<float>(e), 65 - 2 * e, "c");
                gameDrawText(score, x, 270.f + 120.f * static_cast<float>(e), 50 - 2 * e, "c");
            }
        }
    }

    void drawImage(const char* format, int number, float x, float y)
    {
        char name[32];
        std::snprintf(name, sizeof name, format, number);
        gameDrawMenuImage(gameGetImage(name), x, y);
    }

    void drawPadLetters(const NameEntry& entry, float y0)
    {
        const int n = nameLength(entry);
        for (int k = 0; k < n; ++k)
        {
            const char letter[2] = {entry.name[k], '\0'};
            gameDrawText(letter, static_cast<float>(k - n / 2) * letterStep + 800.f, 300.f + y0, 75, "yl");
        }
        const float arrowX = static_cast<float>(entry.cursor - n / 2) * letterStep + 800.f - 11.25f;
        drawImage("M_uarrow%01d", entry.arrows & 1, arrowX, 265.f + y0);
        drawImage("M_darrow%01d", (entry.arrows >> 1) & 1, arrowX, 365.f + y0);
    }

    /// The device icon, centred in the player's switch rectangle.
    void drawDeviceIcon(int state, float y0)
    {
        char name[32];
        std::snprintf(name, sizeof name, "M_ctr_logokg%01d", state == GameNameEntryKeyboard ? 1 : 0);
        const GameImage icon = gameGetImage(name);
        const mivop::Vector2<float> size = gameGetImageSize(icon);
        gameDrawMenuImage(icon, toggleArea.x - (size.getX() - toggleArea.width) / 2.f,
                          toggleArea.y - (size.getY() - toggleArea.height) / 2.f + y0);
    }

    void drawPrompts()
    {
        for (int player = 0; player < gameGetPlayerCount() && player < playerCount; ++player)
        {
            const int state = stateOf(player);
            if (state == GameNameEntryNone)
                continue;
            const NameEntry& entry = entries[player];
            const float y0 = playerDrop * static_cast<float>(player);
            gameDrawText("Veuillez entrer votre Pseudo", 800.f, 150.f + y0, 60, "c");
            if (state == GameNameEntryKeyboard)
            {
                gameDrawText("tapez votre pseudo et appuyez sur 'Entrée' pour valider", 800.f, 200.f + y0, 35, "c");
                gameDrawText(entry.name, 800.f, 300.f + y0, 75, "c");
            }
            else
            {
                gameDrawText("Utilisez vos touches directionnels, bomb pour suppr et tir pour valider", 800.f,
                             200.f + y0, 35, "c");
                drawPadLetters(entry, y0);
            }
            drawDeviceIcon(state, y0);
        }
    }

    void hiScoreDraw(GameMenuScreen* screen)
    {
        if (screen->flags & 1)
            gameDrawMenuImage(screen->background, 0.f, 0.f);
        if (gameIsNameEntryActive())
            drawPrompts();
        else
            drawTables();
    }
}

GameMenuScreen* gameBuildHiScoreScreen()
{
    return gameCreateMenuScreen(gameGetImage("M_HiScr_bck"), hiScoreUpdate, hiScoreDraw);
}

bool gameIsNameEntryActive()
{
    return entryStates != 0;
}

int gameGetNameEntryState(int player)
{
    return player >= 0 && player < playerCount ? stateOf(player) : GameNameEntryNone;
}

const char* gameGetNameEntryName(int player)
{
    return entries[player == 1 ? 1 : 0].name;
}

int gameGetNameEntryCursor(int player)
{
    return entries[player == 1 ? 1 : 0].cursor;
}

int gameGetNameEntryArrows(int player)
{
    return entries[player == 1 ? 1 : 0].arrows;
}

#ifdef MIVO_TEST_SEAMS
void gameSeamsResetNameEntries()
{
    entryStates = 0;
    for (NameEntry& entry : entries)
        entry = NameEntry();
}
#endif
