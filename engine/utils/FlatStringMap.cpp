/*
 * Stores string pairs in arrival order in an array, with a byte index beside it sorted by key, and
 * changes to a sorted tree when a new key no longer fits the array's limit. The tree pointer
 * decides the mode: while it is null, pairs and ranks hold the content; afterwards the tree alone
 * does. Lookup and insertion share one binary search in array mode, and clear goes back to that
 * mode.
 */
#include "utils/FlatStringMap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tuple>

#include "utils/StringTools.h"

namespace tools
{
    namespace
    {
        /// Room made by the first insertion: most blocks keep no more unknown keys than this.
        const std::size_t firstCapacity = 4;
    }

    // The tree is copied in depth, so the two maps share nothing. The copied ranks stay right
    // because they are positions in pairs, not pointers.
    FlatStringMap::FlatStringMap(const FlatStringMap& other)
        : pairs(other.pairs), tree(other.tree ? std::make_unique<Tree>(*other.tree) : nullptr)
    {
        std::memcpy(ranks, other.ranks, sizeof ranks);
    }

    FlatStringMap& FlatStringMap::operator=(const FlatStringMap& other)
    {
        // Self-assignment must be kept out, since memcpy may not be given overlapping ranges.
        if (this != &other)
        {
            pairs = other.pairs;
            std::memcpy(ranks, other.ranks, sizeof ranks);
            tree = other.tree ? std::make_unique<Tree>(*other.tree) : nullptr;
        }
        return *this;
    }

    FlatStringMap::const_iterator FlatStringMap::begin() const
    {
        // In array mode an iterator points into this object's own ranks and pairs, so it must not
        // outlive the map or be used after an insertion.
        return tree ? const_iterator(tree->begin()) : const_iterator(pairs.data(), ranks);
    }

    FlatStringMap::const_iterator FlatStringMap::end() const
    {
        return tree ? const_iterator(tree->end()) : const_iterator(pairs.data(), ranks + pairs.size());
    }

    // Valid only while there is no tree. With b, d, f stored and "e" sought, the middle d is less,
    // so low becomes 2; f is not less, so high becomes 2, and the rank is 2.
    inline FlatStringMap::size_type FlatStringMap::lowerRank(std::string_view key) const
    {
        size_type low = 0;
        size_type high = pairs.size();
        // Keys that arrive in key order land at the end after one comparison.
        if (high > 0 && KeyLess::less(pairs[ranks[high - 1]].first, key))
            return high;
        while (low < high)
        {
            const size_type middle = (low + high) / 2;
            if (KeyLess::less(pairs[ranks[middle]].first, key))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    FlatStringMap::const_iterator FlatStringMap::find(std::string_view key) const
    {
        if (tree)
            return const_iterator(tree->find(key));
        const size_type rank = lowerRank(key);
        // An absent key also gets a rank, possibly one past the last, so both the bound and the
        // key itself need testing.
        if (rank < pairs.size() && sameText(pairs[ranks[rank]].first, key))
            return const_iterator(pairs.data(), ranks + rank);
        return end();
    }

    const std::string& FlatStringMap::at(std::string_view key) const
    {
        const const_iterator found = find(key);
        if (found == end())
            throw std::out_of_range("FlatStringMap::at: no such key");
        return found->second;
    }

    bool FlatStringMap::tryEmplace(std::string_view key, std::string_view value)
    {
        if (!tree)
        {
            const size_type count = pairs.size();
            const size_type rank = lowerRank(key);
            // Duplicates are refused before the limit is looked at, so a full array does not move
            // to the tree for a key it already has.
            if (rank < count && sameText(pairs[ranks[rank]].first, key))
                return false;
            if (count < smallLimit)
            {
                if (pairs.capacity() == 0)
                    pairs.reserve(firstCapacity);
                // The pair is added before ranks changes, so a failed allocation leaves the map as
                // it was.
                pairs.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(value));
                // A few bytes: a loop costs less than a call to memmove.
                for (size_type later = count; later > rank; --later)
                    ranks[later] = ranks[later - 1];
                // With b and d stored, ranks is 0, 1; adding "a" shifts these up and puts index 2
                // in front, giving 2, 0, 1.
                ranks[rank] = static_cast<std::uint8_t>(count);
                return true;
            }
            moveToTree();
        }
        // One search serves both the duplicate test and the insertion, which takes the place as
        // its hint.
        const Tree::iterator place = tree->lower_bound(key);
        if (place != tree->end() && place->first == key)
            return false;
        tree->emplace_hint(place, std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(value));
        return true;
    }

    void FlatStringMap::clear()
    {
        // Old values may stay in ranks: only its first pairs.size() entries are read.
        pairs.clear();
        tree.reset();
    }

    void FlatStringMap::moveToTree()
    {
        auto moved = std::make_unique<Tree>();
        // Going by rank yields the keys in order, so each one belongs at the end and the hint
        // spares a search.
        for (size_type rank = 0; rank < pairs.size(); ++rank)
            moved->emplace_hint(moved->end(), std::move(pairs[ranks[rank]]));
        tree = std::move(moved);
        pairs.clear();
        pairs.shrink_to_fit();
    }

    bool operator==(const FlatStringMap& left, const std::map<std::string, std::string>& right)
    {
        if (left.size() != right.size())
            return false;
        // Both sides run in the same key order, so they can be compared in step; the equal sizes
        // keep other from passing the end.
        auto other = right.begin();
        for (const FlatStringMap::value_type& pair : left)
        {
            if (pair.first != other->first || pair.second != other->second)
                return false;
            ++other;
        }
        return true;
    }
}
