#ifndef TOOLS_SCRIPTFACTORY_H
#define TOOLS_SCRIPTFACTORY_H

#include <istream>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "utils/PrototypeFactory.h"
#include "utils/Scriptable.h"

namespace tools
{
    /// The singleton of the script text format. It holds the prototypes of the loadable
    /// types and the templates that files define, builds each block by cloning the
    /// prototype its header names, and follows "dependency" lines to other files.
    ///
    /// The format: a block is a header line (type word or template name, then optionally
    /// the object's name; a first word "template" makes the block a template) followed
    /// directly by a line starting with "{", then "key value" lines and nested blocks, then
    /// a line starting with "}". "//" starts a comment; lines are trimmed.
    class ScriptFactory
    {
    public:
        /// A host's maker of a block type that is not a Scriptable: an opaque non-zero
        /// handle for the object's name, or 0.
        typedef void* (*Creator)(const char* name);
        /// A host's setter of one key of such an object.
        typedef void (*Setter)(void* handle, const char* key, const char* value);

        static ScriptFactory* getInstance();


        /// The singleton when it exists, else null; for code that must not make one.

        static ScriptFactory* getExistingInstance() { return instance; }

        /// Deletes the singleton and its prototypes; a later getInstance builds a new one.
        static void kill();

        /// Reads a whole file and returns the object of its last top-level block, or null.
        /// The caller owns the result, unless the load registered it as a template (see
        /// isRegisteredTemplate and takeObject). Files named by top-level "dependency" lines
        /// are loaded first, once each. What is not a regular file of at most
        /// maxDataFileBytes (a folder, a device) is refused with one line.
        Scriptable* loadScriptFile(const std::string& path);

        /// The reading half of loadScriptFile, with its checks and messages: the file's whole
        /// text. It uses none of the factory's state, so any thread may call it. False, text
        /// empty, when the file cannot be read.
        static bool readScriptFileText(const std::string& path, std::string& text);

        /// The rest of loadScriptFile, for the text of the file at path read already.
        Scriptable* loadScriptText(std::string text, const std::string& path);

        /// Reads one line. When it starts with "{" and previousLine is not empty, builds
        /// the block that previousLine heads, stores it (null included) in *object and
        /// returns an empty line when an object was built or *skipped set; otherwise
        /// returns the trimmed line. skipped may be null. A template that the block defines
        /// stays the factory's: *object is then null and *skipped set, as for a block a host
        /// creator read.
        std::string readLine(std::istream& stream, Scriptable** object,
                             const std::string& previousLine, bool* skipped = nullptr);

        /// Builds the block that a header names, the stream standing after its "{" line.
        Scriptable* createObject(std::istream& stream, const std::string& header,
                                 bool* skipped = nullptr);

        /// The factory's own block reader: nested blocks go to addChild, nested blocks of
        /// unknown types are kept whole among the object's unknown blocks, and every other
        /// line is a "key value" pair for setValue. Stops after the block's "}" line, or at
        /// the end of the input. Classes whose blocks are plain key/value lines call it
        /// from their readBody.
        void readBlock(std::istream& stream, Scriptable* object);

        /// For a block reader of its own that reads words: reads the rest of the line whose
        /// first word, just read, it does not know, as readBlock reads lines. A line that
        /// heads a nested block (the next line opens it) builds that block, which goes to the
        /// object's addChild under its type name, or is kept whole among the object's unknown
        /// blocks when nobody builds its type; any other line is a "key value" pair for
        /// setValue. previousLine carries the line that may head a block from one call to
        /// the next: start it empty for each block.
        void readUnknownLine(std::istream& stream, Scriptable& object, const std::string& word,
                             std::string& previousLine);

        /// True when the object is the very prototype registered as a template: the factory
        /// owns it, and nobody else may keep or delete it.
        bool isRegisteredTemplate(const Scriptable* object) const;

        /// An object the caller owns for a loaded one: the object itself, or a clone of it
        /// when it is a registered template; null for null.
        Scriptable* takeObject(Scriptable* object) const;

        /// The file that defined a template (or root object) of that name, or "".
        std::string getTemplateFile(const std::string& name) const;

        PrototypeFactory<Scriptable, std::string>& getTypePrototypes() { return typePrototypes; }
        PrototypeFactory<Scriptable, std::string>& getTemplatePrototypes() { return templatePrototypes; }

        /// Lets a host program read a block type of its own.
        void registerCreator(const std::string& typeName, Creator creator, Setter setter);

        /// The creator of the type name called with the name; 0 when there is none.
        void* callCreator(const std::string& name, const std::string& typeName);

        /// Calls the setter of the type name; false when the type has none.
        bool callSetter(void* handle, const std::string& key, const std::string& typeName,
                        const std::string& value);

    private:
        ScriptFactory() = default;
        ~ScriptFactory() = default;
        ScriptFactory(const ScriptFactory&) = delete;
        ScriptFactory& operator=(const ScriptFactory&) = delete;

        /// The line loop behind readBlock, for a Scriptable or for a host's handle.
        void readLines(std::istream& stream, Scriptable* object, void* handle,
                       const std::string& typeWord);

        /// Follows template names down to the registered type; stops on a repeat.
        std::string resolveTypeName(const std::string& typeWord) const;

        /// readLine without the rule on templates: a template the block defines is handed
        /// out as it is registered (the file reader needs it to record where it came from).
        /// The line is a view into the stream's ScriptBuffer or into storage.
        std::string_view readLineOrTemplate(std::istream& stream, Scriptable** object,
                                            std::string_view previousLine, bool* skipped,
                                            std::string& storage);

        /// readLine as a view into the stream's ScriptBuffer or into storage.
        std::string_view readLineView(std::istream& stream, Scriptable** object,
                                      std::string_view previousLine, bool* skipped, std::string& storage);

        /// createObject for a header given as a view. childName, when given, receives the name
        /// a nested block goes to its parent with: the header's second word, or its first.
        Scriptable* buildObject(std::istream& stream, std::string_view header, bool* skipped,
                                std::string_view* childName = nullptr);

        /// Deletes an object the loader no longer refers to, unless the registry owns it.
        void dropResult(Scriptable* object);

        /// Skips a block whose header has been read, up to its balancing "}" line.
        static void skipBlock(std::istream& stream);

        PrototypeFactory<Scriptable, std::string> templatePrototypes;
        PrototypeFactory<Scriptable, std::string> typePrototypes;
        std::map<std::string, std::string> templateFiles;
        std::map<std::string, std::string> templateTypes;
        std::map<std::string, Creator> creators;
        std::map<std::string, Setter> setters;

        /// Files being read right now, so that a dependency cycle is not followed.
        std::set<std::string> filesInProgress;

        static ScriptFactory* instance;
    };
}

#endif
