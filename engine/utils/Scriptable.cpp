/*
 * Keeps what no class understood while a script block is read, and turns it back into text. Pairs
 * passed down to the base setValue end in unknownValues, while captureUnknownBlock takes nested
 * blocks straight from the stream into unknownBlockLines. The write methods put both into an
 * output stream, and writeScriptFile indents a finished text and replaces the file on disk with
 * it.
 */
#include "utils/Scriptable.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace tools
{
    std::ostream& Scriptable::writeHeader(std::ostream& stream)
    {
        return stream << typeName << '\n' << "{" << '\n';
    }

    std::ostream& Scriptable::writeFooter(std::ostream& stream)
    {
        return stream << "}" << '\n';
    }

    void Scriptable::addChild(const std::string&, Scriptable* child)
    {
        delete child;
    }

    // The type name and lone braces are dropped because writeHeader and writeFooter write them;
    // kept as unknown pairs, they would come out a second time.
    void Scriptable::setValue(const std::string& key, const std::string& value)
    {
        // Lengths and first characters first: most keys differ from these at once.
        if (sameText(key, "objectName"))
            objectName = value;
        else if (!sameText(key, typeName) && std::string_view(key) != "{" && std::string_view(key) != "}")
            addUnknownValue(value, key);
    }

    void Scriptable::addUnknownValue(const std::string& value, const std::string& key)
    {
        unknownValues.tryEmplace(key, value);
    }

    void Scriptable::addDependency(const std::string& path)
    {
        dependencies.insert(path);
    }

    void Scriptable::writeUnknownValues(std::ostream& stream, int indent)
    {
        if (unknownValues.empty())
            return;
        // Clamped because a negative int would convert to a huge string length.
        const std::string tabs(indent > 0 ? indent : 0, '\t');
        for (const auto& pair : unknownValues)
            stream << tabs << pair.first << ' ' << pair.second << '\n';
        stream << tabs << '\n';
    }

    void Scriptable::writeUnknownBlocks(std::ostream& stream)
    {
        for (const std::string& line : unknownBlockLines)
            stream << line << '\n';
    }

    void Scriptable::captureUnknownBlock(std::istream& stream, const std::string& typeWord,
                                         const std::string& name)
    {
        std::string first;
        getLine(stream, first, false);

        // The block's own indentation is one tab less than that of its first line.
        const std::string::size_type lastTab = first.rfind('\t');
        // A first line of two tabs and "a 1" has lastTab 1, so indent is one tab; without tabs it
        // is empty.
        const std::string indent = lastTab == std::string::npos ? std::string() : first.substr(0, lastTab);

        unknownBlockLines.push_back(indent + typeWord + (name.empty() ? std::string() : " " + name));
        unknownBlockLines.push_back(indent + "{");
        unknownBlockLines.push_back(first);

        // The block's "{" is already consumed, so counting starts at 1, and the first line may
        // itself close the block. If "Child", "{", "x 1", "}", "}" follow an ordinary first line,
        // depth runs 1, 2, 2, 1, 0. Braces count anywhere in a line except in comments, which
        // getLine has cut.
        int depth = 1 + countOccurrences("{", first) - countOccurrences("}", first);
        while (depth > 0 && stream)
        {
            std::string line;
            getLine(stream, line, false);
            // Input that ends before the balancing "}" stops here without storing an empty line.
            if (!stream && line.empty())
                break;
            trim(line);
            unknownBlockLines.push_back(line);
            depth += countOccurrences("{", line) - countOccurrences("}", line);
        }
        unknownBlockLines.push_back(indent);
    }

    void Scriptable::captureUnknownBlock(std::istream& stream, const std::string& header)
    {
        const std::vector<std::string> words = split(" \t", header);
        captureUnknownBlock(stream, words.empty() ? std::string() : words[0], words.size() > 1 ? words[1] : std::string());
    }

    bool Scriptable::writeScriptFile(const std::string& text, const std::string& path)
    {
        std::istringstream input(text);
        std::ostringstream buffer;
        int depth = 0;
        std::string line;
        while (input.good())
        {
            // Comments are kept, since this text is to be written out again.
            getLine(input, line, true);
            trim(line);
            // A closing line steps back before it is written and an opening line steps in
            // afterwards, so "A", "{", "k 1", "}" get 0, 0, 1 and 0 tabs. Surplus closing lines
            // make depth negative, which the clamp turns into no tabs.
            if (!line.empty() && line[0] == '}')
                --depth;
            buffer << std::string(depth > 0 ? depth : 0, '\t') << line << '\n';
            if (!line.empty() && line[0] == '{')
                ++depth;
        }

        // The text goes to a file beside the target, which replaces the target only once it
        // is complete: a failed write leaves the old file as it was.
        const std::string temporary = path + ".tmp";
        bool written = false;
        {
            std::ofstream file(temporary.c_str(), std::ios::out | std::ios::trunc | std::ios::binary);
            if (file)
                file << buffer.str();
            // Buffered bytes may fail to reach the file only on closing, so the stream's state is
            // read after this.
            file.close();
            written = static_cast<bool>(file);
        }
        // A failed write short-circuits the rename, so an incomplete file never takes the target's
        // place.
        if (!written || std::rename(temporary.c_str(), path.c_str()) != 0)
        {
            std::remove(temporary.c_str());
            Logger::report(stderr, "Error while writing script file %s\n", path.c_str());
            return false;
        }
        return true;
    }
}
