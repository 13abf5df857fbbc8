#ifndef TOOLS_FLATSTRINGMAP_H
#define TOOLS_FLATSTRINGMAP_H

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools
{
    /// Text keys to text values, read in key order (the order of std::map<std::string,
    /// std::string>). Made for the handful of unknown keys a script block holds: up to
    /// smallLimit pairs live in one array in the order they came, with a small index in key
    /// order beside them, so a few pairs cost one allocation, short keys and values none of
    /// their own, and adding one moves no string. Past smallLimit the pairs move to a tree,
    /// so that a block of many keys still costs a logarithmic time a key.
    ///
    /// Reading works as on a const std::map: begin/end, find, count, at, size, empty, and
    /// comparison with a map holding the same pairs.
    class FlatStringMap
    {
    public:
        typedef std::pair<std::string, std::string> value_type;
        typedef std::size_t size_type;

        /// The most pairs kept in the array.
        static const size_type smallLimit = 16;

    private:
        /// Orders pairs and keys by key, as std::string's operator< does.
        struct KeyLess
        {
            typedef void is_transparent;
            static bool less(std::string_view left, std::string_view right)
            {
                // Keys mostly differ in their first character.
                if (!left.empty() && !right.empty() && left[0] != right[0])
                    return static_cast<unsigned char>(left[0]) < static_cast<unsigned char>(right[0]);
                return left < right;
            }
            bool operator()(const value_type& left, const value_type& right) const { return less(left.first, right.first); }
            bool operator()(const value_type& left, std::string_view right) const { return less(left.first, right); }
            bool operator()(std::string_view left, const value_type& right) const { return less(left, right.first); }
        };
        typedef std::set<value_type, KeyLess> Tree;

    public:
        /// Walks the pairs in key order.
        class const_iterator
        {
        public:
            typedef std::forward_iterator_tag iterator_category;
            typedef FlatStringMap::value_type value_type;
            typedef std::ptrdiff_t difference_type;
            typedef const value_type* pointer;
            typedef const value_type& reference;

            const_iterator() = default;

            reference operator*() const { return inTree ? *node : pairs[*rank]; }
            pointer operator->() const { return &**this; }
            const_iterator& operator++()
            {
                if (inTree)
                    ++node;
                else
                    ++rank;
                return *this;
            }
            const_iterator operator++(int)
            {
                const_iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const const_iterator& left, const const_iterator& right)
            {
                return left.inTree ? left.node == right.node : left.rank == right.rank;
            }
            friend bool operator!=(const const_iterator& left, const const_iterator& right) { return !(left == right); }

        private:
            friend class FlatStringMap;
            const_iterator(const value_type* pairs, const std::uint8_t* rank) : pairs(pairs), rank(rank) {}
            explicit const_iterator(Tree::const_iterator node) : inTree(true), node(node) {}

            const value_type* pairs = nullptr;
            const std::uint8_t* rank = nullptr;
            bool inTree = false;
            Tree::const_iterator node;
        };
        typedef const_iterator iterator;

        FlatStringMap() = default;
        FlatStringMap(const FlatStringMap& other);
        FlatStringMap& operator=(const FlatStringMap& other);
        FlatStringMap(FlatStringMap&&) noexcept = default;
        FlatStringMap& operator=(FlatStringMap&&) noexcept = default;
        ~FlatStringMap() = default;

        bool empty() const { return size() == 0; }
        size_type size() const { return tree ? tree->size() : pairs.size(); }
        const_iterator begin() const;
        const_iterator end() const;

        /// The pair of that key, or end().
        const_iterator find(std::string_view key) const;

        /// 1 when the key is present, else 0.
        size_type count(std::string_view key) const { return find(key) == end() ? 0 : 1; }

        /// The value of the key; throws std::out_of_range when it is absent.
        const std::string& at(std::string_view key) const;

        /// Adds key -> value unless the key is present already (its value then stays as it
        /// is); true when the pair was added.
        bool tryEmplace(std::string_view key, std::string_view value);

        void clear();

        friend bool operator==(const FlatStringMap& left, const FlatStringMap& right)
        {
            return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin());
        }
        friend bool operator!=(const FlatStringMap& left, const FlatStringMap& right) { return !(left == right); }

        friend bool operator==(const FlatStringMap& left, const std::map<std::string, std::string>& right);
        friend bool operator==(const std::map<std::string, std::string>& left, const FlatStringMap& right)
        {
            return right == left;
        }
        friend bool operator!=(const FlatStringMap& left, const std::map<std::string, std::string>& right)
        {
            return !(left == right);
        }
        friend bool operator!=(const std::map<std::string, std::string>& left, const FlatStringMap& right)
        {
            return !(right == left);
        }

    private:
        /// The rank (place in key order) at which key is or would be in the array.
        size_type lowerRank(std::string_view key) const;

        /// Moves every pair of the array into the tree.
        void moveToTree();

        /// The pairs in the order they came, while there is no tree.
        std::vector<value_type> pairs;
        /// ranks[i] is the index in pairs of the i-th key in key order.
        std::uint8_t ranks[smallLimit] = {};
        /// Every pair, once there have been more than smallLimit.
        std::unique_ptr<Tree> tree;
    };
}

#endif
