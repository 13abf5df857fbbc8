#ifndef GAME_LEVELC_LEVELCRESOURCES_H
#define GAME_LEVELC_LEVELCRESOURCES_H

// Level C's pictures: the images and animation files (loaded once per run), the 59 image
// sprites (made at every load, deleted by the deinit) and the 27 animated sprites (made once
// per run; a slot whose animation must play again from its start gets a fresh sprite, and the
// old one is deleted).

namespace mivom
{
    class Sprite;
}

/// The image sprites the level draws, by their index in levelCImageSprites.
enum LevelCImageSprite
{
    LevelCImageBackground = 0,
    LevelCImageForeground = 1,
    LevelCImageEnemyHit = 6,         ///< 6 to 9: fire types 0, 1, 2 and 7
    LevelCImageShip1Shot = 10,       ///< 10 to 12: straight, left, right
    LevelCImageShip2Shot = 13,       ///< 13 to 15
    LevelCImageEnemyShot = 16,
    LevelCImageVioletShot = 17,
    LevelCImageGreenShot = 18,
    LevelCImageUpperPanel = 32,
    LevelCImageLowerPanel = 33,
    LevelCImagePauseLogo = 34,
    LevelCImageOptions1 = 36,
    LevelCImageOptions2 = 37,
    LevelCImageResume1 = 38,
    LevelCImageResume2 = 39,
    LevelCImageQuit1 = 40,
    LevelCImageQuit2 = 41,
    LevelCImageMiniBossHit = 42,
    LevelCImageEndLayer = 45,
    LevelCImageSpreadLeft = 48,
    LevelCImageSpreadDown = 51,
    LevelCImageWing2Hit = 56,
    LevelCImageWing1Hit = 57,
    LevelCImageCentreHit = 58,
    LevelCImageSpriteCount = 59
};

/// The animated sprites, by their index in levelCAnimSprites.
enum LevelCAnimSprite
{
    LevelCAnimLaserLoad = 0,
    LevelCAnimLaserBeam = 1,
    LevelCAnimCentreExplosion = 2,
    LevelCAnimWing1Explosion = 3,
    LevelCAnimWing2Explosion = 4,
    LevelCAnimShipNeutral = 5,       ///< + ship index, and so on
    LevelCAnimShipExplosion = 7,
    LevelCAnimShipAppearing = 9,
    LevelCAnimShipForward = 11,
    LevelCAnimShipBackward = 13,
    LevelCAnimShipRight = 15,
    LevelCAnimShipLeft = 17,
    LevelCAnimBossCentre = 24,
    LevelCAnimBossWing1 = 25,
    LevelCAnimBossWing2 = 26,
    LevelCAnimSpriteCount = 27
};

extern mivom::Sprite* levelCImageSprites[LevelCImageSpriteCount];
extern mivom::Sprite* levelCAnimSprites[LevelCAnimSpriteCount];

/// The images and animation files, once per run.
void levelCLoadImages();

/// The 59 image sprites, centred and placed as the level needs them.
void levelCCreateImageSprites();

/// Deletes the image sprites (the deinit).
void levelCDeleteImageSprites();

/// The 27 animated sprites, once per run.
void levelCCreateAnimatedSprites();

/// The animated sprite slot gets a fresh sprite of the animation, centred, that plays from its
/// start; the sprite it held is deleted.
void levelCRenewAnimSprite(int slot, const char* animation);

/// A new sprite of the animation with its origin at the frame's centre.
mivom::Sprite* levelCCreateCentredAnimSprite(const char* animation);

/// Places the sprite at (x, y) and draws it.
void levelCDrawAt(mivom::Sprite* sprite, float x, float y);

#ifdef MIVO_TEST_SEAMS
/// Test builds: the once-per-run marks cleared (the sprites they made are deleted).
void levelCSeamsResetResources();
#endif

#endif
