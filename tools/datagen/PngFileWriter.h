#pragma once
// Writes 8-bit RGBA PNG files row by row, with little memory and little time: each row is
// stored as its difference from the row above ("up" filter) and compressed as runs, which
// suits pictures made of flat areas.

#include <cstdint>
#include <functional>
#include <string>

namespace datagen
{

/// Fills row `y` (from the top) with `width` RGBA pixels, 4 bytes each.
using RowPainter = std::function<void(int y, std::uint8_t* rgba)>;

/// Writes a width x height picture to `path` (replacing the file as a whole). False with a
/// one-line reason in `error`.
bool writePng(const std::string& path, int width, int height, const RowPainter& paint, std::string& error);

} // namespace datagen
