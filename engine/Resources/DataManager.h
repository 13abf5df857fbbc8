#ifndef MIVOM_DATAMANAGER_H
#define MIVOM_DATAMANAGER_H

#include <istream>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Geometry/Vector2.h"
#include "Resources/LoadRequest.h"
#include "Resources/Resource.h"
#include "utils/SharedCountedHandle.h"

namespace sf
{
    class Font;
    class Music;
    class SoundBuffer;
    class Texture;
}

namespace mivom
{
    class Animation;
    class AnimationModel;
    class Image;

    /// The kind strings of resource group entries. Other strings may be stored in a group;
    /// loading and unloading ignore them.
    namespace ResourceKind
    {
        const char* const image = "image";
        const char* const font = "font";
        const char* const sound = "sound";
        const char* const music = "music";
        const char* const anim = "anim";
    }

    /// The engine's single owner of loaded media: one table per kind of resource (images,
    /// animations, animation models, sound buffers, music streams, fonts), each keyed by the
    /// resource's name, and the catalogue of resource groups read from "resources.cfg", which
    /// the game loads and unloads a group at a time. Lookups by name return an empty handle or
    /// null without a message.
    ///
    /// Images are shared through counted handles: the manager holds one per image, sprites,
    /// frames and jobs hold others, and an image dies with its last handle. Animations,
    /// models, sounds, music and fonts belong to the manager and are handed out as plain
    /// pointers that stay valid until they are unloaded.
    ///
    /// Threads: the manager has no lock. Every table is read and changed by one thread at a
    /// time, the main thread: the resource worker only decodes and uploads an image and hands
    /// its result back, and the background queue's per-frame update registers, unregisters and
    /// drops on the main thread. The game's level loader thread may use the manager while the
    /// main thread leaves it (and the background queue) alone, for example while it only plays
    /// the loading video.
    ///
    /// Paths read from data files: a '\\' is read as '/', a trailing "\r" is dropped, and a
    /// folder opened as a file is a failure.
    class DataManager
    {
    public:
        /// The counted handle in which images are kept and handed out.
        typedef tools::SharedCountedHandle<Resource> ImageHandle;

        /// Group name -> entries keyed by kind, each (name, path), in registration order
        /// within a kind.
        typedef std::multimap<std::string, std::pair<std::string, std::string>> GroupEntries;

        /// The group a resource belongs to when its caller names none.
        static constexpr const char* generalGroup = "General";

        /// Makes the manager on first use.
        static DataManager* getInstance();

        /// The manager when one exists, else null; for code that runs late at shut-down and
        /// must not make a new one.
        static DataManager* getExistingInstance();

        /// Deletes the manager (which first unloads everything) and forgets it.
        static void kill();

        /// Unloads everything (unloadAll), then frees the tables.
        virtual ~DataManager();

        // Settings

        /// The definition mode (set from the configuration file): 2 and 3 read the files
        /// without the definition suffix, other values the suffixed files (background loads).
        int getDefinitionMode() const { return definitionMode; }
        void setDefinitionMode(int mode) { definitionMode = mode; }

        /// The file-name suffix of the high-definition variants, "-hd" by default.
        std::string getDefinitionSuffix() const { return definitionSuffix; }
        void setDefinitionSuffix(std::string suffix) { definitionSuffix = suffix; }

        /// The size of a debug-grid cell in pixels; (1, 1) means no grid.
        mivop::Vector2<float>& getGridCellSize() { return gridCellSize; }
        mivop::Vector2<float> getGridCellSize() const { return gridCellSize; }
        void setGridCellSize(float width, float height) { gridCellSize.set(width, height); }

        /// Cells of floor(window width / columns) x floor(window height / rows) pixels, with
        /// the window size that the SFML manager holds.
        void setGridCellCount(float columns, float rows);

        /// A 1 x 1 texture whose pixels are never set; made on first use (it needs OpenGL).
        sf::Texture& getEmptyTexture();

        // Lookups (empty handle or null when not found; nothing is printed)

        /// The image under the name, when its name was recorded for a group (any group).
        ImageHandle getImage(std::string name, const std::string& group = generalGroup);

        /// The animation under the name. With an empty group any animation of the table is
        /// found; with another group only one whose name was recorded for a group (any group).
        Animation* getAnimation(std::string name, const std::string& group = "");

        /// The model, sound or music under the name, when its name was recorded for a group.
        AnimationModel* getAnimationModel(std::string name, const std::string& group = generalGroup);
        sf::SoundBuffer* getSound(std::string name, const std::string& group = generalGroup);
        sf::Music* getMusic(std::string name, const std::string& group = generalGroup);

        /// The font under the name, only when it was recorded for exactly that group.
        sf::Font* getFont(std::string name, const std::string& group = generalGroup);

        /// Name -> getImage(name, group) for every resource recorded for the group.
        std::map<std::string, ImageHandle> getImagesOfGroup(const std::string& group);

        /// Name -> animation for every animation recorded for the group.
        std::map<std::string, Animation*> getAnimationsOfGroup(const std::string& group);

        /// The image table's handle of that very resource (found by its name, else by a
        /// search), or an empty handle.
        ImageHandle findImageHandle(const Resource* resource) const;

        // Registration helpers: each inserts into one table unless the name is taken there and
        // returns whether it inserted; none touches the group tables.

        bool registerImage(std::string name, ImageHandle image);

        /// Keeps a raw image under a new counted handle; when the name is taken the image is
        /// deleted at once. The image must not be owned by a handle already.
        bool addImage(const std::string& name, Resource* image);

        bool addAnimation(const std::string& name, Animation* animation);
        bool addAnimationModel(const std::string& name, AnimationModel* model);
        bool addSound(std::string name, sf::SoundBuffer* sound);
        bool addMusic(std::string name, sf::Music* music);
        bool addFont(std::string name, sf::Font* font);

        /// Appends the entry (kind, (name, path)) to the group, making the group when it is
        /// new; an entry equal to an earlier one is stored again. Nothing is loaded.
        void registerResource(const std::string& kind, const std::string& name, const std::string& path,
                              const std::string& group);

        /// Records that the resource was loaded for the group: one more (group, name) pair, and
        /// the name's group (replacing an earlier one when replace, else only when it is new).
        void addGroupMapping(const std::string& group, const std::string& name, bool replace);

        /// Forgets the group that the name was loaded for (its first pair in that group and
        /// its entry in the reverse table); nothing for a name that has none.
        void removeGroupMapping(std::string name);

        /// Writes the table sizes to the standard output between two lines of stars.
        void print();

        // Resource catalogue ("resources.cfg")

        /// Reads one catalogue file and records its entries in the resource groups; true when
        /// the file was read. A catalogue included again (directly or through others) while it
        /// is read is read once.
        bool loadResourceFile(std::string path);

        /// Record every file of the directory whose extension is in the '|'-separated list.
        void registerImageDirectory(std::string directory, std::string extensions, const std::string& group);
        void registerFontDirectory(std::string directory, std::string extensions, const std::string& group);
        void registerSoundDirectory(std::string directory, std::string extensions, const std::string& group);
        void registerMusicDirectory(std::string directory, std::string extensions, const std::string& group);

        /// The same for animations, after loading the directory's "infoAnim" animation at once;
        /// an empty list stands for "infoAnim".
        void registerAnimationDirectory(std::string directory, std::string extensions, const std::string& group);

        // Images

        /// Loads an image (or, for a "txt" path, an image atlas) under the name and records
        /// it for the group. In the background the path may be replaced by its definition
        /// variant and the listener hears of the job's end. Returns 0 on failure;
        /// LoadRequest::completed for a foreground success or a name already loaded; the
        /// request id (above 1) for a background load that was queued. A background load of a
        /// name whose load is already queued adds the listener to that job and returns its id.
        RequestId loadImage(const std::string& name, const std::string& path, Resource::Listener* listener = nullptr,
                            bool background = false, const std::string& group = generalGroup);

        /// Rewrites path to the variant that the definition mode asks for, when that file
        /// exists; true when the path is the variant.
        bool applyDefinitionSuffix(std::string& path);

        /// Foreground hook of Resource::load: loads the request's image from its file and
        /// registers it under the request's name. The request's handle, or an empty one.
        ImageHandle loadImageNow(const LoadRequest& request);

        /// Worker hook: decodes and uploads the request's image with the throttled decoder.
        /// Touches no table (the main thread publishes the result). The request's handle, or
        /// an empty one.
        ImageHandle loadImageThrottled(const LoadRequest& request, float budget, float sleep);

        /// Unloads the image (for "name.txt", the atlas page "name.png"): its region images
        /// go, its table entry goes, and its listener hears of a background job's end. The
        /// image itself lives on while other handles hold it. A background load of the name
        /// that is still out will not be published (its listeners hear of a failure). Returns
        /// 0 when the name is not loaded, else what Resource::unload returns.
        RequestId unloadImage(std::string name, Resource::Listener* listener = nullptr, bool background = false);

        /// loadImage without definition variant, existence test or atlas rule, the callback
        /// set on the new image in place of a listener.
        RequestId loadImageWithCallback(const std::string& name, const std::string& path,
                                        Resource::CompletionCallback callback, bool background,
                                        const std::string& group = generalGroup);

        /// unloadImage without the atlas rules, the callback set in place of a listener.
        RequestId unloadImageWithCallback(std::string name, Resource::CompletionCallback callback, bool background);

        /// Foreground hook of Resource::unload, and what the background queue runs on the main
        /// thread when an Unload ends: forgets the request's image (only that very image) and
        /// its group record. Always true.
        bool unloadImageNow(const LoadRequest& request);

        /// Main thread, background queue: makes a finished background load visible (its image
        /// registered under its name). False when the name was taken meanwhile (the job's image
        /// is then dropped; the name stays with the image that has it).
        bool publishImage(const LoadResult& result);

        /// Main thread: forgets the group record of a name that has no image (a background load
        /// that failed or was cancelled, an image unloaded), unless a background load of the
        /// name is still out.
        void forgetUnpublishedImage(const std::string& name);

        // Sounds, music, fonts and animation models

        bool loadSound(std::string name, std::string path, const std::string& group = generalGroup);
        bool loadMusic(std::string name, std::string path, const std::string& group = generalGroup);
        bool loadFont(std::string name, std::string path, const std::string& group = generalGroup);
        void unloadSound(std::string name);
        void unloadMusic(std::string name);
        void unloadFont(std::string name);

        /// Reads a model file and keeps the model under its own name for the group.
        bool loadAnimationModel(const std::string& path, int unused = 0, const std::string& group = generalGroup);
        void unloadAnimationModel(std::string name);

        // Animation files and sprite-sheet atlases

        /// Loads an animation file (or a folder holding "infoAnim") or an animation atlas and
        /// keeps its animations under their own names for the group.
        bool loadAnimation(const std::string& path, int unused = 0, const std::string& group = generalGroup);

        /// Reads an image atlas: the page image and one region image per region. An atlas whose
        /// page leads back to an atlas being read is refused with one line.
        bool loadSpriteSheet(const std::string& atlasPath, const std::string& group);

        /// Reads an animation atlas from the stream: one animation per region name, one frame
        /// per region. Always true.
        bool loadSpriteSheetAnimations(std::istream& in, const std::string& atlasPath, const std::string& group);

        /// Unloads an animation by name, by the path of its file, or, for an animation atlas's
        /// path, all of its animations and its page image.
        void unloadAnimation(std::string name);

        // Groups

        /// Loads every entry of the group whose kind is the given one; when the group holds
        /// none of that kind (or the kind is empty), every entry of the group. An unknown group
        /// does nothing; a failing entry does not stop the others.
        void loadGroup(const std::string& group, const std::string& kind = "");

        /// Unloads the same selection of entries as loadGroup.
        void unloadGroup(const std::string& group, const std::string& kind = "");

        /// Frees every loaded resource. The group tables and the catalogue stay.
        void unloadAll();

        // The tables, read-only, for tools and tests

        const std::map<std::string, GroupEntries>& getResourceGroups() const { return resourceGroups; }
        const std::multimap<std::string, std::string>& getGroupMapping() const { return groupMapping; }
        const std::map<std::string, std::string>& getInvGroupMapping() const { return invGroupMapping; }
        const std::map<std::string, ImageHandle>& getImages() const { return images; }
        const std::map<std::string, Animation*>& getAnimations() const { return animations; }
        const std::map<std::string, AnimationModel*>& getAnimationModels() const { return animationModels; }
        const std::map<std::string, std::list<std::string>>& getFileGroupedAnimations() const { return fileGroupedAnimations; }
        const std::map<std::string, std::string>& getSpriteSheetAnimations() const { return spriteSheetAnimations; }
        const std::map<std::string, sf::SoundBuffer*>& getSounds() const { return sounds; }
        const std::map<std::string, sf::Music*>& getMusics() const { return musics; }
        const std::map<std::string, sf::Font*>& getFonts() const { return fonts; }

    private:
        DataManager();
        DataManager(const DataManager&) = delete;
        DataManager& operator=(const DataManager&) = delete;

        /// Records every file of the directory with one of the extensions as the kind.
        void registerDirectory(const char* kind, const std::string& directory, const std::string& extensions,
                               const std::string& group);

        /// Drops the table entry of the name when it holds that very image, with its group
        /// record.
        void forgetImage(const std::string& name, const Resource* image);

        /// What both image unloads do: a background load of the name is superseded, then the
        /// table's image of that name is handed to prepare, unloaded and forgotten. 0 when the
        /// table holds no such image or the unload is refused, else what Resource::unload returns.
        template <class Prepare>
        RequestId unloadNamedImage(const std::string& name, bool background, Prepare prepare);

        /// The unload of a name is the later wish: a background load of it still out is not
        /// to be published.
        void supersedeBackgroundLoads(const std::string& name);

        /// Steps 5 to 7 of loadImage: a new image, loaded at once or posted, recorded for the
        /// group on success.
        RequestId loadNewImage(const std::string& name, const std::string& path, Resource::Listener* listener,
                               Resource::CompletionCallback callback, bool background, const std::string& group);

        /// The entries of the group that loadGroup and unloadGroup visit.
        std::list<std::pair<std::string, std::pair<std::string, std::string>>> selectEntries(
            const std::string& group, const std::string& kind) const;

        /// Image atlases being read right now: a page line that leads back to one of them
        /// is not followed again.
        std::set<std::string> atlasesInProgress;

        std::map<std::string, std::list<std::string>> fileGroupedAnimations;
        std::map<std::string, std::string> spriteSheetAnimations;
        std::map<std::string, GroupEntries> resourceGroups;
        std::unique_ptr<sf::Texture> emptyTexture;
        std::multimap<std::string, std::string> groupMapping;
        std::map<std::string, std::string> invGroupMapping;
        std::string imageBasePath;
        std::map<std::string, ImageHandle> images;
        std::string animationBasePath;
        std::map<std::string, Animation*> animations;
        std::map<std::string, AnimationModel*> animationModels;
        std::string soundBasePath;
        std::string musicBasePath;
        std::map<std::string, sf::SoundBuffer*> sounds;
        std::map<std::string, sf::Music*> musics;
        std::string fontBasePath;
        std::map<std::string, sf::Font*> fonts;
        mivop::Vector2<float> gridCellSize;
        int definitionMode;
        std::string definitionSuffix;

        static DataManager* instance;
    };
}

#endif
