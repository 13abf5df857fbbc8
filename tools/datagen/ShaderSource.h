#pragma once
// The text of the placeholder fragment shaders.

#include <string>

#include "tools/datagen/DataTree.h"

namespace datagen
{

/// GLSL (the version SFML's default context takes) that draws the texture times the vertex
/// colour, tinted by the shader's tint, and dimmed above its gauge when it has one. Every
/// uniform takes part in the result: one the compiler dropped would make SFML report it
/// missing whenever the game sets it.
std::string fragmentShaderSource(const ShaderEntry& shader);

} // namespace datagen
