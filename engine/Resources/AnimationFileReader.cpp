// The data manager's loading and unloading of animation files: an animation script (a
// file or an animation folder's "infoAnim") or an animation atlas, told apart by their
// first line.

#include <fstream>
#include <list>

#include "Resources/Animation.h"
#include "Resources/DataManager.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
    bool DataManager::loadAnimation(const std::string& path, int, const std::string& group)
    {
        std::ifstream file;
        if (!openAnimationFile(file, path))
        {
            tools::Logger::report(stdout, "Unable to load animation %s\n", path.c_str());
            return false;
        }

        // An animation script names its block on the first line; anything else is an atlas.
        const std::streampos start = file.tellg();
        std::string firstLine;
        tools::getLine(file, firstLine, false);
        tools::trim(firstLine);
        file.clear();
        file.seekg(start);
        if (firstLine.find("Animation") == std::string::npos)
            return loadSpriteSheetAnimations(file, path, group);

        Animation* animation = new Animation(animationBasePath + path);
        if (animation->hasFrames())
        {
            const std::string name = animation->getName();
            addGroupMapping(group, name, false);
            if (animations.insert(std::make_pair(name, animation)).second)
                return true;
        }
        delete animation;
        return false;
    }

    void DataManager::unloadAnimation(std::string name)
    {
        // An animation atlas's path stands for every animation built from it and its page.
        const std::map<std::string, std::list<std::string>>::iterator atlas = fileGroupedAnimations.find(name);
        const bool isAtlas = atlas != fileGroupedAnimations.end();
        if (isAtlas)
        {
            const std::list<std::string> built = atlas->second;
            fileGroupedAnimations.erase(atlas);
            for (const std::string& animationName : built)
                unloadAnimation(animationName);
            const std::map<std::string, std::string>::iterator page = spriteSheetAnimations.find(name);
            if (page != spriteSheetAnimations.end())
            {
                const std::string pageName = page->second;
                spriteSheetAnimations.erase(page);
                unloadImage(pageName, nullptr, false);
            }
        }

        std::map<std::string, Animation*>::iterator found = animations.find(name);
        if (found == animations.end() && !isAtlas && name.find_first_of("/\\") != std::string::npos)
        {
            const std::string declared = readAnimationName(name);
            if (!declared.empty())
                found = animations.find(declared);
        }
        if (found != animations.end())
        {
            Animation* animation = found->second;
            animations.erase(found);
            delete animation;
        }
        removeGroupMapping(name);
    }
}
