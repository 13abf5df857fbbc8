/*
 * Runs the game as a child process inside a temporary tree and collects what it leaves in files
 * there. GameTree lays out the data and run directories, programEnvironment builds the variables,
 * and GameProcess spawns, polls and reaps the child. DISPLAY is inherited, so the X server must be
 * up before start is called. The text helpers at the end take the collected trace apart into lines
 * and key=value words.
 */
#include "support/GameProgram.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>

#include "support/OwnDisplay.h"
#include "support/X11Window.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace testing_support
{
    const char* const gameTestConfig =
        "<mivom><graphic><screen width=\"1600\" height=\"900\" bpp=\"32\" fullscreen=\"false\" "
        "style=\"Titlebar|Resize|Close\"/><depth>24</depth><stencil>8</stencil><antialiasing>0</antialiasing>"
        "<definition mode=\"0\"/></graphic><audio><sounds volume=\"1.000000\"/><musics volume=\"1.000000\"/>"
        "</audio><language/></mivom>\n";

    namespace
    {
        const char* const programPath = MIVO_GAME_PROGRAM;
        const char* const softwareDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";
        const auto pollInterval = std::chrono::milliseconds(20);

        bool startsWith(const char* text, const char* prefix)
        {
            return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
        }

        /// The test's environment for the program: no seam variables of its own, no sound card,
        /// and the GL driver kept loaded under the sanitizers (as the tests do themselves).
        std::vector<std::string> programEnvironment(const GameRunOptions& options, const std::string& runDirectory)
        {
            std::vector<std::string> variables;
            std::string asanOptions;
            // The environment array ends with a null pointer.
            for (char** entry = environ; *entry; ++entry)
            {
                // Dropped so that only the values set below, or given in the options, reach the
                // program.
                if (startsWith(*entry, "MIVO_SEAM_") || startsWith(*entry, "LD_PRELOAD=") ||
                    startsWith(*entry, "ALSOFT_DRIVERS="))
                    continue;
                // Held back rather than dropped, because the caller's sanitizer options are merged
                // with one more below.
                if (startsWith(*entry, "ASAN_OPTIONS="))
                {
                    asanOptions = *entry + std::strlen("ASAN_OPTIONS=");
                    continue;
                }
                variables.push_back(*entry);
            }
            variables.push_back("ALSOFT_DRIVERS=null");
            if (std::filesystem::exists(softwareDriver))
            {
                variables.push_back(std::string("LD_PRELOAD=") + softwareDriver);
                // AddressSanitizer refuses to start when a preloaded library comes before its
                // runtime, unless this check is off. Options are joined by colons:
                // "detect_leaks=0" becomes "detect_leaks=0:verify_asan_link_order=0".
                asanOptions += std::string(asanOptions.empty() ? "" : ":") + "verify_asan_link_order=0";
            }
            if (!asanOptions.empty())
                variables.push_back("ASAN_OPTIONS=" + asanOptions);
            // Without seams the seed, the frame limit, the script and the extra variables of the
            // options are all left out.
            if (!options.seams)
                return variables;

            variables.push_back("MIVO_SEAM_TRACE=" + runDirectory + "trace.txt");
            variables.push_back("MIVO_SEAM_SEED=" + std::to_string(options.seed));
            // No variable at all stands for no limit, so 0 is not passed on.
            if (options.frames > 0)
                variables.push_back("MIVO_SEAM_FRAMES=" + std::to_string(options.frames));
            if (!options.script.empty())
                variables.push_back("MIVO_SEAM_SCRIPT=" + runDirectory + "script.txt");
            variables.insert(variables.end(), options.environment.begin(), options.environment.end());
            return variables;
        }
    }

    GameTree::GameTree()
    {
        std::filesystem::create_directories(dir.path() + "Data");
        writeRunFile("mivom.cfg", gameTestConfig);
        writeRunFile("resources.cfg", "<resources/>\n");
    }

    std::string GameTree::writeData(const std::string& relative, const std::string& bytes) const
    {
        return dir.write("Data/" + relative, bytes);
    }

    std::string GameTree::writeDataPng(const std::string& relative, unsigned width, unsigned height,
                                       sf::Color color) const
    {
        // The empty file is written first for the folders it creates, since saveToFile does not
        // make them; the image then overwrites it.
        const std::string path = writeData(relative, "");
        sf::Image pixels;
        pixels.create(width, height, color);
        pixels.saveToFile(path);
        return path;
    }

    void GameTree::writeRunFile(const std::string& name, const std::string& text) const
    {
        dir.write("run/game/test/" + name, text);
    }

    std::vector<unsigned char> GameTree::readData(const std::string& relative) const
    {
        // A missing file leaves the stream failed, and the iterators then yield an empty vector.
        std::ifstream file(dir.path() + "Data/" + relative, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    bool generateGameData(const std::string& root)
    {
        // The quotes keep a path with spaces in one piece for the shell.
        const std::string command =
            std::string("'") + MIVO_GENERATE_DATA + "' --short-tracks '" + root + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // The result of system is a wait status, which has to be decoded before it can be compared
        // with 0.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    GameProcess::~GameProcess()
    {
        // The pid is positive only while the child has not been reaped. Waiting after the kill
        // keeps it from staying behind as a zombie.
        if (pid > 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    bool GameProcess::start(const GameTree& tree, const GameRunOptions& options)
    {
        const std::string run = tree.getRunDirectory();
        tracePath = run + "trace.txt";
        outputPath = run + "output.txt";
        errorsPath = run + "errors.txt";
        // A tree can be run more than once, and an old trace would be taken for the new run's. The
        // output file needs no removal, as it is truncated when opened.
        std::filesystem::remove(tracePath);
        std::filesystem::remove(errorsPath);
        if (!options.script.empty())
            tree.writeRunFile("script.txt", options.script);

        std::vector<std::string> variables = programEnvironment(options, run);
        std::vector<char*> environment;
        // These pointers lead into the strings of variables, which must stay alive and unchanged
        // until posix_spawn returns.
        for (std::string& variable : variables)
            environment.push_back(&variable[0]);
        environment.push_back(nullptr);
        std::string program = programPath;
        char* arguments[] = {&program[0], nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries out the actions in the order they are added. The directory change
        // makes the game's relative data paths resolve inside this tree.
        posix_spawn_file_actions_addchdir_np(&actions, run.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Descriptor 2 is set up after descriptor 1, so that the duplicate refers to the output
        // file and not to the test's own output.
        if (options.separateErrors)
            posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        else
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        // After a failed spawn the content of pid is unspecified, and the other methods take a
        // positive value for a live child.
        if (spawned != 0)
            pid = 0;
        return pid > 0;
    }

    bool GameProcess::isRunning()
    {
        if (pid <= 0)
            return false;
        int exit = 0;
        // With WNOHANG the call returns 0 while the child runs, and the pid once it has ended,
        // which also reaps it.
        if (waitpid(pid, &exit, WNOHANG) != pid)
            return true;
        // The status is kept here because a child can be reaped only once. Clearing pid stops
        // later calls from waiting for, or killing, a number the system may have given to another
        // process.
        status = WIFEXITED(exit) ? WEXITSTATUS(exit) : -1;
        pid = 0;
        return false;
    }

    int GameProcess::wait(double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (isRunning())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                // isRunning has just returned true, so pid still names an unreaped child.
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                pid = 0;
                return status = -1;
            }
            std::this_thread::sleep_for(pollInterval);
        }
        // Also reached at once when the program had already ended, with the status that isRunning
        // stored.
        return status;
    }

    unsigned long GameProcess::waitForWindow(const std::string& title, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Checking the program too ends the wait early when it dies before opening its window.
        while (isRunning() && std::chrono::steady_clock::now() < deadline)
        {
            if (const unsigned long window = x11FindWindow(title))
                return window;
            std::this_thread::sleep_for(pollInterval);
        }
        return 0;
    }

    std::string GameProcess::getTrace() const
    {
        return TempDir::read(tracePath);
    }

    std::string GameProcess::getOutput() const
    {
        return TempDir::read(outputPath);
    }

    std::string GameProcess::getErrors() const
    {
        return TempDir::read(errorsPath);
    }

    GameRunResult runGame(const GameTree& tree, const GameRunOptions& options, double timeoutSeconds)
    {
        GameRunResult result;
        // Declared before the program, so it is destroyed after it and the X server outlives the
        // game.
        OwnDisplay display("1920x1080x24");
        if (!display.isReady())
        {
            result.output = "no X display could be started";
            return result;
        }
        GameProcess program;
        if (!program.start(tree, options))
        {
            result.output = "the program could not be started";
            return result;
        }
        result.status = program.wait(timeoutSeconds);
        result.trace = program.getTrace();
        result.output = program.getOutput();
        result.errors = program.getErrors();
        return result;
    }

    std::vector<std::string> textLines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        // A final line end adds no empty line, while empty lines in between are kept: "a\n\nb\n"
        // gives "a", "" and "b".
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    std::string traceValue(const std::string& line, const std::string& key)
    {
        const std::string word = key + "=";
        std::size_t at = 0;
        while ((at = line.find(word, at)) != std::string::npos)
        {
            // A match counts only at the start of a word. For key "page" in "subpage=2 page=3",
            // the match at 3 follows a "b" and is passed over; the one at 10 follows a space and
            // gives "3".
            if (at == 0 || line[at - 1] == ' ')
            {
                const std::size_t begin = at + word.size();
                // For the last word find returns npos, and substr cuts the oversized length at the
                // end of the line.
                return line.substr(begin, line.find(' ', begin) - begin);
            }
            at += word.size();
        }
        return std::string();
    }

    bool traceHas(const std::string& line, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        // A missing key reads as empty, so a pair with an empty value also holds for a line
        // without that key.
        for (const auto& value : values)
            if (traceValue(line, value.first) != value.second)
                return false;
        return true;
    }

    std::size_t findLine(const std::vector<std::string>& lines, const std::function<bool(const std::string&)>& test,
                         std::size_t from)
    {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (test(lines[i]))
                return i;
        // The line count is also the answer when from is already past the end, so callers compare
        // with size() before indexing.
        return lines.size();
    }
}
