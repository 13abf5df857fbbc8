#ifndef MIVOM_WORLDMAP_H
#define MIVOM_WORLDMAP_H

#include <istream>
#include <map>
#include <ostream>
#include <string>

#include "utils/Scriptable.h"

namespace mivom
{
    class Map;
    class Scene;

    /// The index of the whole world: every scene with its zones and every map of each zone,
    /// each map with its file, position, size and links to its neighbours, but without its
    /// content. The map manager asks it which scene file holds a map that is not loaded.
    ///
    /// Its file, "worldMap" by default (its own word format, indented by brace depth):
    ///
    ///     WorldMap
    ///     {
    ///         Scene forest
    ///         {
    ///             filename scenes/forest.scene
    ///             Zone glade
    ///             {
    ///                 Map 3
    ///                 {
    ///                     filename maps/m3.map
    ///                     position { x 800 y 0 }
    ///                     size { x 800 y 600 }
    ///                     adjacentMap 4 2       (target id, direction)
    ///                 }
    ///             }
    ///         }
    ///     }
    ///
    /// Reading skips the words it does not expect at a level, so a damaged file loses items
    /// but does not stop the reader; a "}" at the wrong level closes the current block.
    ///
    /// Ownership: the world map owns its scenes (keyed by file name), their zones and the
    /// zones' maps; clear and the destructor delete them all.
    class WorldMap : public tools::Scriptable
    {
    public:
        typedef std::map<std::string, Scene*> Scenes;
        typedef std::map<int, Map*> Maps;

        WorldMap() = default;

        /// clear.
        ~WorldMap() override;

        /// A new, empty world map.
        WorldMap* clone() const override;

        void writeBody(std::ostream&) override {}
        void readBody(std::istream&) override {}
        void addChild(const std::string&, tools::Scriptable* child) override { delete child; }

        /// Makes the map of an "adjacentMap"-holding block; a hook for indexes of their own.
        virtual Map* makeMap(int id);

        /// Hook: the file's output stream after its opening brace.
        virtual void onWriteBody(std::ostream&) {}

        /// Hook: a word that the top level of the file does not know.
        virtual void onUnknownWord(const std::string&) {}

        /// The indexed map of that id, or null.
        Map* getMap(int id) const;
        const Maps& getMaps() const { return mapsById; }
        const Scenes& getScenes() const { return scenes; }

        /// Reads the scene file through the script factory; a scene is stored under the
        /// path unless one is there already (the newcomer then goes). Whether it was stored.
        bool addSceneFile(const std::string& path);

        /// Stores the scene under its file name unless one is there already (the newcomer is
        /// then deleted with its zones' maps); whether it was stored.
        bool addScene(Scene* scene);

        /// Indexes every map of every zone of every scene by id; a later map of an id
        /// replaces an earlier one.
        void rebuildIndex();

        /// Deletes every map, zone and scene.
        void clear();

        /// "WorldMap content : ", then the counts of scenes, zones and maps, one a line,
        /// then an empty line, on the standard output.
        void dump() const;

        /// Reads the file, adding to what is held, then rebuilds the index. False, after
        /// " Error while loading file : <path>", when it cannot be read.
        bool load(const std::string& path);

        /// Writes the file to directory + "/" + fileName ("worldMap" when empty), making the
        /// directory (one level). The file name must be a plain name. Written through a
        /// temporary file; false, after one line, when the name is refused or the file
        /// cannot be written.
        bool save(const std::string& directory, const std::string& fileName);

        /// The file's text as save writes it, before indentation.
        std::string writeText();

    private:
        WorldMap(const WorldMap&) = delete;
        WorldMap& operator=(const WorldMap&) = delete;

        /// Reads the blocks of the file's words.
        void read(std::istream& stream);

        /// The name word of a "Scene" or "Zone" header and its "{": false when the block is
        /// not opened.
        static bool readBlockName(std::istream& stream, std::string& name);

        /// Deletes a scene with its zones' maps.
        static void destroyScene(Scene* scene);

        Scenes scenes;
        Maps mapsById;
    };
}

#endif
