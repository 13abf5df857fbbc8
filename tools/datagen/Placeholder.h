#pragma once
// The placeholder pictures of the data tree: a flat colour of its own, a one-pixel outline in a
// darker shade of it, and a number (the frame's) drawn in that shade at the top-left corner, so
// that a screenshot tells every picture, and every frame of an animation, apart.

#include <cstdint>
#include <string>
#include <vector>

namespace datagen
{

struct Colour
{
    std::uint8_t r = 0, g = 0, b = 0;

    bool operator==(const Colour& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator<(const Colour& other) const;

    /// "#rrggbb".
    std::string hex() const;
};

/// How much of the picture the flat colour covers (the outline and the number always show).
enum class Look
{
    Solid,       ///< everything, opaque
    Translucent, ///< everything, half transparent (glows, mist, a shield)
    Frame,       ///< a band along the edges; the middle is transparent (layers drawn in front)
    Lower,       ///< the lower `share` of the height, opaque; above it transparent (scenery)
    Ring,        ///< an elliptic ring inside the picture, mostly opaque (shields)
    Diagonal     ///< a band from the top-right corner to the bottom-left one (a slanted beam)
};

/// The name of a look in the manifest ("solid", "translucent", ...).
const char* lookName(Look look);

/// Colour `index` of a palette of 512 colours that are at least 30 apart in every channel and
/// never as dark as an outline; neighbouring indexes give very different colours.
Colour paletteColour(int index);

/// The number of colours paletteColour has.
const int paletteSize = 512;

/// The shade of the outline and the number: half of each channel, which no palette colour has.
Colour outlineOf(Colour fill);

/// One placeholder picture.
class Placeholder
{
public:
    /// `share` is the opaque fraction of a Lower picture; `number` is drawn when it fits.
    Placeholder(int width, int height, Colour fill, Look look, float share, int number);

    int width() const { return w; }
    int height() const { return h; }

    /// Fills row y (from the top) with `width()` RGBA pixels.
    void paintRow(int y, std::uint8_t* rgba) const;

    /// The whole picture, row by row.
    std::vector<std::uint8_t> paint() const;

private:
    /// The alpha of the flat colour at (x, y) for the per-pixel looks.
    std::uint8_t shapeAlpha(int x, int y) const;

    /// Whether (x, y) lies on a lit cell of the drawn number.
    bool onNumber(int x, int y) const;

    int w, h;
    Colour fill, shade;
    Look look;
    int lowerTop;      ///< first opaque row of a Lower picture
    int band;          ///< band width of a Frame picture, half width of a Diagonal one
    std::string digits;
    int cell = 0;      ///< size of one cell of the 3 x 5 digit glyphs; 0 when the number does not fit
    int numberRight = 0; ///< first column right of the number
};

} // namespace datagen
