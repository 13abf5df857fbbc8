#pragma once
// What the placeholder data tree holds: every image, animation, sound, music, video, shader and
// font that the game names, under the file names and with the sizes and lengths the game needs.
// The entries are grouped by the part of the game that loads them (one source file each); the
// generator turns them into files and the manifest.

#include <string>
#include <vector>

#include "tools/datagen/Placeholder.h"

namespace datagen
{

/// One picture file. Several image names may share a file; they then give the same picture.
struct PictureSpec
{
    int width = 0;
    int height = 0;
    Look look = Look::Solid;
    float share = 0.f;  ///< opaque fraction of a Lower picture
    bool white = false; ///< opaque white instead of a palette colour (the fade overlay)
};

/// An image that the game loads under a name from a file. `name` is empty for pictures that the
/// game reads as plain textures, without a name.
struct ImageEntry
{
    std::string name;
    std::string file; ///< relative to Data/
    PictureSpec picture;
};

/// One frame of an animation: its picture's size and how long it shows.
struct FrameSpec
{
    int width = 0;
    int height = 0;
    int milliseconds = 100;
};

/// An animation file and the animation it declares.
struct AnimationEntry
{
    std::string file; ///< the .anm file, relative to Data/
    std::string name; ///< the name written inside the file, which is the name the game asks for
    int loops = -1;   ///< plays; -1 endless
    std::vector<FrameSpec> frames;
    Look look = Look::Solid;

    /// The picture of frame k, in the animation's folder; named after the animation so that no
    /// two frames of the tree share the name under which the engine registers them.
    std::string frameFile(int k) const;
    /// The same name as the animation file writes it (relative to its folder).
    std::string frameLine(int k) const;
};

/// A sound (loaded under a name) or a music track (opened by its file).
struct AudioEntry
{
    std::string name; ///< the sound's name; empty for music
    std::string file;
    double seconds = 1.0;
    float hz = 440.f;
    float secondHz = 0.f;
    bool music = false;
};

/// A video clip.
struct VideoEntry
{
    std::string file;
    int frames = 50;
};

/// A uniform that the game sets on a shader.
struct Uniform
{
    std::string name;
    std::string type; ///< "float" or "vec2"
};

/// A fragment shader: the uniforms the game sets, and the tint it gives what it draws.
struct ShaderEntry
{
    std::string file;
    std::vector<Uniform> uniforms;
    float tint[3] = {1.f, 1.f, 1.f};
    /// When not empty, this float uniform is a fraction 0..1 from the bottom, and the part of the
    /// texture above it is drawn dimmed (a gauge).
    std::string gauge;
};

/// A font file and the names the game registers it under.
struct FontEntry
{
    std::vector<std::string> names;
    std::string file;
};

/// Lengths that differ between the tree for play and the short tree for tests.
struct TrackLengths
{
    bool shortTracks = false;
    double levelALayers;    ///< each of level A's five layers; the first one sets its play time
    double levelBLayers;    ///< each of level B's five layers (and the shell's layered music)
    double levelCLayers;    ///< each of level C's five layers, which do not loop
    double launches;        ///< the one-shot tracks that lead into level C's boss loops
    double loops;           ///< every other looping track
    int videoFrames;        ///< every video, at 25 frames a second

    explicit TrackLengths(bool shortTracks);
};

struct DataTree
{
    std::vector<ImageEntry> images;
    std::vector<AnimationEntry> animations;
    std::vector<AudioEntry> audio;
    std::vector<VideoEntry> videos;
    std::vector<ShaderEntry> shaders;
    std::vector<FontEntry> fonts;
};

/// The entries of each part of the game.
void addShellMedia(DataTree& tree, const TrackLengths& lengths);
void addLevelAMedia(DataTree& tree, const TrackLengths& lengths);
void addLevelBMedia(DataTree& tree, const TrackLengths& lengths);
void addLevelCMedia(DataTree& tree, const TrackLengths& lengths);

/// A sound of Audio/Sounds/ (shots, explosions, the boss's laser), which each level loads
/// under names of its own; the file's tone is the same whoever names it.
void addSharedSound(DataTree& tree, const std::string& name, const std::string& file);

/// The whole tree.
DataTree describeDataTree(bool shortTracks);

/// What makes a tree unusable for the engine: an animation name or a frame file used twice, a
/// picture file given two sizes, a frame that lasts 0 ms. One line per fault; empty when sound.
std::vector<std::string> findTreeFaults(const DataTree& tree);

/// Adds entries under one folder of the tree, with the common values filled in.
class TreeBuilder
{
public:
    TreeBuilder(DataTree& tree, std::string folder) : tree(tree), folder(std::move(folder)) {}

    /// An image loaded under `name` from `file` (relative to the folder).
    void image(const std::string& name, const std::string& file, int width, int height, Look look = Look::Solid,
               float share = 0.f);

    /// A picture the game reads as a plain texture.
    void texture(const std::string& file, int width, int height, Look look = Look::Solid);

    /// An animation of `count` frames of one size, each shown `milliseconds`.
    AnimationEntry& animation(const std::string& file, const std::string& name, int width, int height, int count,
                              int milliseconds, int loops, Look look = Look::Solid);

    void sound(const std::string& name, const std::string& file, double seconds, float hz);
    void music(const std::string& file, double seconds, float hz, float secondHz = 0.f);

    std::string path(const std::string& file) const { return folder + file; }

private:
    DataTree& tree;
    std::string folder;
};

/// printf-style formatting for the numbered names ("M_play%01d").
std::string format(const char* pattern, int number);
std::string format(const char* pattern, int number, const char* text);

} // namespace datagen
