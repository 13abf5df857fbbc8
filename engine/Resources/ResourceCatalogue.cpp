#include "Resources/ResourceCatalogue.h"

#include <filesystem>

#include <tinyxml.h>

#include "Resources/DataManager.h"
#include "Resources/DataPath.h"
#include "utils/FileChecks.h"
#include "utils/LoadingFailed.h"
#include "utils/Logger.h"

namespace mivom
{
    namespace
    {
        /// The attribute's value, or the fallback when the element does not carry it (a
        /// present but empty attribute replaces the fallback).
        std::string attributeOr(const TiXmlElement* element, const char* name, const std::string& fallback)
        {
            const char* value = element->Attribute(name);
            return value ? std::string(value) : fallback;
        }

        /// The same key under which two spellings of one file are told to be the same.
        std::string canonicalKey(const std::string& path)
        {
            std::error_code error;
            const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
            return error ? path : canonical.string();
        }

        /// "ui/menu/bg.png" gives "bg.png"; a "dir" without '/' gives no name.
        std::string nameAfterLastSlash(const std::string& dir)
        {
            const std::string::size_type slash = dir.rfind('/');
            return slash == std::string::npos ? std::string() : dir.substr(slash + 1);
        }

        /// Reads the child elements of a parent, in document order.
        template <class Visit>
        void forEachChild(TiXmlElement* parent, Visit visit)
        {
            for (TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement())
                visit(child, std::string(child->Value()));
        }

        /// One entry of a catalogue section, its attributes read and its path and group
        /// resolved.
        struct Entry
        {
            std::string dir;   ///< "dir", normalised.
            std::string group; ///< Its own "groupName", else the section's.
            std::string path;  ///< The section's base path, normalised, then dir.
            std::string ext;
            std::string name;
        };

        /// Reads the entries of every section of a "graphic" or "audio" element, in document
        /// order: a section's "basePath" adds to the element's base and its "groupName"
        /// replaces the element's group.
        template <class Visit>
        void forEachEntry(TiXmlElement* element, const std::string& elementBase, const std::string& elementGroup,
                          Visit visit)
        {
            forEachChild(element, [&](TiXmlElement* section, const std::string& sectionName) {
                const std::string sectionBase = elementBase + attributeOr(section, "basePath", "");
                const std::string sectionGroup = attributeOr(section, "groupName", elementGroup);
                forEachChild(section, [&](TiXmlElement* child, const std::string& entryName) {
                    Entry entry;
                    entry.dir = normaliseDataPath(attributeOr(child, "dir", ""));
                    entry.group = attributeOr(child, "groupName", sectionGroup);
                    entry.path = normaliseDataPath(sectionBase) + entry.dir;
                    entry.ext = attributeOr(child, "ext", "");
                    entry.name = attributeOr(child, "name", "");
                    visit(sectionName, entryName, entry);
                });
            });
        }
    }

    ResourceCatalogue::ResourceCatalogue(DataManager& data) : data(data) {}

    bool ResourceCatalogue::read(const std::string& path)
    {
        return readFile(normaliseDataPath(path));
    }

    bool ResourceCatalogue::readFile(const std::string& path)
    {
        // A folder or a missing file is not loaded; TinyXML would read a folder's size as
        // the length of its text.
        if (!isReadableFile(path))
            return false;
        // An include that comes back to a file already read adds nothing: it is read once.
        if (!readFiles.insert(canonicalKey(path)).second)
            return true;

        TiXmlDocument document;
        if (!tools::loadXmlFile(document, path))
            return false;
        TiXmlElement* root = document.FirstChildElement("resources");
        if (!root)
            return true;
        try
        {
            readEntries(root);
        }
        catch (const tools::LoadingFailed& failure)
        {
            tools::Logger::print(path, " inexistant or unreachable, Error description : ", failure.what(),
                                 "Please check presence of ", path, " file in your working directory.\n");
            return false;
        }
        return true;
    }

    void ResourceCatalogue::readEntries(TiXmlElement* root)
    {
        const std::string rootBase = attributeOr(root, "basePath", "");
        const std::string rootGroup = attributeOr(root, "groupName", "General");
        forEachChild(root, [&](TiXmlElement* child, const std::string& kind) {
            if (kind == "graphic")
                readGraphic(child, rootBase, rootGroup);
            else if (kind == "audio")
                readAudio(child, rootBase, rootGroup);
            else if (kind == "resourceFile" && child->Attribute("path"))
                // The included file starts again from the group "General" and no base path;
                // its result does not stop this file.
                readFile(normaliseDataPath(child->Attribute("path")));
        });
    }

    void ResourceCatalogue::readGraphic(TiXmlElement* graphic, const std::string& rootBase,
                                        const std::string& rootGroup)
    {
        const std::string graphicBase = rootBase + attributeOr(graphic, "basePath", "");
        const std::string graphicGroup = attributeOr(graphic, "groupName", rootGroup);
        auto registerEntry = [&](const std::string& sectionName, const std::string& entryName, const Entry& entry) {
            const std::string& path = entry.path;
            const std::string& group = entry.group;
            const std::string& ext = entry.ext;
            if (entryName == "path")
            {
                if (sectionName == "animations")
                    data.registerAnimationDirectory(path, ext, group);
                else if (sectionName == "images")
                    data.registerImageDirectory(path, ext.empty() ? "jpg|png|gif" : ext, group);
                else if (sectionName == "fonts")
                    data.registerFontDirectory(path, ext.empty() ? "ttf" : ext, group);
            }
            else if (entryName == "image" && sectionName == "images")
            {
                const std::string imageName = entry.name.empty() ? nameAfterLastSlash(entry.dir) : entry.name;
                if (!entry.dir.empty() && !imageName.empty())
                    data.registerResource(ResourceKind::image, imageName, path, group);
            }
            else if (entryName == "anim" && sectionName == "animations")
            {
                if (!entry.dir.empty())
                    data.registerResource(ResourceKind::anim, path, path, group);
            }
            else if (entryName == "font" && sectionName == "fonts")
            {
                if (!entry.dir.empty() && !entry.name.empty())
                    data.registerResource(ResourceKind::font, entry.name, path, group);
            }
        };
        forEachEntry(graphic, graphicBase, graphicGroup, registerEntry);
    }

    void ResourceCatalogue::readAudio(TiXmlElement* audio, const std::string& rootBase, const std::string& rootGroup)
    {
        // The "audio" element gives a base path only: its sections fall back to the root's group.
        const std::string audioBase = rootBase + attributeOr(audio, "basePath", "");
        auto registerEntry = [&](const std::string& sectionName, const std::string& entryName, const Entry& entry) {
            const std::string& ext = entry.ext;
            if (entryName == "path")
            {
                if (sectionName == "sounds")
                    data.registerSoundDirectory(entry.path, ext.empty() ? "wav|ogg|mp3" : ext, entry.group);
                else if (sectionName == "musics")
                    data.registerMusicDirectory(entry.path, ext.empty() ? "wav|ogg|mp3" : ext, entry.group);
            }
            else if ((entryName == "sound" || entryName == "music") && !entry.name.empty())
                data.registerResource(entryName == "sound" ? ResourceKind::sound : ResourceKind::music, entry.name,
                                      entry.path, entry.group);
        };
        forEachEntry(audio, audioBase, rootGroup, registerEntry);
    }
}
