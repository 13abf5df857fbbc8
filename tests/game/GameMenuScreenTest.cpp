/*
 * Drives menu screens without a window or real input: each frame sets the shared cursor by hand,
 * calls gameUpdateScreen, then reads button A's visual and, at the end, the counters its action
 * functions raise. A second test covers button order, buttons whose images are missing, and the
 * edges of hit rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Resources/DataManager.h"
#include "game/GameControls.h"
#include "game/GameMenuScreen.h"

// The menu framework's press protocol, frame by frame: the cursor is placed and its click
// state set by hand, as gameUpdateMenuCursor leaves them, and the screen is updated.

namespace
{
    // Actions are plain function pointers, so they report through these counters, which each case
    // sets back to zero.
    int firedA = 0;
    int firedB = 0;

    void fireA(GameMenuButton*) { ++firedA; }
    void fireB(GameMenuButton*) { ++firedB; }

    /// Where the cursor is in a frame: on button A, on button B or on neither.
    enum Place
    {
        OnA,
        OnB,
        Outside
    };

    struct Frame
    {
        Place place;
        int click;
    };

    const GameRect rectA = {100.f, 100.f, 50.f, 40.f};
    const GameRect rectB = {300.f, 100.f, 50.f, 40.f};

    // The points are chosen against the rectangles: (120, 110) lies in A, which spans 100 to 150
    // by 100 to 140, (320, 110) lies in B, and (600, 600) is in neither.
    void placeCursor(const Frame& frame)
    {
        GameMenuCursor& cursor = gameGetMenuCursor();
        cursor.x = frame.place == OnA ? 120.f : frame.place == OnB ? 320.f : 600.f;
        cursor.y = frame.place == Outside ? 600.f : 110.f;
        cursor.click = frame.click;
    }

    // The button gets no images here, so its hit rectangle is set by hand. Both the rectangle and
    // the hasHitRect flag are filled in.
    GameMenuButton* addButton(GameMenuScreen* screen, const GameRect& rect, GameMenuButtonFunction action)
    {
        GameMenuButton* button = gameCreateButton(screen, rect.x, rect.y, action, nullptr, nullptr);
        button->hitRect = rect;
        button->hasHitRect = true;
        return button;
    }

    const int R = GameInputReleased;
    const int P = GameInputPressed;
    const int H = GameInputHeld;
    const int I = GameInputIdle;
}

TEST(GameMenuScreenTest, AButtonFiresWhenTheClickIsReleasedOverTheButtonItStartedOn)
{
    struct Case
    {
        const char* name;
        std::vector<Frame> frames;
        int firedA;
        int firedB;
        std::string visualsA;  // A's visual after each frame
    };
    // In visualsA, 1 is the cursor over A, 2 is A held after a press that began on it, and 0 is
    // the normal look. The frame in which A fires also shows 0, so the first case reads 1, 2, 0
    // and then 1 again while the cursor rests there. A release over A that does not fire shows 1.
    const Case cases[] = {
        {"press and release on the same button fires once",
         {{OnA, P}, {OnA, H}, {OnA, R}, {OnA, I}, {OnA, I}}, 1, 0, "12011"},
        {"a tap seen as a press then a release fires once", {{OnA, P}, {OnA, R}, {OnA, I}}, 1, 0, "101"},
        {"press on one button, release on the other: neither fires",
         {{OnA, P}, {OnA, H}, {OnB, H}, {OnB, R}, {OnB, I}}, 0, 0, "12000"},
        {"a release that no press preceded fires nothing (press and release inside one frame)",
         {{OnA, R}, {OnA, I}}, 0, 0, "11"},
        {"held over the button shows the pressed visual while held", {{OnA, P}, {OnA, H}, {OnA, H}, {OnA, H}}, 0, 0,
         "1222"},
        {"released outside shows the normal visual and does nothing",
         {{OnA, P}, {OnA, H}, {Outside, H}, {Outside, R}, {OnA, I}}, 0, 0, "12001"},
        {"a press that slides off and comes back still fires", {{OnA, P}, {Outside, H}, {OnA, H}, {OnA, R}}, 1, 0,
         "1020"},
        {"after a release elsewhere, a later release over the button does not fire",
         {{OnA, P}, {OnB, R}, {OnA, R}}, 0, 0, "101"},
        {"the other button fires on its own click", {{OnB, P}, {OnB, H}, {OnB, R}}, 0, 1, "000"},
        {"a press outside every button, released over one, fires nothing", {{Outside, P}, {OnB, H}, {OnB, R}}, 0, 0,
         "000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        firedA = firedB = 0;
        // The pressed button is remembered outside the screen. A case that ends while the click is
        // still held would otherwise leave its deleted button behind for the next case.
        gameSetPressedButton(nullptr);
        GameMenuScreen* screen = gameCreateMenuScreen(GameImage(), nullptr, nullptr);
        GameMenuButton* a = addButton(screen, rectA, fireA);
        addButton(screen, rectB, fireB);
        std::string visuals;
        for (const Frame& frame : c.frames)
        {
            placeCursor(frame);
            gameUpdateScreen(screen);
            visuals += static_cast<char>('0' + gameGetButtonVisual(a));
        }
        EXPECT_EQ(c.firedA, firedA);
        EXPECT_EQ(c.firedB, firedB);
        EXPECT_EQ(c.visualsA, visuals);
        // gameFreeScreen empties the screen but does not delete the screen object, so both calls
        // are needed, in this order. The pointer a is of no use after this.
        gameFreeScreen(screen);
        delete screen;
    }
}

TEST(GameMenuScreenTest, ScreensKeepTheirButtonsNewestFirstAndRectanglesIncludeTheirEdges)
{
    GameMenuScreen* screen = gameCreateMenuScreen(GameImage(), nullptr, nullptr);
    GameMenuButton* first = gameAddMenuButton(screen, 1.f, 2.f, nullptr, "missing%01d", 0, 1, 2, nullptr, nullptr);
    GameMenuButton* second = gameAddMenuButton(screen, 3.f, 4.f, nullptr, "missing%01d", 0, 1, 2, nullptr, nullptr);
    // Comparing addresses shows that the list holds the very buttons that gameAddMenuButton
    // returned, the latest one in front.
    EXPECT_EQ(second, &*screen->buttons.begin());
    EXPECT_EQ(first, &*std::next(screen->buttons.begin()));
    // A missing image still marks its visual, and leaves a rectangle of no size at the button.
    EXPECT_TRUE(gameButtonHasImage(first, 2));
    EXPECT_FALSE(gameButtonHasAnimation(first, 0));
    ASSERT_NE(nullptr, gameGetButtonHitRect(first));
    // A rectangle of no size still contains its own corner, because edges count as inside.
    EXPECT_EQ(1, gameRectContains(gameGetButtonHitRect(first), 1.f, 2.f));
    gameFreeScreen(screen);
    // The screen may still be read here, between gameFreeScreen and delete.
    EXPECT_TRUE(screen->buttons.empty());
    delete screen;
    mivom::DataManager::kill();

    const GameRect rect = {10.f, 20.f, 30.f, 40.f};
    struct Point
    {
        float x, y;
        int inside;
    };
    // The rectangle reaches from (10, 20) to (40, 60). Both of those corners are inside, while
    // points slightly beyond each side are outside.
    const Point points[] = {{10.f, 20.f, 1}, {40.f, 60.f, 1}, {25.f, 30.f, 1},  {9.99f, 30.f, 0},
                            {40.01f, 30.f, 0}, {25.f, 19.9f, 0}, {25.f, 60.1f, 0}};
    for (const Point& p : points)
        EXPECT_EQ(p.inside, gameRectContains(&rect, p.x, p.y)) << p.x << "," << p.y;
    // A null rectangle contains no point, so the answer is 0 even for a corner that was inside
    // above.
    EXPECT_EQ(0, gameRectContains(nullptr, 10.f, 20.f));
}
