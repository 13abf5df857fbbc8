#include <cwchar>
#include <exception>
#include <iostream>

#include "Core/Game.h"
#include "game/GameSeams.h"
#include "platform/Console.h"
#include "platform/WindowSystem.h"

// The program's entry: the game object runs the whole program. Arguments and environment
// are not read. A failure is reported on the standard output; the program then waits for a
// key when someone sits at a terminal, and ends with a non-zero status.
int wmain(int, wchar_t*[])
{
    try
    {
        mivom::Game* game = new mivom::Game();
        gameSeamsPrepareGame(*game);
        game->init("mivom.cfg", "resources.cfg");
        game->run();
        game->deinit();
        delete game;
        return 0;
    }
    catch (const std::exception& exception)
    {
        std::cout << "exception caught : " << exception.what() << std::endl;
    }
    catch (...)
    {
        std::cout << "Unknown exception caught" << std::endl;
    }
    platform::waitForKeyPress();
    return 1;
}

int main()
{
    // Before any window call: the engine uses the window system from several threads.
    platform::initWindowSystemThreads();
    // A test build's run may be driven by its environment; a broken script ends it here.
    if (!gameSeamsStart())
        return 2;
    return wmain(0, nullptr);
}
