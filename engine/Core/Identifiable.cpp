/*
 * Gives objects their ids from two process-wide values: the set of used ids and the position where
 * the next search starts. Construction, copying and renewal all draw from findFreeId, which marks
 * what it returns and moves the position past it. An id named by a script enters the same set
 * through setValue, so later searches skip it. Ids are not taken out of the set again, even when
 * their object dies or changes its id.
 */
#include "Core/Identifiable.h"

#include "Core/NonNegativeNumber.h"
#include "Core/ObjectRegistry.h"

namespace mivom
{
    bool parseNumber(std::uint64_t& out, const std::string& text,
                     std::ios_base& (*manipulator)(std::ios_base&))
    {
        return parseNonNegative(out, text, manipulator);
    }

    Identifiable::Identifiable() : id(findFreeId()) {}

    Identifiable::Identifiable(const Identifiable& other) : tools::Scriptable(other), id(findFreeId()) {}

    Identifiable& Identifiable::operator=(const Identifiable& other)
    {
        tools::Scriptable::operator=(other);
        return *this;
    }

    Identifiable::~Identifiable()
    {
        ObjectRegistry::forgetObject(this);
    }

    void Identifiable::setId(std::uint64_t newId, bool reserve)
    {
        // The id held until now stays in the used set, so it is not handed out to another object.
        if (reserve)
            markIdUsed(newId);
        id = newId;
    }

    void Identifiable::reserveId(std::uint64_t usedId)
    {
        markIdUsed(usedId);
    }

    std::uint64_t Identifiable::nextFreeId()
    {
        return findFreeId();
    }

    void Identifiable::renewId()
    {
        id = findFreeId();
    }

    void Identifiable::setValue(const std::string& key, const std::string& value)
    {
        if (key != "id")
        {
            tools::Scriptable::setValue(key, value);
            return;
        }
        // NoId is only a starting value: the id changes only when the parse succeeds.
        std::uint64_t parsed = NoId;
        if (parseNumber(parsed, value, std::fixed))
            setId(parsed, true);
    }

    std::ostream& Identifiable::writeId(std::ostream& stream, const Identifiable& object)
    {
        return stream << "id " << object.id << '\n';
    }

    std::istream& Identifiable::readId(std::istream& stream, Identifiable& object)
    {
        std::string word;
        stream >> word;
        if (word == "id")
        {
            stream >> word;
            // Parses straight into the member, relying on parseNumber to leave it unchanged when
            // the word is not a number.
            parseNumber(object.id, word, std::fixed);
        }
        return stream;
    }

    std::uint64_t Identifiable::findFreeId()
    {
        // With 0, 1 and 5 used and the position at 0, this stops at 2; 2 is returned and the
        // position becomes 3. The next calls give 3, 4 and then 6.
        findFreeIdFrom(nextCandidate());
        const std::uint64_t candidate = nextCandidate();
        nextCandidate() = candidate + 1;
        usedIds().insert(candidate);
        return candidate;
    }

    void Identifiable::findFreeIdFrom(std::uint64_t start)
    {
        std::uint64_t candidate = start;
        while (usedIds().count(candidate))
            ++candidate;
        nextCandidate() = candidate;
    }

    void Identifiable::markIdUsed(std::uint64_t usedId)
    {
        usedIds().insert(usedId);
    }

    bool Identifiable::isIdUsed(std::uint64_t candidate)
    {
        return usedIds().count(candidate) != 0;
    }

    std::set<std::uint64_t>& Identifiable::usedIds()
    {
        static std::set<std::uint64_t> ids;
        return ids;
    }

    std::uint64_t& Identifiable::nextCandidate()
    {
        // Counting starts at 0, so 0 is an ordinary id; the mark for "none" is NoId.
        static std::uint64_t candidate = 0;
        return candidate;
    }
}
