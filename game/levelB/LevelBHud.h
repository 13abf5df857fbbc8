#ifndef GAME_LEVELB_LEVELBHUD_H
#define GAME_LEVELB_LEVELBHUD_H

// Level B's screen furniture: the HUD bars with their glow, scores, combos, life bars and
// icons, and the pause menu, whose bars close over the screen like shutters while three
// buttons drop in (resume, options, quit).

namespace mivom
{
    class Sprite;
}

/// The sprites the loader makes for the HUD, the pause menu, the shots and the debris.
struct LevelBHudSprites
{
    mivom::Sprite* topBar;
    mivom::Sprite* bottomBar;
    mivom::Sprite* pausePicture;
    mivom::Sprite* topEffect;
    mivom::Sprite* bottomEffect;
    mivom::Sprite* buttons[3];  ///< 0 resume, 1 options, 2 quit
    mivom::Sprite* lifeFrame;
    mivom::Sprite* enemyShot;
    mivom::Sprite* turretShot;
    mivom::Sprite* ship1Shot;
    mivom::Sprite* ship2Shot;
    mivom::Sprite* debris;
};

extern LevelBHudSprites levelBHud;

/// Makes the sprites above (the old ones, from an earlier visit, are deleted first) and puts
/// the buttons at their resting places above the screen.
void levelBCreateHudSprites();

/// Deletes them.
void levelBDeleteHudSprites();

/// The three buttons back above the screen.
void levelBRestButtons();

void levelBDrawHudBars();
void levelBDrawLifeBars();
void levelBDrawPauseButtons();

/// One frame of the pause menu (LevelBStatePause).
void levelBUpdatePause();

/// The pause menu back to its start (step 1, nothing chosen).
void levelBResetPause();

/// 1 while the shutters close or wait, 2 while they open.
int levelBGetPauseStep();

#endif
