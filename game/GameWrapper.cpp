/*
 * Forwards the game's plain function calls to the engine's singletons and objects, turning names,
 * null groups and bare numbers into the types the engine takes. Resource calls go through the data
 * manager, window, clock and drawing calls through the SFML manager, input through device 0 of the
 * input manager. The little state kept here is a borrowed HUD text and two cameras that this code
 * creates and deletes itself. Calls on the HUD text or the wrapper camera do nothing until it
 * exists, whereas most functions that take a sprite or graphic use the pointer unchecked, so the
 * caller must pass a live object.
 */
#include "game/GameWrapper.h"

#include <algorithm>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "Core/InputManager.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "Graphics/Camera.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Resources/Animation.h"
#include "Resources/AnimationState.h"
#include "World/Entity.h"

namespace
{
    // What a null group means to the loaders, and the group that the image, font and sound lookups
    // pass on.
    const char* const generalGroup = "General";

    const mivop::Vector2<float> screenCentre(800.f, 450.f);
    const mivop::Vector2<float> screenSize(1600.f, 900.f);

    // Borrowed, since nothing here deletes it. The setters test only for null, so whoever deletes
    // the text must first set another one or null.
    mivom::Text* hudText = nullptr;
    mivom::Camera* wrapperCamera = nullptr;
    mivom::Camera* levelBCamera = nullptr;
    int cameraLeft = 0;
    int cameraTop = 0;

    /// The group a loading function stores into: null stands for "General".
    std::string groupOrGeneral(const char* group)
    {
        return group ? group : generalGroup;
    }

    mivom::DataManager* data()
    {
        return mivom::DataManager::getInstance();
    }
}

// Sprites and graphics

mivom::Sprite* gameCreateEmptySprite()
{
    return new mivom::Sprite();
}

mivom::Sprite* gameCreateImageSprite(const char* name)
{
    // The counted handle is kept in a local, so that the image stays held while the sprite is
    // built from it.
    const GameImage image = gameGetImage(name);
    return image.get() ? new mivom::Sprite(image) : new mivom::Sprite();
}

mivom::Sprite* gameCreateAnimatedSprite(const char* name)
{
    return new mivom::Sprite(gameGetAnimation(name));
}

mivom::Entity* gameCreateAnimatedEntity(const char* name)
{
    mivom::Entity* entity = new mivom::Entity();
    entity->setAnimation(gameGetAnimation(name));
    return entity;
}

int gameSetSpriteAnimation(mivom::Sprite* sprite, const char* name, const char* group)
{
    mivom::Animation* animation = gameGetAnimationInGroup(name, group);
    if (!animation || !sprite)
        return 1;
    sprite->setAnimation(animation);
    // Fetched only after setAnimation, so that the rewind, the loop count and the play act on what
    // the sprite holds for the new animation.
    mivom::AnimationState* state = sprite->getAnimationState();
    state->rewind();
    state->setLoops(animation->getLoops());
    state->play();
    return 0;
}

// One overload for each base class through which objects arrive. Sounds and musics both come in as
// sf::SoundSource, so callers need the full SFML class for that conversion.
void gameDeleteObject(mivom::Graphic* object)
{
    delete object;
}

void gameDeleteObject(mivom::Camera* object)
{
    delete object;
}

void gameDeleteObject(sf::SoundSource* object)
{
    delete object;
}

void gameSetPosition(mivom::Sprite* sprite, float x, float y)
{
    sprite->setPosition(mivop::Vector2<float>(x, y), 1);
}

void gameSetLocalPosition(mivom::Sprite* sprite, float x, float y)
{
    sprite->setPosition(mivop::Vector2<float>(x, y), 0);
}

void gameGetPosition(mivom::Sprite* sprite, float* x, float* y)
{
    const mivop::Vector2<float> position = sprite->getPosition(1);
    *x = position.getX();
    *y = position.getY();
}

mivop::Vector2<float> gameGetPositionVector(mivom::Sprite* sprite)
{
    return sprite->getPosition(1);
}

void gameMove(mivom::Graphic* graphic, float dx, float dy)
{
    graphic->move(dx, dy);
}

void gameMoveBy(mivom::Graphic* graphic, const mivop::Vector2<float>& offset)
{
    graphic->move(offset);
}

void gameSetScale(mivom::Sprite* sprite, float sx, float sy)
{
    // The qualified name calls SFML's own setter even if the engine's sprite declares one of the
    // same name, so no engine code runs on the change. The rotation, origin, colour and texture
    // rectangle setters do the same.
    sprite->sf::Sprite::setScale(sx, sy);
}

void gameSetRotation(mivom::Sprite* sprite, float degrees)
{
    sprite->sf::Sprite::setRotation(degrees);
}

void gameSetOrigin(const mivop::Vector2<float>& origin, mivom::Sprite* sprite)
{
    sprite->sf::Sprite::setOrigin(origin.getX(), origin.getY());
}

void gameSetRelativeOrigin(mivom::Graphic* graphic, float rx, float ry)
{
    graphic->setRelativeOrigin(rx, ry);
}

void gameSetColor(mivom::Color color, mivom::Sprite* sprite)
{
    sprite->sf::Sprite::setColor(color);
}

void gameSetSpriteImage(mivom::Sprite* sprite, const GameImage& image)
{
    // Since the rectangle is kept, a picture of another size needs a gameSetTextureRect call as
    // well.
    sprite->setImage(image, false);
}

void gameSetTextureRect(const mivop::Vector2<int>& position, const mivop::Vector2<int>& size, mivom::Sprite* sprite)
{
    sprite->sf::Sprite::setTextureRect(sf::IntRect(position.getX(), position.getY(), size.getX(), size.getY()));
}

// Rotation is not counted, and the sign of the scale is kept: a 200 pixel wide rectangle gives 100
// at scale 0.5 but -200 at scale -1.
mivop::Vector2<float> gameGetSize(mivom::Sprite* sprite)
{
    const sf::IntRect rectangle = sprite->getTextureRect();
    const sf::Vector2f scale = sprite->sf::Sprite::getScale();
    return mivop::Vector2<float>(static_cast<float>(rectangle.width) * scale.x,
                                 static_cast<float>(rectangle.height) * scale.y);
}

void gameDraw(mivom::Graphic* graphic)
{
    // A cross cast, because the graphic type itself need not be drawable. It yields null for a
    // null pointer and for a graphic that is not an sf::Drawable, and then nothing is drawn.
    const sf::Drawable* drawable = dynamic_cast<const sf::Drawable*>(graphic);
    sf::RenderTexture* image = mivom::SFMLManager::getInstance()->getRenderTexture();
    if (drawable && image)
        image->draw(*drawable);
}

// Engine state and values

sf::RenderWindow* gameGetWindow()
{
    return mivom::SFMLManager::getInstance()->getWindow();
}

mivop::Vector2<int> gameGetWindowSize()
{
    return mivom::SFMLManager::getInstance()->getWindowSize();
}

void gameSetFramerateLimit(int limit)
{
    // Negative limits are raised to 0 before the cast, which would otherwise turn -1 into
    // 4294967295.
    mivom::SFMLManager::getInstance()->setFramerateLimit(static_cast<unsigned>(std::max(limit, 0)));
}

float gameGetElapsedTime()
{
    return mivom::SFMLManager::getInstance()->getElapsedTime();
}

float gameGetFrameTime()
{
    return mivom::SFMLManager::getInstance()->getFrameTime();
}

void gameRestartFrameClock()
{
    mivom::SFMLManager::getInstance()->startClock();
}

mivop::Vector2<float> gameMakeVector(float x, float y)
{
    return mivop::Vector2<float>(x, y);
}

mivom::Color gameMakeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return mivom::Color(r, g, b, a);
}

// Resources

void gameLoadImage(const char* name, const char* path, const char* group)
{
    data()->loadImage(name, path, nullptr, false, groupOrGeneral(group));
}

void gameLoadAnimation(const char* path, const char* group)
{
    data()->loadAnimation(path, 0, groupOrGeneral(group));
}

void gameLoadSound(const char* name, const char* path, const char* group)
{
    data()->loadSound(name, path, groupOrGeneral(group));
}

void gameLoadFont(const char* name, const char* path, const char* group)
{
    data()->loadFont(name, path, groupOrGeneral(group));
}

GameImage gameGetImage(const char* name)
{
    return data()->getImage(name, generalGroup);
}

mivom::Animation* gameGetAnimation(const char* name)
{
    return data()->getAnimation(name, "");
}

mivom::Animation* gameGetAnimationInGroup(const char* name, const char* group)
{
    // Unlike in the loaders, null does not stand for "General" here, so a caller who wants only
    // that group has to name it.
    return data()->getAnimation(name, group ? group : "");
}

sf::Font* gameGetFont(const char* name)
{
    return data()->getFont(name, generalGroup);
}

void gameUnloadImage(const char* name)
{
    data()->unloadImage(name, nullptr, false);
}

void gameUnloadAnimation(const char* name)
{
    data()->unloadAnimation(name);
}

// Sound and music

sf::Sound* gameCreateSound(const char* name)
{
    sf::Sound* sound = new sf::Sound();
    // An sf::Sound keeps only a pointer to its buffer, so the buffer must stay loaded for as long
    // as the sound uses it.
    if (const sf::SoundBuffer* buffer = data()->getSound(name, generalGroup))
        sound->setBuffer(*buffer);
    return sound;
}

void gamePlaySound(sf::Sound* sound)
{
    sound->play();
}

void gameSetSoundVolume(sf::SoundSource* sound, float volume)
{
    sound->setVolume(volume);
}

sf::Music* gameCreateMusic(const char* path)
{
    sf::Music* music = new sf::Music();
    // The music reads from the file while it plays, so the file has to stay available for the
    // whole life of the object.
    music->openFromFile(path);
    return music;
}

// The HUD text

mivom::Text* gameCreateHudText()
{
    return new mivom::Text();
}

mivom::Text* gameGetHudText()
{
    return hudText;
}

void gameSetHudText(mivom::Text* text)
{
    hudText = text;
}

void gameSetHudTextPosition(float x, float y)
{
    if (hudText)
        hudText->setPosition(mivop::Vector2<float>(x, y), 1);
}

void gameSetHudTextString(const char* text)
{
    if (hudText)
        hudText->setUtf8String(text ? text : "");
}

void gameSetHudTextFont(sf::Font* font)
{
    // A null font, as gameGetFont returns for an unknown name, leaves the current font in place.
    if (hudText && font)
        hudText->setFont(*font);
}

void gameSetHudTextSize(unsigned size)
{
    if (hudText)
        hudText->setCharacterSize(size);
}

// Input

int gameGetKeyState(int key)
{
    const mivom::Keyboard* keyboard = mivom::InputManager::getInstance()->getKeyboard(0);
    return keyboard ? keyboard->getKeyState(key) : mivom::KeyUp;
}

int gameGetMouseLeftState()
{
    const mivom::Mouse* mouse = mivom::InputManager::getInstance()->getMouse(0);
    return mouse ? mouse->getLeftButtonState() : mivom::KeyUp;
}

mivop::Vector2<float> gameGetMousePosition()
{
    const mivom::Mouse* mouse = mivom::InputManager::getInstance()->getMouse(0);
    const sf::RenderWindow* window = gameGetWindow();
    if (!mouse || !window)
        return mivop::Vector2<float>();
    const mivop::Vector2<float> world = mouse->getWorldPosition(false);
    // The cast cuts towards zero, so 12.9 becomes 12. The mapping then uses the view set on the
    // window at the time of the call: with a full-window view of 1600 by 900 centred on (800,
    // 450), pixel (400, 225) of an 800 by 450 window gives (800, 450).
    const sf::Vector2i pixel(static_cast<int>(world.getX()), static_cast<int>(world.getY()));
    const sf::Vector2f mapped = window->mapPixelToCoords(pixel);
    return mivop::Vector2<float>(mapped.x, mapped.y);
}

// Cameras

mivom::Camera* gameCreateCamera(const mivop::Vector2<float>& size, const mivop::Vector2<float>& centre)
{
    // The constructor takes the centre first and the size second, the reverse of this function.
    // Both have the same type, so the compiler would not notice a swap.
    return new mivom::Camera(centre, size);
}

void gameCreateWrapperCameras()
{
    // Lets a second call replace the cameras without leaking the first pair. Pointers handed out
    // by the getters before that are no longer valid.
    gameDeleteWrapperCameras();
    wrapperCamera = gameCreateCamera(screenSize, screenCentre);
    levelBCamera = gameCreateCamera(screenSize, screenCentre);
    const sf::Vector2f centre = wrapperCamera->getCenter();
    const sf::Vector2f size = wrapperCamera->getSize();
    // A snapshot that later camera moves do not update: 800 - 1600 / 2 = 0, and for the top 450 -
    // 900 / 2 = 0.
    cameraLeft = static_cast<int>(centre.x - size.x / 2.f);
    cameraTop = static_cast<int>(centre.y - size.y / 2.f);
}

// The pointers are set to null so that the getters and camera functions see that there is no
// camera, and so that calling this again does no harm. The stored left and top keep their values.
void gameDeleteWrapperCameras()
{
    delete wrapperCamera;
    wrapperCamera = nullptr;
    delete levelBCamera;
    levelBCamera = nullptr;
}

mivom::Camera* gameGetWrapperCamera()
{
    return wrapperCamera;
}

mivom::Camera* gameGetLevelBCamera()
{
    return levelBCamera;
}

int gameGetCameraLeft()
{
    return cameraLeft;
}

int gameGetCameraTop()
{
    return cameraTop;
}

void gameSetCameraCenter(const mivop::Vector2<float>& centre)
{
    if (wrapperCamera)
        wrapperCamera->setCenter(centre.getX(), centre.getY());
}

void gameSetCameraRotation(float degrees)
{
    if (wrapperCamera)
        wrapperCamera->setRotation(degrees);
}

void gameUpdateCamera()
{
    if (wrapperCamera)
        wrapperCamera->update();
}

void gameRefreshCamera()
{
    if (wrapperCamera)
        wrapperCamera->refresh();
}
