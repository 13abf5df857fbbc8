/*
 * Loads the level's sounds, images and animations once a run, then builds a fresh set of music,
 * sound and sprite objects on each entry. levelACreateSprites drives it: it loads, deletes the
 * previous audio objects, makes new ones and fills levelASprites; levelAReleaseSprites undoes the
 * per-entry part but leaves the loaded files in place. The two make functions wrap engine sprites
 * in LevelASprite and keep a count of live ones, which the deleter lowers again. Volumes, sound
 * playing and control names are helpers that work on what the entry has set up or on the player's
 * controls.
 */
#include <cstdio>
#include <string>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>

#include "Core/Joystick.h"
#include "Core/Keyboard.h"
#include "Core/Mouse.h"
#include "Graphics/Sprite.h"
#include "game/GameAudio.h"
#include "game/GameControls.h"
#include "game/GameProgress.h"
#include "game/GameWrapper.h"
#include "game/levelA/LevelARecords.h"
#include "utils/Logger.h"

// Level A's resources: its sounds and musics, its images and animation files (loaded once a
// run), the sprites it makes on every entry, and the printable names of player 1's controls.

LevelAAudio levelAAudio;
// Filled by levelACreateSprites and emptied by levelAReleaseSprites; between those calls it owns
// each sprite it holds, so other code should borrow the pointers and not delete them.
LevelASprites levelASprites;

namespace
{
    // Relative to the working directory. The closing slash is needed, because spritePath joins the
    // two parts without adding one.
    const char* const spritesFolder = "../../../Data/Sprites_A/";
    // Serves only the log message in firstTrackLength. makeSounds builds the path it really opens,
    // so a change of name has to be made in both places.
    const char* const firstTrackPath = "../../../Data/Sounds/Prot5Piste1.OGG";
    /// The play state's length when the first track could not be opened.
    const float defaultFirstTrackSeconds = 80.f;

    /// The sprites the level's records own now.
    long liveSprites = 0;

    // These two flags outlive levelAReleaseSprites, so a second entry to the level skips the
    // loading and only makes new objects.
    bool soundsLoaded = false;
    bool imagesLoaded = false;

    // Pairs the name under which a file is registered with its path; the same name is later given
    // to the create calls.
    struct NamedFile
    {
        const char* name;
        const char* file;
    };

    // Paths here are complete, unlike those of the images and animations. A name changed here must
    // also change in makeSounds, which looks sounds up by these strings.
    const NamedFile soundFiles[] = {
        {"A_Boom", "../../../Data/Sounds/explosion.wav"},
        {"A_Tir_Mob1", "../../../Data/Audio/Sounds/TirMob1.ogg"},
        {"A_Tir_Mob2", "../../../Data/Audio/Sounds/TirMob2.ogg"},
        {"A_Tir1", "../../../Data/Audio/Sounds/Tir1.ogg"},
        {"A_Tir2", "../../../Data/Audio/Sounds/Tir2.ogg"},
        {"A_ExplosionMob", "../../../Data/Audio/Sounds/ExplosionMob.ogg"},
        {"A_ExplosionJoueur", "../../../Data/Audio/Sounds/ExplosionJoueur.ogg"},
    };

    // Paths are relative to spritesFolder. Several contain accented letters, so saving this source
    // in another encoding can change the bytes of the path and the file that is looked for.
    const NamedFile imageFiles[] = {
        {"A_Particule_A", "Vaisseau/Particule_A.png"},
        {"A_Vaisseau_detruit_zigzag_A", "Ennemis/vaisseau_ennemi_detruit_A_zigzag.png"},
        {"A_Vaisseau_detruit_random_A", "vaisseau_ennemi_detruit_A_random.png"},
        {"A_Vaisseau_detruit_cercle_A", "vaisseau_ennemi_detruit_A_cercle.png"},
        {"A_ennemi_pelican", "Ennemis/VaisseauPelican.png"},
        {"A_Boss_Bouclier_A", "Boss/Boss_Bouclier_A.png"},
        {"A_Boss_Porte_A", "Boss/portes/portes0.png"},
        {"A_Shield_1_A", "Boss/Shield_1_A.png"},
        {"A_Shield_2_A", "Boss/Shield_2_A.png"},
        {"A_Boss_Barre_De_Vie_1_A", "Boss/Boss_Barre_De_Vie_1_A.png"},
        {"A_Boss_Barre_De_Vie_2_A", "Boss/Boss_Barre_De_Vie_2_A.png"},
        {"A_HUD_gauche", "HUD/HUD_gauche.png"},
        {"A_HUD_droite", "HUD/HUD_droite.png"},
        {"A_Pause_A", "HUD/Pause_A.png"},
        {"A_HUDFX_gauche", "HUD/HUD_FX_gauche.png"},
        {"A_HUDFX_droite", "HUD/HUD_FX_droite.png"},
        {"A_BoutonPause_0", "HUD/Bouton_Pause_A_0.png"},
        {"A_BoutonPause_1", "HUD/Bouton_Pause_A_1.png"},
        {"A_BoutonPause_2", "HUD/Bouton_Pause_A_2.png"},
        {"A_BoutonPause_4", "HUD/Bouton_Pause_A_4.png"},
        {"A_BoutonPause_5", "HUD/Bouton_Pause_A_5.png"},
        {"A_BoutonPause_6", "HUD/Bouton_Pause_A_6.png"},
        {"A_Vie_Vide_A", "HUD/BarreVie_Vide_A.png"},
        {"A_Vie_A", "HUD/BarreVie_A.png"},
        {"A_Lamp", "HUD/Lamp/Base.png"},
        {"A_Lamp1", "HUD/Lamp/Light_1.png"},
        {"A_Lamp2", "HUD/Lamp/Light_2.png"},
        {"A_Lamp3", "HUD/Lamp/Light_3.png"},
        {"A_Lamp4", "HUD/Lamp/Light_4.png"},
        {"A_Lamp5", "HUD/Lamp/Light_5.png"},
        {"A_Fond_A", "Décor/Univers.png"},
        {"A_Asteroide_A", "Décor/Asteroide_A.png"},
        {"A_Etoile_1_A", "Décor/Etoile_1_A.png"},
        {"A_Etoile_2_A", "Décor/Etoile_2_A.png"},
        {"A_Caillou_A", "Décor/Caillou_A.png"},
        {"A_Decor_A_0", "Décor/Décor_A (0).png"},
        {"A_Decor_A_1", "Décor/Décor_A (1).png"},
        {"A_Decor_A_2", "Décor/Décor_A (2).png"},
        {"A_Decor_A_3", "Décor/Décor_A (3).png"},
        {"A_Decor_A_4", "Décor/Décor_A (4).png"},
        {"A_Decor_A_5", "Décor/Décor_A (5).png"},
        {"A_Decor_A_6", "Décor/Décor_A (6).png"},
        {"A_Decor_A_7", "Décor/Décor_A (7).png"},
        {"A_Decor_A_8", "Décor/Décor_A (8).png"},
        {"A_Tir_Vaisseau_2_A", "Vaisseau/Tir_Vaisseau_2_A.png"},
        {"A_Tir_Vaisseau_1_A", "Vaisseau/Tir_Vaisseau_1_A.png"},
        {"A_Tir_ennemi_A", "Ennemis/tir_ennemi_1_A.png"},
        {"A_Tir_Tourelle_A", "Ennemis/tir_ennemi_2_A.png"},
        {"A_Bouclier_A", "Vaisseau/Shield_A.png"},
        {"A_Debris_A", "Ennemis/Debris_A.png"},
    };

    // Animations are loaded by path alone, with no name given here. The names passed to
    // levelAMakeAnimatedSprite, such as "Bataille_A", therefore cannot be checked against this
    // table.
    const char* const animationFiles[] = {
        "Vaisseau/Reacteurs_normaux/Vaisseau_1_Face_A.anm",
        "Vaisseau/Reacteurs_Droite/Vaisseau_1_Droite_A.anm",
        "Vaisseau/Reacteurs_Gauche/Vaisseau_1_Gauche_A.anm",
        "Vaisseau/Reacteurs_Avances/Vaisseau_1_Avant_A.anm",
        "Vaisseau/Reacteurs_Recules/Vaisseau_1_Arriere_A.anm",
        "Vaisseau/Reacteurs_normaux2/Vaisseau_2_Face_A.anm",
        "Vaisseau/Reacteurs_Droite2/Vaisseau_2_Droite_A.anm",
        "Vaisseau/Reacteurs_gauche2/Vaisseau_2_Gauche_A.anm",
        "Vaisseau/Reacteurs_avances2/Vaisseau_2_Avant_A.anm",
        "Vaisseau/Reacteurs_recules2/Vaisseau_2_Arriere_A.anm",
        "Vaisseau/Barrel_Roll_1/Vaisseau_1_Barrel_Roll_Droite_A.anm",
        "Vaisseau/Barrel_Roll_1/Vaisseau_1_Barrel_Roll_Gauche_A.anm",
        "Vaisseau/Barrel_Roll_2/Vaisseau_2_Barrel_Roll_Droite_A.anm",
        "Vaisseau/Barrel_Roll_2/Vaisseau_2_Barrel_Roll_Gauche_A.anm",
        "Vaisseau/Explosion_joueur_1/Explosion_Vaisseau_1_A.anm",
        "Vaisseau/Explosion_joueur_2/Explosion_Vaisseau_2_A.anm",
        "Vaisseau/Reformation_joueur_1/Reformation_Vaisseau_1_A.anm",
        "Vaisseau/Reformation_joueur_2/Reformation_Vaisseau_2_A.anm",
        "Ennemis/anim_ennemi_A_zigzag.anm",
        "Ennemis/anim_ennemi_A_ligne.anm",
        "Ennemis/anim_ennemi_A_cercle.anm",
        "Ennemis/anim_tourelle_A.anm",
        "Ennemis/explosion_A.anm",
        "Ennemis/Explosion_vaisseau_ligne/Explosion_Vaisseau_Ligne_A.anm",
        "Ennemis/Explosion_vaisseau_zigzag/Explosion_Vaisseau_Zigzag_A.anm",
        "Ennemis/Explosion_vaisseau_cercle/Explosion_Vaisseau_Cercle_A.anm",
        "Ennemis/Explosion_vaisseau_pelican/Explosion_Vaisseau_Pelican_A.anm",
        "Boss/EnemyBoss_A.anm",
        "Boss/Boss_Tourelle_A/Boss_Tourelle_A.anm",
        "Boss/Boss_Tourelle_Detruit_A/Boss_Tourelle_Detruite_A.anm",
        "Boss/Boss_Laser_A/Boss_Laser_A.anm",
        "Boss/Laser/Laser_A.anm",
        "Boss/Boss_Laser_Detruit_A/Boss_Laser_Detruit_A.anm",
        "Boss/canon_boss/Canon_Boss_A.anm",
        "Boss/canon_boss/Boss_Barrage_A.anm",
        "Boss/canon_boss/Barrage_Loading/Barrage_Loading_A.anm",
        "Boss/portes/Anim_Boss_Porte_A.anm",
        "Boss/Boss_Vaisseau_Ennemi_A.anm",
        "Boss/Tuto/Fleche_A.anm",
        "Boss/Boss_Coeur_A/Boss_Coeur_A.anm",
        "Boss/Explosion/Boss_Explosion_A.anm",
        "HUD/Lamp/Eclair/Eclair.anm",
        "Décor/BatailleSpatiale/BatailleSpatiale_A.anm",
        "Décor/Escadron01/Escadron01_A.anm",
        "Ennemis/ShootLaser01/anim_Laser_Fire_A.anm",
        "Boss/Boss_Grenade_A/Boss_Grenade_A.anm",
    };

    // Returns a temporary string. Callers may use its c_str() only within the same full
    // expression, as loadImages does.
    std::string spritePath(const char* file)
    {
        return std::string(spritesFolder) + file;
    }

    /// The sound files, once a run.
    void loadSoundFiles()
    {
        if (soundsLoaded)
            return;
        for (const NamedFile& sound : soundFiles)
            gameLoadSound(sound.name, sound.file, "");
        soundsLoaded = true;
    }

    /// The images and animation files, once a run.
    void loadImages()
    {
        if (imagesLoaded)
            return;
        for (const NamedFile& image : imageFiles)
            gameLoadImage(image.name, spritePath(image.file).c_str(), "");
        for (const char* animation : animationFiles)
            gameLoadAnimation(spritePath(animation).c_str(), "");
        imagesLoaded = true;
    }

    /// The play state's length: the first track's, or a default when it did not open.
    float firstTrackLength(sf::Music* track)
    {
        // A null track counts as zero seconds, so a music that is absent and one that reports no
        // length both reach the default below. With a null track the result is 80 seconds.
        const float seconds = track ? track->getDuration().asSeconds() : 0.f;
        if (seconds > 0.f)
            return seconds;
        tools::Logger::report(stdout, "Unable to read the length of %s, playing %.0f seconds of waves\n",
                              firstTrackPath, static_cast<double>(defaultFirstTrackSeconds));
        return defaultFirstTrackSeconds;
    }

    /// The musics and the sound objects of this entry.
    void makeSounds()
    {
        // The loop index starts at 0 but the file numbers start at 1, so tracks[0] is
        // Prot5Piste1.OGG and tracks[4] is Prot5Piste5.OGG.
        for (int track = 0; track < 5; ++track)
        {
            char path[80];
            // The finished path has 36 characters plus the terminator, well within the 80 bytes;
            // snprintf would cut a longer one short instead of overrunning.
            std::snprintf(path, sizeof path, "../../../Data/Sounds/Prot5Piste%d.OGG", track + 1);
            levelAAudio.tracks[track] = gameCreateMusic(path);
        }
        // Must follow the loop above, since it reads tracks[0].
        levelAAudio.firstTrackSeconds = firstTrackLength(levelAAudio.tracks[0]);
        levelAAudio.bossMusic = gameCreateMusic("../../../Data/Sounds/MusicBossNiveau1.OGG");
        levelAAudio.tutorialMusic = gameCreateMusic("../../../Data/Sounds/MusicTuto.OGG");
        for (int i = 0; i < 50; ++i)
        {
            // Even slots hold one sound and odd slots the other, so a pool played in order
            // alternates between them: slot 0 is A_Tir2, slot 1 is A_Tir1.
            levelAAudio.playerShotSounds[i] = gameCreateSound(i % 2 ? "A_Tir1" : "A_Tir2");
            levelAAudio.enemyShotSounds[i] = gameCreateSound(i % 2 ? "A_Tir_Mob2" : "A_Tir_Mob1");
        }
        levelAAudio.enemyExplosion = gameCreateSound("A_ExplosionMob");
        levelAAudio.shipExplosion = gameCreateSound("A_ExplosionJoueur");
        for (sf::Music* track : levelAAudio.tracks)
            if (track)
                track->setLoop(true);
        levelAAudio.bossMusic->setLoop(true);
        levelAAudio.tutorialMusic->setLoop(true);
        levelAAudio.musicLayers = 0;
        gameApplyVolumeSettings();
        // Has to come after the sounds are created, because it skips null slots and a sound made
        // later would not get the level's volume.
        levelAApplySoundVolumes();
    }

    // Every pointer is set to null after deletion, so the null checks in the volume and play
    // functions hold and a second call does not delete an object twice. On the first entry the
    // pointers are still null, so gameDeleteObject has to accept null.
    void deleteSounds()
    {
        // The loop variable is a reference to the pointer; with a plain copy the array would keep
        // the deleted addresses.
        for (sf::Music*& track : levelAAudio.tracks)
        {
            gameDeleteObject(track);
            track = nullptr;
        }
        gameDeleteObject(levelAAudio.bossMusic);
        gameDeleteObject(levelAAudio.tutorialMusic);
        levelAAudio.bossMusic = levelAAudio.tutorialMusic = nullptr;
        for (int i = 0; i < 50; ++i)
        {
            gameDeleteObject(levelAAudio.playerShotSounds[i]);
            gameDeleteObject(levelAAudio.enemyShotSounds[i]);
            levelAAudio.playerShotSounds[i] = levelAAudio.enemyShotSounds[i] = nullptr;
        }
        gameDeleteObject(levelAAudio.enemyExplosion);
        gameDeleteObject(levelAAudio.shipExplosion);
        levelAAudio.enemyExplosion = levelAAudio.shipExplosion = nullptr;
    }

    // Fractions of 0.5 put the origin in the middle of the image, so a position set on the sprite
    // is that of its centre. Shots and debris use this, while panels and gauges are placed by
    // their corner.
    LevelASprite centred(const char* image)
    {
        return levelAMakeImageSprite(image, 0.5f, 0.5f);
    }
}

// Lowers the count that own raised. A LevelASprite runs this when it is reset, replaced or
// destroyed, so a sprite must not also be deleted by hand.
void LevelASpriteDeleter::operator()(mivom::Sprite* sprite) const
{
    if (sprite)
        --liveSprites;
    gameDeleteObject(sprite);
}

namespace
{
    // The single place where a raw sprite gets its owner and is counted. A null sprite is not
    // counted, which matches the deleter, so the count returns to zero once all owners are gone.
    LevelASprite own(mivom::Sprite* sprite)
    {
        if (sprite)
            ++liveSprites;
        return LevelASprite(sprite);
    }
}

// Ownership is taken before the origin is set, so the sprite is already held by the record type
// during the second call.
LevelASprite levelAMakeAnimatedSprite(const char* name, float originX, float originY)
{
    LevelASprite sprite = own(gameCreateAnimatedSprite(name));
    gameSetRelativeOrigin(sprite.get(), originX, originY);
    return sprite;
}

// The image must have been loaded under this name first, which is why levelACreateSprites calls
// loadImages before it makes any sprite.
LevelASprite levelAMakeImageSprite(const char* name, float originX, float originY)
{
    LevelASprite sprite = own(gameCreateImageSprite(name));
    gameSetRelativeOrigin(sprite.get(), originX, originY);
    return sprite;
}

// Can be called again without a release in between: assigning to a LevelASprite deletes the one it
// held, and the audio objects, being raw pointers, are deleted explicitly.
void levelACreateSprites()
{
    loadSoundFiles();
    loadImages();
    // Must run before makeSounds, which overwrites the raw pointers and would otherwise leak the
    // previous objects.
    deleteSounds();
    makeSounds();

    LevelASprites& s = levelASprites;
    s.leftPanel = levelAMakeImageSprite("A_HUD_gauche", 0.f, 0.f);
    s.rightPanel = levelAMakeImageSprite("A_HUD_droite", 0.f, 0.f);
    s.leftGlow = levelAMakeImageSprite("A_HUDFX_gauche", 0.f, 0.5f);
    s.rightGlow = levelAMakeImageSprite("A_HUDFX_droite", 0.f, 0.5f);
    s.pausePicture = centred("A_Pause_A");
    const char* const buttons[3] = {"A_BoutonPause_0", "A_BoutonPause_1", "A_BoutonPause_2"};
    for (int i = 0; i < 3; ++i)
        s.pauseButtons[i] = levelAMakeImageSprite(buttons[i], 0.f, 0.5f);
    // Called only once all three button sprites exist.
    levelAResetPauseButtons();
    s.fullGauge = levelAMakeImageSprite("A_Vie_A", 0.f, 0.f);
    s.emptyGauge = levelAMakeImageSprite("A_Vie_Vide_A", 0.f, 0.f);
    s.stars[0] = levelAMakeImageSprite("A_Etoile_1_A", 0.f, 0.f);
    s.stars[1] = levelAMakeImageSprite("A_Etoile_2_A", 0.f, 0.f);
    for (int i = 0; i < 9; ++i)
    {
        // Builds the names A_Decor_A_0 to A_Decor_A_8, which must match entries in imageFiles. The
        // count of 9 is also the size of the decor array.
        const std::string name = "A_Decor_A_" + std::to_string(i);
        s.decor[i] = levelAMakeImageSprite(name.c_str(), 0.f, 0.f);
        // Each piece starts at a far-off position instead of the default one, and stays there
        // until other code moves it.
        gameSetPosition(s.decor[i].get(), 10000.f, 10000.f);
    }
    s.battle = levelAMakeAnimatedSprite("Bataille_A", 0.f, 0.f);
    s.enemyShot = centred("A_Tir_ennemi_A");
    s.turretShot = centred("A_Tir_Tourelle_A");
    s.playerShot1 = centred("A_Tir_Vaisseau_1_A");
    s.playerShot2 = centred("A_Tir_Vaisseau_2_A");
    s.debris = centred("A_Debris_A");
}

// Covers the shared sprites, both ships, the boss's own five sprites and the audio. Records in
// levelALists keep their sprites until their lists are cleared, and the ships' and boss's other
// fields keep their values.
void levelAReleaseSprites()
{
    // Moving in an empty set replaces every pointer with null, and each old sprite is deleted as
    // its pointer is replaced.
    levelASprites = LevelASprites();
    levelAShip1.sprite.reset();
    levelAShip2.sprite.reset();
    levelABoss.body.reset();
    levelABoss.shield.reset();
    levelABoss.door.reset();
    levelABoss.heart.reset();
    levelABoss.arrow.reset();
    deleteSounds();
}

// Each sound gets the player's setting times its own factor, so the balance between sounds stays
// the same at any setting. With a setting of 0.5, player shots and explosions get 40 and enemy
// shots 15. Null slots are skipped, so calling it after a release does nothing to the sounds.
void levelAApplySoundVolumes()
{
    const float volume = gameGetSoundVolumeSetting();
    for (int i = 0; i < 50; ++i)
    {
        if (levelAAudio.playerShotSounds[i])
            gameSetSoundVolume(levelAAudio.playerShotSounds[i], volume * 80.f);
        if (levelAAudio.enemyShotSounds[i])
            gameSetSoundVolume(levelAAudio.enemyShotSounds[i], volume * 30.f);
    }
    if (levelAAudio.enemyExplosion)
        gameSetSoundVolume(levelAAudio.enemyExplosion, volume * 80.f);
    if (levelAAudio.shipExplosion)
        gameSetSoundVolume(levelAAudio.shipExplosion, volume * 80.f);
}

// For sounds that exist as one object: a request made while it is still playing is dropped rather
// than restarting it. A stopped or paused sound is played.
void levelAPlaySoundUnlessPlaying(sf::Sound* sound)
{
    if (sound && sound->getStatus() != sf::Sound::Playing)
        gamePlaySound(sound);
}

void levelAPlayNextShotSound(sf::Sound* const (&sounds)[50], int& index)
{
    // Advances before playing, so an index of 0 plays slot 1, and 49 wraps round to 0. The caller
    // keeps the index, and it moves on even when the slot is null. A slot comes round again only
    // after 50 calls.
    index = (index + 1) % 50;
    if (sf::Sound* sound = sounds[index])
        gamePlaySound(sound);
}

// The kind decides which device's table names the input number. An unknown kind, or a mouse axis
// other than 0, 1 or 2, gives an empty string.
std::string levelAGetControlName(const std::uint16_t* code)
{
    const int input = gameGetControlInput(code);
    switch (gameGetControlKind(code))
    {
    case GameControlKindKey:
        // A negative input is caught before the cast, which would turn -1 into a huge unsigned key
        // number.
        return input < 0 ? std::string() : mivom::Keyboard::getKeyName(static_cast<unsigned>(input));
    case GameControlKindMouseButton:
        return mivom::Mouse::getKeyName(static_cast<unsigned>(input));
    case GameControlKindPadButton:
        return mivom::Joystick::getKeyName(static_cast<unsigned>(input));
    case GameControlKindPadAxis:
        return mivom::Joystick::getAxisName(input);
    case GameControlKindMouseAxis:
        return input == 0 ? "mouseX" : input == 1 ? "mouseY" : input == 2 ? "wheel" : "";
    default:
        return std::string();
    }
}

// Looks up the code at each call, so the name follows the controls as they are now.
std::string levelAGetPlayer1KeyName(int control)
{
    return levelAGetControlName(gameGetControlCode(gameGetPlayer1Controls(), control));
}

#ifdef MIVO_TEST_SEAMS
// Counts the sprites made through own and not yet deleted, including those held by records in the
// lists, so a test can compare it before and after a release.
long levelASeamsLiveSprites()
{
    return liveSprites;
}

// Only clears the flags, so the next levelACreateSprites loads the files again; it frees nothing
// and leaves liveSprites as it is.
void levelASeamsResetResources()
{
    soundsLoaded = false;
    imagesLoaded = false;
}
#endif
