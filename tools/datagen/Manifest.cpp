/*
 * Turns a data tree and its colours into tab-separated text, and such text back into entries.
 * assignColours has to run first on the same tree: the writers look colours up with at(), which
 * throws std::out_of_range for a key that was not assigned. Each writer formats its own kinds of
 * media but sends its rows through line(), so the column order is set there and read back by
 * position in parseManifest. A change to one needs the same change in the other.
 */
#include "tools/datagen/Manifest.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace datagen
{
namespace
{
    // Shared by the writer and the parser. The leading '#' makes the row a comment to readers that
    // don't look for a variant.
    const char* const variantMark = "# variant ";

    std::string decimal(double value, int digits)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", digits, value);
        return text;
    }

    std::string size(int width, int height)
    {
        return std::to_string(width) + "x" + std::to_string(height);
    }

    // Only an empty name is turned into "-" here; callers pass the dash for the other columns.
    // Fields are written unescaped, so they must hold no tabs or line breaks.
    void line(std::string& out, const std::string& kind, const std::string& name, const std::string& file,
              const std::string& colour, const std::string& size, const std::string& frames, const std::string& details)
    {
        out += kind + '\t' + (name.empty() ? "-" : name) + '\t' + file + '\t' + colour + '\t' + size + '\t' + frames +
               '\t' + details + '\n';
    }

    Colour takeColour(int& next)
    {
        return paletteColour(next++);
    }

    Colour white()
    {
        Colour colour;
        colour.r = colour.g = colour.b = 255;
        return colour;
    }

    // Adding 0.5 before the cast rounds to the nearest value: a tint of 0.5 gives 127.5 + 0.5 =
    // 128, or 80 in hex. Components must lie between 0 and 1 to fit a byte.
    Colour tintColour(const ShaderEntry& shader)
    {
        Colour colour;
        colour.r = static_cast<std::uint8_t>(shader.tint[0] * 255.f + 0.5f);
        colour.g = static_cast<std::uint8_t>(shader.tint[1] * 255.f + 0.5f);
        colour.b = static_cast<std::uint8_t>(shader.tint[2] * 255.f + 0.5f);
        return colour;
    }

    void writeImages(std::string& out, const DataTree& tree, const TreeColours& colours)
    {
        for (const ImageEntry& image : tree.images)
        {
            const PictureSpec& picture = image.picture;
            std::string details = std::string("look=") + lookName(picture.look);
            if (picture.look == Look::Lower)
                details += " share=" + decimal(picture.share, 2);
            line(out, image.name.empty() ? "texture" : "image", image.name, image.file,
                 colours.pictures.at(image.file).hex(), size(picture.width, picture.height), "1", details);
        }
    }

    void writeAnimations(std::string& out, const DataTree& tree, const TreeColours& colours)
    {
        for (const AnimationEntry& animation : tree.animations)
        {
            const std::string colour = colours.animations.at(animation.name).hex();
            // An animation needs at least one frame, since front() on an empty vector is
            // undefined. The anim row carries the first frame's size; the frame rows carry their
            // own.
            const FrameSpec& first = animation.frames.front();
            line(out, "anim", animation.name, animation.file, colour, size(first.width, first.height),
                 std::to_string(animation.frames.size()), "loops=" + std::to_string(animation.loops));
            for (std::size_t k = 0; k < animation.frames.size(); ++k)
            {
                const FrameSpec& frame = animation.frames[k];
                line(out, "frame", animation.name, animation.frameFile(static_cast<int>(k)), colour,
                     size(frame.width, frame.height), std::to_string(k),
                     "ms=" + std::to_string(frame.milliseconds) + " look=" + lookName(animation.look));
            }
        }
    }

    void writeOthers(std::string& out, const DataTree& tree, const TreeColours& colours)
    {
        for (const AudioEntry& audio : tree.audio)
        {
            std::string details = "seconds=" + decimal(audio.seconds, 3) + " hz=" + decimal(audio.hz, 2);
            if (audio.secondHz > 0.f)
                details += " hz2=" + decimal(audio.secondHz, 2);
            line(out, audio.music ? "music" : "sound", audio.name, audio.file, "-", "-", "-", details);
        }
        for (const VideoEntry& video : tree.videos)
            line(out, "video", "", video.file, colours.videos.at(video.file).hex(), size(videoWidth, videoHeight),
                 std::to_string(video.frames),
                 "fps=" + std::to_string(videoFramesPerSecond) + " hz=" + decimal(videoToneHz, 2));
        for (const ShaderEntry& shader : tree.shaders)
        {
            std::string uniforms;
            // The list must stay free of blanks, because parseManifest splits the details at
            // blanks and would cut it short.
            for (const Uniform& uniform : shader.uniforms)
                uniforms += (uniforms.empty() ? "" : ",") + uniform.name + ":" + uniform.type;
            std::string details = "tint=" + decimal(shader.tint[0], 3) + "," + decimal(shader.tint[1], 3) + "," +
                                  decimal(shader.tint[2], 3) + " uniforms=" + uniforms;
            if (!shader.gauge.empty())
                details += " gauge=" + shader.gauge;
            line(out, "shader", "", shader.file, tintColour(shader).hex(), "-", "-", details);
        }
        for (const FontEntry& font : tree.fonts)
            for (const std::string& name : font.names)
                line(out, "font", name, font.file, "-", "-", "-", "");
    }

    // A partial match such as "12x" has already overwritten the width when this returns false,
    // which is why the caller then resets both numbers.
    bool readSize(const std::string& text, int& width, int& height)
    {
        return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2;
    }
}

bool assignColours(const DataTree& tree, TreeColours& colours)
{
    int next = 0;
    // A file listed under several names is coloured once, by its first entry. White pictures take
    // no palette index.
    for (const ImageEntry& image : tree.images)
        if (!colours.pictures.count(image.file))
            colours.pictures[image.file] = image.picture.white ? white() : takeColour(next);
    for (const AnimationEntry& animation : tree.animations)
        colours.animations[animation.name] = takeColour(next);
    for (const VideoEntry& video : tree.videos)
        colours.videos[video.file] = takeColour(next);
    // `next` is now the number of palette colours taken. 512 still fit, as indexes 0 to 511; a
    // 513th would wrap round to the colour of index 0. The maps are filled even when the result is
    // false.
    return next <= paletteSize;
}

std::string manifestText(const DataTree& tree, const TreeColours& colours, const std::string& variant)
{
    std::string out = "# The placeholder data tree, one medium a line, fields separated by tabs:\n"
                      "# kind\tname\tfile (under Data/)\tcolour\tsize\tframes\tdetails\n";
    out += variantMark + variant + "\n";
    writeImages(out, tree, colours);
    writeAnimations(out, tree, colours);
    writeOthers(out, tree, colours);
    return out;
}

std::string ManifestEntry::detail(const std::string& key, const std::string& fallback) const
{
    // A key present with an empty value, such as "uniforms=", gives the empty string and not the
    // fallback.
    const auto found = details.find(key);
    return found == details.end() ? fallback : found->second;
}

std::vector<ManifestEntry> parseManifest(const std::string& text, std::string* variant)
{
    std::vector<ManifestEntry> entries;
    std::istringstream lines(text);
    std::string row;
    while (std::getline(lines, row))
    {
        // Has to come before the comment check below, which would skip this row for its '#'.
        if (row.compare(0, std::string(variantMark).size(), variantMark) == 0 && variant)
            *variant = row.substr(std::string(variantMark).size());
        if (row.empty() || row[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        // getline yields no cell after a trailing tab, so a row with empty details, as fonts have,
        // splits into six fields. The resize below adds the seventh as an empty string. Rows with
        // fewer than six are dropped silently.
        if (fields.size() < 6)
            continue;
        fields.resize(7);
        ManifestEntry entry;
        entry.kind = fields[0];
        entry.name = fields[1] == "-" ? std::string() : fields[1];
        entry.file = fields[2];
        unsigned r, g, b;
        // A "-" fails at the '#' and leaves r, g and b unset, so they may be read only when all
        // three matched.
        entry.hasColour = std::sscanf(fields[3].c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
        if (entry.hasColour)
        {
            entry.colour.r = static_cast<std::uint8_t>(r);
            entry.colour.g = static_cast<std::uint8_t>(g);
            entry.colour.b = static_cast<std::uint8_t>(b);
        }
        if (!readSize(fields[4], entry.width, entry.height))
            entry.width = entry.height = 0;
        // A dash keeps the default of -1, which tells a row without frames from frame index 0.
        if (fields[5] != "-")
            entry.frames = static_cast<int>(std::strtol(fields[5].c_str(), nullptr, 10));
        std::istringstream pairs(fields[6]);
        for (std::string pair; pairs >> pair;)
        {
            // Splits at the first '=', so a value may contain others. Words without one are
            // ignored, and a repeated key keeps its last value.
            const std::size_t equals = pair.find('=');
            if (equals != std::string::npos)
                entry.details[pair.substr(0, equals)] = pair.substr(equals + 1);
        }
        entries.push_back(entry);
    }
    return entries;
}

} // namespace datagen
