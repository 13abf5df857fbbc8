#include "Graphics/Shape.h"

#include <cmath>

namespace mivom
{
    Shape* Shape::createLine(float x1, float y1, float x2, float y2)
    {
        // Half a unit on each side, along the normal of the segment.
        float nx = y1 - y2;
        float ny = x2 - x1;
        const float length = std::sqrt(nx * nx + ny * ny);
        if (length > 0.0001f)
        {
            nx = nx / length * 0.5f;
            ny = ny / length * 0.5f;
        }
        else
        {
            nx = 0.f;
            ny = 0.f;
        }

        Shape* line = new Shape();
        line->setPointCount(4);
        line->setPoint(0, sf::Vector2f(x1 + nx, y1 + ny));
        line->setPoint(1, sf::Vector2f(x2 + nx, y2 + ny));
        line->setPoint(2, sf::Vector2f(x2 - nx, y2 - ny));
        line->setPoint(3, sf::Vector2f(x1 - nx, y1 - ny));
        return line;
    }
}
