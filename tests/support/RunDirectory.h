#ifndef TESTS_SUPPORT_RUNDIRECTORY_H
#define TESTS_SUPPORT_RUNDIRECTORY_H

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "support/GameProgram.h"

namespace testing_support
{
    /// A game data tree whose run directory is the working directory for as long as it
    /// lives, so that the game's "../../../Data/" paths reach its Data/ folder.
    class InGameTree
    {
    public:
        InGameTree()
        {
            char* current = ::getcwd(nullptr, 0);
            previous = current ? current : "";
            std::free(current);
            entered = ::chdir(tree.getRunDirectory().c_str()) == 0;
        }

        ~InGameTree()
        {
            if (!previous.empty() && ::chdir(previous.c_str()) != 0)
                previous.clear();
        }

        InGameTree(const InGameTree&) = delete;
        InGameTree& operator=(const InGameTree&) = delete;

        bool isEntered() const { return entered; }
        const GameTree& get() const { return tree; }

        /// The full path of a file under Data/.
        std::string data(const std::string& relative) const { return tree.getRoot() + "Data/" + relative; }

    private:
        GameTree tree;
        std::string previous;
        bool entered = false;
    };
}

#endif
