/*
 * Keeps the scenery behind the level moving: a field of stars, large decor pieces and one distant
 * battle picture that scrolls past again and again. Stars and decor are plain records in two
 * lists, drawn with sprites shared through levelASprites, so many stars use one sprite while a
 * decor sprite serves one piece at a time. The update functions move the records and drop those
 * past y 900; levelADrawBackdrop puts the sprites at the recorded places and draws them.
 * levelAFillStars and levelAResetBattle set the starting positions.
 */
#include "Graphics/Sprite.h"
#include "game/GameList.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelARecords.h"
#include "utils/Random.h"

// The backdrop: falling stars, large decor pieces (far ones drawn twice) and a distant
// battle.

namespace
{
    // A decor sprite parked at this x counts as free, so the sprite's own position is the in-use
    // mark. Spawn x runs from -1500 to 1499 and cannot be mistaken for it.
    const float freeDecor = 10000.f;
    const int decorCount = 9;

    struct LevelAStar
    {
        float x = 0.f, y = 0.f;
        int sprite = 0;
    };

    struct LevelADecor
    {
        float x = 0.f, y = 0.f;
        float step = 0.f;
        int sprite = 0;
        bool far = false;
    };

    GameList<LevelAStar> stars;
    GameList<LevelADecor> decor;
    /// The decor sprite tried last; kept for the whole run.
    int decorIndex = 5;
    float decorTimer = 0.f;
    bool decorTimerSet = false;
    float battleX = 0.f, battleY = 0.f;

    int levelARandom()
    {
        return tools::random();
    }

    void addStar(float x, float y)
    {
        LevelAStar& star = stars.pushFront();
        star.x = x;
        star.y = y;
        // One star in ten on average, when the remainder is 0, takes sprite 1.
        star.sprite = levelARandom() % 10 != 0 ? 0 : 1;
    }

    void freeDecorSprite(int index)
    {
        if (mivom::Sprite* sprite = levelASprites.decor[index].get())
            gameSetPosition(sprite, freeDecor, freeDecor);
    }

    bool isFree(int index)
    {
        mivom::Sprite* sprite = levelASprites.decor[index].get();
        // A sprite that is not loaded counts as taken, so levelASpawnDecor passes over it.
        return sprite && gameGetPositionVector(sprite).getX() == freeDecor;
    }

    void drawAt(mivom::Sprite* sprite, float x, float y)
    {
        if (!sprite)
            return;
        gameSetPosition(sprite, x, y);
        gameDraw(sprite);
    }
}

void levelAFillStars()
{
    stars.clear();
    for (int i = 0; i < 100; ++i)
    {
        const float y = static_cast<float>(levelARandom() % 900);
        const float x = static_cast<float>(levelARandom() % 1600);
        addStar(x, y);
    }
}

void levelAResetBattle()
{
    battleX = static_cast<float>(levelARandom() % 600 + 400);
    battleY = -800.f;
}

void levelASpawnDecor()
{
    const float x = static_cast<float>(levelARandom() % 3000 - 1500);
    // Each decor sprite is tried once; with none free the spawn is skipped.
    for (int tries = 0; tries < decorCount; ++tries)
    {
        // The index moves on before the test, so the sprites take turns: from 5 the first one
        // tried is 6, and after 8 comes 0.
        decorIndex = (decorIndex + 1) % decorCount;
        if (!isFree(decorIndex))
            continue;
        LevelADecor& piece = decor.pushFront();
        piece.x = x;
        piece.y = -2500.f;
        piece.sprite = decorIndex;
        piece.far = decorIndex == 2 || decorIndex == 4 || decorIndex == 6;
        piece.step = gameGetFrameTime() * 50.f / (piece.far ? 2.f : 1.f);
        gameSetPosition(levelASprites.decor[decorIndex].get(), piece.x, piece.y);
        return;
    }
}

void levelAUpdateBackdrop()
{
    const float dt = gameGetFrameTime();
    if (!decorTimerSet)
    {
        // A random start of 0 to 44 seconds makes the first piece come early, after between about
        // 1 and 45 seconds; later ones come every 45.
        decorTimer = static_cast<float>(levelARandom() % 45);
        decorTimerSet = true;
    }
    decorTimer += dt;
    if (decorTimer > 45.f)
    {
        levelASpawnDecor();
        decorTimer = 0.f;
    }
    for (auto it = decor.begin(); it != decor.end();)
    {
        it->y += it->step;
        if (it->y > 900.f)
        {
            freeDecorSprite(it->sprite);
            it = decor.erase(it);
        }
        else
            ++it;
    }
    // Below 100 stars, 10 minus a tenth of the count are added above the screen: 57 stars give i =
    // 5 to 9, so five more. The total cannot pass 100 this way.
    if (levelAState == LevelAStateBoss)
        stars.clear();
    else if (stars.size() < 100)
        for (int i = static_cast<int>(stars.size()) / 10; i <= 9; ++i)
            addStar(static_cast<float>(levelARandom() % 1600), -100.f);
    for (auto it = stars.begin(); it != stars.end();)
    {
        it->y += 1500.f * dt;
        it = it->y > 900.f ? stars.erase(it) : std::next(it);
    }
}

void levelAUpdateBattle()
{
    battleY += 60.f * gameGetFrameTime();
    if (battleY > 900.f)
    {
        // From -1800 to 900 at 60 a second, one pass takes 45 seconds.
        battleY = -1800.f;
        battleX = static_cast<float>(levelARandom() % 1600 - 800);
        gameSetRotation(levelASprites.battle.get(), static_cast<float>(levelARandom() % 360));
    }
}

void levelADrawBackdrop()
{
    // Far pieces go first so that near ones cover them.
    for (const LevelADecor& piece : decor)
        if (piece.far)
        {
            mivom::Sprite* sprite = levelASprites.decor[piece.sprite].get();
            drawAt(sprite, piece.x, piece.y);
            drawAt(sprite, piece.x, piece.y);
        }
    for (const LevelADecor& piece : decor)
        if (!piece.far)
            drawAt(levelASprites.decor[piece.sprite].get(), piece.x, piece.y);
    if (mivom::Sprite* battle = levelASprites.battle.get())
    {
        drawAt(battle, battleX, battleY);
        gameSetColor(gameMakeColor(100, 100, 100, 255), battle);
    }
    for (const LevelAStar& star : stars)
        drawAt(levelASprites.stars[star.sprite].get(), star.x, star.y);
}

void levelAClearBackdrop()
{
    stars.clear();
    decor.clear();
}

int levelAGetDecorCount()
{
    return static_cast<int>(decor.size());
}

int levelAGetStarCount()
{
    return static_cast<int>(stars.size());
}

#ifdef MIVO_TEST_SEAMS
void levelASeamsResetBackdrop()
{
    stars.clear();
    decor.clear();
    decorIndex = 5;
    decorTimer = 0.f;
    decorTimerSet = false;
}
#endif
