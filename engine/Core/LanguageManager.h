#ifndef MIVOM_LANGUAGEMANAGER_H
#define MIVOM_LANGUAGEMANAGER_H

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mivom
{
    /// The engine's translations: a list of languages and named tables that give, for a
    /// text number and a language, the text.
    ///
    /// They are read from XML. The index file lists the languages and the tables:
    ///   <languages><l id="fr" name="Francais"/>...</languages>
    ///   <traductions><t name="dialogs" file="dialogs.xml"/>...</traductions>
    /// and each table file holds the texts of every language:
    ///   <texts><text id="3"><t id="fr" text="Bonjour\nmonde"/>...</text>...</texts>
    /// where a backslash followed by n stands for a line end. Table files are found
    /// relative to the index file's folder.
    class LanguageManager
    {
    public:
        /// A known language: its position among the languages and its display name.
        struct Language
        {
            int index;
            std::string name;
        };

        /// Text number -> language index -> text.
        typedef std::map<int, std::map<int, std::string>> Table;

        /// Applied to every text looked up, found or not.
        typedef std::function<std::string(const std::string&)> TextFilter;

        /// The one instance, built on first use and destroyed at exit.
        static LanguageManager& getInstance();

        void setLanguage(const std::string& id) { currentLanguage = id; }
        std::string getLanguage() const { return currentLanguage; }

        /// Sets the filter; an empty one removes it.
        void setTextFilter(TextFilter filter) { textFilter = std::move(filter); }

        /// Enters a new language with the next index; a known id keeps its index and name.
        void addLanguage(const std::string& id, const std::string& name);

        /// The language's index, or -1 when the id is unknown.
        int getLanguageIndex(const std::string& id) const;

        /// The language's display name, empty when the id is unknown.
        std::string getLanguageName(const std::string& id) const;

        /// The language's record, or null.
        const Language* findLanguage(const std::string& id) const;

        const std::map<std::string, Language>& getLanguages() const { return languages; }

        /// The text of that number in the language, or an empty text, passed through the
        /// text filter when one is set.
        std::string translate(const std::string& languageId, int textNumber, const Table& table) const;

        /// The text in the current language; empty when the table or the text is unknown.
        std::string getText(const std::string& tableName, int textNumber) const;

        /// The text in the given language; empty when the table or the text is unknown.
        std::string getTextIn(const std::string& languageId, const std::string& tableName,
                              int textNumber) const;

        /// Appends the non-empty texts of the numbers, in order, in the current language.
        void getTexts(const std::string& tableName, const std::vector<int>& textNumbers,
                      std::vector<std::string>& out) const;

        /// The same in the given language.
        void getTextsIn(const std::string& languageId, const std::string& tableName,
                        const std::vector<int>& textNumbers, std::vector<std::string>& out) const;

        /// Reads the index file directory + file: empties the tables (the languages stay),
        /// adds its languages and reads each table it lists. An index that cannot be read
        /// leaves the tables empty, without a message.
        void load(const std::string& file, const std::string& directory);

        /// Reads the table file directory + file into the table; prints one line when the
        /// file cannot be read.
        void loadTexts(Table& table, const std::string& file, const std::string& directory);

        /// The table of that name, or null.
        const Table* findTable(const std::string& tableName) const;

    private:
        LanguageManager() = default;
        LanguageManager(const LanguageManager&) = delete;
        LanguageManager& operator=(const LanguageManager&) = delete;

        std::map<std::string, Table> tables;
        std::map<std::string, Language> languages;
        int languageCount = 0;
        std::string currentLanguage;
        TextFilter textFilter;
    };
}

#endif
