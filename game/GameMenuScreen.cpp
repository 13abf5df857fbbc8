/*
 * Keeps one cursor for the whole menu, fed by the mouse and the joined players, and runs and draws
 * the buttons of a screen with it. In a frame gameUpdateMenuInput comes first, then
 * gameUpdateScreen, whose buttons compare their hit rectangles with the cursor, and then
 * gameDrawScreen. A click spans several frames, so the button it began on is remembered in
 * pressedButton, which points into a screen's list. A custom function on a screen or button
 * replaces the default step.
 */
#include "game/GameMenuScreen.h"

#include <cmath>
#include <cstdio>

#include <SFML/Window/Mouse.hpp>

#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "Graphics/Sprite.h"
#include "Resources/Animation.h"
#include "Resources/Image.h"
#include "game/GameControls.h"
#include "game/GameHiScores.h"
#include "game/GameOptions.h"
#include "game/GameShared.h"

namespace
{
    /// The menu's images belong to a group of their own.
    const char* const menuGroup = "";

    /// Cursor units a player's full deflection moves in a frame of the game's 50 per second.
    const float cursorSpeed = 15.f;
    const float referenceFrameTime = 0.02f;

    // The low two bits of a button's flags hold its visual, 0 to 3. Above them each drawn visual
    // has a pair of bits, image then animation: bits 2 and 3 for visual 0, 4 and 5 for 1, 6 and 7
    // for 2. That fills the byte, so a fourth drawn visual would need a wider type.
    const int visualMask = 3;

    GameMenuCursor cursor;
    // Not owned: it points to a record in a screen's button list and has to be cleared before that
    // record is deleted, which gameFreeScreen does.
    GameMenuButton* pressedButton = nullptr;
    mivom::Sprite* imageSprite = nullptr;

    /// Moves the system pointer by whole pixels from where it is.
    void warpSystemPointer(int dx, int dy)
    {
        sf::Mouse::setPosition(sf::Mouse::getPosition() + sf::Vector2i(dx, dy));
    }

    // Called through a pointer so that test builds can put another function in place of the system
    // call.
    void (*pointerWarp)(int dx, int dy) = warpSystemPointer;

    std::uint8_t imageBit(int visual)
    {
        // Visual 1 gives bit 4, the value 16; its animation bit is the next one up, 32.
        return static_cast<std::uint8_t>(1u << (2 * visual + 2));
    }

    std::uint8_t animationBit(int visual)
    {
        return static_cast<std::uint8_t>(1u << (2 * visual + 3));
    }

    bool isVisual(int visual)
    {
        // The activated state is not a visual in this sense, as it has no picture, position or
        // flag bits.
        return visual >= 0 && visual < GameButtonVisualCount;
    }

    /// The strongest of the click's candidates: held, pressed, released, else idle.
    int strongerClick(int a, int b)
    {
        const int rank[] = {1, 2, 3, 0};  // released, pressed, held, idle
        // The mask keeps the index inside the table; -1, for instance, reads as 3, which is idle.
        // With the mouse held and a player's fire just pressed, the ranks are 3 and 2 and held
        // wins. On a tie the first argument stays.
        return rank[b & 3] > rank[a & 3] ? b : a;
    }

    int clickState()
    {
        // While a control is being captured, the button the player presses is meant for the
        // capture and must not click in the menu as well.
        if (gameGetCapturingControl() != 0)
            return GameInputIdle;
        const int mouse = gameGetMouseLeftState();
        int click = mouse < 0 ? GameInputIdle : mouse;
        for (int player = 0; player < gameGetPlayerCount(); ++player)
            click = strongerClick(click, gameGetControlCodeState(gameGetPlayerControls(player), GameControlFire));
        return click;
    }

    /// The joined players' movement moves the cursor, and the system pointer with it while
    /// the window has the focus (elsewhere the pointer is the user's).
    void moveWithPlayers()
    {
        float dx = 0.f;
        float dy = 0.f;
        // Scales the step by the real frame time: a frame of 0.04 seconds counts as 2, so full
        // deflection moves the cursor 30 units. The players' movements add up, and opposite ones
        // cancel out.
        const float frames = gameGetFrameTime() / referenceFrameTime;
        for (int player = 0; player < gameGetPlayerCount(); ++player)
        {
            const GameControls* controls = gameGetPlayerControls(player);
            dx += controls->moveX * cursorSpeed * frames;
            dy += controls->moveY * cursorSpeed * frames;
        }
        // A movement up (moveY > 0) goes towards smaller y, on the screen as in the view.
        cursor.x += dx;
        cursor.y -= dy;
        // The cursor keeps the fraction, while the system pointer moves by whole pixels; a step of
        // 0.4 rounds to 0 and does not warp it.
        const int pixelsX = static_cast<int>(std::lround(dx));
        const int pixelsY = static_cast<int>(std::lround(-dy));
        // With a mouse present, the next frame takes the cursor from the mouse again. The pointer
        // has to follow the players' movement, or that movement would be undone.
        if ((pixelsX != 0 || pixelsY != 0) && mivom::InputManager::getInstance()->hasFocus())
            pointerWarp(pixelsX, pixelsY);
    }
}

void GameMenuSpriteDeleter::operator()(mivom::Sprite* sprite) const
{
    gameDeleteObject(sprite);
}

int gameRectContains(const GameRect* rect, float px, float py)
{
    // A button without a hit rectangle passes null and is never hit. The edges count as inside:
    // with x 10 and width 20, both 10 and 30 are hits.
    if (!rect)
        return 0;
    const float dx = px - rect->x;
    const float dy = py - rect->y;
    return dx >= 0.f && dx <= rect->width && dy >= 0.f && dy <= rect->height ? 1 : 0;
}

// Screens and buttons

GameMenuScreen* gameCreateMenuScreen(const GameImage& background, GameMenuScreenFunction customUpdate,
                                     GameMenuScreenFunction customDraw)
{
    // The caller owns the screen: gameFreeScreen empties it but does not delete it. Bit 0 of the
    // flags records whether there is a background to draw.
    GameMenuScreen* screen = new GameMenuScreen();
    screen->background = background;
    screen->flags = background.get() ? 1 : 0;
    screen->customUpdate = customUpdate;
    screen->customDraw = customDraw;
    return screen;
}

GameMenuButton* gameCreateButton(GameMenuScreen* screen, float x, float y, GameMenuButtonFunction onActivate,
                                 GameMenuButtonFunction customUpdate, GameMenuButtonFunction customDraw)
{
    // The list puts the newest button first, so buttons are updated and drawn in the reverse of
    // their creation order, and later ones lie underneath. Its nodes do not move, so the returned
    // pointer holds until the button is removed.
    GameMenuButton& button = screen->buttons.pushFront();
    for (mivop::Vector2<float>& position : button.positions)
        position = mivop::Vector2<float>(x, y);
    button.sprite.reset(gameCreateEmptySprite());
    button.onActivate = onActivate;
    button.customUpdate = customUpdate;
    button.customDraw = customDraw;
    return &button;
}

void gameSetButtonImage(GameMenuButton* button, int visual, const GameImage& image)
{
    if (!isVisual(visual))
        return;
    button->images[visual] = image;
    button->flags |= imageBit(visual);
    // The hit rectangle comes from the normal look alone, so hovering over a button with a larger
    // picture does not change its area. It copies the position as it is now; moving the button
    // later does not move it.
    if (visual != GameButtonNormal)
        return;
    const mivop::Vector2<float> size = gameGetImageSize(image);
    button->hitRect = {button->positions[0].getX(), button->positions[0].getY(), size.getX(), size.getY()};
    button->hasHitRect = true;
}

void gameSetButtonAnimation(GameMenuButton* button, int visual, mivom::Animation* animation)
{
    if (!isVisual(visual))
        return;
    button->animations[visual] = animation;
    // The bit is set for a null animation too, which is why drawing also tests the pointer.
    button->flags |= animationBit(visual);
    if (visual != GameButtonNormal || !animation)
        return;
    // The first frame's size stands for the whole animation, and this replaces a rectangle set
    // earlier from the normal image.
    const int first = animation->getFirstFrameIndex();
    button->hitRect = {button->positions[0].getX(), button->positions[0].getY(),
                       static_cast<float>(animation->getFrameWidth(first)),
                       static_cast<float>(animation->getFrameHeight(first))};
    button->hasHitRect = true;
}

GameMenuButton* gameAddMenuButton(GameMenuScreen* screen, float x, float y, GameMenuButtonFunction onActivate,
                                  const char* nameFormat, int number0, int number1, int number2,
                                  GameMenuButtonFunction customUpdate, GameMenuButtonFunction customDraw)
{
    GameMenuButton* button = gameCreateButton(screen, x, y, onActivate, customUpdate, customDraw);
    const int numbers[GameButtonVisualCount] = {number0, number1, number2};
    for (int visual = 0; visual < GameButtonVisualCount; ++visual)
    {
        char name[64];
        // The format takes one number: "M_play%01d" with 1, 2, 2 looks up M_play1 once and M_play2
        // twice. Names longer than 63 characters are cut.
        std::snprintf(name, sizeof name, nameFormat, numbers[visual]);
        gameSetButtonImage(button, visual, gameGetImage(name));
    }
    return button;
}

int gameGetButtonVisual(const GameMenuButton* button)
{
    return button->flags & visualMask;
}

void gameSetButtonVisual(GameMenuButton* button, int visual)
{
    // Replaces the low two bits and keeps the picture bits: flags 0x16 with visual 1 become 0x15.
    button->flags = static_cast<std::uint8_t>((button->flags & ~visualMask) | (visual & visualMask));
}

bool gameButtonHasImage(const GameMenuButton* button, int visual)
{
    return isVisual(visual) && (button->flags & imageBit(visual)) != 0;
}

bool gameButtonHasAnimation(const GameMenuButton* button, int visual)
{
    return isVisual(visual) && (button->flags & animationBit(visual)) != 0;
}

const GameRect* gameGetButtonHitRect(const GameMenuButton* button)
{
    return button->hasHitRect ? &button->hitRect : nullptr;
}

bool gameCursorOnButton(const GameMenuButton* button)
{
    return gameRectContains(gameGetButtonHitRect(button), cursor.x, cursor.y) != 0;
}

void gameDefaultButtonUpdate(GameMenuButton* button)
{
    // A click runs over several frames: the press stores the button, holding shows the pressed
    // look, and the release over the same button activates it. A button already marked activated
    // from elsewhere skips the cursor test and goes straight to its callback.
    if (gameGetButtonVisual(button) != GameButtonActivated)
    {
        gameSetButtonVisual(button, GameButtonNormal);
        if (gameCursorOnButton(button))
        {
            gameSetButtonVisual(button, GameButtonHovered);
            if (cursor.click == GameInputPressed)
                pressedButton = button;
            if (cursor.click == GameInputHeld)
            {
                // The pressed look follows the cursor, even when the press began on another
                // button; the release is what checks where it began.
                gameSetButtonVisual(button, GameButtonPressed);
                return;
            }
            if (cursor.click == GameInputReleased)
            {
                if (pressedButton == button)
                    gameSetButtonVisual(button, GameButtonActivated);
                pressedButton = nullptr;
            }
        }
    }
    if (gameGetButtonVisual(button) == GameButtonActivated)
    {
        // The visual is reset before the callback, so the button is not activated again in the
        // next frame. The callback must not free its button, since the screen's loop still steps
        // on from it.
        gameSetButtonVisual(button, GameButtonNormal);
        if (button->onActivate)
            button->onActivate(button);
    }
}

void gameDefaultButtonDraw(GameMenuButton* button)
{
    const int visual = gameGetButtonVisual(button);
    // The activated value would index past the arrays of the drawn visuals.
    if (visual == GameButtonActivated)
        return;
    const mivop::Vector2<float>& position = button->positions[visual];
    if (gameButtonHasAnimation(button, visual) && button->animations[visual])
    {
        mivom::Sprite* sprite = button->sprite.get();
        // Setting the animation just when it changes lets it play on; an unconditional call would
        // set it anew each frame.
        if (sprite->getAnimation() != button->animations[visual])
            sprite->setAnimation(button->animations[visual]);
        gameSetLocalPosition(sprite, position.getX(), position.getY());
        gameDraw(sprite);
    }
    // A visual may have both an animation and an image, in which case the image is drawn on top.
    if (gameButtonHasImage(button, visual))
        gameDrawMenuImage(button->images[visual], position.getX(), position.getY());
}

void gameUpdateScreen(GameMenuScreen* screen)
{
    if (!screen)
        return;
    if (screen->customUpdate)
        screen->customUpdate(screen);
    else
    {
        for (GameMenuButton& button : screen->buttons)
        {
            if (button.customUpdate)
                button.customUpdate(&button);
            else
                gameDefaultButtonUpdate(&button);
        }
    }
    // A release beside the buttons also ends the click. Otherwise a later press on empty ground,
    // dragged onto the old button, would activate it.
    if (cursor.click == GameInputReleased)
        pressedButton = nullptr;
}

void gameDrawScreen(GameMenuScreen* screen)
{
    if (!screen)
        return;
    if (screen->customDraw)
        screen->customDraw(screen);
    else
        gameDefaultScreenDraw(screen);
}

void gameDefaultScreenDraw(GameMenuScreen* screen)
{
    // The background is drawn first so that the buttons lie over it.
    if (screen->flags & 1)
        gameDrawMenuImage(screen->background, 0.f, 0.f);
    for (GameMenuButton& button : screen->buttons)
    {
        if (button.customDraw)
            button.customDraw(&button);
        else
            gameDefaultButtonDraw(&button);
    }
}

void gameFreeScreen(GameMenuScreen* screen)
{
    if (!screen)
        return;
    for (GameMenuButton& button : screen->buttons)
    {
        // The records are about to be deleted, so a pointer to one of them must not remain. A
        // pressed button on another screen is left alone.
        if (pressedButton == &button)
            pressedButton = nullptr;
    }
    screen->buttons.clear();
}

GameMenuButton* gameGetPressedButton()
{
    return pressedButton;
}

void gameSetPressedButton(GameMenuButton* button)
{
    pressedButton = button;
}

// Shared sprites

void gameCreateMenuSprites()
{
    if (!imageSprite)
        imageSprite = gameCreateEmptySprite();
}

void gameDeleteMenuSprites()
{
    gameDeleteObject(imageSprite);
    imageSprite = nullptr;
}

mivom::Sprite* gameGetMenuImageSprite()
{
    return imageSprite;
}

mivop::Vector2<float> gameGetImageSize(const GameImage& image)
{
    const mivom::Image* texture = image.getImage();
    // An image without a texture gives a default vector, so callers need no null test of their
    // own.
    if (!texture)
        return mivop::Vector2<float>();
    return mivop::Vector2<float>(static_cast<float>(texture->getSize().x), static_cast<float>(texture->getSize().y));
}

void gameDrawMenuImage(const GameImage& image, float x, float y)
{
    // One sprite serves all menu images, so each call overwrites the image and position of the one
    // before. Nothing is drawn until gameCreateMenuSprites has run.
    if (!imageSprite || !image.get())
        return;
    // Each image at its own size: the shared sprite takes the image's whole rectangle.
    imageSprite->setImage(image, true);
    gameSetLocalPosition(imageSprite, x, y);
    gameDraw(imageSprite);
}

// Images

void gameLoadImageRange(const char* nameFormat, const char* pathFormat, int first, int end, int step)
{
    // A step of 0 or less loads nothing instead of looping forever. First 1, end 3 and step 1 load
    // numbers 1 and 2.
    for (int n = first; step > 0 && n < end; n += step)
    {
        char name[64];
        char path[128];
        std::snprintf(name, sizeof name, nameFormat, n);
        std::snprintf(path, sizeof path, pathFormat, n);
        gameLoadImage(name, path, menuGroup);
    }
}

void gameUnloadImageRange(const char* nameFormat, int first, int end, int step)
{
    // Needs the same first, end and step as the loading, or some images stay loaded.
    for (int n = first; step > 0 && n < end; n += step)
    {
        char name[64];
        std::snprintf(name, sizeof name, nameFormat, n);
        gameUnloadImage(name);
    }
}

// The cursor

void gameUpdateMenuCursor()
{
    // With a mouse the cursor starts each frame at the mouse's place in the view; without one it
    // goes on from where the players left it.
    if (const mivom::Mouse* mouse = mivom::InputManager::getInstance()->getMouse(0))
    {
        const mivop::Vector2<float> world = mouse->getWorldPosition(false);
        cursor.x = world.getX();
        cursor.y = world.getY();
    }
    // During a capture or a name entry the players' controls serve that purpose and must not push
    // the cursor about.
    if (gameGetCapturingControl() == 0 && !gameIsNameEntryActive())
        moveWithPlayers();
    cursor.click = clickState();
}

void gameUpdateMenuInput()
{
    // The controls are refreshed before the cursor, which reads their movement and fire state; the
    // other way round it would act on the previous frame's values.
    for (int player = 0; player < gameGetPlayerCount(); ++player)
        gameUpdateControls(gameGetPlayerControls(player));
    gameUpdateMenuCursor();
}

GameMenuCursor& gameGetMenuCursor()
{
    return cursor;
}

float gameGetCursorX()
{
    return cursor.x;
}

float gameGetCursorY()
{
    return cursor.y;
}

int gameGetCursorClickState()
{
    return cursor.click;
}

#ifdef MIVO_TEST_SEAMS
void gameSeamsSetPointerWarp(void (*warp)(int dx, int dy))
{
    // Passing null puts the real pointer movement back.
    pointerWarp = warp ? warp : warpSystemPointer;
}
#endif
