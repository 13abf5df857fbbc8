#ifndef TOOLS_SCRIPTABLE_H
#define TOOLS_SCRIPTABLE_H

#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "utils/FlatStringMap.h"
#include "utils/Prototype.h"

namespace tools
{
    class ScriptFactory;

    /// The base of every engine object read from or written to script text. It carries
    /// the object's type name, names, template flag and dependencies, and keeps the keys
    /// and nested blocks that no class understood, so that a file read and written again
    /// loses nothing.
    class Scriptable : public Prototype
    {
    public:
        Scriptable() = default;
        Scriptable(const Scriptable&) = default;
        Scriptable& operator=(const Scriptable&) = default;
        ~Scriptable() override = default;

        /// A copy made by the concrete class's copy constructor.
        Scriptable* clone() const override = 0;

        /// Called by the factory right after the object was cloned and given its header.
        virtual void onCreated() {}

        /// Called by the factory after the object's block was read.
        virtual void onLoaded() {}

        /// Writes the type name, a line break, "{" and a line break.
        virtual std::ostream& writeHeader(std::ostream& stream);

        /// Writes "}" and a line break.
        virtual std::ostream& writeFooter(std::ostream& stream);

        /// Writes the object's key/value lines and child blocks; nothing by default.
        virtual void writeBody(std::ostream&) {}

        /// Reads the object's block, the stream standing after its "{" line; the factory
        /// calls it for objects cloned from type prototypes. Nothing by default.
        virtual void readBody(std::istream&) {}

        /// Receives a nested object built inside the block, with the name from its header.
        /// The child belongs to the receiver; the default deletes it (a class that takes no
        /// children drops them), and so do overrides for what they do not keep.
        virtual void addChild(const std::string& name, Scriptable* child);

        /// "objectName" sets the object name; any other key but the type name, "{" and "}"
        /// is kept as an unknown value. Overrides pass the keys they do not handle here.
        virtual void setValue(const std::string& key, const std::string& value);

        /// Keeps key -> value to be written back; a key keeps its first value.
        void addUnknownValue(const std::string& value, const std::string& key);

        void addDependency(const std::string& path);

        /// Writes each unknown pair as indent tabs, key, blank, value, in key order, then a
        /// line of the indent tabs alone; writes nothing when there is no unknown value.
        void writeUnknownValues(std::ostream& stream, int indent);

        /// Writes the lines of the captured unknown blocks, each with a line break.
        void writeUnknownBlocks(std::ostream& stream);

        /// Keeps a nested block whose type the reader cannot build. The reader has consumed
        /// the block's header and its "{" line; this reads up to its balancing "}".
        void captureUnknownBlock(std::istream& stream, const std::string& typeWord,
                                 const std::string& name);

        /// The same, with the block's whole header line (type word, then optionally a name).
        void captureUnknownBlock(std::istream& stream, const std::string& header);

        /// Re-indents script text (one tab per open block) and writes it to the file at
        /// path, through path + ".tmp" renamed over it once written. Returns false, after
        /// printing a line, when the file cannot be written; the old file is then unchanged.
        static bool writeScriptFile(const std::string& text, const std::string& path);

        std::string getTypeName() const { return typeName; }
        std::string getDeclaredName() const { return declaredName; }

        /// The template the object was cloned from (the first word of its block header when
        /// that names a template), or "". Copies keep it.
        std::string getTemplateName() const { return templateName; }
        std::string getObjectName() const { return objectName; }
        bool isTemplateObject() const { return isTemplate; }
        const std::set<std::string>& getDependencies() const { return dependencies; }
        const FlatStringMap& getUnknownValues() const { return unknownValues; }
        const std::vector<std::string>& getUnknownBlockLines() const { return unknownBlockLines; }

    protected:
        friend class ScriptFactory;

        bool isTemplate = false;
        std::set<std::string> dependencies;
        FlatStringMap unknownValues;
        std::vector<std::string> unknownBlockLines;
        std::string typeName;
        std::string objectName;
        std::string declaredName;
        std::string templateName;
    };
}

#endif
