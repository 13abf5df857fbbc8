/*
 * Paints flat-coloured RGBA pictures and supplies the palette they draw from. The Placeholder
 * constructor works out the geometry once (band, first opaque row, size of the number), and the
 * painting methods only read it, so rows can be painted in any order. paintRow does the work in
 * layers, with the look first and then the outline and the number over it; paint calls it for
 * every row.
 */
#include "tools/datagen/Placeholder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace datagen
{
namespace
{
    const std::uint8_t opaque = 255;
    const std::uint8_t translucent = 128;
    const std::uint8_t ringAlpha = 200;
    const float ringInner = 0.72f;

    // 3 x 5 glyphs of the digits, one row of three bits per entry, most significant bit left.
    const std::uint8_t glyphs[10][5] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
    const int glyphWidth = 3, glyphHeight = 5, glyphAdvance = 4;
    // The number starts inside the outline, one pixel in.
    const int numberMargin = 2;
    const int largestCell = 10;

    // Palette: eight levels a channel; walking the 512 cells by an odd step mixes neighbours.
    const int levels[8] = {36, 66, 96, 126, 156, 186, 216, 246};
    // An odd step shares no factor with 512, so 512 consecutive indexes visit every cell once; an
    // even step would repeat colours.
    const int paletteStep = 149;
    const int paletteStart = 77;

    void put(std::uint8_t* pixel, Colour colour, std::uint8_t alpha)
    {
        pixel[0] = colour.r;
        pixel[1] = colour.g;
        pixel[2] = colour.b;
        pixel[3] = alpha;
    }

    /// Fills `count` pixels with one value by doubling the filled part.
    void fillPixels(std::uint8_t* row, int count, Colour colour, std::uint8_t alpha)
    {
        // Without this return, put would write a pixel even for a count of zero.
        if (count <= 0)
            return;
        put(row, colour, alpha);
        std::size_t done = 4;
        const std::size_t total = static_cast<std::size_t>(count) * 4;
        while (done < total)
        {
            // The copied part is never longer than the filled part, so source and target don't
            // overlap. Five pixels grow from 4 bytes to 8, 16 and then 20.
            const std::size_t step = std::min(done, total - done);
            std::memcpy(row + done, row, step);
            done += step;
        }
    }
}

bool Colour::operator<(const Colour& other) const
{
    return std::tie(r, g, b) < std::tie(other.r, other.g, other.b);
}

std::string Colour::hex() const
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
}

const char* lookName(Look look)
{
    switch (look)
    {
    case Look::Solid: return "solid";
    case Look::Translucent: return "translucent";
    case Look::Frame: return "frame";
    case Look::Lower: return "lower";
    case Look::Ring: return "ring";
    case Look::Diagonal: return "diagonal";
    }
    return "solid";
}

Colour paletteColour(int index)
{
    // The cell is read as three base-8 digits, red the lowest. Index 0 gives cell 77, digits 5, 1,
    // 1 and so (186, 66, 66); index 1 gives cell 226 and (96, 156, 126). The index must not be
    // negative, while 512 and above wrap round.
    const int cellIndex = ((index % paletteSize) * paletteStep + paletteStart) % paletteSize;
    Colour colour;
    colour.r = static_cast<std::uint8_t>(levels[cellIndex % 8]);
    colour.g = static_cast<std::uint8_t>(levels[cellIndex / 8 % 8]);
    colour.b = static_cast<std::uint8_t>(levels[cellIndex / 64]);
    return colour;
}

Colour outlineOf(Colour fill)
{
    Colour shade;
    shade.r = static_cast<std::uint8_t>(fill.r / 2);
    shade.g = static_cast<std::uint8_t>(fill.g / 2);
    shade.b = static_cast<std::uint8_t>(fill.b / 2);
    return shade;
}

// A share of 0.25 at height 180 makes 45 rows opaque, so lowerTop is 135. At 320 x 180 the band is
// 180 / 40 = 4 for a Frame and 180 / 8 = 22 for a Diagonal. `number` must not be negative, as a
// minus sign has no glyph.
Placeholder::Placeholder(int width, int height, Colour fill, Look look, float share, int number)
    : w(width), h(height), fill(fill), shade(outlineOf(fill)), look(look),
      lowerTop(height - static_cast<int>(std::lround(height * std::clamp(share, 0.f, 1.f)))),
      band(std::max(2, std::min(width, height) / (look == Look::Diagonal ? 8 : 40))), digits(std::to_string(number))
{
    // The largest cell (up to a twentieth of the smaller side) with which the number fits.
    const int count = static_cast<int>(digits.size());
    // Tries sizes downwards, so the first fit is the largest. The number 12 at 320 x 180 starts
    // with size 9: its width is (2 * 4 - 1) * 9 = 63, so numberRight is 65. When nothing fits,
    // cell keeps its 0 and no number is drawn.
    for (int size = std::clamp(std::min(w, h) / 20, 1, largestCell); size >= 1; --size)
    {
        const int textWidth = (count * glyphAdvance - 1) * size;
        if (numberMargin + textWidth <= w - numberMargin && numberMargin + glyphHeight * size <= h - numberMargin)
        {
            cell = size;
            numberRight = numberMargin + textWidth;
            break;
        }
    }
}

std::uint8_t Placeholder::shapeAlpha(int x, int y) const
{
    const float px = x + 0.5f, py = y + 0.5f;
    if (look == Look::Ring)
    {
        // Dividing by the half sides turns the ellipse into a unit circle, so one distance test
        // serves any aspect ratio.
        const float dx = (px - w / 2.f) / (w / 2.f), dy = (py - h / 2.f) / (h / 2.f);
        const float distance = std::sqrt(dx * dx + dy * dy);
        return distance >= ringInner && distance <= 1.f ? ringAlpha : 0;
    }
    // Diagonal: distance from the line through (w, 0) and (0, h).
    const float distance = std::fabs(h * px + w * py - static_cast<float>(w) * h) / std::hypot(float(w), float(h));
    return distance <= band ? opaque : 0;
}

bool Placeholder::onNumber(int x, int y) const
{
    // Guards the divisions by cell below.
    if (cell == 0)
        return false;
    const int gx = (x - numberMargin) / cell, gy = (y - numberMargin) / cell;
    // Division truncates towards zero, so pixels just outside the margin could also give gx or gy
    // 0; x and y are therefore tested themselves.
    if (x < numberMargin || y < numberMargin || gy >= glyphHeight)
        return false;
    const int digit = gx / glyphAdvance, column = gx % glyphAdvance;
    if (digit >= static_cast<int>(digits.size()) || column >= glyphWidth)
        return false;
    return (glyphs[digits[digit] - '0'][gy] >> (glyphWidth - 1 - column)) & 1;
}

void Placeholder::paintRow(int y, std::uint8_t* rgba) const
{
    if (y == 0 || y == h - 1)
    {
        fillPixels(rgba, w, shade, opaque);
        return;
    }
    switch (look)
    {
    case Look::Solid: fillPixels(rgba, w, fill, opaque); break;
    case Look::Translucent: fillPixels(rgba, w, fill, translucent); break;
    case Look::Lower: fillPixels(rgba, w, fill, y >= lowerTop ? opaque : 0); break;
    case Look::Frame:
        if (y < band || y >= h - band)
            fillPixels(rgba, w, fill, opaque);
        else
        {
            // The middle keeps the fill's colour and only its alpha is 0. The min and max around
            // the band keep the two side strips inside a picture narrower than the band.
            fillPixels(rgba, w, fill, 0);
            fillPixels(rgba, std::min(band, w), fill, opaque);
            fillPixels(rgba + 4 * std::max(0, w - band), std::min(band, w), fill, opaque);
        }
        break;
    case Look::Ring:
    case Look::Diagonal:
        for (int x = 0; x < w; ++x)
            put(rgba + 4 * x, fill, shapeAlpha(x, y));
        break;
    }
    // Comes after the look, which has filled the edge pixels too. The width must be at least 1.
    put(rgba, shade, opaque);
    put(rgba + 4 * (w - 1), shade, opaque);
    if (cell > 0 && y >= numberMargin && y < numberMargin + glyphHeight * cell)
        for (int x = numberMargin; x < numberRight; ++x)
            if (onNumber(x, y))
                put(rgba + 4 * x, shade, opaque);
}

std::vector<std::uint8_t> Placeholder::paint() const
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        paintRow(y, pixels.data() + static_cast<std::size_t>(y) * w * 4);
    return pixels;
}

} // namespace datagen
