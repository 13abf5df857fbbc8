#include <cwchar>
#include <iostream>

#include "utils/ScriptFactory.h"

// The program's entry. The engine's game object takes over from here once it exists;
// until then the entry only brings the script factory up and down.
int wmain(int, wchar_t*[])
{
    tools::ScriptFactory::getInstance();
    std::cout << "mivo: engine tools ready; no game is built yet" << std::endl;
    tools::ScriptFactory::kill();
    return 0;
}

int main()
{
    return wmain(0, nullptr);
}
