#include "utils/ScriptFactory.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "utils/FileChecks.h"
#include "utils/Logger.h"
#include "utils/ScriptBuffer.h"
#include "utils/StringTools.h"

namespace tools
{
    ScriptFactory* ScriptFactory::instance = nullptr;

    namespace
    {
        const char* const blanks = " \t";

        /// True when a trimmed line opens a block.
        bool opensBlock(std::string_view line)
        {
            return !line.empty() && line[0] == '{';
        }

        /// True when a trimmed line closes a block.
        bool closesBlock(std::string_view line)
        {
            return !line.empty() && line[0] == '}';
        }

        /// The line to keep while the next one is read: the line itself when it lies in the
        /// file's buffer, which outlives the read, or else a copy in kept (storage is
        /// reused for the next line).
        std::string_view keepLine(std::string_view line, const std::string& storage, std::string& kept)
        {
            const char* const begin = storage.data();
            if (line.data() < begin || line.data() > begin + storage.size())
                return line;
            kept.assign(line);
            return kept;
        }

        /// The path of a "dependency" line: the text between its first and last double
        /// quotes, or else the word after its first blank.
        std::string dependencyPath(std::string_view line)
        {
            const std::string_view::size_type firstQuote = line.find('"');
            if (firstQuote != std::string_view::npos)
            {
                const std::string_view::size_type lastQuote = line.rfind('"');
                return lastQuote > firstQuote
                           ? std::string(trimmed(line.substr(firstQuote + 1, lastQuote - firstQuote - 1)))
                           : std::string();
            }
            const std::string_view::size_type blank = line.find_first_of(blanks);
            return blank == std::string_view::npos ? std::string() : firstWord(line.substr(blank));
        }

        /// The whole content of an open file; false when it cannot be read.
        bool readWholeFile(std::ifstream& input, std::string& text)
        {
            const std::streamoff size = input.seekg(0, std::ios::end).tellg();
            input.seekg(0, std::ios::beg);
            if (size < 0 || !input)
                return false;
            text.resize(static_cast<std::size_t>(size));
            input.read(&text[0], size);
            text.resize(static_cast<std::size_t>(input.gcount()));
            return !input.bad();
        }

        /// True when the next word of the stream opens a block; the stream is left as it was.
        bool nextWordOpensBlock(std::istream& stream)
        {
            const std::streampos position = stream.tellg();
            std::string word;
            const bool found = static_cast<bool>(stream >> word) && startsWith(word, "{");
            stream.clear();
            stream.seekg(position);
            return found;
        }

        std::string fileKey(const std::string& path)
        {
            std::error_code error;
            const std::filesystem::path absolute = std::filesystem::absolute(path, error);
            return error ? path : absolute.lexically_normal().string();
        }
    }

    ScriptFactory* ScriptFactory::getInstance()
    {
        if (!instance)
            instance = new ScriptFactory;
        return instance;
    }

    void ScriptFactory::kill()
    {
        delete instance;
        instance = nullptr;
    }

    bool ScriptFactory::readScriptFileText(const std::string& path, std::string& text)
    {
        text.clear();
        // A folder or a device would be read without end; a huge file is no script.
        const FileCheck check = checkRegularFile(path);
        if (check == FileCheck::NotRegular || check == FileCheck::TooLarge)
        {
            Logger::report(stderr, "Error while loading script file %s : %s\n", path.c_str(),
                           describeFileCheck(check));
            return false;
        }
        std::ifstream input(path.c_str(), std::ios::in | std::ios::binary);
        if (!input || !readWholeFile(input, text))
        {
            text.clear();
            Logger::report(stderr, "Error while loading script file %s\n", path.c_str());
            return false;
        }
        return true;
    }

    Scriptable* ScriptFactory::loadScriptFile(const std::string& path)
    {
        if (filesInProgress.count(fileKey(path)))
            return nullptr;
        std::string text;
        if (!readScriptFileText(path, text))
            return nullptr;
        return loadScriptText(std::move(text), path);
    }

    Scriptable* ScriptFactory::loadScriptText(std::string text, const std::string& path)
    {
        const std::string key = fileKey(path);
        if (filesInProgress.count(key))
            return nullptr;
        // The whole file in memory: lines are read as views into it, and block readers
        // that step back only move a pointer.
        ScriptBuffer buffer(std::move(text));
        std::istream file(&buffer);
        filesInProgress.insert(key);

        std::string previous;
        std::string storage;
        std::vector<std::string> dependencyPaths;
        Scriptable* result = nullptr;
        while (file)
        {
            Scriptable* built = nullptr;
            bool skipped = false;
            const std::string_view line = readLineOrTemplate(file, &built, previous, &skipped, storage);
            const bool blockRead = built || skipped || (!previous.empty() && startsWith(line, "{"));
            previous.assign(line);

            // Every top-level block replaces the result, a failed one with null.
            if (blockRead)
            {
                if (result != built)
                    dropResult(result);
                result = built;
            }

            const std::string_view word = firstWordView(line);
            if (word == "dependency" || word == "Dependency")
            {
                const std::string dependency = dependencyPath(line);
                if (Scriptable* loaded = loadScriptFile(dependency))
                {
                    const std::string name = loaded->isTemplate ? loaded->declaredName : loaded->typeName;
                    templateFiles.insert(std::make_pair(name, dependency));
                    dropResult(loaded);
                }
                dependencyPaths.push_back(dependency);
            }

            if (result && result->isTemplate)
                templateFiles.insert(std::make_pair(result->declaredName, path));
        }
        filesInProgress.erase(key);

        if (result)
            for (const std::string& dependency : dependencyPaths)
                result->addDependency(dependency);
        return result;
    }

    std::string ScriptFactory::readLine(std::istream& stream, Scriptable** object,
                                        const std::string& previousLine, bool* skipped)
    {
        std::string storage;
        return std::string(readLineView(stream, object, previousLine, skipped, storage));
    }

    std::string_view ScriptFactory::readLineView(std::istream& stream, Scriptable** object,
                                                 std::string_view previousLine, bool* skipped,
                                                 std::string& storage)
    {
        Scriptable* built = nullptr;
        bool consumed = false;
        const std::string_view line = readLineOrTemplate(stream, &built, previousLine, &consumed, storage);
        if (isRegisteredTemplate(built))
        {
            built = nullptr;
            consumed = true;
        }
        if (object)
            *object = built;
        if (skipped && consumed)
            *skipped = true;
        return line;
    }

    std::string_view ScriptFactory::readLineOrTemplate(std::istream& stream, Scriptable** object,
                                                       std::string_view previousLine, bool* skipped,
                                                       std::string& storage)
    {
        const std::string_view line = trimmed(ScriptBuffer::readLine(stream, storage));
        if (opensBlock(line) && !previousLine.empty())
        {
            bool creatorMade = false;
            Scriptable* built = buildObject(stream, previousLine, &creatorMade);
            if (object)
                *object = built;
            if (creatorMade && skipped)
                *skipped = true;
            if (built || creatorMade)
                return std::string_view();
        }
        return line;
    }

    Scriptable* ScriptFactory::createObject(std::istream& stream, const std::string& header,
                                            bool* skipped)
    {
        return buildObject(stream, header, skipped);
    }

    Scriptable* ScriptFactory::buildObject(std::istream& stream, std::string_view header, bool* skipped,
                                           std::string_view* childName)
    {
        std::string_view words = header;
        std::string_view first = takeBlankWord(words);
        const bool definesTemplate = first == "template";
        if (definesTemplate)
            first = takeBlankWord(words);
        if (first.empty())
        {
            if (definesTemplate)
                skipBlock(stream);
            return nullptr;
        }
        const std::string_view second = takeBlankWord(words);
        const std::string typeWord(first);
        const std::string name(second);
        // Only a block that is no template is handed to a parent: its header's words are these.
        if (childName)
            *childName = second.empty() ? first : second;

        // A template needs a name to be registered under.
        if (definesTemplate && name.empty())
        {
            Logger::report(stderr, "Error while loading script : template %s has no name\n",
                           typeWord.c_str());
            skipBlock(stream);
            return nullptr;
        }

        // Most files define no template: no look-up then.
        Scriptable* object = templatePrototypes.empty() ? nullptr : templatePrototypes.cloneByName(typeWord);
        const bool fromTemplate = object != nullptr;
        if (!object)
            object = typePrototypes.cloneByName(typeWord);

        if (!object)
        {
            void* handle = callCreator(name, typeWord);
            if (!handle)
            {
                // Unknown type: a template is skipped whole; otherwise nothing is read and the
                // block's lines reach the enclosing reader.
                if (definesTemplate)
                    skipBlock(stream);
                return nullptr;
            }
            if (skipped)
                *skipped = true;
            readLines(stream, nullptr, handle, typeWord);
            return nullptr;
        }

        if (templateTypes.empty())
            object->typeName = typeWord;
        else
            object->typeName = resolveTypeName(typeWord);
        if (fromTemplate)
            object->templateName = typeWord;
        if (fromTemplate || definesTemplate)
            object->declaredName = name.empty() ? typeWord : name;
        if (!name.empty())
            object->setValue(typeWord, name);
        object->onCreated();

        if (fromTemplate)
            readLines(stream, object, nullptr, typeWord);
        else
            object->readBody(stream);
        object->onLoaded();

        if (!definesTemplate)
            return object;

        if (!templatePrototypes.registerPrototype(name, object, false))
            return nullptr;
        templateTypes[name] = typeWord;
        object->isTemplate = true;
        return object;
    }

    void ScriptFactory::readBlock(std::istream& stream, Scriptable* object)
    {
        if (object)
            readLines(stream, object, nullptr, object->typeName);
        else
            readLines(stream, nullptr, nullptr, std::string());
    }

    void ScriptFactory::readLines(std::istream& stream, Scriptable* object, void* handle,
                                  const std::string& typeWord)
    {
        // A line is only known to be a key once the next one shows it heads no block, so
        // the loop holds one line (pending) while it reads the next. Lines are views into
        // the stream's ScriptBuffer or into the storage; pending keeps its own copy.
        std::string_view pending;
        std::string kept;
        std::string storage;
        ScriptBuffer* const source = ScriptBuffer::of(stream);
        for (;;)
        {
            // The block is over, with nothing read past its end.
            if (closesBlock(pending))
                return;

            // readLineView, spelt out for the loop that runs for every line of a file.
            std::string_view next = trimmed(ScriptBuffer::readLine(stream, source, storage));
            Scriptable* child = nullptr;
            bool childSkipped = false;
            std::string_view childName;
            if (!pending.empty() && opensBlock(next))
            {
                child = buildObject(stream, pending, &childSkipped, &childName);
                if (isRegisteredTemplate(child))
                {
                    child = nullptr;
                    childSkipped = true;
                }
                if (child || childSkipped)
                    next = std::string_view();
            }
            const bool exhausted = stream.fail();

            if (child)
            {
                if (object)
                    object->addChild(std::string(childName), child);
                else
                    delete child;
            }
            else if (childSkipped)
            {
                // A host's block type read by its own setter, or a template now registered.
            }
            else if (!pending.empty() && opensBlock(next))
            {
                // A nested block of a type nobody builds: keep it whole to be written back.
                if (object)
                    object->captureUnknownBlock(stream, std::string(pending));
                else
                    skipBlock(stream);
                next = std::string_view();
            }
            else if (!pending.empty())
            {
                std::string_view keyView;
                std::string_view valueView;
                if (!splitKeyValue(pending, keyView, valueView))
                    Logger::report(stderr, "Error while loading script : unable to extract key value pair\n");
                else
                {
                    // Strings built afresh: short ones never reach the heap.
                    const std::string key(keyView);
                    const std::string value(valueView);
                    if (object)
                        object->setValue(key, value);
                    else
                        callSetter(handle, key, typeWord, value);
                }
            }

            if (exhausted && next.empty())
                return;
            pending = keepLine(next, storage, kept);
        }
    }

    void ScriptFactory::readUnknownLine(std::istream& stream, Scriptable& object, const std::string& word,
                                        std::string& previousLine)
    {
        // Give the word back and read its whole line.
        stream.clear();
        stream.seekg(-static_cast<std::streamoff>(word.size()), std::ios_base::cur);
        Scriptable* child = nullptr;
        bool skipped = false;
        const std::string line = readLine(stream, &child, previousLine, &skipped);
        if (child)
            object.addChild(child->getTypeName(), child);
        else if (!skipped && !previousLine.empty() && startsWith(line, "{"))
        {
            // A block of a type nobody builds: kept whole, as unknown keys are.
            object.captureUnknownBlock(stream, previousLine);
        }
        else if (!line.empty() && !startsWith(line, "{") && !nextWordOpensBlock(stream))
        {
            // A line followed by "{" heads a block: it is not a key.
            std::string key;
            std::string value;
            splitKeyValue(line, key, value);
            object.setValue(key, value);
        }
        previousLine = child || skipped || startsWith(line, "{") ? std::string() : line;
    }

    std::string ScriptFactory::getTemplateFile(const std::string& name) const
    {
        const auto found = templateFiles.find(name);
        return found == templateFiles.end() ? std::string() : found->second;
    }

    void ScriptFactory::registerCreator(const std::string& typeName, Creator creator, Setter setter)
    {
        creators[typeName] = creator;
        setters[typeName] = setter;
    }

    void* ScriptFactory::callCreator(const std::string& name, const std::string& typeName)
    {
        const auto found = creators.find(typeName);
        if (found == creators.end() || !found->second)
            return nullptr;
        return found->second(name.c_str());
    }

    bool ScriptFactory::callSetter(void* handle, const std::string& key, const std::string& typeName,
                                   const std::string& value)
    {
        const auto found = setters.find(typeName);
        if (found == setters.end() || !found->second)
            return false;
        found->second(handle, key.c_str(), value.c_str());
        return true;
    }

    std::string ScriptFactory::resolveTypeName(const std::string& typeWord) const
    {
        // Most blocks name a type directly.
        if (templateTypes.find(typeWord) == templateTypes.end())
            return typeWord;
        std::string name = typeWord;
        std::set<std::string> seen;
        for (auto found = templateTypes.find(name);
             found != templateTypes.end() && seen.insert(name).second;
             found = templateTypes.find(name))
            name = found->second;
        return name;
    }

    bool ScriptFactory::isRegisteredTemplate(const Scriptable* object) const
    {
        return object && object->isTemplate && templatePrototypes.find(object->declaredName) == object;
    }

    Scriptable* ScriptFactory::takeObject(Scriptable* object) const
    {
        return isRegisteredTemplate(object) ? object->clone() : object;
    }

    void ScriptFactory::dropResult(Scriptable* object)
    {
        if (!isRegisteredTemplate(object))
            delete object;
    }

    void ScriptFactory::skipBlock(std::istream& stream)
    {
        int depth = 1;
        std::string storage;
        while (depth > 0 && stream)
        {
            const std::string_view read = ScriptBuffer::readLine(stream, storage);
            if (!stream && read.empty())
                break;
            const std::string_view line = trimmed(read);
            if (line == "{")
                ++depth;
            else if (line == "}")
                --depth;
        }
    }
}
