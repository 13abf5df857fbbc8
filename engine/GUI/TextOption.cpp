#include "GUI/TextOption.h"

namespace mivom
{
    TextOption::TextOption() : TextOption("Arial", 0, TextExtraStyle()) {}

    TextOption::TextOption(const std::string& fontName, int extraValue, const TextExtraStyle& extraStyle)
        : extraValue(extraValue),
          horizontalAlign(0),
          verticalAlign(0),
          characterSize(20),
          fontName(fontName),
          color(0, 0, 0, 255),
          extraStyle(extraStyle)
    {
    }

    void TextOption::setAlignment(int horizontal, int vertical)
    {
        horizontalAlign = horizontal;
        verticalAlign = vertical;
    }
}
