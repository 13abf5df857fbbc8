/*
 * Builds the tree description in memory and checks it, without touching any file. describeDataTree
 * picks the track lengths once and passes them with one growing tree to each part of the game,
 * whose entries TreeBuilder can append with the folder put in front of their file names.
 * findTreeFaults then looks across the parts for clashes that no single part can see. The
 * generator depends on that check, because it keeps just the first entry it meets for a shared
 * picture or sound file.
 */
#include "tools/datagen/DataTree.h"

#include <cstdio>
#include <map>
#include <set>

namespace datagen
{
namespace
{
    std::string folderOf(const std::string& file)
    {
        // The slash stays in the result so that a file name can be appended directly:
        // "Anim/boom.anm" gives "Anim/", and a name without a slash gives an empty folder.
        const std::size_t slash = file.rfind('/');
        return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    }

    // A field added to PictureSpec has to be compared here too, or two entries that differ only in
    // it would pass and the first would silently win.
    bool samePicture(const PictureSpec& a, const PictureSpec& b)
    {
        return a.width == b.width && a.height == b.height && a.look == b.look && a.share == b.share &&
               a.white == b.white;
    }

    // The name is left out on purpose of the comparison: several sound names may share one file as
    // long as the tone is the same.
    bool sameTone(const AudioEntry& a, const AudioEntry& b)
    {
        return a.seconds == b.seconds && a.hz == b.hz && a.secondHz == b.secondHz && a.music == b.music;
    }

    void checkAnimation(const AnimationEntry& animation, std::vector<std::string>& faults)
    {
        // The checks do not stop at a fault, so one animation can add several lines.
        if (animation.frames.empty())
            faults.push_back("animation " + animation.name + " has no frame");
        for (const FrameSpec& frame : animation.frames)
        {
            if (frame.milliseconds <= 0)
                faults.push_back("animation " + animation.name + " has a frame of 0 ms");
            if (frame.width < 1 || frame.height < 1)
                faults.push_back("animation " + animation.name + " has an empty frame");
        }
        // The name is written unquoted in the animation file and starts every frame line, so a
        // blank would split it into two fields.
        if (animation.name.find_first_of(" \t") != std::string::npos)
            faults.push_back("animation name \"" + animation.name + "\" holds a blank");
    }
}

std::string AnimationEntry::frameLine(int k) const
{
    return name + "_" + std::to_string(k) + ".png";
}

std::string AnimationEntry::frameFile(int k) const
{
    // The pictures lie beside the animation file: "Anim/boom.anm" with the name Boom gives
    // "Anim/Boom_2.png" for frame 2.
    return folderOf(file) + frameLine(k);
}

// At 25 frames a second the videos last 2 seconds in the full tree (50 frames) and 0.4 seconds in
// the short one (10 frames).
TrackLengths::TrackLengths(bool shortTracks)
    : shortTracks(shortTracks), levelALayers(shortTracks ? 20 : 80), levelBLayers(shortTracks ? 4 : 10),
      levelCLayers(shortTracks ? 20 : 300), launches(shortTracks ? 1 : 3), loops(shortTracks ? 2 : 8),
      videoFrames(shortTracks ? 10 : 50)
{
}

// The folder is put before the file only; the name is stored as given and has to be unique across
// the whole tree.
void TreeBuilder::image(const std::string& name, const std::string& file, int width, int height, Look look,
                        float share)
{
    ImageEntry entry;
    entry.name = name;
    entry.file = path(file);
    entry.picture.width = width;
    entry.picture.height = height;
    entry.picture.look = look;
    entry.picture.share = share;
    tree.images.push_back(entry);
}

void TreeBuilder::texture(const std::string& file, int width, int height, Look look)
{
    // The empty name marks a plain texture and exempts it from the check for repeated image names.
    image("", file, width, height, look);
}

// The returned reference lets the caller adjust single frames, but it points into the tree's
// vector: adding another animation may move the entries and leave it dangling.
AnimationEntry& TreeBuilder::animation(const std::string& file, const std::string& name, int width, int height,
                                       int count, int milliseconds, int loops, Look look)
{
    AnimationEntry entry;
    entry.file = path(file);
    entry.name = name;
    entry.loops = loops;
    entry.look = look;
    // A count of 0 is accepted here and reported later by findTreeFaults. A negative count would
    // turn into a huge size.
    entry.frames.assign(static_cast<std::size_t>(count), FrameSpec{width, height, milliseconds});
    tree.animations.push_back(entry);
    return tree.animations.back();
}

// The music flag keeps its default of false, so writeAudio fades the tone out.
void TreeBuilder::sound(const std::string& name, const std::string& file, double seconds, float hz)
{
    AudioEntry entry;
    entry.name = name;
    entry.file = path(file);
    entry.seconds = seconds;
    entry.hz = hz;
    tree.audio.push_back(entry);
}

void TreeBuilder::music(const std::string& file, double seconds, float hz, float secondHz)
{
    AudioEntry entry;
    entry.file = path(file);
    entry.seconds = seconds;
    entry.hz = hz;
    entry.secondHz = secondHz;
    // This flag turns the fade-out off in writeAudio; the name stays empty because a track is
    // opened by its file.
    entry.music = true;
    tree.audio.push_back(entry);
}

std::string format(const char* pattern, int number)
{
    // snprintf cuts the result at 255 characters plus the terminator instead of overflowing. The
    // pattern must take exactly one int.
    char text[256];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// The arguments are passed in a fixed order, so the pattern has to use the number before the text,
// as in "%d_%s".
std::string format(const char* pattern, int number, const char* text)
{
    char formatted[256];
    std::snprintf(formatted, sizeof formatted, pattern, number, text);
    return formatted;
}

void addSharedSound(DataTree& tree, const std::string& name, const std::string& file)
{
    // Keyed by the bare file name, without its folder. Because the tone depends on the file alone,
    // levels that share a file cannot give it two tones.
    static const struct
    {
        const char* file;
        double seconds;
        float hz;
    } tones[] = {{"Tir1.ogg", 0.12, 880.f},
                 {"Tir2.ogg", 0.12, 987.77f},
                 {"TirMob1.ogg", 0.15, 659.25f},
                 {"TirMob2.ogg", 0.15, 587.33f},
                 {"ExplosionMob.ogg", 0.5, 130.81f},
                 {"ExplosionJoueur.ogg", 0.6, 98.f},
                 {"LaserBoss.ogg", 1.0, 329.63f},
                 {"ExplosionBossGenerateur.ogg", 0.8, 82.41f},
                 {"ExplosionBossCentre.ogg", 1.2, 73.42f}};
    for (const auto& tone : tones)
        if (file == tone.file)
        {
            // The builder is a temporary, but it holds a reference to the tree, so the entry
            // stays.
            TreeBuilder(tree, "Audio/Sounds/").sound(name, file, tone.seconds, tone.hz);
            return;
        }
    // Any other file: a short middle tone.
    TreeBuilder(tree, "Audio/Sounds/").sound(name, file, 0.3, 440.f);
}

DataTree describeDataTree(bool shortTracks)
{
    const TrackLengths lengths(shortTracks);
    DataTree tree;
    addShellMedia(tree, lengths);
    addLevelAMedia(tree, lengths);
    addLevelBMedia(tree, lengths);
    addLevelCMedia(tree, lengths);
    return tree;
}

// Collects every fault instead of stopping at the first. The order of the passes matters: the
// animation pass looks up the pictures and image names gathered before it.
std::vector<std::string> findTreeFaults(const DataTree& tree)
{
    std::vector<std::string> faults;

    // Pictures: one look a file; every image name once.
    std::map<std::string, PictureSpec> pictures;
    std::set<std::string> imageNames;
    for (const ImageEntry& image : tree.images)
    {
        // For a file seen before, emplace changes nothing and returns the earlier entry, so each
        // repeat is compared with the first: 64x64 followed by 64x32 is a fault, 64x64 twice is
        // not.
        const auto known = pictures.emplace(image.file, image.picture);
        if (!known.second && !samePicture(known.first->second, image.picture))
            faults.push_back("picture " + image.file + " is given two sizes or looks");
        if (!image.name.empty() && !imageNames.insert(image.name).second)
            faults.push_back("image name " + image.name + " is used twice");
        if (image.picture.width < 1 || image.picture.height < 1)
            faults.push_back("picture " + image.file + " is empty");
    }

    // Animations: the engine keeps the first animation of a name and registers frame pictures
    // under the text of their frame line, so both must be unique across the tree.
    std::set<std::string> animationNames, animationFiles, frameLines;
    for (const AnimationEntry& animation : tree.animations)
    {
        checkAnimation(animation, faults);
        if (!animationNames.insert(animation.name).second)
            faults.push_back("animation name " + animation.name + " is declared twice");
        if (!animationFiles.insert(animation.file).second)
            faults.push_back("animation file " + animation.file + " is written twice");
        for (std::size_t k = 0; k < animation.frames.size(); ++k)
        {
            const std::string line = animation.frameLine(static_cast<int>(k));
            // Frame lines share one set of names with the images: frame 0 of an animation Boom
            // clashes with an image named "Boom_0.png" even if their files lie in different
            // folders.
            if (!frameLines.insert(line).second || imageNames.count(line))
                faults.push_back("frame picture " + line + " is named twice");
            // This compares paths rather than names: a match would mean two jobs writing the same
            // file.
            if (pictures.count(animation.frameFile(static_cast<int>(k))))
                faults.push_back("frame picture " + animation.frameFile(static_cast<int>(k)) + " is also an image");
        }
    }

    // Sounds: one tone a file, one file a sound name.
    std::map<std::string, AudioEntry> tones;
    std::set<std::string> soundNames;
    for (const AudioEntry& audio : tree.audio)
    {
        const auto known = tones.emplace(audio.file, audio);
        if (!known.second && !sameTone(known.first->second, audio))
            faults.push_back("sound file " + audio.file + " is given two tones");
        // Music has no name and is skipped here, though its file still takes part in the tone
        // check above.
        if (!audio.name.empty() && !soundNames.insert(audio.name).second)
            faults.push_back("sound name " + audio.name + " is used twice");
    }
    return faults;
}

} // namespace datagen
