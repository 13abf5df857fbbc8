// The media of level B, the horizontal shooter over a city: its scenery layers, HUD, ships,
// enemies and the convoy under Sprites_B/, and its sounds (its music is the shell's layered
// music). Scenery widths follow the places where the level puts its layers.

#include "tools/datagen/DataTree.h"

namespace datagen
{
namespace
{
    const int screenWidth = 1600, screenHeight = 900;
    // Explosions are removed 1.2 s after they start.
    const int explosionFrames = 12, explosionMs = 100;

    void addScenery(TreeBuilder& b)
    {
        // Star layers stand 3200 px apart; the others at 3200 and their width further on.
        b.image("B_background", "Background.png", 3200, screenHeight);
        b.image("B_background1", "Etoiles.png", 3200, screenHeight);
        // The front layer is drawn over the action: only its edges are opaque.
        b.image("B_fond1", "1stPlan.png", 3200, screenHeight, Look::Frame);
        b.image("B_fond2", "6thPlan_Dome.png", 4542, screenHeight, Look::Lower, 0.6f);
        b.image("B_fond3", "5thPlan.png", 6400, screenHeight, Look::Lower, 0.45f);
        b.image("B_fond4", "4thPlan_Tower.png", 800, screenHeight, Look::Lower, 0.8f);
        b.image("B_fond6", "3rdPlan.png", 5985, screenHeight, Look::Lower, 0.3f);
        b.image("B_fond7", "1stPlan.png", 3200, screenHeight, Look::Frame);
        b.image("B_fond8", "Brume.png", screenWidth, screenHeight, Look::Translucent);
        // The airlock stops at x -2113: at most 2100 px wide it leaves the screen clear, at
        // least 1700 keeps it in sight until the autopilot ends.
        b.image("B_fond9", "SAS_1stPlan.png", 2000, screenHeight, Look::Frame);
        b.image("B_fond10", "SAS_2ndPlan.png", 2000, screenHeight);
    }

    void addHudAndShots(TreeBuilder& b)
    {
        // The two shutters meet at y 450.
        b.image("B_HUD_haut_B", "HUD/HUDHorizontalHaut.png", screenWidth, 450);
        b.image("B_HUD_bas_B", "HUD/HUDHorizontalBas.png", screenWidth, 450);
        b.image("B_Pause_B", "HUD/Pause_B.png", 800, 400);
        for (int k = 0; k <= 2; ++k)
            b.image(format("B_BoutonPause_%d_B", k), format("HUD/Bouton_Pause_B_%d.png", k), 300, 100);
        b.image("B_HUDFX_haut_B", "HUD/HUD_FX_haut.png", screenWidth, 40, Look::Translucent);
        b.image("B_HUDFX_bas_B", "HUD/HUD_FX_bas.png", screenWidth, 40, Look::Translucent);
        b.image("B_HUD", "HUD/hud.png", 200, 100);
        b.image("B_Vie_B", "HUD/BarreVie_A.png", 60, 360);
        // The shell's life bar, turned a quarter, fills this frame.
        b.image("B_Vie_Vide_B", "HUD/BarreVie_Vide_B.png", 360, 60);
        b.image("B_Tir_Vaisseau_1_B", "Vaisseau/Tir_Vaisseau_1_B.png", 40, 12);
        b.image("B_Tir_Vaisseau_2_B", "Vaisseau/Tir_Vaisseau_2_B.png", 40, 12);
        b.image("B_Tir_ennemi_B", "Ennemis/tir_ennemi_1_B.png", 16, 16);
        b.image("B_Tir_Tourelle_B", "Ennemis/tir_ennemi_2_B.png", 16, 16);
        b.image("B_Debris_B", "Ennemis/Debris_B.png", 6, 6);
    }

    void addEnemies(TreeBuilder& b)
    {
        b.animation("Ennemis_B/anim_ennemi_tir_cible_B.anm", "anim_ennemi_tir_cible_B", 80, 80, 4, 100, -1);
        // Hit radius 50; shots start 80 px from the centre.
        const std::string elephant = "Ennemis_B/VaisseauElephant/Anim_VaisseauElephant_";
        b.animation(elephant + "tir.anm", "B_VaisseauElephant_Tir", 120, 100, 4, 100, -1);
        b.animation(elephant + "close.anm", "B_VaisseauElephant_close", 120, 100, 5, 340, 1);
        b.animation(elephant + "open.anm", "B_VaisseauElephant_open", 120, 100, 4, 100, 1);
        b.animation(elephant + "tir_closed.anm", "B_VaisseauElephant_closed", 120, 100, 2, 200, -1);
        b.animation("Ennemis_B/anim_ennemi_zigzag_B.anm", "B_Ennemis_B_ZigZag", 100, 100, 4, 100, -1);
        // The beam starts at (x - 40, y - 12).
        b.animation("Ennemis_B/anim_ennemi_laser_B.anm", "B_Ennemis_B_Laser", 100, 60, 4, 100, -1);
        // The carrier grows from 0.2 to full scale: hit radius 180, turrets at (-241, 40) and (-200, -90).
        b.animation("Ennemis_B/anim_ennemi_porte_tank.anm", "B_Ennemis_B_porte_tank", 500, 300, 2, 200, -1);
        b.animation("Ennemis_B/anim_ennemi_tank.anm", "B_Ennemis_B_Tank", 160, 80, 4, 100, -1);
        // Pivots at its left end; shots leave 199 px along its angle.
        b.animation("Ennemis_B/anim_ennemi_tank_Canon.anm", "B_Ennemis_B_Tank_Canon", 200, 20, 2, 150, -1);
        b.animation("Ennemis_B/anim_ennemi_porte_tank_M1.anm", "B_Ennemis_B_porte_tank_M1", 100, 40, 3, 100, 1);
        b.animation("Ennemis_B/anim_ennemi_porte_tank_Mine.anm", "anim_ennemi_porte_tank_Mine", 40, 40, 4, 100, -1);
        // The circler and its turret keep the names they had in level A, with a "B_" before.
        b.animation("Ennemis/anim_ennemi_B_cercle.anm", "B_Ennemis_A_Cercle", 70, 70, 4, 100, -1);
        b.animation("Ennemis/Explosion_vaisseau_cercle/Explosion_Vaisseau_Cercle_B.anm",
                    "B_Explosion_Vaisseau_Cercle_A", 100, 100, explosionFrames, explosionMs, 1);
        b.animation("Ennemis/anim_tourelle_B.anm", "B_Tourelle_A", 60, 60, 3, 100, 1);

        const struct
        {
            const char* file;
            const char* name;
            int width;
        } explosions[] = {{"ANIM_EXPLO_MINITANK_VOLANT/minitank_volant_explo.anm", "B_TestExploMiniTank", 120},
                          {"ANIM_EXPLO_PORTE_TANK/portetank_explo.anm", "B_TestExploPortetank", 400},
                          {"ANIM_EXPLO_TANK/tank_explo.anm", "B_TestExploTank", 160},
                          {"ANIM_EXPLO_VAISSEAU_ROUGE/vaisseau_rouge_explo.anm", "B_TestVaisseauRougeExplo", 120},
                          {"ANIM_EXPLO_VAISSEAU_VERT/vaisseau_vert_explo.anm", "B_TestVaisseauVertExplo", 100}};
        for (const auto& explosion : explosions)
            b.animation(std::string("Ennemis_B/") + explosion.file, explosion.name, explosion.width,
                        explosion.width * 3 / 4, explosionFrames, explosionMs, 1);
    }

    void addShips(TreeBuilder& b)
    {
        // Ships: hit radius 35, shots leave at x + 20. Folder, file and name of each look;
        // note "Reacteur_avant" (singular) and the lower-case "haut" of the name.
        const char* looks[][3] = {{"Reacteur_avant_%d_2", "Vaisseau_%d_Avant_B", "B_Vaisseau_%d_Avant_B"},
                                  {"Reacteurs_back_%d_2", "Vaisseau_%d_Back_B", "B_Vaisseau_%d_Back_B"},
                                  {"Reacteurs_bas_%d_2", "Vaisseau_%d_Bas_B", "B_Vaisseau_%d_Bas_B"},
                                  {"Reacteurs_haut_%d_2", "Vaisseau_%d_Haut_B", "B_Vaisseau_%d_haut_B"},
                                  {"Reacteurs_normaux_%d_2", "Vaisseau_%d_Normal_B", "B_Vaisseau_%d_Normal_B"}};
        for (const auto& look : looks)
            for (int n = 1; n <= 2; ++n)
                b.animation("Vaisseau/" + format(look[0], n) + "/" + format(look[1], n) + ".anm", format(look[2], n),
                            100, 70, 4, 80, -1);
        for (int n = 1; n <= 2; ++n)
        {
            const std::string number = std::to_string(n);
            b.animation("Vaisseau/Explosion_joueur_" + number + "/Explosion_J" + number + "_B.anm",
                        "B_Vaisseau_" + number + "_Explosion", 100, 100, 8, 100, 1);
            b.animation("Vaisseau/ANIM_REFORMATION_J" + number + "/reformation_J" + number + ".anm",
                        "B_TestReformationJ" + number, 100, 70, 10, 100, 1);
            // A roll lasts about a quarter of a second; "roll" is in lower case here.
            b.animation("Vaisseau/Barrel_roll_" + number + "/looping_B_Bas_" + number + ".anm",
                        "B_Barrel_Roll_Bas_" + number, 100, 70, 5, 50, 1);
            b.animation("Vaisseau/Barrel_roll_" + number + "/looping_B_Haut_" + number + ".anm",
                        "B_Barrel_Roll_Haut_" + number, 100, 70, 5, 50, 1);
        }
    }

    void addConvoy(TreeBuilder& b)
    {
        // The locomotive starts at x -1150, just off screen; its parts stand up to 321 px
        // above its base. Wagons start 700 px apart.
        b.animation("Ennemis/Boss/anim_boss.anm", "B_Boss_Loco", 1150, 400, 2, 200, -1);
        b.animation("Ennemis/Boss/etin/etincelles.anm", "etincelles", 60, 60, 4, 80, -1);
        // Turret shots leave 120 px along the angle, grenades 150 px.
        b.animation("Ennemis/Boss/anim_boss_turret.anm", "B_Boss_Loco_Turret", 240, 60, 4, 100, -1);
        b.animation("Ennemis/Boss/anim_boss_laser.anm", "B_Boss_Loco_Laser", 300, 60, 4, 100, -1);
        b.animation("Ennemis/Boss/anim_boss_launcher.anm", "anim_boss_launcher", 300, 60, 4, 100, -1);
        // The folder's "+" and the lower-case "w" of the idle wagon are as the level asks.
        b.animation("Ennemis/Boss/Boss_Wagon01+03/anim_wagon_2_idle.anm", "B_Boss_wagon_2_idle", 700, 350, 2, 200,
                    -1);
        b.animation("Ennemis/Boss/Boss_Wagon01+03/anim_wagon_2.anm", "B_Boss_Wagon_Anim", 700, 350, 2, 200, -1);
        b.animation("Ennemis/Boss/Boss_Wagon01+03/anim_wagon_2b.anm", "anim_wagon_2b", 700, 350, 2, 200, -1);
        b.animation("Ennemis/Boss/missile_b/boum.anm", "boum", 100, 100, 6, 100, 1);
        b.animation("Ennemis/Boss/anim_wagon_laser.anm", "anim_wagon_laser", 300, 60, 4, 100, -1);
        // Shots leave 206 px along the angle.
        b.animation("Ennemis/Boss/anim_wagon_turret.anm", "B_Boss_Wagon_Turret", 412, 80, 4, 100, -1);
        b.animation("Ennemis_B/Grenade_B/Boss_Grenade_B.anm", "Boss_Grenade_B", 30, 30, 4, 100, -1);
        // The laser craft's beam reaches to its left across the screen and hurts within its frame.
        b.animation("Ennemis/ShootLaser01/anim_Laser_Fire_B.anm", "B_Laser_Fire_B", screenWidth, 30, 4, 80, -1);
    }
}

void addLevelBMedia(DataTree& tree, const TrackLengths&)
{
    TreeBuilder b(tree, "Sprites_B/");
    addScenery(b);
    addHudAndShots(b);
    addEnemies(b);
    addShips(b);
    addConvoy(b);

    addSharedSound(tree, "B_Boom", "ExplosionMob.ogg");
    addSharedSound(tree, "B_Tir_Mob1", "TirMob1.ogg");
    addSharedSound(tree, "B_Tir_Mob2", "TirMob2.ogg");
    addSharedSound(tree, "B_Tir1", "Tir1.ogg");
    addSharedSound(tree, "B_Tir2", "Tir2.ogg");
}

} // namespace datagen
