/*
 * Holds what the levels have in common: the players' records, the settings, the one running bomb
 * with its ripple, and the icons and numbers of the display. Scoring calls first drop a player who
 * does not take part, then choose a record by mode: in story mode both players feed player 1's
 * score and combo, while lives and bombs stay separate and fall back on the partner.
 * gameTriggerBomb starts the bomb's clock, and gameUpdateBomb counts it down, draws the ripple and
 * passes the blast to the level. gameInitShared must run before anything is drawn, and
 * gameDeinitShared makes a new start possible.
 */
#include "game/GameShared.h"

#include <climits>
#include <cstdio>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/Sprite.h"
#include "game/GameAudio.h"
#include "game/GameEffects.h"
#include "game/GameProgress.h"
#include "game/GameRadio.h"
#include "game/GameText.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelA.h"
#include "game/levelB/LevelB.h"
#include "game/levelC/LevelC.h"

namespace
{
    const char* const rippleShaderPath = "../../../Data/Commun/Bombe.frag";
    const char* const bombIconAnimationPath = "../../../Data/Commun/Bombe/infoAnimBombe.anm";
    const char* const lifeIconPath = "../../../Data/Commun/MiniVaisseau.png";
    const char* const fontPath = "../../../Data/Commun/vikingsquad.ttf";

    const int maxBombs = 3;
    // Combos are kept in tenths: 10 multiplies by 1.0, 60 by 6.0, and a step of 2 adds 0.2.
    const float minCombo = 10.f;
    const float maxCombo = 60.f;
    const float comboStep = 2.f;
    const float bombSeconds = 1.f;
    const float iconSpacing = 50.f;
    const int hudTextSize = 45;

    /// The ripple's "resolution": the game's screen.
    const float screenWidth = 1600.f;
    const float screenHeight = 900.f;

    /// The bomb that runs for both players; its time left is below 0 while none runs.
    struct GameBomb
    {
        float timeLeft = -1.f;
        float x = 0.f;
        float y = 0.f;
    };

    /// The ripple: its shader, and the copy of the frame drawn through it.
    struct Ripple
    {
        sf::Shader shader;
        // Stays false when shaders are unavailable or the file does not load; bombs then work
        // without the ripple.
        bool shaderLoaded = false;
        sf::Texture copy;
        sf::Sprite copySprite;
    };

    bool initialised = false;
    GamePlayerStats players[2];
    // A flag, not a count: any value but 0 means two players.
    int twoPlayers = 1;
    int mode = GameModeArcade;
    int difficulty = 1;
    int language = 0;
    GameBomb bomb;
    // Exists only between gameInitShared and gameDeinitShared, which own it.
    Ripple* ripple = nullptr;
    mivom::Sprite* bombIcon = nullptr;
    mivom::Sprite* lifeIcon = nullptr;

#ifdef MIVO_TEST_SEAMS
    // While set, it receives every blast in place of the levels.
    GameBombBlastHook blastHook = nullptr;
#endif

    bool isPlayerOne(int player)
    {
        return player == 1;
    }

    /// Whether a function that takes the player acts for him: player 2 is ignored while
    /// only one player plays.
    bool playerTakesPart(int player)
    {
        return isPlayerOne(player) || twoPlayers;
    }

    // Every number but 1 leads to player 2's record, so no player number can index outside the
    // array.
    GamePlayerStats& ownRecord(int player)
    {
        return players[isPlayerOne(player) ? 0 : 1];
    }

    GamePlayerStats& partnerRecord(int player)
    {
        return players[isPlayerOne(player) ? 1 : 0];
    }

    /// The record that scores and combos go to: player 1's in story mode.
    GamePlayerStats& scoringRecord(int player)
    {
        return mode == GameModeStory ? players[0] : ownRecord(player);
    }

    void levelBlast(int levelKind, float x, float y, bool finished)
    {
#ifdef MIVO_TEST_SEAMS
        if (blastHook)
        {
            blastHook(levelKind, x, y, finished);
            return;
        }
#endif
        // The end is told to level B alone, whatever level runs. gameUpdateBomb repeats it on each
        // call while no bomb runs, so the receiver must bear being told many times.
        if (finished)
            levelBBombBlast(x, y, true);
        else if (levelKind == 1)
            levelABombBlast(x, y);
        else if (levelKind == 2)
            levelBBombBlast(x, y, false);
        else if (levelKind == 3)
            levelCBombBlast();
    }

    /// Draws what the frame holds so far again, through the ripple centred on the bomb. The
    /// frame is copied first: a render texture is never drawn into itself.
    void drawRipple()
    {
        sf::RenderTexture* frame = mivom::SFMLManager::getInstance()->getRenderTexture();
        if (!frame || !ripple || !ripple->shaderLoaded)
            return;
        // The shader's time runs up while the bomb's runs down: with 0.75 s left it gets 0.25.
        ripple->shader.setUniform("iGlobalTime", bombSeconds - bomb.timeLeft);
        ripple->shader.setUniform("iRipple_Position", sf::Glsl::Vec2(bomb.x, bomb.y));
        ripple->shader.setUniform("resolution", sf::Glsl::Vec2(screenWidth, screenHeight));

        // The texture holds all that was drawn only after display().
        frame->display();
        const sf::Texture& scene = frame->getTexture();
        // The copy is made anew only when the frame's size has changed; if that fails, this frame
        // goes without the ripple.
        if (ripple->copy.getSize() != scene.getSize() && !ripple->copy.create(scene.getSize().x, scene.getSize().y))
            return;
        ripple->copy.update(scene);
        // The true resets the sprite's rectangle to the whole texture, which matters after a
        // change of size.
        ripple->copySprite.setTexture(ripple->copy, true);

        // The copy covers the frame pixel for pixel, whatever the camera shows.
        const sf::View view = frame->getView();
        frame->setView(frame->getDefaultView());
        frame->draw(ripple->copySprite, &ripple->shader);
        // Puts the camera back for whatever is drawn next.
        frame->setView(view);
    }

    // One sprite is moved and drawn count times, 50 apart: three icons from x = 100 stand at 100,
    // 150 and 200. A count of 0 or below, which lives can reach, draws none.
    void drawIcons(mivom::Sprite* icon, int count, float x, float y)
    {
        if (!icon)
            return;
        for (int i = 0; i < count; ++i)
        {
            gameSetPosition(icon, x + iconSpacing * static_cast<float>(i), y);
            gameDraw(icon);
        }
    }
}

// The players and the settings

void gameInitShared()
{
    // A repeated call changes nothing, so the settings and scores of a running game survive it.
    if (initialised)
        return;
    initialised = true;
    ripple = new Ripple();
    ripple->shaderLoaded = sf::Shader::isAvailable() && ripple->shader.loadFromFile(rippleShaderPath, sf::Shader::Fragment);

    twoPlayers = 1;
    mode = GameModeArcade;
    difficulty = 1;
    language = 0;
    gameResetPlayers();

    // The animation file has to be loaded before a sprite can be made from it by name; the same
    // goes for the image below.
    gameLoadAnimation(bombIconAnimationPath, "");
    bombIcon = gameCreateAnimatedSprite("Bombe");
    gameSetScale(bombIcon, 0.15f, 0.15f);
    gameLoadImage("Vie", lifeIconPath, "");
    lifeIcon = gameCreateImageSprite("Vie");
    gameSetScale(lifeIcon, 0.4f, 0.4f);
    gameInitRadioPortrait();
    gameLoadFont("font_vikingsquad", fontPath, nullptr);
    gameInitTransition();
}

void gameDeinitShared()
{
    // Comes first, while the shared state is still whole.
    gameSaveUnsavedProgress();
    initialised = false;
    delete ripple;
    ripple = nullptr;
    gameDeleteObject(bombIcon);
    bombIcon = nullptr;
    gameDeleteObject(lifeIcon);
    lifeIcon = nullptr;
    // Otherwise a bomb still running now would go on after the next initialisation.
    bomb = GameBomb();
    gameDeinitRadio();
    gameDeinitHudText();
    gameDeinitEffects();
    gameDeinitAudio();
}

void gameResetPlayerStats(GamePlayerStats* stats)
{
    if (!stats)
        return;
    stats->bombs = maxBombs;
    stats->score = 0;
    stats->combo = minCombo;
    stats->lives = 3;
    // Both players get their starting ships back, whichever record was passed.
    players[0].ship = 1;
    players[1].ship = 2;
}

void gameResetPlayers()
{
    gameResetPlayerStats(&players[0]);
    gameResetPlayerStats(&players[1]);
}

// Points into the shared records, so changes through it take effect directly; never null.
GamePlayerStats* gameGetPlayerStats(int player)
{
    return &ownRecord(player);
}

void gameSetPlayerShip(int player, int ship)
{
    // A ship outside 1 to 5 is ignored and the old one kept.
    if (ship >= 1 && ship <= 5)
        ownRecord(player).ship = ship;
}

int gameGetPlayerShip(int player)
{
    return ownRecord(player).ship;
}

int gameGetMode()
{
    return mode;
}

void gameSetMode(int newMode)
{
    mode = newMode;
}

int gameGetPlayerCount()
{
    return twoPlayers ? 2 : 1;
}

void gameSetPlayerCount(int count)
{
    // Anything but 1 counts as two players, 0 included.
    twoPlayers = count != 1;
}

int gameGetDifficulty()
{
    return difficulty;
}

void gameSetDifficulty(int newDifficulty)
{
    difficulty = newDifficulty;
}

// Scales the points in gameAddScore; a difficulty other than 0 or 2 counts as normal.
float gameGetDifficultyFactor()
{
    switch (difficulty)
    {
    case 0:
        return 0.6f;
    case 2:
        return 1.5f;
    default:
        return 1.f;
    }
}

int gameGetLanguage()
{
    return language;
}

void gameSetLanguage(int newLanguage)
{
    language = newLanguage;
}

int gameGetComboAverage()
{
    // In story mode player 2's combo is never fed, so player 1's stands for both. The result is in
    // tenths and cut to a whole number: 12 and 15 give 13.
    if (!twoPlayers || mode == GameModeStory)
        return static_cast<int>(players[0].combo);
    return static_cast<int>((players[0].combo + players[1].combo) / 2.f);
}

// Scoring

void gameAddScore(int player, int points)
{
    if (!playerTakesPart(player))
        return;
    GamePlayerStats& record = scoringRecord(player);
    // The 0.1 undoes the tenths of the combo: 100 points at combo 20 and difficulty 2 add 100 * 20
    // * 0.1 * 1.5 = 300. The sum is a double so that it can pass the int range and be caught
    // below.
    const double score = record.score + points * record.combo * 0.1 * gameGetDifficultyFactor();
    // A score never wraps round: it stops at the largest the record holds.
    record.score = score >= INT_MAX ? INT_MAX : score <= INT_MIN ? INT_MIN : static_cast<int>(score);
}

void gameIncreaseCombo(int player)
{
    if (!playerTakesPart(player))
        return;
    GamePlayerStats& record = scoringRecord(player);
    if (record.combo < maxCombo)
        record.combo += comboStep;
    if (record.combo > maxCombo)
        record.combo = maxCombo;
}

void gameDecreaseCombo(int player, int amount)
{
    if (!playerTakesPart(player))
        return;
    GamePlayerStats& record = scoringRecord(player);
    // The amount is in tenths as well. From 14, an amount of 5 would give 9 and is lifted back to
    // 10.
    if (record.combo > minCombo)
        record.combo -= static_cast<float>(amount);
    if (record.combo < minCombo)
        record.combo = minCombo;
}

void gameDrawCombo(int player, float x, float y)
{
    if (!playerTakesPart(player))
        return;
    char text[32];
    // A combo of 24 shows as "x 2.4".
    std::snprintf(text, sizeof text, "x %.1f", static_cast<double>(scoringRecord(player).combo / 10.f));
    gameDrawText(text, x, y, hudTextSize, "ul");
}

void gameDrawScore(int player, float x, float y)
{
    if (!playerTakesPart(player))
        return;
    char text[32];
    // Pads with zeros to six digits, 1234 showing as "001234"; longer scores appear in full.
    std::snprintf(text, sizeof text, "%.6d", scoringRecord(player).score);
    gameDrawText(text, x, y, hudTextSize, "ul");
}

// Lives and bombs

void gameLoseLife(int player)
{
    GamePlayerStats& record = ownRecord(player);
    GamePlayerStats& partner = partnerRecord(player);
    // In story mode a player at 0 lives draws on the partner: with 0 and 2 left, the partner drops
    // to 1. When the partner has none either, the player's own count falls to -1.
    if (mode == GameModeStory && twoPlayers && record.lives - 1 < 0 && partner.lives > 0)
        partner.lives -= 1;
    else
        record.lives -= 1;
}

int gameGetLives(int player)
{
    return ownRecord(player).lives;
}

void gameAddBomb(int player)
{
    if (!playerTakesPart(player))
        return;
    GamePlayerStats& record = ownRecord(player);
    GamePlayerStats& partner = partnerRecord(player);
    // A bomb beyond the third goes to the partner in story mode if he has room, and is lost
    // otherwise.
    if (record.bombs < maxBombs)
        record.bombs += 1;
    else if (mode == GameModeStory && partner.bombs < maxBombs)
        partner.bombs += 1;
}

void gameTriggerBomb(int player, float x, float y)
{
    if (!playerTakesPart(player))
        return;
    GamePlayerStats& record = ownRecord(player);
    // One bomb at a time for both players: a trigger while another runs does nothing and costs no
    // bomb.
    if (record.bombs < 1 || bomb.timeLeft > 0.f)
        return;
    record.bombs -= 1;
    bomb.timeLeft = bombSeconds;
    bomb.x = x;
    bomb.y = y;
}

float gameGetBombTimeLeft()
{
    return bomb.timeLeft;
}

void gameUpdateBomb(int levelKind)
{
    // Keeps falling below 0 after the bomb has ended, so only the sign tells whether one runs.
    // Each call takes off a frame's time, hence one call per frame, after the scene is drawn,
    // because the ripple copies what is there.
    bomb.timeLeft -= gameGetFrameTime();
    if (bomb.timeLeft >= 0.f)
    {
        drawRipple();
        levelBlast(levelKind, bomb.x, bomb.y, false);
    }
    else
        levelBlast(levelKind, bomb.x, bomb.y, true);
}

void gameDrawBombIcons(int player, float x, float y)
{
    if (playerTakesPart(player))
        drawIcons(bombIcon, ownRecord(player).bombs, x, y);
}

void gameDrawLifeIcons(int player, float x, float y)
{
    if (playerTakesPart(player))
        drawIcons(lifeIcon, ownRecord(player).lives, x, y);
}

#ifdef MIVO_TEST_SEAMS
void gameSeamsSetBombBlastHook(GameBombBlastHook hook)
{
    // Null hands the blasts back to the levels.
    blastHook = hook;
}
#endif
