#include "utils/ScriptFactory.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "utils/FileChecks.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace tools
{
    ScriptFactory* ScriptFactory::instance = nullptr;

    namespace
    {
        const char* const blanks = " \t";

        /// The name a nested block is handed to its parent with: the header's second
        /// word, or its first when it has one.
        std::string headerName(const std::string& header)
        {
            const std::vector<std::string> words = split(blanks, header);
            if (words.empty())
                return std::string();
            return words.size() > 1 ? words[1] : words[0];
        }

        /// The path of a "dependency" line: the text between its first and last double
        /// quotes, or else the word after its first blank.
        std::string dependencyPath(const std::string& line)
        {
            const std::string::size_type firstQuote = line.find('"');
            if (firstQuote != std::string::npos)
            {
                const std::string::size_type lastQuote = line.rfind('"');
                std::string path = lastQuote > firstQuote
                                       ? line.substr(firstQuote + 1, lastQuote - firstQuote - 1)
                                       : std::string();
                return trim(path);
            }
            const std::string::size_type blank = line.find_first_of(blanks);
            return blank == std::string::npos ? std::string() : firstWord(line.substr(blank));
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
        if (!input)
        {
            Logger::report(stderr, "Error while loading script file %s\n", path.c_str());
            return false;
        }
        std::ostringstream file;
        file << input.rdbuf();
        text = file.str();
        return true;
    }

    Scriptable* ScriptFactory::loadScriptFile(const std::string& path)
    {
        if (filesInProgress.count(fileKey(path)))
            return nullptr;
        std::string text;
        if (!readScriptFileText(path, text))
            return nullptr;
        return loadScriptText(text, path);
    }

    Scriptable* ScriptFactory::loadScriptText(const std::string& text, const std::string& path)
    {
        const std::string key = fileKey(path);
        if (filesInProgress.count(key))
            return nullptr;
        // Blocks step back one line at their end: a stream in memory makes that cheap.
        std::stringstream file(text);
        filesInProgress.insert(key);

        std::string previous;
        std::vector<std::string> dependencyPaths;
        Scriptable* result = nullptr;
        while (file)
        {
            Scriptable* built = nullptr;
            bool skipped = false;
            const std::string line = readLineOrTemplate(file, &built, previous, &skipped);
            const bool blockRead = built || skipped || (!previous.empty() && startsWith(line, "{"));
            previous = line;

            // Every top-level block replaces the result, a failed one with null.
            if (blockRead)
            {
                if (result != built)
                    dropResult(result);
                result = built;
            }

            const std::string word = firstWord(line);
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
        Scriptable* built = nullptr;
        bool consumed = false;
        std::string line = readLineOrTemplate(stream, &built, previousLine, &consumed);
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

    std::string ScriptFactory::readLineOrTemplate(std::istream& stream, Scriptable** object,
                                                  const std::string& previousLine, bool* skipped)
    {
        std::string line;
        getLine(stream, line, false);
        trim(line);
        if (startsWith(line, "{") && !previousLine.empty())
        {
            bool creatorMade = false;
            Scriptable* built = createObject(stream, previousLine, &creatorMade);
            if (object)
                *object = built;
            if (creatorMade && skipped)
                *skipped = true;
            if (built || creatorMade)
                return std::string();
        }
        return line;
    }

    Scriptable* ScriptFactory::createObject(std::istream& stream, const std::string& header,
                                            bool* skipped)
    {
        std::vector<std::string> words = split(blanks, header);
        const bool definesTemplate = !words.empty() && words[0] == "template";
        if (definesTemplate)
            words.erase(words.begin());
        if (words.empty())
        {
            if (definesTemplate)
                skipBlock(stream);
            return nullptr;
        }
        const std::string& typeWord = words[0];
        const std::string name = words.size() > 1 ? words[1] : std::string();

        // A template needs a name to be registered under.
        if (definesTemplate && name.empty())
        {
            Logger::report(stderr, "Error while loading script : template %s has no name\n",
                           typeWord.c_str());
            skipBlock(stream);
            return nullptr;
        }

        Scriptable* object = templatePrototypes.cloneByName(typeWord);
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

        object->typeName = resolveTypeName(typeWord);
        if (fromTemplate)
            object->templateName = typeWord;
        if (fromTemplate || definesTemplate)
            object->declaredName = name.empty() ? typeWord : name;
        if (words.size() > 1)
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
        readLines(stream, object, nullptr, object ? object->typeName : std::string());
    }

    void ScriptFactory::readLines(std::istream& stream, Scriptable* object, void* handle,
                                  const std::string& typeWord)
    {
        std::string pending;
        for (;;)
        {
            const std::streampos position = stream.tellg();
            Scriptable* child = nullptr;
            bool childSkipped = false;
            std::string next = readLine(stream, &child, pending, &childSkipped);
            const bool exhausted = stream.fail();

            if (startsWith(pending, "}"))
            {
                // The block is over: give back the line read ahead.
                if (position != std::streampos(-1))
                {
                    stream.clear();
                    stream.seekg(position);
                }
                return;
            }

            if (child)
            {
                if (object)
                    object->addChild(headerName(pending), child);
                else
                    delete child;
            }
            else if (childSkipped)
            {
                // A host's block type read by its own setter, or a template now registered.
            }
            else if (!pending.empty() && startsWith(next, "{"))
            {
                // A nested block of a type nobody builds: keep it whole to be written back.
                if (object)
                    object->captureUnknownBlock(stream, pending);
                else
                    skipBlock(stream);
                next.clear();
            }
            else if (!pending.empty())
            {
                std::string key;
                std::string value;
                if (!splitKeyValue(pending, key, value))
                    Logger::report(stderr, "Error while loading script : unable to extract key value pair\n");
                else if (object)
                    object->setValue(key, value);
                else
                    callSetter(handle, key, typeWord, value);
            }

            if (exhausted && next.empty())
                return;
            pending = next;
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
        std::string line;
        while (depth > 0 && stream)
        {
            getLine(stream, line, false);
            if (!stream && line.empty())
                break;
            trim(line);
            if (line == "{")
                ++depth;
            else if (line == "}")
                --depth;
        }
    }
}
