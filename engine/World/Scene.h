#ifndef MIVOM_SCENE_H
#define MIVOM_SCENE_H

#include <istream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "utils/Scriptable.h"

namespace mivom
{
    class Zone;

    /// A part of the world made of zones ("Scene" blocks), with the resource groups its maps
    /// need: it loads them when the player enters it and unloads them when he leaves.
    ///
    ///     Scene
    ///     {
    ///         sceneName forest
    ///         resourceGroup forestImages
    ///         Zone { ... }
    ///     }
    ///
    /// A "resourceGroup" line loads its group at once while the map manager's automatic
    /// resource loading is on. Ownership: the scene owns its zones (not their maps).
    class Scene : public tools::Scriptable
    {
    public:
        Scene();

        /// Deletes the zones, then unloads the groups when they are loaded.
        ~Scene() override;

        /// A copy of a scene without zones (name, file name and script state; no groups).
        /// Null, after one line, for a scene that holds zones: a copy would share them.
        Scene* clone() const override;

        std::string getName() const { return sceneName; }
        void setName(const std::string& name) { sceneName = name; }
        std::string getFileName() const { return fileName; }
        void setFileName(const std::string& name) { fileName = name; }

        /// A copy of the list.
        std::vector<Zone*> getZones() const { return zones; }

        /// The zone's scene becomes this one, and it joins the list (owned from now on).
        void addZone(Zone* zone);

        /// Takes the first occurrence out of the list, without deleting it.
        void removeZone(Zone* zone);

        /// Adds a group's name; nothing is loaded.
        void addResourceGroup(const std::string& group);
        bool hasResourceGroup(const std::string& group) const { return resourceGroups.count(group) != 0; }
        const std::set<std::string>& getResourceGroups() const { return resourceGroups; }
        bool areGroupsLoaded() const { return groupsLoaded; }

        /// Every group through the data manager, in name order, when they are not loaded.
        void loadResourceGroups();

        /// Every group unloaded, when they are loaded.
        void unloadResourceGroups();

        /// Writes the scene file to directory + "/" + fileName (fileName alone for an empty
        /// directory), creating the directory (one level): a banner, then the block. An empty
        /// fileName means the last part of the scene's file name, or else its scene name,
        /// which must then be a plain file name. Writes through a temporary file; false,
        /// after one line, when the name is refused or the file cannot be written.
        bool save(const std::string& directory, const std::string& fileName);

        /// Reads "key value" lines and nested blocks up to the block's "}".
        void readBody(std::istream& stream) override;

        /// "sceneName <name>", a "resourceGroup" line per group, the unknown keys and
        /// blocks, then a "Zone" block per zone.
        void writeBody(std::ostream& stream) override;

        /// The header word "Scene" (prints "Create Scene object <name>"), "sceneName",
        /// "resourceGroup"; other keys are kept to be written back.
        void setValue(const std::string& key, const std::string& value) override;

        /// A zone joins the scene; other children are deleted.
        void addChild(const std::string& name, tools::Scriptable* child) override;

    private:
        Scene(const Scene& other);
        Scene& operator=(const Scene&) = delete;

        std::string sceneName;
        std::vector<Zone*> zones;
        std::string fileName;
        std::set<std::string> resourceGroups;
        bool groupsLoaded;
    };

    /// "Scene", "{", the scene's body, "}", each on a line of its own.
    void writeSceneBlock(std::ostream& stream, Scene& scene);
}

#endif
