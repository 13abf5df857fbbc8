/*
 * Stores typed values by section and name, and turns them into text and back. The typed setters
 * lead to one template that either updates the stat in place or replaces it, and the reader goes
 * through the same setters, so loaded values obey the same rules as values set by code. In the
 * text, each stat is a line with a name, a type tag and a value, inside the braces of its section.
 * The reader works word by word, and each level consumes its own closing brace, which keeps the
 * nesting in step. The manager owns the stats.
 */
#include "Core/StatManager.h"

#include <ios>

#include "Core/Stat.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
    StatManager* StatManager::instance = nullptr;

    namespace
    {
        /// The next blank-separated word, or "" at the end of the input.
        std::string readWord(std::istream& stream)
        {
            // Stays empty when the extraction fails, which is how the reading loops end on input
            // that stops before its closing brace.
            std::string word;
            stream >> word;
            return word;
        }

        /// The rest of the line after the one blank that follows the type tag.
        std::string readRestOfLine(std::istream& stream)
        {
            // Drops only the separator that writeStat puts after the tag, so blanks at the start
            // of the text itself are kept: "s", two blanks and "abc" give a text that starts with
            // one blank.
            if (stream.peek() == ' ' || stream.peek() == '\t')
                stream.get();
            std::string line;
            tools::getLine(stream, line, true);
            return line;
        }

        /// Words up to "}": "x" and "y" each take the next word as that component.
        mivop::Vector2<int> readIntVector(std::istream& stream)
        {
            int x = 0;
            int y = 0;
            // For "{ x 3 y -4 }" the opening brace matches neither name and is passed over, then x
            // becomes 3 and y becomes -4. The closing brace must be consumed here, or readSection
            // would take it for the end of the section. A component that is not named stays 0.
            for (std::string word = readWord(stream); !word.empty() && word != "}"; word = readWord(stream))
            {
                if (word == "x")
                    tools::fromString(x, readWord(stream));
                else if (word == "y")
                    tools::fromString(y, readWord(stream));
            }
            return mivop::Vector2<int>(x, y);
        }
    }

    StatManager* StatManager::getInstance()
    {
        if (!instance)
            instance = new StatManager();
        return instance;
    }

    void StatManager::kill()
    {
        delete instance;
        instance = nullptr;
    }

    StatManager::~StatManager()
    {
        clear();
    }

    // Deletes the stats before the maps that hold their pointers. Pointers obtained from findStat
    // are invalid afterwards.
    void StatManager::clear()
    {
        for (auto& section : sections)
            for (auto& stat : section.second)
                delete stat.second;
        sections.clear();
    }

    template <class T>
    void StatManager::setStat(const std::string& section, const std::string& name, const T& value)
    {
        // A reference to the map's own slot, which operator[] creates with a null pointer when the
        // section or name is new; assigning to it below is what stores the stat.
        BaseStat*& stat = sections[section][name];
        if (stat && stat->getType() == typeid(T))
        {
            // The same object is kept, so a pointer from findStat remains valid and sees the new
            // value. A change of type, such as setInt and then setFloat on one name, deletes the
            // old object instead.
            stat->set(&value);
            return;
        }
        // A value of one type is never written through a stat of another.
        delete stat;
        stat = new Stat<T>(name, value);
    }

    void StatManager::setInt(const std::string& section, const std::string& name, const int& value)
    {
        setStat(section, name, value);
    }

    void StatManager::setFloat(const std::string& section, const std::string& name, const float& value)
    {
        setStat(section, name, value);
    }

    void StatManager::setString(const std::string& section, const std::string& name, std::string value)
    {
        // The text form keeps a string up to the end of its line and has no escape: a line end
        // inside, or a carriage return at the end, would not read back.
        if (value.find('\n') != std::string::npos || (!value.empty() && value.back() == '\r'))
        {
            tools::Logger::report(stderr, "Stat %s %s : a text with a line end cannot be stored\n", section.c_str(),
                                  name.c_str());
            // A refused text leaves the stat that was there before unchanged.
            return;
        }
        setStat(section, name, value);
    }

    void StatManager::setVector2f(const std::string& section, const std::string& name,
                                  const mivop::Vector2<float>& value)
    {
        setStat(section, name, value);
    }

    void StatManager::setVector2i(const std::string& section, const std::string& name,
                                  const mivop::Vector2<int>& value)
    {
        setStat(section, name, value);
    }

    const BaseStat* StatManager::findStat(const std::string& section, const std::string& name) const
    {
        // Uses find rather than operator[], so asking for an unknown section or name adds nothing
        // to the maps. The stat returned still belongs to the manager.
        auto stats = sections.find(section);
        if (stats == sections.end())
            return nullptr;
        auto stat = stats->second.find(name);
        return stat == stats->second.end() ? nullptr : stat->second;
    }

    std::ostream& StatManager::write(std::ostream& stream) const
    {
        // Floats in the default format, six significant digits, whatever the stream held.
        const std::ios_base::fmtflags flags = stream.flags();
        // The call returns the former precision, which is put back at the end together with the
        // flags. Six digits can shorten a value: 3.14159265 is written as 3.14159.
        const std::streamsize precision = stream.precision(6);
        stream.unsetf(std::ios_base::floatfield);

        stream << "StatManager\n{\n";
        for (const auto& section : sections)
        {
            stream << section.first << "\n{\n";
            for (const auto& stat : section.second)
                writeStat(stream, *stat.second);
            stream << "}\n";
        }
        stream << "}\n";

        stream.flags(flags);
        stream.precision(precision);
        return stream;
    }

    // The tag tells readStat which type to build again, so the two must change together. The name
    // is written as it is but read as a single word, so a name must hold no blanks to read back;
    // the same goes for section names.
    void StatManager::writeStat(std::ostream& stream, const BaseStat& stat)
    {
        stream << '\t' << stat.getName() << ' ';
        const std::type_info& type = stat.getType();
        // An untyped pointer: each cast below is valid only because the type was compared first.
        const void* value = stat.get();
        if (type == typeid(int))
            stream << "i " << *static_cast<const int*>(value);
        else if (type == typeid(float))
            stream << "d " << *static_cast<const float*>(value);
        else if (type == typeid(std::string))
            stream << "s " << *static_cast<const std::string*>(value);
        else if (type == typeid(mivop::Vector2<float>))
            stream << "v2d " << *static_cast<const mivop::Vector2<float>*>(value);
        else if (type == typeid(mivop::Vector2<int>))
        {
            const mivop::Vector2<int>& vector = *static_cast<const mivop::Vector2<int>*>(value);
            stream << "v2i { x " << vector.getX() << " y " << vector.getY() << " }";
        }
        stream << '\n';
    }

    // Replaces the whole content. The stream must already be past the leading word that write puts
    // out, standing at the "{" after it, because a word directly followed by "{" is taken as a
    // section name.
    void StatManager::read(std::istream& stream)
    {
        clear();
        for (std::string word = readWord(stream); !word.empty() && word != "}"; word = readWord(stream))
        {
            if (word == "{")
                continue;
            // A section is a name followed by "{"; any other pair is skipped.
            if (readWord(stream) == "{")
                readSection(stream, word);
        }
    }

    void StatManager::readSection(std::istream& stream, const std::string& section)
    {
        // Takes a name and a tag at each step and leaves the value to readStat. The closing brace
        // ends the loop here, so the next one that read meets is the outer one.
        for (std::string name = readWord(stream); !name.empty() && name != "}"; name = readWord(stream))
        {
            if (name == "{")
                continue;
            readStat(stream, section, name, readWord(stream));
        }
    }

    void StatManager::readStat(std::istream& stream, const std::string& section, const std::string& name,
                               const std::string& tag)
    {
        if (tag == "i")
        {
            // The number is taken as a word and converted apart from the stream, so a malformed
            // one does not put the stream in a failed state: that stat is left out and reading
            // goes on.
            int value = 0;
            if (tools::fromString(value, readWord(stream)))
                setInt(section, name, value);
        }
        else if (tag == "d")
        {
            float value = 0.f;
            if (tools::fromString(value, readWord(stream)))
                setFloat(section, name, value);
        }
        else if (tag == "s")
            setString(section, name, readRestOfLine(stream));
        else if (tag == "v2d")
        {
            mivop::Vector2<float> value;
            stream >> value;
            setVector2f(section, name, value);
        }
        else if (tag == "v2i")
            setVector2i(section, name, readIntVector(stream));
    }
}
