#ifndef TESTS_SUPPORT_DRIVENGAME_H
#define TESTS_SUPPORT_DRIVENGAME_H

#include <functional>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>

#include "support/GameProgram.h"
#include "support/OwnDisplay.h"
#include "support/TreeManifest.h"

// The real program on an X server of its own (1920 x 1080), from a generated data tree, driven
// from outside: real key and pointer events through xdotool, the trace read as it grows, the
// window read back pixel by pixel.
//
//   testing_support::GameRunOptions options;
//   options.script = "90 autopilot levelC\n";
//   testing_support::DrivenGame game(options);
//   ASSERT_TRUE(game.isReady()) << game.program.getOutput();
//   ASSERT_TRUE(game.waitForPage(0));
//   ASSERT_TRUE(game.click(1000, 130));

namespace testing_support
{
    class DrivenGame
    {
    public:
        typedef std::vector<unsigned char> Bytes;
        typedef std::function<bool(const std::string&)> LineTest;

        /// Generates the tree, writes the progression file when `progression` holds bytes,
        /// starts the program with the options and waits for its window, which goes to the
        /// screen's corner and takes the keyboard (there is no window manager).
        explicit DrivenGame(const GameRunOptions& options, const Bytes& progression = Bytes());

        /// Whether the tree, the display, the program and its window are all there.
        bool isReady() const { return ready; }

        bool xdotool(const std::string& arguments) const { return testing_support::xdotool(arguments); }

        /// The last whole line of the trace; empty before the first frame.
        std::string lastFrame() const;

        long frameNumber() const;

        /// Waits until the last frame of the trace satisfies the test, doing `meanwhile` with
        /// each frame that does not; false when the time ran out or the program ended.
        bool waitFor(const LineTest& test, double seconds = 60,
                     const std::function<void(const std::string&)>& meanwhile = nullptr);

        /// Waits for the game to run so many more frames, so that input sent before is seen.
        bool waitFrames(long count);

        /// Waits until the menu shows that page and listens (its second of deafness over).
        bool waitForPage(int page, double seconds = 60);

        /// A key held for two frames.
        bool key(const std::string& name);

        /// The pointer to (x, y), the left button pressed there and held for two frames.
        bool click(int x, int y);

        /// The window's pixel; transparent when it cannot be read.
        sf::Color screenAt(int x, int y) const;

        /// Waits until the pixel shows the colour (the window is drawn a moment after its frame).
        bool waitForColour(int x, int y, sf::Color colour, double seconds = 30);

        /// The progression file as it stands.
        Bytes progression() const { return tree.readData("Commun/Progression.bin"); }

        /// Leaves through the main page's button, once the main page listens; the program's exit
        /// status within the time, -1 when it did not end or the page never came.
        int leave(double seconds);

        OwnDisplay display;
        GameTree tree;
        TreeManifest manifest;
        GameProcess program;
        unsigned long window = 0;

    private:
        bool ready = false;
    };
}

#endif
