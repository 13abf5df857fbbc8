#include "game/levelC/LevelCResources.h"

#include <string>

#include "Graphics/Sprite.h"
#include "game/GameWrapper.h"

mivom::Sprite* levelCImageSprites[LevelCImageSpriteCount] = {};
mivom::Sprite* levelCAnimSprites[LevelCAnimSpriteCount] = {};

namespace
{
    const char* const spritePath = "../../../Data/Sprites_C/";

    unsigned char levelCImagesLoaded = 0;
    unsigned char levelCAnimSpritesMade = 0;

    struct NamedFile
    {
        const char* name;
        const char* file;
    };

    // Loaded in this order; "tirNPC" and "tirNPC1" come twice.
    const NamedFile firstImages[] = {
        {"fondC", "fond.png"},
        {"fondC_layer", "fond_layer.png"},
        {"avatarJ1", "vaisseau_J1.png"},
        {"avatarJ2", "vaisseau_J2.png"},
        {"tir", "missile.png"},
        {"tir_Left", "missile_Left.png"},
        {"tir_Right", "missile_Right.png"},
        {"tir2", "missile_J2.png"},
        {"tir2_Left", "missile_J2_Left.png"},
        {"tir2_Right", "missile_J2_Right.png"},
        {"NPC", "vaisseau_NPC.png"},
        {"NPC1", "vaisseau_NPC.png"},
        {"NPC2", "Vaisseaux_Demi_Lune.png"},
        {"NPC3", "Vaisseau-Gatling.png"},
        {"NPC1Touche", "Animations/NPC1/NPC_RedT.png"},
        {"NPC2Touche", "Animations/NPC2/NPC_BlueT.png"},
        {"NPC3Touche", "Animations/NPC3/NPC_GreenT.png"},
        {"NPC4Touche", "Animations/NPC4/NPC_BouclierT.png"},
        {"MiniBossTouche", "Animations/MiniBoss/minibossT.png"},
        {"tirNPC", "Tir-Ennemi-2.png"},
        {"tirNPC1", "Tir-Ennemi-1.png"},
        {"avatarJ1Touche", "vaisseau_J1_touche.png"},
        {"Fin0", "Entre_Layer_0.png"},
        {"Fin1", "Entre_Layer_1.png"},
        {"Fin2", "Entre_Layer_2.png"},
        {"MapBoss0", "Map_Boss01_Layer_0.png"},
        {"MapBoss1", "Map_Boss01_Layer_1.png"},
        {"tirNPC", "Tir-Ennemi-2.png"},
        {"tirNPC1", "Tir-Ennemi-1.png"},
        {"Tir-Violet", "Animations/Tir-Ennemi-1.png"},
        {"Tir-Vert", "Animations/NPC3/Tir-Ennemi-3.png"},
        {"HUD_barre_vie_gauche", "HUD/Barre_de_vie_gauche.png"},
        {"HUD_barre_vie_centre", "HUD/Barre_de_vie_centre.png"},
        {"HUD_barre_vie_droit", "HUD/Barre_de_vie_droit.png"},
        {"HUD_part_haut", "HUD/Iso_HUD_Haut.png"},
        {"HUD_part_bas", "HUD/Iso_HUD_Bas.png"},
        {"HUD_logo_pause", "HUD/Pause_Iso.png"},
        {"HUD_fond_pause", "HUD/HUD_fond_pause.png"},
        {"_c_BoutonOptions1", "HUD/BoutonOptions1.png"},
        {"_c_BoutonOptions2", "HUD/BoutonOptions2.png"},
        {"_c_BoutonReprendre1", "HUD/BoutonReprendre1.png"},
        {"_c_BoutonReprendre2", "HUD/BoutonReprendre2.png"},
        {"_c_BoutonQuitter1", "HUD/BoutonQuitter1.png"},
        {"_c_BoutonQuitter2", "HUD/BoutonQuitter2.png"},
        {"Laser", "Tir-Ennemi-2.png"},
    };

    const char* const middleAnimations[] = {
        "Animations/annimvaisseau_boss/reacteur.anm",
        "Animations/Annimgenerateur/generateur.anm",
    };

    const NamedFile lastImages[] = {
        {"bosspart1", "Brain.png"},
        {"bosspart1phase1", "boss-partie-centrale-aile-D-endommagee.png"},
        {"bosspart1phase2", "boss-partie-centrale-aile-G-endommagee.png"},
        {"bosspart1final", "boss-partie-centrale-endommagee.png"},
        {"bosspart1finalTouche", "boss-partie-centrale-endommageeT.png"},
        {"gendr", "PartLeft.png"},
        {"genTouche", "GenerateurT.png"},
        {"genga", "PartRight.png"},
        {"tourgenD", "Tourelles.png"},
        {"tourgenG", "Tourelles.png"},
        {"tourbossD", "tourelle-centrale.png"},
        {"PartiDroiteT", "PartLeft_Hit.png"},
        {"PartiGaucheT", "PartRight_Hit.png"},
        {"PartiCentralT", "Brain_Hit.png"},
        {"tirvioletG", "4.png"},
        {"tirvioletD", "6.png"},
        {"tirvioletH", "8.png"},
        {"tirvioletB", "2.png"},
        {"tirvioletGH", "7.png"},
        {"tirvioletDH", "9.png"},
        {"tirvioletBD", "3.png"},
        {"tirvioletBG", "1.png"},
    };

    const char* const lastAnimations[] = {
        "Animations/ExplosionVaisseau/ExplosionVaisseau.anm",
        "Animations/Vaisseau/P1/Apparition/_C_ApparitionJ1.anm",
        "Animations/Vaisseau/P1/Explosion/_C_ExplosionVaisseauJ1.anm",
        "Animations/Vaisseau/P1/P1Backward.anm",
        "Animations/Vaisseau/P1/P1Forward.anm",
        "Animations/Vaisseau/P1/P1Neutre.anm",
        "Animations/Vaisseau/P1/P1_Right_Neutre.anm",
        "Animations/Vaisseau/P1/P1_Left_Neutre.anm",
        "Animations/Vaisseau/P2/Apparition/_C_ApparitionJ2.anm",
        "Animations/Vaisseau/P2/Explosion/_C_ExplosionVaisseauJ2.anm",
        "Animations/Vaisseau/P2/P2Backward.anm",
        "Animations/Vaisseau/P2/P2Forward.anm",
        "Animations/Vaisseau/P2/P2Neutre.anm",
        "Animations/Vaisseau/P2/P2_Right_Neutre.anm",
        "Animations/Vaisseau/P2/P2_Left_Neutre.anm",
        "Animations/ExplosionVaisseau/Mini_Boss/ExplosionMini_Boss.anm",
        "Animations/ExplosionVaisseau/NPC4/ExplosionNPC4.anm",
        "Animations/ExplosionVaisseau/NPC3/ExplosionNPC3.anm",
        "Animations/ExplosionVaisseau/NPC2/ExplosionNPC2.anm",
        "Animations/ExplosionVaisseau/NPC1/ExplosionNPC1.anm",
        "Animations/NPC1/NPC1-Anim.anm",
        "Animations/NPC2/NPC2-Anim.anm",
        "Animations/NPC3/NPC3-Anim.anm",
        "Animations/NPC4/NPC4-Anim.anm",
        "Animations/MiniBoss/MiniBoss-Anim.anm",
        "Animations/LaserBoss/LaserBossC_Load.anm",
        "Animations/LaserBoss/Laserboss.anm",
        "Animations/Explosion_BossCentral/C_EXPLOSION_BOSS_CENTRE.anm",
        "Animations/Explosion_BossD/C_EXPLOSION_BOSS_DROIT.anm",
        "Animations/Explosion_BossG/C_EXPLOSION_BOSS_GAUCHE.anm",
        "Animations/Boss/BossC_Brain.anm",
        "Animations/Boss/BossC_PartLeft.anm",
        "Animations/Boss/BossC_PartRight.anm",
    };

    /// The image sprites' images; those marked centred get their origin at their middle.
    struct ImageSprite
    {
        const char* image;
        bool centred;
    };

    const ImageSprite imageSprites[LevelCImageSpriteCount] = {
        {"fondC", false}, {"fondC_layer", false}, {"NPC", true}, {"NPC1", false}, {"NPC2", true},
        {"NPC3", true}, {"NPC1Touche", true}, {"NPC2Touche", true}, {"NPC3Touche", true}, {"NPC4Touche", true},
        {"tir", true}, {"tir_Left", true}, {"tir_Right", true}, {"tir2", true}, {"tir2_Left", true},
        {"tir2_Right", true}, {"tirNPC", true}, {"Tir-Violet", true}, {"Tir-Vert", true}, {"avatarJ1Touche", true},
        {"bosspart1", true}, {"bosspart1phase1", false}, {"bosspart1phase2", false}, {"bosspart1final", false},
        {"gendr", true}, {"genga", true}, {"tourgenD", false}, {"tourgenG", false}, {"tourbossD", false},
        {"HUD_barre_vie_centre", false}, {"HUD_barre_vie_droit", false}, {"HUD_barre_vie_gauche", false},
        {"HUD_part_haut", false}, {"HUD_part_bas", false}, {"HUD_logo_pause", false}, {"HUD_fond_pause", false},
        {"_c_BoutonOptions1", false}, {"_c_BoutonOptions2", false}, {"_c_BoutonReprendre1", false},
        {"_c_BoutonReprendre2", false}, {"_c_BoutonQuitter1", false}, {"_c_BoutonQuitter2", false},
        {"MiniBossTouche", true}, {"Fin0", true}, {"Fin1", true}, {"Fin2", true}, {"genTouche", false},
        {"bosspart1finalTouche", false}, {"tirvioletG", true}, {"tirvioletD", true}, {"tirvioletH", true},
        {"tirvioletB", true}, {"tirvioletGH", true}, {"tirvioletDH", true}, {"tirvioletBG", true},
        {"tirvioletBD", true}, {"PartiDroiteT", true}, {"PartiGaucheT", true}, {"PartiCentralT", true},
    };

    /// The animated sprites' animations and relative origins; a negative origin keeps the
    /// sprite's own.
    struct AnimSprite
    {
        const char* animation;
        float originX;
        float originY;
    };

    const AnimSprite animSprites[LevelCAnimSpriteCount] = {
        {"LaserBossC_Load", 1.f, 0.f},
        {"anime_tirlaser", 1.011991f, 0.019f},
        {"C_EXPLOSION_BOSS_CENTRE", 0.5f, 0.5f},
        {"C_EXPLOSION_BOSS_GAUCHE", 0.5f, 0.5f},
        {"C_EXPLOSION_BOSS_DROIT", 0.5f, 0.5f},
        {"P1Neutre", 0.5f, 0.5f},
        {"P2Neutre", 0.5f, 0.5f},
        {"_C_ExplosionVaisseauJ1", 0.5f, 0.5f},
        {"_C_ExplosionVaisseauJ2", 0.5f, 0.5f},
        {"_C_ApparitionJ1", 0.5f, 0.5f},
        {"_C_ApparitionJ2", 0.5f, 0.5f},
        {"P1Forward", 0.5f, 0.5f},
        {"P2Forward", 0.5f, 0.5f},
        {"P1Backward", 0.5f, 0.5f},
        {"P2Backward", 0.5f, 0.5f},
        {"P1_Right_Neutre", 0.5f, 0.5f},
        {"P2_Right_Neutre", 0.5f, 0.5f},
        {"P1_Left_Neutre", 0.5f, 0.5f},
        {"P2_Left_Neutre", 0.5f, 0.5f},
        {"reacteur", -1.f, -1.f},
        {"reacteur", -1.f, -1.f},
        {"reacteur", -1.f, -1.f},
        {"generateur", -1.f, -1.f},
        {"generateur", -1.f, -1.f},
        {"BossC_Brain", 0.5f, 0.5f},
        {"BossC_PartRight", 0.5f, 0.5f},
        {"BossC_PartLeft", 0.5f, 0.5f},
    };

    std::string inFolder(const char* file)
    {
        return std::string(spritePath) + file;
    }

    void loadImages(const NamedFile* files, std::size_t count)
    {
        for (std::size_t k = 0; k < count; ++k)
            gameLoadImage(files[k].name, inFolder(files[k].file).c_str(), "");
    }

    void loadAnimations(const char* const* files, std::size_t count)
    {
        for (std::size_t k = 0; k < count; ++k)
            gameLoadAnimation(inFolder(files[k]).c_str(), "");
    }

    template <class T, std::size_t N>
    constexpr std::size_t countOf(const T (&)[N])
    {
        return N;
    }

    void placeAt(int index, float x, float y)
    {
        gameSetPosition(levelCImageSprites[index], x, y);
    }
}

void levelCLoadImages()
{
    if (levelCImagesLoaded)
        return;
    loadImages(firstImages, countOf(firstImages));
    loadAnimations(middleAnimations, countOf(middleAnimations));
    loadImages(lastImages, countOf(lastImages));
    loadAnimations(lastAnimations, countOf(lastAnimations));
    levelCImagesLoaded = 1;
}

void levelCCreateImageSprites()
{
    for (int index = 0; index < LevelCImageSpriteCount; ++index)
    {
        mivom::Sprite* sprite = gameCreateImageSprite(imageSprites[index].image);
        if (imageSprites[index].centred)
        {
            const mivop::Vector2<float> size = gameGetSize(sprite);
            gameSetOrigin(gameMakeVector(size.getX() / 2.f, size.getY() / 2.f), sprite);
        }
        levelCImageSprites[index] = sprite;
    }
    placeAt(LevelCImageBackground, 0.f, 0.f);
    placeAt(LevelCImageUpperPanel, -1150.f, 0.f);
    placeAt(LevelCImageLowerPanel, 1050.f, -13.f);
    placeAt(LevelCImageOptions1, 610.f, 695.f);
    placeAt(LevelCImageOptions2, 610.f, 695.f);
    placeAt(LevelCImageResume1, 610.f, 50.f);
    placeAt(LevelCImageResume2, 610.f, 50.f);
    placeAt(LevelCImageQuit1, 1160.f, 695.f);
    placeAt(LevelCImageQuit2, 1160.f, 695.f);
}

void levelCDeleteImageSprites()
{
    for (mivom::Sprite*& sprite : levelCImageSprites)
    {
        gameDeleteObject(sprite);
        sprite = nullptr;
    }
}

void levelCCreateAnimatedSprites()
{
    if (levelCAnimSpritesMade)
        return;
    for (int slot = 0; slot < LevelCAnimSpriteCount; ++slot)
    {
        const AnimSprite& entry = animSprites[slot];
        levelCAnimSprites[slot] = gameCreateAnimatedSprite(entry.animation);
        if (entry.originX >= 0.f)
            gameSetRelativeOrigin(levelCAnimSprites[slot], entry.originX, entry.originY);
    }
    levelCAnimSpritesMade = 1;
}

mivom::Sprite* levelCCreateCentredAnimSprite(const char* animation)
{
    mivom::Sprite* sprite = gameCreateAnimatedSprite(animation);
    gameSetRelativeOrigin(sprite, 0.5f, 0.5f);
    return sprite;
}

void levelCRenewAnimSprite(int slot, const char* animation)
{
    gameDeleteObject(levelCAnimSprites[slot]);
    levelCAnimSprites[slot] = levelCCreateCentredAnimSprite(animation);
}

void levelCDrawAt(mivom::Sprite* sprite, float x, float y)
{
    if (!sprite)
        return;
    gameSetPosition(sprite, x, y);
    gameDraw(sprite);
}

#ifdef MIVO_TEST_SEAMS
void levelCSeamsResetResources()
{
    levelCDeleteImageSprites();
    for (mivom::Sprite*& sprite : levelCAnimSprites)
    {
        gameDeleteObject(sprite);
        sprite = nullptr;
    }
    levelCImagesLoaded = 0;
    levelCAnimSpritesMade = 0;
}
#endif
