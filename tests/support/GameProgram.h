#ifndef TESTS_SUPPORT_GAMEPROGRAM_H
#define TESTS_SUPPORT_GAMEPROGRAM_H

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include <SFML/Graphics/Color.hpp>

#include "support/TempDir.h"

// Runs the real game program of the build (the test build has its seams: see
// game/GameSeams.h for the environment it reads, game/GameInputScript.h for the input script
// and game/GameTrace.h for the trace) from a data tree that the test writes, and hands back
// its trace, its output and its exit status.
//
//   testing_support::GameTree tree;
//   tree.writeDataPng("Commun/myicon2.png", 50, 38, sf::Color::Red);
//   testing_support::GameRunOptions options;
//   options.script = "3 key Escape tap shift\n";
//   options.frames = 10;
//   const testing_support::GameRunResult run = testing_support::runGame(tree, options);
//   // run.status == 0, run.trace holds ten lines

namespace testing_support
{
    /// mivom.cfg of the test runs: a 1600 x 900 window, whatever the display.
    extern const char* const gameTestConfig;

    /// A data tree in a fresh temporary folder: ROOT/Data/ with what the test writes there, and
    /// the run directory ROOT/run/game/test, three levels below ROOT as the game's
    /// "../../../Data/" paths need, holding the test configuration and an empty resource
    /// catalogue.
    class GameTree
    {
    public:
        GameTree();

        std::string getRoot() const { return dir.path(); }
        std::string getRunDirectory() const { return dir.path() + "run/game/test/"; }

        /// Writes a file under Data/ (folders made) and returns its full path.
        std::string writeData(const std::string& relative, const std::string& bytes) const;

        /// Writes a PNG of one colour under Data/ and returns its full path.
        std::string writeDataPng(const std::string& relative, unsigned width, unsigned height, sf::Color color) const;

        /// Writes a file in the run directory (mivom.cfg, resources.cfg...).
        void writeRunFile(const std::string& name, const std::string& text) const;

        /// The bytes of a file under Data/; empty when there is none.
        std::vector<unsigned char> readData(const std::string& relative) const;

    private:
        TempDir dir;
    };

    /// How the program is run.
    struct GameRunOptions
    {
        /// Whether the run uses the seams at all; without them it runs as the product does.
        bool seams = true;

        /// The input script's text; empty for none.
        std::string script;

        /// Stop after this many frames; 0 runs until the game ends.
        long frames = 0;

        unsigned seed = 1;

        /// More variables for the program's environment, "NAME=VALUE" (seam variables of a
        /// level, for example).
        std::vector<std::string> environment;

        /// The standard error in a file of its own (getErrors) rather than mixed into the
        /// output.
        bool separateErrors = false;
    };

    /// The program running from a tree, on the X display that DISPLAY names.
    class GameProcess
    {
    public:
        GameProcess() = default;

        /// Kills the program when it still runs.
        ~GameProcess();

        GameProcess(const GameProcess&) = delete;
        GameProcess& operator=(const GameProcess&) = delete;

        /// Starts the program in the tree's run directory; false when it could not start.
        bool start(const GameTree& tree, const GameRunOptions& options);

        bool isRunning();

        /// Waits for the program to end and returns its exit status; -1 when it ended by a
        /// signal, or did not end in time (it is then killed).
        int wait(double seconds);

        /// Waits for a mapped window with exactly that title; its id, or 0 when none appeared in
        /// time or the program ended.
        unsigned long waitForWindow(const std::string& title, double seconds);

        /// The trace file and the standard output and error, as they stand (the output holds
        /// both unless the errors were asked apart).
        std::string getTrace() const;
        std::string getOutput() const;
        std::string getErrors() const;

    private:
        pid_t pid = 0;
        int status = -1;
        std::string tracePath;
        std::string outputPath;
        std::string errorsPath;
    };

    struct GameRunResult
    {
        int status = -1;
        std::string trace;
        std::string output;
        std::string errors;
    };

    /// Runs the program to its end on an X display of its own (1920 x 1080).
    GameRunResult runGame(const GameTree& tree, const GameRunOptions& options, double timeoutSeconds = 120.0);

    /// Runs the build's data generator (short tracks) into ROOT/Data/; true when it succeeded.
    bool generateGameData(const std::string& root);

    /// The lines of a text, without their line ends.
    std::vector<std::string> textLines(const std::string& text);

    /// The value of KEY= in a trace line; empty when the line has no such key.
    std::string traceValue(const std::string& line, const std::string& key);

    /// Whether the trace line holds every one of these key=value pairs.
    bool traceHas(const std::string& line, std::initializer_list<std::pair<const char*, const char*>> values);

    /// The index of the first line from `from` on that satisfies the test; the line count when
    /// none does.
    std::size_t findLine(const std::vector<std::string>& lines, const std::function<bool(const std::string&)>& test,
                         std::size_t from = 0);
}

#endif
