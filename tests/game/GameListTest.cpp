/*
 * Checks GameList through its iterators, front, size, insertAt, erase and remove. Lists are filled
 * with pushFront, so values pushed in descending order read back ascending.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "game/GameList.h"

namespace
{
    std::vector<int> contents(GameList<int>& list)
    {
        return std::vector<int>(list.begin(), list.end());
    }
}

TEST(GameListTest, NewestRecordComesFirst)
{
    GameList<int> list;
    EXPECT_TRUE(list.empty());
    // An empty list has no front record and answers with a null pointer.
    EXPECT_EQ(list.front(), nullptr);
    for (int k = 1; k <= 3; ++k)
        list.pushFront(k);
    EXPECT_EQ(contents(list), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(*list.front(), 3);
}

TEST(GameListTest, InsertAtPlacesTheRecordAtThatIndex)
{
    struct Case
    {
        std::size_t index;
        std::vector<int> expected;
    };
    // Index 3 is the end of a three-record list, and an index beyond it, such as 7, appends as
    // well.
    const Case cases[] = {{0, {9, 1, 2, 3}}, {1, {1, 9, 2, 3}}, {3, {1, 2, 3, 9}}, {7, {1, 2, 3, 9}}};
    for (const Case& c : cases)
    {
        GameList<int> list;
        for (int k = 3; k >= 1; --k)
            list.pushFront(k);
        list.insertAt(c.index, 9);
        EXPECT_EQ(contents(list), c.expected) << "index " << c.index;
        EXPECT_EQ(list.size(), 4u);
    }
}

TEST(GameListTest, EraseWhileWalkingHandsBackTheNextRecord)
{
    GameList<int> list;
    for (int k = 6; k >= 1; --k)
        list.pushFront(k);
    // Remove the even records, the first and the last among them included.
    for (auto it = list.begin(); it != list.end();)
        it = *it % 2 == 0 ? list.erase(it) : std::next(it);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 3, 5}));
    // Erasing the last record must return end(), or this loop would not stop.
    for (auto it = list.begin(); it != list.end();)
        it = list.erase(it);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
}

TEST(GameListTest, RecordsAreOwnedAndDeletedWithTheList)
{
    // The use count shows how many records are alive: 1 for this variable plus one for each record
    // holding a copy.
    auto counter = std::make_shared<int>(0);
    {
        GameList<std::shared_ptr<int>> list;
        list.pushFront(counter);
        list.pushFront(counter);
        EXPECT_EQ(counter.use_count(), 3);
        const std::shared_ptr<int>* first = list.front();
        // A record is named by its address. Removing it destroys it, so first must not be read
        // afterwards.
        EXPECT_TRUE(list.remove(first));
        const std::shared_ptr<int> stranger;
        EXPECT_FALSE(list.remove(&stranger));
        EXPECT_EQ(counter.use_count(), 2);
    }
    // The list went out of scope with one record left, and its copy went with it.
    EXPECT_EQ(counter.use_count(), 1);
}
