#ifndef MIVOM_STATMANAGER_H
#define MIVOM_STATMANAGER_H

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <typeinfo>

#include "Core/BaseStat.h"
#include "Geometry/Vector2.h"

namespace mivom
{
    /// Named, typed values (stats) grouped in sections, for games and cutscenes to keep
    /// counters, flags, texts and vectors. The whole store is written as and read from a
    /// text block:
    ///   StatManager
    ///   {
    ///   section
    ///   {
    ///   <tab>name i 3          (an int)
    ///   <tab>name d 1.5        (a float)
    ///   <tab>name s some text  (a text, up to the end of the line)
    ///   <tab>name v2d { x 1 y 2.5 }
    ///   <tab>name v2i { x 1 y 2 }
    ///   }
    ///   }
    class StatManager
    {
    public:
        /// The singleton, created on first use.
        static StatManager* getInstance();

        /// The singleton when it exists, else null; for code that must not make one.
        static StatManager* getExistingInstance() { return instance; }

        /// Deletes every stat and the singleton; nothing when there is none.
        static void kill();

        StatManager() = default;
        virtual ~StatManager();

        // Each setter creates the section and the stat on first use and sets the value
        // afterwards. A stat of another type under that name is replaced by one of the
        // setter's type. A string holding a line end, or ending in a carriage return, has no
        // text form: it is refused with one line and the stat is left as it was.
        void setInt(const std::string& section, const std::string& name, const int& value);
        void setFloat(const std::string& section, const std::string& name, const float& value);
        void setString(const std::string& section, const std::string& name, std::string value);
        void setVector2f(const std::string& section, const std::string& name, const mivop::Vector2<float>& value);
        void setVector2i(const std::string& section, const std::string& name, const mivop::Vector2<int>& value);

        /// The stat, or null.
        const BaseStat* findStat(const std::string& section, const std::string& name) const;

        /// The stat's value when it exists and holds a T, else null.
        template <class T>
        const T* getValue(const std::string& section, const std::string& name) const
        {
            const BaseStat* stat = findStat(section, name);
            if (!stat || stat->getType() != typeid(T))
                return nullptr;
            return static_cast<const T*>(stat->get());
        }

        /// Deletes every stat and section.
        void clear();

        /// Writes the text block, sections and stats in name order.
        std::ostream& write(std::ostream& stream) const;

        /// Replaces every stat with those of a text block; the stream stands after the
        /// block's header word.
        void read(std::istream& stream);

    private:
        StatManager(const StatManager&) = delete;
        StatManager& operator=(const StatManager&) = delete;

        template <class T>
        void setStat(const std::string& section, const std::string& name, const T& value);

        /// Reads the stats of one section, up to its "}".
        void readSection(std::istream& stream, const std::string& section);

        /// Reads the value of the type tag and sets the stat; other tags read nothing.
        void readStat(std::istream& stream, const std::string& section, const std::string& name,
                      const std::string& tag);

        static void writeStat(std::ostream& stream, const BaseStat& stat);

        std::map<std::string, std::map<std::string, BaseStat*>> sections;

        static StatManager* instance;
    };
}

#endif
