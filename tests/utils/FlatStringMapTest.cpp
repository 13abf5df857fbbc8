/*
 * Checks FlatStringMap against std::map by giving both the same pairs and comparing content,
 * order, size and lookups. Generators build the pair lists, fill and reference load one list into
 * the two containers, and walk turns the tested map back into a list so that its order can be
 * compared. Many list sizes sit around smallLimit, where storage passes from the array to the
 * tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "utils/FlatStringMap.h"

using tools::FlatStringMap;

namespace
{
    // A list rather than a map, because insertion order and repeated keys are part of what the
    // cases test.
    typedef std::vector<std::pair<std::string, std::string>> Pairs;

    /// count keys "k0".."k{count-1}" with the values "v0".., in the order given by step.
    Pairs numbered(int count, bool descending)
    {
        Pairs pairs;
        for (int i = 0; i < count; ++i)
        {
            // Descending with count 3 gives k2, k1, k0. Beyond ten keys, number order is no longer
            // key order, since "k10" sorts before "k2".
            const int n = descending ? count - 1 - i : i;
            pairs.emplace_back("k" + std::to_string(n), "v" + std::to_string(n));
        }
        return pairs;
    }

    /// The same pairs in a scrambled order that a fixed multiplier gives.
    Pairs scrambled(int count)
    {
        Pairs pairs;
        for (int i = 0; i < count; ++i)
        {
            // 37 is prime, so a count that is not a multiple of it gives each n once: with 100 the
            // keys run 0, 37, 74, 11. A multiple of 37 would repeat keys.
            const int n = (i * 37) % count;
            pairs.emplace_back("key" + std::to_string(n), "value" + std::to_string(i));
        }
        return pairs;
    }

    /// Every key twice: the second value must lose.
    Pairs repeated(int count)
    {
        Pairs pairs = scrambled(count);
        Pairs again = scrambled(count);
        // The prefix makes the second value differ from the first, so an overwrite would show.
        for (auto& pair : again)
            pair.second = "later " + pair.second;
        pairs.insert(pairs.end(), again.begin(), again.end());
        return pairs;
    }

    FlatStringMap fill(const Pairs& pairs)
    {
        FlatStringMap values;
        for (const auto& pair : pairs)
            values.tryEmplace(pair.first, pair.second);
        return values;
    }

    std::map<std::string, std::string> reference(const Pairs& pairs)
    {
        std::map<std::string, std::string> values;
        // try_emplace leaves an existing key's value alone, which sets the rule for repeats: the
        // first value wins.
        for (const auto& pair : pairs)
            values.try_emplace(pair.first, pair.second);
        return values;
    }

    Pairs walk(const FlatStringMap& values)
    {
        return Pairs(values.begin(), values.end());
    }
}

// The array holds up to smallLimit pairs, the tree the rest: each case crosses or stays
// below that limit, in key order, against it, scrambled or with repeats.
TEST(FlatStringMap, HoldsWhatAMapHoldsInTheSameOrder)
{
    const int limit = static_cast<int>(FlatStringMap::smallLimit);
    const struct
    {
        const char* name;
        Pairs pairs;
    } cases[] = {
        {"nothing", {}},
        {"one pair", {{"speed", "3"}}},
        {"keys that share a first character", {{"ab", "1"}, {"a", "2"}, {"abc", "3"}, {"b", "4"}, {"", "5"}, {"ac", "6"}, {"aa", "7"}}},
        {"bytes above 127 sort after ASCII", {{"\xc3\xa9t\xc3\xa9", "1"}, {"zeta", "2"}, {"alpha", "3"}}},
        {"a full array in key order", numbered(limit, false)},
        {"a full array against key order", numbered(limit, true)},
        {"one past the array, in key order", numbered(limit + 1, false)},
        {"one past the array, against key order", numbered(limit + 1, true)},
        {"many, scrambled", scrambled(300)},
        {"repeated keys below the limit", repeated(limit / 2)},
        {"repeated keys across the limit", repeated(limit)},
        {"repeated keys far past the limit", repeated(100)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FlatStringMap values = fill(c.pairs);
        const std::map<std::string, std::string> expected = reference(c.pairs);
        EXPECT_EQ(values, expected);
        // Compares the pairs in sequence, so a wrong iteration order fails here.
        EXPECT_EQ(walk(values), Pairs(expected.begin(), expected.end()));
        EXPECT_EQ(values.size(), expected.size());
        EXPECT_EQ(values.empty(), expected.empty());
        for (const auto& pair : expected)
        {
            // An assertion, because the next two lines need the key: at would throw, and find
            // would give end(), which must not be dereferenced.
            ASSERT_EQ(values.count(pair.first), 1u) << pair.first;
            EXPECT_EQ(values.at(pair.first), pair.second);
            EXPECT_EQ(values.find(pair.first)->second, pair.second);
        }
        EXPECT_EQ(values.count("absent"), 0u);
        EXPECT_TRUE(values.find("absent") == values.end());
        EXPECT_THROW(values.at("absent"), std::out_of_range);

        // Copies are whole and independent; a cleared map starts again.
        FlatStringMap copy = values;
        EXPECT_EQ(copy, values);
        copy.tryEmplace("zzz added to the copy", "x");
        EXPECT_NE(copy, values);
        EXPECT_EQ(values, expected);
        FlatStringMap assigned;
        // Gives the target content of its own, so that the assignment has to replace it and not
        // merge with it.
        assigned.tryEmplace("old", "pair");
        assigned = values;
        EXPECT_EQ(assigned, expected);
        assigned.clear();
        EXPECT_TRUE(assigned.empty());
        EXPECT_TRUE(assigned.begin() == assigned.end());
        // Inserted against key order to show that a cleared map sorts again, whatever size it had
        // before.
        assigned.tryEmplace("b", "2");
        assigned.tryEmplace("a", "1");
        EXPECT_EQ(walk(assigned), (Pairs{{"a", "1"}, {"b", "2"}}));
    }
}

TEST(FlatStringMap, TellsWhetherAPairWasAdded)
{
    FlatStringMap values;
    EXPECT_TRUE(values.tryEmplace("speed", "3"));
    EXPECT_FALSE(values.tryEmplace("speed", "4"));
    EXPECT_EQ(values.at("speed"), "3");

    // Same key, other value: equality must look at values too, with the map on either side of the
    // operator.
    const std::map<std::string, std::string> other = {{"speed", "4"}};
    EXPECT_NE(values, other);
    EXPECT_NE(other, values);
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"speed", "3"}}));
}
