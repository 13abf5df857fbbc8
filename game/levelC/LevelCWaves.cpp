/*
 * Plays the level's script: tables of camera windows decide when enemies, messages, music and the
 * boss arrive. On each call levelCUpdateWaves walks firstTable, then secondTable shifted by
 * levelCScriptOffset, and in story mode goes on to runBossArrival. The flags levelCTriggerA and
 * levelCTriggerB pass the turn from row to row, so a row fires once even if its window is met for
 * several updates. A fired row goes through fireRow and runSpawns to levelCSpawnEnemy, which adds
 * to levelCEnemies. The radio functions keep their own flag and timer, and levelCUpdateRadio must
 * be called for a message to end.
 */
#include "game/levelC/LevelCWaves.h"

#include "Graphics/Sprite.h"
#include "game/GameEffects.h"
#include "game/GameRadio.h"
#include "game/GameShared.h"
#include "game/GameWrapper.h"
#include "game/levelC/LevelCBoss.h"
#include "game/levelC/LevelCFlow.h"
#include "game/levelC/LevelCHud.h"
#include "game/levelC/LevelCResources.h"
#include "game/levelC/LevelCShips.h"
#include "game/levelC/LevelCShots.h"

// A row fires only while the flag of its letter is set; it then clears that flag and sets the
// other. Both are set at the start, so a row of either letter can begin.
int levelCTriggerA = 1;
int levelCTriggerB = 1;
unsigned char levelCMiniBossActive = 0;
// How far the second table and the boss arrival are pushed back: 7 for each update with the mini
// boss active. After 100 such updates the window 32400 to 32440 lies at 33100 to 33140.
float levelCScriptOffset = 0.f;
unsigned char levelCQgMessagePending = 1;
unsigned char levelCAssaultMessagePending = 1;
unsigned char levelCScrollHeld = 0;
int levelCBossArrivalCounter = 0;
float levelCEndLayerX = 5000.f;
float levelCEndLayerY = 5000.f;
unsigned char levelCMusicMode = 0;

namespace
{
    const double pi = 3.14159265359;
    const float offsetStep = 7.f;
    const int swapFrame = 250;
    const int bossCallFirst = 450;
    const int bossCallLast = 480;

    unsigned char radioShowing = 0;
    float radioTime = 0.f;

    /// What a row does besides its spawns.
    enum RowAction
    {
        RowSpawns,
        RowQgMessage,   ///< the first radio message (story mode, once per visit)
        RowMiniBoss,    ///< the mini boss and its music
        RowEndLayer     ///< needs the mini boss gone: the end layer and the second message
    };

    /// count enemies of kind in the column, at difficulty minDifficulty or more; kind -1 is a
    /// circle of ten.
    struct Spawn
    {
        int kind;
        int column;
        int count;
        int minDifficulty;
    };

    const int circle = -1;

    struct Row
    {
        float low;
        float high;
        char flag;
        RowAction action;
        Spawn spawns[4];
    };

    // A row spawns its cells in order; a cell with count 0 ends the list.
    const Row firstTable[] = {
        {1640, 1680, 'A', RowQgMessage, {{6, -1, 1, 0}, {6, 1, 1, 0}}},
        {1860, 1900, 'B', RowSpawns, {}},
        {2040, 2080, 'A', RowSpawns, {{6, -1, 1, 0}, {6, 1, 1, 0}}},
        {2800, 2840, 'B', RowSpawns, {{5, 1, 1, 0}}},
        {3200, 3240, 'A', RowSpawns, {{5, 0, 1, 0}}},
        {3600, 3640, 'B', RowSpawns, {{5, -1, 1, 0}}},
        {4800, 4840, 'A', RowSpawns, {{15, 0, 6, 0}}},
        {5600, 5640, 'B', RowSpawns, {{4, 1, 1, 0}, {4, -1, 1, 0}}},
        {5840, 5880, 'A', RowSpawns, {{4, 1, 1, 0}, {4, -1, 1, 0}}},
        {6400, 6440, 'B', RowSpawns, {{12, 0, 6, 0}, {13, 0, 1, 0}}},
        {9400, 9440, 'A', RowSpawns, {{8, 0, 1, 0}, {9, 0, 1, 0}}},
        {9600, 9640, 'B', RowSpawns, {{8, 0, 1, 0}, {9, 0, 1, 0}}},
        {11000, 11040, 'A', RowSpawns, {{5, 0, 1, 0}}},
        {11800, 11840, 'B', RowSpawns, {{6, -1, 1, 0}, {6, 0, 1, 0}}},
        {11960, 12000, 'A', RowSpawns, {{6, 1, 1, 0}, {6, 0, 1, 0}}},
        {12800, 12840, 'B', RowSpawns, {{circle, 0, 1, 0}}},
        {15200, 15240, 'A', RowSpawns, {{6, 1, 1, 1}, {5, 0, 1, 1}, {6, -1, 1, 2}}},
        {15320, 15360, 'B', RowSpawns, {{5, 1, 1, 2}, {6, 0, 1, 2}, {5, -1, 1, 1}}},
        {15520, 15560, 'A', RowSpawns, {{6, 1, 1, 2}, {5, 0, 1, 2}, {6, -1, 1, 1}}},
        {16040, 16080, 'B', RowSpawns, {{circle, 0, 1, 0}}},
        {17800, 17840, 'A', RowSpawns, {{7, -1, 1, 0}}},
        {17960, 18000, 'B', RowSpawns, {{7, -1, 1, 0}}},
        {19800, 19840, 'A', RowSpawns, {{6, -1, 1, 0}}},
        {19960, 20000, 'B', RowSpawns, {{6, -1, 1, 0}}},
        {20160, 20200, 'A', RowSpawns, {{6, -1, 1, 0}}},
        {21560, 21600, 'B', RowSpawns, {{12, 0, 6, 0}, {13, 0, 1, 0}}},
        {23360, 23400, 'A', RowSpawns, {{12, 0, 6, 0}, {13, 0, 1, 0}}},
        {25200, 25240, 'B', RowSpawns, {{8, 0, 1, 0}, {9, 0, 1, 0}}},
        {25360, 25400, 'A', RowSpawns, {{8, 1, 1, 0}, {9, 1, 1, 0}}},
        {25560, 25600, 'B', RowSpawns, {{8, 0, 1, 0}, {9, 0, 1, 0}}},
        {25760, 25800, 'A', RowSpawns, {{8, 1, 1, 0}, {9, 1, 1, 0}}},
        {26400, 26440, 'B', RowSpawns, {{circle, 0, 1, 0}}},
        {28560, 28600, 'A', RowSpawns, {{circle, 1, 1, 0}}},
        {31200, 31240, 'B', RowMiniBoss, {{14, 0, 1, 0}}},
    };

    // These windows shift with levelCScriptOffset. The first row needs 'A' because the first table
    // ends on 'B'; the letters must go on alternating through both tables and bossArrival when
    // rows are added or removed.
    const Row secondTable[] = {
        {32400, 32440, 'A', RowSpawns, {{15, 0, 6, 0}}},
        {33400, 33440, 'B', RowSpawns, {{15, 0, 6, 0}}},
        {34400, 34440, 'A', RowSpawns, {{15, 0, 6, 0}}},
        {36400, 36440, 'B', RowSpawns, {{5, 0, 1, 0}, {5, 1, 1, 0}, {5, -1, 1, 0}}},
        {36600, 36640, 'A', RowSpawns, {{5, 0, 1, 0}, {5, 1, 1, 0}, {5, -1, 1, 0}}},
        {36800, 36840, 'B', RowSpawns, {{5, 0, 1, 1}, {5, 1, 1, 1}, {5, -1, 1, 1}}},
        {37100, 37140, 'A', RowSpawns, {{6, 0, 1, 1}, {6, 1, 1, 1}, {6, -1, 1, 1}}},
        {37400, 37440, 'B', RowSpawns, {{6, 0, 1, 0}, {6, 1, 1, 0}, {6, -1, 1, 0}}},
        {37660, 37700, 'A', RowSpawns, {{6, 0, 1, 0}, {6, 1, 1, 0}, {6, -1, 1, 0}}},
        {39400, 39440, 'B', RowSpawns, {{7, 0, 10, 0}}},
        {44060, 44100, 'A', RowSpawns, {{4, -1, 1, 0}}},
        {44140, 44180, 'B', RowSpawns, {{4, -1, 1, 0}}},
        {44220, 44260, 'A', RowSpawns, {{4, -1, 1, 0}}},
        {44300, 44340, 'B', RowSpawns, {{4, -1, 1, 1}}},
        {44380, 44820, 'A', RowSpawns, {{4, -1, 1, 1}}},
        {45400, 45440, 'B', RowSpawns, {{15, 0, 6, 0}}},
        {46060, 46100, 'A', RowSpawns, {{4, 1, 1, 0}}},
        {46140, 46180, 'B', RowSpawns, {{4, 1, 1, 0}}},
        {46220, 46260, 'A', RowSpawns, {{4, 1, 1, 0}}},
        {46300, 46340, 'B', RowSpawns, {{4, 1, 1, 2}}},
        {46380, 46420, 'A', RowSpawns, {{4, 1, 1, 2}}},
        {47400, 47440, 'B', RowSpawns, {{15, 1, 6, 0}}},
        {49580, 49620, 'A', RowSpawns, {{8, 0, 1, 0}, {9, 0, 1, 0}}},
        {49900, 49940, 'B', RowSpawns, {{8, 0, 1, 0}, {9, 0, 1, 0}}},
        {50220, 50260, 'A', RowSpawns, {{8, 0, 1, 0}, {9, 0, 1, 0}}},
        {50500, 50540, 'B', RowSpawns, {{8, 0, 1, 1}, {9, 0, 1, 1}}},
        {50820, 50860, 'A', RowSpawns, {{8, 0, 1, 1}, {9, 0, 1, 1}}},
        {53220, 53260, 'B', RowSpawns, {{6, 1, 1, 0}, {6, -1, 1, 0}, {6, 0, 1, 0}}},
        {53340, 53380, 'A', RowSpawns, {{6, 1, 1, 1}, {6, -1, 1, 1}, {6, 0, 1, 1}}},
        {53460, 53500, 'B', RowSpawns, {{6, 1, 1, 1}, {6, -1, 1, 1}, {6, 0, 1, 1}}},
        {53580, 53620, 'A', RowSpawns, {{6, 1, 1, 2}, {6, -1, 1, 2}, {6, 0, 1, 2}}},
        {53820, 53860, 'B', RowSpawns, {{6, 1, 1, 2}, {6, -1, 1, 2}, {6, 0, 1, 2}}},
        {53940, 53980, 'A', RowSpawns, {{6, 1, 1, 0}, {6, -1, 1, 0}, {6, 0, 1, 0}}},
        {54060, 54100, 'B', RowSpawns, {{6, 1, 1, 0}, {6, -1, 1, 0}, {6, 0, 1, 0}}},
        {55200, 55240, 'A', RowEndLayer, {}},
    };

    const Row bossArrival = {56400, 56440, 'B', RowSpawns, {}};

    // low is outside and high inside, so the row 1640 to 1680 is met for camera x 1641 to 1680. A
    // camera step of more than 40 could pass such a window unseen; the flag would then not change
    // hands, and the next row, of the other letter, would not fire either.
    bool windowMet(const Row& row, double offset)
    {
        const int x = levelCCameraX();
        return offset + row.low < x && x <= offset + row.high;
    }

    bool flagSet(char flag)
    {
        return (flag == 'A' ? levelCTriggerA : levelCTriggerB) != 0;
    }

    /// The flag the row needed is cleared, the other set.
    void passFlag(char flag)
    {
        // A row without spawns can matter through this alone: 1860 to 1900 hands the turn back to
        // 'A' for the row at 2040.
        levelCTriggerA = flag == 'A' ? 0 : 1;
        levelCTriggerB = flag == 'A' ? 1 : 0;
    }

    void runSpawns(const Row& row)
    {
        const int difficulty = gameGetDifficulty();
        for (const Spawn& spawn : row.spawns)
        {
            if (spawn.count == 0)
                break;
            // Skips this cell and not the rest of the row, since a later cell may ask for less: at
            // difficulty 1 the row at 15320 passes over two cells and spawns the third.
            if (difficulty < spawn.minDifficulty)
                continue;
            for (int k = 0; k < spawn.count; ++k)
            {
                if (spawn.kind == circle)
                    levelCSpawnCircle(spawn.column);
                else
                    levelCSpawnEnemy(spawn.kind, spawn.column);
            }
        }
    }

    void startMiniBoss()
    {
        // levelCUpdateWaves later takes a paused layer track as one of the signs that the mini
        // boss loop may start.
        for (int track = 0; track < 5; ++track)
            levelCPauseTrack(track);
        levelCPlayTrack(LevelCTrackMiniBossLaunch);
    }

    void fireRow(const Row& row)
    {
        const bool story = gameGetMode() == GameModeStory;
        switch (row.action)
        {
        case RowQgMessage:
            if (story && levelCQgMessagePending)
            {
                levelCShowRadio("Le QG ennemi est en vue !", 450, 10, 5.f);
                levelCQgMessagePending = 0;
            }
            break;
        case RowMiniBoss:
            startMiniBoss();
            break;
        case RowEndLayer:
            levelCEndLayerY = static_cast<float>(levelCCamera.y);
            levelCEndLayerX = static_cast<float>(levelCCamera.x + 1600.0);
            if (story && levelCAssaultMessagePending)
            {
                levelCShowRadio("A l'assaut ! Brother Main est à portée de tir !!!", 450, 10, 5.f);
                levelCAssaultMessagePending = 0;
            }
            break;
        default:
            break;
        }
        runSpawns(row);
        if (row.action == RowMiniBoss)
        {
            levelCMusicMode = 1;
            // Takes effect in this same update, because levelCUpdateWaves raises the offset after
            // it has walked the first table.
            levelCMiniBossActive = 1;
        }
    }

    template <std::size_t N>
    void runTable(const Row (&table)[N], double offset)
    {
        for (const Row& row : table)
        {
            if (!windowMet(row, offset) || !flagSet(row.flag))
                continue;
            // Tested before passFlag, so a refused row keeps its turn; its window moves on with
            // the offset and can be met later.
            if (row.action == RowEndLayer && levelCMiniBossActive)
                continue;
            passFlag(row.flag);
            fireRow(row);
        }
    }

    /// The scenery of the boss fight replaces the ground, the ships put on the scroll line.
    void swapToBossScenery()
    {
        levelCEndLayerX = 5000.f;
        levelCMusicMode = 1;
        levelCPlayTrack(LevelCTrackBossLaunch);
        gameSetSpriteImage(levelCImageSprites[LevelCImageBackground], gameGetImage("MapBoss0"));
        gameSetSpriteImage(levelCImageSprites[LevelCImageForeground], gameGetImage("MapBoss1"));
        for (LevelCShip* ship : levelCShips)
        {
            if (!ship)
                continue;
            // The screen position is derived from x and y, so it is worked out again as soon as y
            // changes.
            ship->y = levelCCamera.scroll;
            levelCProject(ship->x, ship->y, ship->screenX, ship->screenY);
        }
    }

    void runBossArrival()
    {
        if (windowMet(bossArrival, levelCScriptOffset) && flagSet(bossArrival.flag))
        {
            levelCScrollHeld = 1;
            passFlag(bossArrival.flag);
            gameStartFade(3.f, 10.f, 2.f);
            levelCFieldLeft = 100;
            levelCFieldRight = 100;
        }
        // The update that meets the window already counts as 1, since the hold was set just above.
        if (levelCScrollHeld)
            ++levelCBossArrivalCounter;
        if (levelCBossArrivalCounter == swapFrame)
        {
            swapToBossScenery();
            // Stepping past 250 keeps the swap from running twice. The hold can end here because
            // the next test carries the count on without it; this update leaves the counter at
            // 252.
            levelCBossArrivalCounter = swapFrame + 1;
            levelCScrollHeld = 0;
        }
        if (levelCBossArrivalCounter >= swapFrame + 1)
            ++levelCBossArrivalCounter;
        // Passing 'B' at the start of the arrival set levelCTriggerA. Clearing it after
        // levelCInitBoss lets only one update in the span 451 to 479 set the boss up.
        if (levelCBossArrivalCounter > bossCallFirst && levelCBossArrivalCounter < bossCallLast && levelCTriggerA)
        {
            levelCInitBoss();
            passFlag('A');
        }
    }
}

void levelCUpdateWaves()
{
    const int cameraX = levelCCameraX();
    // The loop follows once the launch track has stopped; testing the loop track as well keeps it
    // from being started again while it plays.
    if (cameraX > 32000 && levelCTrackIsPaused(LevelCTrackLayer1 + 1) && levelCTrackIsStopped(LevelCTrackMiniBossLaunch) &&
        levelCTrackIsStopped(LevelCTrackMiniBossLoop))
        levelCPlayTrack(LevelCTrackMiniBossLoop);
    if (cameraX > 80000 && levelCTrackIsStopped(LevelCTrackBossLaunch) && levelCTrackIsStopped(LevelCTrackBossLoop))
        levelCPlayTrack(LevelCTrackBossLoop);
    runTable(firstTable, 0.0);
    // The first table is walked with offset 0, so the mini boss delays only what comes after it.
    // At a camera step of 7 an update the next window would stay equally far away while the mini
    // boss is active.
    if (levelCMiniBossActive)
        levelCScriptOffset += offsetStep;
    runTable(secondTable, levelCScriptOffset);
    if (gameGetMode() != GameModeStory)
        return;
    runBossArrival();
}

void levelCSpawnEnemy(int kind, int column)
{
    LevelCEnemy& enemy = levelCListInsert(levelCEnemies, 1);
    levelCNewEnemy(enemy, kind, column);
#ifdef MIVO_TEST_SEAMS
    // Logged after levelCNewEnemy has been given the record, so x and y are those the enemy starts
    // with.
    levelCSeamsSpawnLog().push_back({levelCCameraX(), kind, column, enemy.x, enemy.y});
#endif
}

#ifdef MIVO_TEST_SEAMS
std::vector<LevelCSpawnRecord>& levelCSeamsSpawnLog()
{
    static std::vector<LevelCSpawnRecord> log;
    return log;
}
#endif

void levelCSpawnCircle(int column)
{
    for (int i = 0; i <= 9; ++i)
    {
        // Ten steps of pi / 5 make a full turn: i = 3 gives about 1.885, or 108 degrees.
        // levelCSpawnEnemy has no parameter for it, so the value goes through the shared
        // levelCSpawnCounter and must be set before the call.
        levelCSpawnCounter = static_cast<float>(i * pi / 5.0);
        levelCSpawnEnemy(0, column);
    }
    // Otherwise the last value, about 5.65, would remain for the spawns after the circle.
    levelCSpawnCounter = 0.f;
}

// There is one timer, so a new message takes over from one still showing and starts the time
// afresh; messages are not queued.
void levelCShowRadio(const char* text, int x, int y, float seconds)
{
    radioShowing = 1;
    radioTime = seconds;
    gameShowRadioMessage(text, x, y);
}

// Time runs only in the play state. In states other than play and quit a message stays and its
// time waits.
void levelCUpdateRadio()
{
    if (levelCState == LevelCStateQuit)
    {
        radioShowing = 0;
        gameClearRadioMessage();
        return;
    }
    if (!radioShowing)
    {
        gameClearRadioMessage();
        return;
    }
    if (levelCState == LevelCStatePlay)
    {
        radioTime -= gameGetFrameTime();
        // Only the flag drops here; the next update clears the message.
        if (radioTime <= 0.f)
            radioShowing = 0;
    }
}

void levelCResetRadio()
{
    radioShowing = 0;
    radioTime = 0.f;
}

// With both flags set and the offset at 0 the tables can run from their first row, and both story
// messages can show once more.
void levelCResetWaves()
{
    levelCTriggerA = 1;
    levelCTriggerB = 1;
    levelCMiniBossActive = 0;
    levelCScriptOffset = 0.f;
    levelCQgMessagePending = 1;
    levelCAssaultMessagePending = 1;
    levelCScrollHeld = 0;
}
