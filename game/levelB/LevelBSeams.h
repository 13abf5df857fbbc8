#ifndef GAME_LEVELB_LEVELBSEAMS_H
#define GAME_LEVELB_LEVELBSEAMS_H

#ifdef MIVO_TEST_SEAMS

// Level B's share of the test seams (test builds only): its trace section and its autopilot.

struct GameControls;
class GameTraceLine;

/// While level B runs: sub= (LevelBState), clock= (scenery clock), clock.convoy= (seconds of
/// play), enemies=, shots= (player, enemy and convoy shots), parts= (convoy records),
/// shipN=X,Y, shipN.hp=, shipN.state= (ship 2 only with two players), boss= (in the boss
/// state: 0 rear wagon's turn, 1 rear beaten, 2 middle beaten, 3 locomotive beaten, 4 ended).
void levelBTraceSection(GameTraceLine& line);

/// Player 1 flies the level: it lines up with the nearest enemy (or the convoy part that is
/// the target), keeps out of the cars' reach, fires all the time and rolls away from shots
/// that come close.
void levelBAutopilot(GameControls* player1);

/// The level's loader in a test run: with MIVO_SEAM_LEVELB_START=SECONDS[,CARS] in the
/// environment the level starts that far into its play (the convoy clock at SECONDS, the
/// scenery clock at 100 times as much) and, with CARS 1 or 2, with a convoy whose rear wagon
/// (and middle wagon) are already beaten, so that a run of the real program reaches the
/// convoy's end in bounded time.
void levelBSeamsApplyStart();

/// What lasts for the program's run (the wave machine's timers and limits, the scenery's speed
/// step and layer swaps, the partner charge, the pause menu) back to a fresh run's, and the
/// level in its first sub-state.
void levelBSeamsResetRun();

#endif

#endif
