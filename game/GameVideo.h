#ifndef GAME_GAMEVIDEO_H
#define GAME_GAMEVIDEO_H

// The game's full-window videos. One video object plays them all, one clip at a time,
// stretched over the whole window. A video is played by a loop that owns the window and
// blocks the main loop while it runs (no engine frame runs meanwhile); the loading video
// loops for as long as a level loader runs.
//
// The videos sit in the table below under fixed file names. Opening a video closes the one
// open before; opening the video that is already open rewinds it. The first five loop turns
// after an open show nothing, so that the first frame shown is a decoded one. A video file
// that cannot be opened ends the program with status 1, after one line on the standard error
// that names the file (and once a running level loader has returned).
//
//   gameOpenVideo(GameVideoGameOver);
//   gameSetCurrentVideo(GameVideoGameOver);
//   gamePlayVideo();
//   gameCloseVideo();
//
// Everything here runs on the main thread, except gamePlayVideo, which may play the open
// clip on a second thread while the main thread leaves the player alone (the intro's logo).

namespace platform
{
    class Video;
}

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

/// The number of videos in the table.
const int gameVideoCount = 6;

/// The file of a video of the table, as the game opens it ("../../../Data/Menu/...").
const char* gameVideoFile(GameVideo video);

/// Makes the video object when there is none yet.
void gameCreateVideoPlayer();

/// Deletes the video object with its clip and sound; the next video call makes a new one.
void gameDeleteVideoPlayer();

/// The video object; null before the first video call and after gameDeleteVideoPlayer.
platform::Video* gameGetVideoPlayer();

/// Opens video index mod 6 as the current clip, stretched over the window, and hides the
/// next five frames. The video already open is rewound instead (no new decoder, the frames
/// to hide as they were). A file that cannot be opened ends the program (see above).
void gameOpenVideo(unsigned char index);
void gameOpenLogoVideo();
void gameOpenIntroVideo();

/// Closes the current clip when it is one of the table's videos; another clip stays open.
void gameCloseVideo();

/// Records which video is current (6 counts as 0); nothing reads it back.
void gameSetCurrentVideo(int index);

/// Whether Escape or Space ends gamePlayVideo early (off unless set; the loading video
/// turns it off).
void gameSetVideoSkippable(unsigned char skippable);

/// Plays the open clip to its end (or to a skip), then leaves the window black, the clip
/// rewound and silent, and restarts the engine's frame clock. The window's events are
/// handed to the engine meanwhile, so that the keyboard is current and a close request is
/// seen. False, at once, when no clip is open.
bool gamePlayVideo();

/// Opens the loading video and loops it while gameIsLoading is non-zero, keeping the window
/// answering: a close or resize request waits in the engine's event list for the next frame,
/// input made meanwhile is dropped. Then leaves the window black, the clip open, rewound and
/// silent, and stops the menu music.
void gamePlayLoadingVideo();

/// The clock of the video loops: seconds on the process's monotonic clock, reading 10 at
/// its first reading.
float gameVideoClockSeconds();

/// The pace of a video loop, one frame time a turn. Each turn the loop sleeps for tick(),
/// then moves its clip on by getLastStep(). The turns keep to a fixed schedule, so that the
/// picture keeps time with the clock (and with the clip's sound, which plays in real time):
/// a turn that comes late is caught up by the next one, and after a stall of more than a
/// frame the schedule starts again from the present, the step covering the whole stall.
struct GameFramePacer
{
    typedef float (*Clock)();

    /// The step of the last tick.
    float lastStep = 0.f;

    /// Seconds per frame.
    float frameTime = 0.f;

    /// When the last frame was due, on the clock. The frame times add up here without
    /// rounding to the clock's precision, so that the schedule does not drift.
    double lastClock = 0.0;

    /// Where the time comes from.
    Clock clock = gameVideoClockSeconds;

    /// Starts the schedule now. A negative frame time counts as its size; a clip that reports
    /// no length (0, or not a number) plays at 25 frames per second.
    void start(float seconds);

    /// The next frame: the seconds to wait until it is due (0 when it is already late).
    float tick();

    /// The seconds the clip moves on at the frame of the last tick: one frame time, or the
    /// whole delay after a stall; never negative.
    float getLastStep() const { return lastStep; }
};

#endif
