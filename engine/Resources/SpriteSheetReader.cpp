// The data manager's readers of sprite-sheet atlases: an image atlas cuts its page into
// region images registered by name; an animation atlas builds one animation per region
// name, with a frame for every region that has an index.

#include <filesystem>
#include <fstream>

#include "Resources/Animation.h"
#include "Resources/DataManager.h"
#include "Resources/DataPath.h"
#include "Resources/Image.h"
#include "Resources/SpriteSheetAnimationFrame.h"
#include "Resources/SpriteSheetAtlas.h"
#include "Resources/SpriteSheetFrame.h"
#include "platform/FileSystem.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        /// What the reader of an animation atlas carries from line to line.
        struct AnimationAtlasSettings
        {
            int pageLoops = -1;
            /// -2: the region gave no "repeat" line.
            int regionLoops = -2;
            float pause = 33.f;
            /// -1: none.
            float fixedPause = -1.f;
        };

        /// The folder that the pages named in an atlas lie in: the atlas's own folder, or
        /// the atlas path itself when it names an animation folder.
        std::string getPageDirectory(const std::string& atlasPath)
        {
            const std::string path = normaliseDataPath(atlasPath);
            if (platform::isDirectory(path))
                return path;
            std::string directory = directoryOfPath(path);
            if (!directory.empty())
                directory.pop_back();
            return directory;
        }

        /// The page image of a page line: taken from the data manager when it is there,
        /// else loaded for the group (pageName then receives its name).
        tools::SharedCountedHandle<Resource> takePage(DataManager& dataManager, const std::string& page,
                                                      const std::string& atlasPath, const std::string& group,
                                                      std::string& pageName)
        {
            tools::SharedCountedHandle<Resource> handle = dataManager.getImage(page, "General");
            if (handle.getImage())
                return handle;
            pageName = page;
            const std::string directory = getPageDirectory(atlasPath);
            dataManager.loadImage(page, directory.empty() ? page : directory + "/" + page, nullptr, false, group);
            return dataManager.getImage(page, "General");
        }

        /// Gives a frame the place of the atlas's region in its page.
        void placeInPage(SpriteSheetRegion& frame, const AtlasRegion& region)
        {
            frame.setSheetPosition(region.xy);
            frame.setSize(region.size);
            frame.setOriginalSize(region.orig);
            frame.setOffset(region.offset);
            frame.setRotation(region.rotation);
        }

        /// Registers the image of an image atlas's region, named after the region and its
        /// index (a bare name for index -1).
        void addRegionImage(DataManager& dataManager, const tools::SharedCountedHandle<Resource>& page,
                            const AtlasRegion& region, const std::string& group)
        {
            const std::string name = region.index == -1 ? region.name : region.name + std::to_string(region.index);
            Image* pageImage = page.getImage();
            // A region shows a part of its page: without a page it is left out.
            if (!pageImage)
            {
                tools::Logger::report(stdout, "Spritesheet region %s has no page image\n", name.c_str());
                return;
            }

            SpriteSheetFrame* frame = new SpriteSheetFrame();
            frame->setName(name);
            placeInPage(*frame, region);
            frame->setImage(page);
            frame->updateTextureRect();

            // The page lists the region only once the data manager took it: a name already
            // taken (an atlas read twice) deletes the new image, which must not stay listed.
            Image* image = new Image(page, frame);
            if (!dataManager.addImage(name, image))
                return;
            pageImage->addRegionImage(image);
            dataManager.addGroupMapping(group, name, true);
        }

        /// Adds the frame of an animation atlas's region to the animation of the region's
        /// name, making and registering that animation when it is new (names receives it).
        void addAnimationRegion(DataManager& dataManager, const tools::SharedCountedHandle<Resource>& page,
                                const AtlasRegion& region, const AnimationAtlasSettings& settings,
                                const std::string& group, std::list<std::string>& names)
        {
            Animation* animation = dataManager.getAnimation(region.name, "");
            if (!animation)
            {
                animation = new Animation();
                if (settings.fixedPause != -1.f)
                    animation->setDefaultFrameDuration(settings.fixedPause);
                animation->setName(region.name);
                animation->setLoops(settings.regionLoops >= -1 ? settings.regionLoops : settings.pageLoops);
                dataManager.addAnimation(region.name, animation);
                dataManager.addGroupMapping(group, region.name, false);
                names.push_back(region.name);
            }

            SpriteSheetAnimationFrame* frame = new SpriteSheetAnimationFrame(region.index);
            placeInPage(*frame, region);
            frame->setImage(page);
            const float defaultDuration = animation->getDefaultFrameDuration();
            frame->setDuration(defaultDuration != -1.f ? defaultDuration : settings.pause);
            frame->updateTextureRect();
            // An index already taken (an atlas read twice) keeps the frame it has.
            if (!animation->addFrame(region.index, frame))
                delete frame;
        }
    }

    bool DataManager::loadSpriteSheet(const std::string& atlasPath, const std::string& group)
    {
        std::ifstream file;
        const std::string path = normaliseDataPath(atlasPath);
        if (isReadableFile(path))
            file.open(path.c_str(), std::ios::in | std::ios::binary);
        if (!file.is_open())
        {
            tools::Logger::report(stdout, "Unable to load spritesheet %s\n", atlasPath.c_str());
            return false;
        }

        // A page line naming this atlas (or one that names it back) would read it forever.
        std::error_code error;
        std::string key = std::filesystem::weakly_canonical(path, error).string();
        if (error)
            key = path;
        if (!atlasesInProgress.insert(key).second)
        {
            tools::Logger::report(stdout, "Spritesheet %s names itself as its page\n", atlasPath.c_str());
            return false;
        }
        struct InProgress
        {
            ~InProgress() { atlases.erase(key); }
            std::set<std::string>& atlases;
            const std::string& key;
        } inProgress{atlasesInProgress, key};

        SpriteSheetAtlas atlas(file);
        SpriteSheetAtlas::Line line;
        AtlasRegion region;
        bool namePending = false;
        std::string pageName;
        tools::SharedCountedHandle<Resource> page;
        while (atlas.readLine(line))
        {
            if (line.kind == SpriteSheetAtlas::PageLine)
                page = takePage(*this, line.text, atlasPath, group, pageName);
            else if (line.kind == SpriteSheetAtlas::NameLine)
            {
                region.name = line.text;
                namePending = true;
            }
            else if (line.kind == SpriteSheetAtlas::RegionSetting && line.key == "index")
            {
                SpriteSheetAtlas::readInt(line.value, region.index);
                if (namePending)
                    addRegionImage(*this, page, region, group);
                namePending = false;
            }
            else if (line.kind == SpriteSheetAtlas::RegionSetting)
                SpriteSheetAtlas::applyRegionSetting(line, region);
        }
        return true;
    }

    bool DataManager::loadSpriteSheetAnimations(std::istream& in, const std::string& atlasPath, const std::string& group)
    {
        SpriteSheetAtlas atlas(in);
        SpriteSheetAtlas::Line line;
        AtlasRegion region;
        AnimationAtlasSettings settings;
        bool namePending = false;
        std::string pageName;
        tools::SharedCountedHandle<Resource> page;
        std::list<std::string> names;

        while (atlas.readLine(line))
        {
            if (line.kind == SpriteSheetAtlas::PageLine)
            {
                page = takePage(*this, line.text, atlasPath, group, pageName);
                continue;
            }
            if (line.kind == SpriteSheetAtlas::NameLine)
            {
                region.name = line.text;
                namePending = true;
                continue;
            }
            const bool ofRegion = line.kind == SpriteSheetAtlas::RegionSetting;
            if (!ofRegion && line.kind != SpriteSheetAtlas::PageSetting)
                continue;

            if (line.key == "repeat")
            {
                // The page's "repeat" counts for every later new animation, a region's for its own.
                SpriteSheetAtlas::readInt(line.value, ofRegion && namePending ? settings.regionLoops : settings.pageLoops);
            }
            else if (line.key == "pause")
            {
                tools::fromString(settings.pause, line.value, std::fixed);
                if (line.value.find("fixed") != std::string::npos)
                    settings.fixedPause = settings.pause;
            }
            else if (ofRegion && line.key == "index")
            {
                SpriteSheetAtlas::readInt(line.value, region.index);
                if (namePending)
                    addAnimationRegion(*this, page, region, settings, group, names);
                namePending = false;
                settings.pause = 33.f;
                settings.regionLoops = -2;
                settings.fixedPause = -1.f;
            }
            else if (ofRegion)
                SpriteSheetAtlas::applyRegionSetting(line, region);
        }

        fileGroupedAnimations.insert(std::make_pair(atlasPath, names));
        if (!pageName.empty())
            spriteSheetAnimations.insert(std::make_pair(atlasPath, pageName));
        return true;
    }
}
