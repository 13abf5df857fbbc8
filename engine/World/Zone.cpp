/*
 * Groups maps and holds one parallax setting per layer id, whose offsets scrollParallax moves
 * together. Reading passes through the script factory: plain keys come to setValue, where a "Map"
 * line loads its file at once through loadMap, and nested blocks come to addChild. Both ways give
 * the map its edge warp zones and end in addMap. writeBody puts the maps back as lines naming
 * their files, not as blocks.
 */
#include "World/Zone.h"

#include "World/Map.h"
#include "World/ZoneLayerParallax.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        /// The file a "Map" line names after the map's name: the next word, or the text
        /// between double quotes when that starts with one; "" when there is none.
        std::string mapLinePath(const std::string& value)
        {
            std::string text = value;
            // Without trimming, a leading blank would pass for the one between name and path.
            tools::trim(text);
            const std::string::size_type blank = text.find_first_of(" \t");
            if (blank == std::string::npos)
                return std::string();
            std::string rest = text.substr(blank + 1);
            tools::trimLeft(rest);
            if (!rest.empty() && rest[0] == '"')
            {
                // For the value m1 "maps/my map.map" this gives maps/my map.map. A missing closing
                // quote gives an empty path, which loadMap reports as a failed load.
                const std::string::size_type close = rest.find('"', 1);
                return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
            }
            return tools::firstWord(rest);
        }

        /// Where the directory part of a path ends: after its last backslash, or else its
        /// last "/"; 0 when it has neither.
        std::string::size_type directoryLength(const std::string& path)
        {
            // A backslash wins even when a "/" follows it. For "maps/m1.map" the "/" is at 4, so
            // the result is 5 and the file part starts at "m1.map".
            std::string::size_type separator = path.rfind('\\');
            if (separator == std::string::npos)
                separator = path.rfind('/');
            return separator == std::string::npos ? 0 : separator + 1;
        }
    }

    Zone::Zone() : scene(nullptr) {}

    // The maps keep pointing to the zone they were added to, since addMap is not called for the
    // copy.
    Zone::Zone(const Zone& other) : tools::Scriptable(other), maps(other.maps), scene(nullptr) {}

    Zone::~Zone()
    {
        for (auto& entry : parallax)
            delete entry.second;
    }

    Zone* Zone::clone() const
    {
        return new Zone(*this);
    }

    void Zone::addMap(Map* map)
    {
        if (!map)
            return;
        // A zone that listed the map before keeps it in its list, and a map added twice is listed
        // twice.
        map->setZone(this);
        maps.push_back(map);
    }

    ZoneLayerParallax* Zone::findParallax(int layer) const
    {
        const auto found = parallax.find(layer);
        return found == parallax.end() ? nullptr : found->second;
    }

    ZoneLayerParallax* Zone::getParallax(int layer)
    {
        // The lookup creates a null entry for a missing layer, and the reference lets the new
        // setting fill that entry directly.
        ZoneLayerParallax*& setting = parallax[layer];
        if (!setting)
        {
            setting = new ZoneLayerParallax();
            // A new setting has layer -1; it must carry the id it is stored under, because
            // writeBody saves the setting's own layer and not the key.
            setting->setLayer(layer);
        }
        return setting;
    }

    void Zone::resetParallax(int layer)
    {
        // Looks the layer up without creating it, so an unknown layer stays unknown. The ratio is
        // kept.
        if (ZoneLayerParallax* setting = findParallax(layer))
            setting->setOffset(mivop::Vector2<float>());
    }

    void Zone::resetAllParallax()
    {
        for (auto& entry : parallax)
            entry.second->setOffset(mivop::Vector2<float>());
    }

    void Zone::removeParallax(int layer)
    {
        const auto found = parallax.find(layer);
        if (found == parallax.end())
            return;
        // Erasing the entry drops only the pointer, so the setting is deleted first. Pointers to
        // it obtained earlier are invalid from here on.
        delete found->second;
        parallax.erase(found);
    }

    void Zone::scrollParallax(const mivop::Vector2<float>& delta)
    {
        for (auto& entry : parallax)
            entry.second->scroll(delta);
    }

    void Zone::readBody(std::istream& stream)
    {
        tools::ScriptFactory::getInstance()->readBlock(stream, this);
    }

    void Zone::writeBody(std::ostream& stream)
    {
        stream << "\tzoneName " << name << '\n';
        writeUnknownValues(stream, 0);
        writeUnknownBlocks(stream);
        for (auto& entry : parallax)
        {
            stream << "\tZoneLayerParallax" << '\n' << "\t{" << '\n';
            entry.second->writeBody(stream);
            stream << "\t}" << '\n';
        }
        for (const Map* map : maps)
        {
            // A path with no directory is the file itself; a map without one was saved
            // under its name.
            const std::string& path = map->getFilePath();
            const std::string::size_type directory = directoryLength(path);
            const std::string file = path.empty() ? map->getName() : path.substr(directory);
            const std::string full = path.substr(0, directory) + file;
            // Without quotes mapLinePath would stop at the first blank: "my maps/m1.map" would
            // come back as "my". With them the line is Map m1.map "my maps/m1.map".
            const bool quoted = full.find_first_of(" \t") != std::string::npos;
            stream << "Map " << file << " " << (quoted ? "\"" + full + "\"" : full) << '\n';
        }
    }

    void Zone::setValue(const std::string& key, const std::string& value)
    {
        if (key == "zoneName")
            name = value;
        else if (key == "Map")
            loadMap(value);
        else
            tools::Scriptable::setValue(key, value);
    }

    void Zone::loadMap(const std::string& line)
    {
        const std::string path = mapLinePath(line);
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        // A file whose root is a template gives a copy: the template stays the factory's.
        tools::Scriptable* loaded = path.empty() ? nullptr : factory->takeObject(factory->loadScriptFile(path));
        Map* map = dynamic_cast<Map*>(loaded);
        // Reached for an empty path, a failed load and a file holding another kind of object;
        // deleting null does nothing.
        if (!map)
        {
            delete loaded;
            tools::Logger::report(stdout, "Failed to load map \"%s\"\n", path.c_str());
            return;
        }
        map->addEdgeWarpZones();
        // The path is kept as the line gave it, so writeBody can name the same file again.
        map->setFilePath(path);
        addMap(map);
    }

    void Zone::addChild(const std::string&, tools::Scriptable* child)
    {
        if (Map* map = dynamic_cast<Map*>(child))
        {
            map->addEdgeWarpZones();
            addMap(map);
        }
        else if (ZoneLayerParallax* setting = dynamic_cast<ZoneLayerParallax*>(child))
        {
            // A later setting of the same layer replaces the earlier one.
            ZoneLayerParallax*& slot = parallax[setting->getLayer()];
            delete slot;
            slot = setting;
        }
        else
            delete child;
    }
}
