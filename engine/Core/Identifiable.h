#ifndef MIVOM_IDENTIFIABLE_H
#define MIVOM_IDENTIFIABLE_H

#include <cstdint>
#include <ios>
#include <istream>
#include <ostream>
#include <set>
#include <string>

#include "utils/Scriptable.h"

namespace mivom
{
    /// Reads an unsigned 64-bit decimal number from text, the manipulator applied to the
    /// stream first. A text that does not start with a number, or starts with a minus sign,
    /// gives false and leaves out unchanged; text after the number is ignored.
    bool parseNumber(std::uint64_t& out, const std::string& text,
                     std::ios_base& (*manipulator)(std::ios_base&));

    /// A loadable object with a 64-bit id that is unique in the process.
    ///
    /// New ids come from a process-wide registry of used ids: every id handed out is
    /// marked used, so two objects built by the engine never share one. Script files may
    /// still name an id explicitly (key "id"); such an id is marked used as well, so the
    /// engine never hands it out afterwards. The id is written as the script line "id N".
    class Identifiable : public tools::Scriptable
    {
    public:
        /// The id of an object that has none.
        static constexpr std::uint64_t NoId = ~static_cast<std::uint64_t>(0);

        /// Takes a fresh id.
        Identifiable();

        /// Copies the loadable part; the copy takes a fresh id of its own.
        Identifiable(const Identifiable& other);

        /// Copies the loadable part and keeps this object's id.
        Identifiable& operator=(const Identifiable& other);

        /// Leaves the object registry, when it is registered there. Its id stays used.
        ~Identifiable() override;

        std::uint64_t getId() const { return id; }

        /// Stores the id; with reserve, marks it used first so that it is never handed out.
        void setId(std::uint64_t newId, bool reserve);

        /// Marks an id used; this object's own id does not change.
        void reserveId(std::uint64_t usedId);

        /// Hands out a fresh id (marked used) without changing this object's id.
        std::uint64_t nextFreeId();

        /// Gives the object a fresh id.
        void renewId();

        /// "id": the value is read as an unsigned decimal number, marked used and stored; a
        /// value that is not a number leaves the id as it is. Other keys go to Scriptable.
        void setValue(const std::string& key, const std::string& value) override;

        /// Writes the line "id " and the id in decimal.
        static std::ostream& writeId(std::ostream& stream, const Identifiable& object);

        /// Reads one word; when it is "id", reads the next word into the object's id
        /// (without marking it used; a word that is not a number leaves the id unchanged).
        static std::istream& readId(std::istream& stream, Identifiable& object);

        // The process-wide id registry.

        /// The first id from the search position on that is not used; it is marked used,
        /// and the search goes on after it next time.
        static std::uint64_t findFreeId();

        /// Moves the search position to start, then past every used id, so that it rests on
        /// the first free id from start on.
        static void findFreeIdFrom(std::uint64_t start);

        /// Marks an id used; an id already used stays so.
        static void markIdUsed(std::uint64_t usedId);

        /// True when the id has been handed out or reserved.
        static bool isIdUsed(std::uint64_t candidate);

    private:
        std::uint64_t id;

        // Built on first use, so that objects constructed during static initialisation
        // elsewhere find the registry ready.
        static std::set<std::uint64_t>& usedIds();
        static std::uint64_t& nextCandidate();
    };
}

#endif
