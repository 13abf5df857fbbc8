// The media of level C, the isometric shooter: its pictures and animations under Sprites_C/,
// its sounds and its music, whose layers do not loop and whose launch tracks hold back the
// boss loops until they end.

#include "tools/datagen/DataTree.h"

namespace datagen
{
namespace
{
    const int screenWidth = 1600, screenHeight = 900;
    // The background re-anchors when it has moved by more than its size less the screen's.
    const int groundWidth = 3200, groundHeight = 1800;
    // Ships: contact radius 62, pushed 130 apart. Enemies: shot radius 45, contact 70.
    const int ship = 120, enemy = 100, miniBoss = 300;
    // The boss's parts, on screen: the centre (radii 370 and 250 on the ground) and its wings.
    const int brainWidth = 700, brainHeight = 500;
    const int wing2Width = 600, wing2Height = 420; // "BossC_PartLeft"
    const int wing1Width = 600, wing1Height = 400; // "BossC_PartRight"

    void addPlayImages(TreeBuilder& c)
    {
        c.image("fondC", "fond.png", groundWidth, groundHeight);
        // The foreground layer lies over the whole play: only its edges show.
        c.image("fondC_layer", "fond_layer.png", groundWidth, groundHeight, Look::Frame);
        c.image("avatarJ1", "vaisseau_J1.png", ship, ship);
        c.image("avatarJ2", "vaisseau_J2.png", ship, ship);
        c.image("avatarJ1Touche", "vaisseau_J1_touche.png", ship, ship);
        const char* shots[][2] = {{"tir", "missile.png"},         {"tir_Left", "missile_Left.png"},
                                  {"tir_Right", "missile_Right.png"}, {"tir2", "missile_J2.png"},
                                  {"tir2_Left", "missile_J2_Left.png"}, {"tir2_Right", "missile_J2_Right.png"}};
        for (const auto& shot : shots)
            c.image(shot[0], shot[1], 20, 40);
        c.image("NPC", "vaisseau_NPC.png", enemy, enemy);
        c.image("NPC1", "vaisseau_NPC.png", enemy, enemy);
        c.image("NPC2", "Vaisseaux_Demi_Lune.png", enemy, enemy);
        c.image("NPC3", "Vaisseau-Gatling.png", enemy, enemy);
        // Hit flashes take the place of the animation they stand for: the same size.
        c.image("NPC1Touche", "Animations/NPC1/NPC_RedT.png", enemy, enemy);
        c.image("NPC2Touche", "Animations/NPC2/NPC_BlueT.png", enemy, enemy);
        c.image("NPC3Touche", "Animations/NPC3/NPC_GreenT.png", enemy, enemy);
        c.image("NPC4Touche", "Animations/NPC4/NPC_BouclierT.png", enemy, enemy);
        c.image("MiniBossTouche", "Animations/MiniBoss/minibossT.png", miniBoss, miniBoss);
        c.image("tirNPC", "Tir-Ennemi-2.png", 20, 20);
        c.image("tirNPC1", "Tir-Ennemi-1.png", 20, 20);
        c.image("Laser", "Tir-Ennemi-2.png", 20, 20);
        c.image("Tir-Violet", "Animations/Tir-Ennemi-1.png", 20, 20);
        c.image("Tir-Vert", "Animations/NPC3/Tir-Ennemi-3.png", 20, 20);
        for (int k = 0; k <= 2; ++k)
            c.image(format("Fin%d", k), format("Entre_Layer_%d.png", k), screenWidth, screenHeight);
        // The boss's ground replaces the first two layers without a new texture rectangle.
        c.image("MapBoss0", "Map_Boss01_Layer_0.png", groundWidth, groundHeight);
        c.image("MapBoss1", "Map_Boss01_Layer_1.png", groundWidth, groundHeight, Look::Frame);
    }

    void addHudImages(TreeBuilder& c)
    {
        c.image("HUD_barre_vie_gauche", "HUD/Barre_de_vie_gauche.png", 40, 60);
        c.image("HUD_barre_vie_centre", "HUD/Barre_de_vie_centre.png", 200, 60);
        c.image("HUD_barre_vie_droit", "HUD/Barre_de_vie_droit.png", 40, 60);
        // The upper panel rests at x -1150: its visible strip holds player 1's life bar at
        // x 404. The lower one (player 2's texts at y 715..826) stands over the play on the
        // right, so only its edges are opaque; below 580 px wide it opens in 74 frames.
        c.image("HUD_part_haut", "HUD/Iso_HUD_Haut.png", screenWidth, 200);
        c.image("HUD_part_bas", "HUD/Iso_HUD_Bas.png", 560, 913, Look::Frame);
        c.image("HUD_logo_pause", "HUD/Pause_Iso.png", 600, 200);
        c.image("HUD_fond_pause", "HUD/HUD_fond_pause.png", 400, 225);
        // The pause buttons' hit areas are their pictures.
        for (const char* button : {"Options", "Reprendre", "Quitter"})
            for (int k = 1; k <= 2; ++k)
                c.image(std::string("_c_Bouton") + button + std::to_string(k),
                        std::string("HUD/Bouton") + button + std::to_string(k) + ".png", 300, 120);
    }

    void addBossImages(TreeBuilder& c)
    {
        c.image("bosspart1", "Brain.png", 350, 250);
        c.image("bosspart1phase1", "boss-partie-centrale-aile-D-endommagee.png", 350, 250);
        c.image("bosspart1phase2", "boss-partie-centrale-aile-G-endommagee.png", 350, 250);
        c.image("bosspart1final", "boss-partie-centrale-endommagee.png", 350, 250);
        c.image("bosspart1finalTouche", "boss-partie-centrale-endommageeT.png", 350, 250);
        c.image("gendr", "PartLeft.png", 200, 140);
        c.image("genTouche", "GenerateurT.png", 200, 140);
        c.image("genga", "PartRight.png", 200, 140);
        c.image("tourgenD", "Tourelles.png", 60, 60);
        c.image("tourgenG", "Tourelles.png", 60, 60);
        c.image("tourbossD", "tourelle-centrale.png", 80, 80);
        // Hit flashes of wing 2, wing 1 and the centre, in place of their animations.
        c.image("PartiDroiteT", "PartLeft_Hit.png", wing2Width, wing2Height);
        c.image("PartiGaucheT", "PartRight_Hit.png", wing1Width, wing1Height);
        c.image("PartiCentralT", "Brain_Hit.png", brainWidth, brainHeight);
        // The boss's spread shots, named after the keypad direction they fly.
        const char* spread[][2] = {{"tirvioletG", "4.png"},  {"tirvioletD", "6.png"},  {"tirvioletH", "8.png"},
                                   {"tirvioletB", "2.png"},  {"tirvioletGH", "7.png"}, {"tirvioletDH", "9.png"},
                                   {"tirvioletBD", "3.png"}, {"tirvioletBG", "1.png"}};
        for (const auto& shot : spread)
            c.image(shot[0], shot[1], 24, 24);
    }

    void addAnimations(TreeBuilder& c)
    {
        const std::string animations = "Animations/";
        c.animation(animations + "annimvaisseau_boss/reacteur.anm", "reacteur", 80, 80, 4, 100, -1);
        c.animation(animations + "Annimgenerateur/generateur.anm", "generateur", 80, 80, 4, 100, -1);
        c.animation(animations + "ExplosionVaisseau/ExplosionVaisseau.anm", "ExplosionVaisseau", ship, ship, 6, 100, 1);
        for (const char* player : {"1", "2"})
        {
            const std::string folder = animations + "Vaisseau/P" + player + "/";
            // Shown while health climbs from 138 to 150 (12 frames), and for about 30 frames.
            c.animation(folder + "Apparition/_C_ApparitionJ" + player + ".anm", std::string("_C_ApparitionJ") + player,
                        ship, ship, 4, 60, 1);
            c.animation(folder + "Explosion/_C_ExplosionVaisseauJ" + player + ".anm",
                        std::string("_C_ExplosionVaisseauJ") + player, ship, ship, 6, 100, 1);
            // Half of the neutral look's size is the margin kept from the screen's edges.
            for (const char* look : {"Backward", "Forward", "Neutre", "_Right_Neutre", "_Left_Neutre"})
            {
                const std::string name = std::string("P") + player + look;
                c.animation(folder + name + ".anm", name, ship, ship, 4, 80, -1);
            }
        }
        // Explosions show for about 50 frames.
        c.animation(animations + "ExplosionVaisseau/Mini_Boss/ExplosionMini_Boss.anm", "ExplosionMini_Boss", miniBoss,
                    miniBoss, 10, 100, 1);
        for (int n = 4; n >= 1; --n)
            c.animation(animations + format("ExplosionVaisseau/NPC%d/", n) + format("ExplosionNPC%d.anm", n),
                        format("ExplosionNPC%d", n), enemy, enemy, 10, 100, 1);
        for (int n = 1; n <= 4; ++n)
            c.animation(animations + format("NPC%d/", n) + format("NPC%d-Anim.anm", n), format("NPC%d-Anim", n), enemy,
                        enemy, 4, 100, -1);
        c.animation(animations + "MiniBoss/MiniBoss-Anim.anm", "MiniBoss-Anim", miniBoss, miniBoss, 4, 100, -1);
    }

    void addBossAnimations(TreeBuilder& c)
    {
        const std::string animations = "Animations/";
        // The charge glows for 200 frames (4 s), restarted at each laser; the beam is the only
        // other laser file, and is asked for as "anime_tirlaser". The beam kills along the
        // ground from 25 px before it to 240 px after: a slanted strip.
        c.animation(animations + "LaserBoss/LaserBossC_Load.anm", "LaserBossC_Load", 200, 200, 8, 500, 1);
        c.animation(animations + "LaserBoss/Laserboss.anm", "anime_tirlaser", 600, 1200, 2, 100, -1, Look::Diagonal);
        // The victory waits for the centre's explosion to end: it must play once, over
        // several frames.
        c.animation(animations + "Explosion_BossCentral/C_EXPLOSION_BOSS_CENTRE.anm", "C_EXPLOSION_BOSS_CENTRE",
                    brainWidth, brainHeight, 6, 150, 1);
        c.animation(animations + "Explosion_BossD/C_EXPLOSION_BOSS_DROIT.anm", "C_EXPLOSION_BOSS_DROIT", wing2Width,
                    wing2Height, 6, 150, 1);
        c.animation(animations + "Explosion_BossG/C_EXPLOSION_BOSS_GAUCHE.anm", "C_EXPLOSION_BOSS_GAUCHE", wing1Width,
                    wing1Height, 6, 150, 1);
        c.animation(animations + "Boss/BossC_Brain.anm", "BossC_Brain", brainWidth, brainHeight, 2, 200, -1);
        c.animation(animations + "Boss/BossC_PartLeft.anm", "BossC_PartLeft", wing2Width, wing2Height, 2, 200, -1);
        c.animation(animations + "Boss/BossC_PartRight.anm", "BossC_PartRight", wing1Width, wing1Height, 2, 200, -1);
    }

    void addAudio(DataTree& tree, const TrackLengths& lengths)
    {
        const char* sounds[][2] = {{"Tir1", "Tir1.ogg"},
                                   {"Tir2", "Tir2.ogg"},
                                   {"TirMob1", "TirMob1.ogg"},
                                   {"TirMob2", "TirMob2.ogg"},
                                   {"ExplosionMobC", "ExplosionMob.ogg"},
                                   {"ExplosionJoueur", "ExplosionJoueur.ogg"},
                                   {"LaserBoss", "LaserBoss.ogg"},
                                   {"ExplosionBossGenerateur", "ExplosionBossGenerateur.ogg"},
                                   {"ExplosionBossCentre", "ExplosionBossCentre.ogg"}};
        for (const auto& sound : sounds)
            addSharedSound(tree, sound[0], sound[1]);

        TreeBuilder music(tree, "Audio/C_Musique/");
        const float layers[] = {174.61f, 220.f, 261.63f, 349.23f, 440.f};
        for (int k = 1; k <= 5; ++k)
            music.music(format("IsoPiste%d.OGG", k), lengths.levelCLayers, layers[k - 1]);
        // Each launch track's end lets its loop start. "BossBoucle.OGG" is the shell's.
        music.music("MiniBossLaunch.OGG", lengths.launches, 196.f, 293.66f);
        music.music("MiniBossBoucle.OGG", lengths.loops, 196.f, 246.94f);
        music.music("BossLaunch.OGG", lengths.launches, 130.81f, 196.f);
    }
}

void addLevelCMedia(DataTree& tree, const TrackLengths& lengths)
{
    TreeBuilder c(tree, "Sprites_C/");
    addPlayImages(c);
    addHudImages(c);
    addBossImages(c);
    addAnimations(c);
    addBossAnimations(c);
    addAudio(tree, lengths);
}

} // namespace datagen
