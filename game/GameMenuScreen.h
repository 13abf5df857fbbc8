#ifndef GAME_GAMEMENUSCREEN_H
#define GAME_GAMEMENUSCREEN_H

// The front end's small menu framework: screens of buttons drawn with the wrapper layer into
// the engine's off-screen image, and one shared cursor that follows the mouse and that the
// joined players can move and click with their own controls.
//
// A button has three visuals, each an image, an animation or both: 0 normal, 1 hovered,
// 2 pressed. It fires when the click is released over the button on which it started: the
// press makes it the pressed button, the release over it puts it in visual 3 (activated), and
// its update then calls its action and puts it back to visual 0. A press that starts on one
// button and ends on another fires neither.
//
//   GameMenuScreen* screen = gameCreateMenuScreen(gameGetImage("M_bck"), nullptr, nullptr);
//   gameAddMenuButton(screen, 850, 80, showLevels, "M_play%01d", 1, 2, 2, nullptr, nullptr);
//   ...                                // once per frame:
//   gameUpdateMenuCursor();
//   gameUpdateScreen(screen);
//   gameDrawScreen(screen);
//
// A screen keeps its buttons newest first, so they are updated and drawn from the last added
// to the first.

#include <cstdint>
#include <memory>

#include "Geometry/Vector2.h"
#include "game/GameList.h"
#include "game/GameWrapper.h"

namespace mivom
{
    class Animation;
    class Sprite;
}

/// An area of the screen that reacts to the cursor.
struct GameRect
{
    float x;
    float y;
    float width;
    float height;
};

/// 1 when 0 <= px - x <= width and 0 <= py - y <= height; 0 otherwise and for null.
int gameRectContains(const GameRect* rect, float px, float py);

/// The visuals of a button.
enum GameButtonVisual
{
    GameButtonNormal = 0,
    GameButtonHovered = 1,
    GameButtonPressed = 2,
    GameButtonActivated = 3,
    GameButtonVisualCount = 3  ///< the visuals that are drawn
};

struct GameMenuButton;
struct GameMenuScreen;

/// Deletes a button's sprite (through the wrapper layer).
struct GameMenuSpriteDeleter
{
    void operator()(mivom::Sprite* sprite) const;
};

typedef void (*GameMenuButtonFunction)(GameMenuButton* button);
typedef void (*GameMenuScreenFunction)(GameMenuScreen* screen);

/// One button of a screen.
struct GameMenuButton
{
    /// Where each visual is drawn; all start at the button's (x, y).
    mivop::Vector2<float> positions[GameButtonVisualCount];
    mivom::Animation* animations[GameButtonVisualCount] = {};
    GameImage images[GameButtonVisualCount];

    /// The area that reacts to the cursor; set with the image (or animation) of visual 0.
    GameRect hitRect = {};
    bool hasHitRect = false;

    /// The button's own sprite: it plays the animated visuals.
    std::unique_ptr<mivom::Sprite, GameMenuSpriteDeleter> sprite;

    /// Called when the button fires; does nothing by default.
    GameMenuButtonFunction onActivate = nullptr;

    /// Bits 0-1: the current visual; for each visual i, bit 2i+2 set when it has an image and
    /// bit 2i+3 set when it has an animation.
    std::uint8_t flags = 0;

    /// In place of the default update and draw, when set.
    GameMenuButtonFunction customUpdate = nullptr;
    GameMenuButtonFunction customDraw = nullptr;

    /// What a screen's own functions tell their buttons apart by (a level, a control, a slider).
    int tag = 0;
};

/// A page of the menu: a background image and its buttons.
struct GameMenuScreen
{
    GameList<GameMenuButton> buttons;
    mivom::Animation* backgroundAnimation = nullptr;
    GameImage background;
    /// Bit 0: it has a background image; bit 1: a background animation.
    std::uint8_t flags = 0;
    GameMenuScreenFunction customUpdate = nullptr;
    GameMenuScreenFunction customDraw = nullptr;
};

/// The shared pointer of the menu: world coordinates of the off-screen image's view, and the
/// click state (GameInputState) of this frame.
struct GameMenuCursor
{
    float x = 0.f;
    float y = 0.f;
    int click = 3;
};

// Screens and buttons

/// A new screen (the caller deletes it after gameFreeScreen); an empty image gives none.
GameMenuScreen* gameCreateMenuScreen(const GameImage& background, GameMenuScreenFunction customUpdate,
                                     GameMenuScreenFunction customDraw);

/// A new button at (x, y) pushed in front of the screen's buttons, with an empty sprite of
/// its own; a null action does nothing.
GameMenuButton* gameCreateButton(GameMenuScreen* screen, float x, float y, GameMenuButtonFunction onActivate,
                                 GameMenuButtonFunction customUpdate, GameMenuButtonFunction customDraw);

/// Visual i shows the image; for visual 0 the hit rectangle becomes (position 0, the image's
/// size).
void gameSetButtonImage(GameMenuButton* button, int visual, const GameImage& image);

/// Visual i plays the animation; for visual 0 the hit rectangle becomes (position 0, the
/// animation's first frame size).
void gameSetButtonAnimation(GameMenuButton* button, int visual, mivom::Animation* animation);

/// A button whose visual i shows the image named by the format with the i-th number ("M_play%01d"
/// with 1, 2, 2 gives M_play1, M_play2, M_play2).
GameMenuButton* gameAddMenuButton(GameMenuScreen* screen, float x, float y, GameMenuButtonFunction onActivate,
                                  const char* nameFormat, int number0, int number1, int number2,
                                  GameMenuButtonFunction customUpdate, GameMenuButtonFunction customDraw);

int gameGetButtonVisual(const GameMenuButton* button);
void gameSetButtonVisual(GameMenuButton* button, int visual);
bool gameButtonHasImage(const GameMenuButton* button, int visual);
bool gameButtonHasAnimation(const GameMenuButton* button, int visual);

/// The hit rectangle, or null while the button has none.
const GameRect* gameGetButtonHitRect(const GameMenuButton* button);

/// Whether the cursor lies in the button's hit rectangle.
bool gameCursorOnButton(const GameMenuButton* button);

/// The press protocol: visual 0, or 1 while the cursor is on it; a press there makes it the
/// pressed button, a hold there shows visual 2, a release there while it is the pressed
/// button fires it (visual 3); any release clears the pressed button. A button in visual 3
/// then goes back to 0 and its action runs.
void gameDefaultButtonUpdate(GameMenuButton* button);

/// Nothing in visual 3; else the visual's animation (the button's sprite) and its image (the
/// shared image sprite), each at the visual's position.
void gameDefaultButtonDraw(GameMenuButton* button);

/// The custom update, or each button's update in list order; then a released click clears
/// the pressed button.
void gameUpdateScreen(GameMenuScreen* screen);

/// The custom draw, or gameDefaultScreenDraw.
void gameDrawScreen(GameMenuScreen* screen);

/// The background image at (0, 0), then each button's draw in list order.
void gameDefaultScreenDraw(GameMenuScreen* screen);

/// Deletes the screen's buttons; the screen stays.
void gameFreeScreen(GameMenuScreen* screen);

/// The button on which the current click started, or null.
GameMenuButton* gameGetPressedButton();
void gameSetPressedButton(GameMenuButton* button);

// Shared sprites

/// Makes the shared sprite that draws the menu's images (once); animated visuals play on each
/// button's own sprite.
void gameCreateMenuSprites();
void gameDeleteMenuSprites();

/// The shared sprite that draws the menu's images; null before gameCreateMenuSprites.
mivom::Sprite* gameGetMenuImageSprite();

/// The image's width and height in pixels; (0, 0) for an empty handle.
mivop::Vector2<float> gameGetImageSize(const GameImage& image);

/// Draws the image with the shared image sprite, its top-left corner at (x, y), at its own
/// size.
void gameDrawMenuImage(const GameImage& image, float x, float y);

// Images

/// Loads (unloads) the images n = first, first + step, ... below end, named by nameFormat and
/// found at pathFormat, each with n (group "", the menu's own).
void gameLoadImageRange(const char* nameFormat, const char* pathFormat, int first, int end, int step);
void gameUnloadImageRange(const char* nameFormat, int first, int end, int step);

// The cursor

/// Once per frame in the menu and the pause options: the cursor follows mouse 0; unless a
/// control capture or a name entry runs, the joined players' movement moves it (15 units a
/// 0.02 s frame at full deflection) and the system pointer with it, when the window has the
/// focus; the click state is the strongest of the left mouse button and the joined players'
/// fire controls (held, then pressed, then released, else idle), idle while a capture runs.
void gameUpdateMenuCursor();

/// The frame's input of a menu page: the joined players' controls, then the cursor.
void gameUpdateMenuInput();

GameMenuCursor& gameGetMenuCursor();
float gameGetCursorX();
float gameGetCursorY();
int gameGetCursorClickState();

#ifdef MIVO_TEST_SEAMS
/// Test builds: where the cursor's movement goes in place of the system pointer (pixels; null
/// gives the system pointer back).
void gameSeamsSetPointerWarp(void (*warp)(int dx, int dy));
#endif

#endif
