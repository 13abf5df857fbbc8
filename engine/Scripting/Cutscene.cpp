#include "Scripting/Cutscene.h"

#include "utils/ScriptFactory.h"

namespace mivom
{
    Cutscene* Cutscene::clone() const
    {
        return new Cutscene(*this);
    }

    void Cutscene::readBody(std::istream& stream)
    {
        tools::ScriptFactory::getInstance()->readBlock(stream, this);
    }

    void Cutscene::play()
    {
        currentAction = 0;
        playing = true;
        finished = false;
    }

    void Cutscene::update(float)
    {
        // Without actions, the end of the list is reached at once.
        if (!playing)
            return;
        playing = false;
        finished = true;
    }
}
