/*
 * Keeps a table from a key to a sorted set of animation names, filled from a text block or through
 * single calls. loadFromFile looks for the header line, takes the model's name from it and passes
 * the stream to readBody, which splits each line into a key and its names. setValue takes key and
 * value pairs directly, and both routes end in addNames. Animations are held by name alone, so
 * nothing here owns or looks up an Animation object.
 */
#include "Resources/AnimationModel.h"

#include <fstream>

#include "Resources/Animation.h"
#include "platform/FileSystem.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
    AnimationModel::AnimationModel() : nameCount(0), loaded(false) {}

    AnimationModel::AnimationModel(const std::string& path) : AnimationModel()
    {
        loaded = loadFromFile(path);
    }

    AnimationModel::AnimationModel(const AnimationModel& other)
        : tools::Scriptable(other),
          Resource(other),
          table(other.table),
          modelName(other.modelName),
          nameCount(other.nameCount),
          loaded(other.loaded)
    {
    }

    AnimationModel* AnimationModel::clone() const
    {
        return new AnimationModel(*this);
    }

    void AnimationModel::setName(const std::string& name)
    {
        modelName = name;
        // The name is kept twice, here and in the Resource base, so renaming has to go through
        // this method to keep the two equal.
        Resource::setName(name);
    }

    bool AnimationModel::loadFromFile(const std::string& path)
    {
        std::ifstream file;
        // On some platforms a stream opens on a directory without an error, so a directory is
        // ruled out first; the stream then stays closed and the load fails below.
        if (!platform::isDirectory(path))
            file.open(path.c_str(), std::ios::in | std::ios::binary);
        if (!file.is_open())
        {
            loaded = false;
            return false;
        }

        int linesRead = 0;
        std::string line;
        // Goes on to the end of the file: lines outside a block are passed over, and a second
        // block adds to the same table while its name replaces the first one.
        while (file.good())
        {
            tools::getLine(file, line, false);
            if (line.find("AnimationModel") != std::string::npos)
            {
                tools::trim(line);
                // "AnimationModel hero" gives the name "hero"; a header without a blank gives an
                // empty name.
                const std::string::size_type blank = line.find(' ');
                std::string name = blank == std::string::npos ? std::string() : line.substr(blank + 1);
                setName(tools::trim(name));

                std::string word;
                // Reading a word skips line breaks, so the brace may follow on a later line. The
                // rest of the brace's line is left in the stream; readBody gets it as its first
                // line and, when it is empty, passes over it.
                if (file >> word && word == "{")
                    readBody(file);
                else
                    tools::Logger::report(stdout, "Error while parsing AnimationModel, missing { at %d in %s\n",
                                          linesRead, path.c_str());
            }
            ++linesRead;
        }
        loaded = true;
        return true;
    }

    void AnimationModel::readBody(std::istream& stream)
    {
        std::string line;
        while (stream.good())
        {
            tools::getLine(stream, line, false);
            tools::trim(line);
            if (!line.empty() && line[0] == '}')
            {
                loaded = true;
                return;
            }
            // "walk walk_left walk_right" gives the key "walk" and two names. A line without a
            // blank has no names and is skipped, so it adds no key.
            const std::string::size_type blank = line.find(' ');
            if (blank == std::string::npos)
                continue;
            std::string key = line.substr(0, blank);
            tools::trim(key);
            if (key.empty())
                continue;
            addNames(key, line.substr(blank + 1));
        }
        // The input ended before the closing line: what was read stays, unmarked.
    }

    void AnimationModel::setValue(const std::string& key, const std::string& value)
    {
        if (key == "AnimationModel")
        {
            tools::Logger::report(stdout, "Create AnimationModel %s\n", value.c_str());
            setName(value);
            return;
        }
        if (!key.empty())
            addNames(key, value);
    }

    void AnimationModel::addNames(const std::string& key, const std::string& text)
    {
        // Blanks separate names; tabs inside a line do not.
        std::string rest = text;
        while (true)
        {
            // Trimming on each pass absorbs runs of blanks: "a  b" yields "a", then " b" is
            // trimmed to "b", the last piece. Empty text leaves the loop at once without creating
            // the key.
            tools::trim(rest);
            const std::string::size_type blank = rest.find(' ');
            std::string piece = blank == std::string::npos ? rest : rest.substr(0, blank);
            tools::trim(piece);
            if (!piece.empty())
            {
                table[key].insert(piece);
                ++nameCount;
            }
            if (blank == std::string::npos)
                break;
            rest.erase(0, blank + 1);
        }
    }

    std::set<std::string> AnimationModel::getAnimationNames(const std::string& key) const
    {
        const std::map<std::string, std::set<std::string>>::const_iterator found = table.find(key);
        // Looks up with find, so asking for an unknown key adds nothing to the table; the caller
        // gets a copy of the set.
        return found == table.end() ? std::set<std::string>() : found->second;
    }

    std::string AnimationModel::getFirstAnimationName(const std::string& key) const
    {
        const auto found = table.find(key);
        // First means lowest in string order, not first in the file: after "run idle" the result
        // is "idle".
        return found == table.end() || found->second.empty() ? std::string() : *found->second.begin();
    }

    bool AnimationModel::addAnimationName(const std::string& key, const std::string& name)
    {
        if (name.empty())
            return false;
        // Creates the key when it is new; false here means the name was already listed.
        return table[key].insert(name).second;
    }

    bool AnimationModel::addAnimation(const std::string& key, Animation* animation)
    {
        if (!animation)
            return false;
        // Copies the animation's current name only: the caller keeps the object, and renaming it
        // later does not change the table.
        return table[key].insert(animation->getName()).second;
    }

    bool AnimationModel::removeAnimationName(const std::string& key, const std::string& name)
    {
        const std::map<std::string, std::set<std::string>>::iterator found = table.find(key);
        if (found == table.end())
            return false;
        if (found->second.erase(name) > 0)
        {
            --nameCount;
            return true;
        }
        if (found->second.empty())
            table.erase(found);
        return false;
    }
}
