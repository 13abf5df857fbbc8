/*
 * Turns a map into script text and back. loadFromFile copies the file into memory, looks for the
 * Map header and hands the block to readBody, which goes through it word by word, gives layers and
 * warp zones to their entry readers and leaves the rest to readMapTail. save goes the other way:
 * it builds the whole text in memory around what writeBody produces and writes it in one call.
 * setValue and addObject fill the same fields from single values and ready-made objects. Each warp
 * zone read also sets the neighbour table, and writeBody goes by that table to decide which sides
 * are written.
 */
#include <fstream>
#include <sstream>

#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/ScriptText.h"
#include "World/TransformBlock.h"
#include "utils/FileChecks.h"
#include "utils/FileUtils.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        // Reports and nothing more: the callers carry on with a default size, an empty layer or an
        // unopened section.
        void reportMissingBrace(const std::string& near)
        {
            tools::Logger::report(stderr, "Error while loading Map : invalid syntax near %s, '{' missing\n", near.c_str());
        }

        /// Reads the next word and tells whether it is "{".
        bool opensBlock(std::istream& stream)
        {
            // The word is consumed even when it is not the brace, so after a false the caller
            // cannot read it again.
            std::string word;
            return readWord(stream, word) && word == "{";
        }
    }

    void Map::setValue(const std::string& key, const std::string& value)
    {
        if (key == "id")
            tools::fromString(id, value);
        else if (key == "Map")
            name = value;
    }

    // Takes over the object. A layer is kept by addLayer, hence the early return; a warp zone is
    // copied into the map's tables, so it falls through to the delete together with objects of
    // unknown names or of another type than their name says.
    void Map::addObject(const std::string& name, tools::Scriptable* object)
    {
        if (name == "MapLayer")
        {
            if (MapLayer* layer = dynamic_cast<MapLayer*>(object))
            {
                addLayer(layer);
                return;
            }
        }
        else if (name == "WarpZone")
        {
            if (WarpZone* warpZone = dynamic_cast<WarpZone*>(object))
            {
                setWarpZone(*warpZone);
                neighbours[warpZone->getDirection()] = warpZone->getTargetMapId();
            }
        }
        delete object;
    }

    // Reading

    void Map::readBody(std::istream& stream)
    {
        enum Section
        {
            NoSection,
            LayersSection,
            AdjacencySection
        };
        // The two list sections share this loop instead of having loops of their own. The entry
        // readers consume the blocks of their entries, so a "}" seen here while a section is open
        // closes the section, and one seen outside a section closes the map.
        Section section = NoSection;
        std::string word;
        std::streampos start;
        while (readWord(stream, word, &start))
        {
            if (section != NoSection)
            {
                if (word == "}")
                    section = NoSection;
                else if (section == LayersSection && (word == "MapLayer" || word == "id"))
                    readLayerEntry(stream, word);
                else if (section == AdjacencySection && (word == "WarpZone" || word == "WarpZoneToMap"))
                    readWarpZoneEntry(stream);
                // Words a section does not know are skipped one at a time; they never reach the
                // map's own keys below, so an "id" inside the layers starts a layer and does not
                // change the map's id.
                continue;
            }

            if (word == "id")
            {
                if (readWord(stream, word))
                    tools::fromString(id, word);
            }
            else if (word == "size")
            {
                mivop::Vector2<float> read;
                if (opensBlock(stream))
                    stream >> read;
                else
                    reportMissingBrace(word);
                // Assigned even when the brace was missing: the size then becomes that of a
                // default vector, not the one the map had before.
                size = read;
            }
            else if (word == "nbLayers")
                readWord(stream, word);
            else if (word == "layers" || word == "adjacencyInfos")
            {
                if (opensBlock(stream))
                    section = word == "layers" ? LayersSection : AdjacencySection;
                else
                    reportMissingBrace(word);
            }
            else if (word == "}")
                return;
            else
            {
                // The transform block and whatever follows it, up to the block's "}".
                readMapTail(stream, *this, word, start);
                return;
            }
        }
    }

    // Reads one layer, with or without an id in front of its brace. For "MapLayer 3 {", next is
    // "3", layerId becomes 3 and opensBlock takes the brace; for "MapLayer {", next is the brace
    // itself and the id stays 0. Without a brace the layer is reported but still added, empty, so
    // the map keeps a layer for that entry.
    void Map::readLayerEntry(std::istream& stream, const std::string& word)
    {
        int layerId = 0;
        std::string next;
        const bool hasWord = readWord(stream, next);
        bool opened = hasWord && next == "{";
        if (hasWord && !opened)
        {
            tools::fromString(layerId, next);
            opened = opensBlock(stream);
        }
        MapLayer* layer = new MapLayer(layerId, this);
        if (opened)
            layer->readBody(stream);
        else
            reportMissingBrace(word + " " + std::to_string(layerId));
        addLayer(layer);
    }

    void Map::readWarpZoneEntry(std::istream& stream)
    {
        // The zone is read into a local and stored by value under its direction. A second entry
        // for the same direction replaces the neighbour of the first.
        WarpZone warpZone;
        warpZone.readBody(stream);
        setWarpZone(warpZone);
        neighbours[warpZone.getDirection()] = warpZone.getTargetMapId();
    }

    bool Map::loadFromFile(const std::string& path)
    {
        // Only these two outcomes are reported. With any other the file is opened below, and when
        // that fails the method returns false without a message.
        const tools::FileCheck check = tools::checkRegularFile(path);
        if (check == tools::FileCheck::NotRegular || check == tools::FileCheck::TooLarge)
        {
            tools::Logger::report(stderr, "Error while loading Map %s : %s\n", path.c_str(),
                                  tools::describeFileCheck(check));
            return false;
        }
        std::ifstream input(path.c_str(), std::ios::in | std::ios::binary);
        if (!input)
            return false;
        // The tail readers step back to the start of a word: a stream in memory makes that cheap.
        std::stringstream file;
        // An empty file inserts nothing, which sets the fail bit of the string stream; the first
        // readWord then fails and the load ends in the "no Map block" branch.
        file << input.rdbuf();
        input.close();

        // Name and path are overwritten while the header is read, so the old ones are kept to be
        // put back when no block follows. Layers and other fields need no such care, because they
        // change only once a block was found.
        const std::string formerPath = filePath;
        const std::string formerName = name;
        filePath = path;
        bool afterHeader = false;
        bool blockRead = false;
        std::string word;
        while (readWord(file, word))
        {
            if (word == "Map")
            {
                afterHeader = true;
                std::streampos start;
                std::string next;
                if (!readWord(file, next, &start))
                    break;
                // The name is optional. In "Map cave {" the word "cave" becomes the name and the
                // loop meets the brace next; in "Map {" the brace was read in place of a name, so
                // the stream steps back and the loop reads it again as the start of the block.
                if (next == "{")
                    rewindTo(file, start);
                else
                    name = next;
            }
            else if (word == "{" && afterHeader)
            {
                readBody(file);
                blockRead = true;
                afterHeader = false;
            }
        }
        if (!blockRead)
        {
            tools::Logger::report(stderr, "Error while loading Map %s : no Map block\n", path.c_str());
            filePath = formerPath;
            name = formerName;
            return false;
        }
        filePath = path;
        sortLayers();
        addEdgeWarpZones();
        return true;
    }

    // Writing

    void Map::writeBody(std::ostream& stream)
    {
        stream << "id " << id << '\n';
        stream << "size " << size << '\n';
        stream << "adjacencyInfos" << '\n' << "{" << '\n';
        for (const auto& neighbour : neighbours)
        {
            // The neighbour table tells where each side leads; a side without a limit of its
            // own is written without one.
            const auto stored = warpZones.find(neighbour.first);
            // A copy, so that setting the target below leaves the stored zone as it is. A zone
            // whose side has no entry in the neighbour table is not written.
            WarpZone written = stored == warpZones.end() ? WarpZone(nullptr, neighbour.first, false, -1) : stored->second;
            written.setTargetMapId(neighbour.second);
            written.writeBody(stream);
        }
        stream << "}" << '\n';
        stream << "layers" << '\n' << "{" << '\n';
        for (MapLayer* layer : layers)
            layer->writeBody(stream);
        stream << "}" << '\n';
        writeUnknownBlocks(stream);
        writeTransformBlock(stream, *this, 0);
    }

    bool Map::save(const std::string& directory, const std::string& fileName)
    {
        std::string file = fileName;
        if (file.empty())
        {
            // The map's name comes from its file: it may only name a file in the directory.
            if (!tools::isPlainFileName(name))
            {
                tools::Logger::report(stderr, "Error while saving Map %s : its name is not a plain file name\n",
                                      name.c_str());
                return false;
            }
            file = name;
        }
        if (!directory.empty())
            createDirectory(directory);
        const std::string target = directory.empty() ? file : directory + "/" + file;

        // The layers name the templates their sprites come from while they are written.
        std::ostringstream body;
        // The body has to be written before the dependencies are printed, although it stands below
        // them in the file: the list is complete only after writeBody.
        writeBody(body);
        std::ostringstream text;
        text << editorFileBanner("Mivom Map from Editor");
        if (!dependencies.empty())
        {
            for (const std::string& dependency : dependencies)
                text << "dependency \"" << dependency << "\"" << '\n';
            text << '\n';
        }
        // The header has the form loadFromFile looks for: the word Map, the name, then the brace.
        text << "Map " << name << '\n' << "{" << '\n' << body.str() << "}" << '\n';
        return writeScriptFile(text.str(), target);
    }
}
