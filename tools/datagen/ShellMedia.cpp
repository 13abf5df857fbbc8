// The media of the game shell: the common pictures, font and bomb shader, the menu's pictures,
// music and videos, the shields and life bar with their shaders, and the layered music.

#include "tools/datagen/DataTree.h"

namespace datagen
{
namespace
{
    const int screenWidth = 1600, screenHeight = 900;

    ShaderEntry shader(const std::string& file, std::vector<Uniform> uniforms, float red, float green, float blue)
    {
        ShaderEntry entry;
        entry.file = file;
        entry.uniforms = std::move(uniforms);
        entry.tint[0] = red;
        entry.tint[1] = green;
        entry.tint[2] = blue;
        return entry;
    }

    void addCommon(DataTree& tree)
    {
        TreeBuilder common(tree, "Commun/");
        // The window icon must be exactly this size.
        common.texture("myicon2.png", 50, 38);
        // Bomb icons are drawn at scale 0.15, 50 px apart; life icons at 0.4, 50 px apart, so
        // a life icon stays narrower than 125 px.
        common.animation("Bombe/infoAnimBombe.anm", "Bombe", 300, 300, 4, 100, -1);
        common.image("Vie", "MiniVaisseau.png", 120, 100);
        common.animation("Codec/Codec.anm", "Codec", 250, 250, 4, 150, -1);
        tree.fonts.push_back(FontEntry{{"font_QT", "font_vikingsquad"}, common.path("vikingsquad.ttf")});
        tree.shaders.push_back(shader(common.path("Bombe.frag"),
                                      {{"iGlobalTime", "float"}, {"iRipple_Position", "vec2"}, {"resolution", "vec2"}},
                                      0.55f, 0.75f, 1.f));
    }

    void addMenuBackgrounds(TreeBuilder& menu)
    {
        const char* backgrounds[][2] = {{"M_bck", "fond.png"},
                                        {"M_arcd_bck", "FondNiveaux.png"},
                                        {"M_optn_bck", "FondOptions.png"},
                                        {"M_cdt", "credits.jpg"},
                                        {"M_HiScr_bck", "HiScoreFond.png"},
                                        {"M_mimg", "MenuPrincipal.png"},
                                        {"M_ctrl_bck", "control_fond.png"}};
        for (const auto& background : backgrounds)
            menu.image(background[0], background[1], screenWidth, screenHeight);
        menu.image("M_title", "Titre.png", 600, 150);
    }

    /// Images named and numbered alike: name pattern, file pattern, numbers first..last.
    struct NumberedImages
    {
        const char* name;
        const char* file;
        int first, last;
        int width, height;
    };

    void addNumbered(TreeBuilder& folder, const NumberedImages& images)
    {
        for (int k = images.first; k <= images.last; ++k)
            folder.image(format(images.name, k), format(images.file, k), images.width, images.height);
    }

    void addMenuButtons(TreeBuilder& menu)
    {
        const NumberedImages buttons[] = {
            {"M_play%01d", "BoutonJouer%01d.png", 1, 2, 300, 100},
            {"M_options%01d", "BoutonOptions%01d.png", 1, 2, 300, 100},
            {"M_hiscores%01d", "BoutonScores%01d.png", 1, 2, 300, 100},
            {"M_leave%01d", "BoutonQuitter%01d.png", 1, 2, 300, 100},
            {"M_credits%01d", "BoutonCredits%01d.png", 1, 2, 300, 100},
            {"M_controllers%01d", "BoutonControlleurs%01d.png", 1, 2, 300, 100},
            {"M_return%01d", "BoutonRetour%01d.png", 1, 2, 300, 100},
            {"M_lvl1_%01d", "lvl1_%01d.png", 0, 2, 300, 200},
            {"M_lvl2_%01d", "lvl2_%01d.png", 0, 2, 300, 200},
            {"M_lvl3_%01d", "lvl3_%01d.png", 0, 2, 300, 200},
            {"M_lvl1Arc_%01d", "lvl1Arcade_%01d.png", 0, 2, 300, 200},
            {"M_lvl2Arc_%01d", "lvl2Arcade_%01d.png", 0, 2, 300, 200},
            {"M_lvl3Arc_%01d", "lvl3Arcade_%01d.png", 0, 2, 300, 200},
            // The control rows of the options page, 60 px apart.
            {"M_ctl_up%01d", "BoutonHaut%01d.png", 0, 2, 220, 50},
            {"M_ctl_down%01d", "BoutonBas%01d.png", 0, 2, 220, 50},
            {"M_ctl_left%01d", "BoutonGauche%01d.png", 0, 2, 220, 50},
            {"M_ctl_right%01d", "BoutonDroite%01d.png", 0, 2, 220, 50},
            {"M_ctl_fire%01d", "BoutonTir2_%01d.png", 0, 2, 220, 50},
            {"M_ctl_bomb%01d", "BoutonBombe%01d.png", 0, 2, 220, 50},
            {"M_ctl_action%01d", "BoutonEsquive%01d.png", 0, 2, 220, 50},
            {"M_ctl_pause%01d", "BoutonPause%01d.png", 0, 2, 220, 50},
            {"M_ctr_logokg%01d", "Icone_Clavier%01d.png", 0, 1, 32, 32},
            {"M_ctr_logom%01d", "Icone_Souris%01d.png", 0, 1, 32, 32},
            {"M_ctr_logogp%01d", "Icone_Manette%01d.png", 0, 1, 32, 32},
            {"M_larrow%01d", "FlecheGauche%01d.png", 0, 1, 40, 40},
            {"M_rarrow%01d", "FlecheDroite%01d.png", 0, 1, 40, 40},
            {"M_uarrow%01d", "FlecheHaut%01d.png", 0, 1, 22, 20},
            {"M_darrow%01d", "FlecheBas%01d.png", 0, 1, 22, 20},
            // The control presets, 40 px apart.
            {"Mctl_config_kb1%01d", "ConfigClavierJ1_%01d.png", 0, 1, 240, 36},
            {"Mctl_config_kbm1%01d", "ConfigClavierJ1Souris_%01d.png", 0, 1, 240, 36},
            {"Mctl_config_kb2%01d", "ConfigClavierJ2_%01d.png", 0, 1, 240, 36},
            {"Mctl_config_kbm2%01d", "ConfigClavierJ2Souris_%01d.png", 0, 1, 240, 36},
            {"Mctl_config_gp1%01d", "ConfigManetteA_%01d.png", 0, 1, 240, 36},
            {"Mctl_config_gp1b%01d", "ConfigManetteB_%01d.png", 0, 1, 240, 36},
            {"Mctl_config_gp2%01d", "ConfigManetteC_%01d.png", 0, 1, 240, 36},
            {"Mctl_config_gp2b%01d", "ConfigManetteD_%01d.png", 0, 1, 240, 36},
            {"M_ctl_player1%01d", "BoutonJoueur1_%01d.png", 0, 2, 190, 50},
            // Number 3 is the "join" look, shown while one player plays.
            {"M_ctl_player2%01d", "BoutonJoueur2_%01d.png", 0, 3, 190, 50}};
        for (const NumberedImages& images : buttons)
            addNumbered(menu, images);
        // The two volume sliders stand 57 px apart: their hit rectangles must not meet.
        menu.image("M_vol", "Volume.png", 120, 50);
        // The logo button: first frame normal, last frame pressed, played once when hovered.
        menu.animation("BoutonBK/BoutonBK_Anim.anm", "BoutonBk_anim", 200, 100, 4, 100, 1);
    }

    void addMenuVideosAndMusic(DataTree& tree, const TrackLengths& lengths)
    {
        // Every video has the same size: the player keeps one texture rectangle for all.
        const char* videos[] = {"logoBelkora.ogv", "intro.ogv", "Loading.ogv",
                                "gameover.ogv", "Victoire_Lumivane.ogv", "D_faite_Lumivane.ogv"};
        for (const char* video : videos)
            tree.videos.push_back(VideoEntry{std::string("Menu/") + video, lengths.videoFrames});

        TreeBuilder music(tree, "MUSIQUE/");
        music.music("Menu.OGG", lengths.shortTracks ? 2 : 4, 261.63f, 392.f);
        // Five layers of one length, played together; the combo decides how many are heard.
        const float layers[] = {220.f, 277.18f, 329.63f, 440.f, 554.37f};
        for (int k = 1; k <= 5; ++k)
            music.music(format("MusicProt3Piste%d.OGG", k), lengths.levelBLayers, layers[k - 1]);
        // The convoy's loop, which is also level C's boss loop.
        TreeBuilder(tree, "Audio/C_Musique/").music("BossBoucle.OGG", lengths.loops, 146.83f, 220.f);
    }

    void addShields(DataTree& tree)
    {
        TreeBuilder shields(tree, "Shields/");
        const std::vector<Uniform> wave = {
            {"iGlobalTime", "float"}, {"posX", "float"}, {"posY", "float"}, {"TimeVague", "float"}, {"Angle", "float"}};
        tree.shaders.push_back(shader(shields.path("ShieldJoueur1_A.frag"), wave, 1.f, 0.55f, 0.55f));
        tree.shaders.push_back(shader(shields.path("ShieldJoueur2_A.frag"), wave, 0.55f, 1.f, 0.55f));
        tree.shaders.push_back(shader(shields.path("ShieldJoueur1_C.frag"), wave, 1.f, 0.8f, 0.45f));
        tree.shaders.push_back(shader(shields.path("ShieldJoueur2_C.frag"), wave, 0.45f, 0.8f, 1.f));
        ShaderEntry lifeBar =
            shader(shields.path("shaderVie.frag"), {{"iGlobalTime", "float"}, {"hauteur", "float"}}, 1.f, 1.f, 0.45f);
        lifeBar.gauge = "hauteur";
        tree.shaders.push_back(lifeBar);

        // Shield A's origin is (70, 70) and shield C's (100, 75): their centres.
        shields.texture("Shield_A.png", 140, 140, Look::Ring);
        shields.texture("Shield_C.png", 200, 150, Look::Ring);
        // Drawn over level A's empty gauge of 60 x 360 (and turned in levels B and C).
        shields.texture("BarreVie.png", 60, 360);
    }
}

void addShellMedia(DataTree& tree, const TrackLengths& lengths)
{
    addCommon(tree);
    TreeBuilder menu(tree, "Menu/");
    addMenuBackgrounds(menu);
    addMenuButtons(menu);
    addMenuVideosAndMusic(tree, lengths);
    addShields(tree);

    // The fade overlay is tinted black with an alpha: it must be opaque and cover the screen.
    ImageEntry fade;
    fade.name = "fond_transition";
    fade.file = "Sprites_C/fond_transition.png";
    fade.picture.width = screenWidth;
    fade.picture.height = screenHeight;
    fade.picture.white = true;
    tree.images.push_back(fade);
}

} // namespace datagen
