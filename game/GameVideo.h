#ifndef GAME_GAMEVIDEO_H
#define GAME_GAMEVIDEO_H

// The game's full-window videos. Each is played by a loop that blocks the main loop while it
// runs; the loading video loops for as long as a level loader runs.

/// The videos of the game, by their index in the video table.
enum GameVideo
{
    GameVideoLogo = 0,
    GameVideoIntro = 1,
    GameVideoLoading = 2,
    GameVideoGameOver = 3,
    GameVideoVictory = 4,
    GameVideoDefeat = 5
};

/// Frees the video player (leaving the game).
void gameDeleteVideoPlayer();

/// Opens the logo or intro video as the current clip.
void gameOpenLogoVideo();
void gameOpenIntroVideo();

/// Closes the current clip when it is one of the game's videos.
void gameCloseVideo();

/// Records which video is current.
void gameSetCurrentVideo(int index);

/// Plays the open clip to its end on the calling thread; false when no clip is open.
bool gamePlayVideo();

/// While gameIsLoading is non-zero: shows the loading video and keeps the window answering
/// (a close request is kept for the engine's next frame; input is dropped). Then clears the
/// window to black and shows it.
void gamePlayLoadingVideo();

#endif
