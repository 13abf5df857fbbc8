/*
 * Performs a one-shot write of a statistic and moves the request to and from a script block. The
 * four texts arrive through the constructor or readBody and stay text until update, which converts
 * the value and passes it to the StatManager singleton. The type text picks both the conversion
 * and the setter. writeBody and readBody must agree on the four key names, or a written block
 * would not read back.
 */
#include "Scripting/ActionSetStat.h"

#include <cstdio>

#include "Core/StatManager.h"
#include "Scripting/ActionBlock.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
    ActionSetStat::ActionSetStat() : ActionSetStat(std::string(), std::string(), std::string(), std::string()) {}

    ActionSetStat::ActionSetStat(const std::string& type, const std::string& section, const std::string& name,
                                 const std::string& value)
        : statSection(section), statName(name), statType(type), statValue(value)
    {
        typeName = "ActionSetStat";
    }

    ActionSetStat* ActionSetStat::clone() const
    {
        return new ActionSetStat(*this);
    }

    void ActionSetStat::update(float)
    {
        if (isFinished())
            return;
        // Finished is set before the parse, so a value that fails is reported once and not tried
        // again on the next frame.
        setFinished(true);
        StatManager* stats = StatManager::getInstance();
        if (statType == "int")
        {
            int value = 0;
            if (tools::fromString(value, statValue))
                stats->setInt(statSection, statName, value);
            else
                reportUnparsedValue();
        }
        else if (statType == "float")
        {
            float value = 0.f;
            if (tools::fromString(value, statValue, std::fixed))
                stats->setFloat(statSection, statName, value);
            else
                reportUnparsedValue();
        }
    }

    void ActionSetStat::reportUnparsedValue() const
    {
        // The type is printed at both ends: int, section hero, name lives and value abc give
        // ActionSetStat : int hero/lives not set, "abc" is no int.
        tools::Logger::report(stderr, "ActionSetStat : %s %s/%s not set, \"%s\" is no %s\n", statType.c_str(),
                              statSection.c_str(), statName.c_str(), statValue.c_str(), statType.c_str());
    }

    void ActionSetStat::writeBody(std::ostream& stream)
    {
        stream << "ActionSetStat\n{\n";
        writeTextKey(stream, "statType", statType);
        writeTextKey(stream, "statSection", statSection);
        writeTextKey(stream, "statName", statName);
        writeTextKey(stream, "statValue", statValue);
        stream << "}\n";
    }

    void ActionSetStat::readBody(std::istream& stream)
    {
        // A key missing from the block leaves its text as it was.
        readActionWords(stream, [&](const std::string& key) {
            if (key == "statType")
                readTextLine(stream, statType);
            else if (key == "statSection")
                readTextLine(stream, statSection);
            else if (key == "statName")
                readTextLine(stream, statName);
            else if (key == "statValue")
                readTextLine(stream, statValue);
        });
    }
}
