#ifndef GAME_GAMETRACE_H
#define GAME_GAMETRACE_H

#ifdef MIVO_TEST_SEAMS

// The trace of a test run (test builds only): one line per game frame, written at the end of
// the update hook, so that a test can follow a run frame by frame and two runs can be
// compared byte for byte.
//
// A line is words KEY=VALUE separated by single blanks, each key once. A value holds no
// blank: numbers are written in decimal, fractions with three decimals ("%.3f", C locale),
// several numbers joined by commas, a size as WxH, a list of code:state pairs joined by commas
// or "-" when empty. Lines are made of sections, written in the order of the table in
// GameTrace.cpp; a section adds its keys only while it has something to say (a level's
// section only while its level runs). The shell's sections come first:
//
//   frame=N            the frame number, from 1
//   state=S pending=P  the game state and the state requested for the next frame (0: none)
//   level=L            gameLevelNumber
//   dt=0.020           the frame time the game used
//   window=W1xH1,W2xH2 the window's size as the frame found it and as the frame left it
//   keys=K:S,...       keyboard 0's keys that are not up (sf::Keyboard code : KeyState)
//   pointer=X,Y        mouse 0's pointer in window pixels
//   buttons=B:S,...    mouse 0's buttons that are not up
//   padN=C:S,...       pad N's buttons and stick directions that are not up (pads that are
//                      connected only; codes as the engine's joystick numbers them)
//   axesN=A0,...,A7    pad N's axis positions
//   p1=MX,MY,SSSSSSSS  player 1's moveX, moveY and the state bits of its eight controls in
//                      GameControl order (0 released, 1 pressed, 2 held, 3 idle); p2= the same
//
// While a level runs, the players' counters follow, for N = 1 and 2:
//
//   scoreN=S comboN=C livesN=L bombsN=B   player N's record (the combo as stored, 10 to 60)
//   bomb=T                                the running bomb's time left, while it runs
//
// While the menu state runs:
//
//   page=P             the page shown (GameMenuPage: 0 main, 1 levels, 2 options, 4 credits,
//                      5 hi-scores; -1 none)
//   delay=T            the seconds the menu still ignores input, while it does
//   capture=C          the control (GameControl) whose binding is being captured, while one is
//   entry=S1S2         the two players' name entries (GameNameEntryState), while one runs
//
// Names kept for the sections of later topics, so that every level reads alike: sub= (the
// level's sub-state), clock= or clock.NAME= (its clocks, seconds or frames as the level counts
// them), enemies=, shots=, parts=, shipN=X,Y (ship N's position), shipN.hp=, shipN.state=,
// boss= (the boss phase).
//
// Example: frame=3 state=1 pending=0 level=0 dt=0.020 window=1600x900,1600x900 keys=57:2
//          pointer=0,0 buttons=- p1=0.000,0.000,33332333 p2=0.000,0.000,33333333

#include <string>

/// The line being written; sections add their keys to it.
class GameTraceLine
{
public:
    void add(const char* key, long value);
    void add(const char* key, int value) { add(key, static_cast<long>(value)); }
    void add(const char* key, double value);
    void add(const char* key, const std::string& value);

    /// Two coordinates, "%.2f,%.2f".
    void addPoint(const char* key, float x, float y);

    const std::string& getText() const { return text; }

private:
    std::string text;
};

/// A section of the trace line.
typedef void (*GameTraceSection)(GameTraceLine& line);

/// The line of the frame that has just run: frame is its number, windowWidth x windowHeight
/// the window's size as the frame found it.
std::string gameComposeTraceLine(long frame, int windowWidth, int windowHeight);

#endif

#endif
