#pragma once
// The manifest beside the data tree (Data/manifest.tsv): one line per medium, so that tests can
// load every name the game asks for and tell pictures apart by their colour. Lines starting
// with '#' are comments; the others hold seven fields separated by tabs:
//
//   kind    image, texture (read without a name), anim, frame (one per frame of the anim
//           before it), sound, music, video, shader or font
//   name    the name the game loads or asks for it under; "-" for none
//   file    its path under Data/
//   colour  "#rrggbb" of its flat colour (a shader's tint); "-" for none
//   size    "WxH" in pixels; "-" for none
//   frames  1 for an image, the frame count of an anim or video, a frame's index; "-" for none
//   details key=value pairs separated by blanks (look, loops, ms, seconds, hz, fps, tint, ...)

#include <map>
#include <string>
#include <vector>

#include "tools/datagen/DataTree.h"
#include "tools/datagen/Placeholder.h"

namespace datagen
{

/// The flat colour of every picture file, animation and video of a tree.
struct TreeColours
{
    std::map<std::string, Colour> pictures;   ///< by file
    std::map<std::string, Colour> animations; ///< by animation name
    std::map<std::string, Colour> videos;     ///< by file
};

/// Gives each picture file, animation and video a palette colour of its own, in tree order.
/// False when the palette runs out.
bool assignColours(const DataTree& tree, TreeColours& colours);

/// The size and rate of every video.
const int videoWidth = 320, videoHeight = 180, videoFramesPerSecond = 25;
const float videoToneHz = 440.f;

/// The manifest's text for the tree; `variant` is "full" or "short-tracks".
std::string manifestText(const DataTree& tree, const TreeColours& colours, const std::string& variant);

/// One line of a manifest, read back.
struct ManifestEntry
{
    std::string kind, name, file;
    bool hasColour = false;
    Colour colour;
    int width = 0, height = 0; ///< 0 when the line has no size
    int frames = -1;           ///< -1 when the line has no frame count
    std::map<std::string, std::string> details;

    /// The detail's value, or `fallback` when the line has none of that key.
    std::string detail(const std::string& key, const std::string& fallback = "") const;
};

/// The entries of a manifest text, and its variant (empty when it names none).
std::vector<ManifestEntry> parseManifest(const std::string& text, std::string* variant = nullptr);

} // namespace datagen
