/*
 * Keeps the engine's images, animations, animation models, sounds, music and fonts in tables by
 * name, and loads and unloads them singly or by group. A catalogue of groups lists what could be
 * loaded, while two further maps record which names were loaded for which group; most lookups
 * answer only for a name that has such a record. Images are held by counted handles and may be
 * loaded or released through the background queue, which brings a finished one back through
 * publishImage. The other kinds are plain pointers owned by their tables, so a pointer obtained
 * from a lookup is valid only until that name is unloaded.
 */
#include "Resources/DataManager.h"

#include <cmath>
#include <sstream>
#include <vector>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "Core/GLFlushLock.h"
#include "Core/SFMLManager.h"
#include "Resources/Animation.h"
#include "Resources/AnimationModel.h"
#include "Resources/DataPath.h"
#include "Resources/Image.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "Resources/ResourceCatalogue.h"
#include "utils/FileUtils.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
    // Stays null until getInstance is first called, and is null again after kill.
    DataManager* DataManager::instance = nullptr;

    namespace
    {
        /// Looks the name up in a table, when the name was recorded for a group.
        template <class Table>
        typename Table::mapped_type findRecorded(const Table& table, const std::map<std::string, std::string>& groups,
                                                 const std::string& name)
        {
            // A name that sits in the table without a group record counts as missing. The
            // value-initialised result is a null pointer for the pointer tables and an empty
            // handle for images.
            if (groups.find(name) == groups.end())
                return typename Table::mapped_type();
            const auto found = table.find(name);
            return found == table.end() ? typename Table::mapped_type() : found->second;
        }

        /// Inserts unless the name is taken; whether it inserted.
        template <class Table>
        bool insertNew(Table& table, const std::string& name, typename Table::mapped_type value)
        {
            // An existing entry is left untouched. On false the table has not taken the pointer,
            // so it still belongs to the caller.
            return table.insert(std::make_pair(name, value)).second;
        }

        // Passed as the destroy function wherever music is released, so that playback ends before
        // the object goes.
        void stopAndDelete(sf::Music* music)
        {
            if (music->getStatus() != sf::SoundSource::Stopped)
                music->stop();
            delete music;
        }

        // The destroy function for kinds that need nothing done before deletion, and the default
        // of deleteAll.
        template <class T>
        void deleteObject(T* object)
        {
            delete object;
        }

        /// Destroys every object of a table and empties it; what a destruction does to the
        /// table meanwhile is not seen.
        template <class T>
        void deleteAll(std::map<std::string, T*>& table, void (*destroy)(T*) = &deleteObject<T>)
        {
            std::map<std::string, T*> owned;
            // The member table is empty before the first object is destroyed, so a destructor that
            // looks itself up or erases itself there cannot invalidate the iterator of the loop
            // below.
            owned.swap(table);
            for (auto& entry : owned)
                destroy(entry.second);
        }

        /// Reads a media file into a new object; null when it is no readable file or does
        /// not read.
        template <class T, class Read>
        T* readMedia(const std::string& file, Read read)
        {
            // The read step comes in as a callable because SFML names it differently per type:
            // loadFromFile for sounds and fonts, openFromFile for music. The caller owns the
            // object returned.
            if (!isReadableFile(file))
                return nullptr;
            T* object = new T();
            if (!read(*object, file))
            {
                delete object;
                return nullptr;
            }
            return object;
        }

        /// Records a loaded object for the group and keeps it under the name; when the name
        /// is taken the object is destroyed (the group record stays). Whether it was kept.
        template <class T>
        bool keepMedia(DataManager& data, std::map<std::string, T*>& table, const std::string& name,
                       const std::string& group, T* object, void (*destroy)(T*))
        {
            // Ownership passes in here whatever happens: the object is either kept or destroyed.
            // If "click" is loaded for "menu" and later for "game", the second object is
            // destroyed, false comes back, and the name's recorded group is still "menu".
            if (!object)
                return false;
            data.addGroupMapping(group, name, false);
            if (table.insert(std::make_pair(name, object)).second)
                return true;
            destroy(object);
            return false;
        }

        /// Destroys the object kept under the name, if there is one, and forgets the name's
        /// group record.
        template <class T>
        void dropMedia(DataManager& data, std::map<std::string, T*>& table, const std::string& name,
                       void (*destroy)(T*))
        {
            // The record is dropped even when the table holds nothing under the name, so a stale
            // record does not survive an unload.
            const auto found = table.find(name);
            if (found != table.end())
            {
                destroy(found->second);
                table.erase(found);
            }
            data.removeGroupMapping(name);
        }
    }

    DataManager* DataManager::getInstance()
    {
        if (!instance)
            instance = new DataManager();
        return instance;
    }

    // Never creates the manager: null before the first getInstance and after kill.
    DataManager* DataManager::getExistingInstance()
    {
        return instance;
    }

    // The pointer is cleared only after the destructor has run, so code reached during the
    // teardown still finds this manager instead of building a second one. A later getInstance
    // starts afresh with empty tables.
    void DataManager::kill()
    {
        delete instance;
        instance = nullptr;
    }

    // Mode 0 makes applyDefinitionSuffix look for files that carry the suffix; modes 2 and 3 make
    // it look for files without it.
    DataManager::DataManager() : gridCellSize(1.f, 1.f), definitionMode(0), definitionSuffix("-hd") {}

    DataManager::~DataManager()
    {
        unloadAll();
    }

    // Settings

    void DataManager::setGridCellCount(float columns, float rows)
    {
        // Cell sizes are rounded down to whole units. A width of 800 in 16 columns gives 50; a
        // height of 600 in 9 rows gives 66, leaving 6 units uncovered. Both counts are divisors
        // and must not be zero.
        const SFMLManager* sfml = SFMLManager::getInstance();
        const float width = static_cast<float>(sfml->getWidth());
        const float height = static_cast<float>(sfml->getHeight());
        gridCellSize.set(std::floor(width / columns), std::floor(height / rows));
    }

    sf::Texture& DataManager::getEmptyTexture()
    {
        // Created on first use and then shared, so callers get a reference to the same texture
        // each time and must not delete it.
        if (!emptyTexture)
        {
            emptyTexture.reset(new sf::Texture());
            emptyTexture->create(1, 1);
        }
        return *emptyTexture;
    }

    // Lookups

    DataManager::ImageHandle DataManager::getImage(std::string name, const std::string&)
    {
        // The group argument is not looked at: being recorded for some group is enough. While a
        // background load is still out, the record exists but the table entry does not, and the
        // result is an empty handle.
        return findRecorded(images, invGroupMapping, name);
    }

    Animation* DataManager::getAnimation(std::string name, const std::string& group)
    {
        // Without a group the table alone decides, so an animation added through addAnimation is
        // found even if it has no group record. With a group, the name must be recorded, but not
        // necessarily for that group.
        if (group.empty())
        {
            const auto found = animations.find(name);
            return found == animations.end() ? nullptr : found->second;
        }
        return findRecorded(animations, invGroupMapping, name);
    }

    AnimationModel* DataManager::getAnimationModel(std::string name, const std::string&)
    {
        return findRecorded(animationModels, invGroupMapping, name);
    }

    sf::SoundBuffer* DataManager::getSound(std::string name, const std::string&)
    {
        return findRecorded(sounds, invGroupMapping, name);
    }

    sf::Music* DataManager::getMusic(std::string name, const std::string&)
    {
        return findRecorded(musics, invGroupMapping, name);
    }

    // Stricter than the other lookups: the recorded group must equal the one given. A font
    // recorded for "menu" and asked for with "game" gives null although it is loaded.
    sf::Font* DataManager::getFont(std::string name, const std::string& group)
    {
        const auto recorded = invGroupMapping.find(name);
        if (recorded == invGroupMapping.end() || recorded->second != group)
            return nullptr;
        const auto found = fonts.find(name);
        return found == fonts.end() ? nullptr : found->second;
    }

    std::map<std::string, DataManager::ImageHandle> DataManager::getImagesOfGroup(const std::string& group)
    {
        std::map<std::string, ImageHandle> result;
        const auto range = groupMapping.equal_range(group);
        // The group's names cover every kind of resource, so a name that belongs to a sound or a
        // font ends up in the result with an empty handle. Callers test the handles before use.
        for (auto entry = range.first; entry != range.second; ++entry)
            result[entry->second] = getImage(entry->second, group);
        return result;
    }

    std::map<std::string, Animation*> DataManager::getAnimationsOfGroup(const std::string& group)
    {
        std::map<std::string, Animation*> result;
        const auto range = groupMapping.equal_range(group);
        // Here names without an animation are skipped, so the result holds no null pointers.
        for (auto entry = range.first; entry != range.second; ++entry)
            if (Animation* animation = getAnimation(entry->second, group))
                result[entry->second] = animation;
        return result;
    }

    // Gives a copy of the handle that already owns the image, so a caller with a plain pointer can
    // share it without starting a second count. The result is empty for null or for an image that
    // is not in the table.
    DataManager::ImageHandle DataManager::findImageHandle(const Resource* resource) const
    {
        if (!resource)
            return ImageHandle();
        const auto byName = images.find(resource->getName());
        if (byName != images.end() && byName->second.get() == resource)
            return byName->second;
        // An image can be filed under a name other than its own, so a miss by name falls back to a
        // search through the whole table.
        for (const auto& entry : images)
            if (entry.second.get() == resource)
                return entry.second;
        return ImageHandle();
    }

    // Registration helpers

    bool DataManager::registerImage(std::string name, ImageHandle image)
    {
        // Marked before the insertion, and marked even when the name turns out to be taken,
        // because a handle owns the image either way. An empty handle is not turned away here,
        // which is why publishImage tests for one first.
        if (image.get())
            image->markOwnedByHandle();
        return insertNew(images, name, image);
    }

    // On success the table's handle owns the image. When the name is taken the image is deleted,
    // so the pointer must not be used after that; only an image refused because a handle already
    // owns it stays as it was.
    bool DataManager::addImage(const std::string& name, Resource* image)
    {
        if (!image)
            return false;
        // A second owner of an image that a handle already owns would delete it twice.
        if (image->isOwnedByHandle())
            return false;
        if (images.find(name) != images.end())
        {
            delete image;
            return false;
        }
        // The mark makes a later addImage with the same pointer fail at the ownership test above.
        image->markOwnedByHandle();
        images[name] = ImageHandle(tools::SharedCounted<Resource>(image));
        return true;
    }

    // Like the four functions below, this only fills the table. It makes no group record, so
    // lookups that need one require addGroupMapping too, and on false the caller still owns the
    // object.
    bool DataManager::addAnimation(const std::string& name, Animation* animation)
    {
        return insertNew(animations, name, animation);
    }

    bool DataManager::addAnimationModel(const std::string& name, AnimationModel* model)
    {
        return insertNew(animationModels, name, model);
    }

    bool DataManager::addSound(std::string name, sf::SoundBuffer* sound)
    {
        return insertNew(sounds, name, sound);
    }

    bool DataManager::addMusic(std::string name, sf::Music* music)
    {
        return insertNew(musics, name, music);
    }

    bool DataManager::addFont(std::string name, sf::Font* font)
    {
        return insertNew(fonts, name, font);
    }

    // Only files an entry in the catalogue; nothing is opened until loadGroup walks the group.
    void DataManager::registerResource(const std::string& kind, const std::string& name, const std::string& path,
                                       const std::string& group)
    {
        // A multimap keeps equal keys in insertion order: entries of one kind stay in order.
        resourceGroups[group].insert(std::make_pair(kind, std::make_pair(name, path)));
    }

    // The forward map gains the pair either way; replace decides only which group the name itself
    // points to. With "hero" added for "level1" and then for "level2", the name points to "level2"
    // when replace is true and stays with "level1" when it is false. Image loads replace, the
    // other media do not.
    void DataManager::addGroupMapping(const std::string& group, const std::string& name, bool replace)
    {
        groupMapping.insert(std::make_pair(group, name));
        if (replace)
            invGroupMapping[name] = group;
        else
            invGroupMapping.insert(std::make_pair(name, group));
    }

    void DataManager::removeGroupMapping(std::string name)
    {
        const auto recorded = invGroupMapping.find(name);
        if (recorded == invGroupMapping.end())
            return;
        // The name's own record tells which group to search, so it is read here and erased last.
        const auto range = groupMapping.equal_range(recorded->second);
        for (auto entry = range.first; entry != range.second; ++entry)
        {
            if (entry->second == name)
            {
                groupMapping.erase(entry);
                // The erase has invalidated the iterator, so the loop must not advance it.
                break;
            }
        }
        invGroupMapping.erase(recorded);
    }

    void DataManager::print()
    {
        const std::string stars(40, '*');
        const std::pair<const char*, std::size_t> counts[] = {
            {"Resource Groups : ", resourceGroups.size()},
            {"GroupMapping : ", groupMapping.size()},
            {"InvGroupMapping : ", invGroupMapping.size()},
            {"Images : ", images.size()},
            {"Anims : ", animations.size()},
            {"Anims Models : ", animationModels.size()},
            {"file grouped animations : ", fileGroupedAnimations.size()},
            {"Animations sprite sheets : ", spriteSheetAnimations.size()},
            {"Sounds : ", sounds.size()},
            {"Musics : ", musics.size()},
            {"Fonts : ", fonts.size()},
        };
        // The whole report is built first and handed to the logger in a single call.
        std::ostringstream text;
        text << stars << "\nDataManager content : \n\n";
        for (const auto& count : counts)
            text << count.first << count.second << " Elements\n";
        text << stars << "\n\n";
        tools::Logger::printText(text.str());
    }

    // Resource catalogue

    bool DataManager::loadResourceFile(std::string path)
    {
        return ResourceCatalogue(*this).read(path);
    }

    void DataManager::registerDirectory(const char* kind, const std::string& directory, const std::string& extensions,
                                        const std::string& group)
    {
        // For "png|jpg" the directory is read twice, and the png files are registered before the
        // jpg files. Path and file are simply joined, so the directory has to end with its
        // separator.
        for (const std::string& extension : tools::split("|", extensions))
        {
            std::vector<std::string> files;
            parseDirectoryFilesWithExt(directory, files, extension, false);
            for (const std::string& file : files)
                registerResource(kind, file, directory + file, group);
        }
    }

    void DataManager::registerImageDirectory(std::string directory, std::string extensions, const std::string& group)
    {
        // The kind given here is the key that loadGroup and unloadGroup later compare to choose a
        // loader, so the four wrappers differ in nothing else.
        registerDirectory(ResourceKind::image, directory, extensions, group);
    }

    void DataManager::registerFontDirectory(std::string directory, std::string extensions, const std::string& group)
    {
        registerDirectory(ResourceKind::font, directory, extensions, group);
    }

    void DataManager::registerSoundDirectory(std::string directory, std::string extensions, const std::string& group)
    {
        registerDirectory(ResourceKind::sound, directory, extensions, group);
    }

    void DataManager::registerMusicDirectory(std::string directory, std::string extensions, const std::string& group)
    {
        registerDirectory(ResourceKind::music, directory, extensions, group);
    }

    void DataManager::registerAnimationDirectory(std::string directory, std::string extensions,
                                                 const std::string& group)
    {
        // The folder's own animation is loaded at once, not filed as a group entry.
        if (isReadableFile(directory + "infoAnim"))
            loadAnimation(directory + "infoAnim", 0, group);
        // When splitting gives no extension at all, registerDirectory would register nothing, so
        // the search falls back to "infoAnim".
        if (tools::split("|", extensions).empty())
            extensions = "infoAnim";
        registerDirectory(ResourceKind::anim, directory, extensions, group);
    }

    // Images

    RequestId DataManager::loadImage(const std::string& name, const std::string& path, Resource::Listener* listener,
                                     bool background, const std::string& group)
    {
        // Returns 0 on failure, completed when there is nothing to wait for, and otherwise the id
        // that the image's load gave. The checks run from cheapest outcome to dearest: missing
        // file, atlas, name already loaded, load already running, new load.
        std::string file = normaliseDataPath(path);
        // Only background loads look for a variant. The call may rewrite file in place, so
        // everything below works with the chosen path.
        const bool variant = background && applyDefinitionSuffix(file);
        // The base path is added for this test only. The variable stays without it because
        // loadImageNow and loadImageThrottled put the base in front themselves.
        if (!variant && !isReadableFile(imageBasePath + file))
            return 0;
        // An atlas is read at once: neither the listener nor the background flag is passed on.
        if (getFileExtension(file) == "txt")
            return loadSpriteSheet(file, group) ? LoadRequest::completed : 0;
        // The listener is not attached in this case, so the caller has to act on the returned
        // value.
        if (images.find(name) != images.end())
            return LoadRequest::completed;
        if (background)
        {
            // A name already on its way is not asked for twice: the listener joins that job.
            Resource* loading = nullptr;
            // Both callers then share the id of the running request, and only one image is made
            // for the name.
            const RequestId live = ResourceBackgroundQueue::getInstance()->findLiveLoad(name, loading);
            if (live != 0)
            {
                if (listener)
                    loading->addListener(listener);
                return live;
            }
        }
        return loadNewImage(name, file, listener, nullptr, background, group);
    }

    RequestId DataManager::loadNewImage(const std::string& name, const std::string& path, Resource::Listener* listener,
                                        Resource::CompletionCallback callback, bool background,
                                        const std::string& group)
    {
        // Listener and callback are attached before load is called, because a foreground load can
        // finish, or fail and delete the image, before the call returns.
        Image* image = new Image(name, path);
        if (listener)
            image->addListener(listener);
        if (callback)
            image->setCallback(callback);
        // From here the image belongs to the counted handles: a failed load has deleted it.
        RequestId result = image->load(background);
        // Folded into 0 so that callers have one value to test for failure.
        if (result == LoadRequest::refused)
            result = 0;
        // Recorded as soon as the request is accepted, possibly long before the image is
        // published. If the image never arrives, forgetUnpublishedImage is what takes the record
        // away.
        if (result != 0)
            addGroupMapping(group, name, true);
        return result;
    }

    // True means that path should be used as it now stands; on false it is unchanged. With the
    // suffix "-hd", modes 2 and 3 turn "tiles/grass-hd.png" into "tiles/grass.png", and the
    // remaining modes do the opposite.
    bool DataManager::applyDefinitionSuffix(std::string& path)
    {
        const std::string& suffix = definitionSuffix;
        if (definitionMode == 2 || definitionMode == 3)
        {
            // These modes read the file without the suffix.
            const std::string::size_type found = path.find(suffix);
            if (found == std::string::npos)
                return false;
            std::string plain = path;
            plain.erase(found, suffix.size());
            if (!isReadableFile(plain))
                return false;
            path = plain;
            return true;
        }

        // A path that already carries the suffix is accepted as it is.
        if (path.find(suffix) != std::string::npos)
            return true;
        const std::string directory = directoryOfPath(path);
        if (directory.empty())
            return false;
        const std::string file = fileNameOfPath(path);
        const std::string::size_type dot = file.rfind('.');
        if (dot == std::string::npos)
            return false;
        // The suffix goes before the last dot, so "grass.v2.png" becomes "grass.v2-hd.png".
        const std::string candidate = file.substr(0, dot) + suffix + "." + file.substr(dot + 1);
        if (!isReadableFile(directory + candidate))
            return false;
        path = directory + candidate;
        return true;
    }

    DataManager::ImageHandle DataManager::loadImageNow(const LoadRequest& request)
    {
        // A name already taken keeps its image: that one is handed back, and the request's
        // image, which nothing registers, goes with the request.
        const auto registered = images.find(request.name);
        if (registered != images.end() && registered->second.get() != request.resource.get())
            return registered->second;
        Image* image = request.resource.getImage();
        if (!image || !image->loadFromFile(imageBasePath + request.path))
            return ImageHandle();
        // If the name already holds this same image, its pixels have just been read again and the
        // registration changes nothing.
        registerImage(request.name, request.resource);
        GLFlushLock::shared().flush();
        return request.resource;
    }

    DataManager::ImageHandle DataManager::loadImageThrottled(const LoadRequest& request, float budget, float sleep)
    {
        // Fills the pixels but touches no table, since it runs on the worker. The image becomes
        // visible to lookups only when publishImage files the result.
        Image* image = request.resource.getImage();
        // The image was made with its path on the main thread: the worker leaves it alone.
        if (!image || !image->loadPixelsThrottled(imageBasePath + request.path, budget, sleep))
            return ImageHandle();
        return request.resource;
    }

    // Shared path of both unload functions; prepare is called just before the unload so that it
    // can attach whatever must hear about it. Gives 0 when the name has no image or the unload is
    // refused.
    template <class Prepare>
    RequestId DataManager::unloadNamedImage(const std::string& name, bool background, Prepare prepare)
    {
        // Done before the lookup, so that a load still running for this name is superseded even
        // when no image is in the table yet.
        supersedeBackgroundLoads(name);
        const auto found = images.find(name);
        if (found == images.end())
            return 0;

        // The kept handle is released last: the image lives on while others hold it.
        const ImageHandle kept = found->second;
        prepare(kept);
        RequestId result = kept->unload(background);
        // Looks the name up again instead of reusing the iterator, because the unload may already
        // have erased the entry through unloadImageNow.
        forgetImage(name, kept.get());
        return result == LoadRequest::refused ? 0 : result;
    }

    RequestId DataManager::unloadImage(std::string name, Resource::Listener* listener, bool background)
    {
        // "sheet.txt" stands for the page image of that atlas.
        if (name.find(".txt") != std::string::npos)
            name = name.substr(0, name.rfind('.')) + ".png";
        // For "hero.txt" the name is now "hero.png". The listener is attached and the regions are
        // cleared while the page image is still in the table.
        return unloadNamedImage(name, background, [listener](const ImageHandle& kept) {
            if (listener)
                kept->addListener(listener);
            Image* image = kept.getImage();
            if (image && image->hasRegionImages())
                image->clearRegionImages();
        });
    }

    // The pointer is compared and never dereferenced, so an image loaded anew under the same name
    // is left alone. The entry is erased before the group record is considered, because
    // forgetUnpublishedImage keeps the record while the table has the name.
    void DataManager::forgetImage(const std::string& name, const Resource* image)
    {
        const auto found = images.find(name);
        if (found != images.end() && found->second.get() == image)
        {
            images.erase(found);
            forgetUnpublishedImage(name);
        }
    }

    RequestId DataManager::loadImageWithCallback(const std::string& name, const std::string& path,
                                                 Resource::CompletionCallback callback, bool background,
                                                 const std::string& group)
    {
        // The callback is not called when the name is already loaded. Unlike loadImage, the path
        // below does not look for a variant, read atlases or join a running load.
        if (images.find(name) != images.end())
            return LoadRequest::completed;
        return loadNewImage(name, normaliseDataPath(path), nullptr, callback, background, group);
    }

    RequestId DataManager::unloadImageWithCallback(std::string name, Resource::CompletionCallback callback,
                                                   bool background)
    {
        // Capturing by reference is sound because unloadNamedImage calls the lambda before it
        // returns and does not keep it.
        return unloadNamedImage(name, background, [&callback](const ImageHandle& kept) {
            if (callback)
                kept->setCallback(callback);
        });
    }

    void DataManager::supersedeBackgroundLoads(const std::string& name)
    {
        // Asks for the existing queue only, so unloading an image does not create a queue just to
        // find it empty.
        if (ResourceBackgroundQueue* queue = ResourceBackgroundQueue::getExistingInstance())
            queue->supersedeLoads(name);
    }

    bool DataManager::unloadImageNow(const LoadRequest& request)
    {
        // Only the very image of the request goes: the name may have been loaded again since.
        const auto found = images.find(request.name);
        // The test for an empty request handle matters: without it, two empty handles would
        // compare equal and the entry would be erased.
        if (found != images.end() && request.resource.get() && found->second.get() == request.resource.get())
            images.erase(found);
        forgetUnpublishedImage(request.name);
        return true;
    }

    // False for an empty result, as a failed load returns, and also when the name has been taken
    // meanwhile; the image already in the table then stays.
    bool DataManager::publishImage(const LoadResult& result)
    {
        return result.resource.get() && registerImage(result.name, result.resource);
    }

    void DataManager::forgetUnpublishedImage(const std::string& name)
    {
        // The record stays with an image of that name, or with a load of it still out.
        if (images.find(name) != images.end())
            return;
        Resource* loading = nullptr;
        const ResourceBackgroundQueue* queue = ResourceBackgroundQueue::getExistingInstance();
        // Dropping the record now would hide the image later: the load would still publish it, but
        // getImage would not find a name without a group.
        if (queue && queue->findLiveLoad(name, loading) != 0)
            return;
        removeGroupMapping(name);
    }

    // Sounds, music, fonts and animation models

    bool DataManager::loadSound(std::string name, std::string path, const std::string& group)
    {
        // Null for an unreadable file is passed straight on, and keepMedia turns it into false.
        // The file is read before the name is checked, so loading a taken name costs a full read.
        sf::SoundBuffer* sound = readMedia<sf::SoundBuffer>(soundBasePath + normaliseDataPath(path),
            [](sf::SoundBuffer& buffer, const std::string& file) { return buffer.loadFromFile(file); });
        return keepMedia(*this, sounds, name, group, sound, &deleteObject<sf::SoundBuffer>);
    }

    bool DataManager::loadMusic(std::string name, std::string path, const std::string& group)
    {
        // SFML streams music from its file while it plays, so the file has to stay in place for as
        // long as the music is loaded. The same goes for fonts, whose glyphs are read on demand.
        sf::Music* music = readMedia<sf::Music>(musicBasePath + normaliseDataPath(path),
            [](sf::Music& stream, const std::string& file) { return stream.openFromFile(file); });
        return keepMedia(*this, musics, name, group, music, &stopAndDelete);
    }

    bool DataManager::loadFont(std::string name, std::string path, const std::string& group)
    {
        sf::Font* font = readMedia<sf::Font>(fontBasePath + normaliseDataPath(path),
            [](sf::Font& face, const std::string& file) { return face.loadFromFile(file); });
        return keepMedia(*this, fonts, name, group, font, &deleteObject<sf::Font>);
    }

    // Pointers returned earlier by getSound are dangling after this, so anything still playing the
    // buffer has to let go of it first. The same rule holds for music, fonts and animation models.
    void DataManager::unloadSound(std::string name)
    {
        dropMedia(*this, sounds, name, &deleteObject<sf::SoundBuffer>);
    }

    void DataManager::unloadMusic(std::string name)
    {
        dropMedia(*this, musics, name, &stopAndDelete);
    }

    void DataManager::unloadFont(std::string name)
    {
        dropMedia(*this, fonts, name, &deleteObject<sf::Font>);
    }

    bool DataManager::loadAnimationModel(const std::string& path, int, const std::string& group)
    {
        const std::string file = normaliseDataPath(path);
        if (!isReadableFile(file))
            return false;
        // The model is filed under the name read from the file, not under its path, and that name
        // is the one unloadAnimationModel expects. No base path is added here.
        AnimationModel* model = new AnimationModel(file);
        if (!model->isLoaded())
        {
            delete model;
            return false;
        }
        return keepMedia(*this, animationModels, model->getName(), group, model, &deleteObject<AnimationModel>);
    }

    void DataManager::unloadAnimationModel(std::string name)
    {
        dropMedia(*this, animationModels, name, &deleteObject<AnimationModel>);
    }

    // Animation files and sprite-sheet atlases: loadAnimation, unloadAnimation and the two
    // atlas readers live beside the animation classes (AnimationFileReader.cpp,
    // SpriteSheetReader.cpp).

    // Groups

    std::list<std::pair<std::string, std::pair<std::string, std::string>>> DataManager::selectEntries(
        const std::string& group, const std::string& kind) const
    {
        // The entries are copied, so a change to the catalogue during loading cannot disturb the
        // loop of the caller.
        std::list<std::pair<std::string, std::pair<std::string, std::string>>> selected;
        const auto found = resourceGroups.find(group);
        if (found == resourceGroups.end())
            return selected;
        const GroupEntries& entries = found->second;
        const auto ofKind = entries.equal_range(kind);
        // A kind with no entries in the group selects the whole group. With two images and one
        // font, asking for images gives two entries and asking for music gives all three.
        if (ofKind.first != ofKind.second)
            selected.assign(ofKind.first, ofKind.second);
        else
            selected.assign(entries.begin(), entries.end());
        return selected;
    }

    void DataManager::loadGroup(const std::string& group, const std::string& kind)
    {
        // Results are not checked, so one file that fails does not stop the rest. Entries arrive
        // sorted by the text of their kind, and within a kind in the order they were registered; a
        // kind not listed below is passed over.
        for (const auto& entry : selectEntries(group, kind))
        {
            const std::string& entryKind = entry.first;
            const std::string& name = entry.second.first;
            const std::string& path = entry.second.second;
            // Images are loaded in the foreground here, so the call does not leave them to the
            // queue.
            if (entryKind == ResourceKind::image)
                loadImage(name, path, nullptr, false, group);
            else if (entryKind == ResourceKind::font)
                loadFont(name, path, group);
            else if (entryKind == ResourceKind::sound)
                loadSound(name, path, group);
            else if (entryKind == ResourceKind::music)
                loadMusic(name, path, group);
            else if (entryKind == ResourceKind::anim)
                loadAnimation(name, 0, group);
        }
    }

    // The catalogue entries stay in place, so the same group can be loaded again with loadGroup.
    void DataManager::unloadGroup(const std::string& group, const std::string& kind)
    {
        for (const auto& entry : selectEntries(group, kind))
        {
            const std::string& entryKind = entry.first;
            const std::string& name = entry.second.first;
            if (entryKind == ResourceKind::image)
                unloadImage(name);
            else if (entryKind == ResourceKind::font)
                unloadFont(name);
            else if (entryKind == ResourceKind::sound)
                unloadSound(name);
            else if (entryKind == ResourceKind::music)
                unloadMusic(name);
            else if (entryKind == ResourceKind::anim)
                unloadAnimation(name);
        }
    }

    void DataManager::unloadAll()
    {
        // Images first: page images unload their regions through the (already empty) table.
        {
            // The extra scope makes the handles go at its closing brace, before any animation is
            // deleted. An image that somebody else still holds lives on.
            std::map<std::string, ImageHandle> released;
            released.swap(images);
        }
        // Each of these tables owns its objects, so every pointer handed out by the lookups is
        // invalid from here on. The catalogue and the group records are not cleared.
        deleteAll(animations);
        deleteAll(animationModels);
        deleteAll(sounds);
        // Music needs its own destroy function so that it is stopped before being deleted.
        deleteAll(musics, &stopAndDelete);
        deleteAll(fonts);
    }
}
