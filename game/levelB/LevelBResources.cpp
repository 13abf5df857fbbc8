/*
 * Loads level B's pictures, animations, sounds and music, and owns the sound objects that its
 * shots and explosions play through. Three flags make repeated entries cheap: images and sound
 * files are loaded once per run, while the sound objects are made again after each deletion.
 * levelBLoadResources is the full entry path and finishes by building the HUD sprites from the
 * loaded pictures. The play functions do nothing while the sound objects do not exist, so they may
 * be called before loading or after deletion.
 */
#include "game/levelB/LevelBResources.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>

#include "game/GameAudio.h"
#include "game/GameWrapper.h"
#include "game/levelB/LevelB.h"
#include "game/levelB/LevelBHud.h"

namespace
{
    // Pairs the name an asset is registered under with its path. Both point to string literals, so
    // nothing here has to be freed.
    struct NamedFile
    {
        const char* name;
        const char* path;
    };

    // The names are lookup keys: levelBCreateHudSprites asks for several of them by the same
    // spelling, so a rename has to be made in both places. Order matters too, because
    // levelBLoadImages counts positions in this table. B_fond1 and B_fond7 are two names for the
    // same picture file.
    const NamedFile images[] = {
        {"B_background", "../../../Data/Sprites_B/Background.png"},
        {"B_background1", "../../../Data/Sprites_B/Etoiles.png"},
        {"B_fond1", "../../../Data/Sprites_B/1stPlan.png"},
        {"B_fond2", "../../../Data/Sprites_B/6thPlan_Dome.png"},
        {"B_fond3", "../../../Data/Sprites_B/5thPlan.png"},
        {"B_fond4", "../../../Data/Sprites_B/4thPlan_Tower.png"},
        {"B_fond6", "../../../Data/Sprites_B/3rdPlan.png"},
        {"B_fond7", "../../../Data/Sprites_B/1stPlan.png"},
        {"B_fond8", "../../../Data/Sprites_B/Brume.png"},
        {"B_fond9", "../../../Data/Sprites_B/SAS_1stPlan.png"},
        {"B_fond10", "../../../Data/Sprites_B/SAS_2ndPlan.png"},
        {"B_HUD_haut_B", "../../../Data/Sprites_B/HUD/HUDHorizontalHaut.png"},
        {"B_HUD_bas_B", "../../../Data/Sprites_B/HUD/HUDHorizontalBas.png"},
        {"B_Pause_B", "../../../Data/Sprites_B/HUD/Pause_B.png"},
        {"B_BoutonPause_0_B", "../../../Data/Sprites_B/HUD/Bouton_Pause_B_0.png"},
        {"B_BoutonPause_1_B", "../../../Data/Sprites_B/HUD/Bouton_Pause_B_1.png"},
        {"B_BoutonPause_2_B", "../../../Data/Sprites_B/HUD/Bouton_Pause_B_2.png"},
        {"B_HUDFX_haut_B", "../../../Data/Sprites_B/HUD/HUD_FX_haut.png"},
        {"B_HUDFX_bas_B", "../../../Data/Sprites_B/HUD/HUD_FX_bas.png"},
        {"B_HUD", "../../../Data/Sprites_B/HUD/hud.png"},
        {"B_Vie_B", "../../../Data/Sprites_B/HUD/BarreVie_A.png"},
        {"B_Vie_Vide_B", "../../../Data/Sprites_B/HUD/BarreVie_Vide_B.png"},
        {"B_Tir_Vaisseau_2_B", "../../../Data/Sprites_B/Vaisseau/Tir_Vaisseau_2_B.png"},
        {"B_Tir_Vaisseau_1_B", "../../../Data/Sprites_B/Vaisseau/Tir_Vaisseau_1_B.png"},
        {"B_Tir_ennemi_B", "../../../Data/Sprites_B/Ennemis/tir_ennemi_1_B.png"},
        {"B_Tir_Tourelle_B", "../../../Data/Sprites_B/Ennemis/tir_ennemi_2_B.png"},
        {"B_Debris_B", "../../../Data/Sprites_B/Ennemis/Debris_B.png"},
    };

    // Animations are loaded by path alone, with no separate name. The paths are relative, so they
    // depend on the directory the game runs from.
    const char* const animations[] = {
        "../../../Data/Sprites_B/Ennemis_B/anim_ennemi_tir_cible_B.anm",
        "../../../Data/Sprites_B/Ennemis_B/VaisseauElephant/Anim_VaisseauElephant_tir.anm",
        "../../../Data/Sprites_B/Ennemis_B/VaisseauElephant/Anim_VaisseauElephant_close.anm",
        "../../../Data/Sprites_B/Ennemis_B/VaisseauElephant/Anim_VaisseauElephant_open.anm",
        "../../../Data/Sprites_B/Ennemis_B/VaisseauElephant/Anim_VaisseauElephant_tir_closed.anm",
        "../../../Data/Sprites_B/Ennemis_B/anim_ennemi_zigzag_B.anm",
        "../../../Data/Sprites_B/Ennemis_B/anim_ennemi_laser_B.anm",
        "../../../Data/Sprites_B/Ennemis_B/anim_ennemi_porte_tank.anm",
        "../../../Data/Sprites_B/Ennemis_B/anim_ennemi_tank.anm",
        "../../../Data/Sprites_B/Ennemis_B/anim_ennemi_tank_Canon.anm",
        "../../../Data/Sprites_B/Ennemis_B/anim_ennemi_porte_tank_M1.anm",
        "../../../Data/Sprites_B/Ennemis_B/anim_ennemi_porte_tank_Mine.anm",
        "../../../Data/Sprites_B/Ennemis/anim_ennemi_B_cercle.anm",
        "../../../Data/Sprites_B/Ennemis/Explosion_vaisseau_cercle/Explosion_Vaisseau_Cercle_B.anm",
        "../../../Data/Sprites_B/Ennemis/anim_tourelle_B.anm",
        "../../../Data/Sprites_B/Ennemis_B/ANIM_EXPLO_MINITANK_VOLANT/minitank_volant_explo.anm",
        "../../../Data/Sprites_B/Ennemis_B/ANIM_EXPLO_PORTE_TANK/portetank_explo.anm",
        "../../../Data/Sprites_B/Ennemis_B/ANIM_EXPLO_TANK/tank_explo.anm",
        "../../../Data/Sprites_B/Ennemis_B/ANIM_EXPLO_VAISSEAU_ROUGE/vaisseau_rouge_explo.anm",
        "../../../Data/Sprites_B/Ennemis_B/ANIM_EXPLO_VAISSEAU_VERT/vaisseau_vert_explo.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteur_avant_1_2/Vaisseau_1_Avant_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteur_avant_2_2/Vaisseau_2_Avant_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteurs_back_1_2/Vaisseau_1_Back_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteurs_back_2_2/Vaisseau_2_Back_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteurs_bas_1_2/Vaisseau_1_Bas_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteurs_bas_2_2/Vaisseau_2_Bas_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteurs_haut_1_2/Vaisseau_1_Haut_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteurs_haut_2_2/Vaisseau_2_Haut_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteurs_normaux_1_2/Vaisseau_1_Normal_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Reacteurs_normaux_2_2/Vaisseau_2_Normal_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Explosion_joueur_1/Explosion_J1_B.anm",
        "../../../Data/Sprites_B/Vaisseau/Explosion_joueur_2/Explosion_J2_B.anm",
        "../../../Data/Sprites_B/Vaisseau/ANIM_REFORMATION_J1/reformation_J1.anm",
        "../../../Data/Sprites_B/Vaisseau/ANIM_REFORMATION_J2/reformation_J2.anm",
        "../../../Data/Sprites_B/Vaisseau/Barrel_roll_1/looping_B_Bas_1.anm",
        "../../../Data/Sprites_B/Vaisseau/Barrel_roll_2/looping_B_Bas_2.anm",
        "../../../Data/Sprites_B/Vaisseau/Barrel_roll_1/looping_B_Haut_1.anm",
        "../../../Data/Sprites_B/Vaisseau/Barrel_roll_2/looping_B_Haut_2.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/anim_boss.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/etin/etincelles.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/anim_boss_turret.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/anim_boss_laser.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/anim_boss_launcher.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/Boss_Wagon01+03/anim_wagon_2_idle.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/Boss_Wagon01+03/anim_wagon_2.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/Boss_Wagon01+03/anim_wagon_2b.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/missile_b/boum.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/anim_wagon_laser.anm",
        "../../../Data/Sprites_B/Ennemis/Boss/anim_wagon_turret.anm",
    };

    // Loaded after the four shot pictures.
    const char* const lateAnimations[] = {
        "../../../Data/Sprites_B/Ennemis_B/Grenade_B/Boss_Grenade_B.anm",
        "../../../Data/Sprites_B/Ennemis/ShootLaser01/anim_Laser_Fire_B.anm",
    };

    // levelBLoadSounds creates its sound objects from these names, so each name used there needs
    // an entry here.
    const NamedFile sounds[] = {
        {"B_Boom", "../../../Data/Audio/Sounds/ExplosionMob.ogg"},
        {"B_Tir_Mob1", "../../../Data/Audio/Sounds/TirMob1.ogg"},
        {"B_Tir_Mob2", "../../../Data/Audio/Sounds/TirMob2.ogg"},
        {"B_Tir1", "../../../Data/Audio/Sounds/Tir1.ogg"},
        {"B_Tir2", "../../../Data/Audio/Sounds/Tir2.ogg"},
    };

    // SFML volumes run from 0 to 100 and a new sf::Sound starts at 100, so these effects are set
    // well below full.
    const float soundVolume = 30.f;
    // Sound objects in each of the two rings. An sf::Sound plays one instance at a time, so
    // overlapping shots need separate objects. The value must not exceed the length of the arrays
    // in LevelBSounds, which the filling loop indexes up to it.
    const int ringSize = 50;

    // The first two flags are never cleared, so pictures and sound files are loaded once per run.
    // The third follows the sound objects: set when they are made, cleared when they are deleted.
    bool imagesLoaded = false;
    bool soundFilesLoaded = false;
    bool soundsLoaded = false;
    LevelBSounds levelSounds = {};

    // Walks the whole of both rings, so it is called only after levelBLoadSounds has filled them.
    void setSoundVolumes()
    {
        for (sf::Sound* sound : levelSounds.playerShots)
            gameSetSoundVolume(sound, soundVolume);
        for (sf::Sound* sound : levelSounds.enemyShots)
            gameSetSoundVolume(sound, soundVolume);
        gameSetSoundVolume(levelSounds.explosion, soundVolume);
    }
}

void levelBLoadSounds()
{
    // The sound files stay loaded for the whole run; the sound objects that play them are
    // made at each entry and deleted when the level is left, so that none is left playing on
    // the audio device at exit.
    if (!soundFilesLoaded)
    {
        for (const NamedFile& sound : sounds)
            gameLoadSound(sound.name, sound.path, nullptr);
        soundFilesLoaded = true;
    }
    // Objects that already exist are kept; making them again would overwrite the pointers and leak
    // the old ones.
    if (soundsLoaded)
        return;
    for (int i = 0; i < ringSize; ++i)
    {
        // The two shot sounds alternate through each ring, so a caller that steps the index by one
        // hears them in turn: index 6 is B_Tir2 for the players and B_Tir_Mob1 for the enemies,
        // index 7 is B_Tir1 and B_Tir_Mob2.
        levelSounds.playerShots[i] = gameCreateSound(i % 2 == 1 ? "B_Tir1" : "B_Tir2");
        levelSounds.enemyShots[i] = gameCreateSound(i % 2 == 1 ? "B_Tir_Mob2" : "B_Tir_Mob1");
    }
    levelSounds.explosion = gameCreateSound("B_Boom");
    setSoundVolumes();
    soundsLoaded = true;
}

// Does nothing when there are no sound objects, so calling it twice does no harm. Clearing the
// flag lets the next levelBLoadSounds make a new set from the files still loaded.
void levelBDeleteSounds()
{
    if (!soundsLoaded)
        return;
    // The loop takes references so that gameDeleteObject is handed the array's own pointers rather
    // than copies.
    for (sf::Sound*& sound : levelSounds.playerShots)
        gameDeleteObject(sound);
    for (sf::Sound*& sound : levelSounds.enemyShots)
        gameDeleteObject(sound);
    gameDeleteObject(levelSounds.explosion);
    // Leaves no pointer to a deleted sound behind, also for code that kept the address given by
    // levelBGetSounds.
    levelSounds = LevelBSounds{};
    soundsLoaded = false;
}

void levelBLoadImages()
{
    if (imagesLoaded)
        return;
    // The grenade and the beam follow the four shot pictures; the other animations come last.
    const std::size_t lastShotPicture = 25;
    // Counting from 0, the shot pictures are entries 22 to 25 and the debris is 26. Adding a
    // picture before them means raising lastShotPicture by one; if the table became too short to
    // reach that index, the late animations would not be loaded at all.
    for (std::size_t i = 0; i < sizeof images / sizeof images[0]; ++i)
    {
        gameLoadImage(images[i].name, images[i].path, nullptr);
        if (i == lastShotPicture)
            for (const char* path : lateAnimations)
                gameLoadAnimation(path, nullptr);
    }
    for (const char* path : animations)
        gameLoadAnimation(path, nullptr);
    // Set once all loads have been requested, whatever their outcome, so a later entry does not
    // try again.
    imagesLoaded = true;
}

// Runs at each entry to the level; the steps guarded by flags then cost almost nothing. Pictures
// must be loaded before the HUD sprites, which are created from them by name, and the music before
// its layers are set to loop.
void levelBLoadResources()
{
    levelBLoadSounds();
    gameLoadLayeredMusic();
    levelBLoadImages();
    // sf::Music does not loop unless told to. A layer may be null, hence the test.
    for (int track = 0; track < GameMusicLayerCount; ++track)
        if (sf::Music* music = gameGetMusicLayer(track))
            music->setLoop(true);
    // levelBLoadSounds sets the volumes only on objects it has just made; doing it here as well
    // covers those kept from before.
    setSoundVolumes();
    levelBCreateHudSprites();
}

// The caller chooses the slot and has to wrap the index itself: valid values are 0 to 49, and 50
// plays nothing rather than starting again at 0. Reusing a slot too soon cuts off the shot still
// sounding in it.
void levelBPlayShotSound(bool playerRing, int index)
{
    if (!soundsLoaded || index < 0 || index >= ringSize)
        return;
    gamePlaySound(playerRing ? levelSounds.playerShots[index] : levelSounds.enemyShots[index]);
}

// There is a single explosion sound, so explosions cannot overlap. With onlyWhenSilent a running
// one is left to finish and the new request is dropped.
void levelBPlayExplosion(bool onlyWhenSilent)
{
    // This has to come before the status test below, because the explosion pointer is null while
    // no sounds are loaded.
    if (!soundsLoaded)
        return;
    if (onlyWhenSilent && levelSounds.explosion->getStatus() == sf::Sound::Playing)
        return;
    gamePlaySound(levelSounds.explosion);
}

// Returns null while the sound objects do not exist. The struct itself is static, but its pointers
// last only until levelBDeleteSounds, so callers should ask again rather than keep a sound pointer
// from an earlier visit.
const LevelBSounds* levelBGetSounds()
{
    return soundsLoaded ? &levelSounds : nullptr;
}
