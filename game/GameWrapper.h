#ifndef GAME_GAMEWRAPPER_H
#define GAME_GAMEWRAPPER_H

// The game's thin layer over the engine: every screen of the game is built from engine
// sprites, texts, sounds and cameras through these plain functions, resources are named by
// strings, and drawing goes to the engine's off-screen image (the SFML manager's render
// texture).
//
// Objects made here belong to the caller, who deletes them with gameDeleteObject or plain
// delete. The loading and creating functions may run on a level's loader thread while the
// main thread only plays the loading video; everything else runs on the main thread.
//
// Resource groups: a null group argument means "General"; any other string, the empty string
// included, names a group of its own. Images are found whatever group loaded them; fonts only
// when they were loaded for exactly "General"; animations in any group unless one is named.

#include <cstdint>

#include <SFML/Graphics/RenderWindow.hpp>

#include "Geometry/Vector2.h"
#include "Graphics/Color.h"
#include "Resources/DataManager.h"

namespace sf
{
    class Font;
    class Music;
    class Sound;
    class SoundSource;
}

namespace mivom
{
    class Animation;
    class Camera;
    class Entity;
    class Graphic;
    class Sprite;
    class Text;
}

/// The counted handle in which the engine hands out images.
typedef mivom::DataManager::ImageHandle GameImage;

// Sprites and graphics

/// A new sprite without texture or animation.
mivom::Sprite* gameCreateEmptySprite();

/// A new sprite showing the image of that name; without such an image it has no texture.
mivom::Sprite* gameCreateImageSprite(const char* name);

/// A new sprite playing the animation of that name (any group); none: no texture.
mivom::Sprite* gameCreateAnimatedSprite(const char* name);

/// A new entity playing the animation of that name (any group); none: no texture.
mivom::Entity* gameCreateAnimatedEntity(const char* name);

/// Gives the sprite the animation of that name (any group when group is null), rewound, with
/// the animation's loop count, playing: 0. 1, and the sprite unchanged, when there is no such
/// animation (or no sprite).
int gameSetSpriteAnimation(mivom::Sprite* sprite, const char* name, const char* group);

/// Deletes an engine object through its virtual destructor; null is ignored.
void gameDeleteObject(mivom::Graphic* object);
void gameDeleteObject(mivom::Camera* object);
void gameDeleteObject(sf::SoundSource* object);

/// The position as given (mode 1), or in world coordinates (mode 0: the parent map's
/// position is taken off when the sprite belongs to one).
void gameSetPosition(mivom::Sprite* sprite, float x, float y);
void gameSetLocalPosition(mivom::Sprite* sprite, float x, float y);

/// The position as stored (mode 1).
void gameGetPosition(mivom::Sprite* sprite, float* x, float* y);
mivop::Vector2<float> gameGetPositionVector(mivom::Sprite* sprite);

/// Moves the graphic; its observers are told.
void gameMove(mivom::Graphic* graphic, float dx, float dy);
void gameMoveBy(mivom::Graphic* graphic, const mivop::Vector2<float>& offset);

/// Scale, rotation (degrees) and origin (pixels) of the sprite's transform; no event.
void gameSetScale(mivom::Sprite* sprite, float sx, float sy);
void gameSetRotation(mivom::Sprite* sprite, float degrees);
void gameSetOrigin(const mivop::Vector2<float>& origin, mivom::Sprite* sprite);

/// The origin as fractions of the current frame (0.5, 0.5 is the centre).
void gameSetRelativeOrigin(mivom::Graphic* graphic, float rx, float ry);

void gameSetColor(mivom::Color color, mivom::Sprite* sprite);

/// Shows the image; the texture rectangle stays as it was.
void gameSetSpriteImage(mivom::Sprite* sprite, const GameImage& image);

void gameSetTextureRect(const mivop::Vector2<int>& position, const mivop::Vector2<int>& size, mivom::Sprite* sprite);

/// The texture rectangle's size times the sprite's scale.
mivop::Vector2<float> gameGetSize(mivom::Sprite* sprite);

/// Draws the graphic into the engine's off-screen image; null is ignored.
void gameDraw(mivom::Graphic* graphic);

// Engine state and values

sf::RenderWindow* gameGetWindow();

/// The window's video mode size.
mivop::Vector2<int> gameGetWindowSize();

void gameSetFramerateLimit(int limit);

/// Seconds since the engine's clock started (shader time).
float gameGetElapsedTime();

/// Seconds of the last frame; every timer, speed and animation of the game is scaled by it.
float gameGetFrameTime();

/// After a loop that blocked the main loop (a level loaded behind the loading video, a
/// video played to its end): the next frame's time counts from now, not from the frame
/// before the loop.
void gameRestartFrameClock();

mivop::Vector2<float> gameMakeVector(float x, float y);
mivom::Color gameMakeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// Resources

void gameLoadImage(const char* name, const char* path, const char* group);

/// An animation file or folder, registered under the names it declares.
void gameLoadAnimation(const char* path, const char* group);
void gameLoadSound(const char* name, const char* path, const char* group);
void gameLoadFont(const char* name, const char* path, const char* group);

/// The image of that name, whatever group loaded it; an empty handle when there is none.
GameImage gameGetImage(const char* name);

/// The animation of that name in any group, or null.
mivom::Animation* gameGetAnimation(const char* name);

/// The animation of that name in the group (any group when group is null), or null.
mivom::Animation* gameGetAnimationInGroup(const char* name, const char* group);

/// The font of that name when it was loaded for "General"; else null.
sf::Font* gameGetFont(const char* name);

void gameUnloadImage(const char* name);
void gameUnloadAnimation(const char* name);

// Sound and music

/// A new sound bound to the sound buffer of that name (none: a silent sound).
sf::Sound* gameCreateSound(const char* name);

/// Plays the sound from its start, also when it is playing.
void gamePlaySound(sf::Sound* sound);

/// Volume 0 to 100.
void gameSetSoundVolume(sf::SoundSource* sound, float volume);

/// A new music streamed from the file; it is returned whether or not the file opened.
sf::Music* gameCreateMusic(const char* path);

// The HUD text: one engine text reused for every text that the game draws

/// A new engine text: default font, size 20, white.
mivom::Text* gameCreateHudText();

/// The HUD text that the setters below act on; null until one is set.
mivom::Text* gameGetHudText();
void gameSetHudText(mivom::Text* text);

/// The setters do nothing while there is no HUD text. Strings are UTF-8.
void gameSetHudTextPosition(float x, float y);
void gameSetHudTextString(const char* text);
void gameSetHudTextFont(sf::Font* font);
void gameSetHudTextSize(unsigned size);

// Input, device 0 of each kind

/// The key state on keyboard 0 (1 pressed this frame, 2 held, 0 released this frame, -1 up
/// or no keyboard).
int gameGetKeyState(int key);

/// The left button's state on mouse 0, the same values.
int gameGetMouseLeftState();

/// Mouse 0's pointer in the units of the off-screen image's view, truncated to whole pixels
/// and mapped through the window's current view; (0, 0) without mouse or window.
mivop::Vector2<float> gameGetMousePosition();

// Cameras

/// A new camera of that size and centre.
mivom::Camera* gameCreateCamera(const mivop::Vector2<float>& size, const mivop::Vector2<float>& centre);

/// Creates the layer's two cameras (the wrapper camera and level B's), centre (800, 450),
/// size (1600, 900), and takes the wrapper camera's left and top. Game start-up.
void gameCreateWrapperCameras();

/// Deletes them again (game shut-down).
void gameDeleteWrapperCameras();

/// The wrapper camera and level B's camera; null outside start-up and shut-down.
mivom::Camera* gameGetWrapperCamera();
mivom::Camera* gameGetLevelBCamera();

/// The wrapper camera view's left and top when it was created (both 0).
int gameGetCameraLeft();
int gameGetCameraTop();

/// These act on the wrapper camera.
void gameSetCameraCenter(const mivop::Vector2<float>& centre);
void gameSetCameraRotation(float degrees);
void gameUpdateCamera();
void gameRefreshCamera();

#endif
