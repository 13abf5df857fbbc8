/*
 * Holds a list of owned zones and a sorted set of resource group names, and turns them into script
 * text and back. Reading goes through the script factory with the scene as its target, keys
 * arriving in setValue and nested objects in addChild; saving builds the whole text through
 * writeBody. One flag, groupsLoaded, stands for all the groups together and decides whether
 * loading or unloading does anything.
 */
#include "World/Scene.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "World/MapManager.h"
#include "Resources/DataManager.h"
#include "World/ScriptText.h"
#include "World/Zone.h"
#include "utils/FileChecks.h"
#include "utils/FileUtils.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"

namespace mivom
{
    Scene::Scene() : groupsLoaded(false) {}

    // The zones and groups stay empty and the flag false, so destroying the copy deletes no zone
    // and unloads no group.
    Scene::Scene(const Scene& other)
        : tools::Scriptable(other), sceneName(other.sceneName), fileName(other.fileName), groupsLoaded(false)
    {
    }

    Scene::~Scene()
    {
        // The loop walks the live list, so a zone's destructor must not call removeZone on this
        // scene.
        for (Zone* zone : zones)
            delete zone;
        unloadResourceGroups();
    }

    Scene* Scene::clone() const
    {
        if (!zones.empty())
        {
            tools::Logger::report(stderr, "Error while copying Scene %s : a scene that holds zones cannot be copied\n",
                                  sceneName.c_str());
            return nullptr;
        }
        return new Scene(*this);
    }

    // There is no check for duplicates: a zone added twice would be deleted twice by the
    // destructor.
    void Scene::addZone(Zone* zone)
    {
        if (!zone)
            return;
        zone->setScene(this);
        zones.push_back(zone);
    }

    // The zone still points to this scene afterwards, and deleting it is now up to the caller.
    void Scene::removeZone(Zone* zone)
    {
        const auto found = std::find(zones.begin(), zones.end(), zone);
        if (found != zones.end())
            zones.erase(found);
    }

    void Scene::addResourceGroup(const std::string& group)
    {
        resourceGroups.insert(group);
    }

    void Scene::loadResourceGroups()
    {
        // Makes repeated calls harmless, so that one unload answers one load.
        if (groupsLoaded)
            return;
        for (const std::string& group : resourceGroups)
            DataManager::getInstance()->loadGroup(group, "");
        groupsLoaded = true;
    }

    void Scene::unloadResourceGroups()
    {
        if (!groupsLoaded)
            return;
        for (const std::string& group : resourceGroups)
            DataManager::getInstance()->unloadGroup(group, "");
        groupsLoaded = false;
    }

    bool Scene::save(const std::string& directory, const std::string& name)
    {
        std::string file = name;
        // A name given by the caller is used as it stands. Otherwise a scene file name of
        // "scenes/forest.txt" gives "forest.txt", and only when that is empty does the scene name
        // serve.
        if (file.empty())
        {
            // Names from the scene itself may only name a file inside the directory.
            file = std::filesystem::path(fileName).filename().string();
            if (file.empty())
                file = sceneName;
            // The scene name has not been cut down to its last part, so one such as "a/b" has to
            // be caught here.
            if (!tools::isPlainFileName(file))
            {
                tools::Logger::report(stderr, "Error while saving Scene %s : %s is not a plain file name\n",
                                      sceneName.c_str(), file.c_str());
                return false;
            }
        }
        if (!directory.empty())
            createDirectory(directory);
        const std::string target = directory.empty() ? file : directory + "/" + file;

        // The text is complete in memory before the target file is touched.
        std::ostringstream text;
        text << editorFileBanner("Mivom Scene from Editor");
        writeSceneBlock(text, *this);
        return writeScriptFile(text.str(), target);
    }

    void Scene::readBody(std::istream& stream)
    {
        tools::ScriptFactory::getInstance()->readBlock(stream, this);
    }

    void Scene::writeBody(std::ostream& stream)
    {
        stream << "sceneName " << sceneName << '\n';
        // Written ahead of the zones, so that with automatic loading on, a later read meets the
        // groups before the first zone.
        for (const std::string& group : resourceGroups)
            stream << "resourceGroup " << group << '\n';
        writeUnknownValues(stream, 0);
        writeUnknownBlocks(stream);
        for (Zone* zone : zones)
        {
            stream << "Zone" << '\n' << "{" << '\n';
            zone->writeBody(stream);
            stream << "}" << '\n';
        }
    }

    void Scene::setValue(const std::string& key, const std::string& value)
    {
        if (key == "Scene")
            tools::Logger::report(stdout, "Create Scene object %s\n", value.c_str());
        else if (key == "sceneName")
            sceneName = value;
        else if (key == "resourceGroup")
        {
            resourceGroups.insert(value);
            if (MapManager::getInstance()->isAutoResourceLoading())
            {
                // Marks the groups as loaded so that the destructor unloads them;
                // loadResourceGroups then does nothing.
                groupsLoaded = true;
                DataManager::getInstance()->loadGroup(value, "");
            }
        }
        else
            tools::Scriptable::setValue(key, value);
    }

    // Takes over the child in either case: a zone is kept in the list, anything else is deleted at
    // once.
    void Scene::addChild(const std::string&, tools::Scriptable* child)
    {
        if (Zone* zone = dynamic_cast<Zone*>(child))
            addZone(zone);
        else
            delete child;
    }

    void writeSceneBlock(std::ostream& stream, Scene& scene)
    {
        stream << "Scene" << '\n' << "{" << '\n';
        scene.writeBody(stream);
        stream << "}" << '\n';
    }
}
