/*
 * Loads translations from XML and looks texts up by table name, text number and language. Loading
 * goes from the index file to the table files: load registers the languages, then loadTexts fills
 * one table per listed name, storing texts under language indices instead of ids. Lookups run the
 * other way, from findTable through translate, which turns the id back into its index and applies
 * the text filter. The languages must therefore be known before a table is read, and an index must
 * not change while tables hold texts.
 */
#include "Core/LanguageManager.h"

#include <cstdio>

#include <tinyxml.h>

#include "utils/FileChecks.h"
#include "utils/Logger.h"

namespace mivom
{
    namespace
    {
        /// The folder part of a path, with its trailing '/', or "" for a bare name.
        std::string folderOf(const std::string& path)
        {
            // The slash is kept so that a file name can be appended directly: "lang/index.xml"
            // gives "lang/".
            const std::string::size_type slash = path.rfind('/');
            return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        }

        /// A path of a file named in the index: as it is when absolute, else under folder.
        std::string resolve(const std::string& folder, const std::string& file)
        {
            // With the folder "lang/", "dialogs.xml" becomes "lang/dialogs.xml", while
            // "/data/dialogs.xml" is left alone.
            return !file.empty() && file[0] == '/' ? file : folder + file;
        }

        std::string attributeOf(const TiXmlElement* element, const char* name)
        {
            // Attribute gives null when the attribute is missing, and a std::string must not be
            // built from null. Callers thus see a missing attribute and an empty one alike.
            const char* value = element->Attribute(name);
            return value ? std::string(value) : std::string();
        }

        /// Each backslash-n pair becomes a line end; other backslashes stay.
        std::string expandLineEnds(std::string text)
        {
            std::string::size_type at = 0;
            while ((at = text.find("\\n", at)) != std::string::npos)
            {
                text.replace(at, 2, "\n");
                // The two characters have shrunk to one, so the search goes on just behind the new
                // line end.
                ++at;
            }
            return text;
        }
    }

    LanguageManager& LanguageManager::getInstance()
    {
        static LanguageManager manager;
        return manager;
    }

    void LanguageManager::addLanguage(const std::string& id, const std::string& name)
    {
        // Returning early leaves languageCount untouched, so indices run 0, 1, 2 without gaps.
        // Loaded tables refer to these numbers; a new index for a known id would cut it off from
        // its texts.
        if (languages.count(id))
            return;
        languages[id] = Language{languageCount, name};
        ++languageCount;
    }

    int LanguageManager::getLanguageIndex(const std::string& id) const
    {
        const Language* language = findLanguage(id);
        return language ? language->index : -1;
    }

    std::string LanguageManager::getLanguageName(const std::string& id) const
    {
        const Language* language = findLanguage(id);
        return language ? language->name : std::string();
    }

    const LanguageManager::Language* LanguageManager::findLanguage(const std::string& id) const
    {
        auto entry = languages.find(id);
        // The pointer leads into the map itself; adding further languages does not move existing
        // entries, so it stays valid through addLanguage.
        return entry == languages.end() ? nullptr : &entry->second;
    }

    std::string LanguageManager::translate(const std::string& languageId, int textNumber,
                                           const Table& table) const
    {
        std::string result;
        auto texts = table.find(textNumber);
        if (texts != table.end())
        {
            // An unknown language gives -1, an index loadTexts never stores, so the search fails
            // and the result stays empty.
            auto text = texts->second.find(getLanguageIndex(languageId));
            if (text != texts->second.end())
                result = text->second;
        }
        // The filter also receives the empty result, so it can supply something in place of a
        // missing text.
        return textFilter ? textFilter(result) : result;
    }

    std::string LanguageManager::getText(const std::string& tableName, int textNumber) const
    {
        return getTextIn(currentLanguage, tableName, textNumber);
    }

    std::string LanguageManager::getTextIn(const std::string& languageId, const std::string& tableName,
                                           int textNumber) const
    {
        const Table* table = findTable(tableName);
        // An unknown table returns here without passing through the text filter, unlike an unknown
        // text number.
        return table ? translate(languageId, textNumber, *table) : std::string();
    }

    void LanguageManager::getTexts(const std::string& tableName, const std::vector<int>& textNumbers,
                                   std::vector<std::string>& out) const
    {
        getTextsIn(currentLanguage, tableName, textNumbers, out);
    }

    void LanguageManager::getTextsIn(const std::string& languageId, const std::string& tableName,
                                     const std::vector<int>& textNumbers, std::vector<std::string>& out) const
    {
        const Table* table = findTable(tableName);
        if (!table)
            return;
        for (int number : textNumbers)
        {
            std::string text = translate(languageId, number, *table);
            // The test comes after filtering. Skipped texts leave no gap, so positions in out need
            // not match those in textNumbers: for 4, 5, 6 with 5 missing, two texts are appended.
            // What out held before is kept.
            if (!text.empty())
                out.push_back(text);
        }
    }

    const LanguageManager::Table* LanguageManager::findTable(const std::string& tableName) const
    {
        auto entry = tables.find(tableName);
        return entry == tables.end() ? nullptr : &entry->second;
    }

    void LanguageManager::load(const std::string& file, const std::string& directory)
    {
        // Pointers obtained from findTable become invalid here.
        tables.clear();

        const std::string path = directory + file;
        TiXmlDocument document;
        if (!tools::loadXmlFile(document, path))
            return;

        // Table files are collected first and read after the whole index, because loadTexts drops
        // texts of languages not yet registered. This lets the traductions section stand before
        // the languages section.
        std::map<std::string, std::string> tableFiles;
        for (const TiXmlElement* section = document.FirstChildElement(); section;
             section = section->NextSiblingElement())
        {
            const std::string kind = section->ValueStr();
            for (const TiXmlElement* child = section->FirstChildElement(); child;
                 child = child->NextSiblingElement())
            {
                if (kind == "languages")
                {
                    const std::string id = attributeOf(child, "id");
                    if (!id.empty())
                        addLanguage(id, attributeOf(child, "name"));
                }
                else if (kind == "traductions")
                {
                    const std::string name = attributeOf(child, "name");
                    const std::string tableFile = attributeOf(child, "file");
                    // The first file named for a table wins.
                    if (!name.empty() && !tableFile.empty())
                        tableFiles.insert(std::make_pair(name, tableFile));
                }
            }
        }

        const std::string folder = folderOf(path);
        // The subscript creates the table even if its file then fails to load, so findTable finds
        // it, empty. The resolved path is already complete, hence the empty directory.
        for (const auto& entry : tableFiles)
            loadTexts(tables[entry.first], resolve(folder, entry.second), "");
    }

    void LanguageManager::loadTexts(Table& table, const std::string& file, const std::string& directory)
    {
        const std::string path = directory + file;
        TiXmlDocument document;
        if (!tools::loadXmlFile(document, path))
        {
            // A file too large or too deep has had its line already.
            const tools::FileCheck check = tools::checkRegularFile(path);
            // A parse error is reported in the parser's own words; otherwise the line gives the
            // outcome of the file check.
            if (document.Error() || check != tools::FileCheck::Regular)
                tools::Logger::report(stderr, "Error while loading translation table %s : %s\n", path.c_str(),
                                      document.Error() ? document.ErrorDesc() : tools::describeFileCheck(check));
            return;
        }

        for (const TiXmlElement* texts = document.FirstChildElement("texts"); texts;
             texts = texts->NextSiblingElement("texts"))
        {
            for (const TiXmlElement* entry = texts->FirstChildElement(); entry;
                 entry = entry->NextSiblingElement())
            {
                int number = 0;
                // An entry whose id is missing or not a number is filed as text 0, whereas a
                // negative id skips the entry.
                if (entry->QueryIntAttribute("id", &number) != TIXML_SUCCESS)
                    number = 0;
                if (number < 0)
                    continue;
                // A number met again adds to the translations it already has; for the same
                // language the later text replaces the earlier one.
                std::map<int, std::string>& translations = table[number];
                for (const TiXmlElement* translation = entry->FirstChildElement(); translation;
                     translation = translation->NextSiblingElement())
                {
                    // Translations into a language the index did not list are dropped, as there is
                    // no index to store them under.
                    const int index = getLanguageIndex(attributeOf(translation, "id"));
                    if (index >= 0)
                        translations[index] = expandLineEnds(attributeOf(translation, "text"));
                }
            }
        }
    }
}
