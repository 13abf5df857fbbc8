#ifndef MIVOM_ACTIONSETSTAT_H
#define MIVOM_ACTIONSETSTAT_H

#include <istream>
#include <ostream>
#include <string>

#include "Scripting/Action.h"
#include "utils/Scriptable.h"

namespace mivom
{
    /// Sets a named statistic in the stat manager: its first update parses the value as the
    /// type says ("int" or "float"; any other type sets nothing), sets the stat (made when
    /// the name is new in its section) and finishes. A value that does not parse as its type
    /// sets nothing and is reported in one line.
    ///
    /// Block: "ActionSetStat", "{", then "statType", "statSection", "statName" and
    /// "statValue", each followed by a text: the rest of its line, trimmed, and when it holds
    /// double quotes the part between the first and the last; "//" starts a comment. "}".
    class ActionSetStat : public Action, public tools::Scriptable
    {
    public:
        /// All four texts empty.
        ActionSetStat();
        ActionSetStat(const std::string& type, const std::string& section, const std::string& name,
                      const std::string& value);

        ActionSetStat* clone() const override;

        void update(float dt) override;

        void writeBody(std::ostream& stream) override;
        void readBody(std::istream& stream) override;

        const std::string& getStatType() const { return statType; }
        const std::string& getStatSection() const { return statSection; }
        const std::string& getStatName() const { return statName; }
        const std::string& getStatValue() const { return statValue; }

    private:
        /// Says that the value does not parse as the stat's type.
        void reportUnparsedValue() const;

        std::string statSection;
        std::string statName;
        std::string statType;
        std::string statValue;
    };
}

#endif
