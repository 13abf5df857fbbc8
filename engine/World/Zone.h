#ifndef MIVOM_ZONE_H
#define MIVOM_ZONE_H

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Map;
    class Scene;
    class ZoneLayerParallax;

    /// A set of maps that share parallax settings ("Zone" blocks): for each layer id a
    /// setting whose running offset shifts that layer of every map of the zone when drawn.
    ///
    /// Ownership: the zone owns its parallax settings; it lists its maps without owning them
    /// (the map manager does).
    ///
    ///     Zone
    ///     {
    ///         zoneName hills
    ///         ZoneLayerParallax { ... }
    ///         Map m1 maps/m1.map        (a map name and the file to load it from)
    ///     }
    ///
    /// A "Map" line loads its file through the script factory; the path is the word after
    /// the name, or the text between double quotes (spaces allowed) when it starts with one.
    /// A file that does not give a map prints "Failed to load map "<path>"" on the standard
    /// output. A nested "Map" block is taken as it is.
    class Zone : public tools::Scriptable
    {
    public:
        Zone();

        /// The same map pointers; no name, no scene, no parallax settings.
        Zone(const Zone& other);

        /// Deletes the parallax settings; the maps are not touched.
        ~Zone() override;

        Zone* clone() const override;

        std::string getName() const { return name; }
        void setName(const std::string& newName) { name = newName; }
        Scene* getScene() const { return scene; }
        void setScene(Scene* newScene) { scene = newScene; }

        /// A copy of the list, in the order the maps were added.
        std::vector<Map*> getMaps() const { return maps; }

        /// The map's zone becomes this one, and it joins the list.
        void addMap(Map* map);

        /// Replaces the list (the maps' zones are not touched).
        void setMaps(const std::vector<Map*>& newMaps) { maps = newMaps; }

        /// The setting of that layer id, or null.
        ZoneLayerParallax* findParallax(int layer) const;

        /// The same, made (ratio and offset (0, 0)) when missing.
        ZoneLayerParallax* getParallax(int layer);

        bool hasParallax() const { return !parallax.empty(); }

        /// The offset of that layer's setting, or of every setting, back to (0, 0).
        void resetParallax(int layer);
        void resetAllParallax();

        /// Deletes the setting of that layer id.
        void removeParallax(int layer);

        /// Every setting's offset grows by the movement times its ratio.
        void scrollParallax(const mivop::Vector2<float>& delta);

        /// Reads "key value" lines and nested blocks up to the block's "}".
        void readBody(std::istream& stream) override;

        /// "\tzoneName <name>", the unknown keys and blocks, each parallax setting in layer
        /// order, then a "Map <file> <directory><file>" line per map, which loads the same file
        /// when read back (a map without a file path gives its name as the file).
        void writeBody(std::ostream& stream) override;

        /// "zoneName"; "Map" (a map's line, see above); other keys are kept to be written back.
        void setValue(const std::string& key, const std::string& value) override;

        /// A "Map" child joins the maps (with its edge warp zones); a "ZoneLayerParallax"
        /// child replaces the setting of its layer id; other children are deleted.
        void addChild(const std::string& childName, tools::Scriptable* child) override;

    private:
        Zone& operator=(const Zone&) = delete;

        /// The map of a "Map" line: loaded, or a line printed.
        void loadMap(const std::string& line);

        std::string name;
        std::vector<Map*> maps;
        Scene* scene;
        std::map<int, ZoneLayerParallax*> parallax;
    };
}

#endif
