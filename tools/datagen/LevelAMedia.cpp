// The media of level A, the vertical shooter: its pictures and animations under Sprites_A/,
// its sounds and its layered music. Where the level's geometry depends on a picture's size
// (hit boxes, panels, gauges), the size below is the one that geometry needs.

#include "tools/datagen/DataTree.h"

namespace datagen
{
namespace
{
    // Ships: radii 35 and 70, the nose 50 px above the centre.
    const int ship = 96;

    void addImages(TreeBuilder& a)
    {
        a.image("A_Particule_A", "Vaisseau/Particule_A.png", 8, 8);
        a.image("A_Vaisseau_detruit_zigzag_A", "Ennemis/vaisseau_ennemi_detruit_A_zigzag.png", 80, 80);
        a.image("A_Vaisseau_detruit_random_A", "vaisseau_ennemi_detruit_A_random.png", 80, 80);
        a.image("A_Vaisseau_detruit_cercle_A", "vaisseau_ennemi_detruit_A_cercle.png", 100, 100);
        // The pelican fires from 38 px below its centre.
        a.image("A_ennemi_pelican", "Ennemis/VaisseauPelican.png", 120, 80);

        // The boss's shield absorbs shots from x - 200 to x + 76, down to 259 px below it; the
        // picture's top-left corner is at (x - 197, y + 84).
        a.image("A_Boss_Bouclier_A", "Boss/Boss_Bouclier_A.png", 275, 175, Look::Translucent);
        a.image("A_Boss_Porte_A", "Boss/portes/portes0.png", 160, 120);
        // Generators are hit within 40 px sideways and above 10 px below their centre - 17.
        a.image("A_Shield_1_A", "Boss/Shield_1_A.png", 80, 54);
        a.image("A_Shield_2_A", "Boss/Shield_2_A.png", 80, 54);
        // A full generator gauge is 81 px wide.
        a.image("A_Boss_Barre_De_Vie_1_A", "Boss/Boss_Barre_De_Vie_1_A.png", 81, 12);
        a.image("A_Boss_Barre_De_Vie_2_A", "Boss/Boss_Barre_De_Vie_2_A.png", 81, 12);

        // The side panels rest at 200 - W and 1400 and meet at 800 when closed.
        a.image("A_HUD_gauche", "HUD/HUD_gauche.png", 1000, 900);
        a.image("A_HUD_droite", "HUD/HUD_droite.png", 1000, 900);
        a.image("A_Pause_A", "HUD/Pause_A.png", 800, 400);
        a.image("A_HUDFX_gauche", "HUD/HUD_FX_gauche.png", 40, 900, Look::Translucent);
        a.image("A_HUDFX_droite", "HUD/HUD_FX_droite.png", 40, 900, Look::Translucent);
        for (int k : {0, 1, 2, 4, 5, 6})
            a.image(format("A_BoutonPause_%d", k), format("HUD/Bouton_Pause_A_%d.png", k), 300, 100);
        // Player 1's gauge hangs at y 270, player 2's ends at 630: 360 px keeps them symmetric.
        a.image("A_Vie_Vide_A", "HUD/BarreVie_Vide_A.png", 60, 360);
        a.image("A_Vie_A", "HUD/BarreVie_A.png", 60, 360);
        a.image("A_Lamp", "HUD/Lamp/Base.png", 40, 40);
        for (int k = 1; k <= 5; ++k)
            a.image(format("A_Lamp%d", k), format("HUD/Lamp/Light_%d.png", k), 40, 40);

        a.image("A_Fond_A", "Décor/Univers.png", 400, 225);
        a.image("A_Asteroide_A", "Décor/Asteroide_A.png", 120, 120);
        a.image("A_Caillou_A", "Décor/Caillou_A.png", 40, 40);
        a.image("A_Etoile_1_A", "Décor/Etoile_1_A.png", 3, 3);
        a.image("A_Etoile_2_A", "Décor/Etoile_2_A.png", 6, 6);
        const int decor[9] = {400, 500, 1200, 600, 1000, 700, 1500, 800, 450};
        for (int k = 0; k < 9; ++k)
            a.image(format("A_Decor_A_%d", k), format("Décor/Décor_A (%d).png", k), decor[k], decor[k]);

        // Shots are drawn turned by their angle, pointing along +x.
        a.image("A_Tir_Vaisseau_1_A", "Vaisseau/Tir_Vaisseau_1_A.png", 40, 12);
        a.image("A_Tir_Vaisseau_2_A", "Vaisseau/Tir_Vaisseau_2_A.png", 40, 12);
        a.image("A_Tir_ennemi_A", "Ennemis/tir_ennemi_1_A.png", 16, 16);
        a.image("A_Tir_Tourelle_A", "Ennemis/tir_ennemi_2_A.png", 16, 16);
        a.image("A_Bouclier_A", "Vaisseau/Shield_A.png", 100, 100, Look::Ring);
        a.image("A_Debris_A", "Ennemis/Debris_A.png", 6, 6);
    }

    void addShipAnimations(TreeBuilder& a)
    {
        // Folder of each ship look, for ship 1 and ship 2 (the case differs between the two).
        const char* looks[][3] = {{"_Face_A", "Reacteurs_normaux", "Reacteurs_normaux2"},
                                  {"_Droite_A", "Reacteurs_Droite", "Reacteurs_Droite2"},
                                  {"_Gauche_A", "Reacteurs_Gauche", "Reacteurs_gauche2"},
                                  {"_Avant_A", "Reacteurs_Avances", "Reacteurs_avances2"},
                                  {"_Arriere_A", "Reacteurs_Recules", "Reacteurs_recules2"}};
        for (int n = 1; n <= 2; ++n)
            for (const auto& look : looks)
            {
                const std::string name = format("Vaisseau_%d%s", n, look[0]);
                a.animation(std::string("Vaisseau/") + look[n] + "/" + name + ".anm", name, ship, ship, 4, 80, -1);
            }
        for (int n = 1; n <= 2; ++n)
        {
            // A barrel roll lasts 0.48 s.
            for (const char* side : {"Droite", "Gauche"})
            {
                const std::string name = format("Vaisseau_%d_Barrel_Roll_%s_A", n, side);
                a.animation(format("Vaisseau/Barrel_Roll_%d/", n) + name + ".anm", name, ship, ship, 6, 80, 1);
            }
            const std::string number = std::to_string(n);
            a.animation("Vaisseau/Explosion_joueur_" + number + "/Explosion_Vaisseau_" + number + "_A.anm",
                        "Explosion_Vaisseau_" + number + "_A", ship, ship, 8, 100, 1);
            // Shown for the last second before the ship comes back.
            a.animation("Vaisseau/Reformation_joueur_" + number + "/Reformation_Vaisseau_" + number + "_A.anm",
                        "Reformation_Vaisseau_" + number + "_A", ship, ship, 10, 100, 1);
        }
    }

    void addEnemyAnimations(TreeBuilder& a)
    {
        // Zigzag, formation and minion enemies fire from (x +- 29, y + 38).
        a.animation("Ennemis/anim_ennemi_A_zigzag.anm", "Ennemis_A_Zigzag", 80, 80, 4, 100, -1);
        a.animation("Ennemis/anim_ennemi_A_ligne.anm", "Ennemis_A_Ligne", 80, 60, 4, 100, -1);
        a.animation("Ennemis/anim_ennemi_A_cercle.anm", "Ennemis_A_Cercle", 100, 100, 4, 100, -1);
        // Restarted at each shot; its barrel points along +x, shots leave 40 px out.
        a.animation("Ennemis/anim_tourelle_A.anm", "Tourelle_A", 60, 60, 3, 100, 1);
        a.animation("Ennemis/explosion_A.anm", "explosion_A", 100, 100, 6, 100, 1);
        // An enemy is removed 1.2 s after it explodes.
        const char* explosions[][2] = {{"ligne", "Ligne"}, {"zigzag", "Zigzag"}, {"cercle", "Cercle"}};
        for (const auto& explosion : explosions)
            a.animation(std::string("Ennemis/Explosion_vaisseau_") + explosion[0] + "/Explosion_Vaisseau_" +
                            explosion[1] + "_A.anm",
                        std::string("Explosion_Vaisseau_") + explosion[1] + "_A", 100, 100, 12, 100, 1);
        // The file has one "l", the name the level asks for two.
        a.animation("Ennemis/Explosion_vaisseau_pelican/Explosion_Vaisseau_Pelican_A.anm",
                    "Explosion_Vaisseau_Pellican_A", 120, 100, 12, 100, 1);
    }

    void addBossAnimations(TreeBuilder& a)
    {
        // Centred at (826, 0), the hull must reach x 156..1403 and 398 px down.
        a.animation("Boss/EnemyBoss_A.anm", "EnemyBoss_A", 1340, 800, 2, 200, -1);
        // Shots leave 100 px along the angle, 21 px to either side.
        a.animation("Boss/Boss_Tourelle_A/Boss_Tourelle_A.anm", "Boss_Tourelle_A", 120, 60, 4, 100, -1);
        a.animation("Boss/Boss_Tourelle_Detruit_A/Boss_Tourelle_Detruite_A.anm", "Boss_Tourelle_Detruite_A", 120, 60,
                    2, 150, -1);
        a.animation("Boss/Boss_Laser_A/Boss_Laser_A.anm", "Boss_Laser_A", 60, 60, 4, 100, -1);
        // The beam hurts only while its frame covers more than 10,000 px: four frames off, then
        // eight on. Drawn from its top centre.
        AnimationEntry& laser = a.animation("Boss/Laser/Laser_A.anm", "Laser_A", 10, 10, 4, 100, -1);
        laser.frames.insert(laser.frames.end(), 8, FrameSpec{30, 900, 100});
        a.animation("Boss/Boss_Laser_Detruit_A/Boss_Laser_Detruit_A.anm", "Boss_Laser_Detruit_A", 60, 60, 2, 150, -1);
        // Hit within 15 px sideways and 25 px down; it plays for half a second after a shot.
        a.animation("Boss/canon_boss/Canon_Boss_A.anm", "Canon_Boss_A", 30, 50, 4, 125, -1);
        // A barrage hurts within 90 px sideways and 32 px up or down; it loads for 0.375 s.
        a.animation("Boss/canon_boss/Boss_Barrage_A.anm", "Boss_Barrage_A", 180, 64, 4, 100, -1);
        a.animation("Boss/canon_boss/Barrage_Loading/Barrage_Loading_A.anm", "Barrage_Loading_A", 180, 64, 3, 125, 1);
        a.animation("Boss/portes/Anim_Boss_Porte_A.anm", "Anim_Boss_Porte_A", 160, 120, 4, 100, 1);
        a.animation("Boss/Boss_Vaisseau_Ennemi_A.anm", "Boss_Vaisseau_Ennemi_A", 80, 80, 4, 100, -1);
        a.animation("Boss/Tuto/Fleche_A.anm", "Fleche_A", 60, 80, 4, 100, -1);
        // The heart's hit box is 134 x 134 from its top-left corner.
        a.animation("Boss/Boss_Coeur_A/Boss_Coeur_A.anm", "Boss_Coeur_A", 134, 134, 4, 100, -1);
        a.animation("Boss/Explosion/Boss_Explosion_A.anm", "Boss_Explosion_A", 200, 200, 8, 100, 1);
        a.animation("Boss/Boss_Grenade_A/Boss_Grenade_A.anm", "Boss_Grenade_A", 30, 30, 4, 100, -1);
    }

    void addBackdropAnimations(TreeBuilder& a)
    {
        a.animation("HUD/Lamp/Eclair/Eclair.anm", "Eclair", 40, 80, 4, 100, -1);
        a.animation("Décor/BatailleSpatiale/BatailleSpatiale_A.anm", "Bataille_A", 800, 500, 4, 200, -1);
        a.animation("Décor/Escadron01/Escadron01_A.anm", "Escadron01_A", 300, 200, 4, 100, -1);
        // The line enemy's beam hangs from y 272 or 522 down past the ships at y 860, and hurts
        // within its frame from its top-left corner.
        a.animation("Ennemis/ShootLaser01/anim_Laser_Fire_A.anm", "Laser_Fire_A", 40, 650, 4, 80, -1);
    }

    void addAudio(DataTree& tree, const TrackLengths& lengths)
    {
        TreeBuilder sounds(tree, "Sounds/");
        sounds.sound("A_Boom", "explosion.wav", 0.5, 110.f);
        // The first layer's length is the time the play lasts before the boss.
        const float layers[] = {196.f, 246.94f, 293.66f, 392.f, 493.88f};
        for (int k = 1; k <= 5; ++k)
            sounds.music(format("Prot5Piste%d.OGG", k), lengths.levelALayers, layers[k - 1]);
        sounds.music("MusicBossNiveau1.OGG", lengths.loops, 164.81f, 246.94f);
        sounds.music("MusicTuto.OGG", lengths.loops, 349.23f, 523.25f);

        addSharedSound(tree, "A_Tir_Mob1", "TirMob1.ogg");
        addSharedSound(tree, "A_Tir_Mob2", "TirMob2.ogg");
        addSharedSound(tree, "A_Tir1", "Tir1.ogg");
        addSharedSound(tree, "A_Tir2", "Tir2.ogg");
        addSharedSound(tree, "A_ExplosionMob", "ExplosionMob.ogg");
        addSharedSound(tree, "A_ExplosionJoueur", "ExplosionJoueur.ogg");
    }
}

void addLevelAMedia(DataTree& tree, const TrackLengths& lengths)
{
    TreeBuilder a(tree, "Sprites_A/");
    addImages(a);
    addShipAnimations(a);
    addEnemyAnimations(a);
    addBossAnimations(a);
    addBackdropAnimations(a);
    addAudio(tree, lengths);
}

} // namespace datagen
