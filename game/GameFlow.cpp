#include "GameFlow.h"

bool gameInit()
{
    return true;
}

bool gameUpdate()
{
    // Nothing is drawn yet: the engine shows its cleared, black image.
    return true;
}

bool gameDeinit()
{
    return true;
}
