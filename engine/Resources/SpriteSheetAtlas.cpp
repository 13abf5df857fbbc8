/*
 * Turns atlas text into classified lines, and setting lines into fields of a region. A reader
 * calls readLine until it returns false and hands region settings to applyRegionSetting, keeping
 * "index" for itself. Between lines only the stream position and expectingPage are kept, so a
 * line's role depends on the lines read before it.
 */
#include "Resources/SpriteSheetAtlas.h"

#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        bool isIndented(const std::string& raw)
        {
            return !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        }

        /// Reads "a, b" into a pair; each value that does not read keeps the one before.
        void readPair(const SpriteSheetAtlas::Line& line, mivop::Vector2<int>& pair)
        {
            int x = pair.getX();
            int y = pair.getY();
            SpriteSheetAtlas::readInt(line.value, x);
            SpriteSheetAtlas::readInt(line.secondValue, y);
            pair = mivop::Vector2<int>(x, y);
        }
    }

    SpriteSheetAtlas::SpriteSheetAtlas(std::istream& input) : stream(input), expectingPage(true) {}

    bool SpriteSheetAtlas::readLine(Line& line)
    {
        if (!stream.good())
            return false;
        std::string raw;
        tools::getLine(stream, raw, false);
        // A read that fails but delivered text still counts as a line; only a failed, empty one
        // ends the input.
        if (!stream && raw.empty())
            return false;

        // Callers reuse one Line, so the key and values of the previous line are cleared first.
        line = Line();
        line.text = raw;
        tools::trim(line.text);
        if (line.text.empty())
        {
            expectingPage = true;
            line.kind = BlankLine;
            return true;
        }
        if (splitSetting(line))
        {
            line.kind = isIndented(raw) ? RegionSetting : PageSetting;
            return true;
        }
        // Settings return earlier and leave expectingPage alone, so the first name after a blank
        // line is the page even when settings stand between them.
        line.kind = expectingPage ? PageLine : NameLine;
        expectingPage = false;
        return true;
    }

    bool SpriteSheetAtlas::splitSetting(Line& line)
    {
        const std::string& text = line.text;
        const std::string::size_type colon = text.find(':');
        if (colon == std::string::npos || colon == 0)
            return false;
        // A key is one word right before the colon, and the value is set off by a blank.
        if (text.find_first_of(" \t") < colon)
            return false;
        if (colon + 1 < text.size() && text[colon + 1] != ' ' && text[colon + 1] != '\t')
            return false;

        line.key = text.substr(0, colon);
        // For "xy: 12, 34" the colon is at 2 and the comma at 6: value is "12, 34", secondValue
        // "34". A bare "xy:" leaves both empty.
        line.value = colon + 2 < text.size() ? text.substr(colon + 2) : std::string();
        const std::string::size_type comma = text.find(',');
        line.secondValue = comma != std::string::npos && comma + 2 < text.size() ? text.substr(comma + 2) : std::string();
        return true;
    }

    bool SpriteSheetAtlas::applyRegionSetting(const Line& line, AtlasRegion& region)
    {
        // Any value but exactly "true" sets 0, whereas the pair keys below keep the old number
        // when one does not read.
        if (line.key == "rotate")
            region.rotation = line.value == "true" ? -90.f : 0.f;
        else if (line.key == "xy")
            readPair(line, region.xy);
        else if (line.key == "size")
            readPair(line, region.size);
        else if (line.key == "orig")
            readPair(line, region.orig);
        else if (line.key == "offset")
            readPair(line, region.offset);
        else
            return false;
        return true;
    }

    bool SpriteSheetAtlas::readInt(const std::string& text, int& value)
    {
        return tools::fromString(value, text, std::fixed);
    }
}
