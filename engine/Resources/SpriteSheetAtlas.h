#ifndef MIVOM_SPRITESHEETATLAS_H
#define MIVOM_SPRITESHEETATLAS_H

#include <istream>
#include <string>

#include "Geometry/Vector2.h"

namespace mivom
{
    /// One region of an atlas as the readers collect it: the name line and the key lines
    /// after it, "index" last. A region that lacks a key keeps the value of the region
    /// before it.
    struct AtlasRegion
    {
        std::string name;
        /// -90 for a region stored rotated in the page, else 0.
        float rotation = 0.f;
        mivop::Vector2<int> xy;
        mivop::Vector2<int> size;
        mivop::Vector2<int> orig;
        mivop::Vector2<int> offset;
        int index = 0;
    };

    /// Reads a sprite-sheet atlas text (the texture packer's layout) line by line and
    /// tells each line's role by its layout, never by the words inside names:
    ///
    ///     (blank line)
    ///     sheet.png            <- first name after a blank line (or the file start): a page
    ///     size: 256, 128       <- unindented "key: value": a page setting
    ///     filter: Linear, Linear
    ///     walk                 <- any other name line: a region
    ///       xy: 0, 0           <- indented "key: value": a region setting
    ///       size: 32, 48
    ///       index: 0
    ///
    /// Lines are cut at "//" and trimmed. A value starts two characters after the line's
    /// first ':', a second value two characters after its first ','.
    class SpriteSheetAtlas
    {
    public:
        enum LineKind
        {
            BlankLine,
            PageLine,
            NameLine,
            PageSetting,
            RegionSetting
        };

        /// One classified line: the trimmed text, and for settings the key and the text
        /// where the first and the second value start (empty when absent).
        struct Line
        {
            LineKind kind = BlankLine;
            std::string text;
            std::string key;
            std::string value;
            std::string secondValue;
        };

        explicit SpriteSheetAtlas(std::istream& stream);

        /// Reads and classifies the next line; false at the end of the input.
        bool readLine(Line& line);

        /// Applies a region setting ("rotate", "xy", "size", "orig", "offset") to the
        /// region; false for any other key. A value that does not read as a number keeps
        /// the one before.
        static bool applyRegionSetting(const Line& line, AtlasRegion& region);

        /// The first value as an int; false (value kept) when it does not read as one.
        static bool readInt(const std::string& text, int& value);

    private:
        SpriteSheetAtlas(const SpriteSheetAtlas&) = delete;
        SpriteSheetAtlas& operator=(const SpriteSheetAtlas&) = delete;

        /// Splits a "key: value" line; false for a name line.
        static bool splitSetting(Line& line);

        std::istream& stream;
        /// The next name line is a page: at the start and after a blank line.
        bool expectingPage;
    };
}

#endif
