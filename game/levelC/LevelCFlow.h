#ifndef GAME_LEVELC_LEVELCFLOW_H
#define GAME_LEVELC_LEVELCFLOW_H

// Level C's flow: the sub-states, the camera over the isometric ground, the order of one frame
// and of the drawing, and the end of the level.
//
// Every position of the level is a ground position (x across the direction of travel, y along
// it). The projection turns it into the 1600 x 900 screen, and a thing is drawn at its screen
// position minus the camera's. The camera follows the ground point (800, scroll); scroll grows
// by 8 a play frame, so the camera's x grows by about 6.93 pixels a frame:
//
//   camera x = trunc(c x scroll + c x 800 - 800)     (289 at scroll 458, the first play frame)
//   camera y = trunc(d x 800 - d x scroll - 450)

#include <cstdint>

/// The sub-states of the level (levelCState).
enum LevelCState
{
    LevelCStatePauseIn = 0,   ///< frozen; the HUD panels slide in
    LevelCStatePaused = 1,    ///< the pause screen and its three buttons
    LevelCStateResume = 2,    ///< frozen; the panels slide out (a later visit starts here)
    LevelCStatePlay = 3,
    LevelCStateQuit = 5,      ///< back to the menu
    LevelCStateOptions = 6,   ///< the options page over the pause screen
    LevelCStateVictory = 7,   ///< the boss is destroyed (story mode)
    LevelCStateDefeat = 8     ///< player 1 has fewer than zero lives
};

/// The camera: its screen position (whole numbers), the ground y it is centred on and where
/// the background pictures were last anchored.
struct LevelCCamera
{
    double x;
    double y;
    double scroll;
    double anchorX;
    double anchorY;
    double anchorScroll;
};

/// 3 when the program starts (the first visit begins in play); survives between visits.
extern signed char levelCState;
extern LevelCCamera levelCCamera;

/// The frame time over 0.02 s, set at the start of each play frame.
extern float levelCFrameFactor;

/// How far the ships and shots may go beyond their usual x range (100 once the boss arrives).
extern std::int16_t levelCFieldLeft;
extern std::int16_t levelCFieldRight;

/// cos(-pi/6) and sin(5pi/6), the projection's two factors.
extern const double levelCCos;
extern const double levelCSin;

/// Ground (x, y) to screen (c (x + y), d (x - y)).
void levelCProject(float x, float y, float& screenX, float& screenY);
void levelCProject(double x, double y, double& screenX, double& screenY);

/// Screen (X, Y) to ground (X / 2c + Y / 2d, X / 2c - Y / 2d).
void levelCUnproject(float screenX, float screenY, float& x, float& y);
void levelCUnproject(double screenX, double screenY, double& x, double& y);

/// The camera's x as the wave script compares it.
int levelCCameraX();

/// Scroll 450, the camera and the anchor at their start, the field extensions 0.
void levelCResetCamera();

/// Re-anchors the background when the camera has left it, scrolls by 8 in play (unless the
/// boss's arrival holds the scroll) and places the camera on the scroll.
void levelCUpdateCamera();

/// One frame by game mode (the arcade one has no radio message).
void levelCUpdateStory();
void levelCUpdateArcade();

/// The game step of a play frame: camera, ships, music layers, wave script, enemies, shots,
/// boss and laser, fade.
void levelCUpdateLogic();

/// The screen positions of the shots, the enemies, the laser and the boss.
void levelCProjectAll();

/// Draws the level from the background to the fade.
void levelCDraw();

#endif
