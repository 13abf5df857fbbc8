/*
 * Drives the running game as a player would: it sends input with xdotool, then watches the trace
 * file or the window's pixels until the effect shows. The constructor must bring up the display,
 * the data tree, the program and its window in that order, and ready records whether the whole
 * chain held. Nearly all waiting goes through waitFor, which polls the newest trace line and gives
 * up when the time is over or the program ends.
 */
#include "support/DrivenGame.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <SFML/Graphics/Image.hpp>

#include "support/X11Window.h"

namespace testing_support
{
    namespace
    {
        const char* const title = "Lumivane";
        const auto pollInterval = std::chrono::milliseconds(20);
    }

    DrivenGame::DrivenGame(const GameRunOptions& options, const Bytes& startProgression) : display("1920x1080x24")
    {
        ready = generateGameData(tree.getRoot()) && manifest.read(tree.getRoot() + "Data/manifest.tsv") &&
                display.isReady();
        // Written between generation and start, so the program finds these bytes from its first
        // read.
        if (!startProgression.empty())
            tree.writeData("Commun/Progression.bin", std::string(startProgression.begin(), startProgression.end()));
        // The program inherits DISPLAY from this process, which the display member has already set
        // by now.
        ready = ready && program.start(tree, options);
        window = ready ? program.waitForWindow(title, 120) : 0;
        // With the window at the screen's corner, the screen coordinates given to xdotool are also
        // the window coordinates that screenAt reads.
        ready = window != 0 && xdotool("windowmove --sync " + std::to_string(window) + " 0 0") &&
                xdotool("windowfocus --sync " + std::to_string(window));
    }

    std::string DrivenGame::lastFrame() const
    {
        const std::vector<std::string> lines = textLines(program.getTrace());
        return lines.empty() ? std::string() : lines.back();
    }

    long DrivenGame::frameNumber() const
    {
        // An empty trace gives 0, since atol of an empty string is 0.
        return std::atol(traceValue(lastFrame(), "frame").c_str());
    }

    bool DrivenGame::waitFor(const LineTest& test, double seconds,
                             const std::function<void(const std::string&)>& meanwhile)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline && program.isRunning())
        {
            const std::string line = lastFrame();
            if (test(line))
                return true;
            if (meanwhile)
                meanwhile(line);
            std::this_thread::sleep_for(pollInterval);
        }
        return false;
    }

    bool DrivenGame::waitFrames(long count)
    {
        // Counts from the frame seen at the call: from frame 10, a count of 2 waits for frame 12
        // or later.
        const long from = frameNumber();
        return waitFor([&](const std::string&) { return frameNumber() >= from + count; });
    }

    bool DrivenGame::waitForPage(int page, double seconds)
    {
        const std::string number = std::to_string(page);
        return waitFor([&](const std::string& line) {
            // A delay value still present in the line means that the page is not listening yet, so
            // it must be gone as well.
            return traceValue(line, "state") == "1" && traceValue(line, "page") == number &&
                   traceValue(line, "delay").empty();
        }, seconds);
    }

    bool DrivenGame::key(const std::string& name)
    {
        // The two frames after the release let the game see the key up before the next input
        // arrives.
        return xdotool("keydown " + name) && waitFrames(2) && xdotool("keyup " + name) && waitFrames(2);
    }

    bool DrivenGame::click(int x, int y)
    {
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        return xdotool("mousemove --sync " + at) && xdotool("mousedown 1") && waitFrames(2) && xdotool("mouseup 1") &&
               waitFrames(2);
    }

    sf::Color DrivenGame::screenAt(int x, int y) const
    {
        const sf::Image pixel = x11WindowArea(window, x, y, 1, 1);
        // An image without size means that the read failed.
        return pixel.getSize().x ? pixel.getPixel(0, 0) : sf::Color::Transparent;
    }

    bool DrivenGame::waitForColour(int x, int y, sf::Color colour, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline && program.isRunning())
        {
            if (screenAt(x, y) == colour)
                return true;
            std::this_thread::sleep_for(pollInterval);
        }
        return false;
    }

    int DrivenGame::leave(double seconds)
    {
        // No frames are awaited after the release, as the program is expected to end on it and
        // waitFrames would then fail.
        if (!waitForPage(0) || !xdotool("mousemove --sync 730 630") || !xdotool("mousedown 1") || !waitFrames(2) ||
            !xdotool("mouseup 1"))
            return -1;
        return program.wait(seconds);
    }
}
