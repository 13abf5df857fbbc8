#include "Graphics/Text.h"

namespace mivom
{
    Text::Text()
    {
        setCharacterSize(20);
        setFillColor(sf::Color::White);
    }
}
