/*
 * Keeps a set of bodies in a map from object id to body, and reads, writes and copies that set
 * together with its interaction rules. Text comes in through readBody, which takes blank-separated
 * words and hands the nested lists to readInteractions and readObjects, or through setValue as key
 * and value. Bodies read from a block go through addObject, which settles the id, marks the body
 * as held and passes it to the manager's grid. The map key has to stay equal to the body's own id,
 * since lookups and removals go by that id. Removal and clear unhook a body from the map before
 * deleting it.
 */
#include "Physics/PhysicGroup.h"

#include <cstdlib>
#include <limits>

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "Physics/Sensor.h"
#include "Physics/SvgImport.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivop
{
    namespace
    {
        /// The next blank-separated word, or "" at the end of the text.
        std::string nextWord(std::istream& stream)
        {
            std::string word;
            if (!(stream >> word))
                word.clear();
            return word;
        }

        /// A flag written as a number: any value but 0 sets it.
        bool readFlag(std::istream& stream)
        {
            // atoi gives 0 for text that is not a number, so a missing word or "true" reads as
            // false, while "2" reads as true.
            return std::atoi(nextWord(stream).c_str()) != 0;
        }
    }

    PhysicGroup::PhysicGroup() = default;

    PhysicGroup::PhysicGroup(int id) : physicGroupId(id) {}

    PhysicGroup::PhysicGroup(const PhysicGroup& other)
        : tools::Scriptable(other),
          interactingGroups(other.interactingGroups),
          physicGroupId(other.physicGroupId),
          selfTesting(other.selfTesting),
          selfColliding(other.selfColliding)
    {
        // The clones go straight into the map, not through addObject, so this constructor neither
        // marks them as held nor puts them into the grid. PhysicManager::addGroup does both when
        // the copy is added.
        for (const auto& entry : other.objects)
        {
            PhysicObject* copy = entry.second->clone();
            // The clone drew a new id: give it the key it is stored under.
            copy->setObjectId(entry.first);
            objects[entry.first] = copy;
        }
    }

    PhysicGroup::~PhysicGroup()
    {
        clear();
    }

    void PhysicGroup::writeBody(std::ostream& stream)
    {
        stream << "\t\t\tPhysicGroup" << '\n' << "\t\t\t{" << '\n';
        stream << "physicGroupId " << physicGroupId << '\n';
        stream << "\t\t\t\tselfTesting " << (selfTesting ? 1 : 0) << '\n';
        stream << "\t\t\t\tselfColliding " << (selfColliding ? 1 : 0) << '\n';
        stream << '\n';
        // Each entry holds the file and the type separated by a blank, the two words that readBody
        // takes after "svg".
        for (const std::string& import : svgImports)
            stream << "\t\t\t\tsvg " << import << '\n';
        if (!interactingGroups.empty())
        {
            stream << "\t\t\t\tinteractingGroups" << '\n' << "\t\t\t\t{" << '\n';
            for (const GroupInteraction& interaction : interactingGroups)
                stream << "\t\t\t\t\tgroup " << interaction.groupId << " " << (interaction.respond ? 1 : 0) << '\n';
            stream << "\t\t\t\t}" << '\n';
        }
        if (!objects.empty())
        {
            stream << "\t\t\t\tlistPhysicObject" << '\n' << "\t\t\t\t{" << '\n';
            // Colliders made by an SVG import come back from the "svg" line.
            for (const auto& entry : objects)
                if (!entry.second->isCreatedBySvg())
                    entry.second->writeBody(stream);
            stream << "\t\t\t\t}" << '\n';
        }
        stream << "\t\t\t}" << '\n';
    }

    void PhysicGroup::readBody(std::istream& stream)
    {
        // Ends at the closing brace or at the end of the text, whichever comes first. A word that
        // is no known key is passed over alone, and reading goes on with the next one.
        for (std::string word = nextWord(stream); !word.empty() && word != "}"; word = nextWord(stream))
        {
            if (word == "svg")
            {
                const std::string file = nextWord(stream);
                const std::string type = nextWord(stream);
                svgImport(this, file, type);
                svgImports.push_back(file + " " + type);
            }
            else if (word == "physicGroupId")
            {
                int id = -1;
                if (!tools::fromString(id, nextWord(stream)))
                    id = -1;
                // The id line may stand before or after the body list: addObject stamps each body
                // with the id of the moment, and setId rewrites it in the bodies already held.
                setId(id);
            }
            else if (word == "selfTesting")
            {
                selfTesting = readFlag(stream);
            }
            else if (word == "selfColliding")
            {
                selfColliding = readFlag(stream);
            }
            else if (word == "interactingGroups")
            {
                if (expectOpeningBrace(stream, word))
                    readInteractions(stream);
            }
            else if (word == "listPhysicObject")
            {
                if (expectOpeningBrace(stream, word))
                    readObjects(stream);
            }
        }
    }

    bool PhysicGroup::expectOpeningBrace(std::istream& stream, const std::string& key)
    {
        if (nextWord(stream) == "{")
            return true;
        // The word found in place of the brace is already consumed, so readBody carries on with
        // the one after it.
        tools::Logger::report(stderr, "Error while loading PhysicGroup %d : invalid syntax near %s, '{' missing\n",
                              physicGroupId, key.c_str());
        return false;
    }

    void PhysicGroup::readInteractions(std::istream& stream)
    {
        for (std::string word = nextWord(stream); !word.empty() && word != "}"; word = nextWord(stream))
        {
            if (word != "group")
                continue;
            // A word that is not a number gives group id 0.
            const int id = std::atoi(nextWord(stream).c_str());
            const bool respond = readFlag(stream);
            addInteraction(id, respond);
        }
    }

    void PhysicGroup::readObjects(std::istream& stream)
    {
        for (std::string word = nextWord(stream); !word.empty() && word != "}"; word = nextWord(stream))
        {
            PhysicObject* object = nullptr;
            if (word == "Sensor")
                object = new Sensor();
            else if (word == "ColliderObject")
                object = new ColliderObject();
            else if (word == "DynamicObject")
                object = new DynamicObject();
            if (!object)
            {
                tools::Logger::report(stderr, "Error object PhysicObject NULL ( line %d, file %s ) \n", 960,
                                      "src\\MivoP\\Physics\\PhysicGroup");
                continue;
            }
            // An id may stand between the kind and the block's "{".
            const std::string next = nextWord(stream);
            // "Sensor 12 {" sets id 12; "Sensor {" keeps the id the new body was built with.
            if (!tools::startsWith(next, "{"))
                object->setObjectId(std::atoi(next.c_str()));
            object->readBody(stream);
            // Added only once its block is read, so that the grid places it by the values read. If
            // its id is already taken in this group, addObject renumbers it.
            addObject(object);
        }
    }

    void PhysicGroup::setValue(const std::string& key, const std::string& value)
    {
        if (key == "svg")
        {
            const std::vector<std::string> words = tools::split(" \t", value);
            if (!words.empty())
                svgImport(this, words[0], words.size() > 1 ? words[1] : std::string("collider"));
        }
        else if (key == "selfTesting")
        {
            // Stricter than the block form: only the exact text "1" sets the flag here, whereas
            // readBody accepts any nonzero number.
            selfTesting = value == "1";
        }
        else if (key == "selfColliding")
        {
            selfColliding = value == "1";
        }
        else if (key == "interactingGroups")
        {
            // "2|5" lists groups 2 and 5, both with contacts resolved; this form has no way to
            // give a respond flag of 0.
            for (const std::string& piece : tools::split("|", value))
                addInteraction(std::atoi(piece.c_str()), true);
        }
        else if (key != "listPhysicObject")
        {
            tools::Scriptable::setValue(key, value);
        }
    }

    PhysicObject* PhysicGroup::getObject(int id) const
    {
        const auto found = objects.find(id);
        return found == objects.end() ? nullptr : found->second;
    }

    void PhysicGroup::setId(int id)
    {
        // The bodies already carry this id, since addObject stamps them on entry. The manager's
        // map is not touched here: it keeps the group under the id it had when it was added.
        if (id == physicGroupId)
            return;
        physicGroupId = id;
        for (auto& entry : objects)
            entry.second->groupId = id;
    }

    bool PhysicGroup::addInteraction(int groupId, bool respond)
    {
        for (const GroupInteraction& interaction : interactingGroups)
            if (interaction.groupId == groupId)
                return false;
        interactingGroups.push_back(GroupInteraction{groupId, respond});
        return true;
    }

    bool PhysicGroup::interactsWith(int groupId) const
    {
        for (const GroupInteraction& interaction : interactingGroups)
        {
            if (interaction.groupId == groupId)
                return true;
            if (groupId == physicGroupId && selfTesting)
                return true;
        }
        return false;
    }

    bool PhysicGroup::hasInteraction(int groupId) const
    {
        for (const GroupInteraction& interaction : interactingGroups)
            if (interaction.groupId == groupId)
                return true;
        return false;
    }

    bool PhysicGroup::respondsTo(int groupId) const
    {
        // Only the list decides: selfColliding plays no part, even when the group asks about its
        // own id.
        for (const GroupInteraction& interaction : interactingGroups)
            if (interaction.groupId == groupId)
                return interaction.respond;
        return false;
    }

    int PhysicGroup::nextFreeId() const
    {
        // The largest id plus one, counted in 64 bits: past the largest int, the lowest id
        // that is free from 0 up.
        const long long next = static_cast<long long>(objects.rbegin()->first) + 1;
        if (next <= std::numeric_limits<int>::max())
            return static_cast<int>(next);
        // Negative ids are skipped by starting at lower_bound(0), and the walk stops at the first
        // gap. With ids 0, 1 and 2147483647 the next would be 2147483648, which does not fit, so
        // the answer is 2.
        int candidate = 0;
        for (auto entry = objects.lower_bound(0); entry != objects.end() && entry->first == candidate; ++entry)
            ++candidate;
        return candidate;
    }

    bool PhysicGroup::addObject(PhysicObject* object)
    {
        if (!object)
            return false;
        const auto found = objects.find(object->getObjectId());
        // Checked before the renumbering below, or adding a held body again would find its own id
        // taken and store it a second time under a new one.
        if (found != objects.end() && found->second == object)
            return true;
        // The newcomer gives way, never the body already stored. In a group holding ids 1 and 4, a
        // second body with id 4 becomes 5.
        if (found != objects.end())
            object->setObjectId(nextFreeId());
        objects[object->getObjectId()] = object;
        object->inManager = true;
        object->groupId = physicGroupId;
        // Comes last because the manager files bodies outside the grid by group id and object id,
        // so both have to be final by now.
        PhysicManager::getInstance()->insertIntoGrid(object);
        return true;
    }

    bool PhysicGroup::removeObject(PhysicObject* object, bool destroy)
    {
        if (!object)
            return false;
        const auto found = objects.find(object->getObjectId());
        if (found == objects.end())
            return false;
        // The id alone picks the body, so this may be another object than the argument. The grid
        // is not updated here; the manager's removeObjectNow takes the body out of it.
        PhysicObject* stored = found->second;
        // Erased before the delete, because a dying body asks the manager to forget it and must
        // not be found in this map again.
        objects.erase(found);
        stored->inManager = false;
        if (destroy)
        {
            // Reset only for a body about to die: one that is kept alive still carries this
            // group's id after its removal.
            stored->groupId = -1;
            delete stored;
        }
        return true;
    }

    void PhysicGroup::clear()
    {
        // The group's id, its two flags and the SVG import list survive a clear.
        interactingGroups.clear();
        // Emptied first, so that no destructor below finds itself in the map.
        std::map<int, PhysicObject*> held;
        held.swap(objects);
        for (auto& entry : held)
        {
            entry.second->groupId = -1;
            entry.second->inManager = false;
            delete entry.second;
        }
    }

    void PhysicGroup::translate(const Vector2<float>& offset)
    {
        for (auto& entry : objects)
            entry.second->translate(offset);
    }

    void PhysicGroup::moveObjects(float dt)
    {
        // Walks the live map in id order, so a move must not take its own body out of this group:
        // that would invalidate the iterator in use.
        for (auto& entry : objects)
            if (entry.second->isActive())
                entry.second->move(dt);
    }

    std::istream& operator>>(std::istream& stream, PhysicGroup& group)
    {
        group.readBody(stream);
        return stream;
    }
}
