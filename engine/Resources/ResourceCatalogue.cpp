#include "Resources/ResourceCatalogue.h"

#include <filesystem>
#include <iostream>

#include <tinyxml.h>

#include "Resources/DataManager.h"
#include "Resources/DataPath.h"
#include "utils/LoadingFailed.h"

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
        if (!document.LoadFile(path.c_str()))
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
            std::cout << path << " inexistant or unreachable, Error description : " << failure.what()
                      << "Please check presence of " << path << " file in your working directory." << std::endl;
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
        forEachChild(graphic, [&](TiXmlElement* section, const std::string& sectionName) {
            const std::string sectionBase = graphicBase + attributeOr(section, "basePath", "");
            const std::string sectionGroup = attributeOr(section, "groupName", graphicGroup);
            forEachChild(section, [&](TiXmlElement* entry, const std::string& entryName) {
                const std::string dir = normaliseDataPath(attributeOr(entry, "dir", ""));
                const std::string group = attributeOr(entry, "groupName", sectionGroup);
                const std::string path = normaliseDataPath(sectionBase) + dir;
                const std::string ext = attributeOr(entry, "ext", "");
                const std::string name = attributeOr(entry, "name", "");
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
                    const std::string imageName = name.empty() ? nameAfterLastSlash(dir) : name;
                    if (!dir.empty() && !imageName.empty())
                        data.registerResource(ResourceKind::image, imageName, path, group);
                }
                else if (entryName == "anim" && sectionName == "animations")
                {
                    if (!dir.empty())
                        data.registerResource(ResourceKind::anim, path, path, group);
                }
                else if (entryName == "font" && sectionName == "fonts")
                {
                    if (!dir.empty() && !name.empty())
                        data.registerResource(ResourceKind::font, name, path, group);
                }
            });
        });
    }

    void ResourceCatalogue::readAudio(TiXmlElement* audio, const std::string& rootBase, const std::string& rootGroup)
    {
        // The "audio" element gives a base path only: its sections fall back to the root's group.
        const std::string audioBase = rootBase + attributeOr(audio, "basePath", "");
        forEachChild(audio, [&](TiXmlElement* section, const std::string& sectionName) {
            const std::string sectionBase = audioBase + attributeOr(section, "basePath", "");
            const std::string sectionGroup = attributeOr(section, "groupName", rootGroup);
            forEachChild(section, [&](TiXmlElement* entry, const std::string& entryName) {
                const std::string dir = normaliseDataPath(attributeOr(entry, "dir", ""));
                const std::string group = attributeOr(entry, "groupName", sectionGroup);
                const std::string path = normaliseDataPath(sectionBase) + dir;
                const std::string ext = attributeOr(entry, "ext", "");
                const std::string name = attributeOr(entry, "name", "");
                if (entryName == "path")
                {
                    if (sectionName == "sounds")
                        data.registerSoundDirectory(path, ext.empty() ? "wav|ogg|mp3" : ext, group);
                    else if (sectionName == "musics")
                        data.registerMusicDirectory(path, ext.empty() ? "wav|ogg|mp3" : ext, group);
                }
                else if ((entryName == "sound" || entryName == "music") && !name.empty())
                    data.registerResource(entryName == "sound" ? ResourceKind::sound : ResourceKind::music, name,
                                          path, group);
            });
        });
    }
}
